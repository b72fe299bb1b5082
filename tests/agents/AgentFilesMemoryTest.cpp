#include "AgentsTestSupport.h"
#include "agents/files/AgentFilesViewModel.h"
#include "agents/memory/AgentMemoryViewModel.h"
#include "support/RunTask.h"

using namespace pellory;
using namespace pellory::agents;
using namespace pellory::test;
using namespace std::chrono_literals;

namespace {

class FilesAndMemory : public StandIn {
protected:
    void putFile(const QString& agent, const QString& name, const QString& content)
    {
        ASSERT_EQ(callEngine(engine, "PUT", "/api/agents/" + agent + "/files/" + name, QJsonObject{{"content", content}}).status, 200);
    }
    QJsonValue memoryValue(const QString& agent, const QString& encodedKey)
    {
        return callEngine(engine, "GET", "/api/memory/agents/" + agent + "/kv/" + encodedKey).json.toObject().value("value");
    }
};

} // namespace

TEST_F(FilesAndMemory, FilesListOpenEditAndSave)
{
    const QString id = createAgent(QStringLiteral("Keeper"));
    AgentFilesViewModel files;
    runTask(files.load(id));
    EXPECT_TRUE(files.files().isEmpty());
    EXPECT_FALSE(files.isLoading());

    putFile(id, QStringLiteral("notes.md"), QStringLiteral("first"));
    putFile(id, QStringLiteral("empty.txt"), QString());
    runTask(files.load(id));
    ASSERT_EQ(files.files().size(), 2);
    const QVariantList rows = files.fileRows();
    QStringList sizes;
    for (const QVariant& row : rows)
        sizes.append(row.toMap().value("sizeText").toString());
    EXPECT_TRUE(sizes.contains(QStringLiteral("0 bytes")));
    EXPECT_TRUE(sizes.contains(QStringLiteral("5 bytes")));

    runTask(files.selectFile(QStringLiteral("notes.md")));
    EXPECT_EQ(files.selectedFilename(), "notes.md");
    EXPECT_EQ(files.editContent(), "first");
    files.setEditContent(QStringLiteral("unsaved"));
    // Opening another file discards the unsaved edit.
    runTask(files.selectFile(QStringLiteral("empty.txt")));
    EXPECT_EQ(files.editContent(), "");
    // A failed read keeps the open file and its text.
    files.setEditContent(QStringLiteral("typed"));
    runTask(files.selectFile(QStringLiteral("missing.md")));
    runTask(files.selectFile(QStringLiteral("..")));
    EXPECT_EQ(files.selectedFilename(), "empty.txt");
    EXPECT_EQ(files.editContent(), "typed");

    // A failed save only clears the flag; a good one reads back.
    addFault(QJsonObject{{"method", "PUT"}, {"path", "/api/agents/" + id + "/files/empty.txt"}, {"status", 500}, {"body", "no"}});
    runTask(files.save());
    EXPECT_FALSE(files.isSaving());
    EXPECT_EQ(files.editContent(), "typed");
    runTask(files.save());
    runTask(files.selectFile(QStringLiteral("notes.md")));
    runTask(files.selectFile(QStringLiteral("empty.txt")));
    EXPECT_EQ(files.editContent(), "typed");
    EXPECT_EQ(files.selectedContent()->content, "typed");
}

