#include "tools/focus/FocusModeViewModel.h"

#include "core/async/Wait.h"
#include "tools/focus/FocusSession.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace pellory::focus {

namespace {
QString& storeConnection()
{
    static QString name;
    return name;
}
} // namespace

void FocusModeViewModel::setStoreConnection(const QString& connectionName)
{
    storeConnection() = connectionName;
}

void FocusModeViewModel::attachStore()
{
    setModelContext(storeConnection());
}

FocusModeViewModel& FocusModeViewModel::shared()
{
    static auto* const model = new FocusModeViewModel(nullptr, {}, QCoreApplication::instance());
    return *model;
}

FocusModeViewModel::FocusModeViewModel(audio::AmbientOutput* output, Sleeper sleeper, QObject* parent)
    : QObject(parent)
    , m_sleep(std::move(sleeper))
    , m_output(output)
{
    if (!m_sleep)
        m_sleep = [](std::stop_token stop) { return sleepFor(std::chrono::seconds(1), std::move(stop)); };
    if (!m_output) {
        m_ownOutput = std::make_unique<audio::AmbientOutput>();
        m_output = m_ownOutput.get();
    }
}

FocusModeViewModel::~FocusModeViewModel()
{
    m_timerTask.cancel();
    if (m_output)
        m_output->stop();
}

QString FocusModeViewModel::timerStateText() const
{
    switch (m_state) {
    case TimerState::idle: return u"idle"_s;
    case TimerState::running: return u"running"_s;
    case TimerState::paused: return u"paused"_s;
    case TimerState::onBreak: return u"onBreak"_s;
    }
    return {};
}

