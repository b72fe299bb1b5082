#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace pellory {

// The icon chooser's data: a fixed catalogue of 278 symbol names, listed once
// per drawn glyph (a name whose glyph an earlier name already draws is folded
// into that entry), and the entries a search leaves (contiguous,
// case-insensitive, nothing trimmed, on any name of the entry).
class SymbolPickerModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(int count READ count NOTIFY searchTextChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY searchTextChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        AliasesRole, // every catalogue name the entry stands for, its own first
    };

    struct Entry {
        QString name;
        QStringList aliases;
    };

    explicit SymbolPickerModel(QObject* parent = nullptr);

    // The catalogue, in the grid's order.
    [[nodiscard]] static const QStringList& symbols();
    // The grid's entries: one per drawn glyph, in catalogue order.
    [[nodiscard]] static const QList<Entry>& entries();
    // Names of the entries a search leaves.
    [[nodiscard]] static QStringList filteredSymbols(const QString& searchText);
    // "<n> symbols", with no singular form.
    [[nodiscard]] static QString countText(int count);
    // The footer's symbol: the selection, or "globe" when it is empty.
    Q_INVOKABLE [[nodiscard]] static QString footerSymbol(const QString& selected);
    // Row of the entry that stands for `name` in the filtered list, or -1.
    Q_INVOKABLE [[nodiscard]] int indexOf(const QString& name) const;

    [[nodiscard]] QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    [[nodiscard]] int count() const { return static_cast<int>(m_filtered.size()); }
    [[nodiscard]] QString countText() const { return countText(count()); }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void searchTextChanged();

private:
    [[nodiscard]] static QList<Entry> filteredEntries(const QString& searchText);

    QString m_searchText;
    QList<Entry> m_filtered;
};

} // namespace pellory
