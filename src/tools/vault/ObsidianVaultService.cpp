#include "tools/vault/ObsidianVaultService.h"

#include "core/async/Wait.h"
#include "data/integrations/IntegrationsService.h"
#include "engine/client/MarrowbyAPI.h"
#include "platform/desktop/SchemeHandler.h"

#include <QPointer>
#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace pellory::vault {

namespace api = engine::MarrowbyAPI::Vault;

namespace {

class DesktopObsidianApp final : public ObsidianApp {
public:
    bool isInstalled() const override { return platform::hasSchemeHandler(u"obsidian"_s); }
    void open(const QUrl& url) override { platform::openWithSchemeHandler(url); }
};

bool staysUnencoded(char32_t codePoint)
{
    switch (QChar::category(codePoint)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return codePoint == U'-' || codePoint == U'_' || codePoint == U'.' || codePoint == U'~' || codePoint == U'/';
    }
}

// Letters, marks and digits of any script and "-_.~/" stay; every other
// character goes as its UTF-8 bytes in %XX form. None for broken UTF-16.
std::optional<QString> percentEncoded(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        char32_t codePoint = ch.unicode();
        qsizetype length = 1;
        if (ch.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return std::nullopt;
            codePoint = QChar::surrogateToUcs4(ch, text.at(i + 1));
            length = 2;
        } else if (ch.isLowSurrogate()) {
            return std::nullopt;
        }
        const QStringView piece = QStringView(text).sliced(i, length);
        if (staysUnencoded(codePoint)) {
            out += piece;
        } else {
            for (const char byte : piece.toUtf8())
                out += u'%' + QStringLiteral("%1").arg(uint(uchar(byte)), 2, 16, QLatin1Char('0')).toUpper();
        }
        i += length - 1;
    }
    return out;
}

QString lastComponent(const QString& path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    return trimmed.section(u'/', -1);
}

} // namespace

std::shared_ptr<ObsidianApp> desktopObsidianApp()
{
    return std::make_shared<DesktopObsidianApp>();
}

ObsidianVaultService& ObsidianVaultService::shared()
{
    static auto* instance = [] {
        Options options;
        options.app = desktopObsidianApp();
        options.obsidianSettings = []() -> std::optional<QMap<QString, QString>> {
            const auto connection = data::IntegrationsService::shared().connection(data::IntegrationType::obsidian);
            if (!connection)
                return std::nullopt;
            return connection->config;
        };
        return new ObsidianVaultService(std::move(options));
    }();
    return *instance;
}

ObsidianVaultService* ObsidianVaultService::create(QQmlEngine*, QJSEngine*)
{
    ObsidianVaultService* service = &shared();
    QQmlEngine::setObjectOwnership(service, QQmlEngine::CppOwnership);
    return service;
}

ObsidianVaultService::ObsidianVaultService(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options))
{
    if (!m_options.app)
        m_options.app = desktopObsidianApp();
}

ObsidianVaultService::~ObsidianVaultService() = default;

// ---- setters ------------------------------------------------------------

void ObsidianVaultService::setMarrowbyConnected(bool connected)
{
    if (connected == m_marrowbyConnected)
        return;
    m_marrowbyConnected = connected;
    emit marrowbyConnectedChanged();
}

void ObsidianVaultService::setVaultPath(const QString& path)
{
    if (path == m_vaultPath)
        return;
    m_vaultPath = path;
    emit vaultPathChanged();
}

void ObsidianVaultService::setLastError(const std::optional<QString>& error)
{
    if (error == m_lastError)
        return;
    m_lastError = error;
    emit lastErrorChanged();
}

void ObsidianVaultService::setSelectedFolder(const std::optional<QString>& folder)
{
    if (folder == m_selectedFolder)
        return;
    m_selectedFolder = folder;
    emit selectedFolderChanged();
}

void ObsidianVaultService::setStats(std::optional<engine::VaultStats> stats)
{
    m_stats = std::move(stats);
    emit statsChanged();
}

void ObsidianVaultService::setFolderTree(std::optional<engine::VaultTree> tree)
{
    m_folderTree = std::move(tree);
    emit folderTreeChanged();
}

void ObsidianVaultService::setNotesPage(std::optional<engine::VaultNotesPage> page)
{
    m_notesPage = std::move(page);
    emit notesPageChanged();
}

