#pragma once

// What the Stripe dashboard components decide: the connection gate, the one
// load each starts when it is shown and finds its data missing, and the
// figures, captions and tones of the stat cards and badges. The views draw.

#include "integrations/stripe/client/StripeService.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory::stripe::cards {

// Makes the dashboard's card host find these components.
void registerCardViews();

// The load a component starts when it is shown.
enum class Loader { refreshAll, fetchStripeStats };

// The load a component's appearance starts, if any: none for an unknown
// identifier, while Stripe is not connected, or while the component's data is held.
[[nodiscard]] std::optional<Loader> appearanceLoad(const QString& componentId, const StripeService& stripe,
                                                   const data::IntegrationsService& registry);

// Every identifier of the appearance table.
[[nodiscard]] QStringList componentIds();

// A count as a plain decimal integer, a percentage with one decimal place.
[[nodiscard]] QString countText(qint64 count);
[[nodiscard]] QString percentText(double percent);
// "hvSuccess" below 5, "hvWarning" from 5 to 10, "hvDanger" above.
[[nodiscard]] QString churnTone(double churnRate);

// The paging of the dashboard lists: whole pages of `pageSize`, at least one.
// The page is clamped to the last one whenever the list or page count
// changes, so a shrunken list shows its last page, never a stranded empty one.
struct Pager {
    qsizetype pageSize = 10;
    qsizetype currentPage = 0;

    [[nodiscard]] qsizetype totalPages(qsizetype count) const;
    // [first, end) of the current page within a list of `count`.
    [[nodiscard]] std::pair<qsizetype, qsizetype> range(qsizetype count) const;
    void clamp(qsizetype count);
    bool previous();
    bool next(qsizetype count);
};

// The connection gate and appearance task that every Stripe component shares.
class StripeComponentModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString component READ component WRITE setComponent NOTIFY changed)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY changed)

public:
    explicit StripeComponentModel(QObject* parent = nullptr);
    // The client read (the shared one unless set); its registry is the one asked.
    void setService(StripeService* service);

    [[nodiscard]] QString component() const { return m_component; }
    void setComponent(const QString& component);
    [[nodiscard]] bool isConnected() const;

    // The component was shown: starts its load when the table says so.
    Q_INVOKABLE void appear();
    // "Connect Stripe": brings up the Stripe screen.
    Q_INVOKABLE void connectStripe();

signals:
    void changed();

protected:
    [[nodiscard]] StripeService* stripe() const { return m_service; }
    [[nodiscard]] data::IntegrationsService* registry() const;

private:
    QPointer<StripeService> m_service;
    QString m_component;
};

// The four stat cards and the three badges: one figure with its caption and tone.
class StripeFigureModel : public StripeComponentModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString valueText READ valueText NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    // A palette name ("hvSuccess"); empty for the default foreground.
    Q_PROPERTY(QString tone READ tone NOTIFY changed)
    // The detail lines of the balance and customer cards.
    Q_PROPERTY(QString pendingText READ pendingText NOTIFY changed)
    Q_PROPERTY(QString activeText READ activeText NOTIFY changed)
    Q_PROPERTY(QString failedText READ failedText NOTIFY changed)

public:
    explicit StripeFigureModel(QObject* parent = nullptr);

    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] QString valueText() const;
    [[nodiscard]] QString caption() const;
    [[nodiscard]] QString tone() const;
    [[nodiscard]] QString pendingText() const;
    [[nodiscard]] QString activeText() const;
    // Empty while nothing failed, so the part hides.
    [[nodiscard]] QString failedText() const;
};

// The dispute card: the active count and one row per held dispute.
class StripeDisputeCardModel : public StripeComponentModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString pillText READ pillText NOTIFY changed)
    Q_PROPERTY(QString pillTone READ pillTone NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit StripeDisputeCardModel(QObject* parent = nullptr);

    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] QString pillText() const;
    [[nodiscard]] QString pillTone() const;
    // id, urgent, reason, evidence (empty without a due date), evidenceTone,
    // amount, status, statusTone.
    [[nodiscard]] QVariantList rows() const;
};

