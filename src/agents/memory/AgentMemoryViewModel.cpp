#include "AgentMemoryViewModel.h"

#include "engine/client/MarrowbyAPI.h"

#include <QPointer>
#include <QVariantMap>

namespace pellory::agents {

AgentMemoryViewModel::AgentMemoryViewModel(QObject* parent)
    : QObject(parent)
{
}

QString AgentMemoryViewModel::displayValue(const engine::MemoryKVEntry& entry)
{
    if (!entry.value || entry.value->isNull())
        return QStringLiteral("\u2014");
    if (const auto text = entry.value->stringValue())
        return *text;
    return entry.value->displayString();
}

QVariantList AgentMemoryViewModel::entryRows() const
{
    QVariantList rows;
    for (const auto& entry : m_entries)
        rows.append(QVariantMap{{QStringLiteral("key"), entry.key}, {QStringLiteral("valueText"), displayValue(entry)}});
    return rows;
}

void AgentMemoryViewModel::setShowAddSheet(bool show)
{
    if (show == m_showAddSheet)
        return;
    m_showAddSheet = show;
    emit showAddSheetChanged();
}

void AgentMemoryViewModel::setNewKey(const QString& key)
{
    if (key == m_newKey)
        return;
    m_newKey = key;
    emit newKeyChanged();
}

void AgentMemoryViewModel::setNewValue(const QString& value)
{
    if (value == m_newValue)
        return;
    m_newValue = value;
    emit newValueChanged();
}

void AgentMemoryViewModel::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

QCoro::Task<> AgentMemoryViewModel::load(QString agentId)
{
    QPointer<AgentMemoryViewModel> self(this);
    if (agentId != m_agentId) {
        m_agentId = agentId;
        emit agentIdChanged();
    }
    setLoading(true);
    QList<engine::MemoryKVEntry> listed;
    try {
        auto listing = engine::MarrowbyAPI::Memory::list(m_agentId);
        listed = co_await std::move(listing);
    } catch (const std::exception&) {
        listed.clear();
    }
    if (!self)
        co_return;
    m_entries = std::move(listed);
    emit entriesChanged();
    setLoading(false);
}

QCoro::Task<> AgentMemoryViewModel::addEntry()
{
    if (m_newKey.isEmpty())
        co_return;
    QPointer<AgentMemoryViewModel> self(this);
    bool stored = false;
    try {
        auto setting = engine::MarrowbyAPI::Memory::set(m_agentId, m_newKey, engine::AnyCodable(m_newValue));
        co_await std::move(setting);
        stored = true;
    } catch (const std::exception&) {
    }
    if (!self || !stored)
        co_return;
    setNewKey(QString());
    setNewValue(QString());
    setShowAddSheet(false);
    auto reload = load(m_agentId);
    co_await std::move(reload);
}

QCoro::Task<> AgentMemoryViewModel::deleteEntry(QString key)
{
    QPointer<AgentMemoryViewModel> self(this);
    bool removed = false;
    try {
        auto removing = engine::MarrowbyAPI::Memory::remove(m_agentId, key);
        co_await std::move(removing);
        removed = true;
    } catch (const std::exception&) {
    }
    if (!self || !removed)
        co_return;
    const auto count = m_entries.removeIf([&key](const engine::MemoryKVEntry& entry) { return entry.key == key; });
    if (count > 0)
        emit entriesChanged();
}

void AgentMemoryViewModel::startLoad(const QString& agentId)
{
    [](QPointer<AgentMemoryViewModel> self, QString id) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto task = self->load(std::move(id));
        co_await std::move(task);
    }(this, agentId);
}

void AgentMemoryViewModel::startAddEntry()
{
    [](QPointer<AgentMemoryViewModel> self) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto task = self->addEntry();
        co_await std::move(task);
    }(this);
}

void AgentMemoryViewModel::startDeleteEntry(const QString& key)
{
    [](QPointer<AgentMemoryViewModel> self, QString name) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto task = self->deleteEntry(std::move(name));
        co_await std::move(task);
    }(this, key);
}

} // namespace pellory::agents
