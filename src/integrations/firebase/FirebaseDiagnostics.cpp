// The connection diagnostics: the service account, a fresh token, then eight
// interface probes at once, and a one-line verdict.

#include "integrations/firebase/FirebaseService.h"

#include "core/http/HttpPipeline.h"
#include "core/json/Json.h"
#include "core/time/Clock.h"

#include <QLocale>
#include <QUrl>

namespace pellory::firebase {

namespace {

using CheckStatus = FirebaseDiagnosticCheck::CheckStatus;

const QString emDashSeparator = QStringLiteral(" \u2014 ");
// GCC 12 mishandles literals inside a co_await expression: methods are named here.
const QByteArray getMethod = QByteArrayLiteral("GET");
const QByteArray postMethod = QByteArrayLiteral("POST");

qint64 elapsedMs(const QDateTime& start)
{
    return start.msecsTo(time::now());
}

QString plural(qint64 count, const char* one, const char* many)
{
    return QString::number(count) + u' ' + QLatin1StringView(count == 1 ? one : many);
}

QString hostOf(const QString& address)
{
    return QUrl(address).host();
}

// Reads the body's object; false when it is none.
template <class F>
bool readObject(const QByteArray& body, F&& read)
{
    try {
        const json::Document document(body);
        const json::Value root = document.root();
        if (!root.isObject())
            return false;
        const json::Object object(root);
        read(object);
        return true;
    } catch (const json::DecodeError&) {
        return false;
    }
}

bool isListOf(const json::Value& value, bool (json::Value::*test)() const)
{
    if (!value.isList())
        return false;
    bool all = true;
    value.forEachElement([&](const json::Value& element) { all = all && (element.*test)(); });
    return all;
}

std::optional<QString> textMember(const json::Value& value, QLatin1StringView key)
{
    const json::Object object(value);
    const auto member = object.member(key);
    if (!member || !member->isText())
        return std::nullopt;
    return member->textValue();
}

} // namespace

void FirebaseService::setSections(Sections sections)
{
    m_collections = std::move(sections.collections);
    m_authUsers = std::move(sections.authUsers);
    m_authSummary = std::move(sections.authSummary);
    m_hostingSites = std::move(sections.hostingSites);
    m_hostingReleases = std::move(sections.hostingReleases);
    m_functions = std::move(sections.functions);
    m_buckets = std::move(sections.buckets);
    m_activeRuleset = std::move(sections.activeRuleset);
    emit firestoreChanged();
    emit authChanged();
    emit hostingChanged();
    emit functionsChanged();
    emit storageChanged();
    emit rulesChanged();
}

namespace {

bool applyCheck(QList<FirebaseDiagnosticCheck>& checks, const QString& id, const CheckStatus& status,
                std::optional<qint64> durationMs)
{
    for (FirebaseDiagnosticCheck& check : checks) {
        if (check.id != id)
            continue;
        check.status = status;
        if (durationMs)
            check.durationMs = durationMs;
        return true;
    }
    return false;
}

} // namespace

void FirebaseService::updateCheck(const QString& id, const CheckStatus& status, std::optional<qint64> durationMs)
{
    if (applyCheck(m_diagnosticChecks, id, status, durationMs))
        emit diagnosticsChanged();
}

void FirebaseService::skipRemainingChecks()
{
    const QList<FirebaseDiagnosticCheck> checks = m_diagnosticChecks;
    for (const FirebaseDiagnosticCheck& check : checks)
        if (check.status.kind == CheckStatus::Kind::pending || check.status.kind == CheckStatus::Kind::running)
            updateCheck(check.id, CheckStatus::skipped());
}

QCoro::Task<> FirebaseService::runDiagnostics()
{
    if (m_isDiagnosing)
        co_return;
    m_isDiagnosing = true;
    m_diagnosticSummary.reset();
    emit diagnosticsChanged();

    // Always the connection as it is now: an edited key is the one tested.
    if (m_options.connection)
        if (const auto connection = m_options.connection())
            configure(*connection);

    const FirebaseEndpoints& e = m_options.endpoints;
    const auto check = [](const char* id, const char* name, QString endpoint, const char* icon, bool optional = false) {
        return FirebaseDiagnosticCheck{QString::fromUtf8(id), QString::fromUtf8(name), std::move(endpoint),
                                       QString::fromUtf8(icon), CheckStatus::pending(), std::nullopt, optional};
    };
    m_diagnosticChecks = {
        check("credentials", "Service Account", QStringLiteral("Parse JSON + RSA private key"), "key.fill"),
        check("token", "OAuth Token", e.oauthHost + QStringLiteral("/o/oauth2/token"), "lock.open.fill"),
        check("project", "Firebase Project", hostOf(e.management) + QStringLiteral("/v1beta1/projects"), "flame"),
        check("firestore", "Firestore", hostOf(e.firestore) + QStringLiteral("/v1") + emDashSeparator + QStringLiteral("listCollectionIds"),
              "cylinder.split.1x2.fill"),
        check("auth", "Auth", hostOf(e.identityToolkit) + QStringLiteral("/v1") + emDashSeparator + QStringLiteral("batchGet"),
              "person.2.fill"),
        check("hosting", "Hosting", hostOf(e.hosting) + QStringLiteral("/v1beta1") + emDashSeparator + QStringLiteral("sites"),
              "globe"),
        check("functions", "Cloud Functions",
              hostOf(e.functions) + QStringLiteral("/v2") + emDashSeparator + QStringLiteral("functions"), "function"),
        check("storage", "Cloud Storage", hostOf(e.storage) + QStringLiteral("/storage/v1/b"), "externaldrive.fill"),
        check("rules", "Security Rules", hostOf(e.rules) + QStringLiteral("/v1") + emDashSeparator + QStringLiteral("releases"),
              "shield.lefthalf.filled"),
        check("rtdb", "Realtime Database", m_projectId + QStringLiteral("-default-rtdb.") + e.realtimeDatabaseDomain,
              "dot.radiowaves.left.and.right", true),
    };
    emit diagnosticsChanged();

    const auto finish = [this](const QString& summary) {
        m_diagnosticSummary = summary;
        m_isDiagnosing = false;
        emit diagnosticsChanged();
    };

    // 1. The service account.
    updateCheck(QStringLiteral("credentials"), CheckStatus::running());
    QDateTime started = time::now();
    if (!m_serviceAccount) {
        updateCheck(QStringLiteral("credentials"),
                    CheckStatus::failed(QStringLiteral(
                        "Service account JSON is missing or could not be parsed. Paste the full JSON key file.")),
                    elapsedMs(started));
        skipRemainingChecks();
        finish(QStringLiteral("❌ Credentials invalid — check your service account key."));
        co_return;
    }
    updateCheck(QStringLiteral("credentials"),
                CheckStatus::passed(QStringLiteral("Client email: ") + m_serviceAccount->clientEmail), elapsedMs(started));

    // 2. A fresh token.
    updateCheck(QStringLiteral("token"), CheckStatus::running());
    started = time::now();
    std::optional<QString> tokenFailure;
    try {
        co_await ensureCredentials();
    } catch (const std::exception& error) {
        tokenFailure = describe(error);
    }
    if (tokenFailure) {
        updateCheck(QStringLiteral("token"), CheckStatus::failed(*tokenFailure), elapsedMs(started));
        skipRemainingChecks();
        finish(QStringLiteral("❌ Token mint failed — verify the private key in your service account JSON."));
        co_return;
    }
    const QString expiry = QLocale().toString(m_tokenExpiresAt.toLocalTime().time(), QLocale::ShortFormat);
    updateCheck(QStringLiteral("token"), CheckStatus::passed(QStringLiteral("Access token valid · expires ") + expiry),
                elapsedMs(started));

    // 3. Every interface at once; the checks change together at the end.
    for (FirebaseDiagnosticCheck& c : m_diagnosticChecks)
        if (c.status.kind == CheckStatus::Kind::pending)
            c.status = CheckStatus::running();
    emit diagnosticsChanged();
    const QString projectId = m_projectId;
    std::vector<QCoro::Task<APIResult>> probes;
    probes.push_back(probeProject(projectId));
    probes.push_back(probeFirestore(projectId));
    probes.push_back(probeAuth(projectId));
    probes.push_back(probeHosting(projectId));
    probes.push_back(probeFunctions(projectId));
    probes.push_back(probeStorage(projectId));
    probes.push_back(probeRules(projectId));
    probes.push_back(probeRealtimeDatabase(projectId));
    QList<APIResult> results;
    for (auto& probe : probes)
        results.append(co_await std::move(probe));
    // One change for all eight, so no view ever shows some of them landed.
    for (const APIResult& result : std::as_const(results))
        applyCheck(m_diagnosticChecks, result.id, result.status, result.ms);
    emit diagnosticsChanged();

    QStringList failedNames;
    int passed = 0;
    int skipped = 0;
    for (const FirebaseDiagnosticCheck& c : std::as_const(m_diagnosticChecks)) {
        if (c.status.kind == CheckStatus::Kind::failed && !c.isOptional)
            failedNames.append(c.name);
        else if (c.status.kind == CheckStatus::Kind::passed)
            ++passed;
        else if (c.status.kind == CheckStatus::Kind::skipped)
            ++skipped;
    }
    QString summary;
    if (!failedNames.isEmpty()) {
        summary = QStringLiteral("❌ %1 check%2 failed: ")
                      .arg(failedNames.size())
                      .arg(failedNames.size() == 1 ? QString() : QStringLiteral("s"))
                  + failedNames.join(QStringLiteral(", "));
    } else {
        summary = QStringLiteral("✅ All %1 checks passed").arg(passed);
        if (skipped > 0)
            summary += QStringLiteral(" (%1 skipped)").arg(skipped);
        summary += QStringLiteral(" — ready to use");
    }
    finish(summary);
}

// ---- probes ----

namespace {

// The shared course of the seven probes over request(): a failed request is a
// failed check with the error's text; `describe` turns the parsed object (or
// nothing for a body that is no object) into the result.
template <class Describe>
QCoro::Task<FirebaseService::APIResult> runProbe(FirebaseService& service, QString id, QString url, QByteArray method,
                                                  std::optional<QByteArray> body, Describe describeBody)
{
    const QDateTime started = time::now();
    QByteArray answer;
    try {
        answer = co_await service.request(std::move(url), std::move(method), std::move(body));
    } catch (const std::exception& error) {
        co_return FirebaseService::APIResult{id, CheckStatus::failed(FirebaseService::describe(error)), elapsedMs(started)};
    }
    std::optional<CheckStatus> status;
    readObject(answer, [&](const json::Object& object) { status = describeBody(&object); });
    if (!status)
        status = describeBody(nullptr);
    co_return FirebaseService::APIResult{id, *status, elapsedMs(started)};
}

} // namespace

QCoro::Task<FirebaseService::APIResult> FirebaseService::probeProject(QString projectId)
{
    const QString url = m_options.endpoints.management + QStringLiteral("/v1beta1/projects/") + projectId;
    auto probe = runProbe(*this, QStringLiteral("project"), url, getMethod, std::nullopt,
                                [projectId](const json::Object* object) {
                                    if (!object)
                                        return CheckStatus::passed(QStringLiteral("Project reachable"));
                                    const QString name = textMember(object->value(), QLatin1StringView("displayName")).value_or(projectId);
                                    const QString state = textMember(object->value(), QLatin1StringView("state")).value_or(QStringLiteral("ACTIVE"));
                                    return CheckStatus::passed(u'\'' + name + u'\'' + emDashSeparator + state);
                                });
    co_return co_await std::move(probe);
}

QCoro::Task<FirebaseService::APIResult> FirebaseService::probeFirestore(QString projectId)
{
    const QString url = m_options.endpoints.firestore + QStringLiteral("/v1/projects/") + projectId
                        + QStringLiteral("/databases/(default)/documents:listCollectionIds");
    auto probe = runProbe(*this, QStringLiteral("firestore"), url, postMethod, QByteArray(R"({"pageSize":20})"),
                                [](const json::Object* object) {
                                    const QString fallback = QStringLiteral("Connected — database empty or no collections");
                                    if (!object)
                                        return CheckStatus::passed(fallback);
                                    const auto ids = object->member(QLatin1StringView("collectionIds"));
                                    if (!ids || !isListOf(*ids, &json::Value::isText))
                                        return CheckStatus::passed(fallback);
                                    QStringList names;
                                    ids->forEachElement([&names](const json::Value& id) { names.append(id.textValue()); });
                                    QString text = plural(names.size(), "collection", "collections") + QStringLiteral(": ")
                                                   + names.mid(0, 3).join(QStringLiteral(", "));
                                    if (names.size() >= 4)
                                        text += QStringLiteral("…");
                                    return CheckStatus::passed(text);
                                });
    co_return co_await std::move(probe);
}

QCoro::Task<FirebaseService::APIResult> FirebaseService::probeAuth(QString projectId)
{
    const QString url = m_options.endpoints.identityToolkit + QStringLiteral("/v1/projects/") + projectId
                        + QStringLiteral("/accounts:batchGet?maxResults=5");
    auto probe = runProbe(*this, QStringLiteral("auth"), url, getMethod, std::nullopt, [](const json::Object* object) {
        if (!object)
            return CheckStatus::passed(QStringLiteral("Auth API reachable"));
        qint64 count = 0;
        if (const auto users = object->member(QLatin1StringView("users")); users && isListOf(*users, &json::Value::isObject))
            count = users->count();
        const bool more = object->contains(QLatin1StringView("nextPageToken"));
        return CheckStatus::passed(QString::number(count) + (more ? QStringLiteral("+") : QString()) + u' '
                                   + (count == 1 ? QStringLiteral("user") : QStringLiteral("users"))
                                   + QStringLiteral(" returned (sample)"));
    });
    co_return co_await std::move(probe);
}

QCoro::Task<FirebaseService::APIResult> FirebaseService::probeHosting(QString projectId)
{
    const QString url = m_options.endpoints.hosting + QStringLiteral("/v1beta1/projects/") + projectId + QStringLiteral("/sites");
    auto probe = runProbe(*this, QStringLiteral("hosting"), url, getMethod, std::nullopt, [](const json::Object* object) {
        const QString fallback = QStringLiteral("Hosting API reachable");
        if (!object)
            return CheckStatus::passed(fallback);
        const auto sites = object->member(QLatin1StringView("sites"));
        if (!sites || !isListOf(*sites, &json::Value::isObject))
            return CheckStatus::passed(fallback);
        QStringList addresses;
        sites->forEachElement([&addresses](const json::Value& site) {
            if (const auto address = textMember(site, QLatin1StringView("defaultUrl")))
                addresses.append(*address);
        });
        QString text = plural(sites->count(), "site", "sites");
        if (!addresses.isEmpty())
            text += QStringLiteral(": ") + addresses.mid(0, 2).join(QStringLiteral(", "));
        return CheckStatus::passed(text);
    });
    co_return co_await std::move(probe);
}

QCoro::Task<FirebaseService::APIResult> FirebaseService::probeFunctions(QString projectId)
{
    const QString url = m_options.endpoints.functions + QStringLiteral("/v2/projects/") + projectId
                        + QStringLiteral("/locations/-/functions");
    auto probe = runProbe(*this, QStringLiteral("functions"), url, getMethod, std::nullopt, [](const json::Object* object) {
        const QString fallback = QStringLiteral("Functions API reachable (none deployed)");
        if (!object)
            return CheckStatus::passed(fallback);
        const auto functions = object->member(QLatin1StringView("functions"));
        if (!functions || !isListOf(*functions, &json::Value::isObject))
            return CheckStatus::passed(fallback);
        qint64 active = 0;
        qint64 failed = 0;
        functions->forEachElement([&](const json::Value& function) {
            const auto state = textMember(function, QLatin1StringView("state"));
            if (state == QStringLiteral("ACTIVE"))
                ++active;
            else if (state == QStringLiteral("FAILED"))
                ++failed;
        });
        QString text = plural(functions->count(), "function", "functions") + QStringLiteral(": ") + QString::number(active)
                       + QStringLiteral(" active");
        if (failed > 0)
            return CheckStatus::failed(text + QStringLiteral(", ") + QString::number(failed) + QStringLiteral(" failed"));
        return CheckStatus::passed(text);
    });
    co_return co_await std::move(probe);
}

QCoro::Task<FirebaseService::APIResult> FirebaseService::probeStorage(QString projectId)
{
    const QString url = m_options.endpoints.storage + QStringLiteral("/storage/v1/b?project=") + projectId
                        + QStringLiteral("&maxResults=10");
    auto probe = runProbe(*this, QStringLiteral("storage"), url, getMethod, std::nullopt, [](const json::Object* object) {
        const QString fallback = QStringLiteral("Storage API reachable");
        if (!object)
            return CheckStatus::passed(fallback);
        const auto items = object->member(QLatin1StringView("items"));
        if (!items || !isListOf(*items, &json::Value::isObject))
            return CheckStatus::passed(fallback);
        QStringList names;
        items->forEachElement([&names](const json::Value& bucket) {
            if (const auto name = textMember(bucket, QLatin1StringView("name")))
                names.append(*name);
        });
        QString text = plural(items->count(), "bucket", "buckets");
        if (!names.isEmpty())
            text += QStringLiteral(": ") + names.mid(0, 2).join(QStringLiteral(", "));
        return CheckStatus::passed(text);
    });
    co_return co_await std::move(probe);
}

QCoro::Task<FirebaseService::APIResult> FirebaseService::probeRules(QString projectId)
{
    const QString url = m_options.endpoints.rules + QStringLiteral("/v1/projects/") + projectId + QStringLiteral("/releases");
    auto probe = runProbe(*this, QStringLiteral("rules"), url, getMethod, std::nullopt, [](const json::Object* object) {
        const QString fallback = QStringLiteral("Rules API reachable");
        if (!object)
            return CheckStatus::passed(fallback);
        const auto releases = object->member(QLatin1StringView("releases"));
        if (!releases || !isListOf(*releases, &json::Value::isObject))
            return CheckStatus::passed(fallback);
        bool firestore = false;
        releases->forEachElement([&firestore](const json::Value& release) {
            if (const auto name = textMember(release, QLatin1StringView("name")); name && name->contains(u"cloud.firestore"))
                firestore = true;
        });
        QString text = plural(releases->count(), "release", "releases");
        if (firestore)
            text += QStringLiteral(" · Firestore ruleset active");
        return CheckStatus::passed(text);
    });
    co_return co_await std::move(probe);
}

QCoro::Task<FirebaseService::APIResult> FirebaseService::probeRealtimeDatabase(QString projectId)
{
    const QString id = QStringLiteral("rtdb");
    const QDateTime started = time::now();
    const QUrl url(realtimeDatabaseOrigin(projectId) + QStringLiteral("/.json?shallow=true"), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        co_return APIResult{id, CheckStatus::skipped(), 0};
    QString token;
    try {
        token = co_await accessToken();
    } catch (const std::exception&) {
        co_return APIResult{id, CheckStatus::skipped(), elapsedMs(started)};
    }
    http::Pipeline pipeline(url);
    pipeline.setTimeout(m_options.realtimeProbeTimeout);
    http::Response answer;
    try {
        http::Request get(getMethod, QString(), std::nullopt, {{"Authorization", "Bearer " + token.toUtf8()}});
        answer = co_await pipeline.send(std::move(get));
    } catch (const std::exception&) {
        co_return APIResult{id, CheckStatus::skipped(), elapsedMs(started)};
    }
    if (answer.statusCode == 200) {
        qint64 keys = 0;
        readObject(answer.body, [&keys](const json::Object& object) { keys = object.size(); });
        co_return APIResult{id,
                            CheckStatus::passed(QString::number(keys) + QStringLiteral(" top-level key")
                                                + (keys == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" in root")),
                            elapsedMs(started)};
    }
    if (answer.statusCode == 404 || answer.statusCode == 0)
        co_return APIResult{id, CheckStatus::passed(QStringLiteral("RTDB not enabled for this project")), elapsedMs(started)};
    co_return APIResult{id, CheckStatus::failed(QStringLiteral("HTTP %1").arg(answer.statusCode)), elapsedMs(started)};
}

} // namespace pellory::firebase
