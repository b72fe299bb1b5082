#include "tools/claudepanel/ClaudePanelService.h"

#include "core/async/TaskHandle.h"
#include "core/files/AtomicFile.h"
#include "core/json/Json.h"
#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "tools/claudepanel/ClaudeAggregates.h"
#include "tools/claudepanel/ClaudeFolders.h"
#include "tools/claudepanel/ClaudeLogParser.h"
#include "tools/claudepanel/ClaudeHomeDashboardModel.h"
#include "tools/claudepanel/ClaudeSessionDetail.h"
#include "core/format/CFormat.h"
#include "core/time/RelativeTime.h"
#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace pellory::claude {

namespace {

const QString customNamesKey = u"pellory.claudePanel.customNames"_s;
const QString hiddenProjectsKey = u"pellory.claudePanel.hiddenProjects"_s;
// The date of a scan that left the cache file as it was (milliseconds since
// the epoch): the file keeps the date of the scan that last wrote it.
const QString lastScanKey = u"pellory.claudePanel.lastScanDate"_s;
const QLatin1StringView worktreeMarker("--claude-worktrees-");

ClaudePanelService::ProjectProvider& sharedProvider()
{
    static ClaudePanelService::ProjectProvider provider;
    return provider;
}

QString defaultCacheFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        return {};
    return folder + "/claude-panel-cache.json"_L1;
}

// Folds one session, with its subagents, into a folder's figures.
void foldSession(ClaudeProjectData& project, const ClaudeSessionSummary& summary, const Counts& agentBreakdown,
                 const QList<SubagentTokenEntry>& subagents)
{
    project.totalInputTokens += summary.inputTokens;
    project.totalOutputTokens += summary.outputTokens;
    if (summary.model && !summary.model->isEmpty()) {
        ModelTokenPair& pair = project.modelTokens[*summary.model];
        pair.inputTokens += summary.inputTokens;
        pair.outputTokens += summary.outputTokens;
    }
    for (auto it = summary.toolsUsed.constBegin(); it != summary.toolsUsed.constEnd(); ++it)
        project.toolFrequency[it.key()] += it.value();
    for (auto it = agentBreakdown.constBegin(); it != agentBreakdown.constEnd(); ++it)
        project.agentBreakdown[it.key()] += it.value();
    for (const SubagentTokenEntry& entry : subagents) {
        project.totalInputTokens += entry.input;
        project.totalOutputTokens += entry.output;
        if (entry.model && !entry.model->isEmpty()) {
            ModelTokenPair& pair = project.modelTokens[*entry.model];
            pair.inputTokens += entry.input;
            pair.outputTokens += entry.output;
        }
        for (auto it = entry.tools.constBegin(); it != entry.tools.constEnd(); ++it)
            project.toolFrequency[it.key()] += it.value();
    }
    if (summary.timestamp && (!project.firstActivity || *summary.timestamp < *project.firstActivity))
        project.firstActivity = summary.timestamp;
    if (const auto last = summary.latestDate(); last && (!project.lastActivity || *last > *project.lastActivity))
        project.lastActivity = last;
    project.sessions.append(summary);
}

bool inPeriod(const ClaudeSessionSummary& session, const std::optional<QDateTime>& start)
{
    const auto date = session.latestDate();
    if (!date)
        return false;
    return !start || *date >= *start;
}

} // namespace

ClaudePanelService& ClaudePanelService::shared()
{
    static ClaudePanelService* instance = [] {
        auto* service = new ClaudePanelService(
            Options{{}, {}, nullptr, [] { return sharedProvider() ? sharedProvider()() : QList<data::HVProject>(); }});
        // Views receive it as a property; it outlives every one of them.
        QQmlEngine::setObjectOwnership(service, QQmlEngine::CppOwnership);
        return service;
    }();
    return *instance;
}

void ClaudePanelService::setProjectProvider(ProjectProvider provider)
{
    sharedProvider() = std::move(provider);
}

ClaudePanelService::ClaudePanelService(Options options, QObject* parent)
    : QObject(parent)
    , m_home(options.homePath.isEmpty() ? QDir::homePath() : options.homePath)
    , m_cacheFile(options.cacheFilePath.isEmpty() ? defaultCacheFile() : options.cacheFilePath)
    , m_settings(options.settings)
    , m_applicationProjects(std::move(options.applicationProjects))
{
    if (const auto stored = settings().find<QJsonObject>(customNamesKey)) {
        QMap<QString, QString> names;
        bool allText = true;
        for (auto it = stored->constBegin(); it != stored->constEnd() && allText; ++it) {
            allText = it.value().isString();
            names.insert(it.key(), it.value().toString());
        }
        if (allText)
            m_customNames = names;
    }
    if (const auto stored = settings().find<QJsonArray>(hiddenProjectsKey)) {
        QSet<QString> hidden;
        bool allText = true;
        for (const QJsonValue& value : *stored) {
            allText = allText && value.isString();
            hidden.insert(value.toString());
        }
        if (allText)
            m_hiddenProjects = hidden;
    }
    loadCache();
}

