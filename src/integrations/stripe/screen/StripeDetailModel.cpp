#include "integrations/stripe/screen/StripeDetailModel.h"

#include "core/format/CFormat.h"
#include "core/format/CurrencyText.h"
#include "core/time/RelativeTime.h"
#include "integrations/stripe/client/StripeService.h"
#include "integrations/stripe/screen/StripeRows.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace pellory::stripe::screen {

StripeDetailModel::StripeDetailModel(QObject* parent)
    : StripeDetailModel(StripeService::shared(), parent)
{
}

StripeDetailModel::StripeDetailModel(StripeService& service, QObject* parent)
    : QObject(parent)
    , m_state(StripeDetailViewState::init(service))
{
    for (auto signal : {&StripeService::isLoadingChanged, &StripeService::lastErrorChanged,
                        &StripeService::lastSyncDateChanged, &StripeService::chargesChanged,
                        &StripeService::connectionChanged})
        connect(&service, signal, this, &StripeDetailModel::changed);
    for (auto signal : {&StripeService::chargesChanged, &StripeService::isLoadingChargesChanged,
                        &StripeService::customersChanged})
        connect(&service, signal, this, &StripeDetailModel::chargesViewChanged);
    for (auto signal : {&StripeService::statsChanged, &StripeService::revenueHistoryChanged,
                        &StripeService::healthScoreChanged})
        connect(&service, signal, this, &StripeDetailModel::figuresChanged);
}

void StripeDetailModel::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    if (!m_active) {
        m_appear.cancel();
        return;
    }
    std::shared_ptr<StripeDetailViewState> state = m_state;
    m_appear = TaskHandle::start("stripe screen", [state](std::stop_token) -> QCoro::Task<> {
        co_await StripeDetailViewState::sync(state);
    });
}

QString StripeDetailModel::contentState() const
{
    StripeService* stripe = m_state->stripe;
    if (!stripe || !stripe->isConnected())
        return u"notConnected"_s;
    if (stripe->isLoading() && stripe->charges().isEmpty())
        return u"firstLoad"_s;
    return u"data"_s;
}

bool StripeDetailModel::isLoading() const
{
    return m_state->stripe && m_state->stripe->isLoading();
}

QString StripeDetailModel::syncedText() const
{
    StripeService* stripe = m_state->stripe;
    if (!stripe || !stripe->lastSyncDate())
        return QString();
    return u"Synced "_s
        + time::relativePhrase(*stripe->lastSyncDate(), time::RelativePresentation::Named, time::RelativeUnits::Wide,
                               stripe->now());
}

QString StripeDetailModel::bannerText() const
{
    if (contentState() != "data"_L1 || !m_state->stripe->lastError())
        return QString();
    return *m_state->stripe->lastError();
}

QString StripeDetailModel::selectedTab() const
{
    return rawValue(m_state->selectedTab);
}

void StripeDetailModel::setSelectedTab(const QString& raw)
{
    const std::optional<StripeTab> tab = fromRawValue<StripeTab>(raw);
    if (!tab || *tab == m_state->selectedTab)
        return;
    m_state->selectedTab = *tab;
    emit selectedTabChanged();
}

QVariantList StripeDetailModel::tabs()
{
    QVariantList out;
    for (const StripeTab tab : allTabs)
        out.append(QVariantMap{{u"value"_s, rawValue(tab)}, {u"label"_s, rawValue(tab)}});
    return out;
}

// ---- overview ----

namespace {
QVariantMap card(const QString& label, const QString& value, const QString& icon, const QString& tone)
{
    return {{u"label"_s, label}, {u"value"_s, value}, {u"icon"_s, icon}, {u"tone"_s, tone}};
}
} // namespace

QString StripeDetailModel::money(qint64 minorUnits)
{
    return format::formatCompactCurrency(minorUnits, u"usd");
}

QVariantList StripeDetailModel::headlineCards() const
{
    const StripeFullStats stats = m_state->stripe ? m_state->stripe->stats() : StripeFullStats{};
    return {card(u"MRR"_s, money(stats.mrr), u"chart.line.uptrend.xyaxis"_s, u"hvPrimary"_s),
            card(u"ARR"_s, money(stats.arr), u"calendar.badge.clock"_s, u"hvPrimary"_s),
            card(u"Active Subs"_s, QString::number(stats.activeSubscriptions), u"arrow.triangle.2.circlepath"_s, u"hvSuccess"_s),
            card(u"Customers"_s, QString::number(stats.customerCount), u"person.2.fill"_s, u"hvSecondary"_s)};
}

