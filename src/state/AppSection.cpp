#include "state/AppSection.h"

#include <array>

namespace pellory::appsection {

namespace {

struct SectionInfo {
    AppSection section;
    const char* raw;
    const char* title;
    const char* icon;
};

constexpr std::array<SectionInfo, 27> kSections{{
    {AppSection::dashboard, "dashboard", "Dashboard", "square.grid.2x2"},
    {AppSection::projectManagement, "projectManagement", "Projects", "rectangle.stack"},
    {AppSection::github, "github", "GitHub", "chevron.left.forwardslash.chevron.right"},
    {AppSection::bitbucket, "bitbucket", "Bitbucket", "server.rack"},
    {AppSection::aiAssistant, "aiAssistant", "AI Assistant", "bubble.left.and.bubble.right"},
    {AppSection::vuvuzeriHub, "vuvuzeriHub", "Agent Hub", "cpu"},
    {AppSection::focusMode, "focusMode", "Focus Mode", "timer"},
    {AppSection::teamFeed, "teamFeed", "Team Feed", "person.3"},
    {AppSection::projectBrain, "projectBrain", "Project Brain", "brain.head.profile"},
    {AppSection::deploymentRadar, "deploymentRadar", "Deployment Radar", "antenna.radiowaves.left.and.right"},
    {AppSection::mcpManager, "mcpManager", "MCP Manager", "puzzlepiece.extension"},
    {AppSection::integrationsHub, "integrationsHub", "Integrations", "rectangle.connected.to.line.below"},
    {AppSection::vault, "vault", "Vault", "book.closed.fill"},
    {AppSection::envVault, "envVault", "Env Vault", "lock.doc.fill"},
    {AppSection::weeklyInsight, "weeklyInsight", "Weekly Insight", "chart.bar.doc.horizontal"},
    {AppSection::localDevEnv, "localDevEnv", "Local Dev Env", "terminal"},
    {AppSection::googleDrive, "googleDrive", "Google Drive", "externaldrive.fill"},
    {AppSection::gmailDashboard, "gmailDashboard", "Gmail", "envelope.fill"},
    {AppSection::calendarDashboard, "calendarDashboard", "Google Calendar", "calendar"},
    {AppSection::sheetsDashboard, "sheetsDashboard", "Google Sheets", "tablecells.fill"},
    {AppSection::docsDashboard, "docsDashboard", "Docs & Slides", "doc.text.fill"},
    {AppSection::diffMerge, "diffMerge", "Diff & Merge", "arrow.left.arrow.right.square"},
    {AppSection::stripeDashboard, "stripeDashboard", "Stripe", "creditcard.fill"},
    {AppSection::firebaseDashboard, "firebaseDashboard", "Firebase", "flame.fill"},
    {AppSection::claudePanel, "claudePanel", "Claude Panel", "sparkles"},
    {AppSection::browser, "browser", "Browser", "globe"},
    {AppSection::settings, "settings", "Settings", "gearshape"},
}};

const SectionInfo& info(AppSection section)
{
    return kSections[static_cast<std::size_t>(section)];
}

} // namespace

const QList<AppSection>& allCases()
{
    static const QList<AppSection> cases = [] {
        QList<AppSection> list;
        for (const auto& entry : kSections)
            list.append(entry.section);
        return list;
    }();
    return cases;
}

const QList<AppSection>& sidebarSections()
{
    static const QList<AppSection> sections = [] {
        QList<AppSection> list = allCases();
        list.removeAll(AppSection::settings);
        return list;
    }();
    return sections;
}

QString rawValue(AppSection section)
{
    return QString::fromLatin1(info(section).raw);
}

std::optional<AppSection> initRawValue(const QString& raw)
{
    for (const auto& entry : kSections)
        if (raw == QLatin1String(entry.raw))
            return entry.section;
    return std::nullopt;
}

QString title(AppSection section)
{
    return QString::fromUtf8(info(section).title);
}

QString iconName(AppSection section)
{
    return QString::fromLatin1(info(section).icon);
}

} // namespace pellory::appsection
