#pragma once

// What the Railway dashboard components read: the shared client's state
// turned into rows and figures for QML (singleton `Railway`), and the load a
// component starts when it appears (`RailwayLoad`). Colours are palette
// names ("hvSuccess", "hvWarning", "hvDanger", "hvPrimary", "secondary").

#include "core/async/TaskHandle.h"
#include "integrations/railway/RailwayService.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace pellory::railway {

class RailwayCards : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Railway)
    QML_SINGLETON
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(int deploymentCount READ deploymentCount NOTIFY changed)
    Q_PROPERTY(QVariantMap latestDeployment READ latestDeployment NOTIFY changed)
    Q_PROPERTY(QVariantList timelineRows READ timelineRows NOTIFY changed)
    Q_PROPERTY(QVariantList projectRows READ projectRows NOTIFY changed)
    Q_PROPERTY(int projectCount READ projectCount NOTIFY changed)
    Q_PROPERTY(QString moreProjectsText READ moreProjectsText NOTIFY changed)
    Q_PROPERTY(int serviceCount READ serviceCount NOTIFY changed)
    Q_PROPERTY(QVariantList serviceRows READ serviceRows NOTIFY changed)
    Q_PROPERTY(QString healthSummary READ healthSummary NOTIFY changed)
    Q_PROPERTY(QString overallHealthColor READ overallHealthColor NOTIFY changed)
    Q_PROPERTY(double healthyFraction READ healthyFraction NOTIFY changed)

public:
    explicit RailwayCards(RailwayService& service, QObject* parent = nullptr);

    // The client QML gets: RailwayService::shared() unless one was set first.
    static void setService(RailwayService* service);
    static RailwayCards* create(QQmlEngine*, QJSEngine*);
    [[nodiscard]] RailwayService& service() const { return *m_service; }

    [[nodiscard]] bool connected() const;
    [[nodiscard]] int deploymentCount() const;
    // The newest deployment: status, color, age (empty when createdAt does not
    // read without a fraction), serviceName and url (empty when absent),
    // hasServiceName, hasUrl. Empty without deployments.
    [[nodiscard]] QVariantMap latestDeployment() const;
    // Every deployment: id, status, color, serviceName, hasServiceName,
    // address (empty when none is shown), age.
    [[nodiscard]] QVariantList timelineRows() const;
    // The first four projects: id, name, servicesText ("3 svc"), environmentsText ("2 env").
    [[nodiscard]] QVariantList projectRows() const;
    [[nodiscard]] int projectCount() const;
    // "+3 more" from five projects on, else empty.
    [[nodiscard]] QString moreProjectsText() const;
    [[nodiscard]] int serviceCount() const;
    // Every service: id, name, cardColor, widgetColor, region (empty when
    // absent), hasRegion, replicasText ("2×", empty when absent).
    [[nodiscard]] QVariantList serviceRows() const;
    // "3/4 healthy"
    [[nodiscard]] QString healthSummary() const;
    [[nodiscard]] QString overallHealthColor() const;
    [[nodiscard]] double healthyFraction() const;

    // The age the deploy card shows: named, wide units; only a date without
    // a fraction reads. Empty when it does not read.
    [[nodiscard]] static QString cardAge(const QString& createdAt, const QDateTime& now);
    // The timeline's age: short units; a fraction is read first, then none;
    // the text itself when neither reads.
    [[nodiscard]] static QString relativeTime(const QString& createdAt, const QDateTime& now);
    // The health card's dot: upper-cased first. The services widget's: exact.
    [[nodiscard]] static RailwayTone healthCardStatusColor(const std::optional<QString>& status);
    [[nodiscard]] static RailwayTone servicesWidgetStatusColor(const std::optional<QString>& status);

signals:
    void changed();

private:
    QPointer<RailwayService> m_service;
};

// One component's load, started when it is created and cancelled when it
// goes away: while Railway is connected and the `kind` list ("deployments",
// "projects" or "services") is empty, it awaits the client's refreshAll.
class RailwayLoad : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString kind MEMBER m_kind)

public:
    explicit RailwayLoad(QObject* parent = nullptr);
    ~RailwayLoad() override;

    void classBegin() override {}
    void componentComplete() override;

    // Loads started by every RailwayLoad, for tests.
    [[nodiscard]] static int started();

private:
    QString m_kind = QStringLiteral("deployments");
    TaskHandle m_task;
};

} // namespace pellory::railway
