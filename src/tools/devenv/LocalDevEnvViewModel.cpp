#include "tools/devenv/LocalDevEnvViewModel.h"

#include "core/async/TaskHandle.h"
#include "core/async/Wait.h"
#include "engine/client/MarrowbyAPI.h"

#include <QPointer>
#include <QVariantMap>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace pellory::devenv {

namespace {

// A kill reply may be empty; the screen never reads it either way.
struct OptionalKillResponse {
    std::optional<KillResponse> response;
    static OptionalKillResponse fromJson(const json::Value& value)
    {
        if (value.isNull())
            return {};
        return {KillResponse::fromJson(value)};
    }
};

QString failureText(const std::exception& error)
{
    return u"Engine unavailable: "_s + QString::fromUtf8(error.what());
}

QString printf(const char* format, double value)
{
    return QString::asprintf(format, value);
}

} // namespace

LocalDevEnvViewModel::LocalDevEnvViewModel(QObject* parent)
    : QObject(parent)
{
    connect(this, &LocalDevEnvViewModel::processesChanged, this, &LocalDevEnvViewModel::listsChanged);
    connect(this, &LocalDevEnvViewModel::filterTextChanged, this, &LocalDevEnvViewModel::listsChanged);
    connect(this, &LocalDevEnvViewModel::selectedCategoryChanged, this, &LocalDevEnvViewModel::listsChanged);
    connect(this, &LocalDevEnvViewModel::processesChanged, this, &LocalDevEnvViewModel::cardsChanged);
    connect(this, &LocalDevEnvViewModel::portsChanged, this, &LocalDevEnvViewModel::cardsChanged);
    connect(this, &LocalDevEnvViewModel::statsChanged, this, &LocalDevEnvViewModel::cardsChanged);
}

void LocalDevEnvViewModel::setFilterText(const QString& text)
{
    if (text == m_filterText)
        return;
    m_filterText = text;
    emit filterTextChanged();
}

void LocalDevEnvViewModel::setSelectedCategory(std::optional<ProcessCategory> category)
{
    if (category == m_selectedCategory)
        return;
    m_selectedCategory = category;
    emit selectedCategoryChanged();
}

void LocalDevEnvViewModel::setSelectedCategoryIndex(int index)
{
    const auto& cases = processcategory::allCases();
    setSelectedCategory(index >= 0 && index < cases.size() ? std::optional(cases.at(index)) : std::nullopt);
}

QList<DevProcess> LocalDevEnvViewModel::filteredProcesses() const
{
    QList<DevProcess> result;
    const QString needle = m_filterText.toLower();
    for (const DevProcess& process : m_processes) {
        if (m_selectedCategory && process.category != *m_selectedCategory)
            continue;
        if (!needle.isEmpty() && !process.name.toLower().contains(needle) && !process.command.toLower().contains(needle)
            && !QString::number(process.pid).contains(needle))
            continue;
        result.append(process);
    }
    std::stable_sort(result.begin(), result.end(), [](const DevProcess& a, const DevProcess& b) { return a.cpu > b.cpu; });
    return result;
}

QList<std::pair<ProcessCategory, int>> LocalDevEnvViewModel::categoryCounts() const
{
    QList<std::pair<ProcessCategory, int>> counts;
    for (ProcessCategory category : processcategory::allCases()) {
        const auto n = std::count_if(m_processes.cbegin(), m_processes.cend(),
                                     [category](const DevProcess& p) { return p.category == category; });
        if (n > 0)
            counts.append({category, int(n)});
    }
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return counts;
}

void LocalDevEnvViewModel::setLoadingProcesses(bool loading)
{
    if (loading == m_isLoadingProcesses)
        return;
    m_isLoadingProcesses = loading;
    emit isLoadingProcessesChanged();
}

void LocalDevEnvViewModel::setLoadingPorts(bool loading)
{
    if (loading == m_isLoadingPorts)
        return;
    m_isLoadingPorts = loading;
    emit isLoadingPortsChanged();
}

void LocalDevEnvViewModel::setLoadingStats(bool loading)
{
    if (loading == m_isLoadingStats)
        return;
    m_isLoadingStats = loading;
    emit isLoadingStatsChanged();
}

void LocalDevEnvViewModel::setProcessError(std::optional<QString> error)
{
    if (error == m_processError)
        return;
    m_processError = std::move(error);
    emit processErrorChanged();
}

void LocalDevEnvViewModel::setPortError(std::optional<QString> error)
{
    if (error == m_portError)
        return;
    m_portError = std::move(error);
    emit portErrorChanged();
}

