#pragma once

// GitHub's browser sign-in and the one stored copy of the token.
//
// GitHubOAuthService opens GitHub's authorization page in the user's browser
// (through platform/auth, with its Cancel and 10-minute time-out), checks the
// state of the callback, has our web service exchange the code for a token,
// fetches the user's login and hands both to GitHubTokenManager, which keeps
// the token in the keychain and in AppState and posts
// "githubCredentialsChanged". Callback addresses, codes and tokens are never
// logged.

#include "integrations/github/GitHubService.h"
#include "platform/auth/BrowserSignIn.h"

#include <QCoro/QCoroTask>
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <exception>
#include <optional>

namespace pellory {
class AppNotifications;
namespace data {
class KeychainService;
}
} // namespace pellory

namespace pellory::github {

// The sign-in's own failures; what() and message() are the text users see.
class OAuthError : public std::exception {
public:
    enum class Kind {
        notConfigured,
        backendNotConfigured,
        invalidURL,
        noCallbackURL,
        noAuthorizationCode,
        stateMismatch,
        userFetchFailed,
        backendExchangeFailed,
    };

    explicit OAuthError(Kind kind, QString detail = {});

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const QString& detail() const { return m_detail; }
    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    QString m_detail;
    QString m_message;
    QByteArray m_what;
};

// The exchange answer: both members optional, others ignored.
struct ExchangeResponse {
    std::optional<QString> access_token;
    std::optional<QString> error;

    [[nodiscard]] static ExchangeResponse fromJson(const json::Value& value);
};

class GitHubTokenManager final {
public:
    static constexpr QLatin1StringView tokenKey{"github.oauth.token"};
    static constexpr QLatin1StringView legacyPatKey{"github.pat"};
    static constexpr QLatin1StringView legacyRepoPatKey{"github.repo.pat"};

    struct Dependencies {
        data::KeychainService* keychain = nullptr;
        AppState* appState = nullptr;
        AppNotifications* notifications = nullptr;
    };

    // The app's keychain, state and notifications.
    [[nodiscard]] static Dependencies app();

    // Keychain first; when that fails (KeychainError) nothing else changes.
    // Then the token and user name in AppState, then the notification.
    static QCoro::Task<> save(Dependencies with, QString token, std::optional<QString> username);
    // Removes all three items, empties the state, posts; never fails.
    static void clear(Dependencies with);
};

class GitHubOAuthService final {
public:
    static constexpr QLatin1StringView redirectURI{"pellory://oauth/github/callback"};
    static constexpr QLatin1StringView scopes{"repo,read:user,read:org,notifications"};
    static constexpr QLatin1StringView callbackPath{"/oauth/github/callback"};
    static constexpr std::chrono::milliseconds exchangeTimeout{std::chrono::seconds(15)};

    struct Settings {
        QString clientId;
        QString tokenExchangeURL;
        QString authURL = QStringLiteral("https://github.com/login/oauth/authorize");

        // PELLORY_GITHUB_CLIENT_ID and PELLORY_GITHUB_TOKEN_EXCHANGE_URL from
        // the environment, else the values the build was configured with.
        [[nodiscard]] static Settings fromBuildAndEnvironment();
    };

    struct Dependencies {
        GitHubService* service = nullptr;
        GitHubTokenManager::Dependencies tokens;
        // The browser, clock and router of the sign-in; its callback path is ours.
        auth::BrowserSignIn::Options browser;
    };

    GitHubOAuthService(Settings settings, Dependencies dependencies);
    GitHubOAuthService(const GitHubOAuthService&) = delete;
    GitHubOAuthService& operator=(const GitHubOAuthService&) = delete;

    [[nodiscard]] static GitHubOAuthService& shared();

    [[nodiscard]] const QString& clientId() const { return m_settings.clientId; }
    [[nodiscard]] const QString& tokenExchangeURL() const { return m_settings.tokenExchangeURL; }
    [[nodiscard]] const QString& authURL() const { return m_settings.authURL; }

    // Signs in and stores token and login. Fails with OAuthError, the
    // browser sign-in's SignInError (Cancel and the time-out included; a start
    // while another sign-in runs is refused with AlreadyWaiting), the
    // exchange's transport or decoding error, or the KeychainError of the save.
    [[nodiscard]] QCoro::Task<> startOAuthFlow();
    // Ends a sign-in waiting for the browser with "Sign-in cancelled.".
    void cancel();
    // From the start until every way out.
    [[nodiscard]] bool isActive() const { return m_active; }

    [[nodiscard]] QCoro::Task<QString> exchangeCodeForToken(QString code);
    [[nodiscard]] QCoro::Task<QString> fetchUsername(QString token);

private:
    Settings m_settings;
    Dependencies m_deps;
    auth::BrowserSignIn m_browser;
    bool m_active = false;
};

} // namespace pellory::github
