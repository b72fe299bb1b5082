#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace pellory {

// The application's sections, in declaration order. The raw value of a case is
// its name, compared exactly.
enum class AppSection {
    dashboard,
    projectManagement,
    github,
    bitbucket,
    aiAssistant,
    vuvuzeriHub,
    focusMode,
    teamFeed,
    projectBrain,
    deploymentRadar,
    mcpManager,
    integrationsHub,
    vault,
    envVault,
    weeklyInsight,
    localDevEnv,
    googleDrive,
    gmailDashboard,
    calendarDashboard,
    sheetsDashboard,
    docsDashboard,
    diffMerge,
    stripeDashboard,
    firebaseDashboard,
    claudePanel,
    browser,
    settings,
};

namespace appsection {

[[nodiscard]] const QList<AppSection>& allCases();
// Every case but `settings`: the sections a sidebar arrangement covers.
[[nodiscard]] const QList<AppSection>& sidebarSections();

[[nodiscard]] QString rawValue(AppSection section);
// Exact match, no trimming or case folding.
[[nodiscard]] std::optional<AppSection> initRawValue(const QString& raw);
[[nodiscard]] QString title(AppSection section);
[[nodiscard]] QString iconName(AppSection section);

} // namespace appsection
} // namespace pellory
