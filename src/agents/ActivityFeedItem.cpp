#include "agents/ActivityFeedItem.h"

namespace pellory::agents {

namespace {

struct SourceInfo {
    ActivitySource source;
    const char* raw;
    const char* color;
    const char* icon;
};
constexpr SourceInfo sources[] = {
    {ActivitySource::github, "github", "#6e5494", "chevron.left.forwardslash.chevron.right"},
    {ActivitySource::bitbucket, "bitbucket", "#0052CC", "server.rack"},
    {ActivitySource::marrowby, "marrowby", "hvPrimary", "cpu"},
    {ActivitySource::local, "local", "hvSecondary", "laptopcomputer"},
};

struct TypeInfo {
    ActivityEventType type;
    const char* raw;
    const char* label;
};
constexpr TypeInfo types[] = {
    {ActivityEventType::commit, "commit", "Commit"},
    {ActivityEventType::pr, "pr", "Pull Request"},
    {ActivityEventType::issue, "issue", "Issue"},
    {ActivityEventType::pipeline, "pipeline", "Pipeline"},
    {ActivityEventType::agentEvent, "agentEvent", "Agent"},
    {ActivityEventType::approval, "approval", "Approval"},
    {ActivityEventType::cronJob, "cronJob", "Cron Job"},
};

} // namespace

namespace activitysource {
QString rawValue(ActivitySource source) { return QString::fromLatin1(sources[int(source)].raw); }
std::optional<ActivitySource> initRawValue(const QString& raw)
{
    for (const auto& info : sources)
        if (raw == QLatin1String(info.raw))
            return info.source;
    return std::nullopt;
}
} // namespace activitysource

namespace activityeventtype {
QString rawValue(ActivityEventType type) { return QString::fromLatin1(types[int(type)].raw); }
std::optional<ActivityEventType> initRawValue(const QString& raw)
{
    for (const auto& info : types)
        if (raw == QLatin1String(info.raw))
            return info.type;
    return std::nullopt;
}
} // namespace activityeventtype

QString ActivityFeedItem::sourceIcon() const { return QString::fromLatin1(sources[int(source)].icon); }
QString ActivityFeedItem::sourceColor() const { return QString::fromLatin1(sources[int(source)].color); }
QString ActivityFeedItem::eventLabel() const { return QString::fromLatin1(types[int(eventType)].label); }

} // namespace pellory::agents