// The payout card: the next payout under way and the five latest.
class StripePayoutCardModel : public StripeComponentModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QVariantMap nextPayout READ nextPayout NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit StripePayoutCardModel(QObject* parent = nullptr);

    [[nodiscard]] bool isLoading() const;
    // The first held payout that is pending or in transit (the whole list is
    // searched, not only the rows): id, amount, day, speed, instant. Empty when none.
    [[nodiscard]] QVariantMap nextPayout() const;
    // The first five: id, amount, day, status, tone, speed, instant.
    [[nodiscard]] QVariantList rows() const;
};

// "Plan Distribution": one row per product of the active subscriptions.
class StripeProductMixModel : public StripeComponentModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit StripeProductMixModel(QObject* parent = nullptr);

    [[nodiscard]] bool isLoading() const;
    // id, name, subscribers ("1 subscriber", "3 subscribers"), revenue (in dollars).
    [[nodiscard]] QVariantList rows() const;
};

// A component that shows one held list a page at a time; the page is kept
// within the list whenever it changes.
class StripePagedModel : public StripeComponentModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int currentPage READ currentPage NOTIFY changed)
    Q_PROPERTY(int totalPages READ totalPages NOTIFY changed)
    Q_PROPERTY(QString pageText READ pageText NOTIFY changed)

public:
    StripePagedModel(qsizetype pageSize, QObject* parent);

    [[nodiscard]] int currentPage() const { return int(m_pager.currentPage); }
    [[nodiscard]] int totalPages() const;
    [[nodiscard]] QString pageText() const;

    Q_INVOKABLE void previousPage();
    Q_INVOKABLE void nextPage();

protected:
    // Keeps the page within the list after it changed, then tells the view.
    void listChanged();
    [[nodiscard]] virtual qsizetype count() const = 0;
    Pager m_pager;
};

// "Events": the held account events, 25 to a page.
class StripeWebhookEventsModel : public StripePagedModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasEvents READ hasEvents NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit StripeWebhookEventsModel(QObject* parent = nullptr);

    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool hasEvents() const;
    // The current page: id, type, icon, tone, age.
    [[nodiscard]] QVariantList rows() const;
    // The header's and the empty state's reload of the events alone.
    Q_INVOKABLE void refresh();

private:
    [[nodiscard]] qsizetype count() const override;
};

// "Payment History": the held charges, ten to a page.
class StripePaymentHistoryModel : public StripePagedModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isFetching READ isFetching NOTIFY changed)
    Q_PROPERTY(bool hasCharges READ hasCharges NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit StripePaymentHistoryModel(QObject* parent = nullptr);

    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isFetching() const;
    [[nodiscard]] bool hasCharges() const;
    // The current page: id, customer, card (empty without one), age, amount,
    // status, tone, divider (false on the page's last row).
    [[nodiscard]] QVariantList rows() const;
    Q_INVOKABLE void refresh();

private:
    [[nodiscard]] qsizetype count() const override;
};

// "Healthy" from 80, "Needs Attention" from 50, else "At Risk", with its palette colour.
[[nodiscard]] std::pair<QString, QString> healthVerdict(int overall);

// "Subscriptions": status counts, the health ring and the plan distribution.
class StripeSubscriptionWidgetModel : public StripeComponentModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isFetching READ isFetching NOTIFY changed)
    Q_PROPERTY(QVariantList pills READ pills NOTIFY changed)
    Q_PROPERTY(int overall READ overall NOTIFY changed)
    Q_PROPERTY(QString verdict READ verdict NOTIFY changed)
    Q_PROPERTY(QString verdictTone READ verdictTone NOTIFY changed)
    Q_PROPERTY(QString churnText READ churnText NOTIFY changed)
    Q_PROPERTY(QVariantList plans READ plans NOTIFY changed)

public:
    explicit StripeSubscriptionWidgetModel(QObject* parent = nullptr);

    // The first fetch of the subscriptions alone, with none held.
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isFetching() const;
    // label, count, tone.
    [[nodiscard]] QVariantList pills() const;
    [[nodiscard]] int overall() const;
    [[nodiscard]] QString verdict() const { return healthVerdict(overall()).first; }
    [[nodiscard]] QString verdictTone() const { return healthVerdict(overall()).second; }
    [[nodiscard]] QString churnText() const;
    // id, name, count ("3 subs"), revenue.
    [[nodiscard]] QVariantList plans() const;

    Q_INVOKABLE void refresh();
};

} // namespace pellory::stripe::cards
