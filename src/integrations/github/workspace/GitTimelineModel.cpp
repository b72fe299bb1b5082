#include "integrations/github/workspace/GitTimelineModel.h"

#include "core/async/Cancelled.h"
#include "core/async/TaskHandle.h"
#include "core/git/GitShell.h"
#include "core/time/Clock.h"
#include "core/time/DateFamily.h"
#include "core/time/RelativeTime.h"
#include "integrations/github/GitHubService.h"

#include <QPointer>
#include <QVariantMap>

#include <array>

using namespace Qt::StringLiterals;

namespace pellory::github {

namespace timeline {

QString groupLabel(const std::optional<QDateTime>& date, const QDateTime& now, const QTimeZone& zone,
                   const QLocale& locale)
{
    if (!date || !date->isValid())
        return u"Older"_s;
    const QDateTime localNow = now.toTimeZone(zone);
    const QDate today = localNow.date();
    const QDate day = date->toTimeZone(zone).date();
    if (day == today)
        return u"Today"_s;
    if (day == today.addDays(-1))
        return u"Yesterday"_s;
    const int first = int(time::firstWeekday(locale));
    const QDate weekStart = today.addDays(-((today.dayOfWeek() - first + 7) % 7));
    if (day >= weekStart && day < weekStart.addDays(7))
        return u"This week"_s;
    const QDateTime weekAgo = localNow.addDays(-7);
    if (!weekAgo.isValid())
        return u"Older"_s;
    if (*date > weekAgo)
        return u"Last week"_s;
    return u"Older"_s;
}

QString friendlyMessage(const QString& message)
{
    static const std::array<std::pair<const char*, const char*>, 10> kPrefixes{{
        {"feat:", "Added "},
        {"fix:", "Fixed "},
        {"chore:", "Updated "},
        {"refactor:", "Refactored "},
        {"docs:", "Updated docs for "},
        {"style:", "Changed "},
        {"test:", "Changed "},
        {"perf:", "Changed "},
        {"ci:", "Changed "},
        {"build:", "Changed "},
    }};
    const QString line = firstLine(message);
    const QString lower = line.toLower();
    for (const auto& [prefix, replacement] : kPrefixes) {
        const QLatin1String p(prefix);
        if (!lower.startsWith(p))
            continue;
        QString rest = line.mid(p.size());
        qsizetype start = 0, end = rest.size();
        while (start < end && (rest[start] == u' ' || rest[start] == u'\t'))
            ++start;
        while (end > start && (rest[end - 1] == u' ' || rest[end - 1] == u'\t'))
            --end;
        return QLatin1String(replacement) + rest.mid(start, end - start);
    }
    return line;
}

} // namespace timeline

GitTimelineModel::GitTimelineModel(GitHubService& service, WorkspaceLinks links, QString owner, QString repo,
                                   QObject* parent)
    : RepoTabModel(service, std::move(owner), std::move(repo), parent)
    , m_links(std::move(links))
{
}

QCoro::Task<RepoTabModel::Applier> GitTimelineModel::fetch(GitHubService& service, QString owner, QString repo)
{
    QList<GitHubCommit> commits;
    try {
        auto request = service.listCommits(owner, repo, std::nullopt);
        commits = co_await std::move(request);
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        commits.clear();
    }
    co_return [this, commits = std::move(commits)] {
        m_commits = commits;
        if (!m_undoMessage.isEmpty()) {
            m_undoMessage.clear();
            emit undoMessageChanged();
        }
        emit rowsChanged();
    };
}

bool GitTimelineModel::canUndo() const
{
    return m_links.localFolder && m_links.localFolder(owner(), repo()).has_value();
}

QVariantList GitTimelineModel::groups() const
{
    const QDateTime now = time::now();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QLocale locale;
    QMap<QString, QVariantList> byLabel;
    for (const auto& commit : m_commits) {
        const auto& date = commit.commit.author.date;
        QVariantMap row{
            {u"sha"_s, commit.sha},
            {u"shortSha"_s, commit.sha.left(7)},
            {u"message"_s, timeline::friendlyMessage(commit.commit.message)},
            {u"fullMessage"_s, commit.commit.message},
            {u"author"_s, commit.commit.author.name},
            {u"timeText"_s, date ? time::relativePhrase(*date, time::RelativePresentation::Named,
                                                        time::RelativeUnits::Wide, now, locale)
                                 : QString()},
            {u"expanded"_s, m_expanded.contains(commit.sha)},
            {u"showUndo"_s, false},
        };
        byLabel[timeline::groupLabel(date, now, zone, locale)].append(row);
    }
    QVariantList groups;
    const bool undo = canUndo();
    for (const char* label : {"Today", "Yesterday", "This week", "Last week", "Older"}) {
        auto rows = byLabel.value(QString::fromLatin1(label));
        if (rows.isEmpty())
            continue;
        if (groups.isEmpty() && undo) {
            auto top = rows.first().toMap();
            top.insert(u"showUndo"_s, true);
            rows.first() = top;
        }
        groups.append(QVariantMap{{u"label"_s, QString::fromLatin1(label)}, {u"rows"_s, rows}});
    }
    return groups;
}

void GitTimelineModel::toggleExpanded(const QString& sha)
{
    if (!m_expanded.remove(sha))
        m_expanded.insert(sha);
    emit rowsChanged();
}

void GitTimelineModel::startUndo()
{
    startDetached("github.undoCommit", undoLastCommit());
}

QCoro::Task<> GitTimelineModel::undoLastCommit()
{
    if (m_commits.isEmpty() || m_isUndoing)
        co_return;
    const auto folder = m_links.localFolder ? m_links.localFolder(owner(), repo()) : std::nullopt;
    if (!folder)
        co_return;
    const QString shown = m_commits.first().sha;
    QPointer<GitTimelineModel> self(this);
    m_isUndoing = true;
    emit isUndoingChanged();
    std::stop_source never;
    bool undone = false;
    bool otherHead = false;
    try {
        auto head = GitShell::run({u"rev-parse"_s, u"HEAD"_s}, *folder, never.get_token());
        const QString current = (co_await std::move(head)).trimmed();
        if (current != shown) {
            otherHead = true;
        } else {
            auto reset = GitShell::run({u"reset"_s, u"--soft"_s, u"HEAD~1"_s}, *folder, never.get_token());
            co_await std::move(reset);
            undone = true;
        }
    } catch (const Cancelled&) {
    } catch (const std::exception&) {
        // A failed undo changes nothing and says nothing.
    }
    if (!self)
        co_return;
    m_isUndoing = false;
    emit isUndoingChanged();
    if (otherHead) {
        m_undoMessage = u"Not undone: your local copy's last commit is a different one."_s;
        emit undoMessageChanged();
        co_return;
    }
    if (undone && !m_commits.isEmpty()) {
        m_commits.removeFirst();
        emit rowsChanged();
    }
}

} // namespace pellory::github
