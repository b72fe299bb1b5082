// Project-management screens and cards for pellory-shot.
#include "../ShotRegistry.h"

#include "dashboard/ComponentFactory.h"
#include "data/database/Records.h"
#include "tasks/pm/OpenTasksStatCard.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <cstdio>

namespace {

QObject* fromText(pellory::shot::ShotContext& ctx, const QString& qml, const char* name)
{
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/shot/%1.qml").arg(QLatin1String(name))));
    QObject* object = component->create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

pellory::data::HVTask task(const char* id, const char* column)
{
    pellory::data::HVTask made;
    made.id = QString::fromLatin1(id);
    made.title = made.id;
    made.columnId = QString::fromLatin1(column);
    return made;
}

} // namespace

PELLORY_SHOT("card-open-tasks", "The open tasks stat card through the card host: backlog, in progress, done")
{
    pellory::dashboard::addViewModule(QStringLiteral("Pellory/Tasks/Pm"));
    pellory::tasks::OpenTasksStatModel::setSharedReader([]() -> QCoro::Task<QList<pellory::data::HVTask>> {
        co_return QList<pellory::data::HVTask>{task("a", "backlog"), task("b", "in-progress"), task("c", "done"),
                                               task("d", "Done")};
    });
    return fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Dashboard
Rectangle {
    color: Theme.hvBackground
    width: 480; height: 220
    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        CardHost { componentId: "open-tasks-stat"; Layout.preferredWidth: 200; Layout.preferredHeight: 130; Layout.alignment: Qt.AlignTop }
        Item { Layout.fillWidth: true }
    }
}
)qml"), "CardOpenTasks");
}

PELLORY_SHOT("pm-task-progress", "The Task Progress card: two of three done, empty, and one of a thousand blocked")
{
    return fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks.Pm
Rectangle {
    color: Theme.hvBackground
    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        PMTaskProgressWidget {
            Layout.preferredWidth: 320; Layout.alignment: Qt.AlignTop
            stats: ({ total: 12, done: 8, inProgress: 2, inReview: 1, blocked: 1, backlog: 0 })
        }
        PMTaskProgressWidget { Layout.preferredWidth: 320; Layout.alignment: Qt.AlignTop }
        PMTaskProgressWidget {
            Layout.preferredWidth: 320; Layout.alignment: Qt.AlignTop
            stats: ({ total: 1000, done: 199, inProgress: 300, inReview: 0, blocked: 1, backlog: 500 })
        }
        Item { Layout.fillWidth: true }
    }
}
)qml"), "PmTaskProgress");
}

PELLORY_SHOT("pm-health", "The Project Health card: on track, at risk by one overdue milestone, critical by spend")
{
    return fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks.Pm
Rectangle {
    color: Theme.hvBackground
    readonly property date pinned: new Date("2026-03-20T12:00:00Z")
    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        PMHealthStatusWidget { Layout.preferredWidth: 300; Layout.alignment: Qt.AlignTop; now: pinned }
        PMHealthStatusWidget {
            Layout.preferredWidth: 300; Layout.alignment: Qt.AlignTop; now: pinned
            status: "amber"
            milestones: [{ dueDate: "2026-03-18T12:00:00Z", isCompleted: false }]
            taskStats: ({ total: 10, blocked: 1 })
        }
        PMHealthStatusWidget {
            Layout.preferredWidth: 300; Layout.alignment: Qt.AlignTop; now: pinned
            status: "red"
            taskStats: ({ total: 4, blocked: 1 })
            budgetOverview: ({ agentSpentUSD: 111, agentBudgetUSD: 100 })
        }
        Item { Layout.fillWidth: true }
    }
}
)qml"), "PmHealth");
}

PELLORY_SHOT("pm-budget", "The Budget Overview card: on budget, no agent budget, and far over budget")
{
    return fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks.Pm
Rectangle {
    color: Theme.hvBackground
    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        PMBudgetWidget {
            Layout.preferredWidth: 300; Layout.alignment: Qt.AlignTop
            overview: ({ plannedPoints: 20, completedPoints: 12, agentSpentUSD: 12.5, agentBudgetUSD: 100 })
        }
        PMBudgetWidget {
            Layout.preferredWidth: 300; Layout.alignment: Qt.AlignTop
            overview: ({ plannedPoints: 0, completedPoints: 0, agentSpentUSD: 3.456, agentBudgetUSD: 0 })
        }
        PMBudgetWidget {
            Layout.preferredWidth: 300; Layout.alignment: Qt.AlignTop
            overview: ({ plannedPoints: 100, completedPoints: 101, agentSpentUSD: 1200, agentBudgetUSD: 100 })
        }
        Item { Layout.fillWidth: true }
    }
}
)qml"), "PmBudget");
}

