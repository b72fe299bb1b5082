#pragma once

#include "data/database/EnvVaultRecords.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory::envvault {

class EnvVaultService;

// The vault screen: search and environment filter over the service's
// entries, the pills with their counts, and the selected entry.
class EnvVaultViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString selectedEnvironment READ selectedEnvironment NOTIFY filterChanged)
    Q_PROPERTY(QVariantList filteredEntries READ filteredEntries NOTIFY listChanged)
    Q_PROPERTY(QVariantList pills READ pills NOTIFY listChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY selectionChanged)
    Q_PROPERTY(QVariantMap selectedEntry READ selectedEntryRow NOTIFY selectionChanged)
public:
    // The shared service when null.
    explicit EnvVaultViewModel(QObject* parent = nullptr);
    EnvVaultViewModel(EnvVaultService* service, QObject* parent);

    [[nodiscard]] QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    [[nodiscard]] QString selectedEnvironment() const;
    [[nodiscard]] QVariantList filteredEntries() const;
    [[nodiscard]] QVariantList pills() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] QString selectedId() const { return m_selected ? m_selected->id : QString(); }
    [[nodiscard]] QVariantMap selectedEntryRow() const;
    [[nodiscard]] const std::optional<data::EnvVaultEntry>& selectedEntry() const { return m_selected; }
    [[nodiscard]] QList<data::EnvVaultEntry> visibleEntries() const;
    [[nodiscard]] EnvVaultService& service() const { return *m_service; }

    // "" for All, else an environment's raw value.
    Q_INVOKABLE void choosePill(const QString& environment);
    Q_INVOKABLE void select(const QString& id);
    // The screen was shown, an entry was added: reload.
    Q_INVOKABLE void reload();
    // The detail pane deleted its entry: the placeholder at once, then a reload.
    Q_INVOKABLE void entryDeleted();

signals:
    void searchTextChanged();
    void filterChanged();
    void listChanged();
    void isLoadingChanged();
    void selectionChanged();

private:
    [[nodiscard]] bool matchesSearch(const data::EnvVaultEntry& entry) const;

    EnvVaultService* m_service;
    QString m_searchText;
    std::optional<data::VaultEnvironment> m_filter;
    std::optional<data::EnvVaultEntry> m_selected;
};

} // namespace pellory::envvault
