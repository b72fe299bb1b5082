// The project edit sheet: its fields after it appears, the save rules, the
// manifest it writes, and the drawn sheet offscreen.

#include "projects/ProjectManifest.h"
#include "projects/edit/ProjectEditSheetModel.h"

#include "core/time/Clock.h"
#include "support/QmlScene.h"
#include "support/ScratchDir.h"
#include "support/WaitUntil.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>

using namespace pellory;
using namespace pellory::projects;
using namespace pellory::test;
using namespace Qt::StringLiterals;
using data::IntegrationConnection;
using data::IntegrationType;

namespace {

const QDateTime kNow(QDate(2026, 12, 17), QTime(9, 30, 15), Qt::UTC);

IntegrationConnection connection(IntegrationType type, bool connected)
{
    IntegrationConnection c;
    c.type = type;
    c.isConnected = connected;
    return c;
}

struct SheetWorld {
    SheetWorld()
    {
        project.id = u"p1"_s;
        project.name = u"Shop"_s;
        project.description = u"Front"_s;
        project.folderPath = folder.path();
        project.colorHex = u"#FF5252"_s;
        project.status = data::ProjectStatus::paused;
        project.remoteURL = u"https://github.com/acme/shop.git"_s;
        project.createdAt = kNow.addDays(-3);
    }

    std::unique_ptr<ProjectEditSheetModel> make()
    {
        ProjectEditSheetModel::Sources sources;
        sources.connections = [this] { return connections; };
        sources.vercelProjects = [this] { return vercelProjects; };
        sources.vercelConnectionId = [this](const QString& id) -> std::optional<QString> {
            for (const auto& [projectId, name] : vercelProjects) {
                if (projectId == id)
                    return u"conn-1"_s;
            }
            return std::nullopt;
        };
        auto model = std::make_unique<ProjectEditSheetModel>(project, sources);
        model->onSave = [this](const data::HVProject& saved) { savedRecords.append(saved); };
        return model;
    }

    [[nodiscard]] std::optional<ProjectManifest> manifest() const
    {
        QFile file(ProjectManifest::filePath(folder.path()));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return ProjectManifest::decode(file.readAll());
    }

    ScratchDir folder;
    time::ManualClock clock{kNow};
    time::ClockOverride clockOverride{clock};
    data::HVProject project;
    QList<IntegrationConnection> connections;
    QList<std::pair<QString, QString>> vercelProjects;
    QList<data::HVProject> savedRecords;
};

} // namespace

TEST(ProjectEditSheetModel, FieldsTakeTheRecordOnlyWhenTheSheetAppears)
{
    SheetWorld world;
    world.project.railwayProjectId = u"rw-1"_s;
    auto model = world.make();
    EXPECT_EQ(model->colorHex(), u"#7C6FF7"_s);
    EXPECT_EQ(model->name(), QString());
    EXPECT_FALSE(model->showDeploymentSection());
    model->loadFromProject();
    EXPECT_EQ(model->name(), u"Shop"_s);
    EXPECT_EQ(model->description(), u"Front"_s);
    EXPECT_EQ(model->colorHex(), u"#FF5252"_s);
    EXPECT_EQ(model->customHex(), u"#FF5252"_s);
    EXPECT_EQ(model->status(), data::ProjectStatus::paused);
    EXPECT_EQ(model->linkedRailwayId(), u"rw-1"_s);
    EXPECT_TRUE(model->showDeploymentSection());

    SheetWorld plain;
    plain.project.vercelProjectId = QString();
    auto second = plain.make();
    second->loadFromProject();
    EXPECT_FALSE(second->showDeploymentSection());
}

TEST(ProjectEditSheetModel, CanSaveTrimsTabsAndSpaceSeparatorsOnly)
{
    struct Case {
        QString name;
        bool canSave;
    };
    SheetWorld world;
    auto model = world.make();
    for (const Case& c : {Case{u"   "_s, false}, Case{u"\t \u00A0\u2003"_s, false}, Case{u"\n"_s, true},
                          Case{u" a "_s, true}, Case{QString(), false}}) {
        model->setName(c.name);
        EXPECT_EQ(model->canSave(), c.canSave) << c.name.toStdString();
    }
}

TEST(ProjectEditSheetModel, CustomHexAppliesFromHashAndFourCharacters)
{
    struct Case {
        QString text;
        QString colorAfter;
    };
    for (const Case& c : {Case{u"#abc"_s, u"#abc"_s}, Case{u"#ab"_s, u"#FF5252"_s}, Case{u"abcdef"_s, u"#FF5252"_s},
                          Case{u"#abcde"_s, u"#abcde"_s}}) {
        SheetWorld world;
        auto model = world.make();
        model->loadFromProject();
        model->setCustomHex(c.text);
        model->applyCustomHex();
        EXPECT_EQ(model->colorHex(), c.colorAfter) << c.text.toStdString();
    }
}

