#include "AuditLogViewModel.h"

#include "core/async/TaskHandle.h"
#include "engine/client/MarrowbyAPI.h"

#include <QPointer>

#include <stop_token>

namespace pellory::agents {

namespace {

const QString kDash = QStringLiteral("\u2014");

} // namespace

AuditLogViewModel::AuditLogViewModel(QObject* parent)
    : QObject(parent)
{
    connect(this, &AuditLogViewModel::entriesChanged, this, &AuditLogViewModel::filteredEntriesChanged);
    connect(this, &AuditLogViewModel::filterAgentChanged, this, &AuditLogViewModel::filteredEntriesChanged);
    connect(this, &AuditLogViewModel::filterActionChanged, this, &AuditLogViewModel::filteredEntriesChanged);
}

void AuditLogViewModel::setFilterAgent(const QString& text)
{
    if (text == m_filterAgent)
        return;
    m_filterAgent = text;
    emit filterAgentChanged();
}

void AuditLogViewModel::setFilterAction(const QString& text)
{
    if (text == m_filterAction)
        return;
    m_filterAction = text;
    emit filterActionChanged();
}

void AuditLogViewModel::setEntries(QList<engine::AuditEntry> entries)
{
    m_entries = std::move(entries);
    emit entriesChanged();
}

void AuditLogViewModel::setChainValid(std::optional<bool> valid)
{
    if (valid == m_chainValid)
        return;
    m_chainValid = valid;
    emit chainValidChanged();
}

void AuditLogViewModel::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

QList<engine::AuditEntry> AuditLogViewModel::filteredEntries() const
{
    QList<engine::AuditEntry> kept;
    for (const auto& entry : m_entries) {
        if (!m_filterAgent.isEmpty() && !entry.agentId.value_or(QString()).contains(m_filterAgent, Qt::CaseInsensitive))
            continue;
        if (!m_filterAction.isEmpty() && !entry.action.value_or(QString()).contains(m_filterAction, Qt::CaseInsensitive))
            continue;
        kept.append(entry);
    }
    return kept;
}

QCoro::Task<> AuditLogViewModel::load()
{
    QPointer<AuditLogViewModel> self(this);
    setLoading(true);
    std::stop_source verifyStop;
    auto entriesCall = engine::MarrowbyAPI::Audit::recent();
    auto verifyCall = engine::MarrowbyAPI::Audit::verify(verifyStop.get_token());
    bool entriesFailed = false;
    bool verifyFailed = false;
    try {
        auto entries = co_await std::move(entriesCall);
        if (!self)
            co_return;
        setEntries(std::move(entries));
    } catch (const std::exception&) {
        entriesFailed = true;
        verifyStop.request_stop();
    }
    try {
        const auto verdict = co_await std::move(verifyCall);
        if (!self)
            co_return;
        if (!entriesFailed)
            setChainValid(verdict.valid);
    } catch (const std::exception&) {
        if (!self)
            co_return;
        // A verification that did not answer says nothing about the chain.
        verifyFailed = true;
        if (!entriesFailed)
            setChainValid(std::nullopt);
    }
    if (!self)
        co_return;
    if (entriesFailed || verifyFailed)
        setEntries({});
    setLoading(false);
}

void AuditLogViewModel::startLoad()
{
    startDetached("audit load", load());
}

QVariantList AuditLogViewModel::filteredEntryList() const
{
    QVariantList rows;
    for (const auto& entry : filteredEntries()) {
        const QString outcome = entry.outcome.value_or(QString());
        rows.append(QVariantMap{
            {QStringLiteral("id"), entry.id},
            {QStringLiteral("seq"), QString::number(entry.seq.value_or(0))},
            {QStringLiteral("timestamp"), entry.timestamp.value_or(kDash)},
            {QStringLiteral("agent"), entry.agentId.value_or(kDash)},
            {QStringLiteral("action"), entry.action.value_or(kDash)},
            {QStringLiteral("outcome"), entry.outcome.value_or(kDash)},
            {QStringLiteral("outcomeTone"), outcome == QLatin1String("success") ? QStringLiteral("hvSuccess")
                                            : outcome == QLatin1String("error") ? QStringLiteral("hvDanger")
                                                                                : QStringLiteral("secondary")}});
    }
    return rows;
}

QString AuditLogViewModel::chainState() const
{
    if (!m_chainValid)
        return QString();
    return *m_chainValid ? QStringLiteral("valid") : QStringLiteral("invalid");
}

} // namespace pellory::agents
