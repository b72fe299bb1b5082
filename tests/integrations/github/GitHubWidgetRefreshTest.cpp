#include "integrations/github/GitHubWidgetRefresh.h"

#include <gtest/gtest.h>

using namespace pellory::github;
using namespace Qt::StringLiterals;

TEST(TimeAgo, BandsRoundDown)
{
    const QDateTime now(QDate(2025, 6, 1), QTime(12, 0), Qt::UTC);
    struct Case {
        qint64 msecsBefore;
        QString text;
    };
    const Case cases[] = {
        {-5'000, u"just now"_s},
        {0, u"just now"_s},
        {59'999, u"just now"_s},
        {60'000, u"1m ago"_s},
        {3'599'000, u"59m ago"_s},
        {3'600'000, u"1h ago"_s},
        {86'399'000, u"23h ago"_s},
        {86'400'000, u"1d ago"_s},
        {10LL * 86'400'000 + 3'000, u"10d ago"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msecsBefore);
        EXPECT_EQ(timeAgo(now.addMSecs(-c.msecsBefore), now), c.text);
    }
}
