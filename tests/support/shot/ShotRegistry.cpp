#include "ShotRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>

namespace pellory::shot {

std::map<QString, ShotEntry>& registry()
{
    static std::map<QString, ShotEntry> entries;
    return entries;
}

ShotRegistrar::ShotRegistrar(const char* name, const char* description, ShotFactory factory)
{
    registry()[QString::fromUtf8(name)] = ShotEntry{QString::fromUtf8(description), std::move(factory)};
}

QString ShotContext::startEngine()
{
    const QString stateDir = QDir(homeDir).filePath(QStringLiteral(".marrowby"));
    QDir().mkpath(stateDir);
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(QDir(binDir).filePath(QStringLiteral("marrowby")));
    process->setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--state-dir"), stateDir});
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start();
    if (!process->waitForStarted(5000)) {
        std::fprintf(stderr, "pellory-shot: cannot start marrowby: %s\n", qPrintable(process->errorString()));
        return {};
    }
    static const QRegularExpression listening(QStringLiteral("127\\.0\\.0\\.1:(\\d+)"));
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        process->waitForReadyRead(200);
        output += process->readAllStandardOutput();
        const auto match = listening.match(QString::fromUtf8(output));
        if (match.hasMatch()) {
            QFile tokenFile(QDir(stateDir).filePath(QStringLiteral("api-token")));
            if (tokenFile.open(QIODevice::ReadOnly))
                engineToken = QString::fromUtf8(tokenFile.readAll()).trimmed();
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, process, [process] {
                process->terminate();
                process->waitForFinished(3000);
            });
            return QStringLiteral("http://127.0.0.1:%1").arg(match.captured(1));
        }
    }
    std::fprintf(stderr, "pellory-shot: marrowby did not report its port\n");
    process->kill();
    return {};
}

QObject* createQml(ShotContext& ctx, const QString& url, const QVariantMap& initialProperties)
{
    QQmlComponent component(ctx.engine, QUrl(url));
    if (component.isError()) {
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component.errorString()));
        return nullptr;
    }
    QObject* object = component.createWithInitialProperties(initialProperties);
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component.errorString()));
    return object;
}

bool waitForProperty(QObject* object, const char* property, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (object && !object->property(property).toBool()) {
        if (clock.elapsed() > timeoutMs) {
            std::fprintf(stderr, "pellory-shot: warning: '%s' still false after %d ms\n", property, timeoutMs);
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return object != nullptr;
}

} // namespace pellory::shot
