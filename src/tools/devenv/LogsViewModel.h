#pragma once

#include "engine/client/EngineEvents.h"
#include "engine/client/EnginePushSubscription.h"
#include "engine/protocol/AuditRecords.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QSortFilterProxyModel>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace pellory::devenv {

// One row of the live engine log.
struct LogEntry {
    QUuid id;
    QDateTime timestamp;
    QString event;
    QString raw;
};

// The live engine log: recent audit entries, then every event the engine
// pushes, oldest first and never more than 500.
class LogsViewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool isStreaming READ isStreaming NOTIFY isStreamingChanged)

public:
    static constexpr int maxEntries = 500;
    enum Role { TimeTextRole = Qt::UserRole + 1, EventRole, RawRole, ToneRole };

    explicit LogsViewModel(QObject* parent = nullptr);
    // Listens on `connection` instead of the shared one (tests).
    explicit LogsViewModel(engine::EngineConnection* connection, QObject* parent = nullptr);
    ~LogsViewModel() override;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Oldest first.
    [[nodiscard]] QList<LogEntry> entries() const;
    [[nodiscard]] const LogEntry& entry(int row) const { return m_ring.at((m_start + row) % maxEntries); }
    [[nodiscard]] int count() const { return m_size; }
    [[nodiscard]] bool isStreaming() const { return m_eventTask != nullptr; }

    Q_INVOKABLE void startStreaming();
    Q_INVOKABLE void stopStreaming();
    Q_INVOKABLE void clear();
    void handlePush(const engine::EnginePush& push);
    QCoro::Task<> loadRecentAudit();
    [[nodiscard]] static std::optional<LogEntry> entryFromAudit(const engine::AuditEntry& audit);

    // The badge colour's name: "primary", "warning", "success", "danger",
    // "secondaryTheme" or "secondary" (the system's).
    [[nodiscard]] static QString eventTone(const QString& event);
    // Hours, minutes and seconds in the user's locale.
    [[nodiscard]] static QString timeText(const QDateTime& moment);

signals:
    void countChanged();
    void isStreamingChanged();

private:
    void append(LogEntry entry);
    void replaceAll(QList<LogEntry> entries);

    // A ring of at most maxEntries: a full log overwrites its oldest slot
    // instead of moving every row up.
    QList<LogEntry> m_ring;
    int m_start = 0;
    int m_size = 0;
    std::shared_ptr<TaskHandle> m_eventTask;
    engine::EnginePushSubscription m_subscription;
};

// The rows the log shows: every entry, or those whose event or data holds
// the filter text in any case.
class LogsFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LogsViewModel* logs READ logs WRITE setLogs NOTIFY logsChanged)
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit LogsFilterModel(QObject* parent = nullptr);

    [[nodiscard]] LogsViewModel* logs() const { return m_logs; }
    void setLogs(LogsViewModel* logs);
    [[nodiscard]] const QString& filterText() const { return m_filterText; }
    void setFilterText(const QString& text);
    [[nodiscard]] int count() const { return rowCount(); }

signals:
    void logsChanged();
    void filterTextChanged();
    void countChanged();

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    LogsViewModel* m_logs = nullptr;
    QString m_filterText;
};

} // namespace pellory::devenv
