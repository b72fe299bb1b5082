#pragma once

// Builds the three Stripe widget snapshots from the client's state as it
// stands: never a request, never a wait.

#include "widgets/shared/StripeSnapshots.h"

namespace pellory::stripe {

class StripeService;

[[nodiscard]] widgets::StripeMRRSnapshot buildMRRSnapshot(const StripeService& service);
[[nodiscard]] widgets::StripeTransactionFeedSnapshot buildTransactionFeedSnapshot(const StripeService& service);
[[nodiscard]] widgets::StripeDisputesSnapshot buildDisputesSnapshot(const StripeService& service);

} // namespace pellory::stripe
