#include "tools/deployments/DeploymentRadarViewModel.h"

#include "core/time/RelativeTime.h"
#include "data/integrations/IntegrationsService.h"
#include "integrations/vercel/VercelAccountViewModels.h"
#include "integrations/vercel/VercelPickerViewModels.h"
#include "integrations/vercel/VercelProjectViewModels.h"
#include "integrations/vercel/VercelService.h"
#include "state/AppState.h"
#include "ui/design/UrlOpener.h"

#include <QQmlEngine>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace pellory::deployments {

namespace {

DeploymentRadarViewModel::Dependencies g_defaults;

const QString emDash = u"—"_s;
// Settings of this build: where the Vercel dashboard and its token page live.
const QString dashboardHost = u"vercel.com"_s;

QString capitalizedWords(const QString& text)
{
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
        if (c.isSpace()) {
            wordStart = true;
        } else if (wordStart) {
            c = c.toUpper();
            wordStart = false;
        }
    }
    return out;
}

std::optional<QString> stateWord(const vercel::VercelProject& project)
{
    const auto production = project.productionDeployment();
    if (!production)
        return std::nullopt;
    return production->readyState.value_or(production->state.value_or(u"UNKNOWN"_s));
}

} // namespace

QString vercelCardStatusLabel(const vercel::VercelProject& project)
{
    const auto word = stateWord(project);
    return word ? capitalizedWords(*word) : emDash;
}

QString vercelCardStatusColor(const vercel::VercelProject& project)
{
    const auto word = stateWord(project);
    if (!word)
        return u"secondaryLabel"_s;
    if (*word == "READY"_L1)
        return u"hvSuccess"_s;
    if (*word == "ERROR"_L1 || *word == "CANCELED"_L1)
        return u"hvDanger"_s;
    if (*word == "BUILDING"_L1 || *word == "INITIALIZING"_L1 || *word == "QUEUED"_L1)
        return u"hvWarning"_s;
    return u"secondaryLabel"_s;
}

QString vercelCardLastDeploy(const vercel::VercelProject& project)
{
    const auto production = project.productionDeployment();
    if (!production || !production->createdAt)
        return emDash;
    // Milliseconds since 1970, read as seconds.
    const QDateTime created = QDateTime::fromSecsSinceEpoch(qint64(*production->createdAt / 1000), Qt::UTC);
    return time::relativePhrase(created, time::RelativePresentation::Named, time::RelativeUnits::Wide);
}

QString vercelCardHost(const vercel::VercelProject& project)
{
    const auto production = project.productionDeployment();
    if (!production || !production->url)
        return emDash;
    QString address = *production->url;
    if (!address.startsWith(u"http"_s))
        address.prepend(u"https://"_s);
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return emDash;
    return url.host();
}

QVariantMap vercelProjectCard(const vercel::VercelProject& project)
{
    return {
        {u"id"_s, project.id},
        {u"name"_s, project.name},
        {u"framework"_s, project.framework ? capitalizedWords(*project.framework) : QString()},
        {u"statusLabel"_s, vercelCardStatusLabel(project)},
        {u"statusColor"_s, vercelCardStatusColor(project)},
        {u"lastDeploy"_s, vercelCardLastDeploy(project)},
        {u"host"_s, vercelCardHost(project)},
        {u"repo"_s, project.link && project.link->repo ? *project.link->repo : QString()},
    };
}

QString trimmedToken(const QString& token)
{
    qsizetype start = 0;
    qsizetype end = token.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(token.at(start)))
        ++start;
    while (end > start && blank(token.at(end - 1)))
        --end;
    return token.mid(start, end - start);
}

// ---- DeploymentRadarViewModel ----

void DeploymentRadarViewModel::setDefaultDependencies(Dependencies dependencies) { g_defaults = dependencies; }

DeploymentRadarViewModel::DeploymentRadarViewModel(QObject* parent)
    : DeploymentRadarViewModel(g_defaults, parent)
{
}

DeploymentRadarViewModel::DeploymentRadarViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_deps(dependencies)
{
    m_access = hasVercelAccess();
    watch();
}

vercel::VercelService& DeploymentRadarViewModel::vercel() const
{
    return m_deps.vercel ? *m_deps.vercel : vercel::VercelService::shared();
}

AppState& DeploymentRadarViewModel::appState() const
{
    return m_deps.appState ? *m_deps.appState : *AppState::shared();
}

data::IntegrationsService& DeploymentRadarViewModel::integrations() const
{
    return m_deps.integrations ? *m_deps.integrations : data::IntegrationsService::shared();
}

void DeploymentRadarViewModel::watch()
{
    vercel::VercelService* client = &vercel();
    for (auto signal : {&vercel::VercelService::isConnectedChanged, &vercel::VercelService::isLoadingChanged,
                        &vercel::VercelService::errorMessageChanged, &vercel::VercelService::currentUserChanged,
                        &vercel::VercelService::projectsByConnectionChanged})
        connect(client, signal, this, &DeploymentRadarViewModel::changed);
    connect(&appState(), &AppState::vercelTokenChanged, this, &DeploymentRadarViewModel::onInputsChanged);
    connect(&appState(), &AppState::vercelPinnedProjectIdsChanged, this, &DeploymentRadarViewModel::changed);
    connect(&integrations(), &data::IntegrationsService::connectionsChanged, this,
            &DeploymentRadarViewModel::onInputsChanged);
}

bool DeploymentRadarViewModel::integrationConnected() const
{
    return integrations().isConnected(data::IntegrationType::vercel);
}