TEST_F(FilesAndMemory, FileNamesTheStandInRefuses)
{
    const QString id = createAgent(QStringLiteral("Keeper"));
    // "." and ".." never reach it as names (URLs resolve them), and the client refuses them unsent.
    for (const QString& name : {QStringLiteral("a%2Fb")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(callEngine(engine, "PUT", "/api/agents/" + id + "/files/" + name, QJsonObject{{"content", "x"}}).status, 400);
    }
}

TEST_F(FilesAndMemory, FailedFileListingLooksEmptyAndSavingWithoutAFileDoesNothing)
{
    const QString id = createAgent(QStringLiteral("Keeper"));
    putFile(id, QStringLiteral("a.md"), QStringLiteral("x"));
    // Kept until deleted: reads are retried.
    addFault(QJsonObject{{"path", "/api/agents/" + id + "/files"}, {"status", 500}, {"body", "down"}, {"keep", true}});
    AgentFilesViewModel files;
    runTask(files.load(id));
    EXPECT_TRUE(files.files().isEmpty());
    runTask(files.save());
    EXPECT_FALSE(files.isSaving());
    EXPECT_EQ(callEngine(engine, "GET", QStringLiteral("/api/test/requests?method=PUT&path=/api/agents/%1/files/a.md").arg(id))
                  .json.toObject()
                  .value("count")
                  .toInt(),
              1);
}

TEST_F(FilesAndMemory, MemoryAddListAndDelete)
{
    const QString id = createAgent(QStringLiteral("Keeper"));
    AgentMemoryViewModel memory;
    runTask(memory.load(id));
    EXPECT_TRUE(memory.entries().isEmpty());

    // An empty key sends nothing and keeps the sheet.
    memory.setShowAddSheet(true);
    runTask(memory.addEntry());
    EXPECT_TRUE(memory.showAddSheet());

    memory.setNewKey(QStringLiteral("answer"));
    memory.setNewValue(QStringLiteral("42"));
    runTask(memory.addEntry());
    EXPECT_FALSE(memory.showAddSheet());
    EXPECT_EQ(memory.newKey(), "");
    EXPECT_EQ(memory.newValue(), "");
    EXPECT_EQ(memoryValue(id, "answer"), QJsonValue(QStringLiteral("42"))); // a string, not a number
    ASSERT_EQ(memory.entries().size(), 1);
    EXPECT_EQ(memory.entryRows().first().toMap().value("valueText").toString(), "42");

    // A key with a slash and a question mark stays one key.
    memory.setNewKey(QStringLiteral("a/b?c"));
    memory.setNewValue(QString());
    runTask(memory.addEntry());
    EXPECT_EQ(memoryValue(id, "a%2Fb%3Fc"), QJsonValue(QString()));
    QStringList keys;
    for (const auto& entry : memory.entries())
        keys.append(entry.key);
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"a/b?c", "answer"}));

    // A key that cannot be a path segment fails unsent; the sheet stays.
    memory.setShowAddSheet(true);
    memory.setNewKey(QStringLiteral(".."));
    runTask(memory.addEntry());
    EXPECT_TRUE(memory.showAddSheet());
    EXPECT_EQ(memory.newKey(), "..");

    // A failed delete keeps the row; a good one removes it locally.
    addFault(QJsonObject{{"method", "DELETE"}, {"path", "/api/memory/agents/" + id + "/kv/answer"}, {"status", 500}, {"body", "no"}});
    runTask(memory.deleteEntry(QStringLiteral("answer")));
    EXPECT_EQ(memory.entries().size(), 2);
    runTask(memory.deleteEntry(QStringLiteral("a/b?c")));
    ASSERT_EQ(memory.entries().size(), 1);
    EXPECT_EQ(memory.entries().first().key, "answer");
}

TEST_F(FilesAndMemory, MemoryValueTextsAndFailedListing)
{
    const auto entry = [](std::optional<engine::AnyCodable> value) {
        engine::MemoryKVEntry e;
        e.key = QStringLiteral("k");
        e.value = std::move(value);
        return e;
    };
    EXPECT_EQ(AgentMemoryViewModel::displayValue(entry(std::nullopt)), QString::fromUtf8("\u2014"));
    EXPECT_EQ(AgentMemoryViewModel::displayValue(entry(engine::AnyCodable(nullptr))), QString::fromUtf8("\u2014"));
    EXPECT_EQ(AgentMemoryViewModel::displayValue(entry(engine::AnyCodable(QStringLiteral("plain")))), "plain");
    EXPECT_EQ(AgentMemoryViewModel::displayValue(entry(engine::AnyCodable(qint64(42)))), "42");

    const QString id = createAgent(QStringLiteral("Keeper"));
    ASSERT_EQ(callEngine(engine, "PUT", "/api/memory/agents/" + id + "/kv/n", QJsonObject{{"value", 7}}).status, 200);
    addFault(QJsonObject{{"path", "/api/memory/agents/" + id + "/kv"}, {"status", 500}, {"body", "down"}, {"keep", true}});
    AgentMemoryViewModel memory;
    runTask(memory.load(id));
    EXPECT_TRUE(memory.entries().isEmpty());
    EXPECT_FALSE(memory.isLoading());
    ASSERT_EQ(callEngine(engine, "DELETE", QStringLiteral("/api/test/faults")).status, 204);
    runTask(memory.load(id));
    ASSERT_EQ(memory.entries().size(), 1);
    EXPECT_EQ(memory.entryRows().first().toMap().value("valueText").toString(), "7");
}
