#pragma once

// The Firebase client: reads one Firebase project over Google's REST
// interfaces with a service account the user pasted into the Firebase
// connection. It mints its own OAuth access tokens (an RS256-signed JWT
// exchanged at the account's token endpoint), loads every section into
// observable state, scores the project and checks a connection step by step.
//
//   auto& firebase = FirebaseService::shared();
//   co_await firebase.syncAll();            // all eight sections at once
//   co_await firebase.runDiagnostics();     // ten checks and a summary
//
// Failures of the client itself are FirebaseAuthError; transport failures
// (http::TransportError) and decoding failures (json::DecodeError) pass
// through unchanged. Section loads never throw: they keep the error's text in
// lastError. Main thread only.

#include "data/integrations/IntegrationConnection.h"
#include "integrations/firebase/FirebaseRecords.h"
#include "platform/crypto/RsaSigner.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace pellory::firebase {

// The client's own refusals, with the texts users see.
class FirebaseAuthError : public std::exception {
public:
    enum class Kind { tokenFetchFailed, apiError, missingCredentials, invalidServiceAccountJSON, invalidPrivateKey };

    static FirebaseAuthError tokenFetchFailed(const QString& detail);
    static FirebaseAuthError apiError(int status, const QString& message);
    static FirebaseAuthError missingCredentials();
    static FirebaseAuthError invalidServiceAccountJSON();
    static FirebaseAuthError invalidPrivateKey();

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] int status() const { return m_status; }
    [[nodiscard]] const QString& description() const { return m_description; }
    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

private:
    FirebaseAuthError(Kind kind, int status, QString description);
    Kind m_kind;
    int m_status = 0;
    QString m_description;
    QByteArray m_what;
};

// Where the client sends its requests; tests point them at a loopback fake.
struct FirebaseEndpoints {
    QString identityToolkit = QStringLiteral("https://identitytoolkit.googleapis.com");
    QString firestore = QStringLiteral("https://firestore.googleapis.com");
    QString hosting = QStringLiteral("https://firebasehosting.googleapis.com");
    QString functions = QStringLiteral("https://cloudfunctions.googleapis.com");
    QString storage = QStringLiteral("https://storage.googleapis.com");
    QString rules = QStringLiteral("https://firebaserules.googleapis.com");
    QString management = QStringLiteral("https://firebase.googleapis.com");
    // Shown in the token check's label; the request goes to the account's token_uri.
    QString oauthHost = QStringLiteral("oauth2.googleapis.com");
    QString realtimeDatabaseDomain = QStringLiteral("firebaseio.com");
    // The origin of a project's default realtime database; the default is
    // https://<project>-default-rtdb.<realtimeDatabaseDomain>.
    std::function<QString(const QString& projectId)> realtimeDatabase;
};

class FirebaseService final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString projectId READ projectId NOTIFY configurationChanged)
    Q_PROPERTY(bool isLoadingFirestore READ isLoadingFirestore NOTIFY firestoreChanged)
    Q_PROPERTY(bool isLoadingDocuments READ isLoadingDocuments NOTIFY documentsChanged)
    Q_PROPERTY(bool isLoadingAuth READ isLoadingAuth NOTIFY authChanged)
    Q_PROPERTY(bool isLoadingHosting READ isLoadingHosting NOTIFY hostingChanged)
    Q_PROPERTY(bool isLoadingFunctions READ isLoadingFunctions NOTIFY functionsChanged)
    Q_PROPERTY(bool isLoadingStorage READ isLoadingStorage NOTIFY storageChanged)
    Q_PROPERTY(bool isLoadingObjects READ isLoadingObjects NOTIFY objectsChanged)
    Q_PROPERTY(bool isLoadingRTDB READ isLoadingRTDB NOTIFY rtdbChanged)
    Q_PROPERTY(bool isLoadingRules READ isLoadingRules NOTIFY rulesChanged)
    Q_PROPERTY(bool isLoadingProject READ isLoadingProject NOTIFY projectChanged)
    Q_PROPERTY(bool isDiagnosing READ isDiagnosing NOTIFY diagnosticsChanged)

