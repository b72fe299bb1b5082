#include "support/GitFixture.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace pellory::test {

namespace {

QString dateAfter(int seconds)
{
    const auto start = QDateTime::fromString(QString::fromLatin1(GitFixture::kFixedDate), Qt::ISODate);
    return start.addSecs(seconds).toUTC().toString(Qt::ISODate);
}

QByteArray numberedLines(const QByteArray& prefix, int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += prefix + QByteArray::number(i) + '\n';
    return text;
}

} // namespace

GitFixture::GitFixture()
{
    const QString config = path(QStringLiteral("gitconfig"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << config.toStdString();
    } else {
        file.write(QByteArray("[user]\n\tname = ") + kUserName + "\n\temail = " + kUserEmail + "\n"
                   "[init]\n\tdefaultBranch = main\n"
                   "[core]\n\tautocrlf = false\n\tfileMode = true\n"
                   "[commit]\n\tgpgsign = false\n"
                   "[tag]\n\tgpgsign = false\n"
                   "[advice]\n\tdetachedHead = false\n"
                   "[merge]\n\tconflictStyle = merge\n"
                   "[protocol \"file\"]\n\tallow = always\n");
    }
    setEnvironment("GIT_CONFIG_GLOBAL", QFile::encodeName(config));
    setEnvironment("GIT_CONFIG_NOSYSTEM", "1");
    setEnvironment("GIT_AUTHOR_DATE", kFixedDate);
    setEnvironment("GIT_COMMITTER_DATE", kFixedDate);
    setEnvironment("GIT_AUTHOR_NAME", kUserName);
    setEnvironment("GIT_AUTHOR_EMAIL", kUserEmail);
    setEnvironment("GIT_COMMITTER_NAME", kUserName);
    setEnvironment("GIT_COMMITTER_EMAIL", kUserEmail);
}

GitFixture::~GitFixture()
{
    for (auto it = m_savedEnvironment.cbegin(); it != m_savedEnvironment.cend(); ++it) {
        if (it.value())
            qputenv(it.key().constData(), *it.value());
        else
            qunsetenv(it.key().constData());
    }
}

void GitFixture::setEnvironment(const char* name, const QByteArray& value)
{
    const QByteArray key(name);
    if (!m_savedEnvironment.contains(key))
        m_savedEnvironment.insert(key, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    qputenv(name, value);
}

QString GitFixture::git(const QString& dir, const QStringList& args, int* exitCode)
{
    const QString date = dateAfter(++m_tick);
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GIT_AUTHOR_DATE"), date);
    environment.insert(QStringLiteral("GIT_COMMITTER_DATE"), date);
    environment.insert(QStringLiteral("GIT_TERMINAL_PROMPT"), QStringLiteral("0"));
    QProcess process;
    process.setProgram(QStringLiteral("/usr/bin/git"));
    process.setArguments(args);
    process.setWorkingDirectory(dir);
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << "git " << args.join(QLatin1Char(' ')).toStdString() << " did not finish";
        process.kill();
        process.waitForFinished();
        if (exitCode)
            *exitCode = -1;
        return {};
    }
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    if (exitCode)
        *exitCode = code;
    else if (code != 0)
        ADD_FAILURE() << "git " << args.join(QLatin1Char(' ')).toStdString() << " in " << dir.toStdString()
                      << " exited " << code << ": " << process.readAllStandardError().toStdString();
    return output;
}

void GitFixture::writeFile(const QString& repo, const QString& relativePath, const QByteArray& content)
{
    const QString target = QDir(repo).filePath(relativePath);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "cannot write " << target.toStdString();
        return;
    }
    file.write(content);
}

