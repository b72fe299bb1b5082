#include "app/launcher/QuickLauncherViewModel.h"

#include "state/AppState.h"
#include "state/HexColor.h"
#include "core/async/TaskHandle.h"
#include "integrations/github/GitHubService.h"
#include "ui/design/Theme.h"
#include "ui/design/UrlOpener.h"

namespace pellory {

namespace {

struct NavigationEntry {
    const char* icon;
    const char* color; // a Theme colour name, or "#rrggbb"
    const char* title;
    AppSection section;
};

const NavigationEntry navigationEntries[] = {
    {"square.grid.2x2", "hvPrimary", "Dashboard", AppSection::dashboard},
    {"rectangle.stack", "hvPrimary", "Projects", AppSection::projectManagement},
    {"chevron.left.forwardslash.chevron.right", "#6e5494", "GitHub", AppSection::github},
    {"server.rack", "#0052CC", "Bitbucket", AppSection::bitbucket},
    {"bubble.left.and.text.bubble.right", "hvPrimary", "AI Assistant", AppSection::aiAssistant},
    {"cpu", "hvPrimary", "Agent Hub", AppSection::vuvuzeriHub},
    {"timer", "hvWarning", "Focus Mode", AppSection::focusMode},
    {"person.3", "hvSuccess", "Team Feed", AppSection::teamFeed},
    {"brain.head.profile", "hvPrimary", "Project Brain", AppSection::projectBrain},
    {"antenna.radiowaves.left.and.right", "hvPrimary", "Deployment Radar", AppSection::deploymentRadar},
    {"terminal", "hvPrimary", "Local Dev Env", AppSection::localDevEnv},
    {"gearshape", "secondary", "Settings", AppSection::settings},
};

constexpr int maxResults = 12;

QColor entryColor(const char* name)
{
    const QString text = QString::fromLatin1(name);
    if (text.startsWith(u'#'))
        return hexcolor::initHex(text);
    const Theme& theme = Theme::shared();
    if (text == QLatin1String("hvPrimary"))
        return theme.hvPrimary();
    if (text == QLatin1String("hvWarning"))
        return theme.hvWarning();
    if (text == QLatin1String("hvSuccess"))
        return theme.hvSuccess();
    return theme.secondaryLabel();
}

QuickLauncherViewModel::RepoLoader& defaultLoader()
{
    static QuickLauncherViewModel::RepoLoader loader = [](QString token) {
        return QuickLauncherViewModel::githubRepoLoader(github::GitHubService::shared())(std::move(token));
    };
    return loader;
}

} // namespace

QuickLauncherViewModel::QuickLauncherViewModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_loader(defaultLoader())
    , m_opener([](const QUrl& url) { pellory::UrlOpener::shared().open(url); })
{
}

QuickLauncherViewModel::RepoLoader QuickLauncherViewModel::githubRepoLoader(github::GitHubService& service)
{
    // The client reads the token itself when it builds the request.
    return [&service](QString) -> QCoro::Task<QList<LauncherRepo>> {
        const QList<github::GitHubRepo> repos = co_await service.listRepositories();
        QList<LauncherRepo> listed;
        listed.reserve(repos.size());
        for (const github::GitHubRepo& repo : repos)
            listed.append({repo.name, repo.fullName, repo.htmlURL});
        co_return listed;
    };
}

void QuickLauncherViewModel::setDefaultRepoLoader(RepoLoader loader)
{
    defaultLoader() = std::move(loader);
}

AppState* QuickLauncherViewModel::state() const
{
    return m_state ? m_state.data() : AppState::shared();
}

int QuickLauncherViewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_results.size());
}

QVariant QuickLauncherViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_results.size())
        return {};
    const QuickLaunchResult& result = m_results[index.row()];
    switch (role) {
    case IconRole: return result.icon;
    case IconColorRole: return result.iconColor;
    case TitleRole: return result.title;
    case SubtitleRole: return result.subtitle;
    case IsSelectedRole: return index.row() == m_selectedIndex;
    default: return {};
    }
}

