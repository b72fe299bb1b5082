#pragma once

// What the deployment views read (singleton `Deployments`): the shared
// service's list as rows, its summary and counts, the per-platform lines,
// and the actions the cards and the radar call.

#include "tools/deployments/DeploymentService.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace pellory {
class AppState;
}

namespace pellory::deployments {

class DeploymentBoard : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Deployments)
    QML_SINGLETON
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString statusSummary READ statusSummary NOTIFY changed)
    Q_PROPERTY(bool needsAttention READ needsAttention NOTIFY changed)
    Q_PROPERTY(QVariantList counts READ counts NOTIFY changed)
    Q_PROPERTY(QVariantList platformLines READ platformLines NOTIFY changed)
    Q_PROPERTY(QString redeployHelp READ redeployHelp CONSTANT)

public:
    explicit DeploymentBoard(DeploymentService& service, QObject* parent = nullptr);

    // The service and app state QML gets: the shared ones unless set first.
    static void setService(DeploymentService* service);
    static void setAppState(AppState* appState);
    static DeploymentBoard* create(QQmlEngine*, QJSEngine*);
    [[nodiscard]] DeploymentService& service() const { return *m_service; }

    [[nodiscard]] bool isEmpty() const { return m_service->deployments().isEmpty(); }
    // deploymentRow() of each entry, in list order.
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString statusSummary() const { return m_service->statusSummary(); }
    [[nodiscard]] bool needsAttention() const { return m_service->needsAttention(); }
    // label, count, color: Live, Deploying, Down, Unknown.
    [[nodiscard]] QVariantList counts() const;
    // label, symbol, tint, downText (empty when none down), liveText, liveColor.
    [[nodiscard]] QVariantList platformLines() const;
    [[nodiscard]] QString redeployHelp() const;

    // Checks every entry of the list as it stands, one after another.
    Q_INVOKABLE void checkAllDeployments();
    Q_INVOKABLE void redeploy(const QString& id);
    Q_INVOKABLE void removeDeployment(const QString& id);
    // "Stop monitoring <name>? It is removed from the Deployment Radar."
    Q_INVOKABLE QString removeQuestion(const QString& projectName) const;
    // Opens an http or https address in the browser.
    Q_INVOKABLE bool open(const QString& url);
    // Shows the Deployment Radar section.
    Q_INVOKABLE void openRadar();

signals:
    void changed();

private:
    QPointer<DeploymentService> m_service;
};

} // namespace pellory::deployments
