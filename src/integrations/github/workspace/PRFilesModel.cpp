#include "integrations/github/workspace/PRFilesModel.h"

#include "core/async/Cancelled.h"
#include "core/async/TaskHandle.h"
#include "core/text/WordCase.h"
#include "integrations/github/GitHubError.h"
#include "integrations/github/GitHubService.h"
#include "tools/diff/engine/DiffEngine.h"
#include "tools/diff/engine/DiffRecords.h"

#include <QPointer>
#include <QVariantMap>

#include <exception>

using namespace Qt::StringLiterals;

namespace pellory::github {

namespace prfiles {

QString statusColorName(const QString& status)
{
    if (status == u"added")
        return u"hvSuccess"_s;
    if (status == u"removed")
        return u"hvDanger"_s;
    if (status == u"renamed")
        return u"hvWarning"_s;
    return u"hvPrimary"_s;
}

QString badge(const QString& status)
{
    return status.left(1).toUpper();
}

std::optional<diff::FileDiff> parsedDiff(const GitHubPRFile& file)
{
    if (!file.patch || file.patch->isEmpty())
        return std::nullopt;
    const QString& name = file.filename;
    const QString old = file.previousFilename.value_or(name);
    QString header;
    if (file.status == u"added")
        header = u"diff --git a/%1 b/%1\nnew file mode 100644\n--- /dev/null\n+++ b/%1\n"_s.arg(name);
    else if (file.status == u"removed")
        header = u"diff --git a/%1 b/%1\ndeleted file mode 100644\n--- a/%1\n+++ /dev/null\n"_s.arg(name);
    else if (file.status == u"renamed")
        header = u"diff --git a/%1 b/%2\nrename from %1\nrename to %2\n--- a/%1\n+++ b/%2\n"_s.arg(old, name);
    else
        header = u"diff --git a/%1 b/%1\n--- a/%1\n+++ b/%1\n"_s.arg(name);
    const auto diffs = diff::DiffEngine::parseUnifiedDiff(header + *file.patch);
    if (diffs.isEmpty())
        return std::nullopt;
    return diffs.first();
}

namespace {
QString kindName(diff::DiffLineKind kind)
{
    switch (kind) {
    case diff::DiffLineKind::Added: return u"added"_s;
    case diff::DiffLineKind::Removed: return u"removed"_s;
    case diff::DiffLineKind::HunkHeader: return u"hunkHeader"_s;
    default: return u"context"_s;
    }
}
QString number(const std::optional<qint64>& value)
{
    return value ? QString::number(*value) : QString();
}
} // namespace

QVariantMap fileRow(const GitHubPRFile& file)
{
    QVariantList hunks;
    if (const auto parsed = parsedDiff(file)) {
        for (const auto& hunk : parsed->hunks) {
            QVariantList lines;
            lines.reserve(hunk.lines.size());
            for (const auto& line : hunk.lines)
                lines.append(QVariantMap{{u"left"_s, number(line.leftNumber)},
                                         {u"right"_s, number(line.rightNumber)},
                                         {u"sigil"_s, line.sigil},
                                         {u"content"_s, line.content.isEmpty() ? u" "_s : line.content},
                                         {u"kind"_s, kindName(line.kind)}});
            hunks.append(QVariantMap{{u"header"_s, hunk.header}, {u"lines"_s, lines}});
        }
    }
    return {{u"filename"_s, file.filename},
            {u"badge"_s, badge(file.status)},
            {u"statusColor"_s, statusColorName(file.status)},
            {u"additions"_s, file.additions},
            {u"deletions"_s, file.deletions},
            {u"hasPatch"_s, file.patch.has_value()},
            {u"hunks"_s, hunks}};
}

} // namespace prfiles

PRStateStyle prStateStyle(const GitHubPR& pr)
{
    if (pr.mergedAt)
        return {u"Merged"_s, u"arrow.triangle.merge"_s, u"#8957e5"_s};
    if (pr.state == u"open" && pr.draft)
        return {u"Draft"_s, u"arrow.triangle.pull"_s, u"hvSuccess"_s};
    if (pr.state == u"open")
        return {u"Open"_s, u"arrow.triangle.merge"_s, u"hvSuccess"_s};
    if (pr.state == u"closed")
        return {u"Closed"_s, u"xmark.circle"_s, u"hvDanger"_s};
    return {capitalizedWords(pr.state), u"arrow.triangle.merge"_s, u"secondary"_s};
}

PRFilesModel::PRFilesModel(GitHubService& service, WorkspaceLinks links, QString owner, QString repo, GitHubPR pr,
                           QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_links(std::move(links))
    , m_owner(std::move(owner))
    , m_repo(std::move(repo))
    , m_pr(std::move(pr))
{
}

QVariantList PRFilesModel::rows() const
{
    QVariantList rows;
    rows.reserve(m_parsedRows.size());
    for (QVariantMap row : m_parsedRows) {
        row.insert(u"expanded"_s, m_expanded.contains(row.value(u"filename"_s).toString()));
        rows.append(row);
    }
    return rows;
}

qint64 PRFilesModel::totalAdditions() const
{
    qint64 total = 0;
    for (const auto& file : m_files)
        total += file.additions;
    return total;
}

qint64 PRFilesModel::totalDeletions() const
{
    qint64 total = 0;
    for (const auto& file : m_files)
        total += file.deletions;
    return total;
}

QString PRFilesModel::countText() const
{
    return QString::number(m_files.size()) + (m_files.size() == 1 ? u" file"_s : u" files"_s);
}

void PRFilesModel::show()
{
    startDetached("github.prFiles", loadFiles());
}

QCoro::Task<> PRFilesModel::loadFiles()
{
    m_isLoading = true;
    m_error.reset();
    emit stateChanged();
    QPointer<PRFilesModel> self(this);
    std::optional<QList<GitHubPRFile>> loaded;
    QString failure;
    try {
        auto request = m_service.listPullRequestFiles(m_owner, m_repo, m_pr.number);
        loaded = co_await std::move(request);
    } catch (const Cancelled&) {
        throw;
    } catch (const GitHubError& error) {
        failure = error.description();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (loaded) {
        m_files = std::move(*loaded);
        m_parsedRows.clear();
        for (const auto& file : std::as_const(m_files)) {
            m_parsedRows.append(prfiles::fileRow(file));
            if (file.patch && !file.patch->isEmpty())
                ++m_parses;
        }
        if (m_files.size() <= 5) {
            m_expanded.clear();
            for (const auto& file : std::as_const(m_files))
                m_expanded.insert(file.filename);
        }
    } else {
        m_error = failure;
    }
    m_isLoading = false;
    emit stateChanged();
}

void PRFilesModel::toggleFile(const QString& filename)
{
    if (!m_expanded.remove(filename))
        m_expanded.insert(filename);
    emit stateChanged();
}

void PRFilesModel::openInDiffMerge()
{
    // Always the remote case: a local copy's last commit is not this pull request.
    if (m_links.openPullRequest)
        m_links.openPullRequest(m_owner, m_repo, m_pr.number, m_pr.title);
}

} // namespace pellory::github
