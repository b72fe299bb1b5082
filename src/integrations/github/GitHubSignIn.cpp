#include "integrations/github/GitHubSignIn.h"

#include "core/http/HttpPipeline.h"
#include "data/keychain/KeychainService.h"
#include "state/AppNotifications.h"
#include "state/AppState.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QUrlQuery>
#include <QUuid>

using namespace Qt::StringLiterals;

#ifndef PELLORY_GITHUB_CLIENT_ID
#define PELLORY_GITHUB_CLIENT_ID ""
#endif
#ifndef PELLORY_GITHUB_TOKEN_EXCHANGE_URL
#define PELLORY_GITHUB_TOKEN_EXCHANGE_URL ""
#endif

namespace pellory::github {

namespace {

QString messageOf(OAuthError::Kind kind, const QString& detail)
{
    using K = OAuthError::Kind;
    switch (kind) {
    case K::notConfigured:
        return u"GitHub OAuth is not configured. Add your client ID to GitHubOAuthService."_s;
    case K::backendNotConfigured:
        return u"Token exchange backend URL is not configured. Deploy the backend and update GitHubOAuthService.tokenExchangeURL."_s;
    case K::invalidURL:
        return u"Could not build the OAuth authorization URL."_s;
    case K::noCallbackURL:
        return u"OAuth callback did not return a URL."_s;
    case K::noAuthorizationCode:
        return u"OAuth callback did not contain an authorization code."_s;
    case K::stateMismatch:
        return u"OAuth state parameter mismatch — possible CSRF attack."_s;
    case K::userFetchFailed:
        return u"Failed to fetch GitHub user information."_s;
    case K::backendExchangeFailed:
        return u"Token exchange failed: "_s + detail + u'.';
    }
    return {};
}

// The first item named `key`, when it has a non-empty value.
std::optional<QString> firstValue(const QUrlQuery& query, const QString& key)
{
    const auto items = query.queryItems(QUrl::FullyDecoded);
    for (const auto& item : items) {
        if (item.first == key)
            return item.second.isEmpty() ? std::nullopt : std::optional<QString>(item.second);
    }
    return std::nullopt;
}

QString envOr(const char* name, const char* built)
{
    const QString fromEnv = qEnvironmentVariable(name);
    return fromEnv.isEmpty() ? QString::fromUtf8(built) : fromEnv;
}

} // namespace

OAuthError::OAuthError(Kind kind, QString detail)
    : m_kind(kind)
    , m_detail(std::move(detail))
    , m_message(messageOf(kind, m_detail))
    , m_what(m_message.toUtf8())
{
}

ExchangeResponse ExchangeResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("access_token"_L1), o.optional<QString>("error"_L1)};
}

// ---- GitHubTokenManager ----

GitHubTokenManager::Dependencies GitHubTokenManager::app()
{
    return {&data::KeychainService::shared(), AppState::shared(), AppNotifications::shared()};
}

QCoro::Task<> GitHubTokenManager::save(Dependencies with, QString token, std::optional<QString> username)
{
    QPointer<AppState> state = with.appState;
    QPointer<AppNotifications> notifications = with.notifications;
    co_await with.keychain->saveAsync(token, QString(tokenKey));
    if (state) {
        state->setGithubToken(token);
        state->setGithubUsername(username);
    }
    if (notifications)
        notifications->post(u"githubCredentialsChanged"_s);
}

void GitHubTokenManager::clear(Dependencies with)
{
    for (const QLatin1StringView key : {tokenKey, legacyRepoPatKey, legacyPatKey})
        with.keychain->remove(QString(key));
    if (with.appState) {
        with.appState->setGithubToken(QString());
        with.appState->setGithubUsername(std::nullopt);
    }
    if (with.notifications)
        with.notifications->post(u"githubCredentialsChanged"_s);
}

// ---- GitHubOAuthService ----

GitHubOAuthService::Settings GitHubOAuthService::Settings::fromBuildAndEnvironment()
{
    Settings settings;
    settings.clientId = envOr("PELLORY_GITHUB_CLIENT_ID", PELLORY_GITHUB_CLIENT_ID);
    settings.tokenExchangeURL = envOr("PELLORY_GITHUB_TOKEN_EXCHANGE_URL", PELLORY_GITHUB_TOKEN_EXCHANGE_URL);
    return settings;
}

namespace {
auth::BrowserSignIn::Options withOurPath(auth::BrowserSignIn::Options options)
{
    options.callbackPath = QString(GitHubOAuthService::callbackPath);
    return options;
}
} // namespace

GitHubOAuthService::GitHubOAuthService(Settings settings, Dependencies dependencies)
    : m_settings(std::move(settings))
    , m_deps(std::move(dependencies))
    , m_browser(withOurPath(m_deps.browser))
{
}

GitHubOAuthService& GitHubOAuthService::shared()
{
    static GitHubOAuthService service(Settings::fromBuildAndEnvironment(),
                                      {&GitHubService::shared(), GitHubTokenManager::app(), {}});
    return service;
}

