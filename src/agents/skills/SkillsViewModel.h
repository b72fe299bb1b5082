#pragma once

#include "core/async/TaskHandle.h"
#include "engine/protocol/SkillRecords.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>
#include <stop_token>

namespace pellory::agents {

// A skill document without its leading front-matter block: only when the
// first line is "---" (blanks and tabs around it allowed) and a later line
// closes it; lines split at "\n" alone, so a CRLF document stays whole.
[[nodiscard]] QString stripFrontMatter(const QString& text);

// The runtime as the skills screens write it ("prompt only") and its symbol.
[[nodiscard]] QString runtimeText(engine::SkillRuntime runtime);
[[nodiscard]] QString runtimeIcon(engine::SkillRuntime runtime);

// The front-matter rule for QML's skill documents.
class SkillMarkdown : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString stripFrontMatter(const QString& text) const { return agents::stripFrontMatter(text); }
};

// The engine's installed skills for the skills page and its detail sheet:
// the list, the record of the open sheet, and the page's create form. The page
// creates one and hands it to its cards and the sheet.
class SkillsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isLoadingDetail READ isLoadingDetail NOTIFY isLoadingDetailChanged)
    Q_PROPERTY(bool showDetail READ showDetail WRITE setShowDetail NOTIFY showDetailChanged)
    Q_PROPERTY(QVariantList enabledSkills READ enabledSkillRows NOTIFY skillsChanged)
    Q_PROPERTY(QVariantList bundledSkills READ bundledSkillRows NOTIFY skillsChanged)
    Q_PROPERTY(QString enabledCountText READ enabledCountText NOTIFY skillsChanged)
    Q_PROPERTY(QVariantMap selectedDetail READ selectedDetailMap NOTIFY selectedDetailChanged)
    Q_PROPERTY(bool hasSelectedDetail READ hasSelectedDetail NOTIFY selectedDetailChanged)
    // The create form's fields and its result line.
    Q_PROPERTY(QString customSkillName MEMBER m_customSkillName NOTIFY createFormChanged)
    Q_PROPERTY(QString customSkillDescription MEMBER m_customSkillDescription NOTIFY createFormChanged)
    Q_PROPERTY(QString customSkillPrompt MEMBER m_customSkillPrompt NOTIFY createFormChanged)
    Q_PROPERTY(bool isCreatingSkill READ isCreatingSkill NOTIFY createFormChanged)
    Q_PROPERTY(bool canCreateSkill READ canCreateSkill NOTIFY createFormChanged)
    Q_PROPERTY(QString createMessage READ createMessageText NOTIFY createFormChanged)
    Q_PROPERTY(bool createFailed READ createFailed NOTIFY createFormChanged)

public:
    explicit SkillsViewModel(QObject* parent = nullptr);

    [[nodiscard]] const QList<engine::EngineSkill>& skills() const { return m_skills; }
    [[nodiscard]] QList<engine::EngineSkill> enabledSkills() const;
    [[nodiscard]] QList<engine::EngineSkill> bundledSkills() const;
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool isLoadingDetail() const { return m_isLoadingDetail; }
    [[nodiscard]] bool showDetail() const { return m_showDetail; }
    void setShowDetail(bool show);
    [[nodiscard]] const std::optional<engine::EngineSkillDetail>& selectedDetail() const { return m_selectedDetail; }
    [[nodiscard]] bool hasSelectedDetail() const { return m_selectedDetail.has_value(); }

    [[nodiscard]] QVariantList enabledSkillRows() const;
    [[nodiscard]] QVariantList bundledSkillRows() const;
    [[nodiscard]] QString enabledCountText() const;
    [[nodiscard]] QVariantMap selectedDetailMap() const;

    [[nodiscard]] QString customSkillName() const { return m_customSkillName; }
    [[nodiscard]] QString customSkillDescription() const { return m_customSkillDescription; }
    [[nodiscard]] QString customSkillPrompt() const { return m_customSkillPrompt; }
    void setCreateForm(const QString& name, const QString& description, const QString& prompt);
    [[nodiscard]] bool isCreatingSkill() const { return m_isCreatingSkill; }
    // Blanks count as text; the description may stay empty.
    [[nodiscard]] bool canCreateSkill() const { return !m_customSkillName.isEmpty() && !m_customSkillPrompt.isEmpty(); }
    [[nodiscard]] const std::optional<QString>& createMessage() const { return m_createMessage; }
    [[nodiscard]] QString createMessageText() const { return m_createMessage.value_or(QString()); }
    [[nodiscard]] bool createFailed() const { return m_createMessage && m_createMessage->contains(QStringLiteral("Error")); }

    // A load while one runs is dropped; a failure empties the list.
    QCoro::Task<> loadSkills(std::stop_token stop = {});
    // A failure drops the earlier record and opens nothing.
    QCoro::Task<> loadDetail(QString key, std::stop_token stop = {});
    // Sends the form's name and prompt template as typed.
    QCoro::Task<> createSkill();
    // Switches the open skill on or off, reloads and closes the sheet, even
    // when the engine refuses.
    QCoro::Task<> setEnabled(bool enabled);

    // The page's entry points: started here, owned by this object.
    Q_INVOKABLE void startLoad();
    Q_INVOKABLE void startLoadDetail(const QString& key);
    Q_INVOKABLE void startCreate();
    Q_INVOKABLE void startSetEnabled(bool enabled);

signals:
    void isLoadingChanged();
    void isLoadingDetailChanged();
    void showDetailChanged();
    void skillsChanged();
    void selectedDetailChanged();
    void createFormChanged();

private:
    void setLoading(bool loading);
    void setLoadingDetail(bool loading);
    void setSkills(QList<engine::EngineSkill> skills);

    QList<engine::EngineSkill> m_skills;
    bool m_isLoading = false;
    std::optional<engine::EngineSkillDetail> m_selectedDetail;
    bool m_isLoadingDetail = false;
    bool m_showDetail = false;
    QString m_customSkillName;
    QString m_customSkillDescription;
    QString m_customSkillPrompt;
    bool m_isCreatingSkill = false;
    std::optional<QString> m_createMessage;
    TaskHandle m_load;
    TaskHandle m_detail;
    TaskHandle m_create;
    TaskHandle m_setEnabled;
};

} // namespace pellory::agents
