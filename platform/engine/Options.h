#pragma once

#include "RequestHead.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace marrowby {

// What the command line, the environment and the configuration file decide.
struct Options {
    quint16 port = 4200;
    QString stateDir;
    QString configPath;  // empty when started without --config
    int keepAliveMs = 15000;  // comment line on idle event streams
    // Shorter in tests, so a test of a time-out need not wait for the real one.
    int headTimeoutMs = limits::headTimeoutMs;
    int idleTimeoutMs = limits::idleTimeoutMs;
    bool showHelp = false;
    bool showVersion = false;
};

// Reads `marrowby [start] [--config PATH] [--port N] [--state-dir DIR]`.
// The state directory is --state-dir, else the folder of --config, else
// MARROWBY_STATE_DIR, else ~/.marrowby. The port is --port, else the
// configuration's [server] port or api_listen, else 4200.
[[nodiscard]] std::optional<Options> parseOptions(const QStringList& arguments, QString* error);
[[nodiscard]] QString usageText();

} // namespace marrowby
