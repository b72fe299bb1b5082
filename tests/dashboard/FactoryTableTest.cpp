// The factory's table, row by row as the dashboard's contract lists it, and
// the rules around it: exact matching, the placeholder, the connection id
// passed through and the read-only setting.
#include "dashboard/ComponentFactory.h"

#include "state/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace pellory::dashboard;

namespace {

struct ExpectedRow {
    int order;
    const char* id;
    const char* viewType;
    const char* catalogue; // "yes" / "no"
    const char* besides;   // "none", "rule", "default"
};

// Copied from the contract, not from the factory's source.
const ExpectedRow kExpected[] = {
    {1, "vercel-deployment-timeline", "VercelDeploymentTimelineWidget", "yes", "none"},
    {2, "vercel-project-overview", "VercelProjectOverviewWidget", "yes", "none"},
    {3, "vercel-domain-health", "VercelDomainHealthWidget", "yes", "none"},
    {4, "vercel-latest-deploy", "VercelLatestDeployCard", "yes", "none"},
    {5, "vercel-build-status", "VercelBuildStatusCard", "yes", "none"},
    {6, "vercel-env-vars", "VercelEnvVarsCard", "yes", "none"},
    {7, "vercel-project-stats", "VercelProjectStatsCard", "yes", "none"},
    {8, "vercel-status-badge", "VercelStatusBadge", "yes", "none"},
    {9, "vercel-deploy-count", "VercelDeployCountBadge", "yes", "none"},
    {10, "vercel-active-builds-badge", "VercelActiveBuildsBadge", "yes", "none"},
    {11, "vercel-failed-deploys-badge", "VercelFailedDeploysBadge", "yes", "none"},
    {12, "vercel-preview-deploys-badge", "VercelPreviewDeploysBadge", "no", "none"},
    {13, "vercel-build-success-rate-stat", "VercelBuildSuccessRateStat", "yes", "none"},
    {14, "vercel-avg-build-time-stat", "VercelAvgBuildTimeStat", "yes", "none"},
    {15, "vercel-preview-deploys-stat", "VercelPreviewDeploysStat", "yes", "none"},
    {16, "vercel-production-health-stat", "VercelProductionHealthStat", "yes", "none"},
    {17, "vercel-web-vitals-card", "VercelWebVitalsCard", "yes", "none"},
    {18, "vercel-rollback-card", "VercelRollbackCard", "yes", "none"},
    {19, "vercel-build-errors-card", "VercelBuildErrorsCard", "yes", "none"},
    {20, "vercel-preview-branches-card", "VercelPreviewBranchesCard", "yes", "none"},
    {21, "vercel-edge-config-card", "VercelEdgeConfigCard", "yes", "none"},
    {22, "vercel-function-regions-card", "VercelFunctionRegionsCard", "yes", "none"},
    {23, "vercel-cron-jobs-card", "VercelCronJobsCard", "yes", "none"},
    {24, "vercel-build-time-chart", "VercelBuildTimeChartWidget", "yes", "none"},
    {25, "vercel-deploy-frequency", "VercelDeployFrequencyWidget", "yes", "none"},
    {26, "vercel-web-vitals-widget", "VercelWebVitalsWidget", "yes", "none"},
    {27, "vercel-preview-deploy-widget", "VercelPreviewDeployWidget", "yes", "none"},
    {28, "vercel-build-logs-widget", "VercelBuildLogsWidget", "yes", "none"},
    {29, "vercel-edge-config-widget", "VercelEdgeConfigWidget", "yes", "none"},
    {30, "vercel-team-activity-widget", "VercelTeamActivityWidget", "yes", "none"},
    {31, "railway-services-widget", "RailwayServicesWidget", "yes", "none"},
    {32, "railway-deploy-card", "RailwayDeployCard", "yes", "none"},
    {33, "railway-status-badge", "RailwayStatusBadge", "yes", "none"},
    {34, "railway-projects-card", "RailwayProjectsCard", "no", "none"},
    {35, "railway-service-health-card", "RailwayServiceHealthCard", "no", "none"},
    {36, "railway-deploy-timeline", "RailwayDeployTimelineWidget", "no", "none"},
    {37, "render-services-widget", "RenderServicesWidget", "yes", "none"},
    {38, "render-deploy-card", "RenderDeployCard", "yes", "none"},
    {39, "render-status-badge", "RenderStatusBadge", "yes", "none"},
    {40, "render-database-health-card", "RenderDatabaseHealthCard", "no", "none"},
    {41, "render-cron-job-card", "RenderCronJobCard", "no", "none"},
    {42, "render-metrics-widget", "RenderMetricsWidget", "no", "none"},
    {43, "render-deploy-timeline-widget", "RenderDeployTimelineWidget", "no", "none"},
    {44, "render-domains-card", "RenderDomainsCard", "no", "none"},
    {45, "render-env-groups-card", "RenderEnvGroupsCard", "no", "none"},
    {46, "netlify-sites-widget", "NetlifySitesWidget", "yes", "none"},
    {47, "netlify-deploy-card", "NetlifyDeployCard", "yes", "none"},
    {48, "netlify-status-badge", "NetlifyStatusBadge", "yes", "none"},
    {49, "netlify-overview-card", "NetlifyOverviewCard", "no", "none"},
    {50, "netlify-bandwidth-card", "NetlifyBandwidthCard", "no", "none"},
    {51, "netlify-deploy-feed", "NetlifyDeployFeedWidget", "no", "none"},
    {52, "netlify-forms-card", "NetlifyFormsCard", "no", "none"},
    {53, "netlify-functions-card", "NetlifyFunctionsCard", "no", "none"},
    {54, "supabase-table-browser-widget", "SupabaseTableBrowserWidget", "yes", "none"},
    {55, "supabase-auth-widget", "SupabaseAuthWidget", "yes", "none"},
    {56, "supabase-storage-browser-widget", "SupabaseStorageBrowserWidget", "no", "none"},
    {57, "supabase-edge-functions-widget", "SupabaseEdgeFunctionsWidget", "no", "none"},
    {58, "supabase-project-card", "SupabaseProjectCard", "yes", "none"},
    {59, "supabase-storage-card", "SupabaseStorageCard", "yes", "none"},
    {60, "supabase-edge-functions-card", "SupabaseEdgeFunctionsCard", "yes", "none"},
    {61, "supabase-service-health-card", "SupabaseServiceHealthCard", "no", "none"},
    {62, "supabase-row-count-card", "SupabaseRowCountCard", "no", "none"},
    {63, "supabase-status-badge", "SupabaseStatusBadge", "yes", "none"},
    {64, "supabase-user-count-badge", "SupabaseUserCountBadge", "yes", "none"},
    {65, "supabase-db-size-badge", "SupabaseDBSizeBadge", "no", "none"},
    {66, "firebase-overview-widget", "FirebaseOverviewWidget", "yes", "none"},
    {67, "firebase-collections-browser", "FirebaseCollectionsBrowserWidget", "yes", "none"},
    {68, "firebase-auth-users-widget", "FirebaseAuthUsersWidget", "yes", "none"},
    {69, "firebase-hosting-timeline-widget", "FirebaseHostingTimelineWidget", "yes", "none"},
    {70, "firebase-functions-list-widget", "FirebaseFunctionsListWidget", "yes", "none"},
    {71, "firebase-storage-browser-widget", "FirebaseStorageBrowserWidget", "yes", "none"},
    {72, "firebase-firestore-card", "FirebaseFirestoreCard", "yes", "none"},
    {73, "firebase-auth-overview-card", "FirebaseAuthOverviewCard", "yes", "none"},
    {74, "firebase-functions-health-card", "FirebaseFunctionsHealthCard", "yes", "none"},
    {75, "firebase-storage-buckets-card", "FirebaseStorageBucketsCard", "yes", "none"},
    {76, "firebase-hosting-status-card", "FirebaseHostingStatusCard", "yes", "none"},
    {77, "firebase-rules-status-card", "FirebaseRulesStatusCard", "yes", "none"},
    {78, "firebase-status-badge", "FirebaseStatusBadge", "yes", "none"},
    {79, "firebase-auth-user-count-badge", "FirebaseAuthUserCountBadge", "yes", "none"},
    {80, "firebase-hosting-status-badge", "FirebaseHostingStatusBadge", "yes", "none"},
    {81, "firebase-function-health-badge", "FirebaseFunctionHealthBadge", "yes", "none"},
    {82, "linear-issue-list-widget", "LinearIssueListWidget", "yes", "none"},
    {83, "linear-cycle-progress-widget", "LinearCycleProgressWidget", "yes", "none"},
    {84, "linear-project-roadmap-widget", "LinearProjectRoadmapWidget", "yes", "none"},
    {85, "linear-my-issues-card", "LinearMyIssuesCard", "yes", "none"},
    {86, "linear-team-velocity-card", "LinearTeamVelocityCard", "yes", "none"},
    {87, "linear-recent-activity-card", "LinearRecentActivityCard", "yes", "none"},
    {88, "linear-backlog-card", "LinearBacklogCard", "yes", "none"},
    {89, "linear-open-issue-badge", "LinearOpenIssueBadge", "yes", "none"},
    {90, "linear-cycle-badge", "LinearCycleBadge", "yes", "none"},
    {91, "linear-project-health-card", "LinearProjectHealthCard", "no", "none"},
    {92, "linear-due-soon-card", "LinearDueSoonCard", "no", "none"},
    {93, "linear-urgent-count-stat", "LinearUrgentCountStatCard", "no", "none"},
    {94, "linear-overdue-stat", "LinearOverdueStatCard", "no", "none"},
    {95, "linear-cycle-burndown-widget", "LinearCycleBurndownWidget", "no", "none"},
    {96, "linear-team-workload-widget", "LinearTeamWorkloadWidget", "no", "none"},
    {97, "linear-sla-badge", "LinearSLABadge", "no", "none"},
    {98, "notion-recent-pages-widget", "NotionRecentPagesWidget", "yes", "none"},
    {99, "notion-database-card", "NotionDatabaseCard", "yes", "none"},
    {100, "notion-page-count-badge", "NotionPageCountBadge", "yes", "none"},
    {101, "notion-active-docs-card", "NotionActiveDocsCard", "no", "none"},
    {102, "notion-database-status-card", "NotionDatabaseStatusCard", "no", "none"},
    {103, "slack-channel-activity-widget", "SlackChannelActivityWidget", "yes", "none"},
    {104, "slack-unread-card", "SlackUnreadCard", "yes", "none"},
    {105, "slack-presence-card", "SlackPresenceCard", "yes", "none"},
    {106, "slack-unread-badge", "SlackUnreadBadge", "yes", "none"},
    {107, "slack-online-badge", "SlackOnlineBadge", "yes", "none"},
    {108, "stripe-revenue-widget", "StripeRevenueWidget", "yes", "rule"},
    {109, "stripe-subscription-widget", "StripeSubscriptionWidget", "yes", "rule"},
    {110, "stripe-payment-history-widget", "StripePaymentHistoryWidget", "yes", "rule"},
    {111, "stripe-balance-card", "StripeBalanceCard", "yes", "rule"},
    {112, "stripe-recent-charges-card", "StripeRecentChargesCard", "yes", "rule"},
    {113, "stripe-customer-card", "StripeCustomerCard", "yes", "rule"},
    {114, "stripe-dispute-card", "StripeDisputeCard", "yes", "rule"},
    {115, "stripe-invoice-card", "StripeInvoiceCard", "yes", "rule"},
    {116, "stripe-revenue-badge", "StripeRevenueBadge", "yes", "default"},
    {117, "stripe-mrr-badge", "StripeMRRBadge", "yes", "default"},
    {118, "stripe-dispute-badge", "StripeDisputeBadge", "yes", "default"},
    {119, "stripe-arr-stat", "StripeARRStatCard", "yes", "none"},
    {120, "stripe-churn-stat", "StripeChurnStatCard", "yes", "none"},
    {121, "stripe-failed-payments-stat", "StripeFailedPaymentsStatCard", "yes", "none"},
    {122, "stripe-payout-card", "StripePayoutCard", "yes", "rule"},
    {123, "stripe-product-mix-card", "StripeProductMixCard", "yes", "rule"},
    {124, "stripe-webhook-events-widget", "StripeWebhookEventsWidget", "yes", "rule"},
    {125, "stripe-actions-widget", "StripeActionsWidget", "yes", "rule"},
    {126, "posthog-insight-widget", "PostHogInsightWidget", "yes", "none"},
    {127, "posthog-feature-flag-widget", "PostHogFeatureFlagWidget", "yes", "none"},
    {128, "posthog-event-count-card", "PostHogEventCountCard", "yes", "none"},
    {129, "posthog-active-users-card", "PostHogActiveUsersCard", "yes", "none"},
    {130, "posthog-funnel-card", "PostHogFunnelCard", "yes", "none"},
    {131, "posthog-session-card", "PostHogSessionCard", "yes", "none"},
    {132, "posthog-dau-badge", "PostHogDAUBadge", "yes", "none"},
    {133, "posthog-event-badge", "PostHogEventBadge", "yes", "none"},
    {134, "posthog-experiment-card", "PostHogExperimentCard", "no", "none"},
    {135, "posthog-top-events-card", "PostHogTopEventsCard", "no", "none"},
    {136, "posthog-survey-card", "PostHogSurveyCard", "no", "none"},
    {137, "posthog-retention-card", "PostHogRetentionCard", "no", "none"},
    {138, "sentry-issue-list-widget", "SentryIssueListWidget", "yes", "none"},
    {139, "sentry-performance-widget", "SentryPerformanceWidget", "yes", "none"},
    {140, "sentry-error-trend-widget", "SentryErrorTrendWidget", "no", "none"},
    {141, "sentry-release-timeline-widget", "SentryReleaseTimelineWidget", "no", "none"},
    {142, "sentry-web-vitals-widget", "SentryWebVitalsWidget", "no", "none"},
    {143, "sentry-unresolved-card", "SentryUnresolvedCard", "yes", "none"},
    {144, "sentry-crash-free-card", "SentryCrashFreeCard", "yes", "none"},
    {145, "sentry-release-card", "SentryReleaseCard", "yes", "none"},
    {146, "sentry-recent-error-card", "SentryRecentErrorCard", "yes", "none"},
    {147, "sentry-alert-status-card", "SentryAlertStatusCard", "no", "none"},
    {148, "sentry-cron-health-card", "SentryCronHealthCard", "no", "none"},
    {149, "sentry-quota-usage-card", "SentryQuotaUsageCard", "no", "none"},
    {150, "sentry-error-badge", "SentryErrorBadge", "yes", "none"},
    {151, "sentry-crash-free-badge", "SentryCrashFreeBadge", "yes", "none"},
    {152, "sentry-cron-badge", "SentryCronBadge", "no", "none"},
    {153, "gmail-inbox-widget", "GmailInboxWidget", "yes", "none"},
    {154, "google-calendar-widget", "GoogleCalendarWidget", "yes", "none"},
    {155, "drive-activity-widget", "DriveActivityWidget", "yes", "none"},
    {156, "google-sheets-browser-widget", "GoogleSheetsBrowserWidget", "yes", "none"},
    {157, "google-docs-browser-widget", "GoogleDocsBrowserWidget", "yes", "none"},
    {158, "google-drive-storage-widget", "GoogleDriveStorageWidget", "yes", "none"},
    {159, "gmail-unread-card", "GmailUnreadCard", "yes", "none"},
    {160, "gmail-dev-notifications-card", "GmailDevNotificationsCard", "yes", "none"},
    {161, "google-calendar-next-card", "GoogleCalendarNextCard", "yes", "none"},
    {162, "calendar-focus-time-card", "CalendarFocusTimeCard", "yes", "none"},
    {163, "google-drive-recent-card", "GoogleDriveRecentCard", "yes", "none"},
    {164, "google-sheets-recent-card", "GoogleSheetsRecentCard", "yes", "none"},
    {165, "google-docs-recent-card", "GoogleDocsRecentCard", "yes", "none"},
    {166, "google-meet-upcoming-card", "GoogleMeetUpcomingCard", "yes", "none"},
    {167, "google-slides-recent-card", "GoogleSlidesRecentCard", "yes", "none"},
    {168, "gmail-unread-badge", "GmailUnreadBadge", "yes", "none"},
    {169, "google-calendar-today-badge", "GoogleCalendarTodayBadge", "yes", "none"},
    {170, "google-drive-storage-badge", "GoogleDriveStorageBadge", "yes", "none"},
    {171, "google-sheets-badge", "GoogleSheetsBadge", "yes", "none"},
    {172, "google-meet-badge", "GoogleMeetBadge", "yes", "none"},
    {173, "obsidian-recent-notes-widget", "ObsidianRecentNotesWidget", "yes", "none"},
    {174, "obsidian-vault-stats-card", "ObsidianVaultStatsCard", "yes", "none"},
    {175, "obsidian-note-count-badge", "ObsidianNoteCountBadge", "yes", "none"},
    {176, "obsidian-daily-note-widget", "ObsidianDailyNoteWidget", "yes", "none"},
    {177, "obsidian-top-tags-card", "ObsidianTopTagsCard", "yes", "none"},
    {178, "obsidian-search-card", "ObsidianSearchCard", "yes", "none"},
    {179, "obsidian-graph-preview-card", "ObsidianGraphPreviewCard", "yes", "none"},
    {180, "github-pr-dashboard-widget", "GitHubPRDashboardWidget", "yes", "none"},
    {181, "github-actions-widget", "GitHubActionsWidget", "yes", "none"},
    {182, "github-contribution-widget", "GitHubContributionWidget", "yes", "none"},
    {183, "github-open-pr-card", "GitHubOpenPRCard", "yes", "none"},
    {184, "github-issue-card", "GitHubIssueCard", "yes", "none"},
    {185, "github-commit-card", "GitHubCommitCard", "yes", "none"},
    {186, "github-action-status-card", "GitHubActionStatusCard", "yes", "none"},
    {187, "github-code-review-card", "GitHubCodeReviewCard", "yes", "none"},
    {188, "github-release-card", "GitHubReleaseCard", "yes", "none"},
    {189, "github-repo-stats-card", "GitHubRepoStatsCard", "yes", "none"},
    {190, "github-security-card", "GitHubSecurityCard", "yes", "none"},
    {191, "github-pr-badge", "GitHubPRBadge", "yes", "none"},
    {192, "github-actions-badge", "GitHubActionsBadge", "yes", "none"},
    {193, "github-issue-badge", "GitHubIssueBadge", "yes", "none"},
    {194, "weekly-insight-summary-widget", "WeeklyInsightSummaryWidget", "yes", "none"},
    {195, "weekly-insight-trend-widget", "WeeklyInsightTrendWidget", "yes", "none"},
    {196, "weekly-insight-breakdown-widget", "WeeklyInsightBreakdownWidget", "yes", "none"},
    {197, "weekly-score-card", "WeeklyScoreCard", "yes", "none"},
    {198, "weekly-commit-card", "WeeklyCommitCard", "yes", "none"},
    {199, "weekly-pr-card", "WeeklyPRCard", "yes", "none"},
    {200, "weekly-focus-card", "WeeklyFocusCard", "yes", "none"},
    {201, "weekly-score-badge", "WeeklyScoreBadge", "yes", "none"},
    {202, "weekly-streak-badge", "WeeklyStreakBadge", "yes", "none"},
    {203, "integration-status-widget", "IntegrationStatusWidget", "yes", "none"},
    {204, "unified-activity-widget", "UnifiedActivityWidget", "yes", "none"},
    {205, "deployment-overview-widget", "DeploymentOverviewWidget", "yes", "none"},
    {206, "engine-status-widget", "EngineStatusWidget", "yes", "none"},
    {207, "integration-health-card", "IntegrationHealthCard", "yes", "none"},
    {208, "cross-platform-deploy-card", "CrossPlatformDeployCard", "yes", "none"},
    {209, "agent-activity-card", "AgentActivityCard", "yes", "none"},
    {210, "quick-actions-card", "QuickActionsCard", "yes", "none"},
    {211, "integration-count-badge", "IntegrationCountBadge", "yes", "none"},
    {212, "engine-health-badge", "EngineHealthBadge", "yes", "none"},
    {213, "active-agent-badge", "ActiveAgentBadge", "yes", "none"},
    {214, "open-tasks-stat", "OpenTasksStatCard", "yes", "none"},
    {215, "active-agents-stat", "ActiveAgentsStatCard", "yes", "none"},
    {216, "connected-integrations-stat", "ConnectedIntegrationsStatCard", "yes", "none"},
    {217, "weekly-commits-stat", "WeeklyCommitsStatCard", "yes", "none"},
    {218, "stripe-mrr-stat", "StripeMRRStatCard", "yes", "none"},
    {219, "stripe-customers-stat", "StripeCustomersStatCard", "yes", "none"},
    {220, "linear-issues-stat", "LinearIssuesStatCard", "yes", "none"},
    {221, "posthog-users-stat", "PostHogUsersStatCard", "yes", "none"},
    {222, "github-prs-stat", "GitHubPRsStatCard", "yes", "none"},
    {223, "github-issues-stat", "GitHubIssuesStatCard", "yes", "none"},
    {224, "vercel-deploys-stat", "VercelDeploysStatCard", "yes", "none"},
    {225, "sentry-errors-stat", "SentryErrorsStatCard", "yes", "none"},
};

DashboardLayoutItem item(const QString& componentId, std::optional<QString> connectionId = std::nullopt,
                         QHash<QString, QString> config = {})
{
    DashboardLayoutItem layoutItem;
    layoutItem.id = QStringLiteral("item-1");
    layoutItem.componentId = componentId;
    layoutItem.connectionId = std::move(connectionId);
    layoutItem.span = 4;
    layoutItem.config = std::move(config);
    return layoutItem;
}

} // namespace

