#include "tools/devenv/LogsViewModel.h"

#include "core/async/TaskHandle.h"
#include "core/time/InternetDateTime.h"
#include "engine/client/MarrowbyAPI.h"

#include <QLocale>
#include <QPointer>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace pellory::devenv {

namespace {

// A random (version 4) identity. The system generator costs a system call per
// id, too much for a log that may take thousands of events a second; a
// generator seeded once from it gives ids that are just as unique here.
QUuid newEntryId()
{
    thread_local QRandomGenerator64 generator(QRandomGenerator::system()->generate64());
    const quint64 high = generator.generate64();
    const quint64 low = generator.generate64();
    QUuid id(uint(high >> 32), ushort(high >> 16), ushort(high), uchar(low >> 56), uchar(low >> 48), uchar(low >> 40),
             uchar(low >> 32), uchar(low >> 24), uchar(low >> 16), uchar(low >> 8), uchar(low));
    id.data3 = ushort((id.data3 & 0x0FFF) | 0x4000);
    id.data4[0] = uchar((id.data4[0] & 0x3F) | 0x80);
    return id;
}

} // namespace

LogsViewModel::LogsViewModel(QObject* parent)
    : LogsViewModel(nullptr, parent)
{
}

LogsViewModel::LogsViewModel(engine::EngineConnection* connection, QObject* parent)
    : QAbstractListModel(parent)
    , m_subscription(connection)
{
}

LogsViewModel::~LogsViewModel()
{
    m_subscription.cancel();
}

int LogsViewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_size;
}

QVariant LogsViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_size)
        return {};
    const LogEntry& entry = this->entry(index.row());
    switch (role) {
    case TimeTextRole: return timeText(entry.timestamp);
    case EventRole: return entry.event;
    case RawRole: return entry.raw;
    case ToneRole: return eventTone(entry.event);
    default: return {};
    }
}

QHash<int, QByteArray> LogsViewModel::roleNames() const
{
    return {{TimeTextRole, "timeText"}, {EventRole, "eventName"}, {RawRole, "raw"}, {ToneRole, "tone"}};
}

void LogsViewModel::startStreaming()
{
    startDetached("recent audit entries", loadRecentAudit());
    QPointer<LogsViewModel> self(this);
    m_eventTask = m_subscription.start([self](engine::EnginePush push) -> QCoro::Task<> {
        if (self)
            self->handlePush(push);
        co_return;
    });
    emit isStreamingChanged();
}

void LogsViewModel::stopStreaming()
{
    m_subscription.cancel();
    if (m_eventTask) {
        m_eventTask->cancel();
        m_eventTask.reset();
        emit isStreamingChanged();
    }
}

void LogsViewModel::clear()
{
    if (m_size == 0)
        return;
    beginResetModel();
    m_ring.clear();
    m_start = 0;
    m_size = 0;
    endResetModel();
    emit countChanged();
}

void LogsViewModel::handlePush(const engine::EnginePush& push)
{
    const engine::EngineEventFrame* frame = push.frame();
    if (!frame)
        return;
    LogEntry entry;
    entry.id = newEntryId();
    // Kept in UTC; the row shows it in local time.
    entry.timestamp = QDateTime::currentDateTimeUtc();
    entry.event = frame->event;
    entry.raw = !frame->payload || frame->payload->isNull() ? u"no payload"_s : frame->payload->displayString();
    append(std::move(entry));
}

void LogsViewModel::append(LogEntry entry)
{
    if (m_size == maxEntries) {
        // The oldest row goes and the new one takes its slot.
        beginRemoveRows({}, 0, 0);
        m_start = (m_start + 1) % maxEntries;
        --m_size;
        endRemoveRows();
        beginInsertRows({}, m_size, m_size);
        m_ring[(m_start + m_size) % maxEntries] = std::move(entry);
        ++m_size;
        endInsertRows();
        return;
    }
    beginInsertRows({}, m_size, m_size);
    if (m_ring.size() < maxEntries && m_start == 0)
        m_ring.append(std::move(entry));
    else
        m_ring[(m_start + m_size) % maxEntries] = std::move(entry);
    ++m_size;
    endInsertRows();
    emit countChanged();
}

