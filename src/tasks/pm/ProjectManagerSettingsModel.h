#pragma once

#include "data/database/Records.h"
#include "engine/protocol/ScheduleRecords.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace pellory {
class AppState;
}
namespace pellory::data {
class HVDatabase;
}

namespace pellory::tasks::pm {

// The project-management settings page: board columns and card display in
// AppState, custom fields in the database, the engine's task watcher. No
// save button: every change is stored at once, except the watcher's four
// values, which go to the engine on "Apply".
class ProjectManagerSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // [{id, title, githubLabel, order, colorHex, isHidden}], in stored order.
    Q_PROPERTY(QVariantList columns READ columns NOTIFY columnsChanged)
    Q_PROPERTY(QStringList columnPresetColors READ columnPresetColors CONSTANT)
    // The card display record: eight flags, defaultPriority (0-3),
    // defaultEffort ("" none) and defaultAssignedTo ("" none).
    Q_PROPERTY(QVariantMap cardDisplay READ cardDisplay NOTIFY cardDisplayChanged)
    // [{id, name, fieldType, typeName, typeSymbol, options, showOnCard, isRequired, defaultValue}]
    Q_PROPERTY(QVariantList customFields READ customFields NOTIFY customFieldsChanged)
    Q_PROPERTY(bool showAddField READ showAddField WRITE setShowAddField NOTIFY showAddFieldChanged)
    Q_PROPERTY(bool hasWatcherStatus READ hasWatcherStatus NOTIFY watcherChanged)
    // {paused, pausedReason, lastCheckAt, tasksDispatchedTotal, tasksDispatchedLastCycle, cyclesCompleted}
    Q_PROPERTY(QVariantMap watcherStatus READ watcherStatusMap NOTIFY watcherChanged)
    Q_PROPERTY(bool watcherEnabled READ watcherEnabled WRITE setWatcherEnabled NOTIFY watcherChanged)
    Q_PROPERTY(int watcherInterval READ watcherInterval WRITE setWatcherInterval NOTIFY watcherChanged)
    Q_PROPERTY(bool watcherBudgetPause READ watcherBudgetPause WRITE setWatcherBudgetPause NOTIFY watcherChanged)
    Q_PROPERTY(int watcherMaxDispatch READ watcherMaxDispatch WRITE setWatcherMaxDispatch NOTIFY watcherChanged)
    Q_PROPERTY(bool watcherIsLoading READ watcherIsLoading NOTIFY watcherChanged)
    Q_PROPERTY(QString watcherError READ watcherErrorText NOTIFY watcherChanged)

public:
    struct Dependencies {
        AppState* appState = nullptr;       // the shared one when null
        data::HVDatabase* database = nullptr; // the shared one when null
    };

    explicit ProjectManagerSettingsModel(QObject* parent = nullptr);
    explicit ProjectManagerSettingsModel(Dependencies deps, QObject* parent = nullptr);
    ~ProjectManagerSettingsModel() override;

    // ---- board columns ----
    [[nodiscard]] QVariantList columns() const;
    [[nodiscard]] static QStringList columnPresetColors();
    Q_INVOKABLE void addColumn();
    Q_INVOKABLE void deleteColumn(const QString& id);
    // Replaces the column with that id by `column` (all six fields); dropped
    // when no column has the id any more.
    Q_INVOKABLE void writeColumn(const QString& id, const QVariantMap& column);
    // The row flipped its visibility: the list is stored again.
    Q_INVOKABLE void columnVisibilityChanged();
    // The current column with that id, or `fallback` when it is gone.
    Q_INVOKABLE [[nodiscard]] QVariantMap readColumn(const QString& id, const QVariantMap& fallback) const;

    // ---- card display and defaults ----
    [[nodiscard]] QVariantMap cardDisplay() const;
    // `flag` is one of the eight show… names.
    Q_INVOKABLE void setCardFlag(const QString& flag, bool value);
    Q_INVOKABLE void setDefaultPriority(int priority);
    Q_INVOKABLE void setDefaultEffort(const QString& effort);
    Q_INVOKABLE void setDefaultAssignedTo(const QString& assignee);

