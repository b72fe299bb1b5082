// The small concurrency rules built on stop tokens: latest-only runs, joined
// runs, coalesced runs, latest-value sends and change-only property setters,
// each under overlapping calls and under cancellation.

#include "core/MessageLog.h"
#include "core/async/Coalescer.h"
#include "core/async/JoinInFlight.h"
#include "core/async/LatestOnly.h"
#include "core/async/LatestValueSender.h"
#include "core/async/SetIfChanged.h"
#include "core/async/Wait.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QSignalSpy>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using pellory::Cancelled;
using pellory::Coalescer;
using pellory::JoinInFlight;
using pellory::LatestOnly;
using pellory::LatestValueSender;
using pellory::test::MessageLog;
using pellory::test::pollUntil;
using pellory::test::runTask;

namespace {

// How an awaited call ended, as text the failure output can show.
QCoro::Task<std::string> outcome(QCoro::Task<int> task)
{
    try {
        const int value = co_await task;
        co_return std::to_string(value);
    } catch (const Cancelled&) {
        co_return std::string("cancelled");
    } catch (const std::exception& e) {
        co_return std::string("error: ") + e.what();
    }
}

enum class Ending { cancel, destroy };

const char* name(Ending ending)
{
    return ending == Ending::cancel ? "cancel" : "destroy";
}

// Counts sends or runs going on at once, and the most ever seen.
struct Overlap {
    int now = 0;
    int most = 0;
    void enter() { most = std::max(most, ++now); }
    void leave() { --now; }
};

} // namespace

// ---- LatestOnly -----------------------------------------------------------

TEST(LatestOnly, aNewerStartCancelsTheOlderAndOnlyTheNewestLands)
{
    LatestOnly<int> search("search");
    std::vector<int> landed;
    std::vector<int> stopped;
    auto work = [&stopped](int id, std::chrono::milliseconds delay) {
        return [&stopped, id, delay](std::stop_token stop) -> QCoro::Task<int> {
            try {
                co_await pellory::sleepFor(delay, stop);
            } catch (const Cancelled&) {
                stopped.push_back(id);
                throw;
            }
            co_return id;
        };
    };
    auto land = [&landed](int id) { landed.push_back(id); };

    search.start(work(1, 60s), land);
    search.start(work(2, 60s), land);
    search.start(work(3, 20ms), land);
    runTask(search.join());
    ASSERT_TRUE(pollUntil([&] { return stopped.size() == 2; }));

    EXPECT_EQ(landed, std::vector<int>{3});
    EXPECT_EQ(stopped, (std::vector<int>{1, 2}));
    EXPECT_FALSE(search.isRunning());
}

// The older work does not look at its stop token and returns a result all the
// same, before or after the newer one: that result must not land.
TEST(LatestOnly, aSupersededResultNeverLandsEvenWhenItsWorkIgnoresTheStop)
{
    struct Case {
        std::chrono::milliseconds older;
        std::chrono::milliseconds newer;
    };
    const Case cases[] = {{10ms, 120ms}, {120ms, 10ms}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "older " << c.older.count() << " ms, newer " << c.newer.count() << " ms");
        LatestOnly<int> load("load");
        std::vector<int> landed;
        bool olderReturned = false;
        load.start(
            [&olderReturned, delay = c.older](std::stop_token) -> QCoro::Task<int> {
                co_await pellory::sleepFor(delay, {});
                olderReturned = true;
                co_return 1;
            },
            [&landed](int id) { landed.push_back(id); });
        load.start(
            [delay = c.newer](std::stop_token stop) -> QCoro::Task<int> {
                co_await pellory::sleepFor(delay, stop);
                co_return 2;
            },
            [&landed](int id) { landed.push_back(id); });
        ASSERT_TRUE(pollUntil([&] { return olderReturned && !landed.empty(); }));
        EXPECT_EQ(landed, std::vector<int>{2});
    }
}

