#pragma once

#include "engine/protocol/AgentRecords.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace pellory::agents {

// The agent creation sheet: an engine template (by name, or as a manifest
// with vault folder grants when the notes vault is connected) or pasted TOML.
class AgentCreationSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(QVariantList templateList READ templateList NOTIFY templatesChanged)
    Q_PROPERTY(bool isLoadingTemplates READ isLoadingTemplates NOTIFY isLoadingTemplatesChanged)
    Q_PROPERTY(QString selectedTemplateName READ selectedTemplateName NOTIFY selectedTemplateChanged)
    Q_PROPERTY(bool hasSelectedTemplate READ hasSelectedTemplate NOTIFY selectedTemplateChanged)
    Q_PROPERTY(QString nameOverride READ nameOverride WRITE setNameOverride NOTIFY nameOverrideChanged)
    Q_PROPERTY(QString manifestToml READ manifestToml WRITE setManifestToml NOTIFY manifestTomlChanged)
    Q_PROPERTY(bool canSpawnToml READ canSpawnToml NOTIFY manifestTomlChanged)
    Q_PROPERTY(bool isSpawning READ isSpawning NOTIFY isSpawningChanged)
    Q_PROPERTY(QString errorMessage READ errorText NOTIFY errorMessageChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorMessageChanged)
    Q_PROPERTY(bool vaultConnected READ vaultConnected NOTIFY vaultConnectedChanged)
    Q_PROPERTY(bool grantVaultAccess READ grantVaultAccess WRITE setGrantVaultAccess NOTIFY grantVaultAccessChanged)
    Q_PROPERTY(QStringList vaultReadFolders READ vaultReadFolderList NOTIFY vaultFoldersChanged)
    Q_PROPERTY(QStringList vaultWriteFolders READ vaultWriteFolderList NOTIFY vaultFoldersChanged)
    Q_PROPERTY(QStringList vaultFolderOptions READ vaultFolderOptions CONSTANT)

public:
    explicit AgentCreationSheetModel(QObject* parent = nullptr);

    // Whether the notes vault integration is connected; asked when drawn and
    // when a template spawns. Defaults to "not connected".
    void setVaultConnectedCheck(std::function<bool()> check);
    void notifyVaultConnectionChanged() { emit vaultConnectedChanged(); }
    // Run after the engine created an agent, before the sheet closes.
    std::function<void()> onCreated;

    [[nodiscard]] QString selectedTab() const { return m_selectedTab; }
    void setSelectedTab(const QString& tab);
    [[nodiscard]] const QList<engine::AgentTemplate>& templates() const { return m_templates; }
    [[nodiscard]] bool isLoadingTemplates() const { return m_isLoadingTemplates; }
    [[nodiscard]] const std::optional<engine::AgentTemplate>& selectedTemplate() const { return m_selectedTemplate; }
    [[nodiscard]] QString selectedTemplateName() const { return m_selectedTemplate ? m_selectedTemplate->name : QString(); }
    [[nodiscard]] bool hasSelectedTemplate() const { return m_selectedTemplate.has_value(); }
    Q_INVOKABLE void selectTemplate(const QString& name);
    [[nodiscard]] QString nameOverride() const { return m_nameOverride; }
    void setNameOverride(const QString& text);
    [[nodiscard]] QString manifestToml() const { return m_manifestToml; }
    void setManifestToml(const QString& text);
    [[nodiscard]] bool canSpawnToml() const { return !m_manifestToml.trimmed().isEmpty(); }
    [[nodiscard]] bool isSpawning() const { return m_isSpawning; }
    [[nodiscard]] const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    [[nodiscard]] QString errorText() const { return m_errorMessage.value_or(QString()); }
    [[nodiscard]] bool hasError() const { return m_errorMessage.has_value(); }
    [[nodiscard]] bool vaultConnected() const { return m_vaultConnected && m_vaultConnected(); }
    [[nodiscard]] bool grantVaultAccess() const { return m_grantVaultAccess; }
    void setGrantVaultAccess(bool on);
    Q_INVOKABLE void toggleReadFolder(const QString& folder);
    Q_INVOKABLE void toggleWriteFolder(const QString& folder);
    [[nodiscard]] QStringList vaultReadFolderList() const { return m_vaultReadFolders.values(); }
    [[nodiscard]] QStringList vaultWriteFolderList() const { return m_vaultWriteFolders.values(); }
    [[nodiscard]] static QStringList vaultFolderOptions();
    [[nodiscard]] QVariantList templateList() const;

    // The manifest a vault grant sends for this template name.
    [[nodiscard]] QString buildVaultManifest(const QString& templateName) const;

    QCoro::Task<> loadTemplates();
    QCoro::Task<> spawnFromTemplate();
    QCoro::Task<> spawnFromToml();
    Q_INVOKABLE void startLoadTemplates();
    Q_INVOKABLE void startSpawnFromTemplate();
    Q_INVOKABLE void startSpawnFromToml();

signals:
    void selectedTabChanged();
    void templatesChanged();
    void isLoadingTemplatesChanged();
    void selectedTemplateChanged();
    void nameOverrideChanged();
    void manifestTomlChanged();
    void isSpawningChanged();
    void errorMessageChanged();
    void vaultConnectedChanged();
    void grantVaultAccessChanged();
    void vaultFoldersChanged();
    // The agent exists: the sheet closes.
    void dismissRequested();

private:
    void beginSpawn();
    void endSpawn(std::optional<QString> failure);
    void setSpawning(bool spawning);
    void setErrorMessage(std::optional<QString> message);

    std::function<bool()> m_vaultConnected;
    QString m_selectedTab = QStringLiteral("template");
    QList<engine::AgentTemplate> m_templates;
    bool m_isLoadingTemplates = false;
    std::optional<engine::AgentTemplate> m_selectedTemplate;
    QString m_nameOverride;
    QString m_manifestToml;
    bool m_isSpawning = false;
    std::optional<QString> m_errorMessage;
    bool m_grantVaultAccess = false;
    QSet<QString> m_vaultReadFolders;
    QSet<QString> m_vaultWriteFolders;
};

} // namespace pellory::agents
