#include "ui/design/DiffLines.h"

namespace pellory {

DiffLineType classifyDiffLine(QStringView line)
{
    if (line.startsWith(u'+') && !line.startsWith(u"+++"))
        return DiffLineType::added;
    if (line.startsWith(u'-') && !line.startsWith(u"---"))
        return DiffLineType::removed;
    if (line.startsWith(u"@@"))
        return DiffLineType::hunk;
    return DiffLineType::context;
}

QList<HVSimpleDiffLine> parseDiffLines(const QString& diff)
{
    QList<HVSimpleDiffLine> lines;
    lines.reserve(diff.count(QLatin1Char('\n')) + 1);
    for (const QStringView line : QStringView(diff).split(u'\n'))
        lines.append(HVSimpleDiffLine{line.toString(), classifyDiffLine(line)});
    return lines;
}

DiffLineModel::DiffLineModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_lines(parseDiffLines(QString()))
{
}

void DiffLineModel::setDiff(const QString& diff)
{
    if (diff == m_diff)
        return;
    beginResetModel();
    m_diff = diff;
    m_lines = parseDiffLines(diff);
    endResetModel();
    emit diffChanged();
}

int DiffLineModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant DiffLineModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const auto& line = m_lines[index.row()];
    switch (role) {
    case TextRole:
        // An empty line keeps the height of a line.
        return line.text.isEmpty() ? QStringLiteral(" ") : line.text;
    case TypeRole:
        switch (line.type) {
        case DiffLineType::added:
            return QStringLiteral("added");
        case DiffLineType::removed:
            return QStringLiteral("removed");
        case DiffLineType::hunk:
            return QStringLiteral("hunk");
        case DiffLineType::context:
            return QStringLiteral("context");
        }
        return {};
    default:
        return {};
    }
}

QHash<int, QByteArray> DiffLineModel::roleNames() const
{
    return {{TextRole, "text"}, {TypeRole, "type"}};
}

} // namespace pellory