QCoro::Task<> LocalDevEnvViewModel::loadProcesses()
{
    QPointer<LocalDevEnvViewModel> self(this);
    setProcessError(std::nullopt);
    setLoadingProcesses(true);
    std::optional<ProcessesResponse> reply;
    QString failure;
    try {
        reply = co_await engine::MarrowbyAPI::System::processes<ProcessesResponse>();
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    if (!self)
        co_return;
    if (reply) {
        QList<DevProcess> processes;
        processes.reserve(reply->processes.size());
        for (const auto& item : reply->processes)
            processes.append(devProcess(item));
        m_processes = std::move(processes);
        emit processesChanged();
    } else {
        setProcessError(failure);
    }
    setLoadingProcesses(false);
}

QCoro::Task<> LocalDevEnvViewModel::loadPorts()
{
    QPointer<LocalDevEnvViewModel> self(this);
    setPortError(std::nullopt);
    setLoadingPorts(true);
    std::optional<PortsResponse> reply;
    QString failure;
    try {
        reply = co_await engine::MarrowbyAPI::System::ports<PortsResponse>();
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    if (!self)
        co_return;
    if (reply) {
        QList<BoundPort> ports;
        ports.reserve(reply->ports.size());
        for (const auto& item : reply->ports)
            ports.append(boundPort(item));
        std::stable_sort(ports.begin(), ports.end(), [](const BoundPort& a, const BoundPort& b) { return a.port < b.port; });
        m_ports = std::move(ports);
        emit portsChanged();
    } else {
        setPortError(failure);
    }
    setLoadingPorts(false);
}

QCoro::Task<> LocalDevEnvViewModel::loadStats()
{
    QPointer<LocalDevEnvViewModel> self(this);
    setLoadingStats(true);
    std::optional<SystemStatsResponse> reply;
    try {
        reply = co_await engine::MarrowbyAPI::System::stats<SystemStatsResponse>();
    } catch (const std::exception&) {
        // The cards keep their last figures.
    }
    if (!self)
        co_return;
    if (reply) {
        m_stats = reply->stats;
        emit statsChanged();
    }
    setLoadingStats(false);
}

QCoro::Task<> LocalDevEnvViewModel::refreshAll()
{
    // Tasks start running at once, so the three loads overlap.
    auto processes = loadProcesses();
    auto ports = loadPorts();
    auto stats = loadStats();
    co_await std::move(processes);
    co_await std::move(ports);
    co_await std::move(stats);
}

QCoro::Task<> LocalDevEnvViewModel::sendKill(KillRequest request)
{
    QPointer<LocalDevEnvViewModel> self(this);
    try {
        (void)co_await engine::MarrowbyAPI::System::killProcess<OptionalKillResponse>(request);
    } catch (const std::exception&) {
        // Whether the process went shows in the reload.
    }
    try {
        co_await sleepFor(500ms, {});
    } catch (const std::exception&) {
    }
    if (self)
        co_await self->refreshAll();
}

QCoro::Task<> LocalDevEnvViewModel::killProcess(DevProcess process, bool force)
{
    return sendKill({process.pid, force});
}

QCoro::Task<> LocalDevEnvViewModel::killPort(BoundPort port)
{
    return sendKill({port.pid, false});
}

void LocalDevEnvViewModel::startRefreshAll()
{
    startDetached("dev environment refresh", refreshAll());
}

void LocalDevEnvViewModel::startKillProcess(const QString& id, bool force)
{
    for (const DevProcess& process : std::as_const(m_processes)) {
        if (process.id == id) {
            startDetached("stop process", killProcess(process, force));
            return;
        }
    }
}

void LocalDevEnvViewModel::startKillPort(const QString& id)
{
    for (const BoundPort& port : std::as_const(m_ports)) {
        if (port.id.toString(QUuid::WithoutBraces) == id) {
            startDetached("kill port", killPort(port));
            return;
        }
    }
}

QString LocalDevEnvViewModel::stopProcessMessage(const QString& id) const
{
    for (const DevProcess& process : m_processes) {
        if (process.id == id)
            return u"Stop \""_s + process.name + u"\" (PID "_s + QString::number(process.pid)
                + u")?\n\nSIGTERM allows graceful shutdown. SIGKILL terminates immediately."_s;
    }
    return {};
}

QString LocalDevEnvViewModel::killPortMessage(const QString& id) const
{
    for (const BoundPort& port : m_ports) {
        if (port.id.toString(QUuid::WithoutBraces) == id)
            return u"Kill \""_s + port.processName + u"\" on port "_s + QString::number(port.port) + u" (PID "_s
                + QString::number(port.pid) + u")?"_s;
    }
    return {};
}

QString LocalDevEnvViewModel::cpuTone(double cpuUsage)
{
    return cpuUsage > 80 ? u"danger"_s : cpuUsage > 50 ? u"warning"_s : u"success"_s;
}

QString LocalDevEnvViewModel::memoryTone(double memPercent)
{
    return memPercent > 85 ? u"danger"_s : memPercent > 65 ? u"warning"_s : u"success"_s;
}

QString LocalDevEnvViewModel::diskTone(double diskPercent)
{
    return diskPercent > 90 ? u"danger"_s : diskPercent > 75 ? u"warning"_s : u"success"_s;
}

QString LocalDevEnvViewModel::uptimeTone(qint64 uptimeSeconds)
{
    return uptimeSeconds < 604801 ? u"secondary"_s : u"warning"_s;
}

QString LocalDevEnvViewModel::processCpuTone(double cpu)
{
    return cpu > 50 ? u"danger"_s : cpu > 10 ? u"warning"_s : u"primary"_s;
}

QString LocalDevEnvViewModel::processMemoryTone(double memMB)
{
    return memMB > 500 ? u"warning"_s : u"primary"_s;
}

QVariantList LocalDevEnvViewModel::filteredProcessRows() const
{
    QVariantList rows;
    for (const DevProcess& p : filteredProcesses()) {
        rows.append(QVariantMap{
            {u"processId"_s, p.id},
            {u"pid"_s, p.pid},
            {u"name"_s, p.name},
            {u"command"_s, p.command},
            {u"iconName"_s, processcategory::iconName(p.category)},
            {u"colorHex"_s, processcategory::colorHex(p.category)},
            {u"cpuText"_s, printf("%.1f%%", p.cpu)},
            {u"cpuTone"_s, processCpuTone(p.cpu)},
            {u"memText"_s, printf("%.0f MB", p.memMB)},
            {u"memTone"_s, processMemoryTone(p.memMB)},
        });
    }
    return rows;
}

QVariantList LocalDevEnvViewModel::portRows() const
{
    QVariantList rows;
    for (const BoundPort& port : m_ports) {
        const std::optional<QString> label = port.label ? port.label : wellKnownPortLabel(port.port);
        rows.append(QVariantMap{
            {u"portId"_s, port.id.toString(QUuid::WithoutBraces)},
            {u"port"_s, port.port},
            {u"pid"_s, port.pid},
            {u"processName"_s, port.processName},
            {u"label"_s, label.value_or(QString())},
        });
    }
    return rows;
}

QVariantList LocalDevEnvViewModel::categoryCountRows() const
{
    QVariantList rows;
    for (const auto& [category, count] : categoryCounts()) {
        rows.append(QVariantMap{{u"label"_s, processcategory::rawValue(category)},
                                {u"iconName"_s, processcategory::iconName(category)},
                                {u"colorHex"_s, processcategory::colorHex(category)},
                                {u"count"_s, count}});
    }
    return rows;
}

QVariantList LocalDevEnvViewModel::categoryChoices()
{
    QVariantList rows{QVariantMap{{u"label"_s, u"All"_s}, {u"iconName"_s, QString()}, {u"value"_s, -1}}};
    for (ProcessCategory category : processcategory::allCases()) {
        rows.append(QVariantMap{{u"label"_s, processcategory::rawValue(category)},
                                {u"iconName"_s, processcategory::iconName(category)},
                                {u"value"_s, int(category)}});
    }
    return rows;
}

QVariantMap LocalDevEnvViewModel::statCards() const
{
    const SystemStats& s = m_stats;
    return {
        {u"cpu"_s, printf("%.0f%%", s.cpuUsage)},
        {u"cpuTone"_s, cpuTone(s.cpuUsage)},
        {u"memory"_s, QString::asprintf("%.1f / %.0f GB", s.memUsedGB, s.memTotalGB)},
        {u"memoryTone"_s, memoryTone(s.memPercent)},
        {u"disk"_s, printf("%.0f GB free", s.diskFreeGB)},
        {u"diskTone"_s, diskTone(s.diskPercent)},
        {u"uptime"_s, s.uptimeText()},
        {u"uptimeTone"_s, uptimeTone(s.uptimeSeconds)},
        {u"processes"_s, QString::number(m_processes.size())},
        {u"ports"_s, QString::number(m_ports.size())},
    };
}

} // namespace pellory::devenv
