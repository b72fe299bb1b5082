// The brain-dump panel's own behaviour: the checklist-item drag payload, drops
// between tasks, expansion with its focus, the performer switches and the
// project picker.

#include "DataTestSupport.h"

#include "core/text/UrlText.h"
#include "data/projects/ProjectStore.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "tasks/BrainDumpStore.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace pellory;
using namespace pellory::tasks;
using namespace pellory::test;

namespace {

const QString kTask = "0F8E2A3C-1B2D-4E5F-8A9B-0C1D2E3F4A5B";
const QString kItem = "9A8B7C6D-5E4F-4A3B-8C2D-1E0F9A8B7C6D";

struct PayloadCase {
    const char* name;
    QString text;
    bool valid;
};
void PrintTo(const PayloadCase& payload, std::ostream* out) { *out << payload.name; }

class DragPayloads : public ::testing::TestWithParam<PayloadCase> {};

TEST_P(DragPayloads, OnlyThePrefixWithTwoUuidsIsAnItem)
{
    const auto parsed = BrainDumpStore::parseDragPayload(GetParam().text);
    EXPECT_EQ(parsed.has_value(), GetParam().valid);
    if (parsed) {
        EXPECT_EQ(parsed->first, QUuid(kTask));
        EXPECT_EQ(parsed->second, QUuid(kItem));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DragPayloads,
    ::testing::Values(PayloadCase{"canonical", "pellory.bdcl:" + kTask + "|" + kItem, true},
                      PayloadCase{"lowerCase", "pellory.bdcl:" + kTask.toLower() + "|" + kItem.toLower(), true},
                      PayloadCase{"noPrefix", kTask + "|" + kItem, false},
                      PayloadCase{"otherPrefix", "Pellory.bdcl:" + kTask + "|" + kItem, false},
                      PayloadCase{"onePart", "pellory.bdcl:" + kTask, false},
                      PayloadCase{"threeParts", "pellory.bdcl:" + kTask + "|" + kItem + "|" + kItem, false},
                      PayloadCase{"braces", "pellory.bdcl:{" + kTask + "}|" + kItem, false},
                      PayloadCase{"notHex", "pellory.bdcl:" + kTask + "|" + QString(kItem).replace('A', 'G'), false},
                      PayloadCase{"trailingSpace", "pellory.bdcl:" + kTask + "|" + kItem + " ", false},
                      PayloadCase{"empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

class BrainDumpPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.createEngineTables();
        execSql(state.databasePath(),
                "INSERT INTO projects (id, name, status, created_at, updated_at) VALUES "
                "('p1', 'Website', 'active', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z'),"
                "('p2', 'Old', 'paused', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')");
        database = state.open();
        projects = std::make_unique<projects::ProjectStore>(database.get());
        store = std::make_unique<BrainDumpStore>(*database, *projects);
        store->addTask("Second");
        store->addTask("First");
        first = store->tasks()[0].id;
        second = store->tasks()[1].id;
        store->addChecklistItem(second, "Move me");
        item = store->tasks()[1].checklistItems[0].id;
    }

    StateFolder state;
    std::unique_ptr<data::HVDatabase> database;
    std::unique_ptr<pellory::projects::ProjectStore> projects;
    std::unique_ptr<BrainDumpStore> store;
    QUuid first;
    QUuid second;
    QUuid item;
};

} // namespace

TEST_F(BrainDumpPanel, ADroppedPayloadMovesTheItemAndOpensItsNewTask)
{
    const QString payload = BrainDumpStore::dragPayload(second, item);
    EXPECT_EQ(payload, "pellory.bdcl:" + uuidText(second) + "|" + uuidText(item));
    EXPECT_EQ(store->stagedTasks()[1].toMap().value("items").toList()[0].toMap().value("payload").toString(), payload);

    store->dropText("some text", uuidText(first));
    store->dropText(payload, uuidText(second)); // its own task
    EXPECT_EQ(store->tasks()[1].checklistItems.size(), 1);
    EXPECT_FALSE(store->tasks()[0].isExpanded);

    store->dropText(payload, uuidText(first));
    EXPECT_TRUE(store->tasks()[1].checklistItems.isEmpty());
    ASSERT_EQ(store->tasks()[0].checklistItems.size(), 1);
    EXPECT_EQ(store->tasks()[0].checklistItems[0].id, item);
    EXPECT_TRUE(store->tasks()[0].isExpanded);
}

TEST_F(BrainDumpPanel, PickerOffersActiveProjectsAndChoosesOne)
{
    runTask(store->loadProjects());
    EXPECT_EQ(store->projectChoices(), (QVariantList{QVariantMap{{"id", "p1"}, {"name", "Website"}}}));
    store->setSelectedProjectIdText("p1");
    EXPECT_EQ(store->selectedProjectName(), "Website");
    EXPECT_TRUE(store->sendLabel().startsWith("Send 2 tasks"));
    store->setSelectedProjectIdText("");
    EXPECT_FALSE(store->selectedProjectID.has_value());
    EXPECT_EQ(store->sendLabel(), "Save 2 tasks to Backlog");
}

namespace {

QQuickItem* findNamed(QQuickItem* item, const QString& name, bool visibleOnly = true)
{
    if (visibleOnly && !item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findNamed(child, name, visibleOnly))
            return found;
    return nullptr;
}

void click(QmlScene& scene, QQuickItem* item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

} // namespace

TEST_F(BrainDumpPanel, ExpandingFocusesTheItemFieldAndReturnKeepsIt)
{
    QmlScene scene(QSize(380, 520));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Tasks/BrainDumpView.qml"), {{"store", QVariant::fromValue(store.get())}}));
    (void)scene.grab();
    QQuickItem* capture = findNamed(scene.rootItem(), "captureField");
    ASSERT_TRUE(capture);
    EXPECT_TRUE(capture->hasActiveFocus());
    QTest::keyClick(scene.window(), Qt::Key_Space);
    QTest::keyClick(scene.window(), Qt::Key_Return);
    EXPECT_EQ(store->tasks().size(), 2); // blank: nothing staged
    EXPECT_TRUE(capture->property("text").toString().isEmpty());
    EXPECT_TRUE(capture->hasActiveFocus());

    EXPECT_EQ(findNamed(scene.rootItem(), "itemField"), nullptr);
    QQuickItem* expand = findNamed(scene.rootItem(), "expandButton"); // the first row
    ASSERT_TRUE(expand);
    click(scene, expand);
    (void)scene.grab();
    EXPECT_TRUE(store->tasks()[0].isExpanded);
    QQuickItem* field = findNamed(scene.rootItem(), "itemField");
    ASSERT_TRUE(field);
    EXPECT_TRUE(pollUntil([&] { return field->hasActiveFocus(); }, std::chrono::seconds(2)));
    for (const char key : QByteArray("Buy milk"))
        QTest::keyClick(scene.window(), key);
    // A change elsewhere rebuilds the rows; the typed text and the focus stay.
    store->togglePerformer(first);
    (void)scene.grab();
    field = findNamed(scene.rootItem(), "itemField");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->property("text").toString(), "Buy milk");
    EXPECT_TRUE(pollUntil([&] { return field->hasActiveFocus(); }, std::chrono::seconds(2)));
    QTest::keyClick(scene.window(), Qt::Key_Return);
    ASSERT_EQ(store->tasks()[0].checklistItems.size(), 1);
    EXPECT_EQ(store->tasks()[0].checklistItems[0].title, "Buy milk");
    (void)scene.grab();
    field = findNamed(scene.rootItem(), "itemField"); // the row was rebuilt
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->property("text").toString().isEmpty());
    EXPECT_TRUE(pollUntil([&] { return field->hasActiveFocus(); }, std::chrono::seconds(2)));
    scene.expectNoWarnings();
}

TEST_F(BrainDumpPanel, OnlyTheDimPerformerIconSwitches)
{
    QmlScene scene(QSize(380, 520));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Tasks/BrainDumpView.qml"), {{"store", QVariant::fromValue(store.get())}}));
    (void)scene.grab();
    QQuickItem* human = findNamed(scene.rootItem(), "humanButton");
    QQuickItem* agent = findNamed(scene.rootItem(), "agentButton");
    ASSERT_TRUE(human && agent);
    click(scene, human); // already the performer
    EXPECT_EQ(store->tasks()[0].performer, BrainDumpPerformer::human);
    click(scene, agent);
    EXPECT_EQ(store->tasks()[0].performer, BrainDumpPerformer::agent);

    store->switchItemPerformer(uuidText(second), uuidText(item));
    EXPECT_EQ(store->tasks()[1].checklistItems[0].performer, BrainDumpPerformer::agent);
    scene.expectNoWarnings();
}
