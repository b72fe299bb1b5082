// The main of a fuzz target in the ordinary build: feeds every file of the
// folders (or files) named on the command line to the target once, in name
// order, so the corpus, crashes found earlier included, replays as a test
// without clang. A failing input names itself before the process ends.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// The input being run, for the signal handler.
char currentInput[4096] = "";

void say(const char* text)
{
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, text, std::strlen(text));
}

void onFatalSignal(int signal)
{
    say(signal == SIGALRM ? "\ncorpus run: input did not finish in time: " : "\ncorpus run: input failed: ");
    say(currentInput);
    say("\n");
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

// Guards the shared machine against an input that makes a reader grow without
// bound: it fails here quickly instead of eating memory until the time-out.
void limitMemory()
{
    constexpr rlim_t limit = rlim_t(4) << 30;
    rlimit current{};
    if (::getrlimit(RLIMIT_AS, &current) == 0 && (current.rlim_cur == RLIM_INFINITY || current.rlim_cur > limit)) {
        current.rlim_cur = limit;
        ::setrlimit(RLIMIT_AS, &current);
    }
}

QStringList inputsOf(const QString& path)
{
    const QFileInfo info(path);
    if (info.isFile())
        return {info.absoluteFilePath()};
    QStringList files;
    const QDir dir(path);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
        files.append(entry.absoluteFilePath());
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    limitMemory();
    for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGALRM})
        std::signal(signal, onFatalSignal);

    // Seconds one input may take; far above any sound input's time.
    constexpr unsigned perInputSeconds = 20;
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        for (const QString& file : inputsOf(QString::fromLocal8Bit(argv[i]))) {
            QFile in(file);
            if (!in.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "corpus run: cannot read %s\n", qPrintable(file));
                return 1;
            }
            const QByteArray bytes = in.readAll();
            std::snprintf(currentInput, sizeof currentInput, "%s", QFile::encodeName(file).constData());
            ::alarm(perInputSeconds);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
            ::alarm(0);
            ++inputs;
        }
    }
    // A corpus run that ran nothing proves nothing.
    if (inputs == 0) {
        std::fprintf(stderr, "corpus run: no inputs found\n");
        return 1;
    }
    std::printf("corpus run: %d inputs passed\n", inputs);
    return 0;
}
