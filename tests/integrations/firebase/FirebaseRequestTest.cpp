// The authorised request and the texts of its refusals.

#include "FirebaseFixture.h"

using namespace pellory;
using namespace pellory::test;

class FirebaseRequestTest : public FirebaseFixture {
protected:
    QString url(const char* path) const { return google.base("management") + QLatin1StringView(path); }
};

TEST_F(FirebaseRequestTest, AGetCarriesTheBearerAndJsonContentTypeAndNoBody)
{
    google.server.on("/management/v1beta1/projects/demo", Response::json(200, R"({"projectId":"demo"})"));
    configure();
    const QByteArray body = runTask(service->request(url("/v1beta1/projects/demo"), "GET"));
    EXPECT_EQ(body, QByteArray(R"({"projectId":"demo"})"));
    const auto requests = google.requestsTo("/management/v1beta1/projects/demo");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().header("Authorization"), QByteArray("Bearer tok-1"));
    EXPECT_EQ(requests.first().header("Content-Type"), QByteArray("application/json"));
    EXPECT_TRUE(requests.first().body.isEmpty());
}

struct Refusal {
    const char* name;
    int status;
    QByteArray contentType;
    QByteArray body;
    std::optional<QString> text; // none: a success
};

class FirebaseRefusalTest : public FirebaseRequestTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FirebaseRefusalTest, StatusAndBodyGiveTheErrorText)
{
    const Refusal& refusal = GetParam();
    Response answer(refusal.status);
    if (!refusal.contentType.isEmpty())
        answer.header("Content-Type", refusal.contentType);
    google.server.on("/management/probe", answer.body(refusal.body));
    configure();
    if (!refusal.text) {
        EXPECT_EQ(runTask(service->request(url("/probe"), "GET")), refusal.body);
        return;
    }
    EXPECT_EQ(failureOf(service->request(url("/probe"), "GET")), *refusal.text);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FirebaseRefusalTest,
    ::testing::Values(
        Refusal{"noContent", 204, {}, {}, std::nullopt},
        Refusal{"edgeOfSuccess", 299, "text/plain", "fine", std::nullopt},
        Refusal{"redirectStatus", 300, "text/plain", "choices", QStringLiteral("Firebase API error 300: choices")},
        Refusal{"forbiddenText", 403, "application/json", R"({"error":"…denied"})",
                QStringLiteral("Firebase API error 403: …denied")},
        Refusal{"errorNumber", 429, "application/json", R"({"error":42})", QStringLiteral("Firebase API error 429: 42")},
        Refusal{"errorObject", 404, "application/json", R"({"error":{"code":404,"message":"gone"}})",
                QStringLiteral(R"(Firebase API error 404: {"code":404,"message":"gone"})")},
        Refusal{"html", 500, "text/html", "<html><body>Oops</body></html>",
                QStringLiteral("Firebase API error 500: <html><body>Oops</body></html>")},
        Refusal{"emptyBody", 404, {}, {}, QStringLiteral("Firebase API error 404: ")},
        Refusal{"arrayBody", 400, "application/json", R"([{"error":"x"}])",
                QStringLiteral(R"(Firebase API error 400: [{"error":"x"}])")},
        Refusal{"notUtf8", 502, {}, "\xff\xfe", QStringLiteral("Firebase API error 502: ")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirebaseRequestTest, AnUnreadableAddressIsAnApiErrorZero)
{
    configure();
    EXPECT_EQ(failureOf(service->request(QStringLiteral("::no scheme"), "GET")),
              QStringLiteral("Firebase API error 0: Invalid URL"));
    // The token came first; the bad address sent nothing else.
    EXPECT_EQ(google.server.requests().size(), 1);
}

TEST_F(FirebaseRequestTest, ATransportFailurePassesThroughUnchanged)
{
    google.server.on("/management/drop", Response::drop());
    configure();
    runTask(service->accessToken());
    const QString text = failureOf(service->request(url("/drop"), "GET"));
    EXPECT_FALSE(text.startsWith(u"Firebase API error")) << text.toStdString();
    EXPECT_FALSE(text.isEmpty());
}
