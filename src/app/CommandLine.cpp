#include "app/CommandLine.h"

#include "core/AppInfo.h"

#include <QCommandLineParser>

namespace pellory {

CommandLineResult parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("%1 gathers your agents, projects, services and tools into one window.")
            .arg(appinfo::applicationName()));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("url"), QStringLiteral("pellory:// links to open."), QStringLiteral("[url...]"));

    CommandLineResult result;
    if (!parser.parse(arguments)) {
        result.action = CommandLineResult::Action::PrintAndExit;
        result.exitCode = 2;
        result.output = parser.errorText() + QLatin1Char('\n');
        return result;
    }
    if (parser.isSet(help)) {
        result.action = CommandLineResult::Action::PrintAndExit;
        result.output = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("pellory"));
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLineResult::Action::PrintAndExit;
        result.output = appinfo::applicationName() + QLatin1Char(' ') + appinfo::version() + QLatin1Char('\n');
        return result;
    }
    result.urls = parser.positionalArguments();
    return result;
}

} // namespace pellory
