#include "integrations/firebase/FirebaseService.h"

#include "core/http/HttpPipeline.h"
#include "core/json/Json.h"
#include "core/time/Clock.h"
#include "data/integrations/IntegrationsService.h"

#include <QJsonDocument>
#include <QStringDecoder>

namespace pellory::firebase {

namespace {

// Text of bytes that are valid UTF-8, else nothing.
std::optional<QString> utf8Text(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QByteArray base64Url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// A length of the DER walk at `at`: short form, or 0x80 + n then n bytes.
std::optional<qsizetype> readLength(const QByteArray& der, qsizetype& at)
{
    if (at >= der.size())
        return std::nullopt;
    const auto first = quint8(der.at(at++));
    if (first < 0x80)
        return qsizetype(first);
    const int count = first & 0x7f;
    quint64 length = 0;
    for (int i = 0; i < count; ++i) {
        if (at >= der.size() || length > (quint64(1) << 48))
            return std::nullopt;
        length = (length << 8) | quint8(der.at(at++));
    }
    return qsizetype(length);
}

} // namespace

// ---- errors ----

FirebaseAuthError::FirebaseAuthError(Kind kind, int status, QString description)
    : m_kind(kind), m_status(status), m_description(std::move(description)), m_what(m_description.toUtf8())
{
}

FirebaseAuthError FirebaseAuthError::tokenFetchFailed(const QString& detail)
{
    return {Kind::tokenFetchFailed, 0, QStringLiteral("Token fetch failed: ") + detail};
}

FirebaseAuthError FirebaseAuthError::apiError(int status, const QString& message)
{
    return {Kind::apiError, status, QStringLiteral("Firebase API error %1: ").arg(status) + message};
}

FirebaseAuthError FirebaseAuthError::missingCredentials()
{
    return {Kind::missingCredentials, 0, QStringLiteral("Firebase credentials not configured.")};
}

FirebaseAuthError FirebaseAuthError::invalidServiceAccountJSON()
{
    return {Kind::invalidServiceAccountJSON, 0, QStringLiteral("Service account JSON is invalid.")};
}

FirebaseAuthError FirebaseAuthError::invalidPrivateKey()
{
    return {Kind::invalidPrivateKey, 0, QStringLiteral("Could not parse the private key from the service account.")};
}

QString FirebaseService::describe(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const FirebaseAuthError*>(&error))
        return own->description();
    if (const auto* transport = dynamic_cast<const http::TransportError*>(&error))
        return transport->description();
    if (const auto* decoding = dynamic_cast<const json::DecodeError*>(&error))
        return decoding->text();
    return QString::fromUtf8(error.what());
}

// ---- the object ----

FirebaseService& FirebaseService::shared()
{
    static FirebaseService* instance = [] {
        Options options;
        options.connection = [] { return data::IntegrationsService::shared().connection(data::IntegrationType::firebase); };
        auto* service = new FirebaseService(std::move(options));
        auto& registry = data::IntegrationsService::shared();
        QObject::connect(&registry, &data::IntegrationsService::connectionsChanged, service, [service, &registry] {
            if (registry.connectionsOfType(data::IntegrationType::firebase).isEmpty())
                service->forgetConnection();
        });
        return service;
    }();
    return *instance;
}

FirebaseService::FirebaseService(Options options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_tokenExpiresAt(QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::min() / 4, Qt::UTC))
{
    if (!m_options.endpoints.realtimeDatabase) {
        const QString domain = m_options.endpoints.realtimeDatabaseDomain;
        m_options.endpoints.realtimeDatabase = [domain](const QString& projectId) {
            return QStringLiteral("https://") + projectId + QStringLiteral("-default-rtdb.") + domain;
        };
    }
}

FirebaseService::~FirebaseService()
{
    m_documentsStop.request_stop();
    m_objectsStop.request_stop();
}

void FirebaseService::setFlag(bool& flag, bool value, void (FirebaseService::*signal)())
{
    if (flag == value)
        return;
    flag = value;
    emit(this->*signal)();
}

void FirebaseService::setLastError(const QString& text)
{
    if (m_lastError == text)
        return;
    m_lastError = text;
    emit lastErrorChanged();
}

void FirebaseService::setSelectedDocument(std::optional<FirestoreDocument> document)
{
    m_selectedDocument = std::move(document);
    emit documentsChanged();
}

void FirebaseService::clearToken()
{
    if (!m_cachedToken)
        return;
    m_cachedToken.reset();
    m_tokenExpiresAt = QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::min() / 4, Qt::UTC);
    emit tokenChanged();
}

// ---- configuration ----

