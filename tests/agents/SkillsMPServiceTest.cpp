// The skills marketplace client against a fake marketplace and a fake raw-content host.

#include "agents/skills/SkillsMPService.h"
#include "core/json/Json.h"
#include "core/settings/Settings.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <chrono>

namespace pellory::agents {
namespace {

using engine::SkillsMPItem;
using test::FakeHttpServer;
using namespace std::chrono_literals;

// Loopback answers are quick; the margin is for a loaded machine running many tests at once.
template<typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(30))
{
    return test::runTask(std::move(task), timeout);
}

SkillsMPItem makeItem(const char* id, const char* name)
{
    SkillsMPItem item;
    item.id = QString::fromLatin1(id);
    item.name = QString::fromLatin1(name);
    return item;
}

const QByteArray twoSkills =
    R"({"data":{"skills":[{"id":"1","name":"PDF","githubUrl":"https://github.com/acme/skills/tree/main/pdf"},)"
    R"({"id":"2","name":"Sheets","stars":4,"extra":true}]}})";

class SkillsMP : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::setAppFilePath(dir.filePath("settings.ini"));
        SkillsMPService::setBaseURL(server.url("/api/v1/"));
        SkillsMPService::setAPIKey(QStringLiteral("sk_test_key"));
        SkillsMPService::setRawContentBase(raw.baseUrl());
    }
    void TearDown() override
    {
        SkillsMPService::setBaseURL({});
        SkillsMPService::setAPIKey({});
        SkillsMPService::setRawContentBase({});
        Settings::setAppFilePath({});
    }
    QString cached() const { return Settings::app().value(QString::fromLatin1(SkillsMPService::cacheKey), "<none>"); }

    test::ScratchDir dir;
    FakeHttpServer server;
    FakeHttpServer raw;
};

TEST_F(SkillsMP, KeywordAndAISearchSendOneQueryItemAndTheKey)
{
    server.on("/api/v1/skills/search", FakeHttpServer::Response::json(200, twoSkills));
    server.on("/api/v1/skills/ai-search",
              FakeHttpServer::Response::json(200, R"({"data":{"data":[{"score":0.2,"skill":{"id":"a","name":"Low"}},)"
                                                  R"({"score":0.9,"skill":{"id":"b","name":"High"}},{"skill":{"id":"c","name":"None"}}]}})"));
    const QList<SkillsMPItem> keyword = runTask(SkillsMPService::search(QStringLiteral("pdf tools"), false));
    ASSERT_EQ(keyword.size(), 2);
    EXPECT_EQ(keyword.at(1).name, "Sheets");
    const QList<SkillsMPItem> ai = runTask(SkillsMPService::search(QStringLiteral("pdf"), true));
    ASSERT_EQ(ai.size(), 3);
    EXPECT_EQ(ai.at(0).name, "Low");
    EXPECT_EQ(ai.at(1).name, "High");

    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests().at(0).path(), "/api/v1/skills/search");
    EXPECT_EQ(server.requests().at(0).query(), "q=pdf%20tools");
    EXPECT_EQ(server.requests().at(0).header("Authorization"), "Bearer sk_test_key");
    EXPECT_EQ(server.requests().at(1).path(), "/api/v1/skills/ai-search");
    EXPECT_EQ(server.requests().at(1).query(), "q=pdf");
    EXPECT_EQ(SkillsMPService::loadCachedSkills().size(), 3) << "the last answer is the cache";
}

TEST_F(SkillsMP, EmptyListIsCachedAsEmptyArray)
{
    server.on("/api/v1/skills/search", FakeHttpServer::Response::json(200, R"({"data":{"skills":[]}})"));
    EXPECT_TRUE(runTask(SkillsMPService::search(QStringLiteral("x"), false)).isEmpty());
    EXPECT_EQ(cached(), "[]");
}

