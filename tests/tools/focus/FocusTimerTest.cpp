// The focus timer driven tick by tick, its sessions saved into a real object
// store file, and the ambient sound on a recording output.
#include "core/async/Cancelled.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"
#include "tools/focus/AmbientSoundPicker.h"
#include "tools/focus/FocusModeViewModel.h"
#include "tools/focus/FocusSession.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include <coroutine>
#include <vector>

using namespace pellory;
using namespace pellory::focus;
using namespace Qt::StringLiterals;
using State = FocusModeViewModel::TimerState;
using pellory::test::runTask;

namespace {

// Seconds that pass only when the test says so.
// Each tick resumes every sleeper waiting at that moment, at once.
class ManualTicker {
public:
    struct Wait {
        ManualTicker* ticker;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { ticker->m_waiting.push_back(handle); }
        void await_resume() const noexcept {}
    };
    FocusModeViewModel::Sleeper sleeper()
    {
        return [this](std::stop_token stop) -> QCoro::Task<> {
            co_await Wait{this};
            if (stop.stop_requested())
                throw Cancelled();
        };
    }
    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            auto waiting = std::exchange(m_waiting, {});
            for (auto handle : waiting)
                handle.resume();
        }
    }

private:
    std::vector<std::coroutine_handle<>> m_waiting;
};

class RecordingOutput : public audio::AmbientOutput {
public:
    std::optional<audio::OutputFormat> format = audio::OutputFormat{48000, 2};
    QList<QList<float>> started;
    QList<float> volumes;
    int stops = 0;
    bool start(const audio::OutputFormat&, const QList<float>& samples, float volume) override
    {
        started.append(samples);
        volumes.append(volume);
        return true;
    }
    void setVolume(float volume) override { volumes.append(volume); }
    void stop() override { ++stops; }
    std::optional<audio::OutputFormat> outputFormat() const override { return format; }
};

// A store laid out as the app's: schema_info and the focus_session table.
class ObjectStoreFile {
public:
    explicit ObjectStoreFile(const QString& path)
        : m_name(u"focus-test-"_s + QString::number(quintptr(this)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery(db).exec(u"CREATE TABLE IF NOT EXISTS focus_session (id TEXT PRIMARY KEY, payload TEXT NOT NULL)"_s);
    }
    ~ObjectStoreFile()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    [[nodiscard]] const QString& name() const { return m_name; }

private:
    QString m_name;
};

class FocusTimerTest : public ::testing::Test {
protected:
    ManualTicker ticker;
    RecordingOutput output;
    FocusModeViewModel model{&output, ticker.sleeper()};
};

} // namespace

TEST_F(FocusTimerTest, AWorkSessionShowsZeroAfter1500TicksAndEndsOnTheNext)
{
    EXPECT_EQ(model.timeString(), u"25:00"_s);
    model.start();
    ticker.tick(1499);
    EXPECT_EQ(model.timeString(), u"00:01"_s);
    ticker.tick();
    EXPECT_EQ(model.timeString(), u"00:00"_s);
    EXPECT_EQ(model.timerState(), State::running);
    EXPECT_DOUBLE_EQ(model.progress(), 1.0);
    ticker.tick();
    EXPECT_EQ(model.timerState(), State::onBreak);
    EXPECT_EQ(model.sessionCount(), 1);
    EXPECT_EQ(model.secondsRemaining(), 300);
    EXPECT_DOUBLE_EQ(model.progress(), 0.0);
    ticker.tick(150);
    EXPECT_DOUBLE_EQ(model.progress(), 0.5) << "a break's progress runs over its own length";
}

TEST_F(FocusTimerTest, EveryFourthSessionEarnsTheLongBreak)
{
    QList<int> breaks;
    for (int session = 0; session < 5; ++session) {
        model.start();
        runTask(model.completeSession());
        breaks.append(model.secondsRemaining());
        ticker.tick(model.secondsRemaining() + 1);
        EXPECT_EQ(model.timerState(), State::idle) << "a finished break returns to the start";
        EXPECT_EQ(model.secondsRemaining(), 1500);
    }
    EXPECT_EQ(breaks, (QList<int>{300, 300, 300, 900, 300}));
    EXPECT_EQ(model.sessionCount(), 5);
}

TEST_F(FocusTimerTest, APauseOverKTicksDelaysTheEndByKSeconds)
{
    model.start();
    ticker.tick(100);
    model.pause();
    model.resume(); // between two ticks: no effect
    ticker.tick(10);
    EXPECT_EQ(model.secondsRemaining(), 1390);
    model.pause();
    ticker.tick(7);
    EXPECT_EQ(model.secondsRemaining(), 1390);
    EXPECT_EQ(model.timerState(), State::paused);
    model.resume();
    ticker.tick(1390);
    EXPECT_EQ(model.timerState(), State::running);
    ticker.tick();
    EXPECT_EQ(model.timerState(), State::onBreak);
}

TEST_F(FocusTimerTest, StopAndSkipKeepTheCount)
{
    model.start();
    runTask(model.completeSession());
    model.stop();
    EXPECT_EQ(model.timerState(), State::idle);
    EXPECT_EQ(model.secondsRemaining(), 1500);
    EXPECT_EQ(model.sessionCount(), 1);

    model.start();
    runTask(model.completeSession());
    model.skipBreak();
    ASSERT_TRUE(test::pollUntil([&] { return model.timerState() == State::idle; }));
    EXPECT_EQ(model.sessionCount(), 2);
    ticker.tick(3);
    EXPECT_EQ(model.secondsRemaining(), 1500) << "the cancelled tick touches nothing after its wait";
}

