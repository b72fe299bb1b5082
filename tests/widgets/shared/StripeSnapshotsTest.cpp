#include "widgets/shared/SnapshotCodec.h"
#include "widgets/shared/StripeSnapshots.h"

#include <gtest/gtest.h>

using namespace pellory::widgets;

namespace {

template <class T>
T roundTrip(const T& record)
{
    const auto bytes = encodeSnapshot(record);
    EXPECT_TRUE(bytes.has_value());
    const auto back = decodeSnapshot<T>(QByteArrayView(*bytes));
    EXPECT_TRUE(back.has_value());
    return back.value_or(T{});
}

} // namespace

TEST(StripeSnapshots, PlaceholdersRoundTrip)
{
    const auto mrr = StripeMRRSnapshot::placeholder();
    EXPECT_EQ(roundTrip(mrr), mrr);
    const auto feed = StripeTransactionFeedSnapshot::placeholder();
    EXPECT_EQ(roundTrip(feed), feed);
    const auto disputes = StripeDisputesSnapshot::placeholder();
    EXPECT_EQ(roundTrip(disputes), disputes);
    EXPECT_EQ(mrr.formattedMRR(), QStringLiteral("$12.4k"));
    EXPECT_EQ(feed.formattedRevenueToday(), QStringLiteral("$425"));
    EXPECT_EQ(disputes.formattedTotalAmount(), QStringLiteral("$289.00"));
    EXPECT_EQ(disputes.statusColorHex(), QStringLiteral("#EF4444"));
}

TEST(StripeSnapshots, MoneyTextsAndDelta)
{
    StripeMRRSnapshot s;
    EXPECT_EQ(s.formatMRR(99999), QStringLiteral("$1000"));
    EXPECT_EQ(s.formatMRR(100000), QStringLiteral("$1.0k"));
    EXPECT_EQ(s.formatMRR(0), QStringLiteral("$0"));
    EXPECT_EQ(s.formattedDelta(), QStringLiteral("\u25B2 +$0"));
    EXPECT_EQ(s.deltaColorHex(), QStringLiteral("#22C55E"));
    s.mrrDelta = -27000;
    EXPECT_EQ(s.formattedDelta(), QStringLiteral("\u25BC $270"));
    EXPECT_EQ(s.deltaColorHex(), QStringLiteral("#EF4444"));
    StripeTransactionFeedSnapshot::ChargeItem euro{QStringLiteral("ch_1"), 1999, QStringLiteral("eur"), {}, {},
                                                    QStringLiteral("pending"), {}};
    EXPECT_EQ(euro.formattedAmount(), QStringLiteral("$19.99"));
    EXPECT_EQ(euro.statusColorHex(), QStringLiteral("#F59E0B"));
}

TEST(StripeSnapshots, ChargeItemWithoutNamesIsAnonymous)
{
    const auto item = pellory::json::decode<StripeTransactionFeedSnapshot::ChargeItem>(QByteArrayView(
        R"({"id":"ch_1","amountCents":5,"currency":"usd","customerName":null,"status":"succeeded","createdAt":0})"));
    EXPECT_EQ(item.displayName(), QStringLiteral("Anonymous"));
    const auto withMail = pellory::json::decode<StripeTransactionFeedSnapshot::ChargeItem>(QByteArrayView(
        R"({"id":"ch_1","amountCents":5,"currency":"usd","customerEmail":"a@b.c","status":"succeeded","createdAt":0})"));
    EXPECT_EQ(withMail.displayName(), QStringLiteral("a@b.c"));
    EXPECT_FALSE(decodeSnapshot<StripeTransactionFeedSnapshot::ChargeItem>(QByteArrayView(R"({"id":"ch_1"})")).has_value());
}

TEST(StripeSnapshots, DisputeItemHelpers)
{
    StripeDisputesSnapshot::DisputeItem item{QStringLiteral("dp_1"), 9900, QStringLiteral("not_as_described"), 6};
    EXPECT_EQ(item.readableReason(), QStringLiteral("Not As Described"));
    EXPECT_FALSE(item.isUrgent());
    item.daysUntilDeadline = 3;
    EXPECT_TRUE(item.isUrgent());
    item.reason = QStringLiteral("unknown");
    EXPECT_EQ(item.readableReason(), QStringLiteral("Unknown"));
    StripeDisputesSnapshot none;
    EXPECT_EQ(none.statusColorHex(), QStringLiteral("#22C55E"));
    none.openCount = 1;
    EXPECT_EQ(none.statusColorHex(), QStringLiteral("#F59E0B"));
}
