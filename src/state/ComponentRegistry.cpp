#include "state/ComponentRegistry.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

#include <algorithm>

namespace pellory {

namespace componentsize {

QString rawValue(ComponentSize size)
{
    switch (size) {
    case ComponentSize::small: return QStringLiteral("small");
    case ComponentSize::stat: return QStringLiteral("stat");
    case ComponentSize::medium: return QStringLiteral("medium");
    case ComponentSize::large: return QStringLiteral("large");
    }
    return QStringLiteral("medium");
}

std::optional<ComponentSize> initRawValue(const QString& raw)
{
    for (auto size : {ComponentSize::small, ComponentSize::stat, ComponentSize::medium, ComponentSize::large}) {
        if (rawValue(size) == raw)
            return size;
    }
    return std::nullopt;
}

const QList<ComponentSize>& allCases()
{
    static const QList<ComponentSize> cases{ComponentSize::small, ComponentSize::stat, ComponentSize::medium,
                                            ComponentSize::large};
    return cases;
}

const SizeTraits& traits(ComponentSize size)
{
    static constexpr SizeTraits table[] = {
        {2, 6, 36, "Badge", "Badges", "circle.fill", "hvSuccess", "B"},
        {3, 4, 72, "Stat", "Stats", "square.grid.2x2.fill", "hvSecondary", "S"},
        {4, 3, 120, "Card", "Cards", "square.fill", "hvPrimary", "C"},
        {6, 2, 240, "Widget", "Widgets", "rectangle.fill", "hvWarning", "W"},
    };
    return table[static_cast<int>(size)];
}

} // namespace componentsize

namespace componentcatalogue {

namespace {

struct Row {
    const char* id;
    const char* displayName;
    const char* description;
    ComponentSize size;
    std::initializer_list<const char*> integrations;
    const char* category;
};

// clang-format off
const Row rows[] = {
    {"vercel-deployment-timeline", "Deployment Timeline", "Scrollable timeline of recent deployments across all projects", ComponentSize::large, {"vercel"}, "deployment"},
    {"vercel-project-overview", "Project Overview", "Grid of all Vercel projects with framework and deploy status", ComponentSize::large, {"vercel"}, "deployment"},
    {"vercel-domain-health", "Domain Health", "Domain monitoring status for all Vercel projects", ComponentSize::large, {"vercel"}, "deployment"},
    {"vercel-latest-deploy", "Latest Deploys", "The 3 most-recent deployments across all Vercel projects", ComponentSize::medium, {"vercel"}, "deployment"},
    {"vercel-build-status", "Build Status", "Shows count and list of active builds and queued deployments", ComponentSize::medium, {"vercel"}, "deployment"},
    {"vercel-env-vars", "Environment Variables", "Overview of environment variable configuration across projects", ComponentSize::medium, {"vercel"}, "deployment"},
    {"vercel-project-stats", "Project Stats", "Total project count with breakdown by deployment state", ComponentSize::medium, {"vercel"}, "deployment"},
    {"vercel-status-badge", "Vercel Status", "Colored status indicator for overall Vercel deployment health", ComponentSize::small, {"vercel"}, "deployment"},
    {"vercel-deploy-count", "Deploy Count", "Shows total number of Vercel projects", ComponentSize::small, {"vercel"}, "deployment"},
    {"vercel-active-builds-badge", "Active Builds", "Live count of Vercel projects currently building or queued", ComponentSize::small, {"vercel"}, "deployment"},
    {"vercel-failed-deploys-badge", "Failed Deploys", "Recent failed Vercel deployments in the last 24 hours", ComponentSize::small, {"vercel"}, "deployment"},
    {"vercel-build-success-rate-stat", "Build Rate", "Weekly build success rate across all Vercel projects", ComponentSize::stat, {"vercel"}, "stats"},
    {"vercel-avg-build-time-stat", "Avg Build", "Average build duration across recent Vercel deployments", ComponentSize::stat, {"vercel"}, "stats"},
    {"vercel-preview-deploys-stat", "Previews", "Count of open preview branch deployments", ComponentSize::stat, {"vercel"}, "stats"},
    {"vercel-production-health-stat", "Production", "Production deployment health — errors vs. healthy", ComponentSize::stat, {"vercel"}, "stats"},
    {"vercel-web-vitals-card", "Web Vitals", "Core Web Vitals snapshot: LCP, FCP, CLS scores with grade indicators", ComponentSize::medium, {"vercel"}, "analytics"},
    {"vercel-rollback-card", "Rollback", "Current and previous production deployments with one-click rollback", ComponentSize::medium, {"vercel"}, "deployment"},
    {"vercel-build-errors-card", "Build Errors", "Projects with production deployment errors", ComponentSize::medium, {"vercel"}, "deployment"},
    {"vercel-preview-branches-card", "Preview Branches", "Active preview branch deployments across all projects", ComponentSize::medium, {"vercel"}, "deployment"},
    {"vercel-edge-config-card", "Edge Config", "Edge Config stores with slug and item counts", ComponentSize::medium, {"vercel"}, "infrastructure"},
    {"vercel-function-regions-card", "Function Regions", "Serverless function deployment regions across projects", ComponentSize::medium, {"vercel"}, "infrastructure"},
    {"vercel-cron-jobs-card", "Cron Jobs", "Scheduled cron jobs for Vercel projects", ComponentSize::medium, {"vercel"}, "infrastructure"},
    {"vercel-build-time-chart", "Build Time Chart", "Line chart of build durations over the last 14 days per project", ComponentSize::large, {"vercel"}, "analytics"},
    {"vercel-deploy-frequency", "Deploy Frequency", "Bar chart showing deployment frequency per day or week over 14 days", ComponentSize::large, {"vercel"}, "analytics"},
    {"vercel-web-vitals-widget", "Web Vitals Dashboard", "Full Core Web Vitals dashboard with scores, grades, and LCP trend chart", ComponentSize::large, {"vercel"}, "analytics"},
    {"vercel-preview-deploy-widget", "Preview Deployments", "Searchable list of all active preview deployments with branch, project, and commit info", ComponentSize::large, {"vercel"}, "deployment"},
    {"vercel-build-logs-widget", "Build Logs", "Live and historical build log streaming for selected Vercel deployments", ComponentSize::large, {"vercel"}, "deployment"},
    {"vercel-edge-config-widget", "Edge Config Browser", "Browse and edit Vercel Edge Config key/value stores", ComponentSize::large, {"vercel"}, "infrastructure"},
    {"vercel-team-activity-widget", "Team Activity", "All recent deployments grouped by Today, Yesterday, and earlier dates", ComponentSize::large, {"vercel"}, "deployment"},
    {"railway-services-widget", "Railway Services", "Service list with deployment status", ComponentSize::large, {"railway"}, "deployment"},
    {"railway-deploy-card", "Railway Deploys", "Latest Railway deployment status", ComponentSize::medium, {"railway"}, "deployment"},
    {"railway-status-badge", "Railway Status", "Railway connection status indicator", ComponentSize::small, {"railway"}, "deployment"},
    {"render-services-widget", "Render Services", "Render services overview with status and type breakdown", ComponentSize::large, {"render"}, "deployment"},
    {"render-deploy-card", "Render Deploys", "Recent deployments across Render services", ComponentSize::medium, {"render"}, "deployment"},
    {"render-status-badge", "Render Status", "Overall Render services health indicator", ComponentSize::small, {"render"}, "deployment"},
    {"netlify-sites-widget", "Netlify Sites", "Site list with deploy status", ComponentSize::large, {"netlify"}, "deployment"},
    {"netlify-deploy-card", "Netlify Deploy", "Latest Netlify deployment status", ComponentSize::medium, {"netlify"}, "deployment"},
    {"netlify-status-badge", "Netlify Status", "Netlify connection status indicator", ComponentSize::small, {"netlify"}, "deployment"},
    {"supabase-table-browser-widget", "Supabase Table Browser", "Browse and inspect Supabase tables", ComponentSize::large, {"supabase"}, "database"},
    {"supabase-auth-widget", "Supabase Auth", "Authentication analytics — user counts, providers, recent signups", ComponentSize::large, {"supabase"}, "database"},
    {"supabase-project-card", "Supabase Project", "Connection status and project info", ComponentSize::medium, {"supabase"}, "database"},
    {"supabase-storage-card", "Supabase Storage", "Storage bucket overview", ComponentSize::medium, {"supabase"}, "database"},
    {"supabase-edge-functions-card", "Supabase Edge Functions", "Deployed edge function count and status", ComponentSize::medium, {"supabase"}, "database"},
    {"supabase-status-badge", "Supabase Status", "Project health indicator", ComponentSize::small, {"supabase"}, "database"},
    {"supabase-user-count-badge", "Supabase User Count", "Total registered auth users", ComponentSize::small, {"supabase"}, "database"},
    {"firebase-overview-widget", "Firebase Overview", "Health score and live stats across all Firebase services", ComponentSize::large, {"firebase"}, "database"},
    {"firebase-collections-browser", "Firestore Browser", "Browse collections → documents → fields in-dashboard", ComponentSize::large, {"firebase"}, "database"},
    {"firebase-auth-users-widget", "Auth Users Table", "Searchable user table with provider icons and status", ComponentSize::large, {"firebase"}, "database"},
    {"firebase-hosting-timeline-widget", "Hosting Timeline", "Deploy history with message, deployer, and size", ComponentSize::large, {"firebase"}, "database"},
    {"firebase-functions-list-widget", "Cloud Functions", "Function list with runtime, region, state, and trigger type", ComponentSize::large, {"firebase"}, "database"},
    {"firebase-storage-browser-widget", "Storage Browser", "Browse Cloud Storage buckets and objects by folder", ComponentSize::large, {"firebase"}, "database"},
    {"firebase-firestore-card", "Firestore Collections", "Collection count and top collections at a glance", ComponentSize::medium, {"firebase"}, "database"},
    {"firebase-auth-overview-card", "Firebase Auth", "User summary: total, verified, active, sign-in providers", ComponentSize::medium, {"firebase"}, "database"},
    {"firebase-functions-health-card", "Cloud Functions", "Function state breakdown: active, failed, deploying", ComponentSize::medium, {"firebase"}, "database"},
    {"firebase-storage-buckets-card", "Cloud Storage", "Storage buckets with storage class and location", ComponentSize::medium, {"firebase"}, "database"},
    {"firebase-hosting-status-card", "Firebase Hosting", "Latest release info and site URL", ComponentSize::medium, {"firebase"}, "database"},
    {"firebase-rules-status-card", "Security Rules", "Rules risk level and last updated timestamp", ComponentSize::medium, {"firebase"}, "database"},
    {"firebase-status-badge", "Firebase Health", "Cross-service health score indicator", ComponentSize::small, {"firebase"}, "database"},
    {"firebase-auth-user-count-badge", "Auth Users", "Total Firebase Auth user count", ComponentSize::small, {"firebase"}, "database"},
    {"firebase-hosting-status-badge", "Hosting Status", "Latest Firebase Hosting deploy status and age", ComponentSize::small, {"firebase"}, "database"},
    {"firebase-function-health-badge", "Functions Health", "Active and failed Cloud Function counts", ComponentSize::small, {"firebase"}, "database"},
    {"linear-issue-list-widget", "Linear Issues", "List of Linear issues with status and priority", ComponentSize::large, {"linear"}, "projectMgmt"},
    {"linear-cycle-progress-widget", "Linear Cycle Progress", "Cycle burndown chart with progress tracking", ComponentSize::large, {"linear"}, "projectMgmt"},
    {"linear-project-roadmap-widget", "Linear Project Roadmap", "Project roadmap with milestones and progress", ComponentSize::large, {"linear"}, "projectMgmt"},
    {"linear-my-issues-card", "My Linear Issues", "Issues assigned to you in Linear", ComponentSize::medium, {"linear"}, "projectMgmt"},
    {"linear-team-velocity-card", "Linear Team Velocity", "Team velocity metrics from Linear cycles", ComponentSize::medium, {"linear"}, "projectMgmt"},
    {"linear-recent-activity-card", "Linear Recent Activity", "Recent issue updates and comments from Linear", ComponentSize::medium, {"linear"}, "projectMgmt"},
    {"linear-backlog-card", "Linear Backlog", "Backlog overview with issue counts by priority", ComponentSize::medium, {"linear"}, "projectMgmt"},
    {"linear-open-issue-badge", "Linear Open Issues", "Count of open issues in Linear", ComponentSize::small, {"linear"}, "projectMgmt"},
    {"linear-cycle-badge", "Linear Cycle", "Current Linear cycle status indicator", ComponentSize::small, {"linear"}, "projectMgmt"},
    {"notion-recent-pages-widget", "Notion Recent Pages", "Recently updated Notion pages", ComponentSize::large, {"notion"}, "projectMgmt"},
    {"notion-database-card", "Notion Databases", "Overview of Notion databases and their status", ComponentSize::medium, {"notion"}, "projectMgmt"},
    {"notion-page-count-badge", "Notion Page Count", "Total count of Notion pages", ComponentSize::small, {"notion"}, "projectMgmt"},
    {"slack-channel-activity-widget", "Slack Channel Activity", "Channel message activity chart", ComponentSize::large, {"slack"}, "communication"},
    {"slack-unread-card", "Slack Unread", "Unread message count across channels", ComponentSize::medium, {"slack"}, "communication"},
    {"slack-presence-card", "Slack Presence", "Team online presence status", ComponentSize::medium, {"slack"}, "communication"},
    {"slack-unread-badge", "Slack Unread", "Total unread count", ComponentSize::small, {"slack"}, "communication"},
    {"slack-online-badge", "Slack Online", "Team members currently online", ComponentSize::small, {"slack"}, "communication"},
    {"stripe-revenue-widget", "Stripe Revenue", "Revenue trends and breakdown chart", ComponentSize::large, {"stripe"}, "payments"},
    {"stripe-subscription-widget", "Stripe Subscriptions", "Subscription analytics and churn tracking", ComponentSize::large, {"stripe"}, "payments"},
    {"stripe-payment-history-widget", "Stripe Payment History", "Recent payment activity and timeline", ComponentSize::large, {"stripe"}, "payments"},
    {"stripe-balance-card", "Stripe Balance", "Available and pending balance at a glance", ComponentSize::stat, {"stripe"}, "stats"},
    {"stripe-recent-charges-card", "Stripe Recent Charges", "Latest charge activity", ComponentSize::medium, {"stripe"}, "payments"},
    {"stripe-customer-card", "Stripe Customers", "Customer count and subscription health at a glance", ComponentSize::stat, {"stripe"}, "stats"},
    {"stripe-dispute-card", "Stripe Disputes", "Active dispute monitoring", ComponentSize::medium, {"stripe"}, "payments"},
    {"stripe-invoice-card", "Stripe Invoices", "Invoice tracking and status", ComponentSize::medium, {"stripe"}, "payments"},
    {"stripe-revenue-badge", "Stripe Revenue", "Today's revenue snapshot", ComponentSize::small, {"stripe"}, "payments"},
    {"stripe-mrr-badge", "Stripe MRR", "Monthly recurring revenue", ComponentSize::small, {"stripe"}, "payments"},
    {"stripe-dispute-badge", "Stripe Disputes", "Active dispute count", ComponentSize::small, {"stripe"}, "payments"},
    {"stripe-arr-stat", "ARR", "Annual recurring revenue at a glance", ComponentSize::stat, {"stripe"}, "stats"},
    {"stripe-churn-stat", "Churn Rate", "Monthly churn rate at a glance", ComponentSize::stat, {"stripe"}, "stats"},
    {"stripe-failed-payments-stat", "Failed Payments", "Failed payment count at a glance", ComponentSize::stat, {"stripe"}, "stats"},
    {"stripe-payout-card", "Stripe Payouts", "Upcoming and recent payout activity", ComponentSize::medium, {"stripe"}, "payments"},
    {"stripe-product-mix-card", "Plan Distribution", "Subscriber count and MRR by product", ComponentSize::medium, {"stripe"}, "payments"},
    {"stripe-webhook-events-widget", "Stripe Events", "Recent Stripe webhook event stream", ComponentSize::large, {"stripe"}, "payments"},
    {"stripe-actions-widget", "Stripe Actions", "Search and manage Stripe resources", ComponentSize::large, {"stripe"}, "payments"},
    {"posthog-insight-widget", "PostHog Insights", "Insight charts and trend analytics", ComponentSize::large, {"postHog"}, "analytics"},
    {"posthog-feature-flag-widget", "PostHog Feature Flags", "Feature flag status and rollout overview", ComponentSize::large, {"postHog"}, "analytics"},
    {"posthog-event-count-card", "PostHog Events", "Total events today vs yesterday", ComponentSize::medium, {"postHog"}, "analytics"},
    {"posthog-active-users-card", "PostHog Active Users", "Daily active users count", ComponentSize::medium, {"postHog"}, "analytics"},
    {"posthog-funnel-card", "Conversion Funnel", "Funnel conversion rates and drop-off analysis", ComponentSize::medium, {"postHog"}, "analytics"},
    {"posthog-session-card", "PostHog Sessions", "Session recording stats", ComponentSize::medium, {"postHog"}, "analytics"},
    {"posthog-dau-badge", "PostHog DAU", "Daily active users badge", ComponentSize::small, {"postHog"}, "analytics"},
    {"posthog-event-badge", "PostHog Events", "Event count badge", ComponentSize::small, {"postHog"}, "analytics"},
    {"sentry-issue-list-widget", "Sentry Issues", "Unresolved issue tracker and triage", ComponentSize::large, {"sentry"}, "monitoring"},
    {"sentry-performance-widget", "Sentry Performance", "Transaction duration metrics — p50/p95/p99", ComponentSize::large, {"sentry"}, "monitoring"},
    {"sentry-unresolved-card", "Sentry Unresolved", "Count of unresolved issues by severity", ComponentSize::medium, {"sentry"}, "monitoring"},
    {"sentry-crash-free-card", "Sentry Crash-Free", "Crash-free session and user percentages", ComponentSize::medium, {"sentry"}, "monitoring"},
    {"sentry-release-card", "Sentry Release", "Latest release health and deployment info", ComponentSize::medium, {"sentry"}, "monitoring"},
    {"sentry-recent-error-card", "Sentry Recent Errors", "Latest unresolved error events", ComponentSize::medium, {"sentry"}, "monitoring"},
    {"sentry-error-badge", "Sentry Errors", "Error count badge with severity coloring", ComponentSize::small, {"sentry"}, "monitoring"},
    {"sentry-crash-free-badge", "Sentry Crash-Free", "Crash-free session rate badge", ComponentSize::small, {"sentry"}, "monitoring"},
    {"gmail-inbox-widget", "Gmail Inbox", "Priority inbox overview", ComponentSize::large, {"googleWorkspace"}, "productivity"},
    {"google-calendar-widget", "Google Calendar", "Monthly calendar view with events", ComponentSize::large, {"googleWorkspace"}, "productivity"},
    {"drive-activity-widget", "Drive Activity", "Recent Google Drive file activity", ComponentSize::large, {"googleWorkspace"}, "Google Workspace"},
    {"google-sheets-browser-widget", "Google Sheets Browser", "Browse and preview spreadsheet data", ComponentSize::large, {"googleWorkspace"}, "Google Workspace"},
    {"google-docs-browser-widget", "Google Docs Browser", "Browse documents and presentations", ComponentSize::large, {"googleWorkspace"}, "Google Workspace"},
    {"google-drive-storage-widget", "Google Drive", "Storage usage and recent files", ComponentSize::large, {"googleWorkspace"}, "Google Workspace"},
    {"gmail-unread-card", "Gmail Unread", "Unread email count by label", ComponentSize::medium, {"googleWorkspace"}, "productivity"},
    {"gmail-dev-notifications-card", "Dev Notifications", "GitHub, Linear, Sentry, Vercel emails filtered into a dev digest", ComponentSize::medium, {"googleWorkspace"}, "productivity"},
    {"google-calendar-next-card", "Next Calendar Event", "Next upcoming calendar event", ComponentSize::medium, {"googleWorkspace"}, "productivity"},
    {"calendar-focus-time-card", "Focus Time", "Unscheduled focus blocks remaining today", ComponentSize::medium, {"googleWorkspace"}, "productivity"},
    {"google-drive-recent-card", "Google Drive Recent", "Recently modified Drive files", ComponentSize::medium, {"googleWorkspace"}, "productivity"},
    {"google-sheets-recent-card", "Recent Spreadsheets", "Recently modified Google Sheets", ComponentSize::medium, {"googleWorkspace"}, "Google Workspace"},
    {"google-docs-recent-card", "Recent Documents", "Recently modified Google Docs and Slides", ComponentSize::medium, {"googleWorkspace"}, "Google Workspace"},
    {"google-meet-upcoming-card", "Google Meet", "Upcoming video meetings", ComponentSize::medium, {"googleWorkspace"}, "Google Workspace"},
    {"google-slides-recent-card", "Recent Presentations", "Recently modified Google Slides", ComponentSize::medium, {"googleWorkspace"}, "Google Workspace"},
    {"gmail-unread-badge", "Gmail Unread", "Total unread count", ComponentSize::small, {"googleWorkspace"}, "productivity"},
    {"google-calendar-today-badge", "Calendar Today", "Number of events today", ComponentSize::small, {"googleWorkspace"}, "productivity"},
    {"google-drive-storage-badge", "Drive Storage", "Storage usage", ComponentSize::small, {"googleWorkspace"}, "productivity"},
    {"google-sheets-badge", "Google Sheets", "Recent spreadsheets count", ComponentSize::small, {"googleWorkspace"}, "Google Workspace"},
    {"google-meet-badge", "Google Meet", "Today's video meetings", ComponentSize::small, {"googleWorkspace"}, "Google Workspace"},
    {"obsidian-recent-notes-widget", "Obsidian Recent Notes", "Recently modified vault notes", ComponentSize::large, {"obsidian"}, "productivity"},
    {"obsidian-vault-stats-card", "Obsidian Vault Stats", "Vault note count, link count, and top tags", ComponentSize::medium, {"obsidian"}, "productivity"},
    {"obsidian-note-count-badge", "Obsidian Notes", "Total note count and connection status", ComponentSize::small, {"obsidian"}, "productivity"},
    {"obsidian-daily-note-widget", "Obsidian Daily Note", "Today's daily note preview", ComponentSize::large, {"obsidian"}, "productivity"},
    {"obsidian-top-tags-card", "Obsidian Top Tags", "Most-used vault tags", ComponentSize::medium, {"obsidian"}, "productivity"},
    {"obsidian-search-card", "Obsidian Search", "Search vault notes inline", ComponentSize::medium, {"obsidian"}, "productivity"},
    {"obsidian-graph-preview-card", "Obsidian Graph", "Vault link graph preview", ComponentSize::medium, {"obsidian"}, "productivity"},
    {"github-pr-dashboard-widget", "GitHub PRs", "All open PRs across repos with review status", ComponentSize::large, {}, "github"},
    {"github-actions-widget", "GitHub Actions", "CI/CD pipeline timeline and status overview", ComponentSize::large, {}, "github"},
    {"github-contribution-widget", "Contributions", "Contribution heatmap across repositories", ComponentSize::large, {}, "github"},
    {"github-open-pr-card", "Open PRs", "Count of open pull requests", ComponentSize::medium, {}, "github"},
    {"github-issue-card", "Open Issues", "Count of open issues", ComponentSize::medium, {}, "github"},
    {"github-commit-card", "Recent Commits", "Latest commit activity", ComponentSize::medium, {}, "github"},
    {"github-action-status-card", "CI Status", "Current CI/CD pipeline status", ComponentSize::medium, {}, "github"},
    {"github-code-review-card", "Code Reviews", "Pending code review requests", ComponentSize::medium, {}, "github"},
    {"github-release-card", "Latest Release", "Most recent release information", ComponentSize::medium, {}, "github"},
    {"github-repo-stats-card", "Repo Stats", "Repository statistics overview", ComponentSize::medium, {}, "github"},
    {"github-security-card", "Security Alerts", "Dependabot and security advisory alerts", ComponentSize::medium, {}, "github"},
    {"github-pr-badge", "GitHub PRs", "Open PR count", ComponentSize::small, {}, "github"},
    {"github-actions-badge", "CI Status", "CI pipeline status indicator", ComponentSize::small, {}, "github"},
    {"github-issue-badge", "GitHub Issues", "Open issue count", ComponentSize::small, {}, "github"},
    {"weekly-insight-summary-widget", "Weekly Summary", "Full weekly productivity summary with score ring", ComponentSize::large, {}, "insight"},
    {"weekly-insight-trend-widget", "Weekly Trend", "Multi-week productivity trend chart", ComponentSize::large, {}, "insight"},
    {"weekly-insight-breakdown-widget", "Category Breakdown", "Breakdown of weekly activity by category", ComponentSize::large, {}, "insight"},
    {"weekly-score-card", "Productivity Score", "Productivity score ring with delta from last week", ComponentSize::medium, {}, "insight"},
    {"weekly-commit-card", "Weekly Commits", "Number of commits this week", ComponentSize::medium, {}, "insight"},
    {"weekly-pr-card", "Weekly PRs", "Number of pull requests this week", ComponentSize::medium, {}, "insight"},
    {"weekly-focus-card", "Weekly Focus Time", "Hours of focused work this week", ComponentSize::medium, {}, "insight"},
    {"weekly-score-badge", "Weekly Score", "Compact productivity score indicator", ComponentSize::small, {}, "insight"},
    {"weekly-streak-badge", "Weekly Streak", "Consecutive productive weeks streak", ComponentSize::small, {}, "insight"},
    {"integration-status-widget", "Integration Status", "Health grid of all connected integrations", ComponentSize::large, {}, "system"},
    {"unified-activity-widget", "Unified Activity", "Combined activity feed across all integrations", ComponentSize::large, {}, "system"},
    {"deployment-overview-widget", "Deployment Overview", "Cross-platform deployment status across all providers", ComponentSize::large, {"vercel", "railway", "render", "netlify"}, "system"},
    {"engine-status-widget", "Engine Status", "Marrowby engine connection and health status", ComponentSize::large, {}, "system"},
    {"integration-health-card", "Integration Health", "Connected vs total integrations overview", ComponentSize::medium, {}, "system"},
    {"cross-platform-deploy-card", "Cross-Platform Deploys", "Deployment status across Vercel, Railway, Render, and Netlify", ComponentSize::medium, {"vercel", "railway", "render", "netlify"}, "system"},
    {"agent-activity-card", "Agent Activity", "Running agent session count and status", ComponentSize::medium, {}, "system"},
    {"quick-actions-card", "Quick Actions", "Common actions like deploy, create issue, and more", ComponentSize::medium, {}, "system"},
    {"integration-count-badge", "Integrations Connected", "X/Y integrations connected", ComponentSize::small, {}, "system"},
    {"engine-health-badge", "Engine Health", "Green/red engine connection indicator", ComponentSize::small, {}, "system"},
    {"active-agent-badge", "Active Agents", "Running agent count badge", ComponentSize::small, {}, "system"},
    {"open-tasks-stat", "Open Tasks", "Count of open local tasks at a glance", ComponentSize::stat, {}, "stats"},
    {"active-agents-stat", "Active Agents", "Count of currently running agent sessions", ComponentSize::stat, {}, "stats"},
    {"connected-integrations-stat", "Integrations", "Count of connected integrations at a glance", ComponentSize::stat, {}, "stats"},
    {"weekly-commits-stat", "Weekly Commits", "Commit count for the current week at a glance", ComponentSize::stat, {}, "stats"},
    {"stripe-mrr-stat", "MRR", "Monthly recurring revenue at a glance", ComponentSize::stat, {"stripe"}, "stats"},
    {"stripe-customers-stat", "Customers", "Total Stripe customer count at a glance", ComponentSize::stat, {"stripe"}, "stats"},
    {"linear-issues-stat", "Linear Issues", "Open Linear issue count at a glance", ComponentSize::stat, {"linear"}, "stats"},
    {"posthog-users-stat", "DAU", "Daily active users from PostHog at a glance", ComponentSize::stat, {"postHog"}, "stats"},
    {"github-prs-stat", "Open PRs", "Open pull request count at a glance", ComponentSize::stat, {}, "stats"},
    {"github-issues-stat", "Open Issues", "Open GitHub issue count at a glance", ComponentSize::stat, {}, "stats"},
    {"vercel-deploys-stat", "Deployments", "Vercel deployment count at a glance", ComponentSize::stat, {"vercel"}, "stats"},
    {"sentry-errors-stat", "Sentry Errors", "Open Sentry error count at a glance", ComponentSize::stat, {"sentry"}, "stats"},
};
// clang-format on

} // namespace

const QList<ComponentMetadata>& entries()
{
    static const QList<ComponentMetadata> list = [] {
        QList<ComponentMetadata> built;
        built.reserve(qsizetype(std::size(rows)));
        for (const Row& row : rows) {
            QList<data::IntegrationType> integrations;
            for (const char* name : row.integrations) {
                const auto type = data::integrationTypeFromRaw(QString::fromLatin1(name));
                Q_ASSERT(type);
                if (type)
                    integrations << *type;
            }
            built.append({QString::fromUtf8(row.id), QString::fromUtf8(row.displayName),
                          QString::fromUtf8(row.description), row.size, integrations, QString::fromUtf8(row.category)});
        }
        return built;
    }();
    return list;
}

const ComponentMetadata& entry(const QString& id)
{
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> byId;
        const auto& list = entries();
        for (qsizetype i = 0; i < list.size(); ++i)
            byId.insert(list[i].id, i);
        return byId;
    }();
    static const ComponentMetadata missing;
    const auto found = index.constFind(id);
    return found == index.constEnd() ? missing : entries().at(*found);
}

} // namespace componentcatalogue

