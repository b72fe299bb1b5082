#include "projects/ProjectBrainRecords.h"

#include "core/json/Json.h"
#include "core/text/EnumText.h"

#include <array>

namespace pellory::projects {

using namespace Qt::StringLiterals;

namespace {

constexpr std::array<std::pair<ArchitectureNode::NodeType, QStringView>, 7> kNodeTypes{{
    {ArchitectureNode::NodeType::frontend, u"frontend"},
    {ArchitectureNode::NodeType::api, u"api"},
    {ArchitectureNode::NodeType::database, u"database"},
    {ArchitectureNode::NodeType::service, u"service"},
    {ArchitectureNode::NodeType::auth, u"auth"},
    {ArchitectureNode::NodeType::storage, u"storage"},
    {ArchitectureNode::NodeType::other, u"other"},
}};
constexpr std::array<std::pair<RecentActivityItem::ActivityType, QStringView>, 3> kActivityTypes{{
    {RecentActivityItem::ActivityType::commit, u"commit"},
    {RecentActivityItem::ActivityType::pr, u"pr"},
    {RecentActivityItem::ActivityType::issue, u"issue"},
}};
constexpr std::array<std::pair<CodebaseState, QStringView>, 4> kStates{{
    {CodebaseState::unknown, u"unknown"},
    {CodebaseState::healthy, u"healthy"},
    {CodebaseState::inProgress, u"inProgress"},
    {CodebaseState::needsAttention, u"needsAttention"},
}};

// An enumeration member: its text must be one of the table's names.
template<typename E, std::size_t N>
E requiredEnum(const json::Value& record, const json::Object& o, QLatin1StringView key,
               const std::array<std::pair<E, QStringView>, N>& table)
{
    const QString raw = o.required<QString>(key);
    const std::optional<E> value = enumtext::fromTable(raw, table);
    if (!value)
        record.dataCorrupted(QStringLiteral("Cannot initialize %1 from invalid String value %2").arg(key, raw));
    return *value;
}

} // namespace

QString rawValue(ArchitectureNode::NodeType type) { return enumtext::toText(type, kNodeTypes); }
QString rawValue(RecentActivityItem::ActivityType type) { return enumtext::toText(type, kActivityTypes); }
QString rawValue(CodebaseState state) { return enumtext::toText(state, kStates); }

ArchitectureNode ArchitectureNode::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ArchitectureNode node;
    node.id = o.required<QString>("id"_L1);
    node.name = o.required<QString>("name"_L1);
    node.type = requiredEnum(value, o, "type"_L1, kNodeTypes);
    node.description = o.required<QString>("description"_L1);
    node.relatedFiles = o.required<QStringList>("relatedFiles"_L1);
    return node;
}

QJsonObject ArchitectureNode::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("name"_L1, name).put("type"_L1, rawValue(type)).put("description"_L1, description);
    w.put("relatedFiles"_L1, relatedFiles);
    return w.take();
}

RecentActivityItem RecentActivityItem::fromJson(const json::Value& value)
{
    const json::Object o(value);
    RecentActivityItem item;
    item.id = o.required<QString>("id"_L1);
    item.plainEnglish = o.required<QString>("plainEnglish"_L1);
    item.date = o.required<QDateTime>("date"_L1);
    item.author = o.required<QString>("author"_L1);
    item.type = requiredEnum(value, o, "type"_L1, kActivityTypes);
    return item;
}

QJsonObject RecentActivityItem::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("plainEnglish"_L1, plainEnglish).put("date"_L1, date).put("author"_L1, author);
    w.put("type"_L1, rawValue(type));
    return w.take();
}

ProjectBrain ProjectBrain::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ProjectBrain brain;
    brain.repoFullName = o.required<QString>("repoFullName"_L1);
    brain.summary = o.required<QString>("summary"_L1);
    brain.techStack = o.required<QStringList>("techStack"_L1);
    brain.architectureNodes = o.required<QList<ArchitectureNode>>("architectureNodes"_L1);
    brain.recentActivity = o.required<QList<RecentActivityItem>>("recentActivity"_L1);
    brain.stateOfCodebase = requiredEnum(value, o, "stateOfCodebase"_L1, kStates);
    brain.knownIssues = o.required<QStringList>("knownIssues"_L1);
    brain.lastAnalyzed = o.optional<QDateTime>("lastAnalyzed"_L1);
    brain.readme = o.optional<QString>("readme"_L1);
    return brain;
}

QJsonObject ProjectBrain::toJson() const
{
    json::ObjectWriter w;
    w.put("repoFullName"_L1, repoFullName).put("summary"_L1, summary).put("techStack"_L1, techStack);
    w.put("architectureNodes"_L1, architectureNodes).put("recentActivity"_L1, recentActivity);
    w.put("stateOfCodebase"_L1, rawValue(stateOfCodebase)).put("knownIssues"_L1, knownIssues);
    w.put("lastAnalyzed"_L1, lastAnalyzed).put("readme"_L1, readme);
    return w.take();
}

} // namespace pellory::projects