TEST(ProjectEditSheetModel, SaveHandsTheEditedRecordOnceAndWritesTheManifest)
{
    SheetWorld world;
    world.project.railwayProjectId = u"rw-1"_s; // Railway not connected: kept anyway
    world.vercelProjects = {{u"v1"_s, u"web"_s}};
    auto model = world.make();
    model->loadFromProject();
    model->setName(u"  New Shop \t"_s);
    model->setLinkedVercelId(u"v1"_s);
    model->setLinkedNetlifyId(u" site "_s);
    QSignalSpy dismissed(model.get(), &ProjectEditSheetModel::dismissRequested);
    model->save();
    model->save();
    ASSERT_EQ(world.savedRecords.size(), 1);
    const data::HVProject& saved = world.savedRecords[0];
    EXPECT_EQ(saved.name, u"New Shop"_s);
    EXPECT_EQ(saved.status, data::ProjectStatus::paused);
    EXPECT_EQ(saved.vercelProjectId, u"v1"_s);
    EXPECT_EQ(saved.vercelConnectionId, u"conn-1"_s);
    EXPECT_EQ(saved.railwayProjectId, u"rw-1"_s);
    EXPECT_EQ(saved.netlifyProjectId, u" site "_s);
    EXPECT_EQ(saved.firebaseProjectId, std::nullopt);
    EXPECT_EQ(saved.updatedAt, kNow);
    EXPECT_EQ(saved.createdAt, world.project.createdAt);
    EXPECT_EQ(model->saveMessage(), u"Saved successfully"_s);

    const std::optional<ProjectManifest> manifest = world.manifest();
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->title, u"New Shop"_s);
    EXPECT_EQ(manifest->repoURL, u"https://github.com/acme/shop.git"_s);
    EXPECT_EQ(manifest->railwayProjectId, u"rw-1"_s);
    EXPECT_EQ(manifest->createdAt, u"2026-12-17T09:30:15Z"_s);

    EXPECT_EQ(dismissed.count(), 0);
    EXPECT_TRUE(dismissed.wait(3000));
    EXPECT_EQ(dismissed.count(), 1);
}

