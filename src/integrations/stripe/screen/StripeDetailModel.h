#pragma once

// The Stripe screen's frame for QML: which of the not-connected, first-load
// and data states shows, the header's progress and "Synced" text, the error
// banner, the tab, and one full refresh each time the screen appears or
// "Sync" is pressed. The view state it owns outlives any sheet.

#include "core/async/TaskHandle.h"
#include "integrations/stripe/screen/StripeDetailViewState.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace pellory::stripe::screen {

class StripeDetailModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // True while the screen is shown; each change to true starts one refresh.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // "notConnected", "firstLoad" or "data".
    Q_PROPERTY(QString contentState READ contentState NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    // "Synced 5 minutes ago"; empty before the first refresh.
    Q_PROPERTY(QString syncedText READ syncedText NOTIFY changed)
    // The banner's text; empty for no banner (only the data state has one).
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
    Q_PROPERTY(QString selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    // The overview tab, each [{label, value, icon, tone}] where a list.
    Q_PROPERTY(QVariantList headlineCards READ headlineCards NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList riskCounters READ riskCounters NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList balanceCards READ balanceCards NOTIFY figuresChanged)
    Q_PROPERTY(int healthScore READ healthScore NOTIFY figuresChanged)
    Q_PROPERTY(QString healthTone READ healthTone NOTIFY figuresChanged)
    Q_PROPERTY(QString healthLabel READ healthLabel NOTIFY figuresChanged)
    // [{x: milliseconds since 1970, y: dollars}] oldest first.
    Q_PROPERTY(QVariantList revenuePoints READ revenuePoints NOTIFY figuresChanged)
    // The charges tab.
    Q_PROPERTY(QString chargeSearchQuery READ chargeSearchQuery WRITE setChargeSearchQuery NOTIFY chargesViewChanged)
    Q_PROPERTY(bool searchActive READ searchActive NOTIFY chargesViewChanged)
    Q_PROPERTY(bool isLoadingCharges READ isLoadingCharges NOTIFY chargesViewChanged)
    Q_PROPERTY(QVariantList chargeRows READ chargeRows NOTIFY chargesViewChanged)
    Q_PROPERTY(bool showRefundSheet READ showRefundSheet NOTIFY sheetsChanged)

public:
    // Over the shared client.
    explicit StripeDetailModel(QObject* parent = nullptr);
    explicit StripeDetailModel(StripeService& service, QObject* parent = nullptr);

    [[nodiscard]] const std::shared_ptr<StripeDetailViewState>& state() const { return m_state; }

    [[nodiscard]] bool active() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] QString contentState() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] QString syncedText() const;
    [[nodiscard]] QString bannerText() const;
    [[nodiscard]] QString selectedTab() const;
    void setSelectedTab(const QString& raw);
    // [{value, label}] in tab-bar order.
    [[nodiscard]] static QVariantList tabs();

    [[nodiscard]] QVariantList headlineCards() const;
    [[nodiscard]] QVariantList riskCounters() const;
    [[nodiscard]] QVariantList balanceCards() const;
    [[nodiscard]] int healthScore() const;
    // 80 and up "Healthy", 50 and up "Needs Attention", else "At Risk".
    [[nodiscard]] static QString healthToneOf(int overall);
    [[nodiscard]] static QString healthLabelOf(int overall);
    [[nodiscard]] QString healthTone() const { return healthToneOf(healthScore()); }
    [[nodiscard]] QString healthLabel() const { return healthLabelOf(healthScore()); }
    [[nodiscard]] QVariantList revenuePoints() const;
    // Money in dollars whatever the account's currency: "$12.3k", "$-15.00".
    [[nodiscard]] static QString money(qint64 minorUnits);

    [[nodiscard]] QString chargeSearchQuery() const { return m_state->chargeSearchQuery; }
    void setChargeSearchQuery(const QString& query);
    [[nodiscard]] bool searchActive() const { return m_state->chargeSearchResults.has_value(); }
    [[nodiscard]] bool isLoadingCharges() const;
    // The search results while a search is active, else the client's charges:
    // the rows' content with each charge's id.
    [[nodiscard]] QVariantList chargeRows() const;
    [[nodiscard]] bool showRefundSheet() const { return m_state->showRefundSheet; }
    // Return in the search field: searches the query as typed. A newer search
    // or a clear drops the one running; its result never shows.
    Q_INVOKABLE void submitSearch();
    Q_INVOKABLE void clearSearch();
    // A row's refund control: the refund sheet for that charge, fields reset.
    Q_INVOKABLE void startRefund(const QString& chargeId);

    // "Sync": one more full refresh, whatever runs already.
    Q_INVOKABLE void sync();

signals:
    void activeChanged();
    void changed();
    void selectedTabChanged();
    void figuresChanged();
    void chargesViewChanged();
    void sheetsChanged();

private:
    std::shared_ptr<StripeDetailViewState> m_state;
    bool m_active = false;
    TaskHandle m_appear;
    TaskHandle m_search;
    quint64 m_searchGeneration = 0;
};

} // namespace pellory::stripe::screen