TEST(LatestOnly, cancellingOrDestroyingLandsNothing)
{
    for (const Ending ending : {Ending::cancel, Ending::destroy}) {
        SCOPED_TRACE(name(ending));
        auto refresh = std::make_unique<LatestOnly<>>("refresh");
        int landed = 0;
        bool returned = false;
        refresh->start(
            [&returned](std::stop_token) -> QCoro::Task<> {
                co_await pellory::sleepFor(20ms, {});
                returned = true;
            },
            [&landed] { ++landed; });
        if (ending == Ending::cancel)
            refresh->cancel();
        else
            refresh.reset();
        ASSERT_TRUE(pollUntil([&] { return returned; }));
        EXPECT_EQ(landed, 0);
        if (refresh) {
            // Still usable: the next start lands.
            refresh->start([](std::stop_token) -> QCoro::Task<> { co_return; }, [&landed] { ++landed; });
            runTask(refresh->join());
            EXPECT_EQ(landed, 1);
        }
    }
}

// ---- JoinInFlight ---------------------------------------------------------

TEST(JoinInFlight, callersDuringARunShareItsResult)
{
    JoinInFlight<int> flight;
    int runs = 0;
    int othersStarted = 0;
    auto work = [&runs](std::stop_token stop) -> QCoro::Task<int> {
        const int run = ++runs;
        co_await pellory::sleepFor(30ms, stop);
        co_return run * 10;
    };
    auto other = [&othersStarted](std::stop_token) -> QCoro::Task<int> {
        ++othersStarted;
        co_return 999;
    };

    std::vector<std::string> results;
    runTask([&]() -> QCoro::Task<> {
        auto first = outcome(flight.run(work));
        EXPECT_TRUE(flight.isRunning());
        auto second = outcome(flight.run(other));
        auto third = outcome(flight.run(other));
        results.push_back(co_await first);
        results.push_back(co_await second);
        results.push_back(co_await third);
        EXPECT_FALSE(flight.isRunning());
        // The run has ended: the next call starts a new one.
        results.push_back(co_await outcome(flight.run(work)));
    }());

    EXPECT_EQ(results, (std::vector<std::string>{"10", "10", "10", "20"}));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(othersStarted, 0);
}

TEST(JoinInFlight, aFailureReachesEveryCallerOfThatRunOnly)
{
    JoinInFlight<int> flight;
    int runs = 0;
    auto work = [&runs](std::stop_token stop) -> QCoro::Task<int> {
        const int run = ++runs;
        co_await pellory::sleepFor(20ms, stop);
        if (run == 1)
            throw std::runtime_error("offline");
        co_return 7;
    };
    std::vector<std::string> results;
    runTask([&]() -> QCoro::Task<> {
        auto first = outcome(flight.run(work));
        auto second = outcome(flight.run(work));
        results.push_back(co_await first);
        results.push_back(co_await second);
        results.push_back(co_await outcome(flight.run(work)));
    }());
    EXPECT_EQ(results, (std::vector<std::string>{"error: offline", "error: offline", "7"}));
}

TEST(JoinInFlight, aCallerThatStopsWaitingLeavesTheRunToTheOthers)
{
    JoinInFlight<int> flight;
    bool workStopped = false;
    auto work = [&workStopped](std::stop_token stop) -> QCoro::Task<int> {
        co_await pellory::sleepFor(40ms, stop);
        workStopped = stop.stop_requested();
        co_return 5;
    };
    std::stop_source leaving;
    std::stop_source early;
    early.request_stop();
    std::vector<std::string> results;
    runTask([&]() -> QCoro::Task<> {
        auto first = outcome(flight.run(work));
        auto second = outcome(flight.run(work, leaving.get_token()));
        auto third = outcome(flight.run(work, early.get_token())); // stopped before it asked
        auto fourth = outcome(flight.run(work));
        leaving.request_stop();
        results.push_back(co_await second);
        EXPECT_TRUE(flight.isRunning());
        results.push_back(co_await third);
        results.push_back(co_await first);
        results.push_back(co_await fourth);
    }());
    EXPECT_EQ(results, (std::vector<std::string>{"cancelled", "cancelled", "5", "5"}));
    EXPECT_FALSE(workStopped);
}