void ObsidianVaultService::setSearchResults(QList<engine::VaultSearchResult> results)
{
    m_searchResults = std::move(results);
    emit searchResultsChanged();
}

void ObsidianVaultService::setDailyNote(std::optional<engine::DailyNoteResult> note)
{
    m_dailyNote = std::move(note);
    emit dailyNoteChanged();
}

void ObsidianVaultService::setGraph(std::optional<engine::VaultGraph> graph)
{
    m_graph = std::move(graph);
    emit graphChanged();
}

#define VAULT_FLAG_SETTER(name, member, signal) \
    void ObsidianVaultService::name(bool value) \
    { \
        if (value == member) \
            return; \
        member = value; \
        emit signal(); \
    }
VAULT_FLAG_SETTER(setIsLoadingStats, m_isLoadingStats, isLoadingStatsChanged)
VAULT_FLAG_SETTER(setIsLoadingNotes, m_isLoadingNotes, isLoadingNotesChanged)
VAULT_FLAG_SETTER(setIsSearching, m_isSearching, isSearchingChanged)
VAULT_FLAG_SETTER(setIsLoadingDaily, m_isLoadingDaily, isLoadingDailyChanged)
VAULT_FLAG_SETTER(setIsLoadingGraph, m_isLoadingGraph, isLoadingGraphChanged)
#undef VAULT_FLAG_SETTER

void ObsidianVaultService::setNotesCurrentOffset(int offset)
{
    if (offset == m_notesCurrentOffset)
        return;
    m_notesCurrentOffset = offset;
    emit notesCurrentOffsetChanged();
}

void ObsidianVaultService::recordFailure(const std::exception& error)
{
    setLastError(QString::fromUtf8(error.what()));
}

// ---- operations ---------------------------------------------------------

void ObsidianVaultService::configure()
{
    if (!m_options.obsidianSettings)
        return;
    const auto settings = m_options.obsidianSettings();
    if (!settings)
        return;
    const auto path = settings->constFind(u"vaultPath"_s);
    if (path != settings->cend())
        setVaultPath(*path);
}

QCoro::Task<bool> ObsidianVaultService::setupVault(QString path, bool activateCurator)
{
    QPointer<ObsidianVaultService> self(this);
    setIsLoadingStats(true);
    try {
        const engine::VaultSetupResult result = co_await api::setup(path, activateCurator);
        if (!self)
            co_return false;
        setMarrowbyConnected(result.connected);
        setVaultPath(result.vaultPath);
        setLastError(std::nullopt);
        if (result.connected)
            co_await refresh();
        if (!self)
            co_return false;
        setIsLoadingStats(false);
        co_return result.connected;
    } catch (const std::exception& error) {
        if (self) {
            recordFailure(error);
            setIsLoadingStats(false);
        }
    }
    co_return false;
}

QCoro::Task<> ObsidianVaultService::disconnectVault()
{
    QPointer<ObsidianVaultService> self(this);
    try {
        co_await api::disconnect();
    } catch (const std::exception& error) {
        if (self)
            recordFailure(error);
    }
    if (!self)
        co_return;
    setMarrowbyConnected(false);
    setVaultPath(QString());
    setStats(std::nullopt);
    setFolderTree(std::nullopt);
    setNotesPage(std::nullopt);
    setGraph(std::nullopt);
    setDailyNote(std::nullopt);
    setSearchResults({});
}

QCoro::Task<> ObsidianVaultService::checkStatus()
{
    QPointer<ObsidianVaultService> self(this);
    try {
        const engine::VaultStatus status = co_await api::status();
        if (!self)
            co_return;
        setMarrowbyConnected(status.connected);
        if (status.vaultPath && !status.vaultPath->isEmpty())
            setVaultPath(*status.vaultPath);
    } catch (const std::exception&) {
        // Only the connection flag tells of a failed status call.
        if (self)
            setMarrowbyConnected(false);
    }
}

QCoro::Task<> ObsidianVaultService::refresh()
{
    QPointer<ObsidianVaultService> self(this);
    co_await checkStatus();
    if (!self || !m_marrowbyConnected)
        co_return;
    // Tasks start at once: the three loads run side by side.
    QCoro::Task<> stats = loadStats();
    QCoro::Task<> tree = loadFolderTree();
    QCoro::Task<> daily = loadDailyNote();
    co_await stats;
    co_await tree;
    co_await daily;
}

