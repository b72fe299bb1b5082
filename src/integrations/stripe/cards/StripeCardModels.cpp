#include "integrations/stripe/cards/StripeCardModels.h"

#include "core/async/TaskHandle.h"
#include "core/format/CurrencyText.h"
#include "core/text/WordCase.h"
#include "core/time/DateTexts.h"
#include "core/time/RelativeTime.h"
#include "dashboard/ComponentFactory.h"
#include "data/integrations/IntegrationsService.h"
#include "integrations/stripe/client/StripeService.h"
#include "state/AppState.h"

#include <QLocale>
#include <QVariantMap>

#include <algorithm>
#include <charconv>

using namespace Qt::StringLiterals;

namespace pellory::stripe::cards {

namespace {

using Trigger = bool (*)(const StripeService&, const data::IntegrationsService&);

struct Appearance {
    const char* id;
    Trigger holds;
    Loader loader;
};

// Which figure each component finds missing, and the load that fills it.
constexpr Appearance appearanceTable[] = {
    {"stripe-churn-stat", [](const StripeService& s, const data::IntegrationsService&) { return s.subscriptions().isEmpty(); }, Loader::refreshAll},
    {"stripe-customers-stat", [](const StripeService&, const data::IntegrationsService& r) { return r.stripeStats().customerCount == 0; }, Loader::fetchStripeStats},
    {"stripe-failed-payments-stat", [](const StripeService& s, const data::IntegrationsService&) { return s.charges().isEmpty(); }, Loader::refreshAll},
    {"stripe-mrr-stat", [](const StripeService&, const data::IntegrationsService& r) { return r.stripeStats().mrr == 0; }, Loader::fetchStripeStats},
    {"stripe-dispute-badge", [](const StripeService& s, const data::IntegrationsService&) { return s.charges().isEmpty(); }, Loader::refreshAll},
    {"stripe-mrr-badge", [](const StripeService& s, const data::IntegrationsService&) { return s.stats().mrr == 0; }, Loader::refreshAll},
    {"stripe-revenue-badge", [](const StripeService& s, const data::IntegrationsService&) { return s.charges().isEmpty(); }, Loader::refreshAll},
    {"stripe-balance-card", [](const StripeService&, const data::IntegrationsService& r) { return r.stripeStats().balanceAvailable == 0; }, Loader::fetchStripeStats},
    {"stripe-customer-card", [](const StripeService&, const data::IntegrationsService& r) { return r.stripeStats().customerCount == 0; }, Loader::fetchStripeStats},
    {"stripe-dispute-card", [](const StripeService& s, const data::IntegrationsService&) { return s.disputes().isEmpty() && s.stats().activeDisputes == 0; }, Loader::refreshAll},
    {"stripe-invoice-card", [](const StripeService& s, const data::IntegrationsService&) { return s.invoices().isEmpty(); }, Loader::refreshAll},
    {"stripe-product-mix-card", [](const StripeService& s, const data::IntegrationsService&) { return s.subscriptions().isEmpty(); }, Loader::refreshAll},
    {"stripe-recent-charges-card", [](const StripeService& s, const data::IntegrationsService&) { return s.charges().isEmpty(); }, Loader::refreshAll},
    {"stripe-payout-card", [](const StripeService& s, const data::IntegrationsService&) { return s.payouts().isEmpty(); }, Loader::refreshAll},
    {"stripe-payment-history-widget", [](const StripeService& s, const data::IntegrationsService&) { return s.charges().isEmpty(); }, Loader::refreshAll},
    {"stripe-webhook-events-widget", [](const StripeService& s, const data::IntegrationsService&) { return s.events().isEmpty(); }, Loader::refreshAll},
    {"stripe-revenue-widget", [](const StripeService& s, const data::IntegrationsService&) { return s.charges().isEmpty(); }, Loader::refreshAll},
    {"stripe-subscription-widget", [](const StripeService& s, const data::IntegrationsService&) { return s.subscriptions().isEmpty(); }, Loader::refreshAll},
};

const Appearance* appearanceOf(const QString& id)
{
    for (const Appearance& row : appearanceTable)
        if (id == QLatin1StringView(row.id))
            return &row;
    return nullptr;
}

} // namespace

void registerCardViews()
{
    dashboard::addViewModule(u"Pellory/Integrations/Stripe/Cards"_s);
}

std::optional<Loader> appearanceLoad(const QString& componentId, const StripeService& stripe,
                                     const data::IntegrationsService& registry)
{
    const Appearance* row = appearanceOf(componentId);
    if (!row || !registry.isConnected(data::IntegrationType::stripe) || !row->holds(stripe, registry))
        return std::nullopt;
    return row->loader;
}

QStringList componentIds()
{
    QStringList ids;
    for (const Appearance& row : appearanceTable)
        ids.append(QString::fromLatin1(row.id));
    return ids;
}

QString countText(qint64 count)
{
    return QString::number(count);
}

QString percentText(double percent)
{
    // to_chars ignores the locale: "5.0%" under every language.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, percent, std::chars_format::fixed, 1);
    return QString::fromLatin1(buffer, result.ptr - buffer) + u'%';
}

QString churnTone(double churnRate)
{
    if (churnRate < 5.0)
        return u"hvSuccess"_s;
    if (churnRate <= 10.0)
        return u"hvWarning"_s;
    return u"hvDanger"_s;
}

// ---- paging ----

qsizetype Pager::totalPages(qsizetype count) const
{
    return std::max<qsizetype>(1, (count + pageSize - 1) / pageSize);
}

std::pair<qsizetype, qsizetype> Pager::range(qsizetype count) const
{
    const qsizetype start = currentPage * pageSize;
    if (start >= count)
        return {count, count};
    return {start, std::min(start + pageSize, count)};
}

void Pager::clamp(qsizetype count)
{
    currentPage = std::clamp<qsizetype>(currentPage, 0, totalPages(count) - 1);
}

bool Pager::previous()
{
    if (currentPage <= 0)
        return false;
    --currentPage;
    return true;
}

bool Pager::next(qsizetype count)
{
    if (currentPage >= totalPages(count) - 1)
        return false;
    ++currentPage;
    return true;
}

// ---- component ----

StripeComponentModel::StripeComponentModel(QObject* parent)
    : QObject(parent)
{
    setService(&StripeService::shared());
}

void StripeComponentModel::setService(StripeService* service)
{
    if (m_service) {
        disconnect(m_service, nullptr, this, nullptr);
        disconnect(&m_service->integrations(), nullptr, this, nullptr);
    }
    m_service = service;
    if (service) {
        // Any published change re-renders: the figures are cheap to read again.
        for (auto signal : {&StripeService::statsChanged, &StripeService::chargesChanged, &StripeService::subscriptionsChanged,
                            &StripeService::invoicesChanged, &StripeService::disputesChanged, &StripeService::payoutsChanged,
                            &StripeService::eventsChanged, &StripeService::revenueHistoryChanged, &StripeService::healthScoreChanged,
                            &StripeService::isLoadingChanged, &StripeService::isLoadingChargesChanged,
                            &StripeService::isLoadingEventsChanged, &StripeService::isLoadingSubscriptionsChanged,
                            &StripeService::isLoadingInvoicesChanged, &StripeService::customersChanged,
                            &StripeService::connectionChanged})
            connect(service, signal, this, &StripeComponentModel::changed);
        data::IntegrationsService* r = &service->integrations();
        connect(r, &data::IntegrationsService::connectionsChanged, this, &StripeComponentModel::changed);
        connect(r, &data::IntegrationsService::stripeStatsChanged, this, &StripeComponentModel::changed);
        connect(r, &data::IntegrationsService::isLoadingStripeChanged, this, &StripeComponentModel::changed);
    }
    emit changed();
}

void StripeComponentModel::setComponent(const QString& component)
{
    if (m_component == component)
        return;
    m_component = component;
    emit changed();
}

data::IntegrationsService* StripeComponentModel::registry() const
{
    return m_service ? &m_service->integrations() : nullptr;
}

bool StripeComponentModel::isConnected() const
{
    return m_service && m_service->integrations().isConnected(data::IntegrationType::stripe);
}

void StripeComponentModel::appear()
{
    if (!m_service)
        return;
    const std::optional<Loader> load = appearanceLoad(m_component, *m_service, m_service->integrations());
    if (!load)
        return;
    // The services outlive every component, so a load runs on if the view goes.
    if (*load == Loader::refreshAll)
        startDetached("stripeComponentRefresh", m_service->refreshAll());
    else
        startDetached("stripeComponentStats", m_service->integrations().fetchStripeStats());
}

void StripeComponentModel::connectStripe()
{
    if (AppState* state = AppState::shared())
        state->selectSection(u"stripeDashboard"_s);
}

// ---- figures ----

StripeFigureModel::StripeFigureModel(QObject* parent)
    : StripeComponentModel(parent)
{
}

bool StripeFigureModel::isLoading() const
{
    if (!stripe())
        return false;
    const QString& id = component();
    if (id == u"stripe-customers-stat" || id == u"stripe-mrr-stat" || id == u"stripe-balance-card"
        || id == u"stripe-customer-card")
        return registry()->isLoadingStripe();
    return stripe()->isLoading();
}

QString StripeFigureModel::valueText() const
{
    if (!stripe())
        return {};
    const StripeFullStats& stats = stripe()->stats();
    const data::StripeStats& summary = registry()->stripeStats();
    const QString& id = component();
    if (id == u"stripe-churn-stat")
        return percentText(stats.churnRate);
    if (id == u"stripe-customers-stat" || id == u"stripe-customer-card")
        return countText(summary.customerCount);
    if (id == u"stripe-balance-card")
        return data::formatCurrencyCents(summary.balanceAvailable);
    if (id == u"stripe-failed-payments-stat")
        return countText(stats.failedPayments);
    if (id == u"stripe-mrr-stat")
        return data::formatCurrencyCents(summary.mrr);
    if (id == u"stripe-mrr-badge")
        return format::formatCompactCurrency(stats.mrr, u"usd");
    if (id == u"stripe-revenue-badge")
        return format::formatCompactCurrency(stats.todayRevenue, u"usd");
    if (id == u"stripe-dispute-badge")
        return countText(stats.activeDisputes);
    return {};
}

QString StripeFigureModel::caption() const
{
    const QString& id = component();
    if (id == u"stripe-churn-stat")
        return u"monthly churn"_s;
    if (id == u"stripe-customers-stat")
        return registry() ? countText(registry()->stripeStats().activeSubscriptions) + u" active subs"_s : QString();
    if (id == u"stripe-failed-payments-stat")
        return u"recent failures"_s;
    if (id == u"stripe-mrr-stat")
        return u"monthly recurring"_s;
    return {};
}

QString StripeFigureModel::tone() const
{
    if (!stripe())
        return {};
    const StripeFullStats& stats = stripe()->stats();
    const QString& id = component();
    if (id == u"stripe-churn-stat")
        return churnTone(stats.churnRate);
    if (id == u"stripe-failed-payments-stat")
        return stats.failedPayments <= 0 ? u"hvSuccess"_s : u"hvWarning"_s;
    if (id == u"stripe-dispute-badge")
        return stats.activeDisputes <= 0 ? u"hvSuccess"_s : u"hvDanger"_s;
    return {};
}

QString StripeFigureModel::pendingText() const
{
    return registry() ? data::formatCurrencyCents(registry()->stripeStats().balancePending) : QString();
}

QString StripeFigureModel::activeText() const
{
    return registry() ? countText(registry()->stripeStats().activeSubscriptions) + u" active"_s : QString();
}

QString StripeFigureModel::failedText() const
{
    const qint64 failed = registry() ? registry()->stripeStats().failedPayments : 0;
    return failed >= 1 ? countText(failed) + u" failed"_s : QString();
}

// ---- disputes ----

StripeDisputeCardModel::StripeDisputeCardModel(QObject* parent)
    : StripeComponentModel(parent)
{
    setComponent(u"stripe-dispute-card"_s);
}

bool StripeDisputeCardModel::isLoading() const
{
    return stripe() && stripe()->isLoading() && stripe()->disputes().isEmpty();
}

QString StripeDisputeCardModel::pillText() const
{
    return countText(stripe() ? stripe()->stats().activeDisputes : 0) + u" active"_s;
}

QString StripeDisputeCardModel::pillTone() const
{
    return stripe() && stripe()->stats().activeDisputes >= 1 ? u"hvWarning"_s : u"hvSuccess"_s;
}

QVariantList StripeDisputeCardModel::rows() const
{
    QVariantList rows;
    if (!stripe())
        return rows;
    const QDateTime now = stripe()->now();
    for (const StripeDispute& dispute : stripe()->disputes()) {
        const bool urgent = isUrgent(dispute, now.toSecsSinceEpoch());
        QString evidence;
        if (dispute.evidenceDetails && dispute.evidenceDetails->dueBy)
            evidence = u"Evidence due "_s
                + time::relativePhrase(QDateTime::fromSecsSinceEpoch(*dispute.evidenceDetails->dueBy), time::RelativePresentation::Named,
                                 time::RelativeUnits::Wide, now, QLocale());
        QString status = dispute.status;
        status.replace(u'_', u' ');
        QString reason = dispute.reason.value_or(QString());
        reason.replace(u'_', u' ');
        rows.append(QVariantMap{
            {u"id"_s, dispute.id},
            {u"urgent"_s, urgent},
            {u"reason"_s, dispute.reason ? capitalizedWords(reason) : u"Unknown"_s},
            {u"evidence"_s, evidence},
            {u"evidenceTone"_s, urgent ? u"hvDanger"_s : u"secondary"_s},
            {u"amount"_s, format::formatCompactCurrency(dispute.amount, dispute.currency)},
            {u"status"_s, status},
            {u"statusTone"_s, toneName(statusColor(dispute))},
        });
    }
    return rows;
}

// ---- payouts ----

namespace {

QString speedText(const StripePayout& payout)
{
    return payout.method == u"instant" ? u"Instant"_s : u"Standard"_s;
}

} // namespace

StripePayoutCardModel::StripePayoutCardModel(QObject* parent)
    : StripeComponentModel(parent)
{
    setComponent(u"stripe-payout-card"_s);
}

bool StripePayoutCardModel::isLoading() const
{
    return stripe() && stripe()->isLoading();
}

QVariantMap StripePayoutCardModel::nextPayout() const
{
    if (!stripe())
        return {};
    for (const StripePayout& payout : stripe()->payouts()) {
        if (payout.status != u"pending" && payout.status != u"in_transit")
            continue;
        return {{u"id"_s, payout.id},
                {u"amount"_s, format::formatCompactCurrency(payout.amount, payout.currency)},
                {u"day"_s, time::monthDayText(QDateTime::fromSecsSinceEpoch(payout.arrivalDate), QLocale(), stripe()->timeZone())},
                {u"speed"_s, speedText(payout)},
                {u"instant"_s, payout.method == u"instant"}};
    }
    return {};
}

QVariantList StripePayoutCardModel::rows() const
{
    QVariantList rows;
    if (!stripe())
        return rows;
    for (const StripePayout& payout : stripe()->payouts().mid(0, 5)) {
        QString status = payout.status;
        status.replace(u'_', u' ');
        rows.append(QVariantMap{
            {u"id"_s, payout.id},
            {u"amount"_s, format::formatCompactCurrency(payout.amount, payout.currency)},
            {u"day"_s, time::monthDayYearText(QDateTime::fromSecsSinceEpoch(payout.created, stripe()->timeZone()))},
            {u"status"_s, capitalizedWords(status)},
            {u"tone"_s, toneName(statusColor(payout))},
            {u"speed"_s, speedText(payout)},
            {u"instant"_s, payout.method == u"instant"},
        });
    }
    return rows;
}

// ---- product mix ----

StripeProductMixModel::StripeProductMixModel(QObject* parent)
    : StripeComponentModel(parent)
{
    setComponent(u"stripe-product-mix-card"_s);
    if (stripe())
        connect(stripe(), &StripeService::productsChanged, this, &StripeComponentModel::changed);
}

bool StripeProductMixModel::isLoading() const
{
    return stripe() && stripe()->isLoading();
}

QVariantList StripeProductMixModel::rows() const
{
    QVariantList rows;
    if (!stripe())
        return rows;
    for (const ProductMixEntry& entry : stripe()->productMix())
        rows.append(QVariantMap{
            {u"id"_s, entry.product.id},
            {u"name"_s, entry.product.name},
            {u"subscribers"_s, countText(entry.count) + (entry.count == 1 ? u" subscriber"_s : u" subscribers"_s)},
            // A fixed dollar sign, whatever the account's currency.
            {u"revenue"_s, format::formatCompactCurrency(entry.revenue, u"usd")},
        });
    return rows;
}

// ---- events ----

StripePagedModel::StripePagedModel(qsizetype pageSize, QObject* parent)
    : StripeComponentModel(parent)
    , m_pager{pageSize, 0}
{
}

void StripePagedModel::listChanged()
{
    m_pager.clamp(count());
    emit changed();
}

int StripePagedModel::totalPages() const
{
    return int(m_pager.totalPages(count()));
}

QString StripePagedModel::pageText() const
{
    return u"Page "_s + QString::number(m_pager.currentPage + 1) + u" of "_s + QString::number(totalPages());
}

void StripePagedModel::previousPage()
{
    if (m_pager.previous())
        emit changed();
}

void StripePagedModel::nextPage()
{
    if (m_pager.next(count()))
        emit changed();
}

StripeWebhookEventsModel::StripeWebhookEventsModel(QObject* parent)
    : StripePagedModel(25, parent)
{
    setComponent(u"stripe-webhook-events-widget"_s);
    if (stripe())
        connect(stripe(), &StripeService::eventsChanged, this, &StripeWebhookEventsModel::listChanged);
}

qsizetype StripeWebhookEventsModel::count() const
{
    return stripe() ? stripe()->events().size() : 0;
}

bool StripeWebhookEventsModel::isLoading() const
{
    return stripe() && stripe()->isLoadingEvents() && stripe()->events().isEmpty();
}

bool StripeWebhookEventsModel::hasEvents() const
{
    return count() > 0;
}

QVariantList StripeWebhookEventsModel::rows() const
{
    QVariantList rows;
    if (!stripe())
        return rows;
    const QList<StripeEvent>& events = stripe()->events();
    const auto [first, end] = m_pager.range(events.size());
    const QDateTime now = stripe()->now();
    for (qsizetype i = first; i < end; ++i) {
        const StripeEvent& event = events[i];
        rows.append(QVariantMap{
            {u"id"_s, event.id},
            {u"type"_s, event.type},
            {u"icon"_s, eventIcon(event)},
            {u"tone"_s, toneName(eventColor(event))},
            {u"age"_s, time::relativePhrase(QDateTime::fromSecsSinceEpoch(event.created), time::RelativePresentation::Named,
                                            time::RelativeUnits::Wide, now, QLocale())},
        });
    }
    return rows;
}

void StripeWebhookEventsModel::refresh()
{
    if (stripe())
        startDetached("stripeEventsRefresh", stripe()->fetchEvents());
}

// ---- payment history ----

StripePaymentHistoryModel::StripePaymentHistoryModel(QObject* parent)
    : StripePagedModel(10, parent)
{
    setComponent(u"stripe-payment-history-widget"_s);
    if (stripe())
        connect(stripe(), &StripeService::chargesChanged, this, &StripePaymentHistoryModel::listChanged);
}

qsizetype StripePaymentHistoryModel::count() const
{
    return stripe() ? stripe()->charges().size() : 0;
}

bool StripePaymentHistoryModel::isLoading() const
{
    return isFetching() && stripe()->charges().isEmpty();
}

bool StripePaymentHistoryModel::isFetching() const
{
    return stripe() && stripe()->isLoadingCharges();
}

bool StripePaymentHistoryModel::hasCharges() const
{
    return count() > 0;
}

QVariantList StripePaymentHistoryModel::rows() const
{
    QVariantList rows;
    if (!stripe())
        return rows;
    const QList<StripeCharge>& charges = stripe()->charges();
    const auto [first, end] = m_pager.range(charges.size());
    const QDateTime now = stripe()->now();
    for (qsizetype i = first; i < end; ++i) {
        const StripeCharge& charge = charges[i];
        QString card;
        if (charge.paymentMethodDetails && charge.paymentMethodDetails->card && charge.paymentMethodDetails->card->brand
            && charge.paymentMethodDetails->card->last4)
            card = capitalizedWords(*charge.paymentMethodDetails->card->brand) + u" \u2022\u2022\u2022\u2022 "_s
                + *charge.paymentMethodDetails->card->last4;
        const QString tone = charge.status == u"succeeded" ? u"hvSuccess"_s
            : charge.status == u"failed"                   ? u"hvDanger"_s
                                                           : u"hvWarning"_s;
        rows.append(QVariantMap{
            {u"id"_s, charge.id},
            {u"customer"_s, stripe()->customerDisplayName(charge)},
            {u"card"_s, card},
            {u"age"_s, time::relativePhrase(QDateTime::fromSecsSinceEpoch(charge.created), time::RelativePresentation::Named,
                                            time::RelativeUnits::Wide, now, QLocale())},
            {u"amount"_s, format::formatCompactCurrency(charge.amount, charge.currency)},
            {u"status"_s, charge.status},
            {u"tone"_s, tone},
            {u"divider"_s, i + 1 < end},
        });
    }
    return rows;
}

void StripePaymentHistoryModel::refresh()
{
    if (stripe())
        startDetached("stripeChargesRefresh", stripe()->fetchCharges());
}

// ---- subscriptions ----

std::pair<QString, QString> healthVerdict(int overall)
{
    if (overall >= 80)
        return {u"Healthy"_s, u"hvSuccess"_s};
    if (overall >= 50)
        return {u"Needs Attention"_s, u"hvWarning"_s};
    return {u"At Risk"_s, u"hvDanger"_s};
}

StripeSubscriptionWidgetModel::StripeSubscriptionWidgetModel(QObject* parent)
    : StripeComponentModel(parent)
{
    setComponent(u"stripe-subscription-widget"_s);
    if (stripe())
        connect(stripe(), &StripeService::productsChanged, this, &StripeComponentModel::changed);
}

bool StripeSubscriptionWidgetModel::isLoading() const
{
    return isFetching() && stripe()->subscriptions().isEmpty();
}

bool StripeSubscriptionWidgetModel::isFetching() const
{
    return stripe() && stripe()->isLoadingSubscriptions();
}

QVariantList StripeSubscriptionWidgetModel::pills() const
{
    const StripeFullStats stats = stripe() ? stripe()->stats() : StripeFullStats{};
    const auto pill = [](const QString& label, qint64 count, const QString& tone) {
        return QVariantMap{{u"label"_s, label}, {u"count"_s, countText(count)}, {u"tone"_s, tone}};
    };
    return {pill(u"Active"_s, stats.activeSubscriptions, u"hvSuccess"_s),
            pill(u"Trialing"_s, stats.trialingSubscriptions, u"hvPrimary"_s),
            pill(u"Past Due"_s, stats.pastDueSubscriptions, u"hvWarning"_s),
            pill(u"Canceled (30d)"_s, stats.canceledSubscriptions30d, u"hvDanger"_s)};
}

int StripeSubscriptionWidgetModel::overall() const
{
    return stripe() ? int(stripe()->healthScore().overall) : 0;
}

QString StripeSubscriptionWidgetModel::churnText() const
{
    return u"Churn "_s + percentText(stripe() ? stripe()->stats().churnRate : 0.0);
}

QVariantList StripeSubscriptionWidgetModel::plans() const
{
    QVariantList rows;
    if (!stripe())
        return rows;
    for (const ProductMixEntry& entry : stripe()->productMix())
        rows.append(QVariantMap{{u"id"_s, entry.product.id},
                                {u"name"_s, entry.product.name},
                                {u"count"_s, countText(entry.count) + u" subs"_s},
                                {u"revenue"_s, format::formatCompactCurrency(entry.revenue, u"usd")}});
    return rows;
}

void StripeSubscriptionWidgetModel::refresh()
{
    if (stripe())
        startDetached("stripeSubscriptionsRefresh", stripe()->fetchSubscriptions());
}

} // namespace pellory::stripe::cards