bool DeploymentRadarViewModel::hasVercelAccess() const
{
    return !appState().vercelToken().isEmpty() || integrationConnected();
}

void DeploymentRadarViewModel::onInputsChanged()
{
    const bool access = hasVercelAccess();
    if (access != m_access) {
        m_access = access;
        if (access) {
            if (!vercel().isConnected()) {
                QPointer<vercel::VercelService> client(&vercel());
                startDetached("DeploymentRadar.connect", [client]() -> QCoro::Task<> {
                    if (client)
                        co_await client->connectIfNeeded();
                });
            }
        } else if (!integrationConnected()) {
            vercel().reset();
        }
    }
    emit changed();
}

bool DeploymentRadarViewModel::isConnected() const { return vercel().isConnected(); }
bool DeploymentRadarViewModel::isLoading() const { return vercel().isLoading(); }
QString DeploymentRadarViewModel::errorMessage() const { return vercel().errorMessageText(); }

QString DeploymentRadarViewModel::accountName() const
{
    const auto& user = vercel().currentUser();
    return user ? user->shownName() : u"Vercel"_s;
}

int DeploymentRadarViewModel::projectCount() const { return int(vercel().allProjects().size()); }

bool DeploymentRadarViewModel::hasPins() const { return !appState().vercelPinnedProjectIds().isEmpty(); }

QList<vercel::VercelProject> DeploymentRadarViewModel::visibleProjects() const
{
    const QList<vercel::VercelProject> all = vercel().allProjects();
    const QStringList pinned = appState().vercelPinnedProjectIds();
    if (pinned.isEmpty())
        return all;
    QList<vercel::VercelProject> shown;
    for (const vercel::VercelProject& project : all) {
        if (pinned.contains(project.id))
            shown << project;
    }
    return shown;
}

QVariantList DeploymentRadarViewModel::projectCards() const
{
    QVariantList out;
    for (const vercel::VercelProject& project : visibleProjects()) {
        QVariantMap card = vercelProjectCard(project);
        card.insert(u"pinned"_s, appState().vercelPinnedProjectIds().contains(project.id));
        out << card;
    }
    return out;
}

bool DeploymentRadarViewModel::showEmptyState() const
{
    return vercel().allProjects().isEmpty() && !vercel().isLoading();
}

QString DeploymentRadarViewModel::tokenHint() const
{
    return u"Create a token at %1/account/tokens with Full Account scope."_s.arg(dashboardHost);
}

void DeploymentRadarViewModel::start()
{
    if (!hasVercelAccess() || vercel().isConnected())
        return;
    QPointer<vercel::VercelService> client(&vercel());
    m_appear = TaskHandle::start("DeploymentRadar.appear", [client](std::stop_token) -> QCoro::Task<> {
        if (client)
            co_await client->connectIfNeeded();
    });
}

void DeploymentRadarViewModel::refresh()
{
    QPointer<vercel::VercelService> client(&vercel());
    startDetached("DeploymentRadar.refresh", [client]() -> QCoro::Task<> {
        if (client)
            co_await client->refreshAll();
    });
}

bool DeploymentRadarViewModel::canConnect(const QString& token) const
{
    return !trimmedToken(token).isEmpty();
}

void DeploymentRadarViewModel::connectToken(const QString& token)
{
    const QString trimmed = trimmedToken(token);
    if (trimmed.isEmpty())
        return;
    appState().setVercelToken(trimmed);
    appState().saveVercelToken();
    QPointer<vercel::VercelService> client(&vercel());
    startDetached("DeploymentRadar.fetchUser", [client]() -> QCoro::Task<> {
        if (client)
            co_await client->fetchCurrentUser();
    });
}

void DeploymentRadarViewModel::disconnect()
{
    integrations().clearCredentials(data::IntegrationType::vercel);
    // The registry's hook forgets the stored token; the app state's copy goes too.
    appState().setVercelToken(QString());
    vercel().reset();
    emit changed();
}

void DeploymentRadarViewModel::openIntegrations()
{
    appState().selectSection(u"integrationsHub"_s);
}

bool DeploymentRadarViewModel::isPinned(const QString& projectId) const
{
    return appState().vercelPinnedProjectIds().contains(projectId);
}

void DeploymentRadarViewModel::togglePin(const QString& projectId)
{
    appState().toggleVercelPin(projectId);
}

bool DeploymentRadarViewModel::openInVercel(const QString& projectName)
{
    const QUrl url(u"https://%1/%2"_s.arg(dashboardHost, projectName), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    return UrlOpener::shared().open(url);
}

std::optional<vercel::VercelProject> DeploymentRadarViewModel::project(const QString& id) const
{
    for (const vercel::VercelProject& candidate : vercel().allProjects()) {
        if (candidate.id == id)
            return candidate;
    }
    return std::nullopt;
}

QObject* DeploymentRadarViewModel::makeDetailModel(const QString& projectId)
{
    const auto found = project(projectId);
    if (!found)
        return nullptr;
    auto* model = new vercel::VercelProjectDetailViewModel;
    model->setService(&vercel());
    model->setProject(*found, QString());
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

QObject* DeploymentRadarViewModel::makeLinkModel(const QString& projectId)
{
    const auto found = project(projectId);
    if (!found)
        return nullptr;
    auto* model = new vercel::VercelLinkViewModel;
    model->setService(&vercel());
    model->setVercelProject(*found);
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

QObject* DeploymentRadarViewModel::makeSelectorModel()
{
    auto* model = new vercel::VercelSelectorViewModel;
    model->setService(&vercel());
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

} // namespace pellory::deployments
