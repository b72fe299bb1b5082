#pragma once

#include <QSet>
#include <QString>

namespace pellory::agents {

// The manifest sent when an agent made from an engine template is granted
// vault folders: the app's own manifest of that name (or a two-line one) with
// the name override, the vault tools and the folder lists written in. Texts
// from the user go in as escaped TOML strings.
struct VaultManifestInput {
    QString templateName;
    QString nameOverride;
    QSet<QString> readFolders;
    QSet<QString> writeFolders;
};

[[nodiscard]] QString buildVaultManifest(const VaultManifestInput& input, const QString& resourceRoot = QStringLiteral(":/Agents"));

} // namespace pellory::agents