public:
    struct Options {
        FirebaseEndpoints endpoints;
        // The Firebase connection as the registry chooses it; the shared
        // instance asks the shared registry.
        std::function<std::optional<data::IntegrationConnection>()> connection;
        std::chrono::milliseconds requestTimeout{std::chrono::seconds(60)};
        std::chrono::milliseconds realtimeProbeTimeout{std::chrono::seconds(6)};
    };

    // The outcome of one interface probe of the diagnostics.
    struct APIResult {
        QString id;
        FirebaseDiagnosticCheck::CheckStatus status;
        qint64 ms = 0;
    };

    static FirebaseService& shared();
    explicit FirebaseService(Options options, QObject* parent = nullptr);
    ~FirebaseService() override;

    // ---- state ----
    [[nodiscard]] const std::optional<QString>& cachedToken() const { return m_cachedToken; }
    [[nodiscard]] const QDateTime& tokenExpiresAt() const { return m_tokenExpiresAt; }
    [[nodiscard]] const std::optional<FirebaseServiceAccount>& serviceAccount() const { return m_serviceAccount; }
    [[nodiscard]] const QString& projectId() const { return m_projectId; }
    [[nodiscard]] const QList<FirestoreCollectionInfo>& collections() const { return m_collections; }
    [[nodiscard]] const QList<FirestoreDocument>& selectedCollectionDocuments() const { return m_documents; }
    [[nodiscard]] const std::optional<FirestoreDocument>& selectedDocument() const { return m_selectedDocument; }
    void setSelectedDocument(std::optional<FirestoreDocument> document);
    [[nodiscard]] const std::optional<FirestoreDatabaseInfo>& databaseInfo() const { return m_databaseInfo; }
    [[nodiscard]] bool isLoadingFirestore() const { return m_isLoadingFirestore; }
    [[nodiscard]] bool isLoadingDocuments() const { return m_isLoadingDocuments; }
    [[nodiscard]] const QList<FirebaseAuthUser>& authUsers() const { return m_authUsers; }
    [[nodiscard]] const FirebaseAuthSummary& authSummary() const { return m_authSummary; }
    [[nodiscard]] bool isLoadingAuth() const { return m_isLoadingAuth; }
    [[nodiscard]] const QList<FirebaseHostingSite>& hostingSites() const { return m_hostingSites; }
    [[nodiscard]] const QList<FirebaseHostingRelease>& hostingReleases() const { return m_hostingReleases; }
    [[nodiscard]] bool isLoadingHosting() const { return m_isLoadingHosting; }
    [[nodiscard]] const QList<CloudFunction>& functions() const { return m_functions; }
    [[nodiscard]] bool isLoadingFunctions() const { return m_isLoadingFunctions; }
    [[nodiscard]] const QList<StorageBucket>& buckets() const { return m_buckets; }
    [[nodiscard]] const QList<StorageObject>& storageObjects() const { return m_storageObjects; }
    [[nodiscard]] bool isLoadingStorage() const { return m_isLoadingStorage; }
    [[nodiscard]] bool isLoadingObjects() const { return m_isLoadingObjects; }
    [[nodiscard]] const std::optional<RTDBStructure>& rtdbStructure() const { return m_rtdbStructure; }
    [[nodiscard]] bool isLoadingRTDB() const { return m_isLoadingRTDB; }
    [[nodiscard]] const std::optional<FirebaseRuleset>& activeRuleset() const { return m_activeRuleset; }
    [[nodiscard]] bool isLoadingRules() const { return m_isLoadingRules; }
    [[nodiscard]] const std::optional<FirebaseProject>& project() const { return m_project; }
    [[nodiscard]] bool isLoadingProject() const { return m_isLoadingProject; }
    [[nodiscard]] const FirebaseHealthScore& healthScore() const { return m_healthScore; }
    [[nodiscard]] const std::optional<QString>& lastError() const { return m_lastError; }
    [[nodiscard]] const std::optional<QDateTime>& lastRefreshed() const { return m_lastRefreshed; }
    [[nodiscard]] const QList<FirebaseDiagnosticCheck>& diagnosticChecks() const { return m_diagnosticChecks; }
    [[nodiscard]] bool isDiagnosing() const { return m_isDiagnosing; }
    [[nodiscard]] const std::optional<QString>& diagnosticSummary() const { return m_diagnosticSummary; }
    [[nodiscard]] const FirebaseEndpoints& endpoints() const { return m_options.endpoints; }

    // Section data as a whole, for previews and seeded states.
    struct Sections {
        QList<FirestoreCollectionInfo> collections;
        QList<FirebaseAuthUser> authUsers;
        FirebaseAuthSummary authSummary;
        QList<FirebaseHostingSite> hostingSites;
        QList<FirebaseHostingRelease> hostingReleases;
        QList<CloudFunction> functions;
        QList<StorageBucket> buckets;
        std::optional<FirebaseRuleset> activeRuleset;
    };
    // Replaces those sections; the score is left for computeHealthScore.
    void setSections(Sections sections);

    // ---- configuration ----
    // Takes the project id and (when the connection carries one) the service
    // account from the connection. The cached token goes whenever the account
    // or the project changes, and a connection without a key drops the
    // account loaded before.
    void configure(const data::IntegrationConnection& connection);
    // Forgets the account, the project id and the token (the connection was removed).
    void forgetConnection();
    // Throws FirebaseAuthError (invalidServiceAccountJSON) or json::DecodeError.
    [[nodiscard]] static FirebaseServiceAccount parseServiceAccount(const QString& keyText);

    // ---- tokens ----
    // The cached token while more than 600 s of it remain, else a new one.
    QCoro::Task<QString> accessToken();
    // Loads the account from the connection when none is loaded and mints a
    // new token, never consulting the cache.
    QCoro::Task<QString> ensureCredentials();
    QCoro::Task<QString> mintAccessToken(FirebaseServiceAccount account);
    // The compact JWT of `header` and `claims`, signed RS256 with the PEM key.
    [[nodiscard]] static QString signJWT(const QJsonObject& header, const QJsonObject& claims, const QString& privateKeyPem);
    // A signer over a PEM key of either armour; throws invalidPrivateKey.
    [[nodiscard]] static std::unique_ptr<crypto::RsaSigner> parsePrivateKey(const QString& pem);
    // The inner RSAPrivateKey of a PKCS#8 PrivateKeyInfo, or nothing.
    [[nodiscard]] static std::optional<QByteArray> stripPKCS8Header(const QByteArray& der);
    // The five OAuth scopes the token asks for, space-separated.
    [[nodiscard]] static QString scopeText();

    // ---- requests ----
    // The 2xx body of one authorised request to `url`; throws otherwise.
    QCoro::Task<QByteArray> request(QString url, QByteArray method, std::optional<QByteArray> body = std::nullopt,
                                    std::stop_token stop = {});

    // ---- loads (never throw) ----
    QCoro::Task<> syncAll();
    QCoro::Task<> loadAuthUsers();
    QCoro::Task<> loadCollections();
    QCoro::Task<FirestoreCollectionInfo> sampleCollection(FirestoreCollectionInfo info);
    // The latest call wins: an older one still running is cancelled.
    QCoro::Task<> loadDocuments(QString collection);
    QCoro::Task<> loadHosting();
    QCoro::Task<> loadFunctions();
    QCoro::Task<> loadBuckets();
    // The latest call wins, as for loadDocuments.
    QCoro::Task<> loadStorageObjects(QString bucket, QString prefix, QString delimiter = QStringLiteral("/"));
    QCoro::Task<> loadRules();
    QCoro::Task<> loadDatabaseInfo();
    QCoro::Task<> loadRealtimeDatabase();
    QCoro::Task<> loadProject();
    [[nodiscard]] static FirebaseAuthSummary computeAuthSummary(const QList<FirebaseAuthUser>& users, const QDateTime& now);
    void computeHealthScore();

    // ---- diagnostics ----
    QCoro::Task<> runDiagnostics();
    void updateCheck(const QString& id, const FirebaseDiagnosticCheck::CheckStatus& status,
                     std::optional<qint64> durationMs = std::nullopt);
    void skipRemainingChecks();
    QCoro::Task<APIResult> probeProject(QString projectId);
    QCoro::Task<APIResult> probeFirestore(QString projectId);
    QCoro::Task<APIResult> probeAuth(QString projectId);
    QCoro::Task<APIResult> probeHosting(QString projectId);
    QCoro::Task<APIResult> probeFunctions(QString projectId);
    QCoro::Task<APIResult> probeStorage(QString projectId);
    QCoro::Task<APIResult> probeRules(QString projectId);
    QCoro::Task<APIResult> probeRealtimeDatabase(QString projectId);
    // "https://<project>-default-rtdb.<domain>" or the injected builder's answer.
    [[nodiscard]] QString realtimeDatabaseOrigin(const QString& projectId) const;
    // The user-facing text of any failure a load or probe catches.
    [[nodiscard]] static QString describe(const std::exception& error);

