#include "agents/chat/StreamingPiecesModel.h"

namespace pellory::agents {

int StreamingPiecesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_pieces.size());
}

QVariant StreamingPiecesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_pieces.size() || role != HtmlRole)
        return {};
    return m_pieces.at(index.row());
}

QHash<int, QByteArray> StreamingPiecesModel::roleNames() const
{
    return {{HtmlRole, "html"}};
}

void StreamingPiecesModel::sync(const QStringList& pieces, bool grew)
{
    if (grew && pieces.size() >= m_pieces.size()) {
        if (pieces.size() == m_pieces.size())
            return;
        beginInsertRows({}, int(m_pieces.size()), int(pieces.size()) - 1);
        m_pieces = pieces;
        endInsertRows();
        return;
    }
    beginResetModel();
    m_pieces = pieces;
    endResetModel();
}

} // namespace pellory::agents
