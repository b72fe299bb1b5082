#include "tools/deployments/DeploymentBoard.h"

#include "tools/deployments/DeploymentPresentation.h"

#include "state/AppState.h"
#include "ui/design/UrlOpener.h"

#include <QQmlEngine>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace pellory::deployments {

namespace {
DeploymentService* g_service = nullptr;
AppState* g_appState = nullptr;
} // namespace

DeploymentBoard::DeploymentBoard(DeploymentService& service, QObject* parent)
    : QObject(parent)
    , m_service(&service)
{
    connect(&service, &DeploymentService::deploymentsChanged, this, &DeploymentBoard::changed);
}

void DeploymentBoard::setService(DeploymentService* service) { g_service = service; }
void DeploymentBoard::setAppState(AppState* appState) { g_appState = appState; }

DeploymentBoard* DeploymentBoard::create(QQmlEngine*, QJSEngine*)
{
    static QPointer<DeploymentBoard> instance;
    DeploymentService& service = g_service ? *g_service : DeploymentService::shared();
    if (!instance || &instance->service() != &service)
        instance = new DeploymentBoard(service);
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

QVariantList DeploymentBoard::rows() const
{
    QVariantList out;
    for (const ConnectedDeployment& entry : m_service->deployments())
        out << deploymentRow(entry);
    return out;
}

QVariantList DeploymentBoard::counts() const
{
    QVariantList out;
    for (DeploymentStatus status : {DeploymentStatus::live, DeploymentStatus::deploying, DeploymentStatus::down,
                                    DeploymentStatus::unknown}) {
        const auto& list = m_service->deployments();
        const auto count = std::count_if(list.cbegin(), list.cend(),
                                         [status](const ConnectedDeployment& d) { return d.currentStatus == status; });
        out << QVariantMap{{u"label"_s, statusLabel(status)}, {u"count"_s, int(count)}, {u"color"_s, statusColor(status)}};
    }
    return out;
}

QVariantList DeploymentBoard::platformLines() const
{
    QVariantList out;
    for (const PlatformSummary& s : platformSummaries(m_service->deployments())) {
        out << QVariantMap{
            {u"label"_s, platformDisplayName(s.platform)},
            {u"symbol"_s, platformSymbolName(s.platform)},
            {u"tint"_s, platformTint(s.platform)},
            {u"downText"_s, s.downCount > 0 ? u"%1 down"_s.arg(s.downCount) : QString()},
            {u"liveText"_s, u"%1/%2 live"_s.arg(s.liveCount).arg(s.total)},
            {u"liveColor"_s, s.downCount == 0 ? u"hvSuccess"_s : u"hvWarning"_s},
        };
    }
    return out;
}

QString DeploymentBoard::redeployHelp() const
{
    return u"Redeploy is not available for this platform yet"_s;
}

void DeploymentBoard::checkAllDeployments()
{
    QPointer<DeploymentService> service = m_service;
    startDetached("DeploymentBoard.checkAll", [service]() -> QCoro::Task<> {
        if (!service)
            co_return;
        QStringList ids;
        for (const ConnectedDeployment& entry : service->deployments())
            ids << entry.id;
        for (const QString& id : ids) {
            if (!service)
                co_return;
            co_await service->checkStatus(id);
        }
    });
}

void DeploymentBoard::redeploy(const QString& id)
{
    m_service->redeploy(id);
}

void DeploymentBoard::removeDeployment(const QString& id)
{
    m_service->removeDeployment(id);
}

QString DeploymentBoard::removeQuestion(const QString& projectName) const
{
    return u"Stop monitoring %1? It is removed from the Deployment Radar."_s.arg(projectName);
}

bool DeploymentBoard::open(const QString& url)
{
    if (!canOpen(url))
        return false;
    return UrlOpener::shared().open(QUrl(url, QUrl::StrictMode));
}

void DeploymentBoard::openRadar()
{
    AppState* state = g_appState ? g_appState : AppState::shared();
    if (state)
        state->selectSection(u"deploymentRadar"_s);
}

} // namespace pellory::deployments