TEST(ComponentFactoryTable, EveryRowBuildsItsTypeWithTheConnectionId)
{
    ASSERT_EQ(std::size(kExpected), 225u);
    QSet<QString> types;
    for (const ExpectedRow& row : kExpected) {
        SCOPED_TRACE(row.id);
        const QString id = QString::fromLatin1(row.id);
        const ComponentView withConnection = componentView(item(id, QStringLiteral("conn-42")));
        EXPECT_EQ(withConnection.viewType, QString::fromLatin1(row.viewType));
        EXPECT_FALSE(withConnection.isPlaceholder());
        EXPECT_EQ(withConnection.connectionId, QStringLiteral("conn-42"));
        const ComponentView without = componentView(item(id));
        EXPECT_EQ(without.viewType, QString::fromLatin1(row.viewType));
        EXPECT_FALSE(without.connectionId.has_value());
        const bool takesReadOnly = QLatin1String(row.besides) != QLatin1String("none");
        EXPECT_EQ(without.readOnly.has_value(), takesReadOnly);
        if (takesReadOnly) {
            EXPECT_EQ(*without.readOnly, true);
        }
        types.insert(QString::fromLatin1(row.viewType));
    }
    EXPECT_EQ(types.size(), 225); // 225 distinct view types
}

TEST(ComponentFactoryTable, FactoryOrderMatchesTheContract)
{
    const auto rows = componentRows();
    ASSERT_EQ(rows.size(), 225u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_STREQ(rows[i].id, kExpected[i].id) << "order " << kExpected[i].order;
        EXPECT_EQ(rows[i].inCatalogue, QLatin1String(kExpected[i].catalogue) == QLatin1String("yes")) << rows[i].id;
    }
}

