#pragma once

#include "data/database/Records.h"
#include "data/integrations/IntegrationConnection.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace pellory::projects {

// The state and actions of the sheet that edits one project: name,
// description, colour, status and the deployment links. It never writes the
// database: a save refreshes the folder's manifest and hands the edited
// record to `onSave`, whose owner stores it.
class ProjectEditSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that presents the sheet")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY fieldsChanged)
    Q_PROPERTY(QString projectDescription READ description WRITE setDescription NOTIFY fieldsChanged)
    Q_PROPERTY(QString colorHex READ colorHex WRITE setColorHex NOTIFY fieldsChanged)
    Q_PROPERTY(QString customHex READ customHex WRITE setCustomHex NOTIFY fieldsChanged)
    // 0 active, 1 paused, 2 completed.
    Q_PROPERTY(int status READ statusIndex WRITE setStatusIndex NOTIFY fieldsChanged)
    Q_PROPERTY(QString linkedVercelId READ linkedVercelId WRITE setLinkedVercelId NOTIFY fieldsChanged)
    Q_PROPERTY(QString linkedRailwayId READ linkedRailwayId WRITE setLinkedRailwayId NOTIFY fieldsChanged)
    Q_PROPERTY(QString linkedNetlifyId READ linkedNetlifyId WRITE setLinkedNetlifyId NOTIFY fieldsChanged)
    Q_PROPERTY(QString linkedFirebaseId READ linkedFirebaseId WRITE setLinkedFirebaseId NOTIFY fieldsChanged)
    Q_PROPERTY(bool showDeploymentSection READ showDeploymentSection WRITE setShowDeploymentSection NOTIFY fieldsChanged)
    Q_PROPERTY(QString saveMessage READ saveMessage NOTIFY saveMessageChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY fieldsChanged)
    Q_PROPERTY(QStringList presetColors READ presetColors CONSTANT)
    Q_PROPERTY(QString folderPath READ folderPath CONSTANT)
    Q_PROPERTY(QString remoteURL READ remoteURL CONSTANT)
    Q_PROPERTY(bool showRepository READ showRepository CONSTANT)
    Q_PROPERTY(QString manifestPath READ manifestPath CONSTANT)
    Q_PROPERTY(bool manifestExists READ manifestExists NOTIFY manifestChanged)
    Q_PROPERTY(bool canCreateManifest READ canCreateManifest NOTIFY manifestChanged)
    Q_PROPERTY(bool showVercel READ showVercel NOTIFY sourcesChanged)
    Q_PROPERTY(bool showRailway READ showRailway NOTIFY sourcesChanged)
    Q_PROPERTY(bool showNetlify READ showNetlify NOTIFY sourcesChanged)
    Q_PROPERTY(bool showFirebase READ showFirebase NOTIFY sourcesChanged)
    Q_PROPERTY(bool showIntegrationsHint READ showIntegrationsHint NOTIFY sourcesChanged)
    // [{id, name}], "None" (empty id) first.
    Q_PROPERTY(QVariantList vercelChoices READ vercelChoices NOTIFY sourcesChanged)

public:
    // What the sheet reads of the other services, asked again on every use.
    struct Sources {
        std::function<QList<data::IntegrationConnection>()> connections;
        std::function<QList<std::pair<QString, QString>>()> vercelProjects; // (id, name), in the client's order
        std::function<std::optional<QString>(const QString&)> vercelConnectionId;
    };

    static const QString defaultColorHex;

    ProjectEditSheetModel(data::HVProject project, Sources sources, QObject* parent = nullptr);

    // Receives the edited record once per accepted save.
    std::function<void(const data::HVProject&)> onSave;

    [[nodiscard]] const data::HVProject& project() const { return m_project; }
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString& value);
    [[nodiscard]] QString description() const { return m_description; }
    void setDescription(const QString& value);
    [[nodiscard]] QString colorHex() const { return m_colorHex; }
    void setColorHex(const QString& value);
    [[nodiscard]] QString customHex() const { return m_customHex; }
    void setCustomHex(const QString& value);
    [[nodiscard]] data::ProjectStatus status() const { return m_status; }
    [[nodiscard]] int statusIndex() const { return int(m_status); }
    void setStatusIndex(int index);
    [[nodiscard]] QString linkedVercelId() const { return m_linkedVercelId; }
    void setLinkedVercelId(const QString& value);
    [[nodiscard]] QString linkedRailwayId() const { return m_linkedRailwayId; }
    void setLinkedRailwayId(const QString& value);
    [[nodiscard]] QString linkedNetlifyId() const { return m_linkedNetlifyId; }
    void setLinkedNetlifyId(const QString& value);
    [[nodiscard]] QString linkedFirebaseId() const { return m_linkedFirebaseId; }
    void setLinkedFirebaseId(const QString& value);
    [[nodiscard]] bool showDeploymentSection() const { return m_showDeploymentSection; }
    void setShowDeploymentSection(bool value);
    [[nodiscard]] QString saveMessage() const { return m_saveMessage.value_or(QString()); }
    [[nodiscard]] static QStringList presetColors();

    [[nodiscard]] bool canSave() const;
    [[nodiscard]] QString folderPath() const { return m_project.folderPath; }
    [[nodiscard]] QString remoteURL() const { return m_project.remoteURL.value_or(QString()); }
    [[nodiscard]] bool showRepository() const { return !remoteURL().isEmpty(); }
    [[nodiscard]] QString manifestPath() const;
    // Checked on the disk at every read. A project without an absolute
    // folder has no manifest and cannot get one.
    [[nodiscard]] bool manifestExists() const;
    [[nodiscard]] bool canCreateManifest() const;

    [[nodiscard]] bool showVercel() const;
    [[nodiscard]] bool showRailway() const;
    [[nodiscard]] bool showNetlify() const;
    [[nodiscard]] bool showFirebase() const;
    [[nodiscard]] bool showIntegrationsHint() const;
    [[nodiscard]] QVariantList vercelChoices() const;

    // Fills every edit field from the record; runs each time the sheet appears.
    Q_INVOKABLE void loadFromProject();
    Q_INVOKABLE void applyCustomHex();
    // Refreshes the manifest, hands the record to onSave, shows the message
    // and closes a second later. Presses after an accepted save do nothing.
    Q_INVOKABLE void save();
    // A first manifest from the fields as they stand; the record is not saved.
    Q_INVOKABLE void createManifest();
    // The sheet went away: a pending close must not reach a later one.
    Q_INVOKABLE void markClosed();
    // The connections or the Vercel projects changed.
    void refreshSources();

    // The whole-second UTC text a manifest's createdAt gets.
    [[nodiscard]] static QString isoNow();

signals:
    void fieldsChanged();
    void saveMessageChanged();
    void manifestChanged();
    void sourcesChanged();
    void saved();
    void dismissRequested();

private:
    [[nodiscard]] bool hasConnected(data::IntegrationType type) const;
    [[nodiscard]] bool folderIsUsable() const;

    data::HVProject m_project;
    Sources m_sources;
    QString m_name;
    QString m_description;
    QString m_colorHex = defaultColorHex;
    QString m_customHex;
    data::ProjectStatus m_status = data::ProjectStatus::active;
    QString m_linkedVercelId;
    QString m_linkedRailwayId;
    QString m_linkedNetlifyId;
    QString m_linkedFirebaseId;
    std::optional<QString> m_saveMessage;
    bool m_showDeploymentSection = false;
    bool m_saveAccepted = false;
    bool m_open = false;
};

} // namespace pellory::projects