ClaudePanelService::~ClaudePanelService() = default;

Settings& ClaudePanelService::settings() const
{
    return m_settings ? *m_settings : Settings::app();
}

QString ClaudePanelService::projectsRoot() const
{
    return m_home + "/.claude/projects"_L1;
}

QString ClaudePanelService::cacheFilePath() const
{
    return m_cacheFile;
}

void ClaudePanelService::setCustomNames(const QMap<QString, QString>& names)
{
    m_customNames = names;
    QJsonObject stored;
    for (auto it = names.constBegin(); it != names.constEnd(); ++it)
        stored.insert(it.key(), it.value());
    settings().setValue(customNamesKey, stored);
    emit customNamesChanged();
}

void ClaudePanelService::setHiddenProjects(const QSet<QString>& hidden)
{
    m_hiddenProjects = hidden;
    settings().setValue(hiddenProjectsKey, QStringList(hidden.begin(), hidden.end()));
    emit hiddenProjectsChanged();
}

QList<ClaudeProjectData> ClaudePanelService::visibleProjects() const
{
    QList<ClaudeProjectData> visible;
    for (const ClaudeProjectData& project : m_projects) {
        if (!m_hiddenProjects.contains(project.folderName))
            visible.append(project);
    }
    return visible;
}

QString ClaudePanelService::shownName(const ClaudeProjectData& project) const
{
    return m_customNames.value(project.folderName, project.displayName);
}

PeriodStats ClaudePanelService::periodStats(ClaudeTimePeriod period) const
{
    const auto start = startDate(period);
    PeriodStats stats;
    for (const ClaudeProjectData& project : m_projects) {
        if (m_hiddenProjects.contains(project.folderName))
            continue;
        for (const ClaudeSessionSummary& session : project.sessions) {
            if (!inPeriod(session, start))
                continue;
            stats.sessions += 1;
            stats.tokens += session.inputTokens + session.outputTokens;
            stats.cost += sessionCost(session);
        }
    }
    return stats;
}

QList<TopProject> ClaudePanelService::topProjects(ClaudeTimePeriod period, int limit) const
{
    const auto start = startDate(period);
    QList<TopProject> entries;
    for (const ClaudeProjectData& project : m_projects) {
        if (m_hiddenProjects.contains(project.folderName))
            continue;
        TopProject entry{shownName(project), 0, 0};
        for (const ClaudeSessionSummary& session : project.sessions) {
            if (!inPeriod(session, start))
                continue;
            entry.tokens += session.inputTokens + session.outputTokens;
            entry.cost += sessionCost(session);
        }
        if (entry.tokens > 0)
            entries.append(entry);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TopProject& a, const TopProject& b) { return a.tokens > b.tokens; });
    if (limit < entries.size())
        entries.resize(std::max(0, limit));
    return entries;
}

void ClaudePanelService::setCustomName(const ClaudeProjectData& project, const QString& name)
{
    QMap<QString, QString> names = m_customNames;
    if (name.isEmpty())
        names.remove(project.folderName);
    else
        names.insert(project.folderName, name);
    setCustomNames(names);
}

void ClaudePanelService::hideProject(const ClaudeProjectData& project)
{
    QSet<QString> hidden = m_hiddenProjects;
    hidden.insert(project.folderName);
    setHiddenProjects(hidden);
    m_projects.removeIf([&](const ClaudeProjectData& p) { return p.folderName == project.folderName; });
    m_cacheStored = false;
    emit projectsChanged();
}