TEST_F(SkillsMP, StatusesGiveTheirTextsAndKeepTheCache)
{
    SkillsMPService::saveCachedSkills({makeItem("1", "Kept")});
    const std::pair<int, const char*> cases[] = {
        {401, "Invalid SkillsMP API key."},
        {429, "Daily quota exceeded (500 requests/day)."},
        {400, "Search query is required."},
        {503, "SkillsMP API error (HTTP 503)."},
    };
    for (const auto& [status, text] : cases) {
        server.enqueue(FakeHttpServer::Response::json(status, "{}"));
        try {
            runTask(SkillsMPService::search(QStringLiteral("x"), false));
            ADD_FAILURE() << status;
        } catch (const SkillsMPService::ServiceError& error) {
            EXPECT_STREQ(error.what(), text);
        }
    }
    EXPECT_EQ(SkillsMPService::loadCachedSkills().value(0).name, "Kept");
}

TEST_F(SkillsMP, WrongShapeFailsWithTheDecoderAndKeepsTheCache)
{
    SkillsMPService::saveCachedSkills({makeItem("1", "Kept")});
    server.on("/api/v1/skills/search",
              FakeHttpServer::Response::json(200, R"({"data":{"data":[]}})")
                  .header("X-RateLimit-Daily-Remaining", "9")
                  .header("X-RateLimit-Daily-Limit", "10"));
    try {
        runTask(SkillsMPService::search(QStringLiteral("x"), false));
        ADD_FAILURE() << "decoded";
    } catch (const json::DecodeError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains("skills")) << error.what();
    }
    EXPECT_EQ(SkillsMPService::loadCachedSkills().value(0).name, "Kept");
    EXPECT_EQ(SkillsMPService::dailyRemaining(), 9) << "figures are read before the body";
}

TEST_F(SkillsMP, RateFiguresFollowEveryAnswer)
{
    server.enqueue(FakeHttpServer::Response::json(200, twoSkills)
                       .header("X-RateLimit-Daily-Remaining", "487")
                       .header("X-RateLimit-Daily-Limit", "500"));
    server.enqueue(FakeHttpServer::Response::json(429, "{}"));
    runTask(SkillsMPService::search(QStringLiteral("x"), false));
    EXPECT_EQ(SkillsMPService::dailyRemaining(), 487);
    EXPECT_EQ(SkillsMPService::dailyLimit(), 500);
    EXPECT_THROW(runTask(SkillsMPService::search(QStringLiteral("x"), false)), SkillsMPService::ServiceError);
    EXPECT_EQ(SkillsMPService::dailyRemaining(), std::nullopt);
    EXPECT_EQ(SkillsMPService::dailyLimit(), std::nullopt);
}

TEST(SkillsMPRateHeader, SignAndAsciiDigitsOnly)
{
    const std::pair<std::optional<QByteArray>, std::optional<qint64>> cases[] = {
        {QByteArray("487"), 487}, {QByteArray("+12"), 12},        {QByteArray("-3"), -3},
        {QByteArray("12abc"), {}}, {QByteArray(" 12"), {}},       {QByteArray(""), {}},
        {std::nullopt, {}},        {QByteArray("+"), {}},          {QByteArray("99999999999999999999"), {}},
        {QByteArray("\xd9\xa1\xd9\xa2"), {}},
    };
    for (const auto& [value, number] : cases)
        EXPECT_EQ(SkillsMPService::parseRateHeader(value), number) << value.value_or("<absent>").toStdString();
}

TEST(SkillsMPRawAddress, TreeLinksOnGitHubOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://github.com/acme/skills/tree/main/pdf/extract", "https://raw.githubusercontent.com/acme/skills/main/pdf/extract/SKILL.md"},
        {"https://github.com/acme/skills/tree/main", "https://raw.githubusercontent.com/acme/skills/main//SKILL.md"},
        {"https://github.com/acme/skills/blob/main/pdf", ""},
        {"https://github.com/acme/skills", ""},
        {"https://www.github.com/acme/skills/tree/main/pdf", ""},
        {"https://gitlab.com/acme/skills/tree/main/pdf", ""},
    };
    for (const auto& [link, address] : cases) {
        const std::optional<QUrl> url = SkillsMPService::rawSkillMarkdownURL(QString::fromLatin1(link));
        EXPECT_EQ(url ? url->toString() : QString(), QString::fromLatin1(address)) << link;
    }
    EXPECT_EQ(SkillsMPService::rawSkillMarkdownURL(std::nullopt), std::nullopt);
}