TEST(JoinInFlight, cancellingTheRunCancelsItsWorkAndEveryCaller)
{
    for (const Ending ending : {Ending::cancel, Ending::destroy}) {
        SCOPED_TRACE(name(ending));
        auto flight = std::make_unique<JoinInFlight<int>>();
        bool workStopped = false;
        auto slow = [&workStopped](std::stop_token stop) -> QCoro::Task<int> {
            try {
                co_await pellory::sleepFor(60s, stop);
            } catch (const Cancelled&) {
                workStopped = true;
                throw;
            }
            co_return 1;
        };
        std::vector<std::string> results;
        runTask([&]() -> QCoro::Task<> {
            auto first = outcome(flight->run(slow));
            auto second = outcome(flight->run(slow));
            if (ending == Ending::cancel)
                flight->cancel();
            else
                flight.reset();
            results.push_back(co_await first);
            results.push_back(co_await second);
        }());
        EXPECT_EQ(results, (std::vector<std::string>{"cancelled", "cancelled"}));
        ASSERT_TRUE(pollUntil([&] { return workStopped; }));
        if (flight) {
            EXPECT_FALSE(flight->isRunning());
            auto quick = [](std::stop_token) -> QCoro::Task<int> { co_return 3; };
            EXPECT_EQ(runTask(flight->run(quick)), 3);
        }
    }
}

// ---- Coalescer ------------------------------------------------------------

// `duringRun[i]` more requests arrive while run i + 1 is going on.
TEST(Coalescer, requestsDuringARunCauseExactlyOneMore)
{
    struct Case {
        int before;
        std::vector<int> duringRun;
        int runs;
    };
    const Case cases[] = {
        {1, {}, 1},
        {4, {}, 2}, // the first starts a run, the other three ask for one more
        {1, {3}, 2},
        {4, {3}, 2},
        {1, {1, 1}, 3},
        {2, {0, 5}, 3},
        {1, {2, 0}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "before " << c.before << ", runs " << c.runs);
        int runs = 0;
        Overlap overlap;
        std::unique_ptr<Coalescer> coalescer;
        coalescer = std::make_unique<Coalescer>("refresh", [&](std::stop_token stop) -> QCoro::Task<> {
            overlap.enter();
            const auto run = std::size_t(runs++);
            co_await pellory::sleepFor(5ms, stop);
            for (int i = 0; run < c.duringRun.size() && i < c.duringRun[run]; ++i)
                coalescer->request();
            co_await pellory::sleepFor(5ms, stop);
            overlap.leave();
        });
        for (int i = 0; i < c.before; ++i)
            coalescer->request();
        EXPECT_TRUE(coalescer->isRunning());
        runTask(coalescer->join());
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(overlap.most, 1);
        EXPECT_FALSE(coalescer->isRunning());
        EXPECT_FALSE(coalescer->hasPending());
    }
}

TEST(Coalescer, aFailedRunIsLoggedAndTheAskedForRunStillFollows)
{
    MessageLog log;
    int runs = 0;
    Coalescer coalescer("widgets", [&runs](std::stop_token stop) -> QCoro::Task<> {
        const int run = ++runs;
        co_await pellory::sleepFor(10ms, stop);
        if (run == 1)
            throw std::runtime_error("snapshot store locked");
    });
    coalescer.request();
    coalescer.request();
    runTask(coalescer.join());
    EXPECT_EQ(runs, 2);
    const auto warnings = log.warnings();
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains(QLatin1String("widgets"))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains(QLatin1String("snapshot store locked"))) << warnings[0].toStdString();
}

