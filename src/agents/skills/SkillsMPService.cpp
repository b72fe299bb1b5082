#include "agents/skills/SkillsMPService.h"

#include "core/http/HttpPipeline.h"
#include "core/http/UrlEncoding.h"
#include "core/json/Json.h"
#include "core/settings/Settings.h"

#include <QJsonArray>
#include <QMutex>
#include <QStringDecoder>

#include <chrono>

#ifndef PELLORY_SKILLSMP_BASE_URL
#define PELLORY_SKILLSMP_BASE_URL "https://skillsmp.com/api/v1/"
#endif
#ifndef PELLORY_SKILLSMP_API_KEY
#define PELLORY_SKILLSMP_API_KEY ""
#endif

namespace pellory::agents {

using engine::SkillsMPItem;
using namespace Qt::StringLiterals;

namespace {

QUrl& baseOverride()
{
    static QUrl url;
    return url;
}
QString& keyOverride()
{
    static QString key;
    return key;
}
QUrl& rawBase()
{
    static QUrl url(QStringLiteral("https://raw.githubusercontent.com"));
    return url;
}

// Read by the screen while a search answer writes them: one lock keeps the pair whole.
struct RateFigures {
    QMutex mutex;
    std::optional<qint64> remaining;
    std::optional<qint64> limit;
};
RateFigures& rates()
{
    static RateFigures figures;
    return figures;
}

QString errorText(SkillsMPService::ServiceError::Kind kind, int code)
{
    using Kind = SkillsMPService::ServiceError::Kind;
    switch (kind) {
    case Kind::invalidAPIKey: return QStringLiteral("Invalid SkillsMP API key.");
    case Kind::quotaExceeded: return QStringLiteral("Daily quota exceeded (500 requests/day).");
    case Kind::missingQuery: return QStringLiteral("Search query is required.");
    case Kind::httpError: break;
    }
    return QStringLiteral("SkillsMP API error (HTTP %1).").arg(code);
}

// The answers' envelopes: every key required but "score"; unknown keys ignored.
struct SearchData {
    QList<SkillsMPItem> skills;
    static SearchData fromJson(const json::Value& value) { return {value.object().required<QList<SkillsMPItem>>("skills"_L1)}; }
};
struct SearchEnvelope {
    SearchData data;
    static SearchEnvelope fromJson(const json::Value& value) { return {value.object().required<SearchData>("data"_L1)}; }
};
struct AIResult {
    std::optional<double> score;
    SkillsMPItem skill;
    static AIResult fromJson(const json::Value& value)
    {
        const json::Object o = value.object();
        AIResult r;
        r.score = o.optional<double>("score"_L1);
        r.skill = o.required<SkillsMPItem>("skill"_L1);
        return r;
    }
};
struct AISearchData {
    QList<AIResult> data;
    static AISearchData fromJson(const json::Value& value) { return {value.object().required<QList<AIResult>>("data"_L1)}; }
};
struct AISearchEnvelope {
    AISearchData data;
    static AISearchEnvelope fromJson(const json::Value& value) { return {value.object().required<AISearchData>("data"_L1)}; }
};

QList<SkillsMPItem> decodeKeywordAnswer(const QByteArray& body)
{
    return json::decode<SearchEnvelope>(QByteArrayView(body)).data.skills;
}

// The service's order stands: the score is read and not used.
QList<SkillsMPItem> decodeAIAnswer(const QByteArray& body)
{
    QList<SkillsMPItem> skills;
    for (AIResult& result : json::decode<AISearchEnvelope>(QByteArrayView(body)).data.data)
        skills.append(std::move(result.skill));
    return skills;
}

} // namespace

SkillsMPService::ServiceError::ServiceError(Kind kind, int statusCode)
    : std::runtime_error(errorText(kind, statusCode).toStdString())
    , m_kind(kind)
    , m_statusCode(statusCode)
{
}

QUrl SkillsMPService::baseURL()
{
    if (!baseOverride().isEmpty())
        return baseOverride();
    const QByteArray fromEnvironment = qgetenv("PELLORY_SKILLSMP_BASE_URL");
    return QUrl(fromEnvironment.isEmpty() ? QStringLiteral(PELLORY_SKILLSMP_BASE_URL) : QString::fromUtf8(fromEnvironment));
}

QString SkillsMPService::apiKey()
{
    if (!keyOverride().isEmpty())
        return keyOverride();
    const QByteArray fromEnvironment = qgetenv("PELLORY_SKILLSMP_API_KEY");
    return fromEnvironment.isEmpty() ? QStringLiteral(PELLORY_SKILLSMP_API_KEY) : QString::fromUtf8(fromEnvironment);
}

void SkillsMPService::setBaseURL(const QUrl& url)
{
    baseOverride() = url;
}

void SkillsMPService::setAPIKey(const QString& key)
{
    keyOverride() = key;
}

void SkillsMPService::setRawContentBase(const QUrl& url)
{
    rawBase() = url.isEmpty() ? QUrl(QStringLiteral("https://raw.githubusercontent.com")) : url;
}

std::optional<qint64> SkillsMPService::parseRateHeader(std::optional<QByteArray> value)
{
    if (!value || value->isEmpty())
        return std::nullopt;
    QByteArrayView digits(*value);
    if (digits.front() == '+' || digits.front() == '-')
        digits = digits.sliced(1);
    if (digits.isEmpty())
        return std::nullopt;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    // The sign is part of the number; '+' is not something toLongLong reads.
    bool ok = false;
    const qint64 number = value->front() == '+' ? digits.toLongLong(&ok) : value->toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

std::optional<qint64> SkillsMPService::dailyRemaining()
{
    QMutexLocker lock(&rates().mutex);
    return rates().remaining;
}

std::optional<qint64> SkillsMPService::dailyLimit()
{
    QMutexLocker lock(&rates().mutex);
    return rates().limit;
}

QCoro::Task<QList<SkillsMPItem>> SkillsMPService::search(QString query, bool aiMode, std::stop_token stop)
{
    const QString key = apiKey();
    http::Hooks hooks;
    hooks.credentials = [key] { return http::HeaderList{{"Authorization", "Bearer " + key.toUtf8()}}; };
    const http::Pipeline pipeline(baseURL(), hooks);
    http::Request request("GET", (aiMode ? u"skills/ai-search?q="_s : u"skills/search?q="_s) + http::encodeQueryValue(query));
    request.timeout = std::chrono::seconds(60);
    const http::Response answer = co_await pipeline.send(std::move(request), stop);
    {
        const std::optional<qint64> remaining = parseRateHeader(answer.header("X-RateLimit-Daily-Remaining"));
        const std::optional<qint64> limit = parseRateHeader(answer.header("X-RateLimit-Daily-Limit"));
        QMutexLocker lock(&rates().mutex);
        rates().remaining = remaining;
        rates().limit = limit;
    }
    switch (answer.statusCode) {
    case 200: break;
    case 401: throw ServiceError(ServiceError::Kind::invalidAPIKey, 401);
    case 429: throw ServiceError(ServiceError::Kind::quotaExceeded, 429);
    case 400: throw ServiceError(ServiceError::Kind::missingQuery, 400);
    default: throw ServiceError(ServiceError::Kind::httpError, answer.statusCode);
    }
    QList<SkillsMPItem> skills = aiMode ? decodeAIAnswer(answer.body) : decodeKeywordAnswer(answer.body);
    saveCachedSkills(skills);
    co_return skills;
}

std::optional<QUrl> SkillsMPService::rawSkillMarkdownURL(const std::optional<QString>& githubUrl)
{
    if (!githubUrl)
        return std::nullopt;
    const QUrl url(*githubUrl, QUrl::StrictMode);
    if (!url.isValid() || url.host(QUrl::FullyEncoded) != u"github.com")
        return std::nullopt;
    const QStringList parts = url.path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts);
    if (parts.size() < 4 || parts.at(2) != u"tree")
        return std::nullopt;
    const QString rest = parts.mid(4).join(u'/');
    QUrl raw(QStringLiteral("https://raw.githubusercontent.com"));
    raw.setPath(QStringLiteral("/%1/%2/%3/%4/SKILL.md").arg(parts.at(0), parts.at(1), parts.at(3), rest),
                QUrl::TolerantMode);
    return raw;
}

QString SkillsMPService::fallbackMarkdown(const SkillsMPItem& item)
{
    QString quoted = item.description.value_or(item.name);
    quoted.replace(u'"', u'\'');
    const QString body = item.description ? *item.description : QStringLiteral("Skill: ") + item.name;
    return QStringLiteral("---\nname: %1\ndescription: \"%2\"\n---\n").arg(item.name, quoted) + body;
}

QCoro::Task<QString> SkillsMPService::fetchSkillMarkdown(SkillsMPItem item, std::stop_token stop)
{
    const std::optional<QUrl> address = rawSkillMarkdownURL(item.githubUrl);
    if (!address)
        co_return fallbackMarkdown(item);
    const http::Pipeline pipeline(rawBase());
    http::Request request("GET", address->path(QUrl::FullyEncoded));
    request.timeout = std::chrono::seconds(8);
    std::optional<http::Response> answer;
    try {
        answer = co_await pipeline.send(std::move(request), stop);
    } catch (const http::TransportError&) {
        co_return fallbackMarkdown(item);
    }
    if (answer->statusCode != 200 || answer->body.isEmpty())
        co_return fallbackMarkdown(item);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(answer->body);
    if (decoder.hasError())
        co_return fallbackMarkdown(item);
    co_return text;
}

QList<SkillsMPItem> SkillsMPService::loadCachedSkills()
{
    const std::optional<QString> stored = Settings::app().find<QString>(QString::fromLatin1(cacheKey));
    if (!stored)
        return {};
    try {
        return json::decode<QList<SkillsMPItem>>(QByteArrayView(stored->toUtf8()));
    } catch (const std::exception&) {
        return {};
    }
}

void SkillsMPService::saveCachedSkills(const QList<SkillsMPItem>& skills)
{
    QJsonArray array;
    for (const SkillsMPItem& skill : skills)
        array.append(skill.toJson());
    Settings::app().setValue<QString>(QString::fromLatin1(cacheKey), QString::fromUtf8(json::serialize(array)));
}

} // namespace pellory::agents
