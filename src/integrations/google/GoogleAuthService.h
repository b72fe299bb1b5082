#pragma once

// The one Google account behind every Google feature: the browser sign-in
// through our web service (which talks OAuth with Google and sends the
// browser back to pellory://oauth/google/callback with the tokens), the
// three secret-store items that hold the tokens, and the renewal of an
// expired access token. Every Google client awaits validAccessToken() before
// each request. Callback addresses, tokens and refresh bodies are never logged.

#include "core/http/HttpPipeline.h"
#include "platform/auth/BrowserSignIn.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>

#include <stdexcept>
#include <QSet>
#include <QString>
#include <QUrl>

#include <exception>
#include <functional>
#include <optional>

namespace pellory::data {
class KeychainService;
}

namespace pellory::google {

class GoogleAuthError : public std::exception {
public:
    enum class Kind { oauthError, notAuthenticated, invalidURL, authCancelled, noToken };

    explicit GoogleAuthError(Kind kind, QString message = {});

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    QString m_message;
    QByteArray m_what;
};

// A token that could not be kept in the secret store:
// "Keychain save failed (<code>: <text>)", the code being the store's kind of
// failure (1 entry not found, 3 denied by the user, 4 denied, 5 no store,
// 7 other) and the text its description.
class GoogleKeychainError : public std::runtime_error {
public:
    explicit GoogleKeychainError(int storeStatus);
    [[nodiscard]] static int code(int storeStatus);
    [[nodiscard]] static QString text(int storeStatus);
};

class GoogleAuthService final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY isAuthenticatedChanged)
    Q_PROPERTY(QString userEmail READ userEmail WRITE setUserEmail NOTIFY userEmailChanged)
    Q_PROPERTY(QString userDisplayName READ userDisplayName WRITE setUserDisplayName NOTIFY userDisplayNameChanged)
    Q_PROPERTY(bool isSigningIn READ isSigningIn NOTIFY isSigningInChanged)

public:
    static constexpr QLatin1StringView accessTokenKey{"google.oauth.accessToken"};
    static constexpr QLatin1StringView refreshTokenKey{"google.oauth.refreshToken"};
    static constexpr QLatin1StringView tokenExpiryKey{"google.oauth.tokenExpiry"};
    static constexpr QLatin1StringView legacyAccessTokenKey{"google.drive.accessToken"};
    static constexpr QLatin1StringView legacyRefreshTokenKey{"google.drive.refreshToken"};
    static constexpr QLatin1StringView legacyTokenExpiryKey{"google.drive.tokenExpiry"};
    static constexpr QLatin1StringView callbackPath{"/oauth/google/callback"};
    // The web service's origin, a setting.
    static constexpr QLatin1StringView baseUrlSetting{"google.webServiceBaseURL"};

    // The ten scopes, in the order they are asked for.
    [[nodiscard]] static QStringList scopes();
    [[nodiscard]] static QUrl defaultBaseUrl();

    struct Dependencies {
        data::KeychainService* keychain = nullptr;
        QUrl baseUrl = defaultBaseUrl();
        auth::BrowserSignIn::Options browser;
        // The first loads after a sign-in, awaited together; their failures stay theirs.
        std::function<QCoro::Task<>()> driveSync;
        std::function<QCoro::Task<>()> calendarRefresh;
        std::function<QCoro::Task<>()> gmailRefresh;
    };

    // The Drive client's full sync for the shared service's sign-ins; the
    // Drive client, which lives above this library, sets it when it is made.
    static void setSharedDriveSync(std::function<QCoro::Task<>()> sync);

    // Loads the stored tokens.
    explicit GoogleAuthService(Dependencies dependencies, QObject* parent = nullptr);
    ~GoogleAuthService() override;

    [[nodiscard]] static GoogleAuthService& shared();

    [[nodiscard]] bool isAuthenticated() const { return m_isAuthenticated; }
    [[nodiscard]] const std::optional<QString>& accessToken() const { return m_accessToken; }
    [[nodiscard]] const std::optional<QString>& refreshToken() const { return m_refreshToken; }
    [[nodiscard]] const std::optional<QDateTime>& tokenExpiry() const { return m_tokenExpiry; }
    [[nodiscard]] const QString& userEmail() const { return m_userEmail; }
    void setUserEmail(const QString& email);
    [[nodiscard]] const QString& userDisplayName() const { return m_userDisplayName; }
    void setUserDisplayName(const QString& name);
    [[nodiscard]] bool isSigningIn() const { return m_isSigningIn; }

    // Signs in in the browser and stores the tokens; returns once the first
    // Drive, Calendar and Gmail loads have ended. `services` does not change
    // the scopes asked for. Fails with GoogleAuthError, the browser's
    // SignInError (other than Cancel and the time-out, which read as
    // authCancelled) or the KeychainError of the save.
    [[nodiscard]] QCoro::Task<> authenticate(QSet<QString> services = {});
    // Ends a sign-in waiting for the browser as cancelled.
    Q_INVOKABLE void cancelSignIn();
    // The access token, renewed first when it has expired.
    [[nodiscard]] QCoro::Task<QString> validAccessToken();
    [[nodiscard]] QCoro::Task<> refreshAccessToken();
    Q_INVOKABLE void signOut();

    // Memory first, then the items; the first failing write throws its KeychainError.
    void saveTokens(const QString& accessToken, const std::optional<QString>& refreshToken, qint64 lifetimeSeconds);
    void loadStoredTokens();

signals:
    void isAuthenticatedChanged();
    void userEmailChanged();
    void userDisplayNameChanged();
    void isSigningInChanged();

private:
    void setIsAuthenticated(bool value);
    void setIsSigningIn(bool value);
    [[nodiscard]] std::optional<QString> loadPreferringCurrent(QLatin1StringView current, QLatin1StringView legacy);

    Dependencies m_deps;
    http::Pipeline m_webService;
    auth::BrowserSignIn m_browser;
    bool m_isAuthenticated = false;
    std::optional<QString> m_accessToken;
    std::optional<QString> m_refreshToken;
    std::optional<QDateTime> m_tokenExpiry;
    QString m_userEmail;
    QString m_userDisplayName;
    bool m_isSigningIn = false;
};

} // namespace pellory::google