void GitHubOAuthService::cancel() { m_browser.cancel(); }

QCoro::Task<> GitHubOAuthService::startOAuthFlow()
{
    if (m_settings.clientId.isEmpty())
        throw OAuthError(OAuthError::Kind::notConfigured);
    // One sign-in at a time: a second start changes nothing of the first.
    if (m_active)
        throw auth::SignInError(auth::SignInError::Kind::AlreadyWaiting);

    const QString state = QUuid::createUuid().toString(QUuid::WithoutBraces).remove(u'-').toUpper();
    QUrl address(m_settings.authURL, QUrl::StrictMode);
    if (!address.isValid() || address.isRelative() || address.host().isEmpty())
        throw OAuthError(OAuthError::Kind::invalidURL);
    QUrlQuery query;
    query.addQueryItem(u"client_id"_s, m_settings.clientId);
    query.addQueryItem(u"redirect_uri"_s, QString(redirectURI));
    query.addQueryItem(u"scope"_s, QString(scopes));
    query.addQueryItem(u"state"_s, state);
    address.setQuery(query);
    if (!address.isValid())
        throw OAuthError(OAuthError::Kind::invalidURL);

    m_active = true;
    struct Idle {
        bool* active;
        ~Idle() { *active = false; }
    } idle{&m_active};

    // Any callback on our path ends the wait, so that one with another state
    // fails the sign-in rather than leaving it waiting.
    const QUrl callback = co_await m_browser.start(address, std::nullopt);
    if (callback.isEmpty())
        throw OAuthError(OAuthError::Kind::noCallbackURL);

    const QUrlQuery answer(callback);
    const std::optional<QString> returnedState = firstValue(answer, u"state"_s);
    if (!returnedState || *returnedState != state)
        throw OAuthError(OAuthError::Kind::stateMismatch);
    const std::optional<QString> code = firstValue(answer, u"code"_s);
    if (!code)
        throw OAuthError(OAuthError::Kind::noAuthorizationCode);

    const QString token = co_await exchangeCodeForToken(*code);

    QPointer<AppState> appState = m_deps.tokens.appState;
    const QString previousToken = appState ? appState->githubToken() : QString();
    const std::optional<QString> previousUsername = appState ? appState->githubUsername() : std::nullopt;
    const QString login = co_await fetchUsername(token);
    try {
        co_await GitHubTokenManager::save(m_deps.tokens, token, login);
    } catch (...) {
        // The keychain kept the old token: so does the app.
        if (appState) {
            appState->setGithubToken(previousToken);
            appState->setGithubUsername(previousUsername);
        }
        throw;
    }
}

QCoro::Task<QString> GitHubOAuthService::exchangeCodeForToken(QString code)
{
    const QUrl endpoint(m_settings.tokenExchangeURL, QUrl::StrictMode);
    if (m_settings.tokenExchangeURL.isEmpty() || !endpoint.isValid() || endpoint.isRelative()
        || endpoint.host().isEmpty())
        throw OAuthError(OAuthError::Kind::backendNotConfigured);

    http::Pipeline pipeline(endpoint);
    http::Request request("POST", QString(), QJsonDocument(QJsonObject{{u"code"_s, code}}).toJson(QJsonDocument::Compact),
                          {{"Content-Type", "application/json"}, {"User-Agent", "Pellory/1.0"}});
    request.timeout = exchangeTimeout;
    const http::Response response = co_await pipeline.send(std::move(request));

    if (response.statusCode == 0)
        throw OAuthError(OAuthError::Kind::backendExchangeFailed, u"No HTTP response"_s);
    if (response.statusCode != 200)
        throw OAuthError(OAuthError::Kind::backendExchangeFailed, u"HTTP "_s + QString::number(response.statusCode));
    const auto decoded = json::decode<ExchangeResponse>(response.body);
    if (decoded.error)
        throw OAuthError(OAuthError::Kind::backendExchangeFailed, *decoded.error);
    if (!decoded.access_token || decoded.access_token->isEmpty())
        throw OAuthError(OAuthError::Kind::backendExchangeFailed, u"Empty access token in response"_s);
    co_return *decoded.access_token;
}

QCoro::Task<QString> GitHubOAuthService::fetchUsername(QString token)
{
    QPointer<AppState> appState = m_deps.tokens.appState;
    const QString previous = appState ? appState->githubToken() : QString();
    // The client reads its token from the state.
    if (appState)
        appState->setGithubToken(token);
    try {
        const GitHubUser user = co_await m_deps.service->request<GitHubUser>(u"user"_s);
        co_return user.login;
    } catch (...) {
    }
    // The new token proved nothing: the one from before stays current.
    if (appState)
        appState->setGithubToken(previous);
    throw OAuthError(OAuthError::Kind::userFetchFailed);
}

} // namespace pellory::github
