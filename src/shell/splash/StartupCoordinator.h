#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>
#include <stop_token>

namespace pellory {

// One message of the start-up log.
struct StartupLogEntry {
    enum class Kind { info, warning, error };

    QUuid id;
    QString text;
    Kind kind = Kind::info;
    QDateTime timestamp;
};

class StartupCoordinator;

// The start-up log as the splash lists it, newest last. Age, opacity factor and
// glyph of a line follow the log's length and whether start-up failed.
class StartupLogModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by StartupCoordinator")
public:
    enum Role { TextRole = Qt::UserRole + 1, KindRole, TimeTextRole, AgeRole, OpacityFactorRole, GlyphRole, IsNewestRole };

    explicit StartupLogModel(StartupCoordinator* coordinator);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // 1.0, 0.62, 0.42, 0.28, then 0.16 for every older line.
    [[nodiscard]] static double opacityFactor(int age);
    // "›" for the newest line while start-up runs, else the kind's glyph.
    [[nodiscard]] static QString glyph(StartupLogEntry::Kind kind, bool newest, bool failed);

private:
    friend class StartupCoordinator;
    void appended();
    void resetAll();
    void refreshAll();

    StartupCoordinator* m_coordinator;
};

// The observable model of the application's start-up: progress, the ordered
// log, an optional failure text and the completion flag. One per process.
class StartupCoordinator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the application")
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QString fatalErrorMessage READ fatalErrorMessageText NOTIFY fatalErrorMessageChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY fatalErrorMessageChanged)
    Q_PROPERTY(bool isComplete READ isComplete NOTIFY isCompleteChanged)
    Q_PROPERTY(int warningCount READ warningCount NOTIFY logEntriesChanged)
    Q_PROPERTY(int logCount READ logCount NOTIFY logEntriesChanged)
    Q_PROPERTY(StartupLogModel* logModel READ logModel CONSTANT)

public:
    explicit StartupCoordinator(QObject* parent = nullptr);

    [[nodiscard]] double progress() const { return m_progress; }
    // Stored unchanged; observers are told only of a different value.
    void setProgress(double progress);
    [[nodiscard]] const QList<StartupLogEntry>& logEntries() const { return m_logEntries; }
    void setLogEntries(const QList<StartupLogEntry>& entries);
    [[nodiscard]] const std::optional<QString>& fatalErrorMessage() const { return m_fatalErrorMessage; }
    void setFatalErrorMessage(const std::optional<QString>& message);
    [[nodiscard]] bool isComplete() const { return m_isComplete; }
    void setComplete(bool complete);

    // Number of `warning` entries; errors do not count.
    [[nodiscard]] int warningCount() const;
    [[nodiscard]] int logCount() const { return static_cast<int>(m_logEntries.size()); }
    [[nodiscard]] bool failed() const { return m_fatalErrorMessage.has_value(); }
    [[nodiscard]] QString fatalErrorMessageText() const { return m_fatalErrorMessage.value_or(QString()); }
    [[nodiscard]] StartupLogModel* logModel() { return &m_logModel; }

    // Records one step: progress rises to `fraction` (never falls, never above 1),
    // and an info entry is appended.
    Q_INVOKABLE void log(const QString& text, double fraction);
    void addEntry(const QString& text, StartupLogEntry::Kind kind);
    // Waits 0.9 s, then marks start-up complete; a stop ends the wait early and
    // completes at once. Never throws.
    QCoro::Task<> finish(std::stop_token stop = {});
    // Back to the initial values, for a retry.
    Q_INVOKABLE void reset();

signals:
    void progressChanged();
    void logEntriesChanged();
    void fatalErrorMessageChanged();
    void isCompleteChanged();

private:
    double m_progress = 0;
    QList<StartupLogEntry> m_logEntries;
    std::optional<QString> m_fatalErrorMessage;
    bool m_isComplete = false;
    StartupLogModel m_logModel;
};

// What the splash derives from the coordinator: percentage, status line,
// warning summary and failure text.
class SplashScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::StartupCoordinator* coordinator READ coordinator WRITE setCoordinator NOTIFY coordinatorChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(bool showWarningSummary READ showWarningSummary NOTIFY changed)
    Q_PROPERTY(QString warningSummary READ warningSummary NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool showPulse READ showPulse NOTIFY changed)

public:
    explicit SplashScreenModel(QObject* parent = nullptr);

    [[nodiscard]] StartupCoordinator* coordinator() const { return m_coordinator; }
    void setCoordinator(StartupCoordinator* coordinator);

    // progress × 100 cut to a whole number, then "%".
    [[nodiscard]] static QString percentText(double progress);
    // "<n> startup warning[s] — check integrations".
    [[nodiscard]] static QString warningSummary(int count);

    [[nodiscard]] QString percentText() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] bool showWarningSummary() const;
    [[nodiscard]] QString warningSummary() const;
    [[nodiscard]] QString failureText() const;
    [[nodiscard]] bool failed() const;
    [[nodiscard]] bool showPulse() const;

signals:
    void coordinatorChanged();
    void changed();

private:
    StartupCoordinator* m_coordinator = nullptr;
};

} // namespace pellory
