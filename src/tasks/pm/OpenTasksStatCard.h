#pragma once

// The "open-tasks-stat" dashboard card: how many local tasks are open and how
// many of those are in progress; a press opens project management.

#include "state/AppState.h"
#include "state/ComponentRegistry.h"
#include "data/database/Records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace pellory::tasks {

struct OpenTasksStatCard {
    [[nodiscard]] static const ComponentMetadata& metadata() { return componentcatalogue::entry(QStringLiteral("open-tasks-stat")); }

    struct Counts {
        int open = 0;
        int inProgress = 0;
        friend bool operator==(const Counts&, const Counts&) = default;
    };
    // Open: every column but exactly "done"; in progress: exactly "in-progress".
    [[nodiscard]] static Counts counts(const QList<data::HVTask>& tasks);
};

class OpenTasksStatModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(int openCount READ openCount NOTIFY countsChanged)
    Q_PROPERTY(int inProgressCount READ inProgressCount NOTIFY countsChanged)

public:
    using TaskReader = std::function<QCoro::Task<QList<data::HVTask>>()>;

    explicit OpenTasksStatModel(QObject* parent = nullptr);

    // Where the rows come from (the shared local task service unless set).
    static void setSharedReader(TaskReader reader);

    [[nodiscard]] AppState* appState() const { return m_state; }
    void setAppState(AppState* state);
    [[nodiscard]] int openCount() const { return m_counts.open; }
    [[nodiscard]] int inProgressCount() const { return m_counts.inProgress; }

    // Reads every task once; a failed read shows 0 and 0.
    Q_INVOKABLE void loadCounts();
    QCoro::Task<> loadCountsTask();
    // Shows the project-management section.
    Q_INVOKABLE void openProjectManagement();

signals:
    void appStateChanged();
    void countsChanged();

private:
    QPointer<AppState> m_state;
    OpenTasksStatCard::Counts m_counts;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace pellory::tasks