TEST(ComponentFactoryTable, CatalogueListsExactlyTheMarkedRows)
{
    QSet<QString> catalogue;
    for (const pellory::ComponentMetadata& entry : pellory::componentcatalogue::entries())
        catalogue.insert(entry.id);
    QSet<QString> marked;
    for (const ExpectedRow& row : kExpected)
        if (QLatin1String(row.catalogue) == QLatin1String("yes"))
            marked.insert(QString::fromLatin1(row.id));
    EXPECT_EQ(marked.size(), 185);
    EXPECT_EQ(catalogue, marked);
}

TEST(ComponentFactoryTable, ReadOnlySettingOfStripeRows)
{
    struct Case {
        std::optional<QString> stored;
        bool readOnly;
    };
    const Case cases[] = {
        {std::nullopt, true},
        {QStringLiteral("false"), false},
        {QStringLiteral("False"), true},
        {QStringLiteral("FALSE"), true},
        {QStringLiteral("true"), true},
        {QStringLiteral(""), true},
        {QStringLiteral("0"), true},
        {QStringLiteral(" false"), true},
    };
    for (const ExpectedRow& row : kExpected) {
        if (QLatin1String(row.besides) == QLatin1String("none"))
            continue;
        for (const Case& c : cases) {
            QHash<QString, QString> config{{QStringLiteral("other"), QStringLiteral("false")}};
            if (c.stored)
                config.insert(QStringLiteral("readOnly"), *c.stored);
            const ComponentView view = componentView(item(QString::fromLatin1(row.id), std::nullopt, config));
            const bool expected = QLatin1String(row.besides) == QLatin1String("default") ? true : c.readOnly;
            EXPECT_EQ(view.readOnly, expected) << row.id << " stored " << c.stored.value_or(QStringLiteral("<absent>")).toStdString();
        }
    }
}