TEST(Coalescer, cancellingStopsTheRunAndDropsTheOneAskedFor)
{
    for (const Ending ending : {Ending::cancel, Ending::destroy}) {
        SCOPED_TRACE(name(ending));
        MessageLog log;
        int runs = 0;
        int stoppedRuns = 0;
        auto coalescer = std::make_unique<Coalescer>("sync", [&](std::stop_token stop) -> QCoro::Task<> {
            ++runs;
            try {
                co_await pellory::sleepFor(runs == 1 ? 60s : 5ms, stop);
            } catch (const Cancelled&) {
                ++stoppedRuns;
                throw;
            }
        });
        coalescer->request();
        coalescer->request();
        EXPECT_TRUE(coalescer->hasPending());
        if (ending == Ending::cancel)
            coalescer->cancel();
        else
            coalescer.reset();
        ASSERT_TRUE(pollUntil([&] { return stoppedRuns == 1; }));
        runTask(pellory::sleepFor(30ms, {})); // room for a dropped run to start, if it did
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(log.warnings().isEmpty()) << log.warnings().join('\n').toStdString();
        if (coalescer) {
            EXPECT_FALSE(coalescer->isRunning());
            EXPECT_FALSE(coalescer->hasPending());
            coalescer->request();
            runTask(coalescer->join());
            EXPECT_EQ(runs, 2);
        }
    }
}

// ---- LatestValueSender ----------------------------------------------------

// `duringSend[i]` are posted while send i + 1 is going on.
TEST(LatestValueSender, onlyTheNewestPendingValueGoesNext)
{
    struct Case {
        std::vector<int> before;
        std::vector<std::vector<int>> duringSend;
        std::vector<int> sent;
    };
    const Case cases[] = {
        {{1}, {}, {1}},
        {{1, 2, 3, 4}, {}, {1, 4}},
        {{1}, {{2, 3}}, {1, 3}},
        {{1, 2}, {{3}}, {1, 3}},
        {{1, 2}, {{3}, {4, 5}}, {1, 3, 5}},
        {{1}, {{}, {}}, {1}},
        {{1, 1}, {}, {1, 1}}, // an equal value is still a new value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sent " << testing::PrintToString(c.sent));
        std::vector<int> sent;
        Overlap overlap;
        std::unique_ptr<LatestValueSender<int>> sender;
        sender = std::make_unique<LatestValueSender<int>>("volume", [&](int value, std::stop_token stop) -> QCoro::Task<> {
            overlap.enter();
            const auto index = sent.size();
            sent.push_back(value);
            co_await pellory::sleepFor(5ms, stop);
            if (index < c.duringSend.size())
                for (const int next : c.duringSend[index])
                    sender->post(next);
            co_await pellory::sleepFor(5ms, stop);
            overlap.leave();
        });
        for (const int value : c.before)
            sender->post(value);
        runTask(sender->join());
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(overlap.most, 1);
        EXPECT_FALSE(sender->isSending());
    }
}

TEST(LatestValueSender, aFailedSendIsLoggedAndThePendingValueStillGoes)
{
    MessageLog log;
    std::vector<int> sent;
    LatestValueSender<int> sender("brightness", [&sent](int value, std::stop_token stop) -> QCoro::Task<> {
        co_await pellory::sleepFor(10ms, stop);
        if (value == 1)
            throw std::runtime_error("engine busy");
        sent.push_back(value);
    });
    sender.post(1);
    sender.post(2);
    runTask(sender.join());
    EXPECT_EQ(sent, std::vector<int>{2});
    const auto warnings = log.warnings();
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains(QLatin1String("brightness"))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains(QLatin1String("engine busy"))) << warnings[0].toStdString();
}

