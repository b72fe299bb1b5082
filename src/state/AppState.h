#pragma once

#include "state/StateRecords.h"
#include "state/ShellState.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace pellory {

class AnalyticsService;
class Settings;
class SidebarConfigStore;

// Reads and writes the app's secrets (the system secret store in the app,
// memory in tests). A missing item reads as nothing; save reports success.
class CredentialAccess {
public:
    virtual ~CredentialAccess() = default;
    [[nodiscard]] virtual std::optional<QString> load(const QString& key) = 0;
    virtual bool save(const QString& value, const QString& key) = 0;
};

// The one observable object every part of the interface shares: navigation,
// credentials loaded at start, flags services set for the views, and the
// preferences kept in the settings file.
class AppState : public ShellState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AppState is the shared application state")
    Q_PROPERTY(QString pendingProjectFilter READ pendingProjectFilterText NOTIFY pendingProjectFilterChanged)
    Q_PROPERTY(QString pendingGitHubRepo READ pendingGitHubRepoText NOTIFY pendingGitHubRepoChanged)
    Q_PROPERTY(QString gatewayToken READ gatewayToken WRITE setGatewayToken NOTIFY gatewayTokenChanged)
    Q_PROPERTY(QString githubToken READ githubToken WRITE setGithubToken NOTIFY githubTokenChanged)
    Q_PROPERTY(qint64 githubRateLimitRemaining READ githubRateLimitRemaining WRITE setGithubRateLimitRemaining NOTIFY
                   githubRateLimitRemainingChanged)
    Q_PROPERTY(QString vercelToken READ vercelToken WRITE setVercelToken NOTIFY vercelTokenChanged)
    Q_PROPERTY(QString engineBaseURL READ engineBaseURL WRITE setEngineBaseURL NOTIFY engineBaseURLChanged)
    Q_PROPERTY(QString themeSelection READ themeSelectionRaw WRITE setThemeSelectionRaw NOTIFY themeSelectionChanged)
    Q_PROPERTY(double githubRefreshInterval READ githubRefreshInterval WRITE setGithubRefreshInterval NOTIFY
                   githubRefreshIntervalChanged)
    Q_PROPERTY(QStringList vercelPinnedProjectIds READ vercelPinnedProjectIds WRITE setVercelPinnedProjectIds NOTIFY
                   vercelPinnedProjectIdsChanged)
    Q_PROPERTY(bool discordAutoLinkEnabled READ discordAutoLinkEnabled WRITE setDiscordAutoLinkEnabled NOTIFY
                   discordAutoLinkEnabledChanged)

