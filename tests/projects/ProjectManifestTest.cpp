// The project manifest file in real temporary folders.

#include "projects/ProjectManifest.h"

#include "data/database/Records.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace pellory;
using pellory::projects::ProjectManifest;

namespace {

const QDateTime kNow = QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30, 999), Qt::UTC);

QByteArray readFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

ProjectManifest minimal(const QString& createdAt = QStringLiteral("2026-03-04T10:20:30Z"))
{
    ProjectManifest manifest;
    manifest.title = QStringLiteral("Acme");
    manifest.createdAt = createdAt;
    return manifest;
}

} // namespace

TEST(ProjectManifestTest, FullManifestFromAProjectEqualsTheGoldenFile)
{
    data::HVProject project;
    project.name = QStringLiteral("Acme Site");
    project.description = QStringLiteral("Shop \"front\" end");
    project.remoteURL = QStringLiteral("https://github.com/acme/site.git");
    project.vercelProjectId = QStringLiteral("prj_4");
    project.netlifyProjectId = QStringLiteral("nf-2");
    project.railwayProjectId = QStringLiteral("rw-3");
    project.firebaseProjectId = QStringLiteral("fb-1");
    const ProjectManifest manifest = ProjectManifest::fromProject(project, kNow);

    test::ScratchDir dir;
    ProjectManifest::write(manifest, dir.path());
    EXPECT_EQ(readFile(ProjectManifest::filePath(dir.path())),
              readFile(QStringLiteral(PELLORY_PROJECTS_FIXTURES_DIR "/full-manifest.json")));
    EXPECT_EQ(ProjectManifest::decode(readFile(ProjectManifest::filePath(dir.path()))), manifest);
}

TEST(ProjectManifestTest, MinimalManifestHasExactlyThreeKeysInOrder)
{
    EXPECT_EQ(minimal().encoded(),
              QByteArray("{\n  \"createdAt\" : \"2026-03-04T10:20:30Z\",\n  \"description\" : \"\",\n  \"title\" : \"Acme\"\n}"));
}

TEST(ProjectManifestTest, SlashesAndControlCharactersAreEscapedAndReadBack)
{
    ProjectManifest manifest = minimal();
    manifest.repoURL = QStringLiteral("git@host:a/b/c.git");
    manifest.description = QStringLiteral("line\nnext\ttab \\ é\x01");
    const QByteArray bytes = manifest.encoded();
    EXPECT_TRUE(bytes.contains(R"("repoURL" : "git@host:a\/b\/c.git")")) << bytes.constData();
    EXPECT_TRUE(bytes.contains(R"(line\nnext\ttab \\ )")) << bytes.constData();
    EXPECT_TRUE(bytes.contains(R"(\u0001)")) << bytes.constData();
    EXPECT_EQ(ProjectManifest::decode(bytes), manifest);
}

TEST(ProjectManifestTest, WriteCreatesAMissingProjectFolderAndItsMarrowbyFolder)
{
    test::ScratchDir dir;
    const QString folder = dir.filePath(QStringLiteral("not/yet/here"));
    ProjectManifest::write(minimal(), folder);
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/.marrowby")).isDir());
    EXPECT_EQ(readFile(ProjectManifest::filePath(folder)), minimal().encoded());
}

TEST(ProjectManifestTest, WriteReplacesTheWholeFileIncludingItsCreationTime)
{
    test::ScratchDir dir;
    writeFile(ProjectManifest::filePath(dir.path()),
              R"({"title":"Old","description":"","createdAt":"2020-01-01T00:00:00Z","extra":1})");
    ProjectManifest::write(minimal(), dir.path());
    EXPECT_EQ(readFile(ProjectManifest::filePath(dir.path())), minimal().encoded());
}

TEST(ProjectManifestTest, WriteFailsWhenTheFolderCannotBeMade)
{
    test::ScratchDir dir;
    writeFile(dir.filePath(QStringLiteral("file")), "x");
    EXPECT_THROW(ProjectManifest::write(minimal(), dir.filePath(QStringLiteral("file"))), std::exception);
}

struct UpdateCase {
    const char* name;
    std::optional<QByteArray> existing;
    QString expectedCreatedAt;
};

void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.name; }

class ManifestUpdateTest : public ::testing::TestWithParam<UpdateCase> { };

TEST_P(ManifestUpdateTest, KeepsOnlyAReadableCreationTime)
{
    const UpdateCase& c = GetParam();
    test::ScratchDir dir;
    if (c.existing)
        writeFile(ProjectManifest::filePath(dir.path()), *c.existing);
    ProjectManifest given = minimal(QStringLiteral("2026-03-04T10:20:30Z"));
    given.description = QStringLiteral("new");
    ProjectManifest::update(given, dir.path());

    ProjectManifest expected = given;
    expected.createdAt = c.expectedCreatedAt;
    // Unknown keys of the old file are gone.
    EXPECT_EQ(readFile(ProjectManifest::filePath(dir.path())), expected.encoded());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ManifestUpdateTest,
    ::testing::Values(
        UpdateCase{"noFile", std::nullopt, "2026-03-04T10:20:30Z"},
        UpdateCase{"olderKept",
                   R"({"title":"T","description":"D","createdAt":"2019-05-06T07:08:09Z","extra":"gone"})",
                   "2019-05-06T07:08:09Z"},
        UpdateCase{"notJson", "not json at all", "2026-03-04T10:20:30Z"},
        UpdateCase{"noTitle", R"({"description":"D","createdAt":"2019-05-06T07:08:09Z"})", "2026-03-04T10:20:30Z"},
        UpdateCase{"numberTitle", R"({"title":3,"description":"D","createdAt":"2019-05-06T07:08:09Z"})",
                   "2026-03-04T10:20:30Z"},
        UpdateCase{"array", "[1,2]", "2026-03-04T10:20:30Z"}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });
