#pragma once

#include <QStringList>

#include <optional>

namespace pellory {

// What `pellory` does with its arguments before any window exists.
struct CommandLineResult {
    enum class Action { Run, PrintAndExit };
    Action action = Action::Run;
    int exitCode = 0;
    QString output;           // text for --help, --version or a usage error
    QStringList urls;         // pellory:// links handed over on the command line
};

// Parses without a QCoreApplication so --help and --version work without a display.
[[nodiscard]] CommandLineResult parseCommandLine(const QStringList& arguments);

} // namespace pellory
