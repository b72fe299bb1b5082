#pragma once

// The Google Workspace panel of the integrations hub: the connection's name
// and state, the account, the enabled services and the last sync, and the
// buttons that open each Workspace screen.

#include "data/integrations/IntegrationConnection.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace pellory::google {

class GoogleWorkspacePanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY changed)
    Q_PROPERTY(QString account READ account NOTIFY changed)
    Q_PROPERTY(QString services READ services NOTIFY changed)
    Q_PROPERTY(QString lastSynced READ lastSynced NOTIFY changed)

public:
    explicit GoogleWorkspacePanelModel(QObject* parent = nullptr);

    // The registered connection, or the stand-in for none: "Google Workspace", not connected.
    void setConnection(std::optional<data::IntegrationConnection> connection);
    // Where the dashboard buttons go; the app state's section by default.
    void setSectionOpener(std::function<void(const QString&)> opener) { m_openSection = std::move(opener); }

    [[nodiscard]] QString label() const { return m_connection.label; }
    [[nodiscard]] bool isConnected() const { return m_connection.isConnected; }
    [[nodiscard]] QString account() const { return accountValue(m_connection.config); }
    [[nodiscard]] QString services() const { return servicesText(m_connection.config); }
    // Empty when the connection never synced.
    [[nodiscard]] QString lastSynced() const;

    // "gmailDashboard", "calendarDashboard", "googleDrive", "sheetsDashboard" or "docsDashboard".
    Q_INVOKABLE void openSection(const QString& section);

    [[nodiscard]] static QString accountValue(const QMap<QString, QString>& config);
    [[nodiscard]] static QString servicesText(const QMap<QString, QString>& config);

signals:
    void changed();

private:
    data::IntegrationConnection m_connection;
    std::function<void(const QString&)> m_openSection;
};

} // namespace pellory::google
