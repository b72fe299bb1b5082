#include "Options.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include <toml++/toml.h>

namespace marrowby {

namespace {

std::optional<quint16> parsePort(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 0 || value > 65535)
        return std::nullopt;
    return quint16(value);
}

// The port the configuration names, if any: [server] port wins over the
// top-level api_listen = "host:port" that the app writes.
std::optional<quint16> portFromConfig(const QString& path, QString* error)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    toml::table config;
    try {
        config = toml::parse_file(path.toStdString());
    } catch (const toml::parse_error& e) {
        *error = QStringLiteral("cannot read config %1: %2 (line %3)")
                     .arg(path, QString::fromUtf8(e.description().data(), qsizetype(e.description().size())))
                     .arg(e.source().begin.line);
        return std::nullopt;
    }
    if (const auto port = config["server"]["port"].value<int64_t>()) {
        if (*port < 0 || *port > 65535) {
            *error = QStringLiteral("config %1: [server] port %2 is out of range").arg(path).arg(*port);
            return std::nullopt;
        }
        return quint16(*port);
    }
    if (const auto listen = config["api_listen"].value<std::string>()) {
        const QString text = QString::fromStdString(*listen);
        const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
        const auto port = colon < 0 ? std::nullopt : parsePort(text.mid(colon + 1));
        if (!port) {
            *error = QStringLiteral("config %1: api_listen \"%2\" has no valid port").arg(path, text);
            return std::nullopt;
        }
        return port;
    }
    return std::nullopt;
}

} // namespace

QString usageText()
{
    return QStringLiteral(
        "Usage: marrowby [start] [--config PATH] [--port N] [--state-dir DIR]\n"
        "\n"
        "Local agent engine stand-in: serves the engine's HTTP interface on 127.0.0.1.\n"
        "\n"
        "  --config PATH     configuration file; its folder is the state directory\n"
        "  --port N          port to listen on (0 picks a free port; default 4200)\n"
        "  --state-dir DIR   state directory (default: $MARROWBY_STATE_DIR or ~/.marrowby)\n"
        "  --keepalive-ms N  keep-alive period of event streams (default 15000)\n"
        "  --head-timeout-ms N  time a client has to send a whole request head (default 10000)\n"
        "  --idle-timeout-ms N  silence after which a connection is closed (default 60000)\n"
        "  --help            show this text\n"
        "  --version         show the version\n");
}

std::optional<Options> parseOptions(const QStringList& arguments, QString* error)
{
    Options options;
    std::optional<quint16> port;
    QString stateDir;
    bool sawCommand = false;

    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString argument = arguments.at(i);
        QString inlineValue;
        bool hasInline = false;
        if (argument.startsWith(QLatin1String("--")) && argument.contains(QLatin1Char('='))) {
            inlineValue = argument.section(QLatin1Char('='), 1);
            argument = argument.section(QLatin1Char('='), 0, 0);
            hasInline = true;
        }
        auto takeValue = [&](QString* out) {
            if (hasInline) {
                *out = inlineValue;
                return true;
            }
            if (i + 1 >= arguments.size()) {
                *error = QStringLiteral("%1 needs a value").arg(argument);
                return false;
            }
            *out = arguments.at(++i);
            return true;
        };

        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.showHelp = true;
        } else if (argument == QLatin1String("--version")) {
            options.showVersion = true;
        } else if (argument == QLatin1String("--port")) {
            QString value;
            if (!takeValue(&value))
                return std::nullopt;
            port = parsePort(value);
            if (!port) {
                *error = QStringLiteral("invalid port \"%1\": expected a number from 0 to 65535").arg(value);
                return std::nullopt;
            }
        } else if (argument == QLatin1String("--keepalive-ms") || argument == QLatin1String("--head-timeout-ms")
                   || argument == QLatin1String("--idle-timeout-ms")) {
            QString value;
            if (!takeValue(&value))
                return std::nullopt;
            bool ok = false;
            const int ms = value.toInt(&ok);
            if (!ok || ms < 10) {
                *error = QStringLiteral("invalid %1 \"%2\": expected milliseconds, at least 10").arg(argument, value);
                return std::nullopt;
            }
            if (argument == QLatin1String("--keepalive-ms"))
                options.keepAliveMs = ms;
            else if (argument == QLatin1String("--head-timeout-ms"))
                options.headTimeoutMs = ms;
            else
                options.idleTimeoutMs = ms;
        } else if (argument == QLatin1String("--state-dir")) {
            if (!takeValue(&stateDir))
                return std::nullopt;
            if (stateDir.trimmed().isEmpty()) {
                *error = QStringLiteral("--state-dir needs a folder");
                return std::nullopt;
            }
        } else if (argument == QLatin1String("--config")) {
            if (!takeValue(&options.configPath))
                return std::nullopt;
            if (options.configPath.trimmed().isEmpty()) {
                *error = QStringLiteral("--config needs a file");
                return std::nullopt;
            }
        } else if (argument == QLatin1String("start") && !sawCommand) {
            sawCommand = true;
        } else {
            *error = QStringLiteral("unknown argument \"%1\"").arg(arguments.at(i));
            return std::nullopt;
        }
    }
    if (options.showHelp || options.showVersion)
        return options;

    if (!stateDir.isEmpty())
        options.stateDir = stateDir;
    else if (!options.configPath.isEmpty())
        options.stateDir = QFileInfo(options.configPath).absolutePath();
    else if (const QString env = qEnvironmentVariable("MARROWBY_STATE_DIR").trimmed(); !env.isEmpty())
        options.stateDir = env;
    else
        options.stateDir = QDir::home().filePath(QStringLiteral(".marrowby"));
    options.stateDir = QDir(options.stateDir).absolutePath();

    if (!port && !options.configPath.isEmpty()) {
        QString configError;
        port = portFromConfig(options.configPath, &configError);
        if (!configError.isEmpty()) {
            *error = configError;
            return std::nullopt;
        }
    }
    if (port)
        options.port = *port;
    return options;
}

} // namespace marrowby
