#pragma once

// The user's MCP servers and profiles: kept in the app's settings (secret
// environment values in the keychain, under the server's id and the variable's
// name), and mirrored into the MCP clients' configuration files while enabled.

#include "agents/mcp/MCPRecords.h"

#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pellory {
class Settings;
namespace data {
class KeychainService;
}
} // namespace pellory

namespace pellory::mcp {

class MCPServerManager : public QObject, public data::MCPServerRegistry {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The MCP server manager is MCPServerManager::shared()")
    Q_PROPERTY(QVariantList servers READ serverItems NOTIFY serversChanged)
    Q_PROPERTY(QVariantList profiles READ profileItems NOTIFY profilesChanged)
    Q_PROPERTY(int selectedConfigTarget READ selectedConfigTargetIndex WRITE setSelectedConfigTargetIndex NOTIFY
                   selectedConfigTargetChanged)
    Q_PROPERTY(QString selectedConfigTargetName READ selectedConfigTargetName NOTIFY selectedConfigTargetChanged)
    Q_PROPERTY(QStringList configTargetNames READ configTargetNames CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading CONSTANT)
    Q_PROPERTY(QString lastError READ lastError CONSTANT)

public:
    struct Options {
        Settings* defaults = nullptr;
        data::KeychainService* keychain = nullptr; // secrets are kept in memory only without one
        QString home;                              // the user's home folder when empty
    };

    static MCPServerManager& shared();
    // The shared manager as the integration registry's hook (never destroyed).
    static std::shared_ptr<data::MCPServerRegistry> sharedRegistry();

    // Loads the stored lists; with no stored servers, starts from the built-in ones unsaved.
    explicit MCPServerManager(Options options, QObject* parent = nullptr);

    static QString serversKey() { return QStringLiteral("mcp.servers.v1"); }
    static QString profilesKey() { return QStringLiteral("mcp.profiles.v1"); }
    // Keychain item of one environment value.
    static QString secretAccount(const QString& serverId, const QString& variable);

    [[nodiscard]] QList<MCPServer> servers() const override { return m_servers; }
    [[nodiscard]] const QList<MCPProfile>& profiles() const { return m_profiles; }
    [[nodiscard]] MCPConfigTarget selectedConfigTarget() const { return m_selectedTarget; }
    [[nodiscard]] const QString& home() const { return m_home; }
    [[nodiscard]] std::optional<MCPServer> server(const QString& id) const;
    [[nodiscard]] std::optional<MCPProfile> profile(const QString& id) const;

    void setServers(const QList<MCPServer>& servers);
    void setProfiles(const QList<MCPProfile>& profiles);
    void setSelectedConfigTarget(MCPConfigTarget target);

    void load();
    void save();

    void addServer(const MCPServer& server) override;
    void updateServer(const MCPServer& server);
    Q_INVOKABLE void toggleServer(const QString& id);
    Q_INVOKABLE void deleteServer(const QString& id);
    void importFromConfig(MCPConfigTarget target);
    Q_INVOKABLE void importFromSelectedConfig() { importFromConfig(m_selectedTarget); }
    void addProfile(const MCPProfile& profile);
    void updateProfile(const MCPProfile& profile);
    Q_INVOKABLE void deleteProfile(const QString& id);
    Q_INVOKABLE void activateProfile(const QString& id);

    // For the views: one server or profile as a map, values of secrets left out.
    Q_INVOKABLE QVariantMap serverItem(const QString& id) const;
    Q_INVOKABLE QVariantMap profileItem(const QString& id) const;
    // Adds the server to the profile's list, or takes every occurrence out.
    Q_INVOKABLE void toggleProfileServer(const QString& profileId, const QString& serverId);
    // Whether some server is named like the catalogue entry's id.
    Q_INVOKABLE bool isInstalled(const QString& itemId) const;

    [[nodiscard]] QVariantList serverItems() const;
    [[nodiscard]] QVariantList profileItems() const;
    [[nodiscard]] int selectedConfigTargetIndex() const;
    void setSelectedConfigTargetIndex(int index);
    [[nodiscard]] QString selectedConfigTargetName() const { return rawValue(m_selectedTarget); }
    [[nodiscard]] static QStringList configTargetNames();
    [[nodiscard]] bool isLoading() const { return false; }
    [[nodiscard]] QString lastError() const { return {}; }

signals:
    void serversChanged();
    void profilesChanged();
    void selectedConfigTargetChanged();

private:
    void writeEntry(const MCPServer& server);
    // Takes the server's entry out of its file and hands the name to a
    // remaining enabled server of the same name and client, if any.
    void removeEntry(const MCPServer& server);
    void storeSecrets();
    void restoreSecrets(QList<MCPServer>& servers);

    Options m_options;
    QString m_home;
    QList<MCPServer> m_servers;
    QList<MCPProfile> m_profiles;
    MCPConfigTarget m_selectedTarget = MCPConfigTarget::claudeCode;
    QHash<QString, QString> m_storedSecrets; // keychain account → value last stored
};

} // namespace pellory::mcp