TEST(ProjectEditSheetModel, VercelChoiceDecidesTheConnection)
{
    struct Case {
        const char* name;
        QString linked;
        std::optional<QString> id;
        std::optional<QString> connection;
    };
    for (const Case& c : {Case{"none", QString(), std::nullopt, std::nullopt},
                          Case{"loaded", u"v1"_s, u"v1"_s, u"conn-1"_s},
                          Case{"not loaded", u"v9"_s, u"v9"_s, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        SheetWorld world;
        world.project.vercelProjectId = u"v1"_s;
        world.project.vercelConnectionId = u"old"_s;
        world.vercelProjects = {{u"v1"_s, u"web"_s}};
        auto model = world.make();
        model->loadFromProject();
        model->setLinkedVercelId(c.linked);
        model->save();
        ASSERT_EQ(world.savedRecords.size(), 1);
        EXPECT_EQ(world.savedRecords[0].vercelProjectId, c.id);
        EXPECT_EQ(world.savedRecords[0].vercelConnectionId, c.connection);
    }
}

TEST(ProjectEditSheetModel, SaveKeepsTheCreationTimeOfAReadableManifest)
{
    SheetWorld world;
    ProjectManifest existing;
    existing.title = u"Old"_s;
    existing.createdAt = u"2020-01-02T03:04:05Z"_s;
    ProjectManifest::write(existing, world.folder.path());
    auto model = world.make();
    model->loadFromProject();
    EXPECT_TRUE(model->manifestExists());
    EXPECT_FALSE(model->canCreateManifest());
    model->save();
    EXPECT_EQ(world.manifest()->createdAt, u"2020-01-02T03:04:05Z"_s);
    EXPECT_EQ(world.manifest()->title, u"Shop"_s);

    // An unreadable one gets the time of the save.
    SheetWorld broken;
    QDir(broken.folder.path()).mkpath(u".marrowby"_s);
    QFile file(ProjectManifest::filePath(broken.folder.path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{not json");
    file.close();
    auto second = broken.make();
    second->loadFromProject();
    second->save();
    EXPECT_EQ(broken.manifest()->createdAt, u"2026-12-17T09:30:15Z"_s);
}

TEST(ProjectEditSheetModel, CreateWritesTheUntrimmedNameAndSavesNothing)
{
    SheetWorld world;
    world.project.remoteURL = QString(); // present but empty: written as it is
    auto model = world.make();
    model->loadFromProject();
    EXPECT_FALSE(model->manifestExists());
    EXPECT_TRUE(model->canCreateManifest());
    EXPECT_FALSE(model->showRepository());
    model->setName(u" Draft "_s);
    model->createManifest();
    EXPECT_TRUE(world.savedRecords.isEmpty());
    EXPECT_TRUE(model->manifestExists());
    EXPECT_EQ(world.manifest()->title, u" Draft "_s);
    EXPECT_EQ(world.manifest()->repoURL, QString());
    EXPECT_EQ(model->saveMessage(), QString());
}

TEST(ProjectEditSheetModel, NoManifestForAFolderThatIsEmptyOrRelative)
{
    for (const QString& folder : {QString(), u"relative/dir"_s}) {
        SheetWorld world;
        world.project.folderPath = folder;
        auto model = world.make();
        model->loadFromProject();
        EXPECT_FALSE(model->manifestExists());
        EXPECT_FALSE(model->canCreateManifest());
        model->createManifest();
        model->save();
        EXPECT_EQ(world.savedRecords.size(), 1);
        EXPECT_FALSE(QFile::exists(u"relative/dir/.marrowby/project.json"_s));
        EXPECT_FALSE(QFile::exists(u"/.marrowby/project.json"_s));
    }
}

TEST(ProjectEditSheetModel, RowsFollowConnectedIntegrations)
{
    struct Case {
        const char* name;
        QList<IntegrationConnection> connections;
        bool vercel, railway, hint;
    };
    const QList<Case> cases{
        {"nothing", {}, false, false, true},
        {"render only", {connection(IntegrationType::render, true)}, false, false, true},
        {"railway disconnected", {connection(IntegrationType::railway, false)}, false, false, true},
        {"vercel", {connection(IntegrationType::vercel, true)}, true, false, false},
        {"railway", {connection(IntegrationType::railway, false), connection(IntegrationType::railway, true)}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetWorld world;
        world.connections = c.connections;
        auto model = world.make();
        EXPECT_EQ(model->showVercel(), c.vercel);
        EXPECT_EQ(model->showRailway(), c.railway);
        EXPECT_EQ(model->showIntegrationsHint(), c.hint);
    }
}

namespace {

QQuickItem* item(QQuickItem* root, const char* name)
{
    return root->findChild<QQuickItem*>(QString::fromLatin1(name));
}

// Repeater delegates hang in the visual tree, not among the object children.
QQuickItem* visualChild(QQuickItem* root, const QString& name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = visualChild(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem* swatch(QQuickItem* root, const QString& hex)
{
    return visualChild(root, u"swatch_"_s + hex);
}

} // namespace

TEST(ProjectEditSheetView, ChecksOnlyTheExactSwatchAndClosesAfterASave)
{
    SheetWorld world;
    world.connections = {connection(IntegrationType::render, true)};
    auto model = world.make();
    QmlScene scene;
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Projects/Edit/ProjectEditSheet.qml"_s), {{u"model"_s, QVariant::fromValue(model.get())}}));
    QQuickItem* root = scene.rootItem();
    EXPECT_EQ(model->name(), u"Shop"_s); // filled when it appeared
    QQuickItem* red = swatch(root, u"#ff5252"_s);
    ASSERT_TRUE(red);
    EXPECT_FALSE(visualChild(red, u"check"_s)->isVisible());
    model->setColorHex(u"#ff5252"_s);
    EXPECT_TRUE(visualChild(red, u"check"_s)->isVisible());
    EXPECT_EQ(model->customHex(), u"#FF5252"_s);

    EXPECT_TRUE(item(root, "repositoryBlock")->isVisible());
    EXPECT_FALSE(item(root, "deploymentSection")->isVisible());
    model->setShowDeploymentSection(true);
    EXPECT_TRUE(item(root, "integrationsHint")->isVisible());
    EXPECT_FALSE(item(root, "vercelRow")->isVisible());
    EXPECT_TRUE(item(root, "createManifestButton")->isVisible());

    model->setName(u" "_s);
    EXPECT_FALSE(item(root, "saveButton")->isEnabled());
    model->setName(u"Shop"_s);
    EXPECT_TRUE(item(root, "saveButton")->isEnabled());

    QSignalSpy closed(scene.rootObject(), SIGNAL(closeRequested()));
    EXPECT_FALSE(item(root, "saveMessageRow")->isVisible());
    model->save();
    EXPECT_TRUE(item(root, "saveMessageRow")->isVisible());
    EXPECT_FALSE(item(root, "createManifestButton")->isVisible());
    EXPECT_TRUE(closed.wait(3000));
    scene.expectNoWarnings();
}
