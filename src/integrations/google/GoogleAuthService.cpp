#include "integrations/google/GoogleAuthService.h"

#include "core/http/UrlEncoding.h"
#include "core/json/Json.h"
#include "core/settings/Settings.h"
#include "core/text/NumberText.h"
#include "core/time/Clock.h"
#include "core/time/InternetDateTime.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "integrations/google/GooglePlaceholders.h"
#include "integrations/google/GoogleCalendarService.h"

#include <QJsonObject>
#include <QPointer>
#include <QUrlQuery>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace pellory::google {

namespace {

QString messageOf(GoogleAuthError::Kind kind, const QString& detail)
{
    using K = GoogleAuthError::Kind;
    switch (kind) {
    case K::oauthError:
        return u"Google sign-in failed: "_s + detail;
    case K::notAuthenticated:
        return u"Not signed in to Google. Connect via Integrations → Google Workspace."_s;
    case K::invalidURL:
        return u"Invalid Google auth URL."_s;
    case K::authCancelled:
        return u"Google sign-in was cancelled."_s;
    case K::noToken:
        return u"No Google access token received."_s;
    }
    return {};
}

// The web service's refresh answer; other members are ignored.
struct RefreshResponse {
    QString access_token;
    qint64 expires_in = 0;

    static RefreshResponse fromJson(const json::Value& value)
    {
        const json::Object o(value);
        return {o.required<QString>("access_token"_L1), o.required<qint64>("expires_in"_L1)};
    }
};

// The first item named `name`, decoded, value possibly empty.
std::optional<QString> firstItem(const QList<QPair<QString, QString>>& items, const QString& name)
{
    for (const auto& [key, value] : items) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

auth::BrowserSignIn::Options withOurPath(auth::BrowserSignIn::Options options)
{
    options.callbackPath = QString(GoogleAuthService::callbackPath);
    return options;
}

// Runs a follow-up load; its failure stays its own.
QCoro::Task<> quietly(std::function<QCoro::Task<>()> load)
{
    if (!load)
        co_return;
    try {
        co_await load();
    } catch (...) {
    }
}

} // namespace

GoogleAuthError::GoogleAuthError(Kind kind, QString message)
    : m_kind(kind)
    , m_message(messageOf(kind, message))
    , m_what(m_message.toUtf8())
{
}

QStringList GoogleAuthService::scopes()
{
    const QString prefix = u"https://www.googleapis.com/auth/"_s;
    return {u"openid"_s, u"email"_s, u"profile"_s, prefix + u"drive"_s, prefix + u"gmail.modify"_s,
            prefix + u"calendar"_s, prefix + u"calendar.events"_s, prefix + u"spreadsheets"_s,
            prefix + u"documents"_s, prefix + u"meetings.space.created"_s};
}

namespace {

std::function<QCoro::Task<>()>& sharedDriveSyncSlot()
{
    static std::function<QCoro::Task<>()> slot;
    return slot;
}

std::function<QCoro::Task<>()> sharedDriveSync() { return sharedDriveSyncSlot(); }

} // namespace

void GoogleAuthService::setSharedDriveSync(std::function<QCoro::Task<>()> sync)
{
    sharedDriveSyncSlot() = std::move(sync);
}

QUrl GoogleAuthService::defaultBaseUrl() { return QUrl(u"https://pellory.app"_s); }

GoogleAuthService::GoogleAuthService(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(dependencies))
    , m_webService(m_deps.baseUrl)
    , m_browser(withOurPath(m_deps.browser))
{
    loadStoredTokens();
}

GoogleAuthService::~GoogleAuthService() = default;

GoogleAuthService& GoogleAuthService::shared()
{
    static GoogleAuthService* instance = [] {
        Dependencies deps;
        deps.keychain = &data::KeychainService::shared();
        deps.baseUrl = QUrl(Settings::app().value<QString>(QString(baseUrlSetting), defaultBaseUrl().toString()));
        deps.driveSync = []() -> QCoro::Task<> {
            if (const auto sync = sharedDriveSync())
                co_await sync();
        };
        deps.calendarRefresh = [] { return GoogleCalendarService::shared().refreshAll(); };
        deps.gmailRefresh = [] { return GmailService::shared().refreshAll(); };
        return new GoogleAuthService(std::move(deps));
    }();
    return *instance;
}

void GoogleAuthService::setIsAuthenticated(bool value)
{
    if (value != m_isAuthenticated) {
        m_isAuthenticated = value;
        emit isAuthenticatedChanged();
    }
}

void GoogleAuthService::setIsSigningIn(bool value)
{
    if (value != m_isSigningIn) {
        m_isSigningIn = value;
        emit isSigningInChanged();
    }
}

void GoogleAuthService::setUserEmail(const QString& email)
{
    if (email != m_userEmail) {
        m_userEmail = email;
        emit userEmailChanged();
    }
}

void GoogleAuthService::setUserDisplayName(const QString& name)
{
    if (name != m_userDisplayName) {
        m_userDisplayName = name;
        emit userDisplayNameChanged();
    }
}

// ---- the token store ----

std::optional<QString> GoogleAuthService::loadPreferringCurrent(QLatin1StringView current, QLatin1StringView legacy)
{
    // Only an absent current item falls back: an empty one is used as it is.
    if (auto value = m_deps.keychain->load(QString(current)))
        return value;
    return m_deps.keychain->load(QString(legacy));
}

void GoogleAuthService::loadStoredTokens()
{
    if (!m_deps.keychain)
        return;
    m_accessToken = loadPreferringCurrent(accessTokenKey, legacyAccessTokenKey);
    m_refreshToken = loadPreferringCurrent(refreshTokenKey, legacyRefreshTokenKey);
    m_tokenExpiry.reset();
    if (const auto expiry = loadPreferringCurrent(tokenExpiryKey, legacyTokenExpiryKey))
        m_tokenExpiry = time::parseInternetDateTime(*expiry, time::FractionalSeconds::Forbidden);
    setIsAuthenticated(m_accessToken && !m_accessToken->isEmpty());
    if (!m_isAuthenticated)
        return;
    // Rewritten under the current keys every time, so legacy items go.
    const auto write = [this](const QString& value, QLatin1StringView key) {
        try {
            m_deps.keychain->save(value, QString(key));
        } catch (...) {
        }
    };
    if (m_accessToken)
        write(*m_accessToken, accessTokenKey);
    if (m_refreshToken)
        write(*m_refreshToken, refreshTokenKey);
    if (m_tokenExpiry)
        write(time::formatInternetDateTime(*m_tokenExpiry), tokenExpiryKey);
    for (const QLatin1StringView key : {legacyAccessTokenKey, legacyRefreshTokenKey, legacyTokenExpiryKey})
        m_deps.keychain->remove(QString(key));
}

int GoogleKeychainError::code(int storeStatus)
{
    namespace status = data::keychain_status;
    switch (storeStatus) {
    case status::itemNotFound: return 1;
    case status::userCanceled: return 3;
    case status::authFailed:
    case status::interactionNotAllowed: return 4;
    case status::notAvailable:
    case status::noDefaultKeychain: return 5;
    default: return 7;
    }
}

QString GoogleKeychainError::text(int storeStatus)
{
    switch (code(storeStatus)) {
    case 1: return u"Entry not found"_s;
    case 3: return u"Access to the secret store was denied by the user"_s;
    case 4: return u"Access to the secret store was denied"_s;
    case 5: return u"No secret store is available"_s;
    default: return u"The secret store failed (status %1)"_s.arg(storeStatus);
    }
}

GoogleKeychainError::GoogleKeychainError(int storeStatus)
    : std::runtime_error(u"Keychain save failed (%1: %2)"_s.arg(code(storeStatus)).arg(text(storeStatus)).toStdString())
{
}

void GoogleAuthService::saveTokens(const QString& accessToken, const std::optional<QString>& refreshToken,
                                   qint64 lifetimeSeconds)
{
    m_accessToken = accessToken;
    if (refreshToken)
        m_refreshToken = refreshToken;
    m_tokenExpiry = time::now().addSecs(lifetimeSeconds - 60);
    setIsAuthenticated(true);
    try {
        m_deps.keychain->save(accessToken, QString(accessTokenKey));
        if (refreshToken)
            m_deps.keychain->save(*refreshToken, QString(refreshTokenKey));
        m_deps.keychain->save(time::formatInternetDateTime(*m_tokenExpiry), QString(tokenExpiryKey));
    } catch (const data::KeychainError& error) {
        throw GoogleKeychainError(error.status());
    }
}

void GoogleAuthService::signOut()
{
    m_accessToken.reset();
    m_refreshToken.reset();
    m_tokenExpiry.reset();
    setIsAuthenticated(false);
    setUserEmail({});
    setUserDisplayName({});
    if (!m_deps.keychain)
        return;
    for (const QLatin1StringView key : {accessTokenKey, refreshTokenKey, tokenExpiryKey, legacyAccessTokenKey,
                                        legacyRefreshTokenKey, legacyTokenExpiryKey})
        m_deps.keychain->remove(QString(key));
}

// ---- tokens for requests ----

QCoro::Task<QString> GoogleAuthService::validAccessToken()
{
    if (m_tokenExpiry && time::now() >= *m_tokenExpiry) {
        QCoro::Task<> refresh = refreshAccessToken();
        co_await refresh;
    }
    if (!m_accessToken || m_accessToken->isEmpty())
        throw GoogleAuthError(GoogleAuthError::Kind::notAuthenticated);
    // A copy: QCoro moves from what co_return names when its type differs.
    const QString token = *m_accessToken;
    co_return token;
}

QCoro::Task<> GoogleAuthService::refreshAccessToken()
{
    if (!m_refreshToken)
        throw GoogleAuthError(GoogleAuthError::Kind::notAuthenticated);
    try {
        (void)m_webService.resolve(u"api/google/refresh");
    } catch (const http::TransportError&) {
        throw GoogleAuthError(GoogleAuthError::Kind::invalidURL);
    }
    http::Request request("POST", u"api/google/refresh"_s,
                          json::serialize(QJsonObject{{u"refresh_token"_s, *m_refreshToken}}),
                          {{"Content-Type", "application/json"}});
    request.timeout = std::chrono::seconds(60);
    QPointer<GoogleAuthService> self(this);
    const http::Response answer = co_await m_webService.send(std::move(request));
    if (!self)
        co_return;
    // The status is not looked at: an error body fails to decode.
    const auto refreshed = json::decode<RefreshResponse>(answer.body);
    saveTokens(refreshed.access_token, std::nullopt, refreshed.expires_in);
}

// ---- the sign-in ----

void GoogleAuthService::cancelSignIn() { m_browser.cancel(); }

QCoro::Task<> GoogleAuthService::authenticate(QSet<QString> services)
{
    Q_UNUSED(services)
    const QString state = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QUrl address;
    try {
        address = m_webService.resolve(u"api/google/auth?scope="_s + http::encodeQueryValue(scopes().join(u' '))
                                       + u"&state="_s + state);
    } catch (const http::TransportError&) {
        throw GoogleAuthError(GoogleAuthError::Kind::invalidURL);
    }

    // One sign-in at a time: a second start changes nothing of the first.
    if (m_isSigningIn)
        throw auth::SignInError(auth::SignInError::Kind::AlreadyWaiting);
    QPointer<GoogleAuthService> self(this);
    setIsSigningIn(true);
    struct Idle {
        QPointer<GoogleAuthService> service;
        ~Idle()
        {
            if (service)
                service->setIsSigningIn(false);
        }
    } idle{self};

    QUrl callback;
    try {
        callback = co_await m_browser.start(address, std::nullopt);
    } catch (const auth::SignInError& error) {
        if (error.kind() == auth::SignInError::Kind::Cancelled || error.kind() == auth::SignInError::Kind::TimedOut)
            throw GoogleAuthError(GoogleAuthError::Kind::authCancelled);
        throw;
    }
    if (!self)
        co_return;
    if (callback.isEmpty())
        throw GoogleAuthError(GoogleAuthError::Kind::authCancelled);

    const auto items = QUrlQuery(callback).queryItems(QUrl::FullyDecoded);
    // The web service echoes our state when it can; an echo that differs is another sign-in's.
    if (const auto echoed = firstItem(items, u"state"_s); echoed && *echoed != state)
        throw GoogleAuthError(GoogleAuthError::Kind::oauthError, u"state mismatch"_s);
    if (const auto error = firstItem(items, u"error"_s))
        throw GoogleAuthError(GoogleAuthError::Kind::oauthError, *error);
    const auto accessToken = firstItem(items, u"access_token"_s);
    if (!accessToken || accessToken->isEmpty())
        throw GoogleAuthError(GoogleAuthError::Kind::noToken);
    std::optional<QString> refreshToken = firstItem(items, u"refresh_token"_s);
    if (refreshToken && refreshToken->isEmpty())
        refreshToken.reset();
    qint64 lifetime = 3600;
    if (const auto expiresIn = firstItem(items, u"expires_in"_s)) {
        if (const auto seconds = parseInt64(*expiresIn))
            lifetime = *seconds;
    }

    saveTokens(*accessToken, refreshToken, lifetime);

    // Started together, awaited together.
    QCoro::Task<> drive = quietly(m_deps.driveSync);
    QCoro::Task<> calendar = quietly(m_deps.calendarRefresh);
    QCoro::Task<> gmail = quietly(m_deps.gmailRefresh);
    co_await drive;
    co_await calendar;
    co_await gmail;
}

} // namespace pellory::google