TEST(ComponentFactoryTable, ReadOnlyIgnoredWhereNotTaken)
{
    const ComponentView arr = componentView(item(QStringLiteral("stripe-arr-stat"), std::nullopt,
                                                 {{QStringLiteral("readOnly"), QStringLiteral("false")}}));
    EXPECT_EQ(arr.viewType, QStringLiteral("StripeARRStatCard"));
    EXPECT_FALSE(arr.readOnly.has_value());
    // Other keys change nothing.
    EXPECT_EQ(componentView(item(QStringLiteral("netlify-functions-card"), QStringLiteral("c"), {{QStringLiteral("x"), QStringLiteral("y")}})),
              componentView(item(QStringLiteral("netlify-functions-card"), QStringLiteral("c"))));
}

TEST(ComponentFactoryTable, UnknownIdentifiersShowThePlaceholderWithTheIdAsTyped)
{
    const QString unknown[] = {
        QStringLiteral(""),
        QStringLiteral("Vercel-Status-Badge"),
        QStringLiteral("VERCEL-STATUS-BADGE"),
        QStringLiteral(" vercel-status-badge"),
        QStringLiteral("vercel-status-badge "),
        QStringLiteral("PostHog-DAU-Badge"),
        QStringLiteral("github-prs-stats"),
        QStringLiteral("github-pr-stat"),
        QStringLiteral("github-pr-badges"),
        QStringLiteral("vercel"),
        QStringLiteral("no-such-card"),
    };
    for (const QString& id : unknown) {
        SCOPED_TRACE(id.toStdString());
        const ComponentView view = componentView(item(id, QStringLiteral("kept")));
        EXPECT_TRUE(view.isPlaceholder());
        EXPECT_EQ(view.viewType, QStringLiteral("HVEmptyState"));
        EXPECT_EQ(view.icon, QStringLiteral("questionmark.diamond"));
        EXPECT_EQ(view.title, QStringLiteral("Unknown Component"));
        EXPECT_EQ(view.subtitle, id);
        EXPECT_FALSE(view.readOnly.has_value());
    }
}