signals:
    void tokenChanged();
    void configurationChanged();
    void firestoreChanged();
    void documentsChanged();
    void authChanged();
    void hostingChanged();
    void functionsChanged();
    void storageChanged();
    void objectsChanged();
    void rtdbChanged();
    void rulesChanged();
    void projectChanged();
    void healthScoreChanged();
    void lastErrorChanged();
    void lastRefreshedChanged();
    void diagnosticsChanged();

private:
    void setFlag(bool& flag, bool value, void (FirebaseService::*signal)());
    void setLastError(const QString& text);
    void clearToken();
    // One section list by GET: the decoded envelope, or nothing once the
    // failure steps ran (lastError on a failed request).
    template <class Record>
    QCoro::Task<std::optional<QList<Record>>> fetchList(QString url, QLatin1StringView envelope);

    Options m_options;
    std::optional<QString> m_cachedToken;
    QDateTime m_tokenExpiresAt;
    std::optional<FirebaseServiceAccount> m_serviceAccount;
    QString m_projectId;
    QList<FirestoreCollectionInfo> m_collections;
    QList<FirestoreDocument> m_documents;
    std::optional<FirestoreDocument> m_selectedDocument;
    std::optional<FirestoreDatabaseInfo> m_databaseInfo;
    bool m_isLoadingFirestore = false;
    bool m_isLoadingDocuments = false;
    QList<FirebaseAuthUser> m_authUsers;
    FirebaseAuthSummary m_authSummary;
    bool m_isLoadingAuth = false;
    QList<FirebaseHostingSite> m_hostingSites;
    QList<FirebaseHostingRelease> m_hostingReleases;
    bool m_isLoadingHosting = false;
    QList<CloudFunction> m_functions;
    bool m_isLoadingFunctions = false;
    QList<StorageBucket> m_buckets;
    QList<StorageObject> m_storageObjects;
    bool m_isLoadingStorage = false;
    bool m_isLoadingObjects = false;
    std::optional<RTDBStructure> m_rtdbStructure;
    bool m_isLoadingRTDB = false;
    std::optional<FirebaseRuleset> m_activeRuleset;
    bool m_isLoadingRules = false;
    std::optional<FirebaseProject> m_project;
    bool m_isLoadingProject = false;
    FirebaseHealthScore m_healthScore;
    std::optional<QString> m_lastError;
    std::optional<QDateTime> m_lastRefreshed;
    QList<FirebaseDiagnosticCheck> m_diagnosticChecks;
    bool m_isDiagnosing = false;
    std::optional<QString> m_diagnosticSummary;
    std::stop_source m_documentsStop;
    std::stop_source m_objectsStop;
};

} // namespace pellory::firebase