TEST_F(FocusTimerTest, SessionsAreSavedOnlyWithAStoreAndSurviveReopening)
{
    test::ScratchDir dir;
    const QString path = dir.filePath(u"objects.sqlite"_s);
    {
        ObjectStoreFile store(path);
        model.start();
        runTask(model.completeSession()); // no context yet: counted, not saved
        EXPECT_TRUE(FocusSession::all(store.name()).isEmpty());
        model.stop();
        model.setModelContext(store.name());
        model.start();
        ticker.tick(1501);
        EXPECT_EQ(model.sessionCount(), 2);
    }
    ObjectStoreFile reopened(path);
    const auto sessions = FocusSession::all(reopened.name());
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_EQ(sessions.first().durationSeconds, 1500);
    EXPECT_EQ(sessions.first().taskTitle, u"Focus Session"_s);
    EXPECT_FALSE(sessions.first().taskId.has_value());
    EXPECT_TRUE(sessions.first().completed);
}

TEST(FocusTime, ReadsAsMinutesAndSeconds)
{
    const std::pair<int, const char*> rows[] = {{5, "00:05"}, {65, "01:05"}, {3599, "59:59"}, {3600, "60:00"}, {0, "00:00"}};
    for (const auto& [seconds, text] : rows)
        EXPECT_EQ(FocusModeViewModel::timeText(seconds), QLatin1String(text)) << seconds;
}

TEST(AmbientSynthesis, WhiteNoiseStaysInRangeAndOffIsSilent)
{
    const auto noise = generateAmbient(AmbientSound::whiteNoise, {48000, 2});
    ASSERT_EQ(noise.size(), 96000 * 2);
    float peak = 0;
    for (float sample : noise)
        peak = std::max(peak, std::abs(sample));
    EXPECT_LE(peak, 0.15f);
    EXPECT_GT(peak, 0.1f);
    EXPECT_NE(noise[0], noise[1]) << "each channel draws its own noise";
    const auto silence = generateAmbient(AmbientSound::off, {44100, 1});
    EXPECT_EQ(silence.size(), 88200);
    EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](float s) { return s == 0.0f; }));
    EXPECT_EQ(initRawValue(u"White Noise"_s), AmbientSound::whiteNoise);
    EXPECT_EQ(initRawValue(u"white noise"_s), std::nullopt);
}

TEST_F(FocusTimerTest, TheSameSoundRestartsWithANewBuffer)
{
    model.startAmbientSound(AmbientSound::rain);
    ASSERT_TRUE(test::pollUntil([&] { return model.isPlayingSound(); }));
    model.stopAmbientSound();
    EXPECT_FALSE(model.isPlayingSound());
    model.startAmbientSound(AmbientSound::rain);
    ASSERT_TRUE(test::pollUntil([&] { return output.started.size() == 2; }));
    EXPECT_EQ(output.started[0].size(), 96000 * 2);
    EXPECT_NE(output.started[0], output.started[1]);
    EXPECT_EQ(output.volumes.last(), 0.5f);
}

TEST_F(FocusTimerTest, VolumeWhileSilentIsOnlyStored)
{
    model.setAmbientVolume(0.2f);
    EXPECT_TRUE(output.volumes.isEmpty());
    model.startAmbientSound(AmbientSound::lofi);
    ASSERT_TRUE(test::pollUntil([&] { return model.isPlayingSound(); }));
    EXPECT_EQ(output.volumes, QList<float>{0.2f});
    model.setAmbientVolume(0.8f);
    EXPECT_EQ(output.volumes.last(), 0.8f);
}

TEST_F(FocusTimerTest, NoDeviceMeansSilence)
{
    output.format.reset();
    model.startAmbientSound(AmbientSound::rain);
    QCoreApplication::processEvents();
    EXPECT_FALSE(model.isPlayingSound());
    EXPECT_TRUE(output.started.isEmpty());
}

TEST_F(FocusTimerTest, AStopBeforeTheBufferIsReadyPlaysNothing)
{
    model.startAmbientSound(AmbientSound::rain);
    model.stopAmbientSound();
    model.startAmbientSound(AmbientSound::whiteNoise);
    ASSERT_TRUE(test::pollUntil([&] { return model.isPlayingSound(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(output.started.size(), 1);
}

TEST_F(FocusTimerTest, ThePickerStopsThenStartsTheChosenSound)
{
    AmbientSoundPicker picker;
    picker.setViewModel(&model);
    ASSERT_EQ(AmbientSoundPicker::sounds().size(), 4);
    EXPECT_EQ(AmbientSoundPicker::sounds()[2].toMap().value(u"label"_s), u"White Noise"_s);
    EXPECT_EQ(AmbientSoundPicker::sounds()[0].toMap().value(u"symbol"_s), u"speaker.slash"_s);
    picker.select(u"rain"_s);
    EXPECT_EQ(model.selectedSound(), AmbientSound::rain);
    ASSERT_TRUE(test::pollUntil([&] { return output.started.size() == 1; }));
    picker.select(u"off"_s);
    EXPECT_FALSE(model.isPlayingSound());
    EXPECT_EQ(output.stops, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(output.started.size(), 1) << "off starts nothing";
}
