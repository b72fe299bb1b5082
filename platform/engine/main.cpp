// marrowby: the local engine stand-in. Serves the engine's HTTP interface on
// 127.0.0.1 with its state in one folder; SIGTERM or SIGINT end it cleanly.
#include "Engine.h"
#include "Options.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int signalNumber)
{
    const char byte = char(signalNumber);
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// Turns SIGTERM and SIGINT into a quit of the event loop, so the engine
// closes its sockets and database before the process ends.
void installSignalHandlers(QCoreApplication& app)
{
    std::signal(SIGPIPE, SIG_IGN);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
        // Only a byte our handler wrote stops the engine; a wake-up without
        // one (an error, an end of file) must not.
        char byte = 0;
        const ssize_t n = ::read(signalPipe[0], &byte, 1);
        if (n == 0)
            notifier->setEnabled(false);
        if (n != 1)
            return;
        notifier->setEnabled(false);
        QTextStream(stderr) << "marrowby: stopping on signal " << int(byte) << Qt::endl;
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("marrowby"));
    QCoreApplication::setApplicationVersion(marrowby::Engine::version());
    QTextStream out(stdout);
    QTextStream err(stderr);

    QString error;
    const auto options = marrowby::parseOptions(QCoreApplication::arguments(), &error);
    if (!options) {
        err << "marrowby: " << error << "\n\n" << marrowby::usageText();
        return 2;
    }
    if (options->showHelp) {
        out << marrowby::usageText();
        return 0;
    }
    if (options->showVersion) {
        out << "marrowby " << marrowby::Engine::version() << '\n';
        return 0;
    }

    installSignalHandlers(app);
    marrowby::Engine engine(*options);
    QObject::connect(&engine, &marrowby::Engine::shutdownRequested, &app, [&err] {
        err << "marrowby: stopping at the request of POST /api/shutdown" << Qt::endl;
        QCoreApplication::quit();
    }, Qt::QueuedConnection);
    if (!engine.start(&error)) {
        err << "marrowby: " << error << '\n';
        return 1;
    }
    out << "marrowby listening on 127.0.0.1:" << engine.port() << Qt::endl;

    const int code = QCoreApplication::exec();
    engine.stop();
    err << "marrowby: stopped" << Qt::endl;
    return code;
}