QHash<int, QByteArray> QuickLauncherViewModel::roleNames() const
{
    return {{IconRole, "icon"}, {IconColorRole, "iconColor"}, {TitleRole, "title"}, {SubtitleRole, "subtitle"},
            {IsSelectedRole, "isSelected"}};
}

void QuickLauncherViewModel::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    setSelectedIndex(0);
    search(query);
}

void QuickLauncherViewModel::setSelectedIndex(int index)
{
    if (index == m_selectedIndex)
        return;
    const int old = m_selectedIndex;
    m_selectedIndex = index;
    emit selectedIndexChanged();
    for (int row : {old, index}) {
        if (row >= 0 && row < m_results.size())
            emit dataChanged(this->index(row), this->index(row), {IsSelectedRole});
    }
}

void QuickLauncherViewModel::search(const QString& query)
{
    QList<QuickLaunchResult> results;
    if (!query.isEmpty()) {
        const QString q = query.toLower();
        const QString navigate = QStringLiteral("Navigate");
        const bool navigateMatches = navigate.toLower().contains(q);
        for (const auto& entry : navigationEntries) {
            const QString title = QString::fromLatin1(entry.title);
            if (!navigateMatches && !title.toLower().contains(q))
                continue;
            const AppSection section = entry.section;
            QPointer<QuickLauncherViewModel> self(this);
            results.append({QUuid::createUuid(), QString::fromLatin1(entry.icon), entryColor(entry.color), title, navigate,
                            [self, section] {
                                if (self)
                                    self->state()->setSelectedSection(section);
                            }});
        }
        for (const LauncherRepo& repo : m_repos) {
            if (results.size() >= maxResults)
                break;
            if (!repo.name.toLower().contains(q) && !repo.fullName.toLower().contains(q))
                continue;
            QPointer<QuickLauncherViewModel> self(this);
            const auto url = repo.htmlURL;
            results.append({QUuid::createUuid(), QStringLiteral("folder.fill"), hexcolor::repoColor(repo.name), repo.name,
                            repo.fullName, [self, url] {
                                if (self)
                                    self->openRepository(url);
                            }});
        }
        if (results.size() > maxResults)
            results.resize(maxResults);
    }
    beginResetModel();
    m_results = std::move(results);
    endResetModel();
    emit resultsChanged();
}

QCoro::Task<> QuickLauncherViewModel::loadRepos()
{
    QPointer<QuickLauncherViewModel> self(this);
    const QString token = state()->githubToken();
    if (token.isEmpty() || !m_loader)
        co_return;
    QList<LauncherRepo> repos;
    try {
        repos = co_await m_loader(token);
    } catch (const std::exception&) {
        repos.clear(); // the GitHub client reports its own failures
    }
    if (self)
        self->m_repos = repos;
}

void QuickLauncherViewModel::startLoadingRepos()
{
    startDetached("quick launcher repositories", loadRepos());
}

void QuickLauncherViewModel::openRepository(const std::optional<QUrl>& htmlURL)
{
    state()->setSelectedSection(AppSection::github);
    if (htmlURL && htmlURL->isValid() && m_opener)
        m_opener(*htmlURL);
}

void QuickLauncherViewModel::moveDown()
{
    setSelectedIndex(std::min(int(m_results.size()) - 1, m_selectedIndex + 1));
}

void QuickLauncherViewModel::moveUp()
{
    setSelectedIndex(std::max(0, m_selectedIndex - 1));
}

bool QuickLauncherViewModel::executeSelected()
{
    return activate(m_selectedIndex);
}

bool QuickLauncherViewModel::activate(int row)
{
    if (row < 0 || row >= m_results.size())
        return false;
    const auto action = m_results[row].action;
    if (action)
        action();
    return true;
}

} // namespace pellory
