#pragma once

// What the Render dashboard cards read: the shared client's state turned into
// rows and figures for QML (singleton `Render`), and the loads the cards start
// when they appear (`RenderLoad`). Colours are palette names ("hvSuccess",
// "hvWarning", "hvDanger", "hvPrimary", "secondary").

#include "core/async/TaskHandle.h"
#include "integrations/render/RenderService.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace pellory::render {


class RenderCards : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Render)
    QML_SINGLETON
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(bool isLoadingServices READ isLoadingServices NOTIFY changed)
    Q_PROPERTY(bool isLoadingMetrics READ isLoadingMetrics NOTIFY changed)
    Q_PROPERTY(int serviceCount READ serviceCount NOTIFY changed)
    Q_PROPERTY(QVariantList serviceRows READ serviceRows NOTIFY changed)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(QVariantList liveServices READ liveServices NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString statusColor READ statusColor NOTIFY changed)
    Q_PROPERTY(int envGroupCount READ envGroupCount NOTIFY changed)
    Q_PROPERTY(QVariantList envGroupRows READ envGroupRows NOTIFY changed)
    Q_PROPERTY(bool hasWebServices READ hasWebServices NOTIFY changed)
    Q_PROPERTY(QVariantList pickerServices READ pickerServices NOTIFY changed)
    Q_PROPERTY(QVariantList cpuPoints READ cpuPoints NOTIFY changed)
    Q_PROPERTY(QVariantList memoryPoints READ memoryPoints NOTIFY changed)
    Q_PROPERTY(QColor teal READ teal CONSTANT)
    // The detail screen's rows and cards (see RenderDetailRows.h).
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(QVariantList serviceCards READ serviceCards NOTIFY changed)
    Q_PROPERTY(QVariantList deployRows READ deployRows NOTIFY changed)
    Q_PROPERTY(QVariantList postgresRows READ postgresRows NOTIFY changed)
    Q_PROPERTY(QVariantList keyValueRows READ keyValueRows NOTIFY changed)
    Q_PROPERTY(QVariantList envGroupDetailRows READ envGroupDetailRows NOTIFY changed)
    Q_PROPERTY(QVariantList requestPoints READ requestPoints NOTIFY changed)
    Q_PROPERTY(QVariantList latencyP50Points READ latencyP50Points NOTIFY changed)
    Q_PROPERTY(QVariantList latencyP95Points READ latencyP95Points NOTIFY changed)
    Q_PROPERTY(QVariantList bandwidthPoints READ bandwidthPoints NOTIFY changed)

public:
    explicit RenderCards(RenderService& service, QObject* parent = nullptr);

    // The client QML gets: RenderService::shared() unless one was set first.
    static void setService(RenderService* service);
    static RenderCards* create(QQmlEngine*, QJSEngine*);
    [[nodiscard]] RenderService& service() const { return *m_service; }

    [[nodiscard]] bool connected() const;
    [[nodiscard]] bool isLoadingServices() const;
    [[nodiscard]] bool isLoadingMetrics() const;
    [[nodiscard]] int serviceCount() const;
    // id, name, region, suspended, typeSymbol, typeLabel, plan (capitalised, empty without), planColor.
    [[nodiscard]] QVariantList serviceRows() const;
    // icon, label, count: web, static, worker and cron, those with a count.
    [[nodiscard]] QVariantList chips() const;
    // id, name, url, canOpen: running services with an address.
    [[nodiscard]] QVariantList liveServices() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString statusColor() const;
    [[nodiscard]] int envGroupCount() const;
    // id, name, countText ("1 service", "3 services"), markers (up to 3), more ("+2" or empty).
    [[nodiscard]] QVariantList envGroupRows() const;
    [[nodiscard]] bool hasWebServices() const;
    // id, name: the first three web services.
    [[nodiscard]] QVariantList pickerServices() const;
    // {x: milliseconds since 1970, y}
    [[nodiscard]] QVariantList cpuPoints() const;
    [[nodiscard]] QVariantList memoryPoints() const;
    [[nodiscard]] static QColor teal() { return QColor::fromRgbF(0.3f, 0.7f, 0.7f); }

    // title, icon per tab.
    [[nodiscard]] static QVariantList tabs();
    [[nodiscard]] QVariantList serviceCards() const;
    // The recent deploys, newest first.
    [[nodiscard]] QVariantList deployRows() const;
    [[nodiscard]] QVariantList postgresRows() const;
    [[nodiscard]] QVariantList keyValueRows() const;
    [[nodiscard]] QVariantList envGroupDetailRows() const;
    [[nodiscard]] QVariantList requestPoints() const;
    [[nodiscard]] QVariantList latencyP50Points() const;
    [[nodiscard]] QVariantList latencyP95Points() const;
    [[nodiscard]] QVariantList bandwidthPoints() const;

    // The first web service of the whole list, for a widget without a choice yet; empty without one.
    Q_INVOKABLE [[nodiscard]] QString firstWebServiceId() const;

    // Unstructured loads that run to their end.
    Q_INVOKABLE void refreshServices() const;
    Q_INVOKABLE void refreshEnvGroups() const;
    Q_INVOKABLE void loadMetrics(const QString& serviceId) const;
    // "Connect Render": the integrations hub.
    Q_INVOKABLE void connectRender() const;
    // The Render web dashboard in the browser.
    Q_INVOKABLE void openDashboard() const;
    Q_INVOKABLE void openUrl(const QString& url) const;
    // Whether `text` is a web address the open button may hand out.
    [[nodiscard]] static bool isWebAddress(const QString& text);

signals:
    void changed();
    // The service list changed (not sent for the list present when a card appears).
    void servicesChanged();

private:
    void bump();
    QPointer<RenderService> m_service;
};

// One card's load, started when the card is created and cancelled silently
// when it goes away, only while Render is connected: "services" loads the
// service list when it is empty; "envGroups" the groups when they are empty;
// "badge" the services, recent deploys, databases and groups in turn when the
// list is empty and a key exists.
class RenderLoad : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString kind MEMBER m_kind)

public:
    explicit RenderLoad(QObject* parent = nullptr);
    ~RenderLoad() override;

    void classBegin() override {}
    void componentComplete() override;

    // Loads started by every RenderLoad of `kind`, for tests.
    [[nodiscard]] static int started(const QString& kind);

private:
    QString m_kind = QStringLiteral("services");
    TaskHandle m_task;
};

} // namespace pellory::render
