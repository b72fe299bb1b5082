#include "AgentsTestSupport.h"
#include "agents/files/AgentFilesViewModel.h"
#include "agents/memory/AgentMemoryViewModel.h"

#include <QQmlProperty>

using namespace pellory;
using namespace pellory::agents;
using namespace pellory::test;
using namespace std::chrono_literals;

namespace {

QString textOf(QQuickItem* item)
{
    return item ? item->property("text").toString() : QString();
}

void typeText(QmlScene& scene, const char* text)
{
    for (const char* c = text; *c; ++c)
        QTest::keyClick(scene.window(), *c);
}

class FilesMemoryViews : public StandIn {};

} // namespace

TEST_F(FilesMemoryViews, FilesTabListsOpensAndSaves)
{
    const QString id = createAgent(QStringLiteral("Keeper"));
    QmlScene scene(QSize(900, 600));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/files/AgentFilesView.qml")), {{"agentId", id}}));
    QQuickItem* noFiles = findItem(scene, "noFiles");
    ASSERT_TRUE(pollUntil([&] { return isShown(noFiles); }, 10s));
    EXPECT_TRUE(isShown(findItem(scene, "selectFile")));

    ASSERT_EQ(callEngine(engine, "PUT", "/api/agents/" + id + "/files/a.md", QJsonObject{{"content", "<b>x</b>"}}).status, 200);
    auto* model = qvariant_cast<AgentFilesViewModel*>(scene.rootObject()->property("viewModel"));
    ASSERT_NE(model, nullptr);
    model->startLoad(id);
    QQuickItem* row = nullptr;
    ASSERT_TRUE(pollUntil([&] { return (row = findItem(scene.window()->contentItem(), "fileRow_a.md")) && isShown(row); }, 10s));
    EXPECT_GT(row->width(), 100);
    EXPECT_GT(row->height(), 10);
    clickItem(scene, row);
    QQuickItem* editor = findItem(scene, "fileEditor");
    ASSERT_TRUE(pollUntil([&] { return isShown(editor) && textOf(editor) == "<b>x</b>"; }, 10s));
    EXPECT_EQ(editor->property("textFormat").toInt(), 0); // plain text
    editor->setProperty("text", QStringLiteral("saved"));
    clickItem(scene, findItem(scene, "saveButton"));
    ASSERT_TRUE(pollUntil([&] {
        return callEngine(engine, "GET", "/api/agents/" + id + "/files/a.md").json.toObject().value("content").toString() == "saved";
    }, 10s));
    scene.expectNoWarnings();
}

TEST_F(FilesMemoryViews, MemoryTabAddsAndDeletes)
{
    const QString id = createAgent(QStringLiteral("Keeper"));
    QmlScene scene(QSize(900, 600));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/memory/AgentMemoryView.qml")), {{"agentId", id}}));
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene, "noMemory")); }, 10s));

    clickItem(scene, findItem(scene, "addMemoryButton"));
    QQuickItem* keyField = findItem(scene, "memoryKeyField");
    ASSERT_TRUE(pollUntil([&] { return isShown(keyField); }, 5s));
    keyField->forceActiveFocus();
    typeText(scene, "k1");
    // Cancel keeps the typed key for the next opening.
    clickItem(scene, findItem(scene, "memoryCancel"));
    ASSERT_TRUE(pollUntil([&] { return !isShown(keyField); }, 5s));
    clickItem(scene, findItem(scene, "addMemoryButton"));
    ASSERT_TRUE(pollUntil([&] { return isShown(keyField); }, 5s));
    EXPECT_EQ(textOf(keyField), "k1");
    QQuickItem* valueField = findItem(scene, "memoryValueField");
    valueField->forceActiveFocus();
    typeText(scene, "42");
    clickItem(scene, findItem(scene, "memoryAdd"));
    QQuickItem* row = nullptr;
    ASSERT_TRUE(pollUntil([&] { return (row = findItem(scene.window()->contentItem(), "memoryRow_k1")) && isShown(row); }, 10s));
    EXPECT_FALSE(isShown(keyField));
    EXPECT_EQ(textOf(findItem(row, "memoryValue")), "42");

    // Once the sheet's closing fade no longer covers the list.
    QTest::qWait(400);
    clickItem(scene, findItem(row, "deleteMemory"));
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene.window()->contentItem(), "noMemory")); }, 10s));
    scene.expectNoWarnings();
}
