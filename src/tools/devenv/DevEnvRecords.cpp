#include "tools/devenv/DevEnvRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::devenv {

namespace {

struct CategoryInfo {
    ProcessCategory category;
    const char* raw;
    const char* shortName;
    const char* icon;
    const char* color;
};

const CategoryInfo categories[] = {
    {ProcessCategory::node, "Node.js", "node", "chevron.left.forwardslash.chevron.right", "#68A063"},
    {ProcessCategory::python, "Python", "python", "terminal", "#3776AB"},
    {ProcessCategory::ruby, "Ruby", "ruby", "diamond", "#CC342D"},
    {ProcessCategory::rust, "Rust", "rust", "gearshape.2", "#DEA584"},
    {ProcessCategory::go, "Go", "go", "arrow.triangle.branch", "#00ADD8"},
    {ProcessCategory::docker, "Docker", "docker", "shippingbox", "#2496ED"},
    {ProcessCategory::database, "Database", "database", "cylinder", "#336791"},
    {ProcessCategory::ai, "AI/LLM", "ai", "brain.head.profile", "#FF6F61"},
    {ProcessCategory::server, "Server", "server", "server.rack", "#7C6FF7"},
    {ProcessCategory::other, "Other", nullptr, "app", "#888888"},
};

const CategoryInfo& info(ProcessCategory category)
{
    return categories[int(category)];
}

} // namespace

namespace processcategory {

const QList<ProcessCategory>& allCases()
{
    static const QList<ProcessCategory> cases = [] {
        QList<ProcessCategory> list;
        for (const auto& c : categories)
            list.append(c.category);
        return list;
    }();
    return cases;
}

QString rawValue(ProcessCategory category) { return QString::fromLatin1(info(category).raw); }
QString iconName(ProcessCategory category) { return QString::fromLatin1(info(category).icon); }
QString colorHex(ProcessCategory category) { return QString::fromLatin1(info(category).color); }

ProcessCategory parse(const QString& text)
{
    for (const auto& c : categories) {
        if (text == QLatin1String(c.raw))
            return c.category;
    }
    const QString lower = text.toLower();
    for (const auto& c : categories) {
        if (lower == QString::fromLatin1(c.raw).toLower())
            return c.category;
    }
    for (const auto& c : categories) {
        if (c.shortName && lower == QLatin1String(c.shortName))
            return c.category;
    }
    return ProcessCategory::other;
}

} // namespace processcategory

QString SystemStats::uptimeText() const
{
    const qint64 hours = uptimeSeconds / 3600;
    if (uptimeSeconds < 90000)
        return QString::number(hours) + u'h';
    return QString::number(hours / 24) + u"d "_s + QString::number(hours % 24) + u'h';
}

std::optional<QString> wellKnownPortLabel(qint64 port)
{
    switch (port) {
    case 80: return u"HTTP"_s;
    case 443: return u"HTTPS"_s;
    case 3000:
    case 3001: return u"Dev Server"_s;
    case 3306: return u"MySQL"_s;
    case 4200: return u"Marrowby"_s;
    case 5000:
    case 5001: return u"Flask/API"_s;
    case 5173: return u"Vite"_s;
    case 5432: return u"Postgres"_s;
    case 6379: return u"Redis"_s;
    case 8000: return u"Django/Uvicorn"_s;
    case 8080: return u"HTTP Alt"_s;
    case 8888: return u"Jupyter"_s;
    case 9000: return u"PHP-FPM"_s;
    case 11434: return u"Ollama"_s;
    case 27017: return u"MongoDB"_s;
    default: return std::nullopt;
    }
}

ProcessesResponse::ProcessItem ProcessesResponse::ProcessItem::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ProcessItem item;
    item.pid = o.required<qint64>("pid"_L1);
    item.name = o.required<QString>("name"_L1);
    item.command = o.optional<QString>("command"_L1);
    item.cpuPercent = o.required<double>("cpu_percent"_L1);
    item.memMb = o.required<double>("mem_mb"_L1);
    item.category = o.required<QString>("category"_L1);
    item.startedAt = o.optional<QString>("started_at"_L1);
    return item;
}

ProcessesResponse ProcessesResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QList<ProcessItem>>("processes"_L1)};
}

PortsResponse::PortItem PortsResponse::PortItem::fromJson(const json::Value& value)
{
    const json::Object o(value);
    PortItem item;
    item.port = o.required<qint64>("port"_L1);
    item.pid = o.required<qint64>("pid"_L1);
    item.processName = o.required<QString>("process_name"_L1);
    item.protocol_type = o.optional<QString>("protocol"_L1);
    item.label = o.optional<QString>("label"_L1);
    return item;
}

PortsResponse PortsResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QList<PortItem>>("ports"_L1)};
}

SystemStatsResponse SystemStatsResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SystemStats s;
    s.cpuUsage = o.required<double>("cpu_usage_percent"_L1);
    s.cpuCores = o.required<qint64>("cpu_cores"_L1);
    s.memUsedGB = o.required<double>("mem_used_gb"_L1);
    s.memTotalGB = o.required<double>("mem_total_gb"_L1);
    s.memPercent = o.required<double>("mem_percent"_L1);
    s.diskUsedGB = o.required<double>("disk_used_gb"_L1);
    s.diskTotalGB = o.required<double>("disk_total_gb"_L1);
    s.diskFreeGB = o.required<double>("disk_free_gb"_L1);
    s.diskPercent = o.required<double>("disk_percent"_L1);
    s.uptimeSeconds = o.required<qint64>("uptime_seconds"_L1);
    s.hostname = o.required<QString>("hostname"_L1);
    s.osVersion = o.required<QString>("os_version"_L1);
    return {s};
}

QJsonObject KillRequest::toJson() const
{
    return {{u"pid"_s, pid}, {u"force"_s, force}};
}

KillResponse KillResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<bool>("success"_L1), o.required<QString>("message"_L1)};
}

DevProcess devProcess(const ProcessesResponse::ProcessItem& item)
{
    return {QString::number(item.pid), item.pid,         item.name,
            item.command.value_or(QString()), item.cpuPercent, item.memMb,
            processcategory::parse(item.category), item.startedAt};
}

BoundPort boundPort(const PortsResponse::PortItem& item)
{
    BoundPort port;
    port.id = QUuid::createUuid();
    port.port = item.port;
    port.pid = item.pid;
    port.processName = item.processName;
    port.proto = item.protocol_type.value_or(u"TCP"_s);
    if (item.label && !item.label->isEmpty())
        port.label = item.label;
    return port;
}

} // namespace pellory::devenv
