#pragma once

#include <QLatin1StringView>

#include <array>

// The storage key and the widget kind of each widget, as the app writes them
// and the widget host reads them. Both lists have one constant per widget,
// with the same names, in the same order.
namespace pellory::widgets {

// Each key is "snapshot." and the constant's name.
namespace SnapshotKey {

inline constexpr QLatin1StringView pelloryOverview{"snapshot.pelloryOverview"};
inline constexpr QLatin1StringView agentPulse{"snapshot.agentPulse"};
inline constexpr QLatin1StringView approvalGate{"snapshot.approvalGate"};
inline constexpr QLatin1StringView focusTimer{"snapshot.focusTimer"};
inline constexpr QLatin1StringView deploymentRadar{"snapshot.deploymentRadar"};
inline constexpr QLatin1StringView vercelDeploy{"snapshot.vercelDeploy"};
inline constexpr QLatin1StringView railwayHealth{"snapshot.railwayHealth"};
inline constexpr QLatin1StringView netlifyDeploy{"snapshot.netlifyDeploy"};
inline constexpr QLatin1StringView renderServices{"snapshot.renderServices"};
inline constexpr QLatin1StringView localServices{"snapshot.localServices"};
inline constexpr QLatin1StringView prReviewQueue{"snapshot.prReviewQueue"};
inline constexpr QLatin1StringView githubActions{"snapshot.githubActions"};
inline constexpr QLatin1StringView githubNotifications{"snapshot.githubNotifications"};
inline constexpr QLatin1StringView linearMyIssues{"snapshot.linearMyIssues"};
inline constexpr QLatin1StringView linearSprint{"snapshot.linearSprint"};
inline constexpr QLatin1StringView linearSLA{"snapshot.linearSLA"};
inline constexpr QLatin1StringView kanbanToday{"snapshot.kanbanToday"};
inline constexpr QLatin1StringView stripeMRR{"snapshot.stripeMRR"};
inline constexpr QLatin1StringView stripeTransactions{"snapshot.stripeTransactions"};
inline constexpr QLatin1StringView stripeDisputes{"snapshot.stripeDisputes"};
inline constexpr QLatin1StringView postHogDAU{"snapshot.postHogDAU"};
inline constexpr QLatin1StringView postHogFlags{"snapshot.postHogFlags"};
inline constexpr QLatin1StringView sentryPulse{"snapshot.sentryPulse"};
inline constexpr QLatin1StringView sentryRelease{"snapshot.sentryRelease"};
inline constexpr QLatin1StringView supabaseHealth{"snapshot.supabaseHealth"};
inline constexpr QLatin1StringView firebaseHealth{"snapshot.firebaseHealth"};
inline constexpr QLatin1StringView notionPages{"snapshot.notionPages"};
inline constexpr QLatin1StringView obsidianVault{"snapshot.obsidianVault"};
inline constexpr QLatin1StringView agentCost{"snapshot.agentCost"};
inline constexpr QLatin1StringView morningBriefing{"snapshot.morningBriefing"};
inline constexpr QLatin1StringView weeklyInsight{"snapshot.weeklyInsight"};
inline constexpr QLatin1StringView slackUnread{"snapshot.slackUnread"};
inline constexpr QLatin1StringView envVault{"snapshot.envVault"};

} // namespace SnapshotKey

// Each kind is the constant's name with a capital first letter, except the
// three spelt "PRReviewQueue", "GitHubActions" and "GitHubNotifications".
namespace WidgetKind {

inline constexpr QLatin1StringView pelloryOverview{"PelloryOverview"};
inline constexpr QLatin1StringView agentPulse{"AgentPulse"};
inline constexpr QLatin1StringView approvalGate{"ApprovalGate"};
inline constexpr QLatin1StringView focusTimer{"FocusTimer"};
inline constexpr QLatin1StringView deploymentRadar{"DeploymentRadar"};
inline constexpr QLatin1StringView vercelDeploy{"VercelDeploy"};
inline constexpr QLatin1StringView railwayHealth{"RailwayHealth"};
inline constexpr QLatin1StringView netlifyDeploy{"NetlifyDeploy"};
inline constexpr QLatin1StringView renderServices{"RenderServices"};
inline constexpr QLatin1StringView localServices{"LocalServices"};
inline constexpr QLatin1StringView prReviewQueue{"PRReviewQueue"};
inline constexpr QLatin1StringView githubActions{"GitHubActions"};
inline constexpr QLatin1StringView githubNotifications{"GitHubNotifications"};
inline constexpr QLatin1StringView linearMyIssues{"LinearMyIssues"};
inline constexpr QLatin1StringView linearSprint{"LinearSprint"};
inline constexpr QLatin1StringView linearSLA{"LinearSLA"};
inline constexpr QLatin1StringView kanbanToday{"KanbanToday"};
inline constexpr QLatin1StringView stripeMRR{"StripeMRR"};
inline constexpr QLatin1StringView stripeTransactions{"StripeTransactions"};
inline constexpr QLatin1StringView stripeDisputes{"StripeDisputes"};
inline constexpr QLatin1StringView postHogDAU{"PostHogDAU"};
inline constexpr QLatin1StringView postHogFlags{"PostHogFlags"};
inline constexpr QLatin1StringView sentryPulse{"SentryPulse"};
inline constexpr QLatin1StringView sentryRelease{"SentryRelease"};
inline constexpr QLatin1StringView supabaseHealth{"SupabaseHealth"};
inline constexpr QLatin1StringView firebaseHealth{"FirebaseHealth"};
inline constexpr QLatin1StringView notionPages{"NotionPages"};
inline constexpr QLatin1StringView obsidianVault{"ObsidianVault"};
inline constexpr QLatin1StringView agentCost{"AgentCost"};
inline constexpr QLatin1StringView morningBriefing{"MorningBriefing"};
inline constexpr QLatin1StringView weeklyInsight{"WeeklyInsight"};
inline constexpr QLatin1StringView slackUnread{"SlackUnread"};
inline constexpr QLatin1StringView envVault{"EnvVault"};

} // namespace WidgetKind

// Every key and every kind, in declaration order.
inline constexpr std::array<QLatin1StringView, 33> allSnapshotKeys{
    SnapshotKey::pelloryOverview,
    SnapshotKey::agentPulse,
    SnapshotKey::approvalGate,
    SnapshotKey::focusTimer,
    SnapshotKey::deploymentRadar,
    SnapshotKey::vercelDeploy,
    SnapshotKey::railwayHealth,
    SnapshotKey::netlifyDeploy,
    SnapshotKey::renderServices,
    SnapshotKey::localServices,
    SnapshotKey::prReviewQueue,
    SnapshotKey::githubActions,
    SnapshotKey::githubNotifications,
    SnapshotKey::linearMyIssues,
    SnapshotKey::linearSprint,
    SnapshotKey::linearSLA,
    SnapshotKey::kanbanToday,
    SnapshotKey::stripeMRR,
    SnapshotKey::stripeTransactions,
    SnapshotKey::stripeDisputes,
    SnapshotKey::postHogDAU,
    SnapshotKey::postHogFlags,
    SnapshotKey::sentryPulse,
    SnapshotKey::sentryRelease,
    SnapshotKey::supabaseHealth,
    SnapshotKey::firebaseHealth,
    SnapshotKey::notionPages,
    SnapshotKey::obsidianVault,
    SnapshotKey::agentCost,
    SnapshotKey::morningBriefing,
    SnapshotKey::weeklyInsight,
    SnapshotKey::slackUnread,
    SnapshotKey::envVault,
};
inline constexpr std::array<QLatin1StringView, 33> allWidgetKinds{
    WidgetKind::pelloryOverview,
    WidgetKind::agentPulse,
    WidgetKind::approvalGate,
    WidgetKind::focusTimer,
    WidgetKind::deploymentRadar,
    WidgetKind::vercelDeploy,
    WidgetKind::railwayHealth,
    WidgetKind::netlifyDeploy,
    WidgetKind::renderServices,
    WidgetKind::localServices,
    WidgetKind::prReviewQueue,
    WidgetKind::githubActions,
    WidgetKind::githubNotifications,
    WidgetKind::linearMyIssues,
    WidgetKind::linearSprint,
    WidgetKind::linearSLA,
    WidgetKind::kanbanToday,
    WidgetKind::stripeMRR,
    WidgetKind::stripeTransactions,
    WidgetKind::stripeDisputes,
    WidgetKind::postHogDAU,
    WidgetKind::postHogFlags,
    WidgetKind::sentryPulse,
    WidgetKind::sentryRelease,
    WidgetKind::supabaseHealth,
    WidgetKind::firebaseHealth,
    WidgetKind::notionPages,
    WidgetKind::obsidianVault,
    WidgetKind::agentCost,
    WidgetKind::morningBriefing,
    WidgetKind::weeklyInsight,
    WidgetKind::slackUnread,
    WidgetKind::envVault,
};

} // namespace pellory::widgets