    // ---- custom fields ----
    [[nodiscard]] QVariantList customFields() const;
    [[nodiscard]] const QList<data::HVCustomField>& customFieldRecords() const { return m_customFields; }
    [[nodiscard]] bool showAddField() const { return m_showAddField; }
    void setShowAddField(bool show);
    // The row's edits go into the list at once; nothing is stored.
    Q_INVOKABLE void editCustomFieldName(const QString& id, const QString& name);
    Q_INVOKABLE void editCustomFieldShowOnCard(const QString& id, bool showOnCard);
    // Stores the field as the list holds it, in the background.
    Q_INVOKABLE void saveCustomField(const QString& id);
    // Deletes the row in the background and drops the field from the list at once.
    Q_INVOKABLE void deleteCustomField(const QString& id);
    // The add sheet: builds the record, stores it in the background,
    // appends it at once. False (nothing done) for a blank name.
    Q_INVOKABLE bool addCustomField(const QString& name, int fieldType, const QString& options, bool showOnCard,
                                    bool isRequired, const QString& defaultValue);
    Q_INVOKABLE [[nodiscard]] static bool canAddField(const QString& name);
    // [{name, symbol}] of the eight types, in order.
    Q_INVOKABLE [[nodiscard]] static QVariantList fieldTypes();

    // ---- task watcher ----
    [[nodiscard]] bool hasWatcherStatus() const { return m_watcherStatus.has_value(); }
    [[nodiscard]] const std::optional<engine::TaskWatcherStatus>& watcherStatus() const { return m_watcherStatus; }
    [[nodiscard]] QVariantMap watcherStatusMap() const;
    [[nodiscard]] bool watcherEnabled() const { return m_watcherEnabled; }
    void setWatcherEnabled(bool value);
    [[nodiscard]] int watcherInterval() const { return m_watcherInterval; }
    void setWatcherInterval(int value);
    [[nodiscard]] bool watcherBudgetPause() const { return m_watcherBudgetPause; }
    void setWatcherBudgetPause(bool value);
    [[nodiscard]] int watcherMaxDispatch() const { return m_watcherMaxDispatch; }
    void setWatcherMaxDispatch(int value);
    [[nodiscard]] bool watcherIsLoading() const { return m_watcherIsLoading; }
    [[nodiscard]] const std::optional<QString>& watcherError() const { return m_watcherError; }
    [[nodiscard]] QString watcherErrorText() const { return m_watcherError.value_or(QString()); }
    // Stepper presses: within 30-3600 by 30, and 1-10 by 1.
    Q_INVOKABLE void stepWatcherInterval(int direction);
    Q_INVOKABLE void stepWatcherMaxDispatch(int direction);

    // The fields first, then the watcher status.
    QCoro::Task<> load();
    QCoro::Task<> loadWatcherStatus();
    QCoro::Task<> applyWatcherConfig();
    // The page came into view / "Apply": started here, nobody waits.
    Q_INVOKABLE void startLoad();
    Q_INVOKABLE void startApply();

signals:
    void columnsChanged();
    void cardDisplayChanged();
    void customFieldsChanged();
    void showAddFieldChanged();
    void watcherChanged();

private:
    [[nodiscard]] AppState& appState() const;
    [[nodiscard]] data::HVDatabase& database() const;
    void setWatcherError(std::optional<QString> error);

    Dependencies m_deps;
    QList<data::HVCustomField> m_customFields;
    bool m_showAddField = false;
    std::optional<engine::TaskWatcherStatus> m_watcherStatus;
    bool m_watcherEnabled = false;
    int m_watcherInterval = 60;
    bool m_watcherBudgetPause = true;
    int m_watcherMaxDispatch = 2;
    bool m_watcherIsLoading = false;
    std::optional<QString> m_watcherError;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace pellory::tasks::pm
