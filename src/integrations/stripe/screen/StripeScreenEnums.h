#pragma once

// The Stripe screen's enumerations with their raw values (what pickers and
// filter bars show, or what Stripe is sent) and display labels. Creating one
// from an unknown raw value gives no case.

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace pellory::stripe::screen {

enum class StripeTab { overview, charges, subscriptions, invoices, products, events };
enum class RefundReason { duplicate, fraudulent, requestedByCustomer };
enum class SubStatusFilter { all, active, trialing, pastDue, canceled };
enum class InvoiceStatusFilter { all, open, paid, uncollectible };
enum class EventTypeFilter { all, charges, subscriptions, invoices, customers, payouts, disputes };
enum class PriceInterval { month, year, week, day };

inline constexpr std::array allTabs{StripeTab::overview, StripeTab::charges, StripeTab::subscriptions,
                                    StripeTab::invoices, StripeTab::products, StripeTab::events};
inline constexpr std::array allRefundReasons{RefundReason::duplicate, RefundReason::fraudulent,
                                             RefundReason::requestedByCustomer};
inline constexpr std::array allSubStatusFilters{SubStatusFilter::all, SubStatusFilter::active, SubStatusFilter::trialing,
                                                SubStatusFilter::pastDue, SubStatusFilter::canceled};
inline constexpr std::array allInvoiceStatusFilters{InvoiceStatusFilter::all, InvoiceStatusFilter::open,
                                                    InvoiceStatusFilter::paid, InvoiceStatusFilter::uncollectible};
inline constexpr std::array allEventTypeFilters{EventTypeFilter::all, EventTypeFilter::charges,
                                                EventTypeFilter::subscriptions, EventTypeFilter::invoices,
                                                EventTypeFilter::customers, EventTypeFilter::payouts,
                                                EventTypeFilter::disputes};
inline constexpr std::array allPriceIntervals{PriceInterval::month, PriceInterval::year, PriceInterval::week,
                                              PriceInterval::day};

[[nodiscard]] QString rawValue(StripeTab value);
[[nodiscard]] QString rawValue(RefundReason value);
[[nodiscard]] QString rawValue(SubStatusFilter value);
[[nodiscard]] QString rawValue(InvoiceStatusFilter value);
[[nodiscard]] QString rawValue(EventTypeFilter value);
[[nodiscard]] QString rawValue(PriceInterval value);

// What the pickers show: the raw value, except for refund reasons and intervals.
[[nodiscard]] QString label(RefundReason value);
[[nodiscard]] QString label(PriceInterval value);

// The Stripe value a filter keeps: a status equal to it, or for events a
// type containing it; empty for `all`.
[[nodiscard]] QString stripeValue(SubStatusFilter value);
[[nodiscard]] QString stripeValue(InvoiceStatusFilter value);
[[nodiscard]] QString stripeValue(EventTypeFilter value);

template <class E>
[[nodiscard]] std::optional<E> fromRawValue(QStringView raw);

} // namespace pellory::stripe::screen
