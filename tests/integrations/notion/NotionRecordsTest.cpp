// One Notion response element into one record: defaults for missing and
// mistyped members, and elements without a string id left out.
#include "integrations/notion/NotionRecords.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace pellory;
using namespace pellory::notion;

namespace {

QJsonObject obj(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

const QDateTime kNow(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);

} // namespace

TEST(NotionRecords, PageTitleTakesTheFirstFragmentOfTheTitleProperty)
{
    const auto page = decodePage(obj(R"({"id":"p1","properties":{
        "Tags":{"type":"multi_select","multi_select":[]},
        "Name":{"type":"title","title":[{"plain_text":"Road"},{"plain_text":"map"}]}}})"), kNow);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title, "Road");
}

struct TitleCase {
    const char* name;
    const char* page;
    const char* database;
    const char* pageTitle;
    const char* databaseTitle;
};

class NotionTitles : public ::testing::TestWithParam<TitleCase> {};

TEST_P(NotionTitles, PageAndDatabaseDefaults)
{
    const TitleCase& c = GetParam();
    EXPECT_EQ(decodePage(obj(c.page), kNow)->title, QString::fromUtf8(c.pageTitle));
    EXPECT_EQ(decodeDatabase(obj(c.database))->title, QString::fromUtf8(c.databaseTitle));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotionTitles,
    ::testing::Values(
        TitleCase{"emptyList", R"({"id":"p","properties":{"N":{"type":"title","title":[]}}})", R"({"id":"d","title":[]})",
                  "Untitled", "Untitled Database"},
        TitleCase{"emptyFragment", R"({"id":"p","properties":{"N":{"type":"title","title":[{"plain_text":""}]}}})",
                  R"({"id":"d","title":[{"plain_text":""}]})", "Untitled", ""},
        TitleCase{"missing", R"({"id":"p"})", R"({"id":"d"})", "Untitled", "Untitled Database"},
        TitleCase{"propertyNotObject", R"({"id":"p","properties":{"N":{"type":"title","title":[{"plain_text":"A"}]},"X":3}})",
                  R"({"id":"d","title":[{"plain_text":5}]})", "Untitled", "Untitled Database"},
        TitleCase{"fragmentListWithNonObject", R"({"id":"p","properties":{"N":{"type":"title","title":[{"plain_text":"A"},1]}}})",
                  R"({"id":"d","title":[{"plain_text":"T"},"x"]})", "Untitled", "Untitled Database"}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

TEST(NotionRecords, PageDatesWithAndWithoutMillisecondsAndDecodingTimeOtherwise)
{
    EXPECT_EQ(decodePage(obj(R"({"id":"a","last_edited_time":"2024-05-01T10:20:30Z"})"), kNow)->lastEditedTime,
              QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30), Qt::UTC));
    EXPECT_EQ(decodePage(obj(R"({"id":"a","last_edited_time":"2024-05-01T10:20:30.250Z"})"), kNow)->lastEditedTime,
              QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30, 250), Qt::UTC));
    EXPECT_EQ(decodePage(obj(R"({"id":"a"})"), kNow)->lastEditedTime, kNow);
    EXPECT_EQ(decodePage(obj(R"({"id":"a","last_edited_time":"yesterday"})"), kNow)->lastEditedTime, kNow);
}

struct ParentCase {
    const char* parent;
    std::optional<QString> name;
};

class NotionParents : public ::testing::TestWithParam<ParentCase> {};