QList<LogEntry> LogsViewModel::entries() const
{
    QList<LogEntry> list;
    list.reserve(m_size);
    for (int row = 0; row < m_size; ++row)
        list.append(entry(row));
    return list;
}

void LogsViewModel::replaceAll(QList<LogEntry> entries)
{
    const int before = m_size;
    beginResetModel();
    m_ring = std::move(entries);
    m_start = 0;
    m_size = int(m_ring.size());
    if (m_size < maxEntries)
        m_ring.reserve(maxEntries);
    endResetModel();
    if (m_size != before)
        emit countChanged();
}

std::optional<LogEntry> LogsViewModel::entryFromAudit(const engine::AuditEntry& audit)
{
    if (!audit.timestamp)
        return std::nullopt;
    const auto moment = time::parseInternetDateTime(*audit.timestamp, time::FractionalSeconds::Forbidden);
    if (!moment)
        return std::nullopt;
    QStringList parts;
    if (audit.detail)
        parts.append(*audit.detail);
    if (audit.outcome)
        parts.append(*audit.outcome);
    return LogEntry{newEntryId(), *moment, audit.action.value_or(u"audit"_s),
                    parts.isEmpty() ? audit.id : parts.join(u" | "_s)};
}

QCoro::Task<> LogsViewModel::loadRecentAudit()
{
    QPointer<LogsViewModel> self(this);
    std::optional<QList<engine::AuditEntry>> recent;
    try {
        recent = co_await engine::MarrowbyAPI::Audit::recent();
    } catch (const std::exception&) {
        // The log shows no errors; it stays as it was.
    }
    if (!self || !recent)
        co_return;
    QList<LogEntry> merged;
    for (const auto& audit : std::as_const(*recent)) {
        if (auto entry = entryFromAudit(audit))
            merged.append(std::move(*entry));
    }
    if (merged.isEmpty())
        co_return;
    merged.append(entries());
    if (merged.size() > maxEntries)
        merged.remove(0, merged.size() - maxEntries);
    replaceAll(std::move(merged));
}

QString LogsViewModel::eventTone(const QString& event)
{
    if (event == "agent"_L1 || event == "agent.start"_L1 || event == "agent.stop"_L1)
        return u"primary"_s;
    if (event == "cron"_L1 || event == "schedule"_L1)
        return u"warning"_s;
    if (event == "health"_L1 || event == "heartbeat"_L1)
        return u"success"_s;
    if (event == "error"_L1)
        return u"danger"_s;
    if (event == "chat"_L1 || event == "message"_L1)
        return u"secondaryTheme"_s;
    return u"secondary"_s;
}

QString LogsViewModel::timeText(const QDateTime& moment)
{
    const QLocale locale;
    const QString shortFormat = locale.timeFormat(QLocale::ShortFormat);
    const bool twelveHour = shortFormat.contains(u'a', Qt::CaseInsensitive);
    return locale.toString(moment.toLocalTime().time(), twelveHour ? u"h:mm:ss AP"_s : u"HH:mm:ss"_s);
}

LogsFilterModel::LogsFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &LogsFilterModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &LogsFilterModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &LogsFilterModel::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &LogsFilterModel::countChanged);
}

void LogsFilterModel::setLogs(LogsViewModel* logs)
{
    if (logs == m_logs)
        return;
    m_logs = logs;
    setSourceModel(logs);
    emit logsChanged();
    emit countChanged();
}

void LogsFilterModel::setFilterText(const QString& text)
{
    if (text == m_filterText)
        return;
    m_filterText = text;
    invalidateFilter();
    emit filterTextChanged();
    emit countChanged();
}

bool LogsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    if (m_filterText.isEmpty() || !m_logs)
        return true;
    const LogEntry& entry = m_logs->entry(sourceRow);
    return entry.event.contains(m_filterText, Qt::CaseInsensitive) || entry.raw.contains(m_filterText, Qt::CaseInsensitive);
}

} // namespace pellory::devenv