void ClaudePanelService::loadCache()
{
    if (m_cacheFile.isEmpty())
        return;
    QDir().mkpath(QFileInfo(m_cacheFile).absolutePath());
    QFile file(m_cacheFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    try {
        ScanCache cache = ScanCache::decode(file.readAll());
        m_projects = std::move(cache.projects);
        m_sessionCache = std::move(cache.sessionCache);
        m_lastScanDate = cache.lastScanDate;
        m_cacheStored = true;
    } catch (const std::exception&) {
        // An undecodable cache is ignored; the next scan rewrites it.
        return;
    }
    if (const auto stored = settings().find<qint64>(lastScanKey)) {
        const QDateTime later = QDateTime::fromMSecsSinceEpoch(*stored, Qt::UTC);
        if (!m_lastScanDate || later > *m_lastScanDate)
            m_lastScanDate = later;
    }
}

void ClaudePanelService::saveCache()
{
    if (m_cacheFile.isEmpty())
        return;
    QString failure;
    try {
        const QByteArray bytes = ScanCache{m_projects, m_sessionCache, m_lastScanDate}.encode();
        files::writeAtomically(m_cacheFile, bytes, files::WriteOptions::creatingFolder());
        m_cacheStored = true;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!failure.isNull()) {
        m_cacheStored = false;
        std::printf("[ClaudePanelService] Cache save failed: %s\n", failure.toUtf8().constData());
        std::fflush(stdout);
    }
}

void ClaudePanelService::setProgress(const std::optional<ClaudeScanProgress>& progress)
{
    m_scanProgress = progress;
    emit scanProgressChanged();
}

void ClaudePanelService::setScanError(const std::optional<QString>& error)
{
    if (error == m_scanError)
        return;
    m_scanError = error;
    emit scanErrorChanged();
}

void ClaudePanelService::startScan()
{
    startDetached("ClaudePanelService.scan", scanProjects());
}

QCoro::Task<> ClaudePanelService::scanProjects()
{
    if (m_isScanning)
        co_return;
    QPointer<ClaudePanelService> self(this);
    m_isScanning = true;
    emit isScanningChanged();
    setScanError(std::nullopt);
    setProgress(ClaudeScanProgress{});

    auto finish = [this] {
        m_isScanning = false;
        setProgress(std::nullopt);
        emit isScanningChanged();
    };

    const QString root = projectsRoot();
    const QFileInfo rootInfo(root);
    if (!rootInfo.exists() && !rootInfo.isSymLink()) {
        setScanError(u"~/.claude/projects/ not found"_s);
        finish();
        co_return;
    }
    QDir rootDir(root);
    if (!rootInfo.isDir() || !rootInfo.isReadable() || !rootDir.isReadable()) {
        // The listing's own failure text, as the file system words it.
        setScanError(u"The folder “projects” couldn’t be opened."_s);
        finish();
        co_return;
    }
    QStringList projectFolders;
    QStringList worktreeFolders;
    for (const QFileInfo& entry :
         rootDir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted)) {
        if (entry.fileName().contains(worktreeMarker))
            worktreeFolders.append(entry.fileName());
        else
            projectFolders.append(entry.fileName());
    }
    m_scanProgress->totalProjects = projectFolders.size();
    emit scanProgressChanged();
    const QList<data::HVProject> applicationProjects =
        m_applicationProjects ? m_applicationProjects() : QList<data::HVProject>();

    m_visitedKeys.clear();
    m_parsedAny = false;
    QList<ClaudeProjectData> results;
    for (const QString& name : std::as_const(projectFolders)) {
        m_scanProgress->currentProjectName = displayNameForFolder(name, m_home);
        emit scanProgressChanged();
        const QString path = root + u'/' + name;
        auto folderScan = scanProject(path, name, applicationProjects);
        ClaudeProjectData result = co_await folderScan;
        if (!self)
            co_return;
        if (result.sessionCount > 0)
            results.append(std::move(result));
        m_scanProgress->scannedProjects += 1;
        emit scanProgressChanged();
    }
    for (const QString& name : std::as_const(worktreeFolders)) {
        const QString parent = name.left(name.indexOf(worktreeMarker));
        const QString path = root + u'/' + name;
        auto folderScan = scanProject(path, name, applicationProjects);
        ClaudeProjectData result = co_await folderScan;
        if (!self)
            co_return;
        if (result.sessionCount == 0)
            continue;
        const auto target = std::find_if(results.begin(), results.end(),
                                         [&parent](const ClaudeProjectData& p) { return p.folderName == parent; });
        if (target == results.end())
            continue;
        for (ClaudeSessionSummary& session : result.sessions)
            session.sourceFolder = name;
        mergeProject(result, *target);
    }
    sortProjects(results);

    // Entries the run did not visit belong to logs that are gone.
    QMap<QString, CachedSession> kept;
    for (const QString& key : std::as_const(m_visitedKeys)) {
        if (const auto it = m_sessionCache.constFind(key); it != m_sessionCache.constEnd())
            kept.insert(key, *it);
    }
    // A rescan that parsed nothing, dropped nothing and came to the same
    // projects leaves the cache file alone: rewriting and syncing it would
    // cost more than the whole rest of such a run.
    const bool cacheChanged = !m_cacheStored || m_parsedAny || kept.size() != m_sessionCache.size()
        || results != m_projects;
    m_sessionCache = std::move(kept);
    m_visitedKeys.clear();

    m_projects = std::move(results);
    emit projectsChanged();
    m_lastScanDate = time::now();
    emit lastScanDateChanged();
    if (cacheChanged)
        saveCache();
    else
        settings().setValue(lastScanKey, m_lastScanDate->toMSecsSinceEpoch());
    finish();
}

