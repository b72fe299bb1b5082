#include "core/git/GitShell.h"

#include "core/async/Cancelled.h"
#include "core/async/Wait.h"
#include "core/text/CodePointOrder.h"
#include "core/time/Clock.h"
#include "core/time/InternetDateTime.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <memory>

namespace pellory::GitShell {

namespace {

const QString kDefaultExecutable = QStringLiteral("/usr/bin/git");

QString& executableOverride()
{
    static QString path;
    return path;
}

QString decodeUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {};
    return text;
}

QStringList nonEmptyLines(const QString& text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A decimal integer with an optional sign and nothing else (no spaces).
std::optional<qint64> strictInteger(QStringView text)
{
    qsizetype start = 0;
    if (!text.isEmpty() && (text.front() == QLatin1Char('+') || text.front() == QLatin1Char('-')))
        start = 1;
    if (start == text.size())
        return std::nullopt;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// The output of a run that may fail; a failure (not a cancel) gives empty text.
QCoro::Task<QString> runOrEmpty(QStringList args, std::optional<QString> in, std::stop_token stop)
{
    try {
        co_return co_await run(std::move(args), std::move(in), stop);
    } catch (const std::exception&) {
        co_return QString();
    }
}

QCoro::Task<> resolveSide(QString side, QString path, QString workingCopy, std::stop_token stop)
{
    QStringList args{QStringLiteral("checkout"), side, QStringLiteral("--"), path};
    co_await run(std::move(args), workingCopy, stop);
    co_await add(path, workingCopy, stop);
}

} // namespace

ShellError::ShellError(int code, QString output)
    : std::runtime_error((QStringLiteral("git exited ") + QString::number(code) + QStringLiteral(": ") + output).toStdString())
    , m_code(code)
    , m_output(std::move(output))
{
}

RefusedArgument::RefusedArgument(const QString& value)
    : std::runtime_error(QStringLiteral("\"%1\" was refused: a git reference or remote cannot start with \"-\".")
                             .arg(value)
                             .toStdString())
{
}

QString executable()
{
    const QString& path = executableOverride();
    return path.isEmpty() ? kDefaultExecutable : path;
}

void setExecutable(const QString& path)
{
    executableOverride() = path;
}

void requireNotOption(const QString& value)
{
    if (value.startsWith(QLatin1Char('-')))
        throw RefusedArgument(value);
}

QCoro::Task<QString> run(QStringList args, std::optional<QString> in, std::stop_token stop)
{
    checkCancelled(stop);
    auto process = std::make_unique<QProcess>();
    process->setProgram(executable());
    process->setArguments(args);
    if (in)
        process->setWorkingDirectory(*in);
    process->setStandardInputFile(QProcess::nullDevice());
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GIT_TERMINAL_PROMPT"), QStringLiteral("0"));
    process->setProcessEnvironment(environment);
    process->start();

    ProcessResult result;
    try {
        result = co_await waitProcess(process.get(), stop);
    } catch (const Cancelled&) {
        // The child got SIGKILL; let it be reaped when it reports its end
        // instead of blocking here in QProcess's destructor.
        if (process->state() != QProcess::NotRunning) {
            QProcess* dying = process.release();
            QObject::connect(dying, &QProcess::finished, dying, &QObject::deleteLater);
        }
        throw;
    }

    const QString output = decodeUtf8(process->readAllStandardOutput()) + decodeUtf8(process->readAllStandardError());
    if (!result.succeeded())
        throw ShellError(result.exitCode, output);
    co_return output;
}

QCoro::Task<QString> diff(QString base, QString head, int context, QString workingCopy, std::stop_token stop)
{
    requireNotOption(base);
    requireNotOption(head);
    QStringList args{QStringLiteral("diff"), QStringLiteral("--unified=%1").arg(context), QStringLiteral("--no-color"),
                     base + QStringLiteral("..") + head};
    co_return co_await runOrEmpty(std::move(args), workingCopy, stop);
}

QCoro::Task<QStringList> localBranches(QString workingCopy, std::stop_token stop)
{
    QStringList branchArgs{QStringLiteral("branch"), QStringLiteral("--format=%(refname:short)")};
    QStringList tagArgs{QStringLiteral("tag"), QStringLiteral("--list"), QStringLiteral("--sort=-creatordate")};
    QStringList remoteArgs{QStringLiteral("branch"), QStringLiteral("-r"), QStringLiteral("--format=%(refname:short)")};
    const QStringList branches = nonEmptyLines(co_await runOrEmpty(std::move(branchArgs), workingCopy, stop));
    const QStringList tags = nonEmptyLines(co_await runOrEmpty(std::move(tagArgs), workingCopy, stop));
    const QStringList remotes = nonEmptyLines(co_await runOrEmpty(std::move(remoteArgs), workingCopy, stop));

    QStringList names = branches;
    names += tags.mid(0, 20);
    names += remotes.mid(0, 20);
    names.removeDuplicates();
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return compareCodePoints(a, b) < 0; });
    co_return names;
}

