#pragma once

// The focus timer: work sessions of 25 minutes and breaks of 5 (15 after
// every fourth session), counted down one tick a second on the main thread;
// each finished work session is saved to the object store handed over by
// the focus screen. It also holds the ambient sound: generated off the main
// thread, reverberated, and looped on the audio output.

#include "core/async/TaskHandle.h"
#include "platform/audio/AmbientOutput.h"
#include "tools/focus/AmbientSound.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <stop_token>

namespace pellory::focus {

class FocusModeViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the shared focus timer comes from FocusModeViewModel.shared")
    Q_PROPERTY(QString timerState READ timerStateText NOTIFY timerStateChanged)
    Q_PROPERTY(int secondsRemaining READ secondsRemaining NOTIFY secondsRemainingChanged)
    Q_PROPERTY(int sessionCount READ sessionCount NOTIFY sessionCountChanged)
    Q_PROPERTY(int sessionsBeforeLongBreak READ sessionsBeforeLongBreak CONSTANT)
    Q_PROPERTY(QString timeString READ timeString NOTIFY secondsRemainingChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString currentTaskTitle READ currentTaskTitle WRITE setCurrentTaskTitle NOTIFY currentTaskChanged)
    Q_PROPERTY(QString selectedSound READ selectedSoundName WRITE setSelectedSoundName NOTIFY selectedSoundChanged)
    Q_PROPERTY(double ambientVolume READ ambientVolumeValue WRITE setAmbientVolumeValue NOTIFY ambientVolumeChanged)
    Q_PROPERTY(bool isPlayingSound READ isPlayingSound NOTIFY playingChanged)
    Q_PROPERTY(int workDuration READ workDuration CONSTANT)

public:
    enum class TimerState { idle, running, paused, onBreak };
    // Waits one second; throws Cancelled when `stop` is requested meanwhile.
    using Sleeper = std::function<QCoro::Task<>(std::stop_token)>;

    static FocusModeViewModel& shared();
    // `output` null: the default audio output; `sleeper` empty: a real second.
    explicit FocusModeViewModel(audio::AmbientOutput* output = nullptr, Sleeper sleeper = {},
                                QObject* parent = nullptr);
    ~FocusModeViewModel() override;

    [[nodiscard]] TimerState timerState() const { return m_state; }
    [[nodiscard]] QString timerStateText() const;
    [[nodiscard]] int secondsRemaining() const { return m_secondsRemaining; }
    [[nodiscard]] int workDuration() const { return m_workDuration; }
    [[nodiscard]] int breakDuration() const { return m_breakDuration; }
    [[nodiscard]] int longBreakDuration() const { return m_longBreakDuration; }
    [[nodiscard]] int sessionsBeforeLongBreak() const { return m_sessionsBeforeLongBreak; }
    [[nodiscard]] int sessionCount() const { return m_sessionCount; }
    [[nodiscard]] double progress() const;
    [[nodiscard]] QString timeString() const { return timeText(m_secondsRemaining); }
    // "%02d:%02d" of minutes and seconds: 65 reads "01:05", 3600 "60:00".
    [[nodiscard]] static QString timeText(int seconds);

    [[nodiscard]] QString currentTaskTitle() const { return m_currentTaskTitle; }
    void setCurrentTaskTitle(const QString& title);
    [[nodiscard]] std::optional<QString> currentTaskId() const { return m_currentTaskId; }
    void setCurrentTaskId(const std::optional<QString>& id);
    Q_INVOKABLE void unlinkTask();

    // The object store's open connection where finished sessions are saved;
    // empty: none, the session is only counted.
    Q_INVOKABLE void setModelContext(const QString& connectionName) { m_modelContext = connectionName; }
    // The app's object store, opened at start-up; attachStore() hands it over.
    static void setStoreConnection(const QString& connectionName);
    Q_INVOKABLE void attachStore();

    Q_INVOKABLE void start();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void stop();
    // Ends the current countdown now, as when it reaches zero.
    QCoro::Task<> completeSession();
    // The skip control of a break: cancels the tick, then ends the break.
    Q_INVOKABLE void skipBreak();

    [[nodiscard]] AmbientSound selectedSound() const { return m_selectedSound; }
    void setSelectedSound(AmbientSound sound);
    [[nodiscard]] QString selectedSoundName() const { return caseName(m_selectedSound); }
    void setSelectedSoundName(const QString& name);
    [[nodiscard]] float ambientVolume() const { return m_ambientVolume; }
    void setAmbientVolume(float volume);
    [[nodiscard]] double ambientVolumeValue() const { return m_ambientVolume; }
    void setAmbientVolumeValue(double volume) { setAmbientVolume(float(volume)); }
    // Stores the volume without telling observers, and gives it to a playing sound.
    void applyAmbientVolume(float volume);
    // Generates `sound` off the main thread and loops it; does not stop a
    // playing one (callers stop first). Without an output device nothing plays.
    void startAmbientSound(AmbientSound sound);
    Q_INVOKABLE void startAmbientSound(const QString& soundName);
    Q_INVOKABLE void stopAmbientSound();
    [[nodiscard]] bool isPlayingSound() const { return m_playing; }
    // The buffer playing now (empty when silent).
    [[nodiscard]] const QList<float>& ambientBuffer() const { return m_buffer; }

signals:
    void timerStateChanged();
    void secondsRemainingChanged();
    void sessionCountChanged();
    void progressChanged();
    void currentTaskChanged();
    void selectedSoundChanged();
    void ambientVolumeChanged();
    void playingChanged();

private:
    void setState(TimerState state);
    void setSecondsRemaining(int seconds);
    void startTick();
    void saveSession(bool completed);
    [[nodiscard]] int currentBreakLength() const;

    TimerState m_state = TimerState::idle;
    int m_secondsRemaining = 1500;
    int m_workDuration = 1500;
    int m_breakDuration = 300;
    int m_longBreakDuration = 900;
    int m_sessionsBeforeLongBreak = 4;
    int m_sessionCount = 0;
    QString m_currentTaskTitle;
    std::optional<QString> m_currentTaskId;
    QString m_modelContext;
    TaskHandle m_timerTask;
    Sleeper m_sleep;

    AmbientSound m_selectedSound = AmbientSound::off;
    float m_ambientVolume = 0.5f;
    audio::AmbientOutput* m_output;
    std::unique_ptr<audio::AmbientOutput> m_ownOutput;
    QList<float> m_buffer;
    bool m_playing = false;
    // Bumped by every start and stop, so a buffer finished for an earlier
    // pick is dropped.
    quint64 m_soundGeneration = 0;
};

} // namespace pellory::focus