TEST(LatestValueSender, cancellingStopsTheSendAndDropsThePendingValue)
{
    for (const Ending ending : {Ending::cancel, Ending::destroy}) {
        SCOPED_TRACE(name(ending));
        std::vector<int> started;
        std::vector<int> delivered;
        std::vector<int> stopped;
        auto sender = std::make_unique<LatestValueSender<int>>("zoom", [&](int value, std::stop_token stop) -> QCoro::Task<> {
            started.push_back(value);
            try {
                co_await pellory::sleepFor(value == 1 ? 60s : 5ms, stop);
            } catch (const Cancelled&) {
                stopped.push_back(value);
                throw;
            }
            delivered.push_back(value);
        });
        sender->post(1);
        sender->post(2);
        if (ending == Ending::cancel)
            sender->cancel();
        else
            sender.reset();
        ASSERT_TRUE(pollUntil([&] { return !stopped.empty(); }));
        runTask(pellory::sleepFor(30ms, {})); // room for a dropped send to start, if it did
        EXPECT_EQ(started, std::vector<int>{1});
        EXPECT_EQ(stopped, std::vector<int>{1});
        EXPECT_TRUE(delivered.empty());
        if (sender) {
            EXPECT_FALSE(sender->isSending());
            EXPECT_FALSE(sender->hasPending());
            sender->post(3);
            runTask(sender->join());
            EXPECT_EQ(delivered, std::vector<int>{3});
        }
    }
}

// ---- setIfChanged ---------------------------------------------------------

TEST(SetIfChanged, reportsWhetherTheAssignmentChangedTheField)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct DoubleCase {
        double from;
        double to;
        bool changed;
    };
    const DoubleCase doubles[] = {
        {1.0, 1.0, false}, {1.0, 2.0, true}, {0.0, -0.0, false}, {nan, nan, false}, {1.0, nan, true}, {nan, 1.0, true},
    };
    for (const auto& c : doubles) {
        double field = c.from;
        EXPECT_EQ(pellory::setIfChanged(field, c.to), c.changed) << c.from << " → " << c.to;
        EXPECT_TRUE(field == c.to || (std::isnan(field) && std::isnan(c.to))) << c.from << " → " << c.to;
    }

    struct TextCase {
        std::optional<QString> from;
        std::optional<QString> to;
        bool changed;
    };
    const TextCase texts[] = {
        {std::nullopt, std::nullopt, false},
        {std::nullopt, QString(), true}, // absent and empty differ
        {QStringLiteral("a"), QStringLiteral("a"), false},
        {QStringLiteral("a"), QStringLiteral("A"), true},
        {QStringLiteral("a"), std::nullopt, true},
    };
    for (const auto& c : texts) {
        auto field = c.from;
        EXPECT_EQ(pellory::setIfChanged(field, c.to), c.changed);
        EXPECT_EQ(field, c.to);
    }
}

namespace {

class Gauge : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(double level READ level WRITE setLevel NOTIFY levelChanged)
public:
    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString& title)
    {
        if (pellory::setIfChanged(m_title, title))
            emit titleChanged();
    }
    [[nodiscard]] double level() const { return m_level; }
    void setLevel(double level)
    {
        if (pellory::setIfChanged(m_level, level))
            emit levelChanged();
    }

signals:
    void titleChanged();
    void levelChanged();

private:
    QString m_title;
    double m_level = 0;
};

} // namespace

TEST(SetIfChanged, aPropertySetterNotifiesOnlyOnAChange)
{
    Gauge gauge;
    QSignalSpy titles(&gauge, &Gauge::titleChanged);
    QSignalSpy levels(&gauge, &Gauge::levelChanged);
    for (const char* title : {"CPU", "CPU", "Memory", "Memory", "CPU"})
        gauge.setProperty("title", QString::fromLatin1(title));
    for (const double level : {0.0, 0.5, 0.5, std::nan(""), std::nan(""), 0.5})
        gauge.setProperty("level", level);
    EXPECT_EQ(titles.count(), 3);
    EXPECT_EQ(levels.count(), 3);
    EXPECT_EQ(gauge.title(), QStringLiteral("CPU"));
    EXPECT_EQ(gauge.level(), 0.5);
}

#include "AsyncPrimitivesTest.moc"
