// A project's memory files: listing, reading, editing, saving and copying.
#include "tools/claudepanel/ClaudeFolders.h"
#include "tools/claudepanel/ClaudeMemoryModel.h"
#include "tools/claudepanel/ClaudePanelService.h"

#include "ClaudeLogFixture.h"
#include "core/settings/Settings.h"
#include "support/QmlScene.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <sys/stat.h>

Q_IMPORT_QML_PLUGIN(Pellory_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Pellory_ClaudePanelPlugin)

using namespace pellory;
using namespace pellory::claude;
using namespace pellory::test;
using namespace pellory::test::claudelogs;

namespace {

const QString folder = u"-home-ann-code-app"_qs;

class ClaudeMemory : public ::testing::Test {
protected:
    ScratchDir home;
    Settings settings{home.filePath(u"settings.ini"_qs)};
    QString memoryDir = home.filePath(u".claude/projects/"_qs) + folder + u"/memory"_qs;
    std::unique_ptr<ClaudePanelService> service;

    void SetUp() override
    {
        ASSERT_TRUE(writeFile(memoryDir + u"/MEMORY.md"_qs, "# Index\n- [Style](feedback_style.md)\n"));
        ASSERT_TRUE(writeFile(memoryDir + u"/user_role.md"_qs, "Ann is a **release manager**.\n"));
        ASSERT_TRUE(writeFile(memoryDir + u"/feedback_style.md"_qs, "Short answers.\n"));
        ASSERT_TRUE(writeFile(memoryDir + u"/notes.MD"_qs, "upper-case extension"));
        ASSERT_TRUE(writeFile(memoryDir + u"/notes.txt"_qs, "text"));
        ASSERT_TRUE(QDir().mkpath(memoryDir + u"/archive"_qs));
        ASSERT_TRUE(writeFile(home.filePath(u".claude/projects/"_qs) + folder + u"/s.jsonl"_qs,
                              userLine(u"2026-03-01T10:00:00Z"_qs, u"s"_qs) + '\n'));
        ASSERT_TRUE(writeFile(home.filePath(u".claude/projects/-home-ann-bare/s.jsonl"_qs),
                              userLine(u"2026-03-01T10:00:00Z"_qs, u"bare"_qs) + '\n'));
        service = std::make_unique<ClaudePanelService>(ClaudePanelService::Options{
            home.path(), home.filePath(u"cache.json"_qs), &settings, {}});
    }

    QString root() const { return service->projectsRoot(); }
};

QStringList names(const QStringList& paths)
{
    QStringList out;
    for (const QString& path : paths)
        out.append(QFileInfo(path).fileName());
    return out;
}

} // namespace

TEST_F(ClaudeMemory, ListsMarkdownFilesInCodePointOrder)
{
    EXPECT_EQ(names(service->listMemoryFiles(folder)),
              (QStringList{u"MEMORY.md"_qs, u"feedback_style.md"_qs, u"user_role.md"_qs}));
    EXPECT_TRUE(service->listMemoryFiles(u"-home-ann-bare"_qs).isEmpty());
    EXPECT_FALSE(service->readMemoryFile(folder, u"missing.md"_qs));
    EXPECT_EQ(service->readMemoryFile(folder, u"feedback_style.md"_qs), u"Short answers.\n"_qs);
}

TEST_F(ClaudeMemory, SaveRoundTripsAndKeepsTheMode)
{
    const QString path = memoryDir + u"/user_role.md"_qs;
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    const QString text = u"Ann ships on Thursdays. \u00e9\n"_qs;
    service->saveMemoryFile(folder, u"user_role.md"_qs, text);
    EXPECT_EQ(service->readMemoryFile(folder, u"user_role.md"_qs), text);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    service->saveMemoryFile(folder, u"project_new.md"_qs, u"new"_qs);
    EXPECT_TRUE(names(service->listMemoryFiles(folder)).contains(u"project_new.md"_qs));
}

TEST_F(ClaudeMemory, SavingWithoutAMemoryFolderFailsAndCreatesNothing)
{
    EXPECT_THROW(service->saveMemoryFile(u"-home-ann-bare"_qs, u"MEMORY.md"_qs, u"x"_qs), MemoryFileError);
    EXPECT_FALSE(QFileInfo::exists(root() + u"/-home-ann-bare/memory"_qs));
    EXPECT_THROW(service->saveMemoryFile(u"-home-ann-nowhere"_qs, u"MEMORY.md"_qs, u"x"_qs), MemoryFileError);
    EXPECT_FALSE(QFileInfo::exists(root() + u"/-home-ann-nowhere"_qs));
}