QCoro::Task<> ObsidianVaultService::loadStats()
{
    if (m_isLoadingStats)
        co_return;
    QPointer<ObsidianVaultService> self(this);
    setIsLoadingStats(true);
    try {
        engine::VaultStats stats = co_await api::stats();
        if (!self)
            co_return;
        setStats(std::move(stats));
        setLastError(std::nullopt);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        recordFailure(error);
    }
    setIsLoadingStats(false);
}

QCoro::Task<> ObsidianVaultService::loadDailyNote()
{
    if (m_isLoadingDaily)
        co_return;
    QPointer<ObsidianVaultService> self(this);
    setIsLoadingDaily(true);
    try {
        engine::DailyNoteResult note = co_await api::daily();
        if (!self)
            co_return;
        setDailyNote(std::move(note));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        recordFailure(error);
    }
    setIsLoadingDaily(false);
}

QCoro::Task<> ObsidianVaultService::loadGraph()
{
    if (m_isLoadingGraph)
        co_return;
    QPointer<ObsidianVaultService> self(this);
    setIsLoadingGraph(true);
    try {
        engine::VaultGraph graph = co_await api::graph();
        if (!self)
            co_return;
        setGraph(std::move(graph));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        recordFailure(error);
    }
    setIsLoadingGraph(false);
}

QCoro::Task<> ObsidianVaultService::loadFolderTree()
{
    QPointer<ObsidianVaultService> self(this);
    try {
        engine::VaultTree tree = co_await api::tree();
        if (self)
            setFolderTree(std::move(tree));
    } catch (const std::exception& error) {
        if (self)
            recordFailure(error);
    }
}

QCoro::Task<> ObsidianVaultService::loadNotes(std::optional<QString> folder, std::optional<QString> tag, bool reset)
{
    const NotesRequest request{folder, tag};
    if (m_isLoadingNotes) {
        // The list must end showing what was asked last: a reset for other
        // filters waits for the load in flight, which is then dropped.
        if (reset)
            m_pendingReset = request == m_notesInFlight ? std::nullopt : std::optional(request);
        co_return;
    }
    QPointer<ObsidianVaultService> self(this);
    if (reset) {
        setNotesPage(std::nullopt);
        setNotesCurrentOffset(0);
    }
    setIsLoadingNotes(true);
    m_notesInFlight = request;
    std::optional<engine::VaultNotesPage> page;
    try {
        page = co_await api::listNotes(folder, tag, notesPageSize, m_notesCurrentOffset);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        if (!m_pendingReset)
            recordFailure(error);
    }
    if (!self)
        co_return;
    if (m_pendingReset) {
        const NotesRequest next = *std::exchange(m_pendingReset, std::nullopt);
        setIsLoadingNotes(false);
        co_await loadNotes(next.folder, next.tag, true);
        co_return;
    }
    if (page) {
        if (reset || !m_notesPage) {
            setNotesPage(std::move(*page));
        } else {
            engine::VaultNotesPage merged = *m_notesPage;
            merged.notes += page->notes;
            merged.total = page->total;
            merged.limit = page->limit;
            setNotesPage(std::move(merged));
        }
        setNotesCurrentOffset(m_notesPage ? int(m_notesPage->notes.size()) : 0);
    }
    setIsLoadingNotes(false);
}

QCoro::Task<> ObsidianVaultService::loadMoreNotes()
{
    if (!m_notesPage || !m_notesPage->hasMore())
        co_return;
    co_await loadNotes(m_selectedFolder, std::nullopt, false);
}

void ObsidianVaultService::scheduleSearch(const QString& query)
{
    m_searchTask.cancel();
    if (query.trimmed().isEmpty()) {
        setSearchResults({});
        return;
    }
    QPointer<ObsidianVaultService> self(this);
    const auto debounce = m_options.searchDebounce;
    m_searchTask = TaskHandle::start("vault search", [self, query, debounce](std::stop_token stop) -> QCoro::Task<> {
        co_await sleepFor(debounce, stop);
        if (!self || stop.stop_requested())
            co_return;
        co_await self->search(query);
    });
}

QCoro::Task<> ObsidianVaultService::search(QString query)
{
    QPointer<ObsidianVaultService> self(this);
    setIsSearching(true);
    try {
        QList<engine::VaultSearchResult> results = co_await api::search(query, searchLimit, std::nullopt);
        if (!self)
            co_return;
        setSearchResults(std::move(results));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        setSearchResults({});
        recordFailure(error);
    }
    setIsSearching(false);
}

QString ObsidianVaultService::obsidianFilePath(const QString& notePath) const
{
    QString path = notePath;
    if (path.endsWith(u".md"_s))
        path.chop(3);
    QString prefix = m_vaultPath;
    if (!prefix.endsWith(u'/'))
        prefix += u'/';
    if (path.startsWith(prefix))
        path.remove(0, prefix.size());
    if (path.startsWith(u'/'))
        path.remove(0, 1);
    return path;
}

QUrl ObsidianVaultService::obsidianLink(const std::optional<QString>& notePath) const
{
    const auto vault = percentEncoded(lastComponent(m_vaultPath));
    if (!vault)
        return {};
    QString text = u"obsidian://open?vault="_s + *vault;
    if (notePath) {
        const auto file = percentEncoded(obsidianFilePath(*notePath));
        if (!file)
            return {};
        text += u"&file="_s + *file;
    }
    return QUrl(text, QUrl::StrictMode);
}

void ObsidianVaultService::openLink(const QUrl& link)
{
    if (!link.isValid())
        return;
    m_options.app->open(link);
    QPointer<ObsidianVaultService> self(this);
    const auto delay = m_options.reindexDelay;
    startDetached("vault reindex", [self, delay]() -> QCoro::Task<> {
        try {
            co_await sleepFor(delay, {});
        } catch (const Cancelled&) {
            // An interrupted wait still re-indexes.
        }
        try {
            co_await api::rescan();
            if (self)
                co_await self->refresh();
        } catch (const std::exception& error) {
            if (self)
                self->recordFailure(error);
        }
    });
}

void ObsidianVaultService::openInObsidian()
{
    openLink(obsidianLink(std::nullopt));
}

void ObsidianVaultService::openNoteInObsidian(const QString& notePath)
{
    openLink(obsidianLink(notePath));
}

bool ObsidianVaultService::isObsidianInstalled() const
{
    return m_options.app->isInstalled();
}

void ObsidianVaultService::startPolling(std::chrono::milliseconds interval)
{
    QPointer<ObsidianVaultService> self(this);
    m_pollTask = TaskHandle::start("vault poll", [self, interval](std::stop_token stop) -> QCoro::Task<> {
        while (!stop.stop_requested()) {
            co_await sleepFor(interval, stop);
            if (!self || stop.stop_requested())
                co_return;
            co_await self->checkStatus();
            if (self && self->marrowbyConnected())
                co_await self->loadStats();
        }
    });
}

void ObsidianVaultService::stopPolling()
{
    m_pollTask.cancel();
    m_pollTask = TaskHandle();
}

// ---- QML entry points ---------------------------------------------------

namespace {

std::optional<QString> optionalText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace

void ObsidianVaultService::startRefresh()
{
    startDetached("vault refresh", refresh());
}

void ObsidianVaultService::startLoadStats()
{
    startDetached("vault stats", loadStats());
}

void ObsidianVaultService::startLoadGraph()
{
    startDetached("vault graph", loadGraph());
}

void ObsidianVaultService::startLoadDailyNote()
{
    startDetached("vault daily", loadDailyNote());
}

void ObsidianVaultService::startLoadFolderTree()
{
    startDetached("vault tree", loadFolderTree());
}

void ObsidianVaultService::startLoadNotes(const QVariant& folder, const QVariant& tag, bool reset)
{
    startDetached("vault notes", loadNotes(optionalText(folder), optionalText(tag), reset));
}

void ObsidianVaultService::startLoadMoreNotes()
{
    startDetached("vault more notes", loadMoreNotes());
}

void ObsidianVaultService::startRescan()
{
    QPointer<ObsidianVaultService> self(this);
    startDetached("vault rescan", [self]() -> QCoro::Task<> {
        try {
            co_await api::rescan();
        } catch (const std::exception& error) {
            if (self)
                self->recordFailure(error);
            co_return;
        }
        if (self)
            co_await self->refresh();
    });
}

} // namespace pellory::vault
