#pragma once

// What the MCP screens decide: the server and profile edit sheets, the
// registry browser with its install sheet, and the server preview text.

#include "agents/mcp/MCPCatalogue.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pellory::mcp {

class MCPServerManager;

// The arguments typed on one line: cut at spaces, empty pieces dropped.
[[nodiscard]] QStringList parseArguments(const QString& argsText);
// The entry fragment the server detail previews; values never appear.
[[nodiscard]] QString configPreview(const MCPServer& server);

// The add / edit server sheet.
class MCPServerEditModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by MCPScreenModel")
    Q_PROPERTY(bool isEditing READ isEditing CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString name MEMBER m_name NOTIFY changed)
    Q_PROPERTY(QString command MEMBER m_command NOTIFY changed)
    Q_PROPERTY(QString argsText MEMBER m_argsText NOTIFY changed)
    Q_PROPERTY(int transportIndex MEMBER m_transportIndex NOTIFY changed)
    Q_PROPERTY(int configTargetIndex MEMBER m_targetIndex NOTIFY changed)
    Q_PROPERTY(QString notes MEMBER m_notes NOTIFY changed)
    Q_PROPERTY(QString newEnvKey MEMBER m_newKey NOTIFY changed)
    Q_PROPERTY(QString newEnvValue MEMBER m_newValue NOTIFY changed)
    Q_PROPERTY(QVariantList envPairs READ envPairs NOTIFY pairsChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool canAddPair READ canAddPair NOTIFY changed)

public:
    using OnSave = std::function<void(const MCPServer&)>;
    MCPServerEditModel(std::optional<MCPServer> server, OnSave onSave, QObject* parent = nullptr);

    [[nodiscard]] bool isEditing() const { return m_server.has_value(); }
    [[nodiscard]] QString title() const { return isEditing() ? QStringLiteral("Edit Server") : QStringLiteral("Add MCP Server"); }
    [[nodiscard]] QVariantList envPairs() const;
    [[nodiscard]] bool canSave() const { return !m_name.isEmpty() && !m_command.isEmpty(); }
    [[nodiscard]] bool canAddPair() const { return !m_newKey.isEmpty(); }

    Q_INVOKABLE void addEnvPair();
    Q_INVOKABLE void removeEnvPair(int index);
    Q_INVOKABLE void setPairKey(int index, const QString& key);
    Q_INVOKABLE void setPairValue(int index, const QString& value);
    // Builds the server and hands it on; the sheet closes afterwards.
    Q_INVOKABLE void save();
    [[nodiscard]] MCPServer build() const;

    void setName(const QString& v) { m_name = v; emit changed(); }
    void setCommand(const QString& v) { m_command = v; emit changed(); }
    void setArgsText(const QString& v) { m_argsText = v; emit changed(); }
    void setNewEnv(const QString& key, const QString& value) { m_newKey = key; m_newValue = value; emit changed(); }
    [[nodiscard]] const QList<std::pair<QString, QString>>& pairs() const { return m_pairs; }

signals:
    void changed();
    void pairsChanged();
    void closed();

private:
    std::optional<MCPServer> m_server;
    OnSave m_onSave;
    QString m_name, m_command, m_argsText, m_notes, m_newKey, m_newValue;
    int m_transportIndex = 0;
    int m_targetIndex = 2;
    QList<std::pair<QString, QString>> m_pairs;
};

// The create / edit profile sheet.
class MCPProfileEditModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by MCPScreenModel")
    Q_PROPERTY(bool isEditing READ isEditing CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString name MEMBER m_name NOTIFY changed)
    Q_PROPERTY(QString projectPath MEMBER m_projectPath NOTIFY changed)
    Q_PROPERTY(QVariantList servers READ serverRows NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)

public:
    using OnSave = std::function<void(const MCPProfile&)>;
    MCPProfileEditModel(std::optional<MCPProfile> profile, QList<MCPServer> allServers, OnSave onSave,
                        QObject* parent = nullptr);

    [[nodiscard]] bool isEditing() const { return m_profile.has_value(); }
    [[nodiscard]] QString title() const { return isEditing() ? QStringLiteral("Edit Profile") : QStringLiteral("Create Profile"); }
    [[nodiscard]] QVariantList serverRows() const;
    [[nodiscard]] bool canSave() const { return !m_name.isEmpty(); }
    Q_INVOKABLE void setServerSelected(const QString& id, bool selected);
    Q_INVOKABLE void save();
    [[nodiscard]] MCPProfile build() const;
    void setName(const QString& v) { m_name = v; emit changed(); }
    void setProjectPath(const QString& v) { m_projectPath = v; emit changed(); }

signals:
    void changed();
    void closed();

private:
    std::optional<MCPProfile> m_profile;
    QList<MCPServer> m_allServers;
    OnSave m_onSave;
    QString m_name, m_projectPath;
    QStringList m_selected; // a set, kept in the order of the known servers at save
};

