// The workspace file manager and editor against real temporary folders.

#include "agents/workspace/WorkspaceFile.h"
#include "agents/workspace/WorkspaceFileEditorViewModel.h"
#include "agents/workspace/WorkspaceFileManagerViewModel.h"
#include "core/markdown/InlineMarkdown.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"
#include "ui/design/UrlOpener.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>
#include <QFile>
#include <QStringList>

namespace pellory::agents {
namespace {

using test::runTask;
using test::ScratchDir;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList namesOf(const QList<WorkspaceFile>& files)
{
    QStringList names;
    for (const WorkspaceFile& file : files)
        names << file.name();
    return names;
}

WorkspaceFile fileAt(const QString& path)
{
    return {QUuid::createUuid(), QUrl::fromLocalFile(path), false};
}

class WorkspaceManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager.setWorkspaceUrl(QUrl::fromLocalFile(dir.path()));
    }
    void load() { runTask(manager.loadFiles()); }
    void waitForEditor()
    {
        ASSERT_NE(manager.editor(), nullptr);
        ASSERT_TRUE(test::pollUntil([&] { return !manager.editor()->isLoading(); }));
    }
    int indexOf(const QString& name) const { return int(namesOf(manager.files()).indexOf(name)); }

    ScratchDir dir;
    WorkspaceFileManagerViewModel manager;
};

TEST(WorkspaceListing, FoldersFirstThenNamesWithoutCaseHidingDotFilesAndLinks)
{
    ScratchDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("Zeta"));
    QDir(dir.path()).mkdir(QStringLiteral("alpha"));
    QDir(dir.path()).mkdir(QStringLiteral(".git"));
    writeFile(dir.filePath(QStringLiteral("b.md")), "b");
    writeFile(dir.filePath(QStringLiteral("A.md")), "a");
    writeFile(dir.filePath(QStringLiteral(".hidden.md")), "h");
    QFile::link(dir.filePath(QStringLiteral("b.md")), dir.filePath(QStringLiteral("link.md")));
    QFile::link(dir.filePath(QStringLiteral("alpha")), dir.filePath(QStringLiteral("linked-folder")));
    QFile::link(dir.filePath(QStringLiteral("gone")), dir.filePath(QStringLiteral("broken.md")));

    const QList<WorkspaceFile> files = listWorkspaceDirectory(dir.path());
    EXPECT_EQ(namesOf(files), (QStringList{"alpha", "Zeta", "A.md", "b.md"}));
    EXPECT_TRUE(files.at(0).isDirectory);
    EXPECT_FALSE(files.at(2).isDirectory);
    EXPECT_NE(files.at(0).id, listWorkspaceDirectory(dir.path()).at(0).id) << "every listing makes new ids";
}

TEST(WorkspaceListing, MissingFolderIsEmpty)
{
    ScratchDir dir;
    EXPECT_TRUE(listWorkspaceDirectory(dir.filePath(QStringLiteral("nope"))).isEmpty());
}

TEST(WorkspaceFileIcon, ByLowerCasedExtension)
{
    const QList<std::pair<QString, QString>> cases = {
        {"a.md", "doc.text"},        {"a.TXT", "doc"},         {"a.json", "curlybraces"},
        {"a.yaml", "list.bullet.rectangle"}, {"a.yml", "list.bullet.rectangle"},
        {"a.toml", "gearshape.2"},   {"Makefile", "doc.fill"}, {"a.png", "doc.fill"},
    };
    for (const auto& [name, icon] : cases)
        EXPECT_EQ(fileAt("/w/" + name).iconName(), icon) << name.toStdString();
    EXPECT_EQ((WorkspaceFile{QUuid(), QUrl::fromLocalFile("/w/x.md"), true}).iconName(), "folder.fill");
}

TEST_F(WorkspaceManager, CreatesTrimmedNameWithMarkdownExtensionAndReloads)
{
    manager.setShowNewFileAlert(true);
    manager.setNewFileName(QStringLiteral("  notes \n"));
    manager.createFile();
    EXPECT_FALSE(manager.showNewFileAlert());
    EXPECT_TRUE(manager.newFileName().isEmpty());
    ASSERT_TRUE(test::pollUntil([&] { return !manager.isLoading() && indexOf("notes.md") >= 0; }));
    EXPECT_EQ(readFile(dir.filePath("notes.md")), QByteArray());
    EXPECT_EQ(manager.selectedFile(), std::nullopt) << "a new file is not selected";

    manager.setNewFileName(QStringLiteral("notes.TXT"));
    manager.createFile();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("notes.TXT")));
}

TEST_F(WorkspaceManager, BlankNameChangesNothing)
{
    manager.setNewFileName(QStringLiteral("   "));
    manager.createFile();
    EXPECT_FALSE(manager.hasError());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(WorkspaceManager, ExistingNameIsLeftIntact)
{
    writeFile(dir.filePath("keep.md"), "precious");
    manager.setNewFileName(QStringLiteral("keep.md"));
    manager.createFile();
    EXPECT_EQ(readFile(dir.filePath("keep.md")), QByteArray("precious"));
    EXPECT_TRUE(manager.errorText().startsWith("Could not create file: ")) << manager.errorText().toStdString();
}

TEST_F(WorkspaceManager, NamesOutsideTheFolderAreRefusedSubfoldersAllowed)
{
    for (const QString& name : {QStringLiteral("../x.md"), QStringLiteral("a/../../x.md"), dir.filePath("abs.md")}) {
        manager.setNewFileName(name);
        manager.createFile();
        EXPECT_TRUE(manager.errorText().startsWith("Could not create file: ")) << name.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(dir.path()).absolutePath() + "/x.md"));

    manager.setNewFileName(QStringLiteral("missing/x.md"));
    manager.createFile();
    EXPECT_TRUE(manager.errorText().startsWith("Could not create file: "));

    QDir(dir.path()).mkdir("sub");
    manager.setNewFileName(QStringLiteral("sub/x.md"));
    manager.createFile();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("sub/x.md")));
    ASSERT_TRUE(test::pollUntil([&] { return !manager.isLoading(); }));
    EXPECT_FALSE(manager.hasError()) << "the reload after a successful creation clears the message";
}

TEST_F(WorkspaceManager, CreatesMissingWorkspaceFolder)
{
    manager.setWorkspaceUrl(QUrl::fromLocalFile(dir.filePath("deep/work")));
    manager.setNewFileName(QStringLiteral("a"));
    manager.createFile();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("deep/work/a.md")));
}

TEST_F(WorkspaceManager, RevealDoesNotCreateOpenDoes)
{
    QStringList revealed;
    UrlOpener::shared().setRevealer([&](const QString& folder) { revealed << folder; });
    manager.setWorkspaceUrl(QUrl::fromLocalFile(dir.filePath("ws")));
    manager.revealCurrentDir();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("ws")));
    manager.openCurrentDir();
    EXPECT_TRUE(QFileInfo(dir.filePath("ws")).isDir());
    EXPECT_EQ(revealed, QStringList{dir.filePath("ws")});
    UrlOpener::shared().setRevealer({});
}

TEST_F(WorkspaceManager, CrumbsFollowFoldersAndHome)
{
    QDir(dir.path()).mkpath("x/y");
    load();
    manager.openFolder(indexOf("x"));
    ASSERT_TRUE(test::pollUntil([&] { return !manager.isLoading(); }));
    manager.openFolder(indexOf("y"));
    ASSERT_TRUE(test::pollUntil([&] { return !manager.isLoading(); }));
    ASSERT_EQ(manager.crumbs().size(), 2);
    EXPECT_EQ(manager.crumbs().at(0).toMap().value("name"), "x");
    EXPECT_FALSE(manager.crumbs().at(0).toMap().value("isLast").toBool());
    EXPECT_TRUE(manager.crumbs().at(1).toMap().value("isLast").toBool());

    manager.goToCrumb(0);
    ASSERT_TRUE(test::pollUntil([&] { return !manager.isLoading(); }));
    EXPECT_EQ(manager.pathStack().size(), 1);
    EXPECT_EQ(namesOf(manager.files()), QStringList{"y"});

    manager.goHome();
    ASSERT_TRUE(test::pollUntil([&] { return !manager.isLoading(); }));
    EXPECT_FALSE(manager.hasCrumbs());
    EXPECT_EQ(namesOf(manager.files()), QStringList{"x"});
}

TEST_F(WorkspaceManager, OverlappingReloadsShowTheLastFolder)
{
    QDir(dir.path()).mkpath("x");
    writeFile(dir.filePath("x/inner.md"), "");
    load();
    manager.openFolder(indexOf("x"));
    manager.goHome();
    ASSERT_TRUE(test::pollUntil([&] { return !manager.isLoading(); }));
    EXPECT_EQ(namesOf(manager.files()), QStringList{"x"});
}

TEST_F(WorkspaceManager, ReloadKeepsListedSelectionWithFreshEditorAndDropsOthers)
{
    writeFile(dir.filePath("a.md"), "one");
    QDir(dir.path()).mkdir("sub");
    load();
    manager.toggleSelection(indexOf("a.md"));
    waitForEditor();
    EXPECT_EQ(manager.editor()->text(), "one");
    writeFile(dir.filePath("a.md"), "two");
    load();
    waitForEditor();
    EXPECT_EQ(manager.selectedIndex(), indexOf("a.md"));
    EXPECT_EQ(manager.editor()->text(), "two") << "the editor reads the file again";

    manager.toggleSelection(indexOf("a.md"));
    EXPECT_EQ(manager.editor(), nullptr);
    manager.toggleSelection(indexOf("a.md"));
    manager.openFolder(indexOf("sub"));
    EXPECT_EQ(manager.selectedFile(), std::nullopt);
}