TEST(ClaudeMemoryIcons, FollowTheNamePrefixes)
{
    EXPECT_EQ(ClaudeMemoryModel::fileIcon(u"MEMORY.md"_qs), u"brain.head.profile"_qs);
    EXPECT_EQ(ClaudeMemoryModel::fileIcon(u"feedback_style.md"_qs), u"bubble.left.fill"_qs);
    EXPECT_EQ(ClaudeMemoryModel::fileIcon(u"project_x.md"_qs), u"folder.fill"_qs);
    EXPECT_EQ(ClaudeMemoryModel::fileIcon(u"reference_x.md"_qs), u"link"_qs);
    EXPECT_EQ(ClaudeMemoryModel::fileIcon(u"user_role.md"_qs), u"person.fill"_qs);
    EXPECT_EQ(ClaudeMemoryModel::fileIcon(u"User_role.md"_qs), u"doc.text"_qs);
    EXPECT_EQ(ClaudeMemoryModel::fileIcon(u"memory.md"_qs), u"doc.text"_qs);
}

TEST_F(ClaudeMemory, TheModelSelectsEditsSavesAndCancels)
{
    ClaudeMemoryModel model;
    model.setService(service.get());
    model.setFolderName(folder);
    model.loadFiles();
    EXPECT_EQ(model.memoryFiles(), (QStringList{u"MEMORY.md"_qs, u"feedback_style.md"_qs, u"user_role.md"_qs}));
    EXPECT_EQ(model.selectedFile(), u"MEMORY.md"_qs);
    EXPECT_EQ(model.selectedFileContent(), u"# Index\n- [Style](feedback_style.md)\n"_qs);

    // Cancel leaves the file alone; the next edit starts from the file's text.
    model.startEditing();
    model.setEditContent(u"scratch"_qs);
    model.cancelEditing();
    EXPECT_FALSE(model.isEditing());
    model.startEditing();
    EXPECT_EQ(model.editContent(), model.contentText());

    // Choosing another file drops the edit.
    model.setEditContent(u"dropped"_qs);
    model.selectFile(u"user_role.md"_qs);
    EXPECT_FALSE(model.isEditing());
    EXPECT_EQ(model.selectedFileContent(), u"Ann is a **release manager**.\n"_qs);

    model.startEditing();
    model.setEditContent(u"Ann leads releases.\n"_qs);
    model.saveEdit();
    EXPECT_FALSE(model.isEditing());
    EXPECT_FALSE(model.saveError());
    EXPECT_EQ(model.selectedFileContent(), u"Ann leads releases.\n"_qs);
    EXPECT_EQ(service->readMemoryFile(folder, u"user_role.md"_qs), u"Ann leads releases.\n"_qs);

    model.copyContent();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"Ann leads releases.\n"_qs);
}

TEST_F(ClaudeMemory, AFailedSaveKeepsTheEditAndShowsTheError)
{
    ClaudeMemoryModel model;
    model.setService(service.get());
    model.setFolderName(folder);
    model.loadFiles();
    model.startEditing();
    model.setEditContent(u"kept"_qs);
    ASSERT_TRUE(QDir(memoryDir).removeRecursively());
    model.saveEdit();
    EXPECT_TRUE(model.isEditing());
    EXPECT_TRUE(model.saveError());
    EXPECT_EQ(model.editContent(), u"kept"_qs);
    EXPECT_FALSE(QFileInfo::exists(memoryDir));
    model.cancelEditing();
    EXPECT_FALSE(model.saveError());
}

TEST_F(ClaudeMemory, AnUnreadableFileCannotBeEditedIntoAnEmptyOne)
{
    const QByteArray notUtf8("\xff\xfe broken", 9);
    ASSERT_TRUE(writeFile(memoryDir + u"/MEMORY.md"_qs, notUtf8));
    ClaudeMemoryModel model;
    model.setService(service.get());
    model.setFolderName(folder);
    model.loadFiles();
    EXPECT_EQ(model.selectedFile(), u"MEMORY.md"_qs);
    EXPECT_FALSE(model.selectedFileContent());
    EXPECT_FALSE(model.canEdit());
    model.startEditing();
    EXPECT_FALSE(model.isEditing());
    model.saveEdit();
    QFile file(memoryDir + u"/MEMORY.md"_qs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), notUtf8);
}

TEST_F(ClaudeMemory, WithoutMemoryMdNothingIsSelected)
{
    ASSERT_TRUE(QFile::remove(memoryDir + u"/MEMORY.md"_qs));
    ClaudeMemoryModel model;
    model.setService(service.get());
    model.setFolderName(folder);
    model.loadFiles();
    EXPECT_EQ(model.memoryFiles().size(), 2);
    EXPECT_FALSE(model.selectedFile());
    EXPECT_FALSE(model.selectedFileContent());
}

TEST_F(ClaudeMemory, AnotherProjectStartsFromNothing)
{
    ClaudeMemoryModel model;
    model.setService(service.get());
    model.setFolderName(folder);
    model.loadFiles();
    model.startEditing();
    model.setFolderName(u"-home-ann-bare"_qs);
    EXPECT_TRUE(model.memoryFiles().isEmpty());
    EXPECT_FALSE(model.selectedFile());
    EXPECT_FALSE(model.isEditing());
    EXPECT_TRUE(model.editContent().isEmpty());
}
