// Sentry's wire records: what decodes, what fails the list, and the derived
// icons, colours and sparkline.
#include "integrations/sentry/SentryRecords.h"
#include "support/FakeSentry.h"

#include <gtest/gtest.h>

using namespace pellory::sentry;
using pellory::test::FakeSentry;
using pellory::json::DecodeError;
using pellory::json::decode;

TEST(SentryRecords, IssueKeepsItsCountTextAndOptionalParts)
{
    const auto issues = decode<QList<SentryIssue>>(QByteArray('[' + FakeSentry::issue("1", "error", "unresolved", "\"98765432109876543210\"",
        R"J("metadata":{"function":"handler","functionName":"ignored"},"stats":{"24h":[[1717200000,2],[1717203600],[1717207200,5]]})J") + ']'));
    ASSERT_EQ(issues.size(), 1);
    EXPECT_EQ(issues[0].count, "98765432109876543210");
    EXPECT_EQ(issues[0].countValue(), 0);
    EXPECT_FALSE(issues[0].assignedTo);
    ASSERT_TRUE(issues[0].metadata);
    EXPECT_EQ(issues[0].metadata->functionName, QStringLiteral("handler"));
    EXPECT_EQ(issues[0].sparkline(), (QList<double>{2, 5}));
    EXPECT_EQ(issues[0].toJson().value("metadata").toObject().value("function").toString(), "handler");
}

TEST(SentryRecords, MissingRequiredPartsFailTheList)
{
    const QByteArray noProject = R"J([{"id":"1","shortId":"A","title":"t","culprit":"c","level":"error","status":"unresolved","count":"1","userCount":1,"firstSeen":"f","lastSeen":"l","permalink":"p"}])J";
    EXPECT_THROW((void)decode<QList<SentryIssue>>(noProject), DecodeError);
    EXPECT_THROW((void)decode<QList<SentryRelease>>(QByteArray(R"J([{"id":1,"version":"1","dateCreated":"d","commitCount":0,"deployCount":0,"newGroups":0}])J")), DecodeError);
    EXPECT_NO_THROW((void)decode<QList<SentryRelease>>(QByteArray(R"J([{"id":1,"version":"1","dateCreated":"d","commitCount":0,"deployCount":0,"newGroups":0,"projects":[]}])J")));
    EXPECT_THROW((void)decode<QList<SentryMetricAlertRule>>(QByteArray(R"J([{"id":"r","name":"n","aggregate":"a","timeWindow":60,"projects":[],"dateCreated":"d"}])J")), DecodeError);
    EXPECT_THROW((void)decode<QList<SentryMetricAlertRule>>(QByteArray(R"J([{"id":"r","name":"n","aggregate":"a","timeWindow":"60","triggers":[],"projects":[],"dateCreated":"d"}])J")), DecodeError);
    EXPECT_NO_THROW((void)decode<QList<SentryCronMonitor>>(QByteArray(R"J([{"id":"m","slug":"s","name":"n","status":"ok"}])J")));
}

TEST(SentryRecords, LevelAndMonitorLooks)
{
    SentryIssue issue;
    const std::tuple<const char*, const char*, const char*> levels[] = {
        {"fatal", "xmark.octagon.fill", "hvDanger"}, {"error", "exclamationmark.triangle.fill", "#E6661A"},
        {"warning", "exclamationmark.circle.fill", "hvWarning"}, {"info", "info.circle.fill", "hvSecondary"},
        {"Fatal", "circle", "secondary"}};
    for (const auto& [level, icon, colour] : levels) {
        issue.level = QString::fromLatin1(level);
        EXPECT_EQ(issue.levelIcon(), icon) << level;
        EXPECT_EQ(issue.levelColor(), colour) << level;
    }
    SentryCronMonitor monitor;
    const std::tuple<const char*, const char*, const char*> statuses[] = {
        {"ok", "checkmark.circle.fill", "hvSuccess"}, {"active", "checkmark.circle.fill", "hvSuccess"},
        {"error", "xmark.circle.fill", "hvDanger"}, {"missed", "clock.badge.exclamationmark", "hvWarning"},
        {"timeout", "timer.circle", "hvDanger"}, {"disabled", "pause.circle", "secondary"}, {"Active", "circle", "secondary"}};
    for (const auto& [status, icon, colour] : statuses) {
        monitor.status = QString::fromLatin1(status);
        EXPECT_EQ(monitor.statusIcon(), icon) << status;
        EXPECT_EQ(monitor.statusColor(), colour) << status;
    }
    EXPECT_EQ((SentryQuotaCategory{"replay", 0, 0}).categoryColor(), "#B34DE6");
    SentryMetricAlertRule rule;
    rule.triggers = {{"t", "Warning", 1.5}};
    EXPECT_TRUE(rule.hasWarningTrigger());
    EXPECT_FALSE(rule.hasCriticalTrigger());
}