QString FocusModeViewModel::timeText(int seconds)
{
    return u"%1:%2"_s.arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

int FocusModeViewModel::currentBreakLength() const
{
    return m_sessionCount % m_sessionsBeforeLongBreak == 0 ? m_longBreakDuration : m_breakDuration;
}

double FocusModeViewModel::progress() const
{
    const int total = m_state == TimerState::onBreak ? currentBreakLength() : m_workDuration;
    if (total < 1)
        return 0;
    return double(total - m_secondsRemaining) / double(total);
}

void FocusModeViewModel::setState(TimerState state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit timerStateChanged();
    emit progressChanged();
}

void FocusModeViewModel::setSecondsRemaining(int seconds)
{
    if (seconds == m_secondsRemaining)
        return;
    m_secondsRemaining = seconds;
    emit secondsRemainingChanged();
    emit progressChanged();
}

void FocusModeViewModel::setCurrentTaskTitle(const QString& title)
{
    if (title == m_currentTaskTitle)
        return;
    m_currentTaskTitle = title;
    emit currentTaskChanged();
}

void FocusModeViewModel::setCurrentTaskId(const std::optional<QString>& id)
{
    if (id == m_currentTaskId)
        return;
    m_currentTaskId = id;
    emit currentTaskChanged();
}

void FocusModeViewModel::unlinkTask()
{
    setCurrentTaskTitle({});
    setCurrentTaskId(std::nullopt);
}

void FocusModeViewModel::start()
{
    if (m_state == TimerState::running)
        return;
    setState(TimerState::running);
    startTick();
}

void FocusModeViewModel::startTick()
{
    QPointer<FocusModeViewModel> self(this);
    Sleeper sleep = m_sleep;
    m_timerTask = TaskHandle::start("focus.tick", [self, sleep](std::stop_token stop) -> QCoro::Task<> {
        while (!stop.stop_requested()) {
            try {
                auto wait = sleep(stop);
                co_await std::move(wait);
            } catch (const Cancelled&) {
            }
            // Nothing after the wait once the tick was cancelled or the model is gone.
            if (!self || stop.stop_requested())
                co_return;
            const TimerState state = self->m_state;
            if (state != TimerState::running && state != TimerState::onBreak)
                continue;
            if (self->m_secondsRemaining <= 0) {
                auto end = self->completeSession();
                co_await std::move(end);
                co_return;
            }
            self->setSecondsRemaining(self->m_secondsRemaining - 1);
        }
    });
}

void FocusModeViewModel::pause()
{
    if (m_state == TimerState::running)
        setState(TimerState::paused);
}

void FocusModeViewModel::resume()
{
    if (m_state == TimerState::paused)
        setState(TimerState::running);
}

void FocusModeViewModel::stop()
{
    m_timerTask.cancel();
    setState(TimerState::idle);
    setSecondsRemaining(m_workDuration);
}

QCoro::Task<> FocusModeViewModel::completeSession()
{
    if (m_state != TimerState::onBreak) {
        saveSession(true);
        ++m_sessionCount;
        emit sessionCountChanged();
        setState(TimerState::onBreak);
        setSecondsRemaining(currentBreakLength());
        emit progressChanged();
        m_timerTask.cancel();
        startTick();
        co_return;
    }
    // A finished or skipped break goes back to the start of a work session.
    m_timerTask.cancel();
    setState(TimerState::idle);
    setSecondsRemaining(m_workDuration);
    co_return;
}

void FocusModeViewModel::skipBreak()
{
    m_timerTask.cancel();
    QPointer<FocusModeViewModel> self(this);
    startDetached("focus.skip", [self]() -> QCoro::Task<> {
        if (!self)
            co_return;
        auto end = self->completeSession();
        co_await std::move(end);
    });
}

void FocusModeViewModel::saveSession(bool completed)
{
    if (m_modelContext.isEmpty())
        return;
    const QString title = m_currentTaskTitle.isEmpty() ? u"Focus Session"_s : m_currentTaskTitle;
    const auto session = FocusSession::make(m_currentTaskId, title, m_workDuration - m_secondsRemaining, completed);
    (void)session.insert(m_modelContext); // a failed save is not reported
}

void FocusModeViewModel::setSelectedSound(AmbientSound sound)
{
    if (sound == m_selectedSound)
        return;
    m_selectedSound = sound;
    emit selectedSoundChanged();
}

void FocusModeViewModel::setSelectedSoundName(const QString& name)
{
    if (const auto sound = fromCaseName(name))
        setSelectedSound(*sound);
}

void FocusModeViewModel::setAmbientVolume(float volume)
{
    const bool changed = volume != m_ambientVolume;
    applyAmbientVolume(volume);
    if (changed)
        emit ambientVolumeChanged();
}

void FocusModeViewModel::applyAmbientVolume(float volume)
{
    m_ambientVolume = volume;
    if (m_playing)
        m_output->setVolume(m_ambientVolume);
}

void FocusModeViewModel::startAmbientSound(const QString& soundName)
{
    if (const auto sound = fromCaseName(soundName))
        startAmbientSound(*sound);
}

void FocusModeViewModel::startAmbientSound(AmbientSound sound)
{
    const auto format = m_output->outputFormat();
    if (!format)
        return; // no output device: silence
    const quint64 generation = ++m_soundGeneration;
    auto* watcher = new QFutureWatcher<QList<float>>(this);
    const audio::OutputFormat chosen = *format;
    connect(watcher, &QFutureWatcher<QList<float>>::finished, this, [this, watcher, generation, chosen] {
        watcher->deleteLater();
        if (generation != m_soundGeneration)
            return; // stopped or replaced meanwhile
        QList<float> buffer = watcher->result();
        if (!m_output->start(chosen, buffer, m_ambientVolume))
            return;
        m_buffer = std::move(buffer);
        if (!m_playing) {
            m_playing = true;
            emit playingChanged();
        }
    });
    watcher->setFuture(QtConcurrent::run([sound, chosen] { return renderAmbient(sound, chosen); }));
}

void FocusModeViewModel::stopAmbientSound()
{
    ++m_soundGeneration;
    m_output->stop();
    m_buffer.clear();
    if (m_playing) {
        m_playing = false;
        emit playingChanged();
    }
}

} // namespace pellory::focus
