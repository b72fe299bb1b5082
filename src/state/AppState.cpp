#include "state/AppState.h"

#include "state/AnalyticsService.h"
#include "core/settings/Settings.h"
#include "state/SidebarConfigStore.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QPointer>

namespace pellory {

namespace {

const QString kEngineBaseURL = QStringLiteral("engineBaseURL");
const QString kKanbanColumns = QStringLiteral("kanbanColumns");
const QString kCardDisplaySettings = QStringLiteral("cardDisplaySettings");
const QString kThemeSelection = QStringLiteral("themeSelection");
const QString kGithubRefreshInterval = QStringLiteral("githubRefreshInterval");
const QString kVercelPinned = QStringLiteral("vercel.pinnedProjectIds");
const QString kDiscordAutoLinkEnabled = QStringLiteral("discord.autoLinkEnabled");
const QString kDiscordAutoLinkDefaults = QStringLiteral("discord.autoLinkDefaults");
const QString kBitbucketUsername = QStringLiteral("bitbucket.username");

// Secrets of the shared instance: none until the app installs the secret store.
class NoCredentials : public CredentialAccess {
public:
    std::optional<QString> load(const QString&) override { return std::nullopt; }
    bool save(const QString&, const QString&) override { return false; }
};

std::shared_ptr<CredentialAccess>& sharedCredentials()
{
    static std::shared_ptr<CredentialAccess> credentials;
    return credentials;
}

template<typename T>
bool assign(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

AppState::AppState(Settings& settings, std::shared_ptr<CredentialAccess> credentials, QObject* parent)
    : AppState(settings, std::make_unique<SidebarConfigStore>(settings), std::move(credentials), parent)
{
}

AppState::AppState(Settings& settings, std::unique_ptr<SidebarConfigStore> store,
                   std::shared_ptr<CredentialAccess> credentials, QObject* parent)
    : ShellState(store.get(), parent)
    , m_settings(settings)
    , m_sidebarStore(std::move(store))
    , m_credentials(credentials ? std::move(credentials) : std::make_shared<NoCredentials>())
{
    // Every selection, also of the section already shown, is a viewed section.
    onSectionSelected = [this](AppSection section) {
        analytics()->send(QStringLiteral("section_viewed"),
                                         {{QStringLiteral("section"), appsection::rawValue(section)}});
    };
    loadCredentials();
}

AppState::~AppState() = default;

AppState* AppState::shared()
{
    static QPointer<AppState> instance;
    if (!instance)
        instance = new AppState(Settings::app(), sharedCredentials(), QCoreApplication::instance());
    return instance;
}

void AppState::setSharedCredentialAccess(std::shared_ptr<CredentialAccess> credentials)
{
    sharedCredentials() = std::move(credentials);
}

AnalyticsService* AppState::analytics() const
{
    return m_analytics ? m_analytics : AnalyticsService::shared();
}

void AppState::selectSection(const QString& rawValue)
{
    if (const auto section = appsection::initRawValue(rawValue))
        setSelectedSection(*section);
}

void AppState::selectCustomItem(const QString& id)
{
    setSelectedCustomItemID(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

void AppState::setPendingProjectFilter(const std::optional<QString>& value)
{
    if (assign(m_pendingProjectFilter, value))
        emit pendingProjectFilterChanged();
}

void AppState::setPendingGitHubRepo(const std::optional<QString>& value)
{
    if (assign(m_pendingGitHubRepo, value))
        emit pendingGitHubRepoChanged();
}

void AppState::setPendingIntegrationSetup(const std::optional<QString>& value)
{
    if (assign(m_pendingIntegrationSetup, value))
        emit pendingIntegrationSetupChanged();
}

void AppState::setGatewayToken(const QString& value)
{
    if (assign(m_gatewayToken, value))
        emit gatewayTokenChanged();
}

void AppState::setGithubToken(const QString& value)
{
    if (assign(m_githubToken, value))
        emit githubTokenChanged();
}

void AppState::setGithubUsername(const std::optional<QString>& value)
{
    if (assign(m_githubUsername, value))
        emit githubUsernameChanged();
}

void AppState::setGithubRateLimitRemaining(qint64 value)
{
    if (assign(m_githubRateLimitRemaining, value))
        emit githubRateLimitRemainingChanged();
}

void AppState::setVercelToken(const QString& value)
{
    if (assign(m_vercelToken, value))
        emit vercelTokenChanged();
}

void AppState::setBitbucketAccessToken(const QString& value)
{
    if (assign(m_bitbucketAccessToken, value))
        emit bitbucketAccessTokenChanged();
}

void AppState::setBitbucketRefreshToken(const QString& value)
{
    if (assign(m_bitbucketRefreshToken, value))
        emit bitbucketRefreshTokenChanged();
}

void AppState::setBitbucketUsername(const std::optional<QString>& value)
{
    if (assign(m_bitbucketUsername, value))
        emit bitbucketUsernameChanged();
}

QString AppState::engineBaseURL() const
{
    const QString stored = m_settings.value<QString>(kEngineBaseURL, QString());
    return stored.isEmpty() ? QString::fromLatin1(defaultEngineBaseURL) : stored;
}

void AppState::setEngineBaseURL(const QString& value)
{
    m_settings.setValue(kEngineBaseURL, value);
    emit engineBaseURLChanged();
}

QList<KanbanColumnConfig> AppState::kanbanColumns() const
{
    const auto stored = m_settings.find<QJsonArray>(kKanbanColumns);
    if (!stored)
        return KanbanColumnConfig::defaults();
    QList<KanbanColumnConfig> columns;
    for (const QJsonValue& value : *stored) {
        const auto column = value.isObject() ? KanbanColumnConfig::fromJson(value.toObject()) : std::nullopt;
        if (!column)
            return KanbanColumnConfig::defaults(); // unreadable as a whole
        columns.append(*column);
    }
    return columns;
}

void AppState::setKanbanColumns(const QList<KanbanColumnConfig>& columns)
{
    QJsonArray array;
    for (const auto& column : columns)
        array.append(column.toJson());
    m_settings.setValue(kKanbanColumns, array);
    emit kanbanColumnsChanged();
}

CardDisplaySettings AppState::cardDisplaySettings() const
{
    const auto stored = m_settings.find<QJsonObject>(kCardDisplaySettings);
    if (!stored)
        return {};
    return CardDisplaySettings::fromJson(*stored).value_or(CardDisplaySettings{});
}

void AppState::setCardDisplaySettings(const CardDisplaySettings& settings)
{
    m_settings.setValue(kCardDisplaySettings, settings.toJson());
    emit cardDisplaySettingsChanged();
}

ThemeSelection AppState::themeSelection() const
{
    return storedThemeSelection(m_settings);
}

ThemeSelection AppState::storedThemeSelection(Settings& settings)
{
    return themeselection::initRawValue(settings.value<QString>(kThemeSelection, QString()))
        .value_or(ThemeSelection::system);
}

void AppState::setThemeSelection(ThemeSelection theme)
{
    const QString raw = themeselection::rawValue(theme);
    m_settings.setValue(kThemeSelection, raw);
    emit themeSelectionChanged();
    analytics()->send(QStringLiteral("theme_changed"), {{QStringLiteral("theme"), raw}});
}

void AppState::setThemeSelectionRaw(const QString& raw)
{
    if (const auto theme = themeselection::initRawValue(raw))
        setThemeSelection(*theme);
}

double AppState::githubRefreshInterval() const
{
    const double stored = m_settings.value<double>(kGithubRefreshInterval, 0.0);
    return stored > 0 ? stored : 3600.0;
}

void AppState::setGithubRefreshInterval(double seconds)
{
    m_settings.setValue(kGithubRefreshInterval, seconds);
    emit githubRefreshIntervalChanged();
}

QStringList AppState::vercelPinnedProjectIds() const
{
    return m_settings.value<QStringList>(kVercelPinned, QStringList());
}

void AppState::setVercelPinnedProjectIds(const QStringList& ids)
{
    m_settings.setValue(kVercelPinned, ids);
    emit vercelPinnedProjectIdsChanged();
}

bool AppState::discordAutoLinkEnabled() const
{
    return m_settings.value<bool>(kDiscordAutoLinkEnabled, false);
}

void AppState::setDiscordAutoLinkEnabled(bool enabled)
{
    m_settings.setValue(kDiscordAutoLinkEnabled, enabled);
    emit discordAutoLinkEnabledChanged();
}

std::optional<DiscordAutoLinkConfig> AppState::discordAutoLinkDefaults() const
{
    const auto stored = m_settings.find<QJsonObject>(kDiscordAutoLinkDefaults);
    if (!stored)
        return std::nullopt;
    return DiscordAutoLinkConfig::fromJson(*stored);
}

void AppState::setDiscordAutoLinkDefaults(const std::optional<DiscordAutoLinkConfig>& config)
{
    if (config)
        m_settings.setValue(kDiscordAutoLinkDefaults, config->toJson());
    else
        m_settings.remove(kDiscordAutoLinkDefaults);
    emit discordAutoLinkDefaultsChanged();
}

void AppState::toggleVercelPin(const QString& projectId)
{
    QStringList ids = vercelPinnedProjectIds();
    if (ids.contains(projectId))
        ids.removeAll(projectId);
    else
        ids.append(projectId);
    setVercelPinnedProjectIds(ids);
}

void AppState::saveVercelToken()
{
    if (!m_vercelToken.isEmpty())
        (void)m_credentials->save(m_vercelToken, QStringLiteral("vercel.token"));
}

void AppState::loadCredentials()
{
    if (const auto token = m_credentials->load(QStringLiteral("vercel.token")))
        setVercelToken(*token);
    if (const auto token = m_credentials->load(QStringLiteral("bitbucket.oauth.accessToken")))
        setBitbucketAccessToken(*token);
    if (const auto token = m_credentials->load(QStringLiteral("bitbucket.oauth.refreshToken")))
        setBitbucketRefreshToken(*token);
    const QString username = m_settings.value<QString>(kBitbucketUsername, QString());
    if (!username.isEmpty())
        setBitbucketUsername(username);
    if (const auto token = m_credentials->load(QStringLiteral("github.oauth.token")))
        setGithubToken(*token);
    if (m_githubToken.isEmpty()) {
        // A personal token from an older setup moves to the sign-in's key.
        if (const auto pat = m_credentials->load(QStringLiteral("github.pat")); pat && !pat->isEmpty()) {
            setGithubToken(*pat);
            (void)m_credentials->save(*pat, QStringLiteral("github.oauth.token"));
        }
    }
}

} // namespace pellory
