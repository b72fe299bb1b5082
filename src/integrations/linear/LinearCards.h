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
    Q_INVOKABLE [[nodiscard]] QVariantList registryIssueRows() const;
    Q_INVOKABLE [[nodiscard]] QVariantList registryCycleRows() const;

    // ---- registry path ----
    Q_INVOKABLE [[nodiscard]] QVariantMap myIssues() const;        // count, rows (first 4)
    Q_INVOKABLE [[nodiscard]] QVariantMap backlog() const;         // count, rows [{label, count, color}] with count > 0
    Q_INVOKABLE [[nodiscard]] QVariantMap recentActivity() const;  // countText, rows (first 5)
    Q_INVOKABLE [[nodiscard]] QVariantMap issueList(const QString& filterState) const; // countText, rows
    Q_INVOKABLE [[nodiscard]] int openIssueCount() const;
    Q_INVOKABLE [[nodiscard]] QVariantMap velocity() const;        // hasCycle, countText, percentText, fraction, color
    Q_INVOKABLE [[nodiscard]] QVariantMap cycleProgress() const;   // hasCycle, cycle row, daysLeft
    Q_INVOKABLE [[nodiscard]] QVariantMap roadmap() const;         // countText, rows (with dotColor, barColor, last)

    // ---- client path ----
    Q_INVOKABLE [[nodiscard]] QVariantMap dueSoon() const;         // count, rows (first 6, with dueLabel, dueColor)
    Q_INVOKABLE [[nodiscard]] int overdueCount() const;
    Q_INVOKABLE [[nodiscard]] int urgentCount() const;
    Q_INVOKABLE [[nodiscard]] QVariantMap burndown() const;        // hasCycle, cycle row, daysLeft, ideal, actual
    Q_INVOKABLE [[nodiscard]] QVariantMap projectHealth() const;   // count, rows (first 4)
    Q_INVOKABLE [[nodiscard]] QVariantMap workload() const;        // countText, rows (first 8) with bar parts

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
