#include "tools/deployments/DeploymentService.h"

#include "core/async/Cancelled.h"
#include "core/async/Wait.h"
#include "core/settings/Settings.h"
#include "core/settings/UnreadableValueKeeper.h"
#include "platform/notifications/NotificationCenter.h"
#include "state/NotificationProfileManager.h"

#include <QLoggingCategory>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace pellory::deployments {

namespace {

Q_LOGGING_CATEGORY(lcDeployments, "pellory.deployments")

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == "http"_L1 || url.scheme() == "https"_L1);
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

DeploymentService& DeploymentService::shared()
{
    static auto* instance = new DeploymentService({});
    return *instance;
}

DeploymentService::DeploymentService(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(dependencies))
    , m_unreadable(std::make_unique<UnreadableValueKeeper>(settings(), storageKey, unreadableKey))
{
    loadDeployments();
    if (m_deps.startPolling)
        startPolling();
}

DeploymentService::~DeploymentService()
{
    m_stop.request_stop();
    m_pollTask.cancel();
}

Settings& DeploymentService::settings() const
{
    return m_deps.settings ? *m_deps.settings : Settings::app();
}

void DeploymentService::setDeployments(QList<ConnectedDeployment> deployments)
{
    m_deployments = std::move(deployments);
    emit deploymentsChanged();
}

std::optional<ConnectedDeployment> DeploymentService::deployment(const QString& id) const
{
    for (const ConnectedDeployment& entry : m_deployments) {
        if (entry.id == id)
            return entry;
    }
    return std::nullopt;
}

