#include "tools/diff/engine/ConflictBlocks.h"

#include <QStringView>

namespace pellory::diff {

namespace {

const QLatin1StringView kStart("<<<<<<<");
const QLatin1StringView kBase("|||||||");
const QLatin1StringView kSeparator("=======");
const QLatin1StringView kEnd(">>>>>>>");

} // namespace

QList<MergeConflictBlock> parseConflictBlocks(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const qsizetype count = lines.size();
    QList<MergeConflictBlock> blocks;
    QStringList pending;
    qsizetype i = 0;
    while (i < count) {
        if (!lines[i].startsWith(kStart)) {
            pending.append(lines[i]);
            ++i;
            continue;
        }
        MergeConflictBlock block;
        QStringList* section = &block.oursLines;
        qsizetype j = i + 1;
        bool ended = false;
        for (; j < count; ++j) {
            const QString& line = lines[j];
            if (line.startsWith(kEnd)) {
                ended = true;
                break;
            }
            if (line.startsWith(kBase))
                section = &block.baseLines;
            else if (line.startsWith(kSeparator))
                section = &block.theirsLines;
            else
                section->append(line);
        }
        if (ended) {
            for (qsizetype k = j + 1; k < count && block.contextAfter.size() < 4 && !lines[k].startsWith(kStart); ++k)
                block.contextAfter.append(lines[k]);
        }
        block.contextBefore = pending.mid(std::max<qsizetype>(0, pending.size() - 4));
        block.id = freshId();
        block.resolution = ConflictResolution::Unresolved;
        blocks.append(std::move(block));
        pending.clear();
        i = ended ? j + 1 : count;
    }
    return blocks;
}

QString resolvedText(const QList<MergeConflictBlock>& blocks, const QString& rawContent)
{
    const QStringList lines = rawContent.split(QLatin1Char('\n'));
    const qsizetype count = lines.size();
    QStringList out;
    out.reserve(count);
    qsizetype k = 0;
    qsizetype i = 0;
    while (i < count) {
        if (!lines[i].startsWith(kStart) || k >= blocks.size()) {
            out.append(lines[i]);
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < count && !lines[end].startsWith(kEnd))
            ++end;
        const MergeConflictBlock& block = blocks[k];
        switch (block.resolution) {
        case ConflictResolution::Ours: out += block.oursLines; break;
        case ConflictResolution::Base: out += block.baseLines; break;
        case ConflictResolution::Theirs: out += block.theirsLines; break;
        case ConflictResolution::Both:
            out += block.oursLines;
            out += block.theirsLines;
            break;
        case ConflictResolution::Custom: out += block.customContent.split(QLatin1Char('\n')); break;
        case ConflictResolution::Unresolved: out += lines.mid(i, std::min(end, count - 1) - i + 1); break;
        }
        i = end + 1;
        ++k;
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace pellory::diff
