#pragma once

// What the Linear detail screen and the seventeen dashboard components show,
// worked out in C++ from the registry's lists (the registry path) and the
// client's state (the client path) at each read. QML reads it as the `Linear`
// singleton; `revision` changes whenever anything it reads changed, so a
// binding that mentions it is evaluated again.

#include "data/integrations/IntegrationData.h"
#include "integrations/linear/LinearService.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace pellory::linear {

class LinearCards : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Linear)
    QML_SINGLETON
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(bool isSample READ isSample NOTIFY changed)
    Q_PROPERTY(bool isLoadingLinear READ isLoadingLinear NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isLoadingProjects READ isLoadingProjects NOTIFY changed)
    Q_PROPERTY(QColor brandColor READ brandColor CONSTANT)
    // Figures of the screen and the cards, read again on every change.
    Q_PROPERTY(QVariantList registryIssueRows READ registryIssueRows NOTIFY changed)
    Q_PROPERTY(QVariantList registryCycleRows READ registryCycleRows NOTIFY changed)
    Q_PROPERTY(QVariantMap myIssues READ myIssues NOTIFY changed)
    Q_PROPERTY(QVariantMap backlog READ backlog NOTIFY changed)
    Q_PROPERTY(QVariantMap recentActivity READ recentActivity NOTIFY changed)
    Q_PROPERTY(int openIssueCount READ openIssueCount NOTIFY changed)
    Q_PROPERTY(QVariantMap velocity READ velocity NOTIFY changed)
    Q_PROPERTY(QVariantMap cycleProgress READ cycleProgress NOTIFY changed)
    Q_PROPERTY(QVariantMap roadmap READ roadmap NOTIFY changed)
    Q_PROPERTY(QVariantMap dueSoon READ dueSoon NOTIFY changed)
    Q_PROPERTY(int overdueCount READ overdueCount NOTIFY changed)
    Q_PROPERTY(int urgentCount READ urgentCount NOTIFY changed)
    Q_PROPERTY(QVariantMap burndown READ burndown NOTIFY changed)
    Q_PROPERTY(QVariantMap projectHealth READ projectHealth NOTIFY changed)
    Q_PROPERTY(QVariantMap workload READ workload NOTIFY changed)

public:
    explicit LinearCards(LinearService& service, QObject* parent = nullptr);

    // The service QML gets: LinearService::shared() unless one was set first.
    static void setService(LinearService* service);
    static LinearCards* create(QQmlEngine*, QJSEngine*);

    [[nodiscard]] int revision() const { return m_revision; }
    [[nodiscard]] bool connected() const;
    [[nodiscard]] bool isSample() const;
    [[nodiscard]] bool isLoadingLinear() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isLoadingProjects() const;
    [[nodiscard]] static QColor brandColor() { return QColor::fromRgbF(0.36f, 0.35f, 0.9f); }
    [[nodiscard]] LinearService& service() const { return *m_service; }

    // One issue as rows show it: id, title, state, priority, priorityLabel,
    // priorityColor, prioritySymbol, assigneeName, hasAssignee, cycleNumber,
    // hasCycle, dueText, hasDue, dueIsPast.
    [[nodiscard]] QVariantMap issueRow(const data::LinearIssue& issue, const QDateTime& now) const;
    // One cycle: id, number, title ("Cycle <n>" without a name), name, hasName,
    // startText, endText, done, total, remaining, percent, fraction,
    // countText ("5/12"), completeText ("41% complete"), isActive, isCompleted.
    [[nodiscard]] QVariantMap cycleRow(const data::LinearCycle& cycle, const QDateTime& now) const;

    // ---- the detail screen ----
    [[nodiscard]] QVariantList registryIssueRows() const;
    [[nodiscard]] QVariantList registryCycleRows() const;

    // ---- registry path ----
    [[nodiscard]] QVariantMap myIssues() const;        // count, rows (first 4)
    [[nodiscard]] QVariantMap backlog() const;         // count, rows [{label, count, color}] with count > 0
    [[nodiscard]] QVariantMap recentActivity() const;  // countText, rows (first 5)
    // `revision` only ties a binding to changes.
    Q_INVOKABLE [[nodiscard]] QVariantMap issueList(const QString& filterState, int revision = 0) const; // countText, rows
    [[nodiscard]] int openIssueCount() const;
    [[nodiscard]] QVariantMap velocity() const;        // hasCycle, countText, percentText, fraction, color
    [[nodiscard]] QVariantMap cycleProgress() const;   // hasCycle, cycle row, daysLeft
    [[nodiscard]] QVariantMap roadmap() const;         // countText, rows (with dotColor, barColor, last)

    // ---- client path ----
    [[nodiscard]] QVariantMap dueSoon() const;         // count, rows (first 6, with dueLabel, dueColor)
    [[nodiscard]] int overdueCount() const;
    [[nodiscard]] int urgentCount() const;
    [[nodiscard]] QVariantMap burndown() const;        // hasCycle, cycle row, daysLeft, ideal, actual
    [[nodiscard]] QVariantMap projectHealth() const;   // count, rows (first 4)
    [[nodiscard]] QVariantMap workload() const;        // countText, rows (first 8) with bar parts

    [[nodiscard]] bool clientListEmpty(const QString& source) const;

    // "Today" / "1d" / "<n>d" for whole days from now to `due`.
    [[nodiscard]] static QString dueLabel(const QDateTime& due, const QDateTime& now);
    // Health word and colour role of a project's latestHealth.
    [[nodiscard]] static QString healthWord(const std::optional<QString>& health);

    // The detail screen's refresh: the registry's loader, not tied to the screen.
    Q_INVOKABLE void reloadRegistry() const;
    // Section change of the "Connect Linear" button.
    Q_INVOKABLE void connectLinear() const;

signals:
    void changed();

private:
    void bump();
    [[nodiscard]] QColor priorityColor(qint64 priority) const;

    QPointer<LinearService> m_service;
    int m_revision = 0;
};

// One card's load, started when the card is created and cancelled silently
// when it goes away: "registry" awaits the registry's loader while Linear is
// connected; "client" refreshes the client while Linear is connected and the
// client's `source` list ("issues", "cycles" or "projects") is empty.
class LinearLoad : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString kind MEMBER m_kind)
    Q_PROPERTY(QString source MEMBER m_source)

public:
    explicit LinearLoad(QObject* parent = nullptr);
    ~LinearLoad() override;

    void classBegin() override {}
    void componentComplete() override;

    // Loads started by every LinearLoad, for tests.
    [[nodiscard]] static int started(const QString& kind);

private:
    QString m_kind = QStringLiteral("registry");
    QString m_source = QStringLiteral("issues");
    struct Task;
    std::unique_ptr<Task> m_task;
};

} // namespace pellory::linear
