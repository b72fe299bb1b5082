#pragma once

#include "engine/protocol/MemoryRecords.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory::agents {

// One agent's knowledge-base files: the list, the open file and its editor
// text. Engine failures are silent: the list empties, the editor stays.
class AgentFilesViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList files READ fileRows NOTIFY filesChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectedContentChanged)
    Q_PROPERTY(QString selectedFilename READ selectedFilename NOTIFY selectedContentChanged)
    Q_PROPERTY(QString editContent READ editContent WRITE setEditContent NOTIFY editContentChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
    Q_PROPERTY(QString agentId READ agentId NOTIFY agentIdChanged)

public:
    explicit AgentFilesViewModel(QObject* parent = nullptr);

    [[nodiscard]] const QList<engine::AgentFileEntry>& files() const { return m_files; }
    [[nodiscard]] QVariantList fileRows() const;
    [[nodiscard]] const std::optional<engine::AgentFileContent>& selectedContent() const { return m_selectedContent; }
    [[nodiscard]] bool hasSelection() const { return m_selectedContent.has_value(); }
    [[nodiscard]] QString selectedFilename() const { return m_selectedContent ? m_selectedContent->filename : QString(); }
    [[nodiscard]] QString editContent() const { return m_editContent; }
    void setEditContent(const QString& text);
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool isSaving() const { return m_isSaving; }
    [[nodiscard]] QString agentId() const { return m_agentId; }

    QCoro::Task<> load(QString agentId);
    QCoro::Task<> selectFile(QString filename);
    QCoro::Task<> save();
    Q_INVOKABLE void startLoad(const QString& agentId);
    Q_INVOKABLE void startSelectFile(const QString& filename);
    Q_INVOKABLE void startSave();

signals:
    void filesChanged();
    void selectedContentChanged();
    void editContentChanged();
    void isLoadingChanged();
    void isSavingChanged();
    void agentIdChanged();

private:
    void setLoading(bool loading);
    void setSaving(bool saving);

    QList<engine::AgentFileEntry> m_files;
    std::optional<engine::AgentFileContent> m_selectedContent;
    QString m_editContent;
    bool m_isLoading = false;
    bool m_isSaving = false;
    QString m_agentId;
};

} // namespace pellory::agents