TEST(ComponentFactoryTable, SimilarIdentifiersAreDistinctRows)
{
    EXPECT_EQ(componentView(item(QStringLiteral("weekly-commits-stat"))).viewType, QStringLiteral("WeeklyCommitsStatCard"));
    EXPECT_EQ(componentView(item(QStringLiteral("weekly-commit-card"))).viewType, QStringLiteral("WeeklyCommitCard"));
    EXPECT_EQ(componentView(item(QStringLiteral("firebase-collections-browser"))).viewType,
              QStringLiteral("FirebaseCollectionsBrowserWidget"));
    EXPECT_EQ(componentView(item(QStringLiteral("calendar-focus-time-card"))).viewType, QStringLiteral("CalendarFocusTimeCard"));
}

TEST(ComponentFactoryQml, ResolveGivesUrlOrPendingAndTheInitialProperties)
{
    ComponentFactoryQml factory;
    const QVariantMap drive = factory.resolve(QStringLiteral("drive-activity-widget"), QStringLiteral("g1"), {});
    EXPECT_EQ(drive.value(QStringLiteral("viewType")).toString(), QStringLiteral("DriveActivityWidget"));
    EXPECT_FALSE(drive.value(QStringLiteral("isPending")).toBool());
    EXPECT_EQ(drive.value(QStringLiteral("url")).toUrl(), QUrl(QStringLiteral("qrc:/Pellory/Dashboard/DriveActivityWidget.qml")));
    EXPECT_EQ(drive.value(QStringLiteral("properties")).toMap(), (QVariantMap{{QStringLiteral("connectionId"), QStringLiteral("g1")}}));

    const QVariantMap stripe = factory.resolve(QStringLiteral("stripe-balance-card"), QVariant(),
                                               {{QStringLiteral("readOnly"), QStringLiteral("false")}});
    EXPECT_TRUE(stripe.value(QStringLiteral("isPending")).toBool());
    EXPECT_EQ(stripe.value(QStringLiteral("properties")).toMap(), (QVariantMap{{QStringLiteral("readOnly"), false}}));

    const QVariantMap unknown = factory.resolve(QStringLiteral("Nope"), QVariant(), {});
    EXPECT_TRUE(unknown.value(QStringLiteral("isPlaceholder")).toBool());
    EXPECT_FALSE(unknown.value(QStringLiteral("isPending")).toBool());
    EXPECT_EQ(unknown.value(QStringLiteral("subtitle")).toString(), QStringLiteral("Nope"));
}