TEST_P(NotionParents, ShortLabel)
{
    const QByteArray json = QByteArray(R"({"id":"p","parent":)") + GetParam().parent + "}";
    EXPECT_EQ(decodePage(obj(json.constData()), kNow)->parentName, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Types, NotionParents,
                         ::testing::Values(ParentCase{R"({"type":"database_id","database_id":"1a2b3c4d-5e6f"})", "1a2b3c4d..."},
                                           ParentCase{R"({"type":"page_id","page_id":"abc"})", "abc..."},
                                           ParentCase{R"({"type":"page_id"})", std::nullopt},
                                           ParentCase{R"({"type":"workspace","workspace":true})", "Workspace"},
                                           ParentCase{R"({"type":"block_id","block_id":"b"})", std::nullopt},
                                           ParentCase{R"("workspace")", std::nullopt}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(NotionRecords, IconEditorUrlAndArchived)
{
    const auto page = decodePage(obj(R"({"id":"p","icon":{"type":"external","external":{"url":"x"}},
        "last_edited_by":{"id":"u"},"archived":"yes"})"), kNow);
    EXPECT_FALSE(page->icon);
    EXPECT_FALSE(page->lastEditorName);
    EXPECT_EQ(page->url, "");
    EXPECT_FALSE(page->archived);
    const auto full = decodePage(obj(R"({"id":"p","icon":{"type":"emoji","emoji":"🚀"},
        "last_edited_by":{"name":"Ada"},"url":"https://n/p","archived":true})"), kNow);
    EXPECT_EQ(full->icon, "🚀");
    EXPECT_EQ(full->lastEditorName, "Ada");
    EXPECT_EQ(full->url, "https://n/p");
    EXPECT_TRUE(full->archived);
    EXPECT_FALSE(decodePage(obj(R"({"id":7})"), kNow));
}

TEST(NotionRecords, DatabasePropertiesOptionsAndGroups)
{
    const auto database = decodeDatabase(obj(R"({"id":"d","is_inline":true,"properties":{
        "Stage":{"id":"s1","type":"select","select":{"options":[{"id":"o1","name":"Now","color":"red"},{}]}},
        "State":{"type":"status","status":{"options":[{"name":"x"}],"groups":[{"id":"g","name":"Done","option_ids":["o1",2]}]}},
        "Labels":{"id":"m","type":"multi_select","multi_select":{"options":[{"name":"a"}]}},
        "Empty":{"id":"e","type":"select","select":{"options":[]}}}})"));
    ASSERT_TRUE(database);
    EXPECT_TRUE(database->isInline);
    EXPECT_EQ(database->propertyCount, 4);
    EXPECT_EQ(database->pageCount, 0);
    QMap<QString, NotionDatabaseProperty> byName;
    for (const auto& property : database->properties)
        byName.insert(property.name, property);
    const auto& stage = byName.value("Stage");
    ASSERT_TRUE(stage.selectOptions);
    ASSERT_EQ(stage.selectOptions->size(), 2);
    EXPECT_EQ(stage.selectOptions->at(0), (NotionSelectOption{"o1", "Now", "red"}));
    EXPECT_EQ(stage.selectOptions->at(1).name, "");
    EXPECT_EQ(stage.selectOptions->at(1).color, "default");
    EXPECT_EQ(stage.selectOptions->at(1).id.size(), 36);
    const auto& state = byName.value("State");
    EXPECT_FALSE(state.selectOptions);
    ASSERT_TRUE(state.statusGroups);
    EXPECT_EQ(state.statusGroups->at(0).name, "Done");
    EXPECT_TRUE(state.statusGroups->at(0).optionIds.isEmpty());
    EXPECT_EQ(state.type, "status");
    // A property without an id gets a fresh upper-case UUID at every decoding.
    EXPECT_EQ(state.id.size(), 36);
    EXPECT_EQ(state.id, state.id.toUpper());
    EXPECT_NE(state.id, decodeDatabase(obj(R"({"id":"d","properties":{"State":{"type":"status"}}})"))->properties[0].id);
    EXPECT_FALSE(byName.value("Labels").selectOptions);
    EXPECT_FALSE(byName.value("Labels").statusGroups);
    ASSERT_TRUE(byName.value("Empty").selectOptions);
    EXPECT_TRUE(byName.value("Empty").selectOptions->isEmpty());

    const auto broken = decodeDatabase(obj(R"({"id":"d","properties":{"A":{"type":"title"},"B":1}})"));
    EXPECT_TRUE(broken->properties.isEmpty());
    EXPECT_EQ(broken->propertyCount, 0);
    EXPECT_EQ(decodeDatabase(obj(R"({"id":"d","properties":{"A":{}}})"))->properties[0].type, "unknown");
}

TEST(NotionRecords, Users)
{
    const auto bot = decodeUser(obj(R"({"id":"b","type":"bot","name":"Acme","bot":{}})"));
    EXPECT_EQ(bot->type, "bot");
    EXPECT_FALSE(bot->email);
    const auto person = decodeUser(obj(R"({"id":"u","name":"Ada","avatar_url":"https://a","person":{"email":"a@x.io"}})"));
    EXPECT_EQ(person->type, "person");
    EXPECT_EQ(person->email, "a@x.io");
    EXPECT_EQ(person->avatarUrl, "https://a");
    EXPECT_FALSE(decodeUser(obj(R"({"name":"no id"})")));
}
