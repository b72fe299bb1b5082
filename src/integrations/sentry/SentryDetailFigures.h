#pragma once

// What the Sentry detail screen shows, prepared from the shared client for
// QML (singleton `Sentry`), and the loads the screen and its tabs start when
// they appear (`SentryLoad`). Colours are palette names ("hvSuccess",
// "hvWarning", "hvDanger", "hvPrimary", "hvSecondary", "secondary") or "#RRGGBB".

#include "core/async/TaskHandle.h"
#include "integrations/sentry/SentryService.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace pellory::sentry {

// The screen's tabs, in tab-bar order; the raw value is the title.
enum class SentryTab { issues, performance, releases, monitors };
[[nodiscard]] QString rawValue(SentryTab tab);
[[nodiscard]] std::optional<SentryTab> sentryTabFromRawValue(QStringView raw);

// "—" for 0, "%.0f" below 1000, then "%.1fK" and "%.1fM".
[[nodiscard]] QString formatCompactNumber(double value);
// Decimal below 1000, then "%.1fK" and "%.1fM".
[[nodiscard]] QString formatCount(qint64 value);
[[nodiscard]] QString levelChipColor(const QString& level);
// Header badge: 0.999 success, 0.995 warning, else danger.
[[nodiscard]] QString headerCrashFreeColor(double rate);
// Issues tab card: 0.995 success, 0.98 warning, else danger.
[[nodiscard]] QString cardCrashFreeColor(double rate);
[[nodiscard]] QString latencyColor(double milliseconds);
[[nodiscard]] QString failureColor(double rate);
// The unresolved issues, restricted to `levelFilter` when set, most events
// first; equal counts keep their loaded order.
[[nodiscard]] QList<SentryIssue> filteredIssues(const QList<SentryIssue>& issues, const QString& levelFilter);
// A Sentry time stamp with a fraction, else without; none otherwise.
[[nodiscard]] std::optional<QDateTime> parseSentryTime(QStringView text);
// dateReleased (both readings), else dateCreated without a fraction.
[[nodiscard]] std::optional<QDateTime> releaseDate(const SentryRelease& release);

class SentryDetailFigures : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Sentry)
    QML_SINGLETON
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(bool configured READ configured NOTIFY changed)
    Q_PROPERTY(bool isLoadingIssues READ isLoadingIssues NOTIFY changed)
    Q_PROPERTY(bool isLoadingPerformance READ isLoadingPerformance NOTIFY changed)
    Q_PROPERTY(bool isLoadingReleases READ isLoadingReleases NOTIFY changed)
    Q_PROPERTY(bool isLoadingMonitors READ isLoadingMonitors NOTIFY changed)
    Q_PROPERTY(int issueCount READ issueCount NOTIFY changed)
    Q_PROPERTY(int unresolvedCount READ unresolvedCount NOTIFY changed)
    Q_PROPERTY(bool hasCrashFree READ hasCrashFree NOTIFY changed)
    Q_PROPERTY(QString crashFreeBadge READ crashFreeBadge NOTIFY changed)
    Q_PROPERTY(QString crashFreeBadgeColor READ crashFreeBadgeColor NOTIFY changed)
    Q_PROPERTY(QVariantList statCards READ statCards NOTIFY changed)
    Q_PROPERTY(QVariantList errorTrend READ errorTrend NOTIFY changed)
    Q_PROPERTY(QVariantList perfRows READ perfRows NOTIFY changed)
    Q_PROPERTY(QVariantList releaseRows READ releaseRows NOTIFY changed)
    Q_PROPERTY(QVariantList monitorRows READ monitorRows NOTIFY changed)
    Q_PROPERTY(QVariantList monitorCards READ monitorCards NOTIFY changed)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)

public:
    explicit SentryDetailFigures(SentryService& service, QObject* parent = nullptr);

    static void setService(SentryService* service);
    static SentryDetailFigures* create(QQmlEngine*, QJSEngine*);
    [[nodiscard]] SentryService& service() const { return *m_service; }

    [[nodiscard]] int revision() const { return m_revision; }
    [[nodiscard]] bool configured() const { return m_service->config().has_value(); }
    [[nodiscard]] bool isLoadingIssues() const { return m_service->isLoadingIssues(); }
    [[nodiscard]] bool isLoadingPerformance() const { return m_service->isLoadingPerformance(); }
    [[nodiscard]] bool isLoadingReleases() const { return m_service->isLoadingReleases(); }
    [[nodiscard]] bool isLoadingMonitors() const { return m_service->isLoadingMonitors(); }
    [[nodiscard]] int issueCount() const { return int(m_service->issues().size()); }
    [[nodiscard]] int unresolvedCount() const { return int(m_service->unresolvedCount()); }
    [[nodiscard]] bool hasCrashFree() const { return m_service->crashFreeSession().has_value(); }
    // "99.95% CF"
    [[nodiscard]] QString crashFreeBadge() const;
    [[nodiscard]] QString crashFreeBadgeColor() const;
    // label, value, icon, color: Unresolved, Fatal, Crash-Free, Total Sessions.
    [[nodiscard]] QVariantList statCards() const;
    // {x: milliseconds since 1970, y}
    [[nodiscard]] QVariantList errorTrend() const;
    // transaction, count, p50, p95, p99, fail, p95Color, p99Color, failColor.
    [[nodiscard]] QVariantList perfRows() const;
    // version, isLatest, dateText, projects, commits, deploys, newIssues, hasNewIssues, deployedTo.
    [[nodiscard]] QVariantList releaseRows() const;
    // id, name, slug, statusIcon, statusColor, statusText, project.
    [[nodiscard]] QVariantList monitorRows() const;
    // Total, Healthy, Unhealthy.
    [[nodiscard]] QVariantList monitorCards() const;
    // icon, title per tab.
    [[nodiscard]] static QVariantList tabs();

    // "All" then a chip per level with unresolved issues: label, level, color, selected.
    Q_INVOKABLE [[nodiscard]] QVariantList levelChips(const QString& levelFilter, int revision = 0) const;
    // id, title, culprit, levelIcon, levelColor, assignee, sparkline, count, userCount, lastSeen.
    Q_INVOKABLE [[nodiscard]] QVariantList issueRows(const QString& levelFilter, int revision = 0) const;
    // The filter after pressing the chip of `level`.
    Q_INVOKABLE [[nodiscard]] static QString toggledLevel(const QString& levelFilter, const QString& level);

    // Sync: the eight loads in order, not tied to the screen.
    Q_INVOKABLE void sync() const;
    // Refresh of a tab's empty state: "performance", "releases" or "monitors".
    Q_INVOKABLE void refresh(const QString& tab) const;

signals:
    void changed();

private:
    void bump();
    QPointer<SentryService> m_service;
    int m_revision = 0;
};

// A load started when the screen or a tab appears and cancelled silently when
// it goes away: "all" runs the eight loads when no issues are loaded;
// "performance", "releases" and "monitors" their tab's load when its list is empty.
class SentryLoad : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString kind MEMBER m_kind)

public:
    explicit SentryLoad(QObject* parent = nullptr);
    ~SentryLoad() override;

    void classBegin() override {}
    void componentComplete() override;

    [[nodiscard]] static int started(const QString& kind);

private:
    QString m_kind = QStringLiteral("all");
    TaskHandle m_task;
};

} // namespace pellory::sentry