TEST_F(WorkspaceManager, DirtyEditorAsksBeforeLeavingAndCancelKeepsTheText)
{
    writeFile(dir.filePath("a.md"), "saved");
    writeFile(dir.filePath("b.md"), "");
    load();
    manager.toggleSelection(indexOf("a.md"));
    waitForEditor();
    manager.editor()->editText(QStringLiteral("typed"));

    manager.toggleSelection(indexOf("b.md"));
    EXPECT_EQ(manager.discardPrompt(), "Discard unsaved changes to a.md?");
    manager.cancelDiscard();
    EXPECT_TRUE(manager.discardPrompt().isEmpty());
    ASSERT_NE(manager.editor(), nullptr);
    EXPECT_EQ(manager.editor()->text(), "typed");
    EXPECT_EQ(manager.selectedFile()->name(), "a.md");

    manager.refresh();
    EXPECT_FALSE(manager.discardPrompt().isEmpty());
    manager.cancelDiscard();
    EXPECT_FALSE(manager.isLoading());

    manager.toggleSelection(indexOf("b.md"));
    manager.confirmDiscard();
    EXPECT_EQ(manager.selectedFile()->name(), "b.md");
    EXPECT_EQ(readFile(dir.filePath("a.md")), QByteArray("saved"));
}

class WorkspaceEditor : public ::testing::Test {
protected:
    ScratchDir dir;
};

TEST_F(WorkspaceEditor, EditableByLowerCasedExtension)
{
    const QList<std::pair<QString, bool>> cases = {
        {"README.MD", true}, {"a.txt", true},        {"a.json", true},  {"a.yaml", true}, {"a.yml", true},
        {"a.toml", true},    {"notes.markdown", false}, {"run.log", false}, {"Makefile", false}, {"image.png", false},
    };
    for (const auto& [name, editable] : cases)
        EXPECT_EQ(WorkspaceFileEditorViewModel::isEditableFile(fileAt("/w/" + name)), editable) << name.toStdString();
    EXPECT_TRUE(WorkspaceFileEditorViewModel(fileAt("/w/README.MD")).isMarkdown());
    EXPECT_FALSE(WorkspaceFileEditorViewModel(fileAt("/w/a.txt")).isMarkdown());
}

TEST_F(WorkspaceEditor, NonEditableFileIsNotRead)
{
    writeFile(dir.filePath("Makefile"), "all:\n");
    WorkspaceFileEditorViewModel editor(fileAt(dir.filePath("Makefile")));
    runTask(editor.load());
    EXPECT_FALSE(editor.isEditable());
    EXPECT_TRUE(editor.text().isEmpty());
    EXPECT_FALSE(editor.hasLoadError());
    EXPECT_FALSE(editor.canSave());
}

TEST_F(WorkspaceEditor, ReadFailuresKeepTextAndSayWhy)
{
    writeFile(dir.filePath("latin.md"), QByteArray("caf\xe9 cr\xe8me"));
    writeFile(dir.filePath("big.md"), QByteArray(6 * 1024 * 1024, 'a'));
    const QList<std::pair<QString, QString>> cases = {
        {"latin.md", "The file is not valid UTF-8 text."},
        {"big.md", "File too large to edit here"},
        {"missing.md", ""},
    };
    for (const auto& [name, reason] : cases) {
        WorkspaceFileEditorViewModel editor(fileAt(dir.filePath(name)));
        runTask(editor.load());
        ASSERT_TRUE(editor.hasLoadError()) << name.toStdString();
        if (!reason.isEmpty()) {
            EXPECT_EQ(editor.loadErrorText(), reason);
        }
        EXPECT_FALSE(editor.loadErrorText().isEmpty());
        EXPECT_TRUE(editor.text().isEmpty());
    }
}

TEST_F(WorkspaceEditor, EditMarksSaveClearsAndWritesUtf8)
{
    writeFile(dir.filePath("a.md"), "");
    WorkspaceFileEditorViewModel editor(fileAt(dir.filePath("a.md")));
    runTask(editor.load());
    EXPECT_FALSE(editor.isDirty());
    EXPECT_FALSE(editor.canSave());
    editor.setShowPreview(true);
    EXPECT_FALSE(editor.isDirty()) << "switching to the preview is no edit";
    editor.editText(QStringLiteral("ü"));
    EXPECT_TRUE(editor.isDirty());
    EXPECT_TRUE(editor.canSave());
    runTask(editor.save());
    EXPECT_FALSE(editor.isDirty());
    EXPECT_FALSE(editor.canSave());
    EXPECT_EQ(readFile(dir.filePath("a.md")), QByteArray("\xc3\xbc"));
}

