#include "core/files/AtomicFile.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <sys/stat.h>

using namespace pellory;
using pellory::test::ScratchDir;

namespace {

mode_t modeOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A wide-open umask for one test, so a mode the writer does not set itself shows.
class OpenUmask {
public:
    OpenUmask() : m_old(::umask(0)) {}
    ~OpenUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

} // namespace

TEST(AtomicFile, ExistingFileKeepsItsMode)
{
    ScratchDir dir;
    const QString path = dir.filePath(QStringLiteral("config.toml"));
    writeFile(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);

    files::writeAtomically(path, "new contents");

    EXPECT_EQ(readFile(path), "new contents");
    EXPECT_EQ(modeOf(path), mode_t(0640));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left behind";
}

TEST(AtomicFile, NewSecretFileIsOwnerOnlyFromItsFirstByte)
{
    OpenUmask umask;
    ScratchDir dir;
    const QString path = dir.filePath(QStringLiteral("keys/secrets.env"));
    const QByteArray secret = "TOKEN=abc\n";
    mode_t modeWhileFilled = 0;
    qint64 sizeWhileFilled = -1;
    auto options = files::WriteOptions::secretFile(true);
    options.beforeCommit = [&](const QString& temporaryPath) {
        modeWhileFilled = modeOf(temporaryPath);
        sizeWhileFilled = QFileInfo(temporaryPath).size();
        EXPECT_FALSE(QFile::exists(path)) << "the target appears only with the rename";
    };

    files::writeAtomically(path, secret, options);

    EXPECT_EQ(sizeWhileFilled, secret.size());
    EXPECT_EQ(modeWhileFilled, mode_t(0600));
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("keys"))), mode_t(0700));
    EXPECT_EQ(readFile(path), secret);
}

TEST(AtomicFile, SecretRewriteNarrowsAWiderFile)
{
    ScratchDir dir;
    const QString path = dir.filePath(QStringLiteral("secrets.env"));
    writeFile(path, "A=1\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);

    files::writeAtomically(path, "A=2\n", files::WriteOptions::secretFile());

    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(readFile(path), "A=2\n");
}

TEST(AtomicFile, MissingFolderIsCreatedOnlyOnRequest)
{
    for (const bool secret : {false, true}) {
        ScratchDir dir;
        const QString path = dir.filePath(QStringLiteral("missing/file.json"));
        files::WriteOptions options;
        options.secret = secret;
        EXPECT_THROW(files::writeAtomically(path, "{}", options), files::FileWriteError);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));

        options.createFolder = true;
        files::writeAtomically(path, "{}", options);
        EXPECT_EQ(readFile(path), "{}");
    }
}

TEST(AtomicFile, UnparsableTargetIsLeftUntouched)
{
    ScratchDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    const QByteArray broken = "{\"theme\": \"dark\", ";
    writeFile(path, broken);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    bool edited = false;

    EXPECT_THROW(files::editJsonObject(path, [&](QJsonObject&) { edited = true; }), files::FileWriteError);

    EXPECT_FALSE(edited);
    EXPECT_EQ(readFile(path), broken);
    EXPECT_EQ(modeOf(path), mode_t(0640));
}

TEST(AtomicFile, NonObjectJsonIsRefusedToo)
{
    ScratchDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    writeFile(path, "[1, 2]");
    EXPECT_THROW(files::editJsonObject(path, [](QJsonObject& o) { o[QStringLiteral("a")] = 1; }),
                 files::FileWriteError);
    EXPECT_EQ(readFile(path), "[1, 2]");
}

TEST(AtomicFile, MemberWiseEditKeepsOtherMembers)
{
    ScratchDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    writeFile(path, R"({"theme": "dark", "hooks": {"a": [1, 2]}, "model": "old"})");

    files::editJsonObject(path, [](QJsonObject& object) { object[QStringLiteral("model")] = QStringLiteral("new"); });

    const QJsonObject result = QJsonDocument::fromJson(readFile(path)).object();
    EXPECT_EQ(result.value(QStringLiteral("model")).toString(), QStringLiteral("new"));
    EXPECT_EQ(result.value(QStringLiteral("theme")).toString(), QStringLiteral("dark"));
    EXPECT_EQ(result.value(QStringLiteral("hooks")).toObject().value(QStringLiteral("a")).toArray().size(), 2);
}

TEST(AtomicFile, MemberWiseEditOfAMissingFileStartsEmpty)
{
    ScratchDir dir;
    const QString path = dir.filePath(QStringLiteral("new.json"));
    files::editJsonObject(path, [](QJsonObject& object) { object[QStringLiteral("k")] = true; });
    EXPECT_TRUE(QJsonDocument::fromJson(readFile(path)).object().value(QStringLiteral("k")).toBool());
}