TEST(SkillsMPFallback, ExactShape)
{
    SkillsMPItem deploy = makeItem("d", "Deploy");
    EXPECT_EQ(SkillsMPService::fallbackMarkdown(deploy), "---\nname: Deploy\ndescription: \"Deploy\"\n---\nSkill: Deploy");
    deploy.description = QStringLiteral("Ships \"fast\"");
    EXPECT_EQ(SkillsMPService::fallbackMarkdown(deploy),
              "---\nname: Deploy\ndescription: \"Ships 'fast'\"\n---\nShips \"fast\"");
}

TEST_F(SkillsMP, DocumentFromRawHostElseFallback)
{
    SkillsMPItem item = makeItem("1", "PDF");
    item.githubUrl = QStringLiteral("https://github.com/acme/skills/tree/main/pdf/extract");
    const QString fallback = SkillsMPService::fallbackMarkdown(item);

    raw.enqueue(FakeHttpServer::Response::text(200, "# PDF skill"));
    EXPECT_EQ(runTask(SkillsMPService::fetchSkillMarkdown(item)), "# PDF skill");
    EXPECT_EQ(raw.requests().at(0).path(), "/acme/skills/main/pdf/extract/SKILL.md");
    EXPECT_TRUE(raw.requests().at(0).header("Authorization").isEmpty()) << "the marketplace key stays with the marketplace";

    for (FakeHttpServer::Response answer : {FakeHttpServer::Response::text(404, "missing"),
                                            FakeHttpServer::Response::text(200, ""),
                                            FakeHttpServer::Response::text(200, "caf\xe9")}) {
        raw.enqueue(answer);
        EXPECT_EQ(runTask(SkillsMPService::fetchSkillMarkdown(item)), fallback);
    }
    item.githubUrl = QStringLiteral("https://github.com/acme/skills/blob/main/pdf");
    EXPECT_EQ(runTask(SkillsMPService::fetchSkillMarkdown(item)), fallback);
    EXPECT_EQ(raw.requests().size(), 4);
}

TEST_F(SkillsMP, SlowDocumentGivesFallback)
{
    SkillsMPItem item = makeItem("1", "PDF");
    item.githubUrl = QStringLiteral("https://github.com/acme/skills/tree/main/pdf");
    raw.enqueue(FakeHttpServer::Response::never());
    EXPECT_EQ(runTask(SkillsMPService::fetchSkillMarkdown(item)), SkillsMPService::fallbackMarkdown(item));
}

TEST_F(SkillsMP, DamagedCacheGivesEmptyList)
{
    for (const char* stored : {"{\"a\":1}", "[{\"name\":\"no id\"}]", "not json"}) {
        Settings::app().setValue(QString::fromLatin1(SkillsMPService::cacheKey), stored);
        EXPECT_TRUE(SkillsMPService::loadCachedSkills().isEmpty()) << stored;
    }
}

TEST(SkillsMPSettings, EnvironmentOverridesTheBuildValues)
{
    EXPECT_TRUE(SkillsMPService::baseURL().toString().endsWith("/api/v1/"));
    qputenv("PELLORY_SKILLSMP_BASE_URL", "http://127.0.0.1:9/api/v1/");
    qputenv("PELLORY_SKILLSMP_API_KEY", "env-key");
    EXPECT_EQ(SkillsMPService::baseURL(), QUrl("http://127.0.0.1:9/api/v1/"));
    EXPECT_EQ(SkillsMPService::apiKey(), "env-key");
    qunsetenv("PELLORY_SKILLSMP_BASE_URL");
    qunsetenv("PELLORY_SKILLSMP_API_KEY");
}

} // namespace
} // namespace pellory::agents
