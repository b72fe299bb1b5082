// The section loads of the Firebase client, the section sync and the health
// score. Every load runs on the main thread and never throws: a failed
// request leaves its text in lastError (or, where noted, empties its list).

#include "integrations/firebase/FirebaseService.h"

#include "core/async/Cancelled.h"
#include "core/http/HttpPipeline.h"
#include "core/http/UrlEncoding.h"
#include "core/json/Json.h"
#include "core/text/CodePointOrder.h"
#include "core/time/Clock.h"
#include "core/time/InternetDateTime.h"

#include <QJsonDocument>

#include <algorithm>

namespace pellory::firebase {

namespace {

// GCC 12 mishandles literals inside a co_await expression: methods are named here.
const QByteArray getMethod = QByteArrayLiteral("GET");
const QByteArray postMethod = QByteArrayLiteral("POST");

// Runs `read` on the body's top-level object; false when the body is no JSON
// object.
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

bool isListOfObjects(const json::Value& value)
{
    if (!value.isList())
        return false;
    bool all = true;
    value.forEachElement([&all](const json::Value& element) { all = all && element.isObject(); });
    return all;
}

bool isListOfTexts(const json::Value& value)
{
    if (!value.isList())
        return false;
    bool all = true;
    value.forEachElement([&all](const json::Value& element) { all = all && element.isText(); });
    return all;
}

template <class Record>
QList<Record> decodeElements(const json::Value& list)
{
    QList<Record> out;
    list.forEachElement([&out](const json::Value& element) {
        if (auto record = Record::fromJSON(element))
            out.append(std::move(*record));
    });
    return out;
}

QString segment(const QString& text)
{
    return http::encodePathSegment(text);
}

std::optional<QDateTime> googleTime(const QString& text)
{
    return time::parseInternetDateTime(text, time::FractionalSeconds::Optional);
}

} // namespace

template <class Record>
QCoro::Task<std::optional<QList<Record>>> FirebaseService::fetchList(QString url, QLatin1StringView envelope)
{
    QByteArray body;
    try {
        body = co_await request(std::move(url), getMethod);
    } catch (const std::exception& error) {
        setLastError(describe(error));
        co_return std::nullopt;
    }
    std::optional<QList<Record>> list;
    readObject(body, [&](const json::Object& object) {
        const auto member = object.member(envelope);
        if (member && isListOfObjects(*member))
            list = decodeElements<Record>(*member);
    });
    co_return list;
}

// ---- sync ----

QCoro::Task<> FirebaseService::syncAll()
{
    if (m_options.connection)
        if (const auto connection = m_options.connection())
            configure(*connection);
    if (m_projectId.isEmpty())
        co_return;
    // Tasks start when made: the eight loads run side by side.
    auto collections = loadCollections();
    auto users = loadAuthUsers();
    auto hosting = loadHosting();
    auto functions = loadFunctions();
    auto buckets = loadBuckets();
    auto rules = loadRules();
    auto project = loadProject();
    auto realtime = loadRealtimeDatabase();
    co_await std::move(collections);
    co_await std::move(users);
    co_await std::move(hosting);
    co_await std::move(functions);
    co_await std::move(buckets);
    co_await std::move(rules);
    co_await std::move(project);
    co_await std::move(realtime);
    m_lastRefreshed = time::now();
    emit lastRefreshedChanged();
}

// ---- auth ----

FirebaseAuthSummary FirebaseService::computeAuthSummary(const QList<FirebaseAuthUser>& users, const QDateTime& now)
{
    FirebaseAuthSummary summary;
    summary.totalUsers = users.size();
    for (const FirebaseAuthUser& user : users) {
        if (user.emailVerified.value_or(false))
            ++summary.emailVerifiedCount;
        if (user.disabled.value_or(false))
            ++summary.disabledCount;
        if (user.providerUserInfo && !user.providerUserInfo->isEmpty()) {
            for (const ProviderInfo& provider : *user.providerUserInfo)
                ++summary.providerBreakdown[provider.providerId];
        } else {
            ++summary.providerBreakdown[QStringLiteral("password")];
        }
        if (user.isRecentlyActive(now))
            ++summary.recentlyActive;
    }
    return summary;
}

QCoro::Task<> FirebaseService::loadAuthUsers()
{
    if (m_projectId.isEmpty())
        co_return;
    setFlag(m_isLoadingAuth, true, &FirebaseService::authChanged);
    const QString base = m_options.endpoints.identityToolkit + QStringLiteral("/v1/projects/") + m_projectId
                         + QStringLiteral("/accounts:batchGet?maxResults=1000");
    QList<FirebaseAuthUser> gathered;
    std::optional<QString> pageToken;
    for (int page = 0;; ++page) {
        QString url = base;
        if (pageToken)
            url += QStringLiteral("&nextPageToken=") + http::encodeQueryValue(*pageToken);
        QByteArray body;
        try {
            body = co_await request(url, getMethod);
        } catch (const std::exception& error) {
            // Pages of this run go with the failure.
            setLastError(describe(error));
            setFlag(m_isLoadingAuth, false, &FirebaseService::authChanged);
            co_return;
        }
        std::optional<QString> next;
        const bool isObject = readObject(body, [&](const json::Object& object) {
            if (const auto users = object.member(QLatin1StringView("users")); users && isListOfObjects(*users))
                gathered += decodeElements<FirebaseAuthUser>(*users);
            if (const auto token = object.member(QLatin1StringView("nextPageToken")); token && token->isText())
                next = token->textValue();
        });
        if (!isObject || !next || page >= 2)
            break;
        pageToken = next;
    }
    m_authUsers = gathered;
    m_authSummary = computeAuthSummary(gathered, time::now());
    emit authChanged();
    computeHealthScore();
    setFlag(m_isLoadingAuth, false, &FirebaseService::authChanged);
}

// ---- Firestore ----

QCoro::Task<> FirebaseService::loadCollections()
{
    if (m_projectId.isEmpty())
        co_return;
    setFlag(m_isLoadingFirestore, true, &FirebaseService::firestoreChanged);
    const QString url = m_options.endpoints.firestore + QStringLiteral("/v1/projects/") + m_projectId
                        + QStringLiteral("/databases/(default)/documents:listCollectionIds");
    QByteArray body;
    try {
        const std::optional<QByteArray> listing = QByteArray(R"({"pageSize":100})");
        body = co_await request(url, postMethod, listing);
    } catch (const std::exception& error) {
        setLastError(describe(error));
        setFlag(m_isLoadingFirestore, false, &FirebaseService::firestoreChanged);
        co_return;
    }
    std::optional<QList<FirestoreCollectionInfo>> list;
    readObject(body, [&](const json::Object& object) {
        const auto ids = object.member(QLatin1StringView("collectionIds"));
        if (!ids || !isListOfTexts(*ids))
            return;
        list.emplace();
        ids->forEachElement([&](const json::Value& id) { list->append(FirestoreCollectionInfo{id.textValue(), 0, {}, {}}); });
    });
    if (!list) {
        setFlag(m_isLoadingFirestore, false, &FirebaseService::firestoreChanged);
        co_return;
    }
    // Every sample in flight at once; each lands at its own position
    // whatever order they finish in.
    QPointer<FirebaseService> self(this);
    std::vector<QCoro::Task<FirestoreCollectionInfo>> samples;
    samples.reserve(size_t(list->size()));
    for (const FirestoreCollectionInfo& info : std::as_const(*list))
        samples.push_back(sampleCollection(info));
    for (qsizetype at = 0; at < qsizetype(samples.size()); ++at) {
        try {
            FirestoreCollectionInfo sampled = co_await std::move(samples[size_t(at)]);
            if (at < list->size())
                (*list)[at] = std::move(sampled);
        } catch (const std::exception&) {
            // That collection keeps its unsampled entry.
        }
    }
    if (!self)
        co_return;
    m_collections = *list;
    emit firestoreChanged();
    co_await loadDatabaseInfo();
    computeHealthScore();
    setFlag(m_isLoadingFirestore, false, &FirebaseService::firestoreChanged);
}

QCoro::Task<FirestoreCollectionInfo> FirebaseService::sampleCollection(FirestoreCollectionInfo info)
{
    const QString url = m_options.endpoints.firestore + QStringLiteral("/v1/projects/") + m_projectId
                        + QStringLiteral("/databases/(default)/documents/") + segment(info.id)
                        + QStringLiteral("?pageSize=5");
    const QByteArray body = co_await request(url, getMethod);
    FirestoreCollectionInfo out = info;
    readObject(body, [&](const json::Object& object) {
        const auto documents = object.member(QLatin1StringView("documents"));
        if (!documents || !isListOfObjects(*documents))
            return;
        out.documentCount = documents->count();
        bool first = true;
        std::optional<QDateTime> latest;
        documents->forEachElement([&](const json::Value& document) {
            const json::Object fields(document);
            if (first) {
                first = false;
                if (const auto members = fields.member(QLatin1StringView("fields")); members && members->isObject()) {
                    QStringList names;
                    members->forEachMember([&names](const QString& key, const json::Value&) {
                        if (names.size() < 5)
                            names.append(key);
                    });
                    out.sampleFields = names;
                }
            }
            if (const auto updated = fields.member(QLatin1StringView("updateTime")); updated && updated->isText())
                if (const auto moment = googleTime(updated->textValue()))
                    if (!latest || *moment > *latest)
                        latest = moment;
        });
        out.lastUpdated = latest;
    });
    co_return out;
}

QCoro::Task<> FirebaseService::loadDocuments(QString collection)
{
    if (m_projectId.isEmpty())
        co_return;
    // The newest choice of collection wins; an older load still running is dropped.
    m_documentsStop.request_stop();
    m_documentsStop = std::stop_source();
    const std::stop_token stop = m_documentsStop.get_token();
    setFlag(m_isLoadingDocuments, true, &FirebaseService::documentsChanged);
    setSelectedDocument(std::nullopt);
    const QString url = m_options.endpoints.firestore + QStringLiteral("/v1/projects/") + m_projectId
                        + QStringLiteral("/databases/(default)/documents/") + segment(collection)
                        + QStringLiteral("?pageSize=50");
    QByteArray body;
    try {
        body = co_await request(url, getMethod, std::nullopt, stop);
    } catch (const Cancelled&) {
        co_return;
    } catch (const std::exception& error) {
        if (stop.stop_requested())
            co_return;
        setLastError(describe(error));
        m_documents.clear();
        emit documentsChanged();
        setFlag(m_isLoadingDocuments, false, &FirebaseService::documentsChanged);
        co_return;
    }
    if (stop.stop_requested())
        co_return;
    QList<FirestoreDocument> documents;
    const bool isObject = readObject(body, [&](const json::Object& object) {
        if (const auto list = object.member(QLatin1StringView("documents")); list && isListOfObjects(*list))
            documents = decodeElements<FirestoreDocument>(*list);
    });
    if (isObject) {
        m_documents = documents;
        emit documentsChanged();
    }
    setFlag(m_isLoadingDocuments, false, &FirebaseService::documentsChanged);
}

// ---- hosting, functions, storage, rules ----

QCoro::Task<> FirebaseService::loadHosting()
{
    if (m_projectId.isEmpty())
        co_return;
    setFlag(m_isLoadingHosting, true, &FirebaseService::hostingChanged);
    const QString sitesUrl = m_options.endpoints.hosting + QStringLiteral("/v1beta1/projects/") + m_projectId + QStringLiteral("/sites");
    const QLatin1StringView sitesKey("sites");
    const auto sites = co_await fetchList<FirebaseHostingSite>(sitesUrl, sitesKey);
    if (!sites) {
        setFlag(m_isLoadingHosting, false, &FirebaseService::hostingChanged);
        co_return;
    }
    m_hostingSites = *sites;
    emit hostingChanged();
    if (m_hostingSites.isEmpty()) {
        computeHealthScore();
        setFlag(m_isLoadingHosting, false, &FirebaseService::hostingChanged);
        co_return;
    }
    const QString siteId = lastPathComponent(m_hostingSites.first().name);
    const QString url = m_options.endpoints.hosting + QStringLiteral("/v1beta1/sites/") + segment(siteId)
                        + QStringLiteral("/releases?pageSize=20");
    QByteArray body;
    try {
        body = co_await request(url, getMethod);
    } catch (const std::exception& error) {
        setLastError(describe(error));
        setFlag(m_isLoadingHosting, false, &FirebaseService::hostingChanged);
        co_return;
    }
    readObject(body, [&](const json::Object& object) {
        if (const auto releases = object.member(QLatin1StringView("releases")); releases && isListOfObjects(*releases)) {
            m_hostingReleases = decodeElements<FirebaseHostingRelease>(*releases);
            emit hostingChanged();
        }
    });
    computeHealthScore();
    setFlag(m_isLoadingHosting, false, &FirebaseService::hostingChanged);
}

QCoro::Task<> FirebaseService::loadFunctions()
{
    if (m_projectId.isEmpty())
        co_return;
    setFlag(m_isLoadingFunctions, true, &FirebaseService::functionsChanged);
    const QString url = m_options.endpoints.functions + QStringLiteral("/v2/projects/") + m_projectId + QStringLiteral("/locations/-/functions");
    const QLatin1StringView key("functions");
    const auto functions = co_await fetchList<CloudFunction>(url, key);
    if (functions) {
        m_functions = *functions;
        emit functionsChanged();
        computeHealthScore();
    }
    setFlag(m_isLoadingFunctions, false, &FirebaseService::functionsChanged);
}

QCoro::Task<> FirebaseService::loadBuckets()
{
    if (m_projectId.isEmpty())
        co_return;
    setFlag(m_isLoadingStorage, true, &FirebaseService::storageChanged);
    const QString url = m_options.endpoints.storage + QStringLiteral("/storage/v1/b?project=")
                        + http::encodeQueryValue(m_projectId) + QStringLiteral("&maxResults=20");
    const QLatin1StringView key("items");
    const auto buckets = co_await fetchList<StorageBucket>(url, key);
    if (buckets) {
        m_buckets = *buckets;
        emit storageChanged();
        computeHealthScore();
    }
    setFlag(m_isLoadingStorage, false, &FirebaseService::storageChanged);
}

QCoro::Task<> FirebaseService::loadStorageObjects(QString bucket, QString prefix, QString delimiter)
{
    // The newest level asked for wins; an older listing still running is dropped.
    m_objectsStop.request_stop();
    m_objectsStop = std::stop_source();
    const std::stop_token stop = m_objectsStop.get_token();
    setFlag(m_isLoadingObjects, true, &FirebaseService::objectsChanged);
    QString url = m_options.endpoints.storage + QStringLiteral("/storage/v1/b/") + segment(bucket)
                  + QStringLiteral("/o?maxResults=100&delimiter=") + http::encodeQueryValue(delimiter);
    if (!prefix.isEmpty())
        url += QStringLiteral("&prefix=") + http::encodeQueryValue(prefix);
    QByteArray body;
    try {
        body = co_await request(url, getMethod, std::nullopt, stop);
    } catch (const Cancelled&) {
        co_return;
    } catch (const std::exception&) {
        if (stop.stop_requested())
            co_return;
        m_storageObjects.clear();
        emit objectsChanged();
        setFlag(m_isLoadingObjects, false, &FirebaseService::objectsChanged);
        co_return;
    }
    if (stop.stop_requested())
        co_return;
    QList<StorageObject> folders;
    QList<StorageObject> objects;
    const bool isObject = readObject(body, [&](const json::Object& object) {
        if (const auto items = object.member(QLatin1StringView("items")); items && isListOfObjects(*items))
            objects = decodeElements<StorageObject>(*items);
        if (const auto prefixes = object.member(QLatin1StringView("prefixes")); prefixes && isListOfTexts(*prefixes))
            prefixes->forEachElement(
                [&](const json::Value& text) { folders.append(StorageObject::folder(text.textValue(), bucket)); });
    });
    if (isObject) {
        m_storageObjects = folders + objects;
        emit objectsChanged();
    }
    setFlag(m_isLoadingObjects, false, &FirebaseService::objectsChanged);
}

QCoro::Task<> FirebaseService::loadRules()
{
    if (m_projectId.isEmpty())
        co_return;
    setFlag(m_isLoadingRules, true, &FirebaseService::rulesChanged);
    const QString base = m_options.endpoints.rules + QStringLiteral("/v1/projects/") + m_projectId;
    QByteArray body;
    try {
        const QString url = base + QStringLiteral("/releases");
        body = co_await request(url, getMethod);
    } catch (const std::exception& error) {
        setLastError(describe(error));
        setFlag(m_isLoadingRules, false, &FirebaseService::rulesChanged);
        co_return;
    }
    std::optional<QString> rulesetName;
    readObject(body, [&](const json::Object& object) {
        const auto releases = object.member(QLatin1StringView("releases"));
        if (!releases || !isListOfObjects(*releases))
            return;
        bool found = false;
        releases->forEachElement([&](const json::Value& release) {
            if (found)
                return;
            const json::Object fields(release);
            const auto name = fields.member(QLatin1StringView("name"));
            if (!name || !name->isText() || !name->textValue().contains(u"cloud.firestore"))
                return;
            found = true;
            if (const auto ruleset = fields.member(QLatin1StringView("rulesetName")); ruleset && ruleset->isText())
                rulesetName = ruleset->textValue();
        });
    });
    if (!rulesetName) {
        setFlag(m_isLoadingRules, false, &FirebaseService::rulesChanged);
        co_return;
    }
    try {
        const QString url = base + QStringLiteral("/rulesets/") + segment(lastPathComponent(*rulesetName));
        body = co_await request(url, getMethod);
    } catch (const std::exception& error) {
        setLastError(describe(error));
        setFlag(m_isLoadingRules, false, &FirebaseService::rulesChanged);
        co_return;
    }
    std::optional<FirebaseRuleset> ruleset;
    readObject(body, [&](const json::Object& object) {
        const auto createTime = object.member(QLatin1StringView("createTime"));
        const auto source = object.member(QLatin1StringView("source"));
        if (!createTime || !createTime->isText() || !source || !source->isObject())
            return;
        const json::Object sourceFields(*source);
        const auto files = sourceFields.member(QLatin1StringView("files"));
        if (!files || !isListOfObjects(*files))
            return;
        FirebaseRuleset out{*rulesetName, createTime->textValue(), {}};
        files->forEachElement([&out](const json::Value& file) {
            const json::Object fileFields(file);
            const auto name = fileFields.member(QLatin1StringView("name"));
            const auto content = fileFields.member(QLatin1StringView("content"));
            if (name && name->isText() && content && content->isText())
                out.files.append({name->textValue(), content->textValue()});
        });
        ruleset = out;
    });
    if (ruleset) {
        m_activeRuleset = ruleset;
        emit rulesChanged();
        computeHealthScore();
    }
    setFlag(m_isLoadingRules, false, &FirebaseService::rulesChanged);
}

// ---- database info, realtime database, project ----

QCoro::Task<> FirebaseService::loadDatabaseInfo()
{
    if (m_projectId.isEmpty())
        co_return;
    QByteArray body;
    try {
        const QString url = m_options.endpoints.firestore + QStringLiteral("/v1/projects/") + m_projectId
                            + QStringLiteral("/databases/(default)");
        body = co_await request(url, getMethod);
    } catch (const std::exception&) {
        co_return;
    }
    readObject(body, [&](const json::Object& object) {
        m_databaseInfo = FirestoreDatabaseInfo::fromJSON(object.value());
        emit firestoreChanged();
    });
}

QString FirebaseService::realtimeDatabaseOrigin(const QString& projectId) const
{
    return m_options.endpoints.realtimeDatabase(projectId);
}

QCoro::Task<> FirebaseService::loadRealtimeDatabase()
{
    if (m_projectId.isEmpty())
        co_return;
    setFlag(m_isLoadingRTDB, true, &FirebaseService::rtdbChanged);
    const auto clear = [this] {
        m_rtdbStructure.reset();
        emit rtdbChanged();
    };
    const QUrl url(realtimeDatabaseOrigin(m_projectId) + QStringLiteral("/.json?shallow=true"), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        // No address to ask: the keys of another address would be wrong.
        clear();
        setFlag(m_isLoadingRTDB, false, &FirebaseService::rtdbChanged);
        co_return;
    }
    QString token;
    try {
        token = co_await accessToken();
    } catch (const std::exception&) {
        clear();
        setFlag(m_isLoadingRTDB, false, &FirebaseService::rtdbChanged);
        co_return;
    }
    http::Pipeline pipeline(url);
    pipeline.setTimeout(m_options.requestTimeout);
    http::Response answer;
    try {
        http::Request get(getMethod, QString(), std::nullopt, {{"Authorization", "Bearer " + token.toUtf8()}});
        answer = co_await pipeline.send(std::move(get));
    } catch (const std::exception&) {
        clear();
        setFlag(m_isLoadingRTDB, false, &FirebaseService::rtdbChanged);
        co_return;
    }
    if (answer.statusCode == 200) {
        readObject(answer.body, [&](const json::Object& object) {
            QStringList keys;
            object.value().forEachMember([&keys](const QString& key, const json::Value&) { keys.append(key); });
            std::sort(keys.begin(), keys.end(),
                      [](const QString& a, const QString& b) { return compareCodePoints(a, b) < 0; });
            m_rtdbStructure = RTDBStructure{keys};
            emit rtdbChanged();
        });
    }
    setFlag(m_isLoadingRTDB, false, &FirebaseService::rtdbChanged);
}

QCoro::Task<> FirebaseService::loadProject()
{
    if (m_projectId.isEmpty())
        co_return;
    setFlag(m_isLoadingProject, true, &FirebaseService::projectChanged);
    const QString projectId = m_projectId;
    try {
        const QString url = m_options.endpoints.management + QStringLiteral("/v1beta1/projects/") + projectId;
        const QByteArray body = co_await request(url, getMethod);
        readObject(body, [&](const json::Object& object) {
            m_project = FirebaseProject::fromJSON(object.value(), projectId);
            emit projectChanged();
        });
    } catch (const std::exception&) {
        // Best effort: the earlier project stays.
    }
    setFlag(m_isLoadingProject, false, &FirebaseService::projectChanged);
}

// ---- score ----

void FirebaseService::computeHealthScore()
{
    FirebaseHealthScore score;
    score.firestoreScore = m_collections.isEmpty() ? 0 : 20;
    const qint64 users = m_authSummary.totalUsers;
    if (users >= 1) {
        const double ratio = double(m_authSummary.emailVerifiedCount) / double(users);
        const int base = ratio > 0.8 ? 15 : ratio > 0.5 ? 8 : 0;
        score.authScore = base + (m_authSummary.mfaEnabled ? 5 : 0);
    }
    if (!m_hostingReleases.isEmpty()) {
        const auto released = googleTime(m_hostingReleases.first().releaseTime);
        score.hostingScore = released && *released > time::now().addSecs(-604800) ? 15 : 5;
    }
    const qsizetype count = m_functions.size();
    const qsizetype failed = std::count_if(m_functions.cbegin(), m_functions.cend(),
                                           [](const CloudFunction& f) { return f.state == u"FAILED"; });
    if (count > 0)
        score.functionsScore = failed == 0 ? 20 : failed < count / 2 ? 10 : 0;
    score.storageScore = m_buckets.isEmpty() ? 0 : 15;
    if (m_activeRuleset) {
        switch (m_activeRuleset->openAccessLevel()) {
        case RulesAccessLevel::secure: score.rulesScore = 10; break;
        case RulesAccessLevel::reviewNeeded: score.rulesScore = 5; break;
        case RulesAccessLevel::open: score.rulesScore = 0; break;
        }
    }
    m_healthScore = score;
    emit healthScoreChanged();
}

} // namespace pellory::firebase