public:
    static constexpr const char* defaultEngineBaseURL = "http://127.0.0.1:4200";

    // `settings` and `credentials` must outlive the state.
    AppState(Settings& settings, std::shared_ptr<CredentialAccess> credentials, QObject* parent = nullptr);
    ~AppState() override;

    // The app's instance, created on first use.
    [[nodiscard]] static AppState* shared();
    // Where shared() reads its secrets (set once at start, before shared()).
    static void setSharedCredentialAccess(std::shared_ptr<CredentialAccess> credentials);

    // Navigation from QML: a section by its raw value; unknown names do nothing.
    Q_INVOKABLE void selectSection(const QString& rawValue);
    Q_INVOKABLE void selectCustomItem(const QString& id);

    [[nodiscard]] const std::optional<QString>& pendingProjectFilter() const { return m_pendingProjectFilter; }
    void setPendingProjectFilter(const std::optional<QString>& value);
    [[nodiscard]] const std::optional<QString>& pendingGitHubRepo() const { return m_pendingGitHubRepo; }
    void setPendingGitHubRepo(const std::optional<QString>& value);
    // An integration whose setup the hub should open when it is next shown
    // (an IntegrationType raw value, e.g. "supabase"); the hub clears it.
    [[nodiscard]] const std::optional<QString>& pendingIntegrationSetup() const { return m_pendingIntegrationSetup; }
    void setPendingIntegrationSetup(const std::optional<QString>& value);
    [[nodiscard]] const QString& gatewayToken() const { return m_gatewayToken; }
    void setGatewayToken(const QString& value);
    [[nodiscard]] const QString& githubToken() const { return m_githubToken; }
    void setGithubToken(const QString& value);
    [[nodiscard]] const std::optional<QString>& githubUsername() const { return m_githubUsername; }
    void setGithubUsername(const std::optional<QString>& value);
    [[nodiscard]] qint64 githubRateLimitRemaining() const { return m_githubRateLimitRemaining; }
    void setGithubRateLimitRemaining(qint64 value);
    [[nodiscard]] const QString& vercelToken() const { return m_vercelToken; }
    void setVercelToken(const QString& value);
    [[nodiscard]] const QString& bitbucketAccessToken() const { return m_bitbucketAccessToken; }
    void setBitbucketAccessToken(const QString& value);
    [[nodiscard]] const QString& bitbucketRefreshToken() const { return m_bitbucketRefreshToken; }
    void setBitbucketRefreshToken(const QString& value);
    [[nodiscard]] const std::optional<QString>& bitbucketUsername() const { return m_bitbucketUsername; }
    void setBitbucketUsername(const std::optional<QString>& value);

    // Preferences: every read goes to the settings file, every write stores and notifies.
    [[nodiscard]] QString engineBaseURL() const;
    void setEngineBaseURL(const QString& value);
    [[nodiscard]] QList<KanbanColumnConfig> kanbanColumns() const;
    void setKanbanColumns(const QList<KanbanColumnConfig>& columns);
    [[nodiscard]] CardDisplaySettings cardDisplaySettings() const;
    void setCardDisplaySettings(const CardDisplaySettings& settings);
    [[nodiscard]] ThemeSelection themeSelection() const;
    // The look stored in `settings`, readable before the state exists.
    [[nodiscard]] static ThemeSelection storedThemeSelection(Settings& settings);
    void setThemeSelection(ThemeSelection theme);
    [[nodiscard]] double githubRefreshInterval() const;
    void setGithubRefreshInterval(double seconds);
    [[nodiscard]] QStringList vercelPinnedProjectIds() const;
    void setVercelPinnedProjectIds(const QStringList& ids);
    [[nodiscard]] bool discordAutoLinkEnabled() const;
    void setDiscordAutoLinkEnabled(bool enabled);
    [[nodiscard]] std::optional<DiscordAutoLinkConfig> discordAutoLinkDefaults() const;
    void setDiscordAutoLinkDefaults(const std::optional<DiscordAutoLinkConfig>& config);

    // The analytics service events go through (the shared one unless set).
    void setAnalytics(AnalyticsService* analytics) { m_analytics = analytics; }

    Q_INVOKABLE void toggleVercelPin(const QString& projectId);
    Q_INVOKABLE void saveVercelToken();
    // Reads the credentials from the secret store; run once at creation.
    void loadCredentials();

    [[nodiscard]] QString pendingProjectFilterText() const { return m_pendingProjectFilter.value_or(QString()); }
    [[nodiscard]] QString pendingGitHubRepoText() const { return m_pendingGitHubRepo.value_or(QString()); }
    [[nodiscard]] QString themeSelectionRaw() const { return themeselection::rawValue(themeSelection()); }
    void setThemeSelectionRaw(const QString& raw);

signals:
    void pendingProjectFilterChanged();
    void pendingGitHubRepoChanged();
    void pendingIntegrationSetupChanged();
    void gatewayTokenChanged();
    void githubTokenChanged();
    void githubUsernameChanged();
    void githubRateLimitRemainingChanged();
    void vercelTokenChanged();
    void bitbucketAccessTokenChanged();
    void bitbucketRefreshTokenChanged();
    void bitbucketUsernameChanged();
    void engineBaseURLChanged();
    void kanbanColumnsChanged();
    void cardDisplaySettingsChanged();
    void themeSelectionChanged();
    void githubRefreshIntervalChanged();
    void vercelPinnedProjectIdsChanged();
    void discordAutoLinkEnabledChanged();
    void discordAutoLinkDefaultsChanged();

private:
    AppState(Settings& settings, std::unique_ptr<SidebarConfigStore> store,
             std::shared_ptr<CredentialAccess> credentials, QObject* parent);

    [[nodiscard]] AnalyticsService* analytics() const;

    Settings& m_settings;
    std::unique_ptr<SidebarConfigStore> m_sidebarStore;
    std::shared_ptr<CredentialAccess> m_credentials;
    AnalyticsService* m_analytics = nullptr;
    std::optional<QString> m_pendingProjectFilter;
    std::optional<QString> m_pendingGitHubRepo;
    std::optional<QString> m_pendingIntegrationSetup;
    QString m_gatewayToken;
    QString m_githubToken;
    std::optional<QString> m_githubUsername;
    qint64 m_githubRateLimitRemaining = 5000;
    QString m_vercelToken;
    QString m_bitbucketAccessToken;
    QString m_bitbucketRefreshToken;
    std::optional<QString> m_bitbucketUsername;
};

} // namespace pellory

namespace pellory {

// Hands QML the shared AppState (`SharedAppState.state`).
class SharedAppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(pellory::AppState* state READ state CONSTANT)
public:
    using QObject::QObject;
    [[nodiscard]] AppState* state() const { return AppState::shared(); }
};

} // namespace pellory