// The install sheet of one catalogue entry.
class MCPInstallModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by MCPScreenModel")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QStringList requiredEnvVars READ requiredEnvVars CONSTANT)
    Q_PROPERTY(QString commandLine READ commandLine CONSTANT)
    Q_PROPERTY(int configTargetIndex MEMBER m_targetIndex NOTIFY changed)

public:
    using OnInstall = std::function<void(const MCPServer&)>;
    MCPInstallModel(MCPRegistryItem item, OnInstall onInstall, QObject* parent = nullptr);

    [[nodiscard]] QString title() const { return QStringLiteral("Install ") + m_item.name; }
    [[nodiscard]] QStringList requiredEnvVars() const { return m_item.requiredEnvVars; }
    [[nodiscard]] QString commandLine() const { return m_item.commandLine(); }
    Q_INVOKABLE QString value(const QString& name) const { return m_values.value(name); }
    Q_INVOKABLE void setValue(const QString& name, const QString& value) { m_values.insert(name, value); }
    Q_INVOKABLE void install();
    [[nodiscard]] MCPServer build() const;
    void setConfigTarget(MCPConfigTarget target);

signals:
    void changed();
    void closed();

private:
    MCPRegistryItem m_item;
    OnInstall m_onInstall;
    int m_targetIndex = 2;
    QMap<QString, QString> m_values;
};

// Everything the MCP manager screen and its tabs ask of C++: the registry
// browser's state and the sheets the screens open.
class MCPScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::mcp::MCPServerManager* manager READ manager WRITE setManager NOTIFY managerChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY registryChanged)
    Q_PROPERTY(QString selectedCategory READ selectedCategory NOTIFY registryChanged)
    Q_PROPERTY(int sortIndex READ sortIndex WRITE setSortIndex NOTIFY registryChanged)
    Q_PROPERTY(QVariantList registryItems READ registryItems NOTIFY registryChanged)
    Q_PROPERTY(QVariantList categories READ categories CONSTANT)
    Q_PROPERTY(QVariantList sortModes READ sortModes CONSTANT)
    Q_PROPERTY(int catalogueCount READ catalogueCount CONSTANT)
    Q_PROPERTY(QString selectedItemId READ selectedItemId WRITE setSelectedItemId NOTIFY registryChanged)

public:
    explicit MCPScreenModel(QObject* parent = nullptr);

    [[nodiscard]] MCPServerManager* manager() const { return m_manager; }
    void setManager(MCPServerManager* manager);
    [[nodiscard]] const QString& searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    [[nodiscard]] QString selectedCategory() const { return m_category ? rawValue(*m_category) : QString(); }
    [[nodiscard]] int sortIndex() const { return int(allSortModes().indexOf(m_sortMode)); }
    void setSortIndex(int index);
    [[nodiscard]] QVariantList registryItems() const;
    [[nodiscard]] static QVariantList categories();
    [[nodiscard]] static QVariantList sortModes();
    [[nodiscard]] static int catalogueCount() { return int(catalogue().size()); }
    [[nodiscard]] const QString& selectedItemId() const { return m_selectedItemId; }
    void setSelectedItemId(const QString& id);

    // Chip actions: "All" (empty) clears; the selected category again clears too.
    Q_INVOKABLE void toggleCategory(const QString& raw);
    Q_INVOKABLE QVariantMap registryItem(const QString& id) const;
    Q_INVOKABLE QString configFragment(const QString& itemId) const;
    Q_INVOKABLE QString serverPreview(const QString& serverId) const;

    // Sheets, owned by the caller's QML item (parented to this model).
    Q_INVOKABLE pellory::mcp::MCPServerEditModel* newServerSheet();
    Q_INVOKABLE pellory::mcp::MCPServerEditModel* editServerSheet(const QString& serverId);
    Q_INVOKABLE pellory::mcp::MCPProfileEditModel* newProfileSheet();
    Q_INVOKABLE pellory::mcp::MCPProfileEditModel* editProfileSheet(const QString& profileId);
    Q_INVOKABLE pellory::mcp::MCPInstallModel* installSheet(const QString& itemId);
    // Lets go of a sheet model once its sheet has closed.
    Q_INVOKABLE void discardSheet(QObject* sheet);
    // Copies to the clipboard (the detail sheet then shows "Copied!").
    Q_INVOKABLE void copyText(const QString& text);

    [[nodiscard]] std::optional<MCPCategory> category() const { return m_category; }

signals:
    void managerChanged();
    void registryChanged();
    // A new profile was saved; the profiles screen selects it.
    void profileCreated(const QString& id);

private:
    QPointer<MCPServerManager> m_manager;
    QString m_searchText;
    std::optional<MCPCategory> m_category;
    RegistrySortMode m_sortMode = RegistrySortMode::popularity;
    QString m_selectedItemId;
};

} // namespace pellory::mcp