void FirebaseService::configure(const data::IntegrationConnection& connection)
{
    const QString projectId = connection.config.value(QStringLiteral("projectId"));
    std::optional<FirebaseServiceAccount> account;
    const QString keyText = connection.config.value(QStringLiteral("serviceAccountKey"));
    if (!keyText.isEmpty()) {
        try {
            account = parseServiceAccount(keyText);
        } catch (const std::exception&) {
            // Shows later as missing credentials and as the failed credentials check.
        }
    }
    const auto sameKey = [](const std::optional<FirebaseServiceAccount>& a, const std::optional<FirebaseServiceAccount>& b) {
        if (a.has_value() != b.has_value())
            return false;
        return !a || (a->clientEmail == b->clientEmail && a->privateKey == b->privateKey);
    };
    // A token minted for another account or project must not be used for this one.
    if (projectId != m_projectId || !sameKey(account, m_serviceAccount))
        clearToken();
    const bool changed = projectId != m_projectId || account != m_serviceAccount;
    m_projectId = projectId;
    m_serviceAccount = std::move(account);
    if (changed)
        emit configurationChanged();
}

void FirebaseService::forgetConnection()
{
    clearToken();
    if (m_projectId.isEmpty() && !m_serviceAccount)
        return;
    m_projectId.clear();
    m_serviceAccount.reset();
    emit configurationChanged();
}

FirebaseServiceAccount FirebaseService::parseServiceAccount(const QString& keyText)
{
    if (!keyText.isValidUtf16())
        throw FirebaseAuthError::invalidServiceAccountJSON();
    return FirebaseServiceAccount::decode(keyText.toUtf8());
}

// ---- tokens ----

QString FirebaseService::scopeText()
{
    return QStringLiteral("https://www.googleapis.com/auth/cloud-platform https://www.googleapis.com/auth/firebase "
                          "https://www.googleapis.com/auth/datastore "
                          "https://www.googleapis.com/auth/devstorage.read_only "
                          "https://www.googleapis.com/auth/identitytoolkit");
}

QCoro::Task<QString> FirebaseService::accessToken()
{
    if (m_cachedToken && time::now().addSecs(600) < m_tokenExpiresAt)
        co_return *m_cachedToken;
    co_return co_await ensureCredentials();
}

QCoro::Task<QString> FirebaseService::ensureCredentials()
{
    if (!m_serviceAccount && m_options.connection) {
        if (const auto connection = m_options.connection())
            configure(*connection);
    }
    if (!m_serviceAccount)
        throw FirebaseAuthError::missingCredentials();
    co_return co_await mintAccessToken(*m_serviceAccount);
}

QCoro::Task<QString> FirebaseService::mintAccessToken(FirebaseServiceAccount account)
{
    QPointer<FirebaseService> self(this);
    const qint64 issuedAt = time::now().toMSecsSinceEpoch() / 1000;
    const QJsonObject header{{QStringLiteral("alg"), QStringLiteral("RS256")}, {QStringLiteral("typ"), QStringLiteral("JWT")}};
    const QJsonObject claims{{QStringLiteral("iss"), account.clientEmail},
                             {QStringLiteral("scope"), scopeText()},
                             {QStringLiteral("aud"), account.tokenUri},
                             {QStringLiteral("iat"), issuedAt},
                             {QStringLiteral("exp"), issuedAt + 3600}};
    const QString jwt = signJWT(header, claims, account.privateKey);

    http::Pipeline pipeline{QUrl(account.tokenUri)};
    pipeline.setTimeout(m_options.requestTimeout);
    http::Request request("POST", QString(),
                          QByteArray("grant_type=urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3Ajwt-bearer&assertion=")
                              + jwt.toUtf8(),
                          {{"Content-Type", "application/x-www-form-urlencoded"}});
    const http::Response answer = co_await pipeline.send(std::move(request));
    if (answer.statusCode != 200) {
        const QString body = utf8Text(answer.body).value_or(QStringLiteral("unknown"));
        throw FirebaseAuthError::tokenFetchFailed(QStringLiteral("HTTP %1: ").arg(answer.statusCode) + body);
    }
    const GoogleOAuthToken token = GoogleOAuthToken::decode(answer.body);
    if (self) {
        self->m_cachedToken = token.accessToken;
        self->m_tokenExpiresAt = token.expiresAt;
        emit self->tokenChanged();
    }
    co_return token.accessToken;
}

QString FirebaseService::signJWT(const QJsonObject& header, const QJsonObject& claims, const QString& privateKeyPem)
{
    const QByteArray signingInput = base64Url(QJsonDocument(header).toJson(QJsonDocument::Compact)) + '.'
                                    + base64Url(QJsonDocument(claims).toJson(QJsonDocument::Compact));
    const std::unique_ptr<crypto::RsaSigner> signer = parsePrivateKey(privateKeyPem);
    const std::optional<QByteArray> signature = signer->signSha256(signingInput);
    if (!signature)
        throw FirebaseAuthError::invalidPrivateKey();
    return QString::fromLatin1(signingInput + '.' + base64Url(*signature));
}

std::unique_ptr<crypto::RsaSigner> FirebaseService::parsePrivateKey(const QString& pem)
{
    QString text = pem;
    for (const char* armour : {"-----BEGIN PRIVATE KEY-----", "-----END PRIVATE KEY-----",
                               "-----BEGIN RSA PRIVATE KEY-----", "-----END RSA PRIVATE KEY-----"})
        text.remove(QLatin1StringView(armour), Qt::CaseSensitive);
    QString joined;
    joined.reserve(text.size());
    for (const QChar c : std::as_const(text)) {
        const char16_t u = c.unicode();
        const bool lineBreak = u == u'\n' || u == u'\r' || u == 0x0b || u == 0x0c || u == 0x85 || u == 0x2028 || u == 0x2029;
        if (!lineBreak)
            joined.append(c);
    }
    qsizetype begin = 0;
    qsizetype end = joined.size();
    while (begin < end && (joined.at(begin) == u' ' || joined.at(begin) == u'\t'))
        ++begin;
    while (end > begin && (joined.at(end - 1) == u' ' || joined.at(end - 1) == u'\t'))
        --end;
    const QString base64 = joined.mid(begin, end - begin);
    if (base64.isEmpty() || base64.size() != base64.toLatin1().size())
        throw FirebaseAuthError::invalidPrivateKey();
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw FirebaseAuthError::invalidPrivateKey();
    const QByteArray der = stripPKCS8Header(*decoded).value_or(*decoded);
    auto signer = crypto::RsaSigner::fromPkcs1Der(der);
    if (!signer)
        throw FirebaseAuthError::invalidPrivateKey();
    return signer;
}

std::optional<QByteArray> FirebaseService::stripPKCS8Header(const QByteArray& der)
{
    if (der.size() < 2 || quint8(der.at(0)) != 0x30)
        return std::nullopt;
    qsizetype at = 1;
    // The outer length is skipped, its value unused.
    const auto outer = quint8(der.at(at++));
    if (outer >= 0x80)
        at += outer & 0x7f;
    // Version, then the algorithm identifier: both skipped whole.
    for (const quint8 tag : {quint8(0x02), quint8(0x30)}) {
        if (at >= der.size() || quint8(der.at(at)) != tag)
            return std::nullopt;
        ++at;
        const auto length = readLength(der, at);
        if (!length || *length > der.size() - at)
            return std::nullopt;
        at += *length;
    }
    if (at >= der.size() || quint8(der.at(at)) != 0x04)
        return std::nullopt;
    ++at;
    const auto length = readLength(der, at);
    if (!length || *length > der.size() - at)
        return std::nullopt;
    return der.mid(at, *length);
}

// ---- requests ----

QCoro::Task<QByteArray> FirebaseService::request(QString urlText, QByteArray method, std::optional<QByteArray> body,
                                                 std::stop_token stop)
{
    // The token first: missing credentials win over a bad address.
    const QString token = co_await accessToken();
    const QUrl url(urlText, QUrl::TolerantMode);
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http") || url.host().isEmpty())
        throw FirebaseAuthError::apiError(0, QStringLiteral("Invalid URL"));

    http::Pipeline pipeline(url);
    pipeline.setTimeout(m_options.requestTimeout);
    http::Request request(std::move(method), QString(), std::move(body),
                          {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"}});
    const http::Response answer = co_await pipeline.send(std::move(request), stop);
    if (answer.isSuccess())
        co_return answer.body;

    QString message = utf8Text(answer.body).value_or(QString());
    try {
        const json::Document document(answer.body);
        const json::Value root = document.root();
        if (root.isObject()) {
            const json::Object object(root);
            if (const auto error = object.member(QLatin1StringView("error"))) {
                const QJsonValue value = error->toQJsonValue();
                if (value.isString())
                    message = value.toString();
                else if (value.isDouble())
                    message = error->type() == json::Value::Type::Integer ? QString::number(error->integerValue())
                                                                           : QString::number(value.toDouble());
                else if (value.isObject())
                    message = QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
                else if (value.isArray())
                    message = QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
                else if (value.isBool())
                    message = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
                else
                    message = QStringLiteral("null");
            }
        }
    } catch (const json::DecodeError&) {
        // Not JSON: the body text stands.
    }
    throw FirebaseAuthError::apiError(answer.statusCode, message);
}

} // namespace pellory::firebase
