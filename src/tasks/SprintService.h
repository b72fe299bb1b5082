#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QStringList>

#include <optional>

namespace pellory {
class Settings;
}

namespace pellory::tasks {

enum class SprintStatus { planning, active, completed, cancelled };
[[nodiscard]] QString rawValue(SprintStatus status);
[[nodiscard]] std::optional<SprintStatus> sprintStatusFromRaw(QStringView raw);

struct Sprint {
    QString id;
    QString name;
    QString goal;
    QDateTime startDate;
    QDateTime endDate;
    QStringList issueIds;
    SprintStatus status = SprintStatus::planning;
    std::optional<qint64> velocityPoints;
    qint64 completedPoints = 0;

    // Whole days from now to the end; 0 when past.
    [[nodiscard]] qint64 daysRemaining() const;
    // "Jan 5 – Jan 18".
    [[nodiscard]] QString dateRangeText() const;
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<Sprint> fromJson(const QJsonObject& object);
    friend bool operator==(const Sprint&, const Sprint&) = default;
};

struct SprintMilestone {
    QString id;
    QString title;
    QDateTime dueDate;
    QStringList issueIds;
    bool isCompleted = false;
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<SprintMilestone> fromJson(const QJsonObject& object);
    friend bool operator==(const SprintMilestone&, const SprintMilestone&) = default;
};

struct WeeklyGoal {
    QString id;
    QString text;
    bool isCompleted = false;
    QDateTime weekStartDate;
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<WeeklyGoal> fromJson(const QJsonObject& object);
    friend bool operator==(const WeeklyGoal&, const WeeklyGoal&) = default;
};

struct VelocityEntry {
    QString id;
    QString sprintName;
    qint64 plannedPoints = 0;
    qint64 completedPoints = 0;
    QDateTime startDate;
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<VelocityEntry> fromJson(const QJsonObject& object);
    friend bool operator==(const VelocityEntry&, const VelocityEntry&) = default;
};

// The local sprint plan: sprints, milestones, weekly goals and the velocity
// history, kept as four JSON arrays in the app's defaults store.
class SprintService : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype maxVelocityEntries = 12;

    static SprintService& shared();
    // Loads from `defaults`; seeds the sample plan only when none of the four keys exists.
    explicit SprintService(Settings& defaults, QObject* parent = nullptr);

    QList<Sprint> sprints;
    QList<SprintMilestone> milestones;
    QList<WeeklyGoal> weeklyGoals;
    QList<VelocityEntry> velocityHistory;
    [[nodiscard]] bool isGeneratingSuggestion() const { return m_generating; }

    void load();
    void save();

    [[nodiscard]] std::optional<Sprint> activeSprint() const;
    void activateSprint(const QString& id);
    void completeSprint(const QString& id);
    void updateSprint(const Sprint& sprint);
    void deleteSprint(const QString& id);
    void removeIssueFromSprint(const QString& sprintId, const QString& issueId);

    void addMilestone(const QString& title, const QDateTime& dueDate);
    void updateMilestone(const QString& id, const QString& title, const QDateTime& dueDate, const QStringList& issueIds);
    void deleteMilestone(const QString& id);
    void toggleMilestoneCompleted(const QString& id);
    void addIssueToMilestone(const QString& milestoneId, const QString& issueId);
    void removeIssueFromMilestone(const QString& milestoneId, const QString& issueId);

    void addWeeklyGoal(const QString& text);
    void toggleWeeklyGoal(const QString& id);
    void deleteWeeklyGoal(const QString& id);
    [[nodiscard]] QList<WeeklyGoal> currentWeekGoals() const;

    [[nodiscard]] double averageVelocity() const;
    [[nodiscard]] QCoro::Task<QString> suggestSprintGoal(QStringList issueIds);
    [[nodiscard]] QString fallbackSprintSuggestion(qsizetype issueCount) const;

    // The first day of the week that holds `moment`, at local midnight.
    [[nodiscard]] static QDateTime startOfWeek(const QDateTime& moment);

signals:
    void changed();

private:
    void recordVelocity(const Sprint& sprint);
    void installSampleData();

    Settings& m_defaults;
    bool m_generating = false;
};

} // namespace pellory::tasks
