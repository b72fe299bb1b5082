#pragma once

#include "data/database/EnvVaultRecords.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace pellory::envvault {

// What the typed name becomes: upper case, each space an underscore.
[[nodiscard]] QString normaliseVariableName(const QString& typed);
// Adds the typed tag (blanks trimmed, lower case) unless it is empty or
// present; returns whether it was added.
bool addTypedTag(QStringList& tags, const QString& typed);
// The rows' and pills' words for an environment: "raw", "label"
// ("Development"), "badge" ("DEV") and "tone" (the palette colour's name).
[[nodiscard]] QVariantMap environmentPresentation(data::VaultEnvironment environment);
// An entry as the views read it.
[[nodiscard]] QVariantMap entryRow(const data::EnvVaultEntry& entry);

} // namespace pellory::envvault
