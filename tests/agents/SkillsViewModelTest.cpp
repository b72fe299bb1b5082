// The engine skills list, detail and create form against the stand-in.

#include "AgentsTestSupport.h"
#include "agents/skills/SkillsViewModel.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace pellory::agents {
namespace {

using test::callEngine;
using namespace std::chrono_literals;

QJsonObject skillJson(const QString& key, bool enabled, bool bundled, const QString& runtime = QStringLiteral("python"))
{
    return QJsonObject{{"id", key}, {"key", key}, {"name", key}, {"runtime", runtime}, {"enabled", enabled}, {"bundled", bundled}};
}

class Skills : public test::StandIn {
protected:
    void putSkill(const QJsonObject& skill)
    {
        ASSERT_EQ(callEngine(engine, "PUT", "/api/test/skills/" + skill.value("key").toString(), skill).status, 204);
    }
    int requests(const QByteArray& method, const QString& path)
    {
        return callEngine(engine, "GET", QStringLiteral("/api/test/requests?method=%1&path=%2").arg(QString::fromLatin1(method), path))
            .json.toObject()
            .value("count")
            .toInt();
    }
    static QStringList keysOf(const QList<engine::EngineSkill>& skills)
    {
        QStringList keys;
        for (const auto& skill : skills)
            keys << skill.key;
        return keys;
    }

