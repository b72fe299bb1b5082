#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace pellory::agents {

// The finished pieces of a streaming reply as rows, so a view adds a row for
// each newly finished piece instead of rebuilding them all.
class StreamingPiecesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by ChatViewModel")

public:
    enum Role { HtmlRole = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Takes the pieces: rows are only added while the old ones are kept
    // (`grew`), else the rows are replaced.
    void sync(const QStringList& pieces, bool grew);

private:
    QStringList m_pieces;
};

} // namespace pellory::agents
