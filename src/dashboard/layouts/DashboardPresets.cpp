// The sixteen preset layouts. Each row of a table fills the twelve columns
// exactly; the rows only group the flat item list.
#include "dashboard/layouts/DashboardLayout.h"

#include "core/time/Clock.h"

#include <initializer_list>

namespace pellory::dashboard {

namespace {

struct Row {
    int span;
    std::initializer_list<const char*> ids;
};

// Items listed here carry "readOnly" = "false", so their Stripe actions show.
struct Preset {
    const char* id;
    const char* name;
    std::initializer_list<Row> rows;
    std::initializer_list<const char*> writable = {};
};

// clang-format off
const Preset kPresets[] = {
    {"preset-command-center", "Command Center", {
        {3, {"open-tasks-stat", "active-agents-stat", "connected-integrations-stat", "weekly-commits-stat"}},
        {2, {"github-pr-badge", "github-actions-badge", "vercel-status-badge", "engine-health-badge", "weekly-score-badge", "integration-count-badge"}},
        {4, {"quick-actions-card", "integration-health-card", "agent-activity-card"}},
        {4, {"agent-activity-card", "github-open-pr-card", "vercel-latest-deploy"}},
        {4, {"github-issue-card", "weekly-focus-card", "weekly-score-card"}},
        {6, {"unified-activity-widget", "integration-status-widget"}}}},
    {"preset-devops-focus", "DevOps Focus", {
        {3, {"vercel-production-health-stat", "vercel-build-success-rate-stat", "github-prs-stat", "sentry-errors-stat"}},
        {2, {"vercel-status-badge", "vercel-active-builds-badge", "vercel-failed-deploys-badge", "github-actions-badge", "sentry-error-badge", "engine-health-badge"}},
        {4, {"vercel-latest-deploy", "vercel-build-errors-card", "vercel-rollback-card"}},
        {4, {"github-action-status-card", "vercel-build-status", "vercel-cron-jobs-card"}},
        {6, {"vercel-deployment-timeline", "github-actions-widget"}},
        {12, {"sentry-issue-list-widget"}}}},
    {"preset-product-growth", "Product & Growth", {
        {3, {"stripe-mrr-stat", "stripe-balance-card", "stripe-customer-card", "posthog-users-stat"}},
        {2, {"stripe-mrr-badge", "stripe-revenue-badge", "posthog-dau-badge", "linear-open-issue-badge", "posthog-event-badge", "weekly-score-badge"}},
        {4, {"posthog-active-users-card", "linear-my-issues-card", "posthog-event-count-card"}},
        {4, {"weekly-commit-card", "linear-issues-stat", "github-open-pr-card"}},
        {6, {"stripe-revenue-widget", "posthog-insight-widget"}},
        {12, {"linear-issue-list-widget"}}}},
    {"preset-minimal", "Minimal Monitor", {
        {3, {"vercel-production-health-stat", "vercel-deploys-stat", "github-prs-stat", "sentry-errors-stat"}},
        {2, {"vercel-status-badge", "vercel-active-builds-badge", "github-actions-badge", "sentry-error-badge", "engine-health-badge", "github-pr-badge"}},
        {4, {"vercel-latest-deploy", "vercel-build-errors-card", "integration-health-card"}}}},
    {"preset-revenue-ops", "Revenue & Ops", {
        {3, {"stripe-mrr-stat", "stripe-arr-stat", "stripe-customers-stat", "posthog-users-stat"}},
        {2, {"stripe-revenue-badge", "stripe-mrr-badge", "stripe-dispute-badge", "posthog-dau-badge", "sentry-error-badge", "engine-health-badge"}},
        {6, {"stripe-revenue-widget", "stripe-actions-widget"}},
        {3, {"stripe-churn-stat", "stripe-failed-payments-stat", "stripe-balance-card", "stripe-customer-card"}},
        {4, {"stripe-recent-charges-card", "stripe-invoice-card", "stripe-dispute-card"}},
        {4, {"stripe-payout-card", "stripe-product-mix-card", "posthog-active-users-card"}},
        {6, {"stripe-payment-history-widget", "stripe-subscription-widget"}},
        {6, {"stripe-webhook-events-widget", "sentry-issue-list-widget"}}},
     {"stripe-revenue-widget", "stripe-actions-widget", "stripe-recent-charges-card", "stripe-invoice-card",
      "stripe-dispute-card", "stripe-payout-card", "stripe-product-mix-card", "stripe-payment-history-widget",
      "stripe-subscription-widget", "stripe-webhook-events-widget"}},
    {"preset-firebase-command-center", "Firebase Command Center", {
        {2, {"firebase-status-badge", "firebase-auth-user-count-badge", "firebase-hosting-status-badge", "firebase-function-health-badge", "engine-health-badge", "integration-count-badge"}},
        {4, {"firebase-firestore-card", "firebase-auth-overview-card", "firebase-functions-health-card"}},
        {4, {"firebase-storage-buckets-card", "firebase-hosting-status-card", "firebase-rules-status-card"}},
        {12, {"firebase-overview-widget"}},
        {6, {"firebase-collections-browser", "firebase-auth-users-widget"}},
        {6, {"firebase-hosting-timeline-widget", "firebase-functions-list-widget"}},
        {12, {"firebase-storage-browser-widget"}}}},
    {"preset-google-workspace-hub", "Google Workspace Hub", {
        {2, {"gmail-unread-badge", "google-calendar-today-badge", "google-drive-storage-badge", "google-sheets-badge", "google-meet-badge", "integration-count-badge"}},
        {4, {"gmail-unread-card", "google-calendar-next-card", "google-meet-upcoming-card"}},
        {4, {"calendar-focus-time-card", "google-sheets-recent-card", "google-docs-recent-card"}},
        {6, {"gmail-dev-notifications-card", "google-drive-recent-card"}},
        {12, {"gmail-inbox-widget"}},
        {6, {"google-calendar-widget", "google-sheets-browser-widget"}},
        {6, {"google-docs-browser-widget", "drive-activity-widget"}}}},
    {"preset-vercel-command-center", "Vercel Command Center", {
        {3, {"vercel-deploys-stat", "vercel-build-success-rate-stat", "vercel-avg-build-time-stat", "vercel-production-health-stat"}},
        {2, {"vercel-status-badge", "vercel-active-builds-badge", "vercel-failed-deploys-badge", "vercel-deploy-count", "vercel-preview-deploys-badge", "engine-health-badge"}},
        {4, {"vercel-latest-deploy", "vercel-web-vitals-card", "vercel-rollback-card"}},
        {4, {"vercel-preview-branches-card", "vercel-build-errors-card", "vercel-cron-jobs-card"}},
        {6, {"vercel-deployment-timeline", "vercel-build-time-chart"}},
        {6, {"vercel-deploy-frequency", "vercel-team-activity-widget"}},
        {12, {"vercel-project-overview"}}}},
    {"preset-linear-project-tracker", "Linear Project Tracker", {
        {3, {"linear-issues-stat", "linear-urgent-count-stat", "linear-overdue-stat", "active-agents-stat"}},
        {2, {"linear-open-issue-badge", "linear-cycle-badge", "linear-sla-badge", "engine-health-badge", "integration-count-badge", "weekly-score-badge"}},
        {4, {"linear-my-issues-card", "linear-team-velocity-card", "linear-due-soon-card"}},
        {4, {"linear-backlog-card", "linear-recent-activity-card", "linear-project-health-card"}},
        {6, {"linear-issue-list-widget", "linear-cycle-burndown-widget"}},
        {6, {"linear-cycle-progress-widget", "linear-team-workload-widget"}},
        {12, {"linear-project-roadmap-widget"}}}},
    {"preset-posthog-analytics", "PostHog Analytics", {
        {3, {"posthog-users-stat", "posthog-event-count-card", "connected-integrations-stat", "active-agents-stat"}},
        {2, {"posthog-dau-badge", "posthog-event-badge", "engine-health-badge", "integration-count-badge", "weekly-score-badge", "weekly-streak-badge"}},
        {4, {"posthog-active-users-card", "posthog-top-events-card", "posthog-experiment-card"}},
        {4, {"posthog-funnel-card", "posthog-session-card", "posthog-survey-card"}},
        {6, {"posthog-insight-widget", "posthog-feature-flag-widget"}},
        {12, {"posthog-retention-card"}}}},
    {"preset-sentry-monitoring", "Sentry Monitoring", {
        {3, {"sentry-errors-stat", "vercel-deploys-stat", "github-prs-stat", "connected-integrations-stat"}},
        {2, {"sentry-error-badge", "sentry-crash-free-badge", "sentry-cron-badge", "engine-health-badge", "github-actions-badge", "integration-count-badge"}},
        {4, {"sentry-recent-error-card", "sentry-crash-free-card", "sentry-release-card"}},
        {4, {"sentry-alert-status-card", "sentry-cron-health-card", "sentry-quota-usage-card"}},
        {6, {"sentry-issue-list-widget", "sentry-error-trend-widget"}},
        {6, {"sentry-release-timeline-widget", "sentry-performance-widget"}}}},
    {"preset-netlify-sites", "Netlify Sites", {
        {2, {"netlify-status-badge", "engine-health-badge", "integration-count-badge", "github-pr-badge", "github-actions-badge", "weekly-score-badge"}},
        {4, {"netlify-overview-card", "netlify-deploy-card", "netlify-bandwidth-card"}},
        {4, {"netlify-forms-card", "netlify-functions-card", "github-action-status-card"}},
        {6, {"netlify-sites-widget", "netlify-deploy-feed"}}}},
    {"preset-notion-workspace", "Notion Workspace", {
        {2, {"notion-page-count-badge", "engine-health-badge", "integration-count-badge", "weekly-score-badge", "weekly-streak-badge", "active-agent-badge"}},
        {4, {"notion-database-card", "notion-active-docs-card", "notion-database-status-card"}},
        {12, {"notion-recent-pages-widget"}}}},
    {"preset-railway-infrastructure", "Railway Infrastructure", {
        {2, {"railway-status-badge", "engine-health-badge", "integration-count-badge", "github-pr-badge", "sentry-error-badge", "weekly-score-badge"}},
        {4, {"railway-deploy-card", "railway-projects-card", "railway-service-health-card"}},
        {6, {"railway-services-widget", "railway-deploy-timeline"}}}},
    {"preset-render-deployment", "Render Deployment", {
        {2, {"render-status-badge", "engine-health-badge", "integration-count-badge", "github-pr-badge", "sentry-error-badge", "weekly-score-badge"}},
        {4, {"render-deploy-card", "render-database-health-card", "render-cron-job-card"}},
        {4, {"render-domains-card", "render-env-groups-card", "integration-health-card"}},
        {6, {"render-services-widget", "render-deploy-timeline-widget"}},
        {12, {"render-metrics-widget"}}}},
    {"preset-supabase-database", "Supabase Database", {
        {2, {"supabase-status-badge", "supabase-user-count-badge", "supabase-db-size-badge", "engine-health-badge", "integration-count-badge", "weekly-score-badge"}},
        {4, {"supabase-project-card", "supabase-service-health-card", "supabase-row-count-card"}},
        {4, {"supabase-storage-card", "supabase-edge-functions-card", "integration-health-card"}},
        {6, {"supabase-table-browser-widget", "supabase-auth-widget"}},
        {6, {"supabase-storage-browser-widget", "supabase-edge-functions-widget"}}}},
};
// clang-format on

DashboardLayout build(const Preset& preset, bool isDefault, const QDateTime& now)
{
    DashboardLayout layout;
    layout.id = QString::fromLatin1(preset.id);
    layout.name = QString::fromUtf8(preset.name);
    layout.isDefault = isDefault;
    layout.createdAt = now;
    for (const Row& row : preset.rows) {
        for (const char* componentId : row.ids) {
            DashboardLayoutItem item;
            item.id = newLayoutId();
            item.componentId = QString::fromLatin1(componentId);
            item.span = row.span;
            for (const char* writable : preset.writable)
                if (qstrcmp(writable, componentId) == 0)
                    item.config.insert(QStringLiteral("readOnly"), QStringLiteral("false"));
            layout.items.append(item);
        }
    }
    return layout;
}

} // namespace

const QList<DashboardLayout>& DashboardLayout::presets()
{
    // A function-local static: built once, even when several threads ask first.
    static const QList<DashboardLayout> list = [] {
        const QDateTime now = time::now();
        QList<DashboardLayout> built;
        bool first = true;
        for (const Preset& preset : kPresets) {
            built.append(build(preset, first, now));
            first = false;
        }
        return built;
    }();
    return list;
}

} // namespace pellory::dashboard