QCoro::Task<ClaudeProjectData> ClaudePanelService::scanProject(QString folderPath, QString folderName,
                                                               QList<data::HVProject> applicationProjects)
{
    QPointer<ClaudePanelService> self(this);
    ClaudeProjectData project;
    project.folderName = folderName;
    for (const data::HVProject& candidate : std::as_const(applicationProjects)) {
        if (folderMatchesPath(folderName, candidate.folderPath, m_home)) {
            project.displayName = candidate.name;
            project.matchedHVProjectId = candidate.id;
            break;
        }
    }
    if (!project.matchedHVProjectId)
        project.displayName = displayNameForFolder(folderName, m_home);

    const QDir folder(folderPath);
    QList<QFileInfo> logs;
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                                       QDir::Unsorted)) {
        if (entry.suffix() == "jsonl"_L1 && entry.fileName() != ".jsonl"_L1)
            logs.append(entry);
    }
    project.hasMemory = QFileInfo::exists(folderPath + "/memory/MEMORY.md"_L1);

    for (const QFileInfo& log : std::as_const(logs)) {
        const QString sessionId = log.completeBaseName();
        const QString key = folderName + u'/' + sessionId;
        const quint64 size = log.exists() ? quint64(std::max<qint64>(0, log.size())) : 0;
        m_visitedKeys.insert(key);
        if (const auto cached = m_sessionCache.constFind(key);
            cached != m_sessionCache.constEnd() && cached->fileSize == size) {
            foldSession(project, cached->summary, cached->agentBreakdown, cached->subagentTokens);
            continue;
        }
        const QString logPath = log.absoluteFilePath();
        auto parse = parseSessionFile(logPath, sessionId);
        ClaudeSessionSummary summary = co_await parse;
        if (!self)
            co_return project;

        Counts agentBreakdown;
        QList<SubagentTokenEntry> subagents;
        const QDir subagentFolder(folderPath + u'/' + sessionId + "/subagents"_L1);
        if (subagentFolder.exists()) {
            QStringList metaFiles;
            QStringList subagentLogs;
            for (const QFileInfo& entry : subagentFolder.entryInfoList(
                     QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted)) {
                if (entry.suffix() == "json"_L1 && entry.fileName().contains("meta"_L1))
                    metaFiles.append(entry.absoluteFilePath());
                else if (entry.suffix() == "jsonl"_L1)
                    subagentLogs.append(entry.absoluteFilePath());
            }
            for (const QString& meta : std::as_const(metaFiles)) {
                const auto record = readSubagentMeta(meta);
                if (!record)
                    continue;
                agentBreakdown[record->agentType] += 1;
                summary.agentTypes.append(record->agentType);
                if (record->description)
                    summary.agentDescriptions.append(*record->description);
            }
            for (const QString& path : std::as_const(subagentLogs)) {
                const QString noId;
                auto parse = parseSessionFile(path, noId);
                const ClaudeSessionSummary sub = co_await parse;
                if (!self)
                    co_return project;
                subagents.append({sub.model ? sub.model : summary.model, sub.inputTokens, sub.outputTokens,
                                  sub.toolsUsed});
            }
        }
        m_sessionCache.insert(key, CachedSession{summary, agentBreakdown, subagents, size});
        m_parsedAny = true;
        if (m_scanProgress) {
            m_scanProgress->parsedFiles += 1;
            emit scanProgressChanged();
        }
        foldSession(project, summary, agentBreakdown, subagents);
    }
    sortSessions(project.sessions);
    project.sessionCount = project.sessions.size();
    co_return project;
}

QStringList ClaudePanelService::listMemoryFiles(const QString& folderName) const
{
    return memoryFiles(projectsRoot(), folderName);
}

std::optional<QString> ClaudePanelService::readMemoryFile(const QString& folderName, const QString& fileName) const
{
    return claude::readMemoryFile(projectsRoot(), folderName, fileName);
}