    SkillsViewModel model;
};

TEST_F(Skills, DerivedListsFollowTheFlagsInEngineOrder)
{
    putSkill(skillJson("both", true, true));
    putSkill(skillJson("neither", false, false));
    putSkill(skillJson("shipped-off", false, true));
    putSkill(skillJson("mine", true, false));
    test::runTask(model.loadSkills(), 20s);
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(keysOf(model.skills()), (QStringList{"both", "neither", "shipped-off", "mine"}));
    EXPECT_EQ(keysOf(model.enabledSkills()), (QStringList{"both", "mine"}));
    EXPECT_EQ(keysOf(model.bundledSkills()), (QStringList{"both", "shipped-off"}));
    EXPECT_EQ(model.enabledCountText(), "2 enabled");
}

TEST_F(Skills, EmptyListAndFailuresEmptyTheGrids)
{
    test::runTask(model.loadSkills(), 20s);
    EXPECT_TRUE(model.skills().isEmpty());
    EXPECT_EQ(model.enabledCountText(), "0 enabled");

    putSkill(skillJson("web", true, true));
    test::runTask(model.loadSkills(), 20s);
    ASSERT_EQ(model.skills().size(), 1);
    addFault(QJsonObject{{"method", "GET"}, {"path", "/api/skills"}, {"status", 500}, {"count", 5}});
    test::runTask(model.loadSkills(), 30s);
    EXPECT_TRUE(model.skills().isEmpty()) << "a failed load does not keep the old list";
    EXPECT_FALSE(model.isLoading());
}

TEST_F(Skills, OneUnknownRuntimeFailsTheWholeList)
{
    putSkill(skillJson("web", true, true));
    putSkill(skillJson("odd", true, false, "ruby"));
    test::runTask(model.loadSkills(), 20s);
    EXPECT_TRUE(model.enabledSkills().isEmpty());
    EXPECT_TRUE(model.bundledSkills().isEmpty());
}

TEST_F(Skills, LoadDuringLoadSendsNothing)
{
    putSkill(skillJson("web", true, true));
    addFault(QJsonObject{{"method", "GET"}, {"path", "/api/skills"}, {"status", 0}, {"delay", 600}});
    QSignalSpy loading(&model, &SkillsViewModel::isLoadingChanged);
    auto first = model.loadSkills();
    EXPECT_TRUE(model.isLoading());
    test::runTask(model.loadSkills(), 5s); // returns at once
    EXPECT_TRUE(model.isLoading());
    test::runTask(std::move(first), 20s);
    EXPECT_EQ(requests("GET", "/api/skills"), 1);
    EXPECT_EQ(model.skills().size(), 1);
    EXPECT_EQ(loading.count(), 2) << "true once, false once";
}

TEST_F(Skills, FailedDetailOpensNothingAndDropsTheOldRecord)
{
    QJsonObject web = skillJson("web", true, true);
    web.insert("tools", QJsonArray{QJsonObject{{"name", "fetch"}, {"description", "Gets a page"}}});
    web.insert("prompt_context", "---\nname: web\n---\n\n# Use\n");
    putSkill(web);
    test::runTask(model.loadDetail("missing"), 20s);
    EXPECT_FALSE(model.showDetail());
    EXPECT_FALSE(model.selectedDetail().has_value());

    test::runTask(model.loadDetail("web"), 20s);
    ASSERT_TRUE(model.selectedDetail().has_value());
    EXPECT_TRUE(model.showDetail());
    EXPECT_EQ(model.selectedDetail()->tools.size(), 1);
    EXPECT_EQ(model.selectedDetailMap().value("document").toString(), "# Use");

    model.setShowDetail(false);
    test::runTask(model.loadDetail("missing"), 20s);
    EXPECT_FALSE(model.selectedDetail().has_value());
    EXPECT_FALSE(model.showDetail());
}

TEST_F(Skills, FlipSendsOnePatchReloadsAndClosesEvenWhenRefused)
{
    putSkill(skillJson("web", true, false));
    test::runTask(model.loadDetail("web"), 20s);
    ASSERT_TRUE(model.showDetail());
    test::runTask(model.setEnabled(false), 20s);
    EXPECT_EQ(requests("PATCH", "/api/skills/web"), 1);
    EXPECT_FALSE(model.showDetail());
    EXPECT_TRUE(model.enabledSkills().isEmpty());
    EXPECT_TRUE(model.selectedDetail()->enabled) << "the record the sheet opened with is kept";

    test::runTask(model.loadDetail("web"), 20s);
    addFault(QJsonObject{{"method", "PATCH"}, {"path", "/api/skills/web"}, {"status", 409}, {"body", "locked"}});
    test::runTask(model.setEnabled(true), 20s);
    EXPECT_EQ(requests("PATCH", "/api/skills/web"), 2);
    EXPECT_FALSE(model.showDetail());
    EXPECT_TRUE(model.enabledSkills().isEmpty()) << "the engine kept it off";
    EXPECT_EQ(requests("GET", "/api/skills"), 2);
}

TEST_F(Skills, CreateSendsNameAndTemplateThenClearsTheForm)
{
    model.setCreateForm("summarize-docs", "What it does", "Summarise {{input}}");
    EXPECT_TRUE(model.canCreateSkill());
    test::runTask(model.createSkill(), 20s);
    EXPECT_EQ(model.createMessageText(), "Created \"summarize-docs\"");
    EXPECT_FALSE(model.createFailed());
    EXPECT_TRUE(model.customSkillName().isEmpty());
    EXPECT_TRUE(model.customSkillDescription().isEmpty());
    EXPECT_TRUE(model.customSkillPrompt().isEmpty());
    EXPECT_FALSE(model.isCreatingSkill());
    EXPECT_EQ(keysOf(model.enabledSkills()), QStringList{"summarize-docs"});
}

TEST_F(Skills, FailedCreateKeepsTheFields)
{
    addFault(QJsonObject{{"method", "POST"}, {"path", "/api/skills/install"}, {"status", 400}, {"body", "bad template"}});
    model.setCreateForm("x", "d", "p");
    test::runTask(model.createSkill(), 20s);
    EXPECT_TRUE(model.createMessageText().startsWith("Error: ")) << model.createMessageText().toStdString();
    EXPECT_TRUE(model.createFailed());
    EXPECT_EQ(model.customSkillName(), "x");
    EXPECT_EQ(model.customSkillDescription(), "d");
    EXPECT_EQ(model.customSkillPrompt(), "p");
}

TEST(SkillsCreateForm, NeedsNameAndTemplateButBlanksCount)
{
    SkillsViewModel model;
    model.setCreateForm("name", "", "");
    EXPECT_FALSE(model.canCreateSkill());
    model.setCreateForm("", "", "prompt");
    EXPECT_FALSE(model.canCreateSkill());
    model.setCreateForm(" ", "", " ");
    EXPECT_TRUE(model.canCreateSkill());
}

struct FrontMatterCase {
    const char* name;
    const char* text;
    const char* expected;
};

class FrontMatter : public ::testing::TestWithParam<FrontMatterCase> {};

TEST_P(FrontMatter, StripsOnlyAClosedLeadingBlock)
{
    EXPECT_EQ(stripFrontMatter(QString::fromUtf8(GetParam().text)).toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrontMatter,
                         ::testing::Values(FrontMatterCase{"closed", "---\nname: x\n---\n\n# Body\n\n", "# Body"},
                                           FrontMatterCase{"blanksAroundMarker", " \t---  \nname: x\n--- \nBody", "Body"},
                                           FrontMatterCase{"unclosed", "---\nname: x\n# Body", "---\nname: x\n# Body"},
                                           FrontMatterCase{"markerOnly", "---", "---"},
                                           FrontMatterCase{"leadingEmptyLine", "\n---\na\n---\nBody", "\n---\na\n---\nBody"},
                                           FrontMatterCase{"crlf", "---\r\na\r\n---\r\nBody\r\n", "---\r\na\r\n---\r\nBody\r\n"},
                                           FrontMatterCase{"noFrontMatter", "# Title\n---\n", "# Title\n---\n"},
                                           FrontMatterCase{"emptyBody", "---\na\n---", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SkillRuntimeText, UnderscoreBecomesABlank)
{
    EXPECT_EQ(runtimeText(engine::SkillRuntime::promptOnly), "prompt only");
    EXPECT_EQ(runtimeText(engine::SkillRuntime::wasm), "wasm");
    EXPECT_EQ(runtimeIcon(engine::SkillRuntime::node), "server.rack");
}

} // namespace
} // namespace pellory::agents
