// The card's due-date wording against a pinned clock, in local days.

#include "core/time/Clock.h"
#include "tasks/TaskCardText.h"

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::tasks;

struct DueCase {
    const char* name;
    QDateTime due;
    const char* text;
    bool overdue;
};

void PrintTo(const DueCase& c, std::ostream* os) { *os << c.name; }

class DueWording : public ::testing::TestWithParam<DueCase> {};

TEST_P(DueWording, ReadsAsTheCardShowsIt)
{
    qputenv("TZ", "UTC");
    const time::ManualClock clock(QDateTime(QDate(2026, 3, 14), QTime(15, 0), Qt::UTC));
    const time::ClockOverride pinned(clock);
    const DueDateWording wording = dueDateWording(GetParam().due, QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(wording.text, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(wording.overdue, GetParam().overdue);
}

const auto on = [](int m, int d, int h = 12) { return QDateTime(QDate(2026, m, d), QTime(h, 0), Qt::UTC); };

INSTANTIATE_TEST_SUITE_P(Cases, DueWording,
                         ::testing::Values(DueCase{"TwoDaysAgo", on(3, 12), "2d overdue", true},
                                           DueCase{"EarlierToday", on(3, 14, 1), "Today", false},
                                           DueCase{"Tomorrow", on(3, 15, 23), "Tomorrow", false},
                                           DueCase{"InThreeDays", on(3, 17), "in 3d", false},
                                           DueCase{"InSevenDays", on(3, 21), "in 7d", false},
                                           DueCase{"BeyondAWeek", on(3, 22), "Mar 22", false}),
                         [](const auto& info) { return std::string(info.param.name); });
