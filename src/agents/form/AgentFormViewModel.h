#pragma once

#include "engine/protocol/AgentRecords.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace pellory::agents {

struct BundledTemplate;

// The agent form behind the creation sheet. For now it carries what its
// openers set and read (the name, the deployed callback and where it came
// from); the form's fields and its deployment come with the agent editor.
class AgentFormViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens that open it")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString title READ title CONSTANT)

public:
    // A blank form with the form's defaults.
    [[nodiscard]] static std::unique_ptr<AgentFormViewModel> init();
    [[nodiscard]] static std::unique_ptr<AgentFormViewModel> initPrefilled(const BundledTemplate& bundled);
    [[nodiscard]] static std::unique_ptr<AgentFormViewModel> initFromEngineTemplate(const engine::AgentTemplate& engineTemplate);

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString& name);
    [[nodiscard]] QString description() const { return m_description; }
    [[nodiscard]] QString model() const { return m_model; }
    [[nodiscard]] QString tools() const { return m_tools; }
    // The template the form started from: a bundled template's id or an engine template's name.
    [[nodiscard]] QString origin() const { return m_origin; }
    [[nodiscard]] QString title() const;

    // Run after a successful deployment.
    std::function<void()> onDeployed;

signals:
    void nameChanged();

private:
    AgentFormViewModel() = default;

    QString m_name;
    QString m_description;
    QString m_model = QStringLiteral("default");
    QString m_tools;
    QString m_origin;
};

} // namespace pellory::agents
