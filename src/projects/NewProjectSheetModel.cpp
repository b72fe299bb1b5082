#include "projects/NewProjectSheetModel.h"

#include "core/text/TextTrim.h"

#include "core/async/Cancelled.h"
#include "core/async/TaskHandle.h"
#include "core/async/Wait.h"
#include "core/git/GitShell.h"
#include "core/time/Clock.h"
#include "data/integrations/IntegrationsService.h"
#include "data/projects/ProjectStore.h"
#include "engine/client/MarrowbyAPI.h"
#include "integrations/discord/DiscordAutoLinkService.h"
#include "integrations/github/GitHubError.h"
#include "integrations/github/GitHubService.h"
#include "integrations/vercel/VercelService.h"
#include "projects/ProjectManifest.h"
#include "state/AppState.h"
#include "tools/diff/service/FilePicker.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>

#include <exception>

using namespace Qt::StringLiterals;

namespace pellory::projects {

namespace {

// The open panel: a folder dialog awaited through its signals.
class DialogFolderPicker final : public diff::FilePicker {
public:
    QCoro::Task<std::optional<QString>> choose(diff::FilePickerRequest request) override
    {
        auto* dialog = new QFileDialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        if (!request.prompt.isEmpty())
            dialog->setLabelText(QFileDialog::Accept, request.prompt);
        QPointer<QFileDialog> guard(dialog);
        dialog->open();
        const int result = co_await qCoro(dialog, &QFileDialog::finished);
        if (!guard || result != QDialog::Accepted || guard->selectedFiles().isEmpty())
            co_return std::nullopt;
        co_return guard->selectedFiles().constFirst();
    }
};

diff::FilePickerRequest folderRequest() { return {true, u"Select"_s, {}}; }

std::optional<QString> nonEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The last path component of an address, as a file URL names it; none for a
// text that is no URL.
std::optional<QString> lastPathComponent(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || text.isEmpty())
        return std::nullopt;
    const QStringList parts = url.path().split(u'/', Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.last();
}

QString failureText(const std::exception& error)
{
    if (const auto* shell = dynamic_cast<const GitShell::ShellError*>(&error))
        return shell->message();
    if (const auto* refused = dynamic_cast<const GitShell::RefusedArgument*>(&error))
        return refused->message();
    if (const auto* gh = dynamic_cast<const github::GitHubError*>(&error))
        return gh->description();
    return QString::fromUtf8(error.what());
}

class NameRefused : public std::runtime_error {
public:
    NameRefused()
        : std::runtime_error(
              "The project name names the clone's folder: it cannot hold \"/\" or be \".\" or \"..\".")
    {
    }
};

} // namespace

NewProjectSheetModel::NewProjectSheetModel(QObject* parent)
    : NewProjectSheetModel(Dependencies{&ProjectStore::shared(), AppState::shared(), &github::GitHubService::shared(),
                                        nullptr, &data::IntegrationsService::shared(), &vercel::VercelService::shared()},
                           parent)
{
}

NewProjectSheetModel::NewProjectSheetModel(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_deps(dependencies)
{
    if (!m_deps.picker) {
        m_ownPicker = std::make_unique<DialogFolderPicker>();
        m_deps.picker = m_ownPicker.get();
    }
}

NewProjectSheetModel::~NewProjectSheetModel() = default;

// ---- State ----

template <class T>
static bool assign(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

void NewProjectSheetModel::setMode(const QString& mode)
{
    if (assign(m_mode, mode == u"git"_s ? Mode::git : Mode::local))
        emit changed();
}

void NewProjectSheetModel::setProjectName(const QString& name)
{
    if (assign(m_projectName, name))
        emit changed();
}

void NewProjectSheetModel::setProjectDescription(const QString& text)
{
    if (assign(m_projectDescription, text))
        emit changed();
}

bool NewProjectSheetModel::folderHasGit() const
{
    return m_selectedFolder && QFileInfo::exists(*m_selectedFolder + u"/.git"_s);
}

void NewProjectSheetModel::setEnableGit(bool on)
{
    if (assign(m_enableGit, on))
        emit changed();
}

void NewProjectSheetModel::setGitURL(const QString& url)
{
    if (!assign(m_gitURL, url))
        return;
    onGitURLChanged();
    emit changed();
}

void NewProjectSheetModel::onGitURLChanged()
{
    if (m_selectedRepo && (!m_selectedRepo->htmlURL || m_selectedRepo->htmlURL->toString() != m_gitURL))
        m_selectedRepo.reset();
    if (m_projectName.isEmpty()) {
        const std::optional<QString> last = lastPathComponent(m_gitURL);
        if (last) {
            const QString name = QString(*last).remove(u".git"_s);
            if (!name.isEmpty())
                m_projectName = name;
        }
    }
}

void NewProjectSheetModel::setImportOpenOnly(bool on)
{
    if (assign(m_importOpenOnly, on))
        emit changed();
}

void NewProjectSheetModel::setIncludeHistorical(bool on)
{
    if (assign(m_includeHistorical, on))
        emit changed();
}

QVariantList NewProjectSheetModel::repoEntries() const
{
    QVariantList entries;
    for (const github::GitHubRepo& repo : m_repos)
        entries.append(QVariantMap{{u"label"_s, repo.fullName}, {u"isPrivate"_s, repo.isPrivate}});
    return entries;
}

void NewProjectSheetModel::setRepos(const QList<github::GitHubRepo>& repos)
{
    m_repos = repos;
    emit changed();
}

int NewProjectSheetModel::selectedRepoIndex() const
{
    if (!m_selectedRepo)
        return -1;
    for (int i = 0; i < m_repos.size(); ++i)
        if (m_repos[i].id == m_selectedRepo->id)
            return i;
    return -1;
}

void NewProjectSheetModel::setSelectedRepoIndex(int index)
{
    setSelectedRepo(index >= 0 && index < m_repos.size() ? std::optional(m_repos[index]) : std::nullopt);
}

void NewProjectSheetModel::setSelectedRepo(const std::optional<github::GitHubRepo>& repo)
{
    if (!assign(m_selectedRepo, repo))
        return;
    if (repo)
        onSelectedRepoChanged();
    emit changed();
}

void NewProjectSheetModel::onSelectedRepoChanged()
{
    const github::GitHubRepo repo = *m_selectedRepo;
    const QString url = repo.htmlURL ? repo.htmlURL->toString() : QString();
    const bool urlChanged = assign(m_gitURL, url);
    const QString last = lastPathComponent(m_gitURL).value_or(QString()).remove(u".git"_s);
    const bool namesAListedRepo = std::any_of(m_repos.cbegin(), m_repos.cend(),
                                              [&](const github::GitHubRepo& r) { return r.name == last; });
    if (m_projectName.isEmpty() || namesAListedRepo)
        m_projectName = repo.name;
    if (m_projectDescription.isEmpty())
        m_projectDescription = repo.description.value_or(QString());
    // The address handler follows, as it would on its own change.
    if (urlChanged)
        onGitURLChanged();
}

bool NewProjectSheetModel::hasGitHubToken() const
{
    return m_deps.appState && !m_deps.appState->githubToken().isEmpty();
}

void NewProjectSheetModel::setShowDeploymentSection(bool on)
{
    if (assign(m_showDeploymentSection, on))
        emit changed();
}

QStringList NewProjectSheetModel::connectedDeploymentPlatforms() const
{
    QStringList platforms;
    if (!m_deps.integrations)
        return platforms;
    const std::pair<data::IntegrationType, QString> kinds[] = {{data::IntegrationType::vercel, u"vercel"_s},
        {data::IntegrationType::railway, u"railway"_s}, {data::IntegrationType::netlify, u"netlify"_s},
        {data::IntegrationType::firebase, u"firebase"_s}};
    for (const auto& [type, name] : kinds)
        if (m_deps.integrations->isConnected(type))
            platforms << name;
    return platforms;
}

QVariantList NewProjectSheetModel::vercelProjects() const
{
    QVariantList list;
    if (!m_deps.vercel)
        return list;
    for (const auto& project : m_deps.vercel->allProjects())
        list.append(QVariantMap{{u"id"_s, project.id}, {u"name"_s, project.name}});
    return list;
}

void NewProjectSheetModel::setLinkedVercelId(const QString& id)
{
    if (assign(m_linkedVercelId, id))
        emit changed();
}

void NewProjectSheetModel::setLinkedRailwayId(const QString& id)
{
    if (assign(m_linkedRailwayId, id))
        emit changed();
}

void NewProjectSheetModel::setLinkedNetlifyId(const QString& id)
{
    if (assign(m_linkedNetlifyId, id))
        emit changed();
}

void NewProjectSheetModel::setLinkedFirebaseId(const QString& id)
{
    if (assign(m_linkedFirebaseId, id))
        emit changed();
}

void NewProjectSheetModel::setDiscordCreateChannel(bool on)
{
    if (assign(m_discordCreateChannel, on))
        emit changed();
}

void NewProjectSheetModel::setDiscordChannelName(const QString& name)
{
    if (assign(m_discordChannelName, name))
        emit changed();
}

void NewProjectSheetModel::setDiscordAgentId(const std::optional<QString>& id)
{
    if (assign(m_discordAgentId, id))
        emit changed();
}

void NewProjectSheetModel::setDiscordGroupPolicy(const QString& policy)
{
    if (assign(m_discordGroupPolicy, policy))
        emit changed();
}

QString NewProjectSheetModel::discordDisplayName() const
{
    const QString pattern = m_deps.appState ? discord::DiscordAutoLinkService::namingPattern(*m_deps.appState)
                                            : discord::DiscordAutoLinkService::placeholder;
    return discord::DiscordAutoLinkService::channelDisplayName(
        pattern, m_projectName.isEmpty() ? u"my-project"_s : m_projectName);
}

bool NewProjectSheetModel::canCreate() const
{
    if (m_projectName.isEmpty())
        return false;
    if (m_mode == Mode::local)
        return m_selectedFolder.has_value();
    return !m_gitURL.isEmpty() && m_cloneDest.has_value() && m_cloneDestIsEmpty;
}

void NewProjectSheetModel::setWorking(bool working)
{
    if (assign(m_isWorking, working))
        emit changed();
}

void NewProjectSheetModel::setWorkingMessage(const QString& message)
{
    if (assign(m_workingMessage, message))
        emit changed();
}

void NewProjectSheetModel::setError(const std::optional<QString>& message)
{
    if (assign(m_errorMessage, message))
        emit changed();
}

// ---- What a creation builds ----

NewProjectSheetModel::Inputs NewProjectSheetModel::inputs() const
{
    Inputs in;
    in.mode = m_mode;
    in.projectName = m_projectName;
    in.projectDescription = m_projectDescription;
    in.folder = m_selectedFolder;
    in.enableGit = m_enableGit;
    in.gitURL = m_gitURL;
    in.cloneDest = m_cloneDest;
    in.repoPicked = m_selectedRepo.has_value();
    in.linkedVercelId = m_linkedVercelId;
    in.linkedRailwayId = m_linkedRailwayId;
    in.linkedNetlifyId = m_linkedNetlifyId;
    in.linkedFirebaseId = m_linkedFirebaseId;
    in.discordCreateChannel = m_discordCreateChannel;
    in.discordChannelName = m_discordChannelName;
    in.discordAgentId = m_discordAgentId;
    in.discordGroupPolicy = m_discordGroupPolicy;
    return in;
}

data::HVProject NewProjectSheetModel::buildRecord(const Inputs& in, const QString& folderPath, bool gitEnabled,
                                                  vercel::VercelService* vercel)
{
    data::HVProject project;
    project.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    project.name = in.projectName;
    project.description = in.projectDescription;
    project.folderPath = folderPath;
    project.gitEnabled = gitEnabled;
    const bool git = in.mode == Mode::git;
    project.source = git && in.repoPicked ? data::ProjectSource::github : data::ProjectSource::local;
    project.remoteURL = git ? std::optional<QString>(in.gitURL) : std::nullopt;
    project.createdAt = project.updatedAt = time::now();
    project.colorHex = u"#7C6FF7"_s;
    project.status = data::ProjectStatus::active;
    project.vercelProjectId = nonEmpty(in.linkedVercelId);
    if (project.vercelProjectId && vercel)
        project.vercelConnectionId = vercel->connectionId(*project.vercelProjectId);
    project.railwayProjectId = nonEmpty(in.linkedRailwayId);
    project.netlifyProjectId = nonEmpty(in.linkedNetlifyId);
    project.firebaseProjectId = nonEmpty(in.linkedFirebaseId);
    return project;
}

data::HVProject NewProjectSheetModel::projectRecord(const QString& folderPath, bool gitEnabled) const
{
    return buildRecord(inputs(), folderPath, gitEnabled, m_deps.vercel);
}

QJsonObject NewProjectSheetModel::buildRegistrationBody(const Inputs& in, const data::HVProject& project)
{
    QJsonObject body{{u"name"_s, project.name}};
    if (!project.description.isEmpty())
        body.insert(u"description"_s, project.description);
    if (in.mode == Mode::git && project.remoteURL)
        body.insert(u"repo_url"_s, *project.remoteURL);
    return body;
}

QJsonObject NewProjectSheetModel::registrationBody(const data::HVProject& project) const
{
    return buildRegistrationBody(inputs(), project);
}

NewProjectSheetModel::DiscordRequest NewProjectSheetModel::discordRequest() const
{
    return {m_projectName, nonEmpty(trimSpacesAndTabs(m_discordChannelName)), m_discordAgentId, m_discordGroupPolicy};
}

bool NewProjectSheetModel::runsDiscordStep() const
{
    return m_deps.appState && m_deps.appState->discordAutoLinkEnabled() && m_discordCreateChannel;
}

// ---- Loading and choosing ----

void NewProjectSheetModel::startLoading()
{
    startDetached("projects.newProject.load", loadInitialData());
}

QCoro::Task<> NewProjectSheetModel::loadInitialData()
{
    QPointer<NewProjectSheetModel> self(this);
    if (hasGitHubToken() && m_deps.github) {
        m_isLoadingRepos = true;
        emit changed();
        QList<github::GitHubRepo> repos;
        try {
            auto request = m_deps.github->request<QList<github::GitHubRepo>>(
                u"user/repos?per_page=100&sort=updated&affiliation=owner,collaborator"_s);
            repos = co_await std::move(request);
        } catch (const std::exception&) {
            // The client reports its failures itself; the picker shows none.
        }
        if (!self)
            co_return;
        m_repos = repos;
        m_isLoadingRepos = false;
        emit changed();
    }
    try {
        auto agents = engine::MarrowbyAPI::Agents::list();
        const engine::AgentsListResult result = co_await std::move(agents);
        if (!self)
            co_return;
        m_availableAgents = result.agents;
        emit changed();
    } catch (const std::exception&) {
        // The agent picker offers only "Default".
    }
    if (!self)
        co_return;
    if (m_deps.appState) {
        if (const auto defaults = m_deps.appState->discordAutoLinkDefaults()) {
            m_discordAgentId = defaults->defaultAgentId;
            m_discordGroupPolicy = defaults->defaultGroupPolicy;
            emit changed();
        }
    }
}

void NewProjectSheetModel::takeProjectFolder(const QString& path)
{
    m_selectedFolder = path;
    if (m_projectName.isEmpty())
        m_projectName = QFileInfo(QDir::cleanPath(path)).fileName();
    emit changed();
}

void NewProjectSheetModel::takeCloneDestination(const QString& path)
{
    m_cloneDest = path;
    m_cloneDestIsEmpty = isDirectoryEmpty(path);
    emit changed();
}

bool NewProjectSheetModel::isDirectoryEmpty(const QString& path)
{
    const QStringList names = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return std::all_of(names.cbegin(), names.cend(), [](const QString& name) { return name.startsWith(u'.'); });
}

QCoro::Task<> NewProjectSheetModel::chooseProjectFolder()
{
    QPointer<NewProjectSheetModel> self(this);
    auto choice = m_deps.picker->choose(folderRequest());
    const std::optional<QString> path = co_await std::move(choice);
    if (self && path)
        takeProjectFolder(*path);
}

QCoro::Task<> NewProjectSheetModel::chooseCloneDestination()
{
    QPointer<NewProjectSheetModel> self(this);
    auto choice = m_deps.picker->choose(folderRequest());
    const std::optional<QString> path = co_await std::move(choice);
    if (self && path)
        takeCloneDestination(*path);
}

void NewProjectSheetModel::startChooseProjectFolder()
{
    startDetached("projects.newProject.folder", chooseProjectFolder());
}

void NewProjectSheetModel::startChooseCloneDestination()
{
    startDetached("projects.newProject.destination", chooseCloneDestination());
}

// ---- Creation ----

void NewProjectSheetModel::startCreate()
{
    if (!canCreate() || m_isWorking)
        return;
    startDetached("projects.newProject.create", createProject());
}

void NewProjectSheetModel::finishRecord(const Inputs& in, const data::HVProject& project, const QString& folder,
                                        Dependencies deps)
{
    if (deps.store)
        deps.store->addProject(project);
    // The manifest is a convenience: the project stays saved without it.
    if (QDir::isAbsolutePath(folder)) {
        try {
            ProjectManifest::write(ProjectManifest::fromProject(project, time::now()), folder);
        } catch (const std::exception&) {
        }
    }
    const QJsonObject body = buildRegistrationBody(in, project);
    // Registered in the background; the engine's answer changes nothing here.
    startDetached("projects.newProject.register", [body]() -> QCoro::Task<> {
        const std::optional<QString> description = body.contains(u"description"_s)
            ? std::optional(body[u"description"_s].toString()) : std::nullopt;
        const std::optional<QString> repoURL = body.contains(u"repo_url"_s)
            ? std::optional(body[u"repo_url"_s].toString()) : std::nullopt;
        try {
            auto request = engine::MarrowbyAPI::Projects::create(body[u"name"_s].toString(), description,
                                                                 std::nullopt, repoURL);
            co_await std::move(request);
        } catch (const std::exception&) {
        }
    });
}

QCoro::Task<> NewProjectSheetModel::createLocalProject(Inputs in, Dependencies deps,
                                                      QPointer<NewProjectSheetModel> self)
{
    if (!in.folder)
        co_return;
    const QString folder = *in.folder;
    const QString gitPath = folder + u"/.git"_s;
    if (in.enableGit && !QFileInfo::exists(gitPath)) {
        if (self)
            self->setWorkingMessage(u"Initialising git…"_s);
        auto init = GitShell::initRepository(folder, {});
        co_await std::move(init);
    }
    const bool gitEnabled = in.enableGit || QFileInfo::exists(gitPath);
    finishRecord(in, buildRecord(in, folder, gitEnabled, deps.vercel), folder, deps);
}

QCoro::Task<> NewProjectSheetModel::cloneAndCreateProject(Inputs in, Dependencies deps,
                                                         QPointer<NewProjectSheetModel> self)
{
    if (!in.cloneDest || in.gitURL.isEmpty())
        co_return;
    // The clone stays inside the chosen folder.
    if (in.projectName.contains(u'/') || in.projectName == u"."_s || in.projectName == u".."_s)
        throw NameRefused();
    if (self)
        self->setWorkingMessage(u"Cloning repository…"_s);
    const QString folder = QDir(*in.cloneDest).filePath(in.projectName.isEmpty() ? u"repo"_s : in.projectName);
    auto clone = GitShell::clone(in.gitURL, folder, {});
    co_await std::move(clone);
    if (self)
        self->setWorkingMessage(u"Saving project…"_s);
    finishRecord(in, buildRecord(in, folder, true, deps.vercel), folder, deps);
    if (self)
        self->setWorkingMessage(QString());
}

QCoro::Task<> NewProjectSheetModel::createProject()
{
    QPointer<NewProjectSheetModel> self(this);
    setError(std::nullopt);
    setWorking(true);
    const Inputs in = inputs();
    const Dependencies deps = m_deps;
    const bool discordStep = runsDiscordStep();
    const DiscordRequest request = discordRequest();
    std::optional<QString> failure;
    try {
        if (in.mode == Mode::git) {
            auto step = cloneAndCreateProject(in, deps, self);
            co_await std::move(step);
        } else {
            auto step = createLocalProject(in, deps, self);
            co_await std::move(step);
        }
    } catch (const Cancelled&) {
        failure = QString();
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    if (failure) {
        if (self) {
            if (!failure->isEmpty())
                self->setError(failure);
            self->setWorking(false);
        }
        co_return;
    }
    if (discordStep) {
        auto link = discord::DiscordAutoLinkService::autoLink(
            {request.projectName, request.channelNameOverride, request.agentIdOverride, request.groupPolicyOverride});
        co_await std::move(link);
    }
    if (self && assign(self->m_didSucceed, true))
        emit self->changed();
    co_await sleepFor(deps.closeDelay, {});
    if (!self)
        co_return;
    emit self->closeRequested();
    self->setWorking(false);
}

} // namespace pellory::projects