ComponentRegistry::ComponentRegistry(QObject* parent)
    : QObject(parent)
{
    setAllComponents(componentcatalogue::entries());
}

ComponentRegistry* ComponentRegistry::shared()
{
    static QPointer<ComponentRegistry> instance;
    if (!instance)
        instance = new ComponentRegistry(QCoreApplication::instance());
    return instance;
}

void ComponentRegistry::setAllComponents(const QList<ComponentMetadata>& components)
{
    bool sameIds = components.size() == m_allComponents.size();
    for (qsizetype i = 0; sameIds && i < components.size(); ++i)
        sameIds = components[i].id == m_allComponents[i].id;
    m_allComponents = components;
    if (!sameIds)
        emit allComponentsChanged();
}

QList<ComponentMetadata> ComponentRegistry::componentsOfSize(ComponentSize size) const
{
    QList<ComponentMetadata> result;
    for (const auto& component : m_allComponents) {
        if (component.size == size)
            result.append(component);
    }
    return result;
}

QStringList ComponentRegistry::categories() const
{
    QStringList result;
    for (const auto& component : m_allComponents) {
        if (!result.contains(component.category))
            result.append(component.category);
    }
    std::sort(result.begin(), result.end(), [](const QString& a, const QString& b) {
        return QStringView(a).compare(QStringView(b), Qt::CaseSensitive) < 0;
    });
    return result;
}

} // namespace pellory