void ClaudePanelService::saveMemoryFile(const QString& folderName, const QString& fileName, const QString& content) const
{
    claude::saveMemoryFile(projectsRoot(), folderName, fileName, content);
}

QVariantMap ClaudePanelService::scanProgressMap() const
{
    if (!m_scanProgress)
        return {};
    return {{u"totalProjects"_s, m_scanProgress->totalProjects},
            {u"scannedProjects"_s, m_scanProgress->scannedProjects},
            {u"totalFiles"_s, m_scanProgress->totalFiles},
            {u"parsedFiles"_s, m_scanProgress->parsedFiles},
            {u"currentProjectName"_s, m_scanProgress->currentProjectName.value_or(QString())}};
}

std::optional<ClaudeProjectData> ClaudePanelService::project(const QString& folderName) const
{
    for (const ClaudeProjectData& p : m_projects) {
        if (p.folderName == folderName)
            return p;
    }
    return std::nullopt;
}

QVariantMap ClaudePanelService::projectRow(const QString& folderName) const
{
    const auto p = project(folderName);
    if (!p || m_hiddenProjects.contains(folderName))
        return {};
    return {{u"folderName"_s, p->folderName},
            {u"name"_s, shownName(*p)},
            {u"path"_s, displayPathForFolder(p->folderName, m_home)},
            {u"sessionCount"_s, p->sessionCount},
            {u"tokens"_s, p->totalInputTokens + p->totalOutputTokens},
            {u"cost"_s, p->estimatedCost()},
            {u"hasMemory"_s, p->hasMemory},
            {u"linked"_s, p->matchedHVProjectId.has_value()},
            {u"costText"_s, format::cFormat("$%.2f", p->estimatedCost())},
            {u"lastActivityText"_s, p->lastActivity ? time::relativePhrase(*p->lastActivity, time::RelativePresentation::Numeric,
                                                                         time::RelativeUnits::Wide)
                                                    : QString()}};
}

void ClaudePanelService::renameProject(const QString& folderName, const QString& name)
{
    if (const auto p = project(folderName))
        setCustomName(*p, name);
}

void ClaudePanelService::hideProjectFolder(const QString& folderName)
{
    if (const auto p = project(folderName))
        hideProject(*p);
}

QVariantMap ClaudePanelService::periodFigures(const QString& period) const
{
    const PeriodStats stats = periodStats(periodFromRawValue(period).value_or(ClaudeTimePeriod::allTime));
    return {{u"sessions"_s, format::integerText(stats.sessions)},
            {u"tokens"_s, ClaudeHomeDashboardModel::formatTokens(stats.tokens)},
            {u"cost"_s, format::cFormat("$%.2f", stats.cost)}};
}

QString ClaudePanelService::lastScanText() const
{
    if (!m_lastScanDate)
        return {};
    const qint64 seconds = std::max<qint64>(0, m_lastScanDate->secsTo(time::now()));
    QString elapsed;
    if (seconds < 60)
        elapsed = u"%1 sec"_s.arg(seconds);
    else if (seconds < 3600)
        elapsed = u"%1 min"_s.arg(seconds / 60);
    else if (seconds < 86400)
        elapsed = u"%1 hr"_s.arg(seconds / 3600);
    else
        elapsed = seconds < 2 * 86400 ? u"1 day"_s : u"%1 days"_s.arg(seconds / 86400);
    return "Last scan: "_L1 + elapsed + " ago"_L1;
}

QString ClaudePanelService::sessionLogPath(const QString& folderName, const QString& sessionId) const
{
    return projectsRoot() + u'/' + folderName + u'/' + sessionId + ".jsonl"_L1;
}

QCoro::Task<std::optional<ClaudeSessionDetail>>
ClaudePanelService::loadSessionDetail(QString folderName, QString sessionId, std::optional<QString> sourceFolder,
                                      std::stop_token stop) const
{
    const QString folder = projectsRoot() + u'/' + sourceFolder.value_or(folderName) + u'/';
    QFuture<std::optional<ClaudeSessionDetail>> reading =
        QtConcurrent::run([log = folder + sessionId + ".jsonl"_L1, agents = folder + sessionId + "/subagents"_L1,
                           sessionId, stop] { return readSessionDetail(log, agents, sessionId, stop); });
    co_return co_await reading;
}

QVariantList ClaudePanelService::visibleProjectRows() const
{
    QVariantList rows;
    for (const ClaudeProjectData& p : visibleProjects())
        rows.append(projectRow(p.folderName));
    return rows;
}

} // namespace pellory::claude
