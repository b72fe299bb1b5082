#include "app/AppTestSupport.h"

#include "data/integrations/IntegrationCatalog.h"

#include <QSignalSpy>

using namespace pellory;

namespace {

class AnalyticsServiceTest : public pellory::test::AppTest {
protected:
    std::unique_ptr<AnalyticsService> makeService()
    {
        auto service = std::make_unique<AnalyticsService>(&Settings::app(), analytics::AnalyticsClient::shared());
        service->setClock([this] { return now; });
        return service;
    }
    QDateTime now = QDateTime(QDate(2025, 1, 1), QTime(12, 0), Qt::UTC);
};

} // namespace

TEST_F(AnalyticsServiceTest, FirstLaunchIsOnAndStoresTheSetting)
{
    auto service = makeService();
    EXPECT_TRUE(service->isEnabled());
    EXPECT_EQ(Settings::app().find<bool>("tollan.analyticsEnabled"), true);
    service->trackAppLaunched();
    ASSERT_EQ(sentNames(), QStringList{"app_launched"});
    const auto& parameters = transport->signals_[0].parameters;
    EXPECT_EQ(QStringList(parameters.keys()).size(), 3);
    EXPECT_FALSE(parameters.value("appVersion").isEmpty());
    EXPECT_FALSE(parameters.value("macOSVersion").isEmpty());
    EXPECT_EQ(parameters.value("arch"), QSysInfo::buildCpuArchitecture() == "x86_64" ? "intel" : parameters.value("arch"));
    EXPECT_EQ(transport->signals_[0].appId, "00000000-0000-0000-0000-000000000000");
}

TEST_F(AnalyticsServiceTest, StoredSettingIsReadAndOnlyABooleanCounts)
{
    struct Case {
        const char* name;
        std::function<void()> store;
        bool expected;
    };
    const Case cases[] = {
        {"false", [] { Settings::app().setValue("tollan.analyticsEnabled", false); }, false},
        {"text false counts as on", [] { Settings::app().setValue("tollan.analyticsEnabled", "false"); }, true},
        {"a number counts as on", [] { Settings::app().setValue("tollan.analyticsEnabled", 0); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.store();
        EXPECT_EQ(makeService()->isEnabled(), c.expected);
        EXPECT_EQ(Settings::app().find<bool>("tollan.analyticsEnabled"), c.expected);
    }
}

TEST_F(AnalyticsServiceTest, SessionsOfElevenSecondsOrMoreAreReported)
{
    auto service = makeService();
    struct Case {
        qint64 milliseconds;
        QStringList sent;
    };
    for (const auto& c : {Case{10900, {}}, Case{11000, {"session_ended"}}, Case{-5000, {}}}) {
        transport->signals_.clear();
        service->setSessionStartDate(now.addMSecs(-c.milliseconds));
        service->endSession();
        EXPECT_EQ(sentNames(), c.sent) << c.milliseconds;
        EXPECT_FALSE(service->sessionStartDate().has_value());
    }
    service->setSessionStartDate(now.addSecs(-11));
    service->endSession();
    EXPECT_EQ(transport->signals_.last().parameters.value("durationSeconds"), "11");
    // Ending without a session sends nothing.
    transport->signals_.clear();
    service->endSession();
    EXPECT_TRUE(transport->signals_.isEmpty());
}

TEST_F(AnalyticsServiceTest, NothingLeavesWhileTheSettingIsOff)
{
    auto service = makeService();
    service->setEnabled(false);
    service->trackAppLaunched();
    service->setSessionStartDate(now.addSecs(-100));
    service->endSession();
    service->send("anything");
    EXPECT_TRUE(transport->signals_.isEmpty());
    EXPECT_FALSE(service->sessionStartDate().has_value());
}

TEST_F(AnalyticsServiceTest, WithoutAnEndpointNothingLeaves)
{
    auto service = makeService();
    analytics::AnalyticsClient::shared().setEndpoint(QUrl());
    service->trackAppLaunched();
    EXPECT_TRUE(transport->signals_.isEmpty());
}

TEST(AnalyticsErrorCategory, FirstMatchingRowDecides)
{
    struct Case {
        const char* description;
        const char* category;
    };
    const Case cases[] = {
        {"Request Unauthorized", "auth_failed"},
        {"HTTP 401", "auth_failed"},
        {"the request timed out", "network_timeout"},
        {"Timeout while connecting", "network_timeout"},
        {"HTTP 429 Too Many Requests", "rate_limited"},
        {"Rate Limit exceeded", "rate_limited"},
        {"status 404", "not_found"},
        {"Not Found", "not_found"},
        {"Forbidden by rate limit", "auth_failed"},
        {"socket closed", "connection_error"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnalyticsService::errorCategory(QString(c.description)), c.category) << c.description;
}

TEST(AnalyticsErrorCategory, IntegrationErrorsGoByTheirCase)
{
    EXPECT_EQ(AnalyticsService::errorCategory(data::IntegrationError::invalidConfig()), "invalid_config");
    EXPECT_EQ(AnalyticsService::errorCategory(data::IntegrationError::connectionFailed()), "connection_failed");
    // A custom message that mentions a timeout is still the registry's own error.
    EXPECT_EQ(AnalyticsService::errorCategory(data::IntegrationError::custom("request timed out")), "connection_error");
    EXPECT_EQ(AnalyticsService::errorCategory(std::runtime_error("request timed out")), "network_timeout");
}
