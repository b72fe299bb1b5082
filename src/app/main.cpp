#include "app/CommandLine.h"
#include "core/AppInfo.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

#include <cstdio>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto command = pellory::parseCommandLine(arguments);
    if (command.action == pellory::CommandLineResult::Action::PrintAndExit) {
        std::fputs(command.output.toLocal8Bit().constData(), command.exitCode == 0 ? stdout : stderr);
        return command.exitCode;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(pellory::appinfo::applicationName());
    QApplication::setApplicationVersion(pellory::appinfo::version());
    QApplication::setOrganizationDomain(pellory::appinfo::organizationDomain());
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Pellory/App/Main.qml")));
    return app.exec();
}
