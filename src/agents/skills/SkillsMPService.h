#pragma once

// The client of the outside skills marketplace: keyword and natural-language
// search, a skill's SKILL.md from GitHub's raw-content host, the last result
// list kept in the settings, and the daily request allowance the service
// reports. Static functions only; main thread.
//
//   const QList<engine::SkillsMPItem> found = co_await SkillsMPService::search("pdf", false);

#include "engine/protocol/SkillRecords.h"

#include <QByteArrayView>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>
#include <stdexcept>
#include <stop_token>

namespace pellory::agents {

class SkillsMPService {
public:
    SkillsMPService() = delete;

    // A failure the service answered with; what() is the text the screen shows.
    class ServiceError : public std::runtime_error {
    public:
        enum class Kind { httpError, invalidAPIKey, quotaExceeded, missingQuery };
        ServiceError(Kind kind, int statusCode);
        [[nodiscard]] Kind kind() const { return m_kind; }
        [[nodiscard]] int statusCode() const { return m_statusCode; }

    private:
        Kind m_kind;
        int m_statusCode;
    };

    static constexpr const char* cacheKey = "skillsmp_cached_skills_v1";

    // The API base (with its trailing slash) and key: the build's values,
    // overridden by PELLORY_SKILLSMP_BASE_URL and PELLORY_SKILLSMP_API_KEY.
    [[nodiscard]] static QUrl baseURL();
    [[nodiscard]] static QString apiKey();
    // Tests point the client elsewhere; an empty value restores the default.
    static void setBaseURL(const QUrl& url);
    static void setAPIKey(const QString& key);
    // Where raw SKILL.md documents are fetched from (GitHub's raw-content host by default).
    static void setRawContentBase(const QUrl& url);

    // The service's list for `query` in its order; throws ServiceError, the
    // transport's error or the decoder's. A result replaces the cache.
    static QCoro::Task<QList<engine::SkillsMPItem>> search(QString query, bool aiMode, std::stop_token stop = {});
    // The skill's SKILL.md, or a document made from the item when it cannot be had.
    static QCoro::Task<QString> fetchSkillMarkdown(engine::SkillsMPItem item, std::stop_token stop = {});

    [[nodiscard]] static QList<engine::SkillsMPItem> loadCachedSkills();
    static void saveCachedSkills(const QList<engine::SkillsMPItem>& skills);

    // The raw SKILL.md address of a GitHub "tree" link, if it is one.
    [[nodiscard]] static std::optional<QUrl> rawSkillMarkdownURL(const std::optional<QString>& githubUrl);
    [[nodiscard]] static QString fallbackMarkdown(const engine::SkillsMPItem& item);
    // A header value as a whole number: an optional sign and ASCII digits only.
    [[nodiscard]] static std::optional<qint64> parseRateHeader(std::optional<QByteArray> value);

    [[nodiscard]] static std::optional<qint64> dailyRemaining();
    [[nodiscard]] static std::optional<qint64> dailyLimit();
};

} // namespace pellory::agents
