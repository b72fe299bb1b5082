#include "integrations/stripe/screen/StripeDetailModel.h"

#include "core/time/RelativeTime.h"
#include "integrations/stripe/client/StripeService.h"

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

void StripeDetailModel::sync()
{
    startDetached("stripe sync", StripeDetailViewState::sync(m_state));
}

} // namespace pellory::stripe::screen