QList<git::FileRevision> parseFileHistory(const QString& output)
{
    QList<git::FileRevision> revisions;
    const QStringList lines = output.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() >= 5 && fields[0].size() == 40) {
            git::FileRevision revision;
            revision.sha = fields[0];
            revision.message = fields[1];
            revision.authorName = fields[2];
            revision.authorEmail = fields[3];
            revision.date = time::parseInternetDateTime(fields[4], time::FractionalSeconds::Optional)
                                .value_or(time::now());
            revisions.append(revision);
            continue;
        }
        if (revisions.isEmpty() || fields.size() != 3)
            continue;
        const auto added = strictInteger(fields[0]);
        const auto removed = strictInteger(fields[1]);
        if (added && removed) {
            revisions.last().additions += *added;
            revisions.last().deletions += *removed;
        }
    }
    return revisions;
}

QCoro::Task<QList<git::FileRevision>> fileHistory(QString path, int limit, QString workingCopy, std::stop_token stop)
{
    QStringList args{QStringLiteral("log"), QStringLiteral("--follow"), QStringLiteral("--format=%H\t%s\t%an\t%ae\t%aI"),
                     QStringLiteral("--numstat"), QStringLiteral("-%1").arg(limit), QStringLiteral("--"), path};
    const QString output = co_await run(std::move(args), workingCopy, stop);
    co_return parseFileHistory(output);
}

QCoro::Task<QString> show(QString revision, QString path, QString workingCopy, std::stop_token stop)
{
    requireNotOption(revision);
    QStringList args{QStringLiteral("show"), revision + QLatin1Char(':') + path};
    co_return co_await run(std::move(args), workingCopy, stop);
}

QCoro::Task<QString> diffFiles(QString left, QString right, std::stop_token stop)
{
    QStringList args{QStringLiteral("diff"), QStringLiteral("--no-index"), QStringLiteral("--unified=5"),
                     QStringLiteral("--no-color"), QStringLiteral("--"), left, right};
    try {
        co_return co_await run(std::move(args), std::nullopt, stop);
    } catch (const ShellError& error) {
        // Status 1 is how git says the files differ, but also how it reports
        // a file it cannot read; only the former starts with a diff header.
        if (error.code() == 1 && error.output().startsWith(QStringLiteral("diff --git ")))
            co_return error.output();
    } catch (const std::exception&) {
    }
    co_return QString();
}

QCoro::Task<QStringList> conflictedFiles(QString workingCopy, std::stop_token stop)
{
    QStringList args{QStringLiteral("diff"), QStringLiteral("--name-only"), QStringLiteral("--diff-filter=U")};
    co_return nonEmptyLines(co_await runOrEmpty(std::move(args), workingCopy, stop));
}

QCoro::Task<> add(QString path, QString workingCopy, std::stop_token stop)
{
    QStringList args{QStringLiteral("add"), QStringLiteral("--"), path};
    co_await run(std::move(args), workingCopy, stop);
}

QCoro::Task<> commit(QString message, QString workingCopy, std::stop_token stop, QStringList paths)
{
    QStringList args{QStringLiteral("commit"), QStringLiteral("-m"), message};
    if (!paths.isEmpty())
        args << QStringLiteral("--") << paths;
    co_await run(args, workingCopy, stop);
}

QCoro::Task<> push(QString workingCopy, std::stop_token stop)
{
    QStringList args{QStringLiteral("push")};
    co_await run(std::move(args), workingCopy, stop);
}

QCoro::Task<> initRepository(QString folder, std::stop_token stop)
{
    QStringList args{QStringLiteral("init")};
    co_await run(std::move(args), folder, stop);
}

QCoro::Task<> clone(QString remote, QString destination, std::stop_token stop)
{
    requireNotOption(remote);
    QStringList args{QStringLiteral("clone"), QStringLiteral("--"), remote, destination};
    co_await run(std::move(args), std::nullopt, stop);
}

QCoro::Task<> resolveOurs(QString path, QString workingCopy, std::stop_token stop)
{
    QString side = QStringLiteral("--ours");
    co_await resolveSide(std::move(side), std::move(path), std::move(workingCopy), stop);
}

QCoro::Task<> resolveTheirs(QString path, QString workingCopy, std::stop_token stop)
{
    QString side = QStringLiteral("--theirs");
    co_await resolveSide(std::move(side), std::move(path), std::move(workingCopy), stop);
}

QCoro::Task<QString> currentBranch(std::optional<QString> workingCopy, std::stop_token stop)
{
    QStringList args{QStringLiteral("branch"), QStringLiteral("--show-current")};
    const QString output = co_await run(std::move(args), workingCopy, stop);
    co_return output.trimmed();
}

std::pair<int, int> parseAheadBehind(const QString& output)
{
    const QStringList pieces = output.trimmed().split(QLatin1Char('\t'), Qt::SkipEmptyParts);
    if (pieces.size() != 2)
        return {0, 0};
    const auto ahead = strictInteger(pieces[0]);
    const auto behind = strictInteger(pieces[1]);
    if (!ahead || !behind)
        return {0, 0};
    return {int(*ahead), int(*behind)};
}

QCoro::Task<std::pair<int, int>> aheadBehind(QString workingCopy, std::stop_token stop)
{
    QStringList args{QStringLiteral("rev-list"), QStringLiteral("--left-right"), QStringLiteral("--count"),
                     QStringLiteral("HEAD...@{upstream}")};
    co_return parseAheadBehind(co_await runOrEmpty(std::move(args), workingCopy, stop));
}

} // namespace pellory::GitShell
