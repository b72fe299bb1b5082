#pragma once

// Libraries the app opens on first use instead of linking: what they pull in
// (Qt Multimedia and its audio chain, Qt Charts, …) is then neither loaded nor
// bound at launch.

#include <QString>
#include <QStringList>

namespace pellory::modules {

// Where the library `fileName` is looked for, in order: beside the
// executable, in ../lib/pellory of an installed tree, in the folder
// PELLORY_BIN_DIR names (tests), then `buildPath`, where the build put it.
[[nodiscard]] QStringList libraryPaths(const QString& fileName, const QString& buildPath);

// Opens the first of `paths` that loads and returns its exported function
// `symbol` (C linkage); null, with the reasons in `error`, when none has it.
// A library opened stays open until the process ends.
[[nodiscard]] void* resolveFromFirst(const QStringList& paths, const char* symbol, QString* error = nullptr);

} // namespace pellory::modules
