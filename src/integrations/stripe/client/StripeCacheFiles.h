#pragma once

// The files of the Stripe disk cache: <home>/.marrowby/cache/stripe, one
// folder per account named by a hash of its secret key (never the key), 0700
// folders and 0600 files, each file replaced whole.

#include <QByteArray>
#include <QString>

#include <optional>

namespace pellory::stripe {

[[nodiscard]] QString stripeCacheRoot(const QString& home);
// Lower-case hexadecimal SHA-256 of the key.
[[nodiscard]] QString accountFolderFor(const QString& secretKey);
// Creates the folder and its missing parents; the ones made here are 0700.
bool makePrivateFolders(const QString& path);
// Replaces the file atomically with 0600 permissions; false when it could not.
bool writePrivateFile(const QString& path, const QByteArray& bytes);
[[nodiscard]] std::optional<QByteArray> readFile(const QString& path);
void removeFolder(const QString& path);

} // namespace pellory::stripe
