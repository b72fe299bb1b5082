#include "tools/diff/views/DiffRowValues.h"

using namespace Qt::StringLiterals;

namespace pellory::diff {

namespace {

QString kindName(DiffLineKind kind)
{
    switch (kind) {
    case DiffLineKind::Context: return u"context"_s;
    case DiffLineKind::Added: return u"added"_s;
    case DiffLineKind::Removed: return u"removed"_s;
    case DiffLineKind::HunkHeader: return u"hunkHeader"_s;
    case DiffLineKind::FileHeader: return u"fileHeader"_s;
    case DiffLineKind::NoNewline: return u"noNewline"_s;
    }
    return {};
}

QString statusName(FileChangeStatus status)
{
    switch (status) {
    case FileChangeStatus::Added: return u"added"_s;
    case FileChangeStatus::Deleted: return u"deleted"_s;
    case FileChangeStatus::Modified: return u"modified"_s;
    case FileChangeStatus::Renamed: return u"renamed"_s;
    case FileChangeStatus::Copied: return u"copied"_s;
    case FileChangeStatus::Unknown: return u"unknown"_s;
    }
    return {};
}

// Absent numbers are empty so the column keeps its width.
QString numberText(const std::optional<qint64>& number)
{
    return number ? QString::number(*number) : QString();
}

} // namespace

QVariantMap lineValue(const DiffLine& line)
{
    return {{u"kind"_s, kindName(line.kind)},
            {u"content"_s, line.content},
            {u"sigil"_s, line.sigil},
            {u"leftNumber"_s, numberText(line.leftNumber)},
            {u"rightNumber"_s, numberText(line.rightNumber)}};
}

QVariantMap fileHeaderValue(const FileDiff& file)
{
    return {{u"path"_s, file.newPath == u"/dev/null"_s ? file.oldPath : file.newPath},
            {u"status"_s, statusName(file.status)},
            {u"additions"_s, file.additions},
            {u"deletions"_s, file.deletions}};
}

QVariantMap hunkValue(const DiffHunk& hunk)
{
    return {{u"header"_s, hunk.header}};
}

} // namespace pellory::diff