TEST(ComponentDisplayName, ListedRowsUseTheCatalogueName)
{
    int listed = 0;
    for (const ExpectedRow& row : kExpected) {
        if (QLatin1String(row.catalogue) != QLatin1String("yes"))
            continue;
        const QString id = QString::fromLatin1(row.id);
        EXPECT_EQ(componentDisplayName(id), pellory::componentcatalogue::entry(id).displayName) << row.id;
        ++listed;
    }
    EXPECT_EQ(listed, 185);
    EXPECT_EQ(componentDisplayName(QStringLiteral("stripe-balance-card")), QStringLiteral("Stripe Balance"));
    EXPECT_EQ(componentDisplayName(QStringLiteral("engine-health-badge")), QStringLiteral("Engine Health"));
}

TEST(ComponentDisplayName, UnlistedRowsReadAsWordsOfTheirType)
{
    struct Case {
        const char* id;
        const char* name;
    };
    const Case cases[] = {
        {"netlify-functions-card", "Netlify Functions"},
        {"railway-deploy-timeline", "Railway Deploy Timeline"},
        {"vercel-preview-deploys-badge", "Vercel Preview Deploys"},
        {"supabase-db-size-badge", "Supabase DB Size"},   // a capital run stays one word
        {"linear-sla-badge", "Linear SLA"},
        {"linear-urgent-count-stat", "Linear Urgent Count"}, // "StatCard" dropped whole
        {"posthog-experiment-card", "PostHog Experiment"},   // the service as the catalogue spells it
        {"sentry-web-vitals-widget", "Sentry Web Vitals"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(componentDisplayName(QString::fromLatin1(c.id)), QString::fromLatin1(c.name)) << c.id;

    // No unlisted row falls back to its bare type name or to nothing.
    for (const ExpectedRow& row : kExpected) {
        const QString name = componentDisplayName(QString::fromLatin1(row.id));
        EXPECT_FALSE(name.isEmpty()) << row.id;
        EXPECT_NE(name, QString::fromLatin1(row.viewType)) << row.id;
    }
}

TEST(ComponentDisplayName, UnknownIdentifiersHaveNone)
{
    for (const char* id : {"", "Stripe-Balance-Card", " stripe-balance-card", "no-such-card"})
        EXPECT_TRUE(componentDisplayName(QString::fromLatin1(id)).isEmpty()) << id;
    ComponentFactoryQml factory;
    EXPECT_EQ(factory.resolve(QStringLiteral("netlify-forms-card"), QVariant(), {}).value(QStringLiteral("displayName")).toString(),
              QStringLiteral("Netlify Forms"));
}
