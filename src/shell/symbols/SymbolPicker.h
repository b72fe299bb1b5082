#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace pellory {

// The icon chooser's data: a fixed list of 278 symbol names and the names a
// search leaves (contiguous, case-insensitive, nothing trimmed).
class SymbolPickerModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(int count READ count NOTIFY searchTextChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY searchTextChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1 };

    explicit SymbolPickerModel(QObject* parent = nullptr);

    [[nodiscard]] static const QStringList& symbols();
    [[nodiscard]] static QStringList filteredSymbols(const QString& searchText);
    // "<n> symbols", with no singular form.
    [[nodiscard]] static QString countText(int count);
    // The footer's symbol: the selection, or "globe" when it is empty.
    Q_INVOKABLE [[nodiscard]] static QString footerSymbol(const QString& selected);
    // Row of `name` in the filtered list, or -1.
    Q_INVOKABLE [[nodiscard]] int indexOf(const QString& name) const { return static_cast<int>(m_filtered.indexOf(name)); }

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
    QString m_searchText;
    QStringList m_filtered;
};

} // namespace pellory