PELLORY_SHOT("pm-risks", "The Risk & Issue Register: nine risks of every severity, and none")
{
    return fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks.Pm
Rectangle {
    color: Theme.hvBackground
    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        PMRiskRegisterWidget {
            Layout.preferredWidth: 360; Layout.alignment: Qt.AlignTop
            risks: [
                { id: "overdue-1", title: "\"Ship onboarding\" is 9d overdue", severity: "critical", detail: "Due Mar 11, 2026", taskId: "1" },
                { id: "critical-2", title: "Critical: \"Payment webhook retries with a very long title that must be cut\"", severity: "critical", detail: "High-priority task not yet completed", taskId: "2" },
                { id: "milestone-m", title: "Milestone overdue: \"Beta\"", severity: "critical", detail: "Was due Mar 18, 2026" },
                { id: "blocked-3", title: "\"Migrate auth\" is blocked", severity: "high", detail: "Unblocking required before progress can continue", taskId: "3" },
                { id: "overdue-4", title: "\"Docs pass\" is 5d overdue", severity: "high", detail: "Due Mar 15, 2026", taskId: "4" },
                { id: "overdue-5", title: "\"Icons\" is 2d overdue", severity: "medium", detail: "Due Mar 18, 2026", taskId: "5" },
                { id: "overdue-6", title: "\"Copy review\" is 1d overdue", severity: "medium", detail: "Due Mar 19, 2026", taskId: "6" },
                { id: "low-7", title: "\"Cleanup\" could slip", severity: "low", detail: "Low", taskId: "7" },
                { id: "overdue-8", title: "\"Press kit\" is 0d overdue", severity: "medium", detail: "Due Mar 20, 2026", taskId: "8" }
            ]
        }
        PMRiskRegisterWidget { Layout.preferredWidth: 320; Layout.alignment: Qt.AlignTop }
        Item { Layout.fillWidth: true }
    }
}
)qml"), "PmRisks");
}

PELLORY_SHOT("pm-resources", "The Resource Allocation card: people and agents, and no assignments")
{
    return fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks.Pm
Rectangle {
    color: Theme.hvBackground
    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        PMResourceWidget {
            Layout.preferredWidth: 320; Layout.alignment: Qt.AlignTop
            resourceWorkload: [
                { id: "you", name: "You", isAgent: false, taskCount: 9, completedCount: 4 },
                { id: "scout", name: "Research Scout", isAgent: true, taskCount: 6, completedCount: 5 },
                { id: "ai", name: "ai", isAgent: true, taskCount: 3, completedCount: 0 },
                { id: "both", name: "both", isAgent: false, taskCount: 1, completedCount: 1 }
            ]
        }
        PMResourceWidget { Layout.preferredWidth: 300; Layout.alignment: Qt.AlignTop }
        Item { Layout.fillWidth: true }
    }
}
)qml"), "PmResources");
}

PELLORY_SHOT("pm-action-items", "The Action Items card: approvals, overdue and blocked tiles with an overflow line, and all clear")
{
    return fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks.Pm
Rectangle {
    color: Theme.hvBackground
    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        PMActionItemsWidget {
            Layout.preferredWidth: 460; Layout.alignment: Qt.AlignTop
            actionItems: [
                { id: "approvals", title: "3 pending agent approvals", kind: "pendingApproval" },
                { id: "o1", title: "Ship onboarding flow", kind: "overdueTask", dueDate: new Date(2026, 2, 11) },
                { id: "o2", title: "A very long overdue task title that wraps onto a second line and then gets cut off", kind: "overdueTask", dueDate: new Date(2026, 2, 14) },
                { id: "o3", title: "Docs pass", kind: "overdueTask" },
                { id: "b1", title: "Migrate auth", kind: "blockedTask" },
                { id: "b2", title: "Fix webhook", kind: "blockedTask", dueDate: new Date(2026, 2, 19) },
                { id: "g1", title: "Weekly goal", kind: "overdueGoal" },
                { id: "b3", title: "Icons", kind: "blockedTask" },
                { id: "b4", title: "Press kit", kind: "blockedTask" },
                { id: "b5", title: "Cleanup", kind: "blockedTask" }
            ]
        }
        PMActionItemsWidget { Layout.preferredWidth: 360; Layout.alignment: Qt.AlignTop }
        Item { Layout.fillWidth: true }
    }
}
)qml"), "PmActionItems");
}