ConnectedDeployment* DeploymentService::find(const QString& id)
{
    for (ConnectedDeployment& entry : m_deployments) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

// ---- Stored list ----

void DeploymentService::loadDeployments()
{
    const std::optional<QString> stored = settings().storedText(storageKey);
    if (!stored)
        return;
    try {
        setDeployments(decodeDeploymentList(QByteArrayView(stored->toUtf8())));
    } catch (const std::exception& error) {
        // The list starts empty; the bytes go to the side key before the
        // first save writes over them.
        qCWarning(lcDeployments) << "The stored deployment list does not read:" << error.what();
        m_unreadable->markUnreadable();
    }
}

void DeploymentService::saveDeployments()
{
    const std::optional<QJsonValue> encoded = encodeDeploymentList(m_deployments);
    if (!encoded)
        return;
    m_unreadable->keepBeforeOverwrite(); // logs where the unreadable list went
    settings().setValue(storageKey, encoded->toArray());
}

// ---- Polling ----

void DeploymentService::startPolling()
{
    const std::chrono::milliseconds interval = m_deps.pollInterval;
    m_pollTask = TaskHandle::start("DeploymentService.poll", [this, interval](std::stop_token stop) -> QCoro::Task<> {
        QPointer<DeploymentService> self(this);
        while (!stop.stop_requested()) {
            co_await sleepFor(interval, stop);
            if (!self)
                co_return;
            QStringList ids;
            for (const ConnectedDeployment& entry : self->m_deployments)
                ids << entry.id;
            for (const QString& id : ids) {
                if (!self || stop.stop_requested())
                    co_return;
                co_await self->checkStatus(id);
            }
        }
    });
}

// ---- Status checks ----

QCoro::Task<std::optional<int>> DeploymentService::requestStatus(QUrl url, std::chrono::milliseconds timeout,
                                                                 std::stop_token stop)
{
    // No credentials go anywhere, so redirects are followed to any web
    // address, one pipeline per hop.
    for (int redirects = 0;; ++redirects) {
        if (!isWebAddress(url))
            co_return std::nullopt;
        http::Response answer;
        try {
            http::Pipeline pipeline(url);
            pipeline.setTimeout(timeout);
            http::Request request("GET", QString());
            answer = co_await pipeline.send(std::move(request), stop);
        } catch (const Cancelled&) {
            throw;
        } catch (const std::exception&) {
            co_return std::nullopt;
        }
        if (redirects < maxRedirects && isRedirect(answer.statusCode)) {
            const std::optional<QByteArray> location = answer.header("Location");
            if (location && !location->isEmpty()) {
                const QUrl reference(QString::fromUtf8(*location), QUrl::StrictMode);
                if (reference.isValid()) {
                    url = answer.url.resolved(reference);
                    continue;
                }
            }
        }
        co_return answer.statusCode;
    }
}

QCoro::Task<> DeploymentService::checkStatus(QString id)
{
    QPointer<DeploymentService> self(this);
    const ConnectedDeployment* entry = find(id);
    if (!entry)
        co_return;
    const QUrl url(entry->url, QUrl::StrictMode);
    std::optional<int> status;
    try {
        auto request = requestStatus(url, m_deps.requestTimeout, m_stop.get_token());
        status = co_await std::move(request);
    } catch (const Cancelled&) {
        co_return;
    }
    if (!self)
        co_return;
    // Looked up again: the list may have changed while the request ran.
    ConnectedDeployment* current = self->find(id);
    if (!current)
        co_return;
    if (!status) {
        // No answer at all: down, without a notice.
        current->currentStatus = DeploymentStatus::down;
        emit self->deploymentsChanged();
        self->saveDeployments();
        co_return;
    }
    const DeploymentStatus previous = current->currentStatus;
    const DeploymentStatus next = *status == 200 ? DeploymentStatus::live : DeploymentStatus::down;
    current->currentStatus = next;
    const ConnectedDeployment updated = *current;
    emit self->deploymentsChanged();
    if (previous != next)
        self->notifyStatusChange(updated, next);
    self->saveDeployments();
}

void DeploymentService::notifyStatusChange(const ConnectedDeployment& deployment, DeploymentStatus status)
{
    const bool down = status == DeploymentStatus::down;
    const QString title = down ? u"⚠️ %1 is down"_s.arg(deployment.projectName)
                               : u"✅ %1 is back online"_s.arg(deployment.projectName);
    const QString body = down ? u"Pellory detected your app is not responding."_s : u"Your deployment is live again."_s;
    const NotificationEvent event = down ? NotificationEvent::productionDown : NotificationEvent::agentCompleted;
    NotificationProfileManager& profiles = m_deps.profiles ? *m_deps.profiles : NotificationProfileManager::shared();
    if (!profiles.shouldNotify(event))
        return;
    notifications::NotificationCenter* center = m_deps.center ? m_deps.center() : notifications::NotificationCenter::current();
    if (!center)
        return;
    QPointer<notifications::NotificationCenter> guarded(center);
    center->requestAuthorization([guarded, title, body](bool granted) {
        if (guarded)
            NotificationProfileManager::postNow(granted, title, body, guarded);
    });
}

// ---- Actions ----

void DeploymentService::redeploy(const QString& id)
{
    Q_UNUSED(id)
}

void DeploymentService::removeDeployment(const QString& id)
{
    const qsizetype removed = m_deployments.removeIf([&id](const ConnectedDeployment& entry) { return entry.id == id; });
    if (removed > 0)
        emit deploymentsChanged();
    saveDeployments();
}

bool DeploymentService::needsAttention() const
{
    return std::any_of(m_deployments.cbegin(), m_deployments.cend(), [](const ConnectedDeployment& entry) {
        return entry.currentStatus == DeploymentStatus::down || entry.currentStatus == DeploymentStatus::unknown;
    });
}

QString DeploymentService::statusSummary() const
{
    if (m_deployments.isEmpty())
        return u"No deployments connected"_s;
    const auto down = std::count_if(m_deployments.cbegin(), m_deployments.cend(), [](const ConnectedDeployment& entry) {
        return entry.currentStatus == DeploymentStatus::down;
    });
    if (down == 0)
        return u"All systems operational"_s;
    return QString::number(down) + u" issue"_s + (down == 1 ? QString() : u"s"_s) + u" detected"_s;
}

} // namespace pellory::deployments