QByteArray GitFixture::readFile(const QString& repo, const QString& relativePath) const
{
    QFile file(QDir(repo).filePath(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString GitFixture::commitAll(const QString& repo, const QString& message)
{
    git(repo, {QStringLiteral("add"), QStringLiteral("-A")});
    git(repo, {QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), message});
    return head(repo);
}

QString GitFixture::head(const QString& repo)
{
    return git(repo, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")}).trimmed();
}

QString GitFixture::initRepo(const QString& name)
{
    const QString repo = path(name);
    QDir().mkpath(repo);
    git(repo, {QStringLiteral("init"), QStringLiteral("-q")});
    writeFile(repo, QStringLiteral("README.md"), "# Fixture\n");
    commitAll(repo, QStringLiteral("Initial commit"));
    return repo;
}

QString GitFixture::bareUpstream(const QString& name)
{
    const QString repo = path(name);
    QDir().mkpath(repo);
    git(repo, {QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("--bare")});
    return repo;
}

QString GitFixture::cloneOf(const QString& upstream, const QString& name)
{
    const QString repo = path(name);
    git(root(), {QStringLiteral("clone"), QStringLiteral("-q"), QStringLiteral("--"), upstream, repo});
    return repo;
}

GitFixture::ConflictRepo GitFixture::conflictRepo(const QString& name, ConflictOptions options)
{
    ConflictRepo result;
    result.path = initRepo(name);
    const QString& repo = result.path;
    result.base = "alpha\nbravo\ncharlie\ndelta\necho\nfoxtrot\ngolf\nhotel\n";
    result.ours = "alpha\nbravo on main\ncharlie\ndelta\necho\nfoxtrot\ngolf main\nhotel\n";
    result.theirs = "alpha\nbravo on feature\ncharlie\ndelta\necho\nfoxtrot\ngolf feature\nextra feature line\nhotel\n";

    writeFile(repo, result.file, result.base);
    if (options.binaryConflict)
        writeFile(repo, QStringLiteral("image.bin"), QByteArray("\x89PNG\0\0base", 10));
    if (options.deletedConflict)
        writeFile(repo, QStringLiteral("gone.txt"), "kept on main\n");
    commitAll(repo, QStringLiteral("Base"));

    git(repo, {QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("feature")});
    writeFile(repo, result.file, result.theirs);
    if (options.binaryConflict)
        writeFile(repo, QStringLiteral("image.bin"), QByteArray("\x89PNG\0\0feature", 13));
    if (options.deletedConflict)
        QFile::remove(QDir(repo).filePath(QStringLiteral("gone.txt")));
    commitAll(repo, QStringLiteral("Feature side"));

    git(repo, {QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("main")});
    writeFile(repo, result.file, result.ours);
    if (options.binaryConflict)
        writeFile(repo, QStringLiteral("image.bin"), QByteArray("\x89PNG\0\0main", 10));
    if (options.deletedConflict)
        writeFile(repo, QStringLiteral("gone.txt"), "changed on main\n");
    commitAll(repo, QStringLiteral("Main side"));

    const QString style = options.style == ConflictStyle::Diff3 ? QStringLiteral("diff3") : QStringLiteral("merge");
    int code = 0;
    git(repo, {QStringLiteral("-c"), QStringLiteral("merge.conflictStyle=") + style, QStringLiteral("merge"),
               QStringLiteral("--no-edit"), QStringLiteral("feature")},
        &code);
    if (code != 1)
        ADD_FAILURE() << "the fixture merge should stop with conflicts, git exited " << code;
    return result;
}

GitFixture::ChangesRepo GitFixture::changesRepo(const QString& name)
{
    ChangesRepo result;
    result.path = initRepo(name);
    const QString& repo = result.path;
    writeFile(repo, QStringLiteral("keep.txt"), numberedLines("keep line ", 10));
    writeFile(repo, QStringLiteral("old-name.txt"), numberedLines("moved line ", 20));
    writeFile(repo, QStringLiteral("image.bin"), QByteArray("\x00\x01\x02\x03\xff\xfe base", 11));
    writeFile(repo, QStringLiteral("script.sh"), "#!/bin/sh\necho fixture\n");
    QFile::setPermissions(QDir(repo).filePath(QStringLiteral("script.sh")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    result.base = commitAll(repo, QStringLiteral("Before the changes"));

    QByteArray keep = numberedLines("keep line ", 10);
    keep.replace("keep line 5\n", "keep line five\n");
    writeFile(repo, QStringLiteral("keep.txt"), keep);
    git(repo, {QStringLiteral("mv"), QStringLiteral("old-name.txt"), QStringLiteral("new-name.txt")});
    writeFile(repo, QStringLiteral("image.bin"), QByteArray("\x00\x01\x02\x03\xff\xfe head!", 12));
    QFile::setPermissions(QDir(repo).filePath(QStringLiteral("script.sh")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                              | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    writeFile(repo, QStringLiteral("empty.txt"), QByteArray());
    result.head = commitAll(repo, QStringLiteral("The changes"));
    return result;
}

QString GitFixture::fakeGit(const QString& name, const QString& body)
{
    const QString script = path(name);
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "cannot write " << script.toStdString();
        return script;
    }
    file.write("#!/bin/sh\n" + body.toUtf8() + "\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

} // namespace pellory::test
