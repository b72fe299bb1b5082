#include "data/database/EnvVaultRecords.h"

#include "core/time/Iso8601Lenient.h"
#include "data/database/RecordStore.h"
#include "data/database/StoredForms.h"

#include <array>
#include <utility>

namespace pellory::data {

namespace {

constexpr std::array<std::pair<VaultEnvironment, QStringView>, 4> environments{{
    {VaultEnvironment::development, u"development"},
    {VaultEnvironment::staging, u"staging"},
    {VaultEnvironment::production, u"production"},
    {VaultEnvironment::custom, u"custom"},
}};

constexpr std::array<std::pair<VaultChangeType, QStringView>, 4> changeTypes{{
    {VaultChangeType::created, u"created"},
    {VaultChangeType::updated, u"updated"},
    {VaultChangeType::deleted, u"deleted"},
    {VaultChangeType::rotated, u"rotated"},
}};

template<typename Table, typename E>
QString rawOf(const Table& table, E value)
{
    for (const auto& [item, raw] : table) {
        if (item == value)
            return raw.toString();
    }
    return {};
}

template<typename E, typename Table>
std::optional<E> fromRaw(const Table& table, QStringView raw)
{
    for (const auto& [item, text] : table) {
        if (text == raw)
            return item;
    }
    return std::nullopt;
}

// A NULL, a number or an unknown text all take the fallback.
VaultEnvironment readEnvironment(const DatabaseRow& row)
{
    const auto text = row.optionalText(QStringLiteral("environment"));
    return text ? vaultEnvironmentFromRaw(*text).value_or(VaultEnvironment::development) : VaultEnvironment::development;
}

QDateTime readDate(const DatabaseRow& row, const QString& column)
{
    return time::parseISO8601Date(row.text(column));
}

} // namespace

QString rawValue(VaultEnvironment environment) { return rawOf(environments, environment); }

std::optional<VaultEnvironment> vaultEnvironmentFromRaw(QStringView raw)
{
    return fromRaw<VaultEnvironment>(environments, raw);
}

const QList<VaultEnvironment>& allVaultEnvironments()
{
    static const QList<VaultEnvironment> all{VaultEnvironment::development, VaultEnvironment::staging,
                                             VaultEnvironment::production, VaultEnvironment::custom};
    return all;
}

QString rawValue(VaultChangeType type) { return rawOf(changeTypes, type); }

std::optional<VaultChangeType> vaultChangeTypeFromRaw(QStringView raw)
{
    return fromRaw<VaultChangeType>(changeTypes, raw);
}

// ---- EnvVaultEntry ------------------------------------------------------------

EnvVaultEntry EnvVaultEntry::fromRow(const DatabaseRow& row)
{
    EnvVaultEntry entry;
    entry.id = row.text(QStringLiteral("id"));
    entry.name = row.text(QStringLiteral("name"));
    entry.environment = readEnvironment(row);
    entry.description = row.text(QStringLiteral("description"));
    entry.isSecret = row.boolean(QStringLiteral("is_secret"));
    const auto tags = row.optionalText(QStringLiteral("tags"));
    entry.tags = tags ? decodeTextList(*tags) : QStringList();
    entry.createdAt = readDate(row, QStringLiteral("created_at"));
    entry.updatedAt = readDate(row, QStringLiteral("updated_at"));
    entry.createdBy = row.text(QStringLiteral("created_by"));
    return entry;
}

StoredColumns EnvVaultEntry::encode() const
{
    return {
        {QStringLiteral("id"), storedText(id)},
        {QStringLiteral("name"), storedText(name)},
        {QStringLiteral("environment"), storedText(rawValue(environment))},
        {QStringLiteral("description"), storedText(description)},
        {QStringLiteral("is_secret"), storedBoolean(isSecret)},
        {QStringLiteral("tags"), storedList(tags)},
        {QStringLiteral("created_at"), storedDate(createdAt)},
        {QStringLiteral("updated_at"), storedDate(updatedAt)},
        {QStringLiteral("created_by"), storedText(createdBy)},
    };
}

QString EnvVaultEntry::keychainKey() const { return keychainKey(id, environment); }

QString EnvVaultEntry::keychainKey(const QString& id, VaultEnvironment environment)
{
    return QStringLiteral("pellory.envvault.") + id + u'.' + rawValue(environment);
}

QList<EnvVaultEntry> fetchAllEnvVaultEntries(DatabaseConnection& connection)
{
    return fetchAllRecords<EnvVaultEntry>(connection, {RecordOrder{QStringLiteral("name")}});
}

// ---- EnvVaultHistory ----------------------------------------------------------

EnvVaultHistory EnvVaultHistory::fromRow(const DatabaseRow& row)
{
    EnvVaultHistory history;
    history.id = row.text(QStringLiteral("id"));
    history.entryId = row.text(QStringLiteral("entry_id"));
    history.environment = readEnvironment(row);
    history.changedAt = readDate(row, QStringLiteral("changed_at"));
    history.changedBy = row.text(QStringLiteral("changed_by"));
    const auto type = row.optionalText(QStringLiteral("change_type"));
    history.changeType = type ? vaultChangeTypeFromRaw(*type).value_or(VaultChangeType::updated) : VaultChangeType::updated;
    history.note = row.text(QStringLiteral("note"));
    return history;
}

StoredColumns EnvVaultHistory::encode() const
{
    return {
        {QStringLiteral("id"), storedText(id)},
        {QStringLiteral("entry_id"), storedText(entryId)},
        {QStringLiteral("environment"), storedText(rawValue(environment))},
        {QStringLiteral("changed_at"), storedDate(changedAt)},
        {QStringLiteral("changed_by"), storedText(changedBy)},
        {QStringLiteral("change_type"), storedText(rawValue(changeType))},
        {QStringLiteral("note"), storedText(note)},
    };
}

QList<EnvVaultHistory> EnvVaultHistory::forEntry(DatabaseConnection& connection, const QString& entryId)
{
    QList<EnvVaultHistory> rows;
    // The fixed-width UTC text sorts in time, milliseconds included.
    connection.forEachRow(QStringLiteral("SELECT * FROM envvault_history WHERE entry_id = ? ORDER BY changed_at DESC"),
                          {storedText(entryId)}, [&rows](const DatabaseRow& row) {
                              rows.append(fromRow(row));
                              return true;
                          });
    return rows;
}

// ---- EnvVaultProjectLink ------------------------------------------------------

EnvVaultProjectLink EnvVaultProjectLink::fromRow(const DatabaseRow& row)
{
    EnvVaultProjectLink link;
    link.id = row.text(QStringLiteral("id"));
    link.entryId = row.text(QStringLiteral("entry_id"));
    link.projectId = row.optionalText(QStringLiteral("project_id"));
    link.projectLabel = row.text(QStringLiteral("project_label"));
    link.autoDetected = row.boolean(QStringLiteral("auto_detected"));
    link.createdAt = readDate(row, QStringLiteral("created_at"));
    return link;
}

StoredColumns EnvVaultProjectLink::encode() const
{
    return {
        {QStringLiteral("id"), storedText(id)},
        {QStringLiteral("entry_id"), storedText(entryId)},
        {QStringLiteral("project_id"), storedText(projectId)},
        {QStringLiteral("project_label"), storedText(projectLabel)},
        {QStringLiteral("auto_detected"), storedBoolean(autoDetected)},
        {QStringLiteral("created_at"), storedDate(createdAt)},
    };
}

QList<EnvVaultProjectLink> EnvVaultProjectLink::forEntry(DatabaseConnection& connection, const QString& entryId)
{
    QList<EnvVaultProjectLink> rows;
    connection.forEachRow(QStringLiteral("SELECT * FROM envvault_project_links WHERE entry_id = ?"), {storedText(entryId)},
                          [&rows](const DatabaseRow& row) {
                              rows.append(fromRow(row));
                              return true;
                          });
    return rows;
}

} // namespace pellory::data
