#include "tools/devenv/ConflictResolverModel.h"

#include "core/async/TaskHandle.h"
#include "core/git/GitShell.h"

#include <QTextBoundaryFinder>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::devenv {

namespace {

int graphemes(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString localPath(const QString& dir)
{
    const QUrl url(dir);
    return url.isLocalFile() ? url.toLocalFile() : dir;
}

} // namespace

bool ConflictFile::isResolved() const
{
    return unresolvedCount() == 0;
}

int ConflictFile::unresolvedCount() const
{
    return int(std::count_if(hunks.cbegin(), hunks.cend(), [](const ConflictHunk& h) {
        return h.resolution == ConflictHunk::ConflictResolution::unresolved;
    }));
}

QString longerSide(const ConflictHunk& hunk)
{
    const QString mine = hunk.oursLines.join(u'\n');
    const QString theirs = hunk.theirsLines.join(u'\n');
    return graphemes(mine) < graphemes(theirs) ? theirs : mine;
}

ConflictResolverModel::ConflictResolverModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int ConflictResolverModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_file.hunks.size());
}

QVariant ConflictResolverModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_file.hunks.size())
        return {};
    const ConflictHunk& hunk = m_file.hunks.at(index.row());
    switch (role) {
    case IdRole: return hunk.id;
    case OursRole: return hunk.oursLines;
    case TheirsRole: return hunk.theirsLines;
    case ResolutionRole: return resolutionName(hunk.resolution);
    case AiDecisionRole: return hunk.aiDecision ? QVariant(*hunk.aiDecision) : QVariant();
    default: return {};
    }
}

QHash<int, QByteArray> ConflictResolverModel::roleNames() const
{
    return {{IdRole, "hunkId"}, {OursRole, "oursLines"}, {TheirsRole, "theirsLines"},
            {ResolutionRole, "resolution"}, {AiDecisionRole, "aiDecision"}};
}

void ConflictResolverModel::setFile(ConflictFile file)
{
    beginResetModel();
    m_file = std::move(file);
    endResetModel();
    setError({});
    emit fileChanged();
}

void ConflictResolverModel::setWorkingDir(const QString& dir)
{
    if (dir == m_workingDir)
        return;
    m_workingDir = dir;
    emit workingDirChanged();
}

QString ConflictResolverModel::resolutionName(Resolution resolution)
{
    switch (resolution) {
    case Resolution::unresolved: return u"unresolved"_s;
    case Resolution::mine: return u"mine"_s;
    case Resolution::theirs: return u"theirs"_s;
    case Resolution::aiDecided: return u"aiDecided"_s;
    case Resolution::custom: return u"custom"_s;
    }
    return {};
}

std::optional<ConflictResolverModel::Resolution> ConflictResolverModel::resolutionFromName(const QString& name)
{
    for (Resolution r : {Resolution::unresolved, Resolution::mine, Resolution::theirs, Resolution::aiDecided, Resolution::custom}) {
        if (resolutionName(r) == name)
            return r;
    }
    return std::nullopt;
}

void ConflictResolverModel::changed(int row)
{
    const QModelIndex at = index(row);
    emit dataChanged(at, at);
    emit fileChanged();
}

void ConflictResolverModel::setResolution(int row, Resolution resolution)
{
    if (row < 0 || row >= m_file.hunks.size())
        return;
    m_file.hunks[row].resolution = resolution;
    changed(row);
}

void ConflictResolverModel::keep(int row, const QString& resolution)
{
    if (const auto r = resolutionFromName(resolution))
        setResolution(row, *r);
}

void ConflictResolverModel::undo(int row)
{
    if (row < 0 || row >= m_file.hunks.size())
        return;
    m_file.hunks[row].resolution = Resolution::unresolved;
    m_file.hunks[row].aiDecision.reset();
    changed(row);
}

void ConflictResolverModel::decide(int row)
{
    ConflictHunk& hunk = m_file.hunks[row];
    hunk.aiDecision = longerSide(hunk);
    hunk.resolution = Resolution::aiDecided;
    changed(row);
}

void ConflictResolverModel::decideByAI(int row)
{
    if (row < 0 || row >= m_file.hunks.size() || m_requestingAI)
        return;
    m_requestingAI = true;
    emit isRequestingAIChanged();
    decide(row);
    m_requestingAI = false;
    emit isRequestingAIChanged();
}

void ConflictResolverModel::decideAllByAI()
{
    if (m_requestingAI)
        return;
    m_requestingAI = true;
    emit isRequestingAIChanged();
    for (int row = 0; row < m_file.hunks.size(); ++row) {
        if (m_file.hunks.at(row).resolution == Resolution::unresolved)
            decide(row);
    }
    m_requestingAI = false;
    emit isRequestingAIChanged();
}

QString ConflictResolverModel::applyToAllMessage(const QString& resolution) const
{
    const bool mine = resolution == u"mine"_s;
    return u"Replace \""_s + m_file.fileName + u"\" with "_s + (mine ? u"your version"_s : u"the incoming version"_s)
        + u" and stage it?\n\nEvery hunk keeps "_s + (mine ? u"your changes"_s : u"the incoming changes"_s)
        + u"; the other side's changes to this file are discarded."_s;
}

void ConflictResolverModel::startApplyToAll(const QString& resolution)
{
    const auto r = resolutionFromName(resolution);
    if (r == Resolution::mine || r == Resolution::theirs)
        startDetached("apply to all hunks", applyToAll(*r));
}

void ConflictResolverModel::setError(const QString& text)
{
    if (text == m_error)
        return;
    m_error = text;
    emit errorTextChanged();
}

QCoro::Task<> ConflictResolverModel::applyToAll(Resolution resolution)
{
    if (m_busy)
        co_return;
    QList<Resolution> before;
    for (const ConflictHunk& hunk : std::as_const(m_file.hunks))
        before.append(hunk.resolution);
    const QString fileName = m_file.fileName;
    for (int row = 0; row < m_file.hunks.size(); ++row)
        setResolution(row, resolution);
    setError({});
    m_busy = true;
    emit busyChanged();

    QString failure;
    try {
        const QString dir = localPath(m_workingDir);
        if (resolution == Resolution::mine)
            co_await GitShell::resolveOurs(fileName, dir, {});
        else
            co_await GitShell::resolveTheirs(fileName, dir, {});
    } catch (const GitShell::ShellError& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    m_busy = false;
    emit busyChanged();
    if (failure.isEmpty())
        co_return;
    // Another file may have been loaded meanwhile: only revert the same one.
    if (m_file.fileName == fileName && m_file.hunks.size() == before.size()) {
        for (int row = 0; row < before.size(); ++row)
            setResolution(row, before.at(row));
    }
    setError(u"Could not apply to "_s + fileName + u": "_s + failure);
}

} // namespace pellory::devenv