QVariantList StripeDetailModel::riskCounters() const
{
    const StripeFullStats stats = m_state->stripe ? m_state->stripe->stats() : StripeFullStats{};
    return {card(u"Churn Rate"_s, format::cFormat("%.1f%%", stats.churnRate), u"arrow.down.right.circle"_s,
                 stats.churnRate < 5.0 ? u"hvSuccess"_s : u"hvDanger"_s),
            card(u"Failed Payments"_s, QString::number(stats.failedPayments), u"exclamationmark.circle"_s,
                 stats.failedPayments != 0 ? u"hvWarning"_s : u"hvSuccess"_s),
            card(u"Open Invoices"_s, QString::number(stats.openInvoices), u"doc.text"_s,
                 stats.openInvoices != 0 ? u"hvWarning"_s : u"hvSuccess"_s),
            card(u"Active Disputes"_s, QString::number(stats.activeDisputes), u"exclamationmark.triangle"_s,
                 stats.activeDisputes != 0 ? u"hvDanger"_s : u"hvSuccess"_s)};
}

QVariantList StripeDetailModel::balanceCards() const
{
    const StripeFullStats stats = m_state->stripe ? m_state->stripe->stats() : StripeFullStats{};
    return {card(u"Available Balance"_s, money(stats.balanceAvailable), QString(), u"hvSuccess"_s),
            card(u"Pending Balance"_s, money(stats.balancePending), QString(), u"hvWarning"_s),
            card(u"30-Day Net Volume"_s, money(stats.netVolume30d), QString(), u"hvPrimary"_s)};
}

int StripeDetailModel::healthScore() const
{
    return m_state->stripe ? int(m_state->stripe->healthScore().overall) : 0;
}

QString StripeDetailModel::healthToneOf(int overall)
{
    if (overall >= 80)
        return u"hvSuccess"_s;
    return overall >= 50 ? u"hvWarning"_s : u"hvDanger"_s;
}

QString StripeDetailModel::healthLabelOf(int overall)
{
    if (overall >= 80)
        return u"Healthy"_s;
    return overall >= 50 ? u"Needs Attention"_s : u"At Risk"_s;
}

QVariantList StripeDetailModel::revenuePoints() const
{
    QVariantList points;
    if (!m_state->stripe)
        return points;
    for (const RevenueDataPoint& point : m_state->stripe->revenueHistory())
        points.append(QVariantMap{{u"x"_s, double(point.date.toMSecsSinceEpoch())},
                                  {u"y"_s, double(point.netRevenue) / 100.0}});
    return points;
}

// ---- charges ----

void StripeDetailModel::setChargeSearchQuery(const QString& query)
{
    if (query == m_state->chargeSearchQuery)
        return;
    m_state->chargeSearchQuery = query;
    emit chargesViewChanged();
}

bool StripeDetailModel::isLoadingCharges() const
{
    return m_state->stripe && m_state->stripe->isLoadingCharges();
}

QVariantList StripeDetailModel::chargeRows() const
{
    QVariantList rows;
    StripeService* stripe = m_state->stripe;
    if (!stripe)
        return rows;
    const QList<StripeCharge>& charges = m_state->chargeSearchResults ? *m_state->chargeSearchResults : stripe->charges();
    for (const StripeCharge& charge : charges) {
        QVariantMap content = chargeRowContent(charge, true, stripe->now());
        content.insert(u"customer"_s, stripe->customerDisplayName(charge));
        content.insert(u"id"_s, charge.id);
        rows.append(content);
    }
    return rows;
}

void StripeDetailModel::submitSearch()
{
    const quint64 generation = ++m_searchGeneration;
    QPointer<StripeDetailModel> self(this);
    std::shared_ptr<StripeDetailViewState> state = m_state;
    m_search = TaskHandle::start("stripe search", [self, state, generation](std::stop_token stop) -> QCoro::Task<> {
        QPointer<StripeService> stripe = state->stripe;
        if (!stripe)
            co_return;
        QList<StripeCharge> found = co_await stripe->searchCharges(state->chargeSearchQuery);
        // A newer search or a clear took over meanwhile: this result is dropped silently.
        if (stop.stop_requested() || !self || self->m_searchGeneration != generation)
            co_return;
        state->chargeSearchResults = std::move(found);
        emit self->chargesViewChanged();
    });
}

void StripeDetailModel::clearSearch()
{
    ++m_searchGeneration;
    m_search.cancel();
    m_state->chargeSearchQuery.clear();
    m_state->chargeSearchResults.reset();
    emit chargesViewChanged();
}

void StripeDetailModel::startRefund(const QString& chargeId)
{
    if (!m_state->stripe)
        return;
    const QList<StripeCharge>& charges =
        m_state->chargeSearchResults ? *m_state->chargeSearchResults : m_state->stripe->charges();
    for (const StripeCharge& charge : charges) {
        if (charge.id == chargeId) {
            m_state->beginRefund(charge);
            emit sheetsChanged();
            return;
        }
    }
}

void StripeDetailModel::sync()
{
    startDetached("stripe sync", StripeDetailViewState::sync(m_state));
}

} // namespace pellory::stripe::screen
