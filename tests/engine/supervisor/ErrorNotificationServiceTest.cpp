#include "engine/supervisor/ErrorNotificationService.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace pellory;
using Service = ErrorNotificationService::Service;
using Severity = ErrorNotificationService::Severity;

namespace {

// Records what the service shows; the profile answer is settable.
struct RecordingPresenter : ErrorPresenter {
    struct Toast {
        QString message;
        ToastStyle style;
    };
    QList<Toast> toasts;
    QList<std::pair<QString, QString>> immediate;
    QList<std::pair<QString, QString>> batched;
    bool allowErrors = true;

    void showToast(const QString& message, ToastStyle style) override { toasts.append({message, style}); }
    bool shouldNotifyIntegrationError() override { return allowErrors; }
    void postNowWhenAuthorized(const QString& title, const QString& body) override { immediate.append({title, body}); }
    void enqueueBatchedWarning(const QString& title, const QString& body) override { batched.append({title, body}); }
};

class ErrorNotificationServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        service.setPresenter(presenter);
        service.setClock([this] { return now; });
    }
    void advance(int seconds) { now = now.addSecs(seconds); }

    ErrorNotificationService service;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    QDateTime now = QDateTime(QDate(2025, 3, 4), QTime(9, 0), Qt::UTC);
};

} // namespace

TEST_F(ErrorNotificationServiceTest, WordsEachStatusBySeverity)
{
    struct Case {
        Service service;
        int status;
        int toasts;
        const char* message;
    };
    const Case cases[] = {
        {Service::github, 401, 1, "Github authentication failed — please reconnect."},
        {Service::vercel, 403, 1, "Vercel authentication failed — please reconnect."},
        {Service::stripe, 402, 1, "Stripe usage budget exceeded."},
        {Service::linear, 429, 1, "Linear rate limit reached — retrying shortly."},
        {Service::engine, 503, 0, "Engine server error."},
        {Service::engine, 404, 0, "Engine request failed (404)."},
        {Service::postHog, 429, 1, "Posthog rate limit reached — retrying shortly."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        presenter->toasts.clear();
        service.reportHTTPError(c.service, c.status);
        ASSERT_EQ(presenter->toasts.size(), c.toasts);
        if (c.toasts)
            EXPECT_EQ(presenter->toasts[0].message, c.message);
        const QString key = ErrorNotificationService::serviceName(c.service) + "." + QString::number(c.status);
        EXPECT_TRUE(service.recentErrors().contains(key)) << key.toStdString();
    }
}

TEST_F(ErrorNotificationServiceTest, ErrorsNotifyAtOnceAndWarningsAreBatched)
{
    service.reportHTTPError(Service::github, 401);
    ASSERT_EQ(presenter->immediate.size(), 1);
    EXPECT_EQ(presenter->immediate[0].first, "Github Error");
    EXPECT_EQ(presenter->immediate[0].second, "Github authentication failed — please reconnect.");
    EXPECT_EQ(presenter->toasts[0].style, ErrorPresenter::ToastStyle::error);

    service.reportHTTPError(Service::sentry, 429);
    ASSERT_EQ(presenter->batched.size(), 1);
    EXPECT_EQ(presenter->batched[0].first, "Sentry Warning");
    EXPECT_EQ(presenter->toasts[1].style, ErrorPresenter::ToastStyle::warning);

    // A profile that holds errors back still shows the toast.
    presenter->allowErrors = false;
    service.reportHTTPError(Service::notion, 403);
    EXPECT_EQ(presenter->immediate.size(), 1);
    EXPECT_EQ(presenter->toasts.size(), 3);
}

TEST_F(ErrorNotificationServiceTest, RepeatsWithinTheWindowAreDroppedWithoutRenewingIt)
{
    service.reportHTTPError(Service::github, 401);
    advance(100);
    service.reportHTTPError(Service::github, 401); // dropped
    service.reportHTTPError(Service::github, 403); // another key
    EXPECT_EQ(presenter->toasts.size(), 2);
    advance(201); // 301 s after the first report
    service.reportHTTPError(Service::github, 401);
    EXPECT_EQ(presenter->toasts.size(), 3);
    advance(299);
    service.reportHTTPError(Service::github, 401);
    EXPECT_EQ(presenter->toasts.size(), 3);
}

TEST_F(ErrorNotificationServiceTest, EventsWithoutStatusShareTheZeroKey)
{
    QSignalSpy changed(&service, &ErrorNotificationService::recentErrorsChanged);
    service.report({Service::slack, Severity::error, "first", std::nullopt, std::nullopt});
    service.report({Service::slack, Severity::error, "second", std::nullopt, std::nullopt});
    ASSERT_EQ(presenter->toasts.size(), 1);
    EXPECT_EQ(presenter->toasts[0].message, "first");
    EXPECT_TRUE(service.recentErrors().contains("slack.0"));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ErrorNotificationServiceTest, ServiceNamesAndCapitalisation)
{
    EXPECT_EQ(ErrorNotificationService::serviceName(Service(14)), "postHog");
    EXPECT_EQ(ErrorNotificationService::capitalizedName(Service(14)), "Posthog");
    EXPECT_EQ(ErrorNotificationService::serviceName(Service::engine), "engine");
    EXPECT_EQ(ErrorNotificationService::serviceName(Service::database), "database");
    EXPECT_EQ(ErrorNotificationService::serviceFromName("calendar"), Service::calendar);
    EXPECT_EQ(ErrorNotificationService::serviceFromName("Calendar"), std::nullopt);
}
