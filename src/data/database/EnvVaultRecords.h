#pragma once

// The env vault's three tables as record values. A variable's value is never
// part of a record or a row: it lives only in the secret store, under the
// account that keychainKey() gives.

#include "data/database/DatabaseConnection.h"
#include "data/database/DatabaseRow.h"
#include "data/database/Records.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pellory::data {

enum class VaultEnvironment { development, staging, production, custom };
enum class VaultChangeType { created, updated, deleted, rotated };

[[nodiscard]] QString rawValue(VaultEnvironment environment);
[[nodiscard]] std::optional<VaultEnvironment> vaultEnvironmentFromRaw(QStringView raw);
// Every environment in its fixed order.
[[nodiscard]] const QList<VaultEnvironment>& allVaultEnvironments();
[[nodiscard]] QString rawValue(VaultChangeType type);
[[nodiscard]] std::optional<VaultChangeType> vaultChangeTypeFromRaw(QStringView raw);

struct EnvVaultEntry {
    QString id;
    QString name;
    VaultEnvironment environment = VaultEnvironment::development;
    QString description;
    bool isSecret = true;
    QStringList tags;
    QDateTime createdAt;
    QDateTime updatedAt;
    QString createdBy;

    static QString tableName() { return QStringLiteral("envvault_entries"); }
    [[nodiscard]] static EnvVaultEntry fromRow(const DatabaseRow& row);
    [[nodiscard]] StoredColumns encode() const;
    // "pellory.envvault.<id>.<environment>": built from the two fields that
    // never change, so editing the rest leaves the value where it is.
    [[nodiscard]] QString keychainKey() const;
    [[nodiscard]] static QString keychainKey(const QString& id, VaultEnvironment environment);

    friend bool operator==(const EnvVaultEntry&, const EnvVaultEntry&) = default;
};

struct EnvVaultHistory {
    QString id;
    QString entryId;
    VaultEnvironment environment = VaultEnvironment::development;
    QDateTime changedAt;
    QString changedBy;
    VaultChangeType changeType = VaultChangeType::updated;
    QString note;

    static QString tableName() { return QStringLiteral("envvault_history"); }
    [[nodiscard]] static EnvVaultHistory fromRow(const DatabaseRow& row);
    [[nodiscard]] StoredColumns encode() const;
    // The entry's rows, newest first.
    [[nodiscard]] static QList<EnvVaultHistory> forEntry(DatabaseConnection& connection, const QString& entryId);

    friend bool operator==(const EnvVaultHistory&, const EnvVaultHistory&) = default;
};

struct EnvVaultProjectLink {
    QString id;
    QString entryId;
    std::optional<QString> projectId;
    QString projectLabel;
    bool autoDetected = false; // a suggestion that waits for the user
    QDateTime createdAt;

    static QString tableName() { return QStringLiteral("envvault_project_links"); }
    [[nodiscard]] static EnvVaultProjectLink fromRow(const DatabaseRow& row);
    [[nodiscard]] StoredColumns encode() const;
    // The entry's rows in the table's own order.
    [[nodiscard]] static QList<EnvVaultProjectLink> forEntry(DatabaseConnection& connection, const QString& entryId);

    friend bool operator==(const EnvVaultProjectLink&, const EnvVaultProjectLink&) = default;
};

// Every entry ordered by name (byte-wise, so upper case before lower case).
[[nodiscard]] QList<EnvVaultEntry> fetchAllEnvVaultEntries(DatabaseConnection& connection);

} // namespace pellory::data

Q_DECLARE_TYPEINFO(pellory::data::EnvVaultEntry, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(pellory::data::EnvVaultHistory, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(pellory::data::EnvVaultProjectLink, Q_RELOCATABLE_TYPE);