TEST_F(WorkspaceEditor, ReadOnlyTargetKeepsMarkAndText)
{
    writeFile(dir.filePath("a.md"), "old");
    WorkspaceFileEditorViewModel editor(fileAt(dir.filePath("a.md")));
    runTask(editor.load());
    QFile::setPermissions(dir.filePath("a.md"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    editor.editText(QStringLiteral("new"));
    runTask(editor.save());
    EXPECT_TRUE(editor.saveErrorText().startsWith("Save failed: ")) << editor.saveErrorText().toStdString();
    EXPECT_TRUE(editor.isDirty());
    EXPECT_EQ(editor.text(), "new");
    EXPECT_EQ(readFile(dir.filePath("a.md")), QByteArray("old"));

    QFile::setPermissions(dir.filePath("a.md"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    runTask(editor.save());
    EXPECT_TRUE(editor.saveErrorText().isEmpty()) << "a new save clears the message first";
    EXPECT_FALSE(editor.isDirty());
}

TEST(InlineMarkdown, InlineMarkupOnlyWithLinesAndBlanksKept)
{
    const QString html = markdown::inlineToHtml(QStringLiteral("# h\n- item\n**w** and `c`  two"));
    EXPECT_EQ(html, "#&nbsp;h<br>-&nbsp;item<br><b>w</b>&nbsp;and&nbsp;<code>c</code>&nbsp;&nbsp;two");
    EXPECT_EQ(markdown::inlineToHtml("*e* ~~s~~ <b>"), "<i>e</i>&nbsp;<s>s</s>&nbsp;&lt;b&gt;");
    EXPECT_EQ(markdown::inlineToHtml("[x](https://a.example/p)"), "<a href=\"https://a.example/p\">x</a>");
    EXPECT_EQ(markdown::inlineToHtml("[x](file:///etc/passwd)"), "x");
    EXPECT_EQ(markdown::inlineToHtml("2 * 3 * 4"), "2&nbsp;*&nbsp;3&nbsp;*&nbsp;4");
}

// Walks the visual tree: rows made by a Repeater are not QObject children of the view.
QQuickItem* findItem(QObject* root, const QString& name)
{
    auto* item = qobject_cast<QQuickItem*>(root);
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

TEST(WorkspaceViews, ListEditPreviewAndEmptyStateLoadWithoutWarnings)
{
    ScratchDir dir;
    QDir(dir.path()).mkdir("docs");
    writeFile(dir.filePath("notes.md"), "# h\n**w**");
    writeFile(dir.filePath("Makefile"), "all:");
    test::QmlScene scene(QSize(900, 900));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/workspace/WorkspaceFileManagerView.qml")),
                                {{"workspaceUrl", QUrl::fromLocalFile(dir.path())}}));
    auto* vm = scene.rootObject()->property("viewModel").value<WorkspaceFileManagerViewModel*>();
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(test::pollUntil([&] { return vm->files().size() == 3 && !vm->isLoading(); }));
    EXPECT_NE(findItem(scene.rootObject(), "fileRow_docs"), nullptr);

    vm->toggleSelection(2);
    ASSERT_TRUE(test::pollUntil([&] { return vm->editor() && !vm->editor()->isLoading(); }));
    QCoreApplication::processEvents();
    auto* editorText = findItem(scene.rootObject(), "editorText");
    ASSERT_NE(editorText, nullptr);
    EXPECT_EQ(editorText->property("text").toString(), "# h\n**w**");
    EXPECT_FALSE(findItem(scene.rootObject(), "unsavedMark")->isVisible());
    editorText->setProperty("text", QStringLiteral("typed"));
    EXPECT_TRUE(vm->editor()->isDirty()) << "an edit in the text area marks the file";
    EXPECT_TRUE(findItem(scene.rootObject(), "unsavedMark")->isVisible());
    vm->editor()->setShowPreview(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(findItem(scene.rootObject(), "preview")->isVisible());
    EXPECT_FALSE(findItem(scene.rootObject(), "textEditor")->isVisible());
    (void)scene.grab();

    vm->toggleSelection(1);
    vm->confirmDiscard();
    ASSERT_TRUE(test::pollUntil([&] { return vm->editor() && !vm->editor()->isLoading(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(findItem(scene.rootObject(), "notEditable")->isVisible());

    vm->openFolder(0);
    ASSERT_TRUE(test::pollUntil([&] { return !vm->isLoading(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(findItem(scene.rootObject(), "emptyWorkspace")->isVisible());
    EXPECT_TRUE(findItem(scene.rootObject(), "breadcrumbBar")->isVisible());
    (void)scene.grab();
    scene.expectNoWarnings();
}

} // namespace
} // namespace pellory::agents
