// The skills page and its detail sheet, rendered offscreen against the stand-in.

#include "AgentsTestSupport.h"
#include "agents/skills/SkillMarketplaceViewModel.h"
#include "agents/skills/SkillsMPService.h"
#include "agents/skills/SkillsViewModel.h"
#include "core/settings/Settings.h"
#include "support/ScratchDir.h"

#include <QQmlProperty>

using namespace pellory;
using namespace pellory::agents;
using namespace pellory::test;
using namespace std::chrono_literals;

namespace {

const QUrl kPage(QStringLiteral("qrc:/Pellory/Agents/skills/SkillsView.qml"));

QJsonObject skillJson(const QString& key, bool enabled, bool bundled, const QString& runtime = QStringLiteral("python"))
{
    return QJsonObject{{"id", key}, {"key", key}, {"name", key}, {"runtime", runtime}, {"enabled", enabled}, {"bundled", bundled}};
}

QString textOf(QQuickItem* item)
{
    return item ? item->property("text").toString() : QString();
}

class SkillsViews : public StandIn {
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
    SkillsViewModel* modelOf(QmlScene& scene)
    {
        return qvariant_cast<SkillsViewModel*>(scene.rootObject()->property("viewModel"));
    }
    bool loaded(QmlScene& scene)
    {
        return pollUntil([&] { return modelOf(scene) && !modelOf(scene)->isLoading() && requests("GET", "/api/skills") > 0; }, 20s);
    }
    QQuickItem* card(QmlScene& scene, const QString& key)
    {
        // Cards of both grids carry the same name: the one that is shown.
        QQuickItem* found = nullptr;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            for (QQuickItem* child : item->childItems()) {
                if (child->objectName() == "skillCard_" + key && isShown(child))
                    found = child;
                walk(child);
            }
        };
        walk(scene.window()->contentItem());
        return found;
    }
};

} // namespace

TEST_F(SkillsViews, UnreachableListShowsBothEmptyStates)
{
    addFault(QJsonObject{{"method", "GET"}, {"path", "/api/skills"}, {"status", 503}, {"keep", true}});
    QmlScene scene(QSize(900, 640));
    ASSERT_TRUE(scene.loadClean(kPage));
    ASSERT_TRUE(loaded(scene));
    EXPECT_EQ(findItem(scene, "skillsHeader")->property("subtitle").toString(), "0 enabled");
    EXPECT_TRUE(isShown(findItem(scene, "skillsEmpty_No Enabled Skills")));
    clickItem(scene, findItem(scene, "skillsTab_bundled"));
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene.window()->contentItem(), "skillsEmpty_No Bundled Skills")); }, 5s));
    EXPECT_TRUE(isShown(findItem(scene, "skillsEmptyRefresh")));
    scene.expectNoWarnings();
}

TEST_F(SkillsViews, CardsFollowEnabledAndBundledFlags)
{
    putSkill(skillJson("both", true, true));
    putSkill(skillJson("shipped-off", false, true, "prompt_only"));
    putSkill(skillJson("gone", false, false));
    QmlScene scene(QSize(900, 640));
    ASSERT_TRUE(scene.loadClean(kPage));
    ASSERT_TRUE(loaded(scene));
    QQuickItem* both = nullptr;
    ASSERT_TRUE(pollUntil([&] { return (both = card(scene, "both")) != nullptr; }, 5s));
    EXPECT_EQ(card(scene, "shipped-off"), nullptr);
    EXPECT_EQ(card(scene, "gone"), nullptr);
    EXPECT_EQ(findItem(scene, "skillsHeader")->property("subtitle").toString(), "1 enabled");

    const int before = requests("GET", "/api/skills");
    clickItem(scene, findItem(scene, "skillsTab_bundled"));
    QQuickItem* off = nullptr;
    ASSERT_TRUE(pollUntil([&] { return (off = card(scene, "shipped-off")) != nullptr; }, 5s));
    EXPECT_EQ(requests("GET", "/api/skills"), before) << "switching tabs sends nothing";
    EXPECT_DOUBLE_EQ(off->opacity(), 0.55);
    EXPECT_EQ(textOf(findItem(off, "skillState")), "Disabled");
    EXPECT_EQ(textOf(findItem(off, "skillRuntime")), "prompt only");
    EXPECT_FALSE(findItem(off, "skillToolMark")->isVisible());
    EXPECT_TRUE(findItem(card(scene, "both"), "skillToolMark")->isVisible());
    EXPECT_EQ(card(scene, "gone"), nullptr);
    scene.expectNoWarnings();
}

TEST_F(SkillsViews, LockedSkillHasADisabledSwitch)
{
    QJsonObject pdf = skillJson("pdf", true, true);
    pdf.insert("required_by_hatches", QJsonArray{QJsonObject{{"hatch_id", "reader"}, {"hatch_name", "Paper Reader"}}});
    pdf.insert("tools", QJsonArray{QJsonObject{{"name", "extract"}}});
    pdf.insert("prompt_context", "---\nname: pdf\n---\n**w**\n# h");
    putSkill(pdf);
    QmlScene scene(QSize(900, 700));
    ASSERT_TRUE(scene.loadClean(kPage));
    ASSERT_TRUE(loaded(scene));
    QQuickItem* pdfCard = nullptr;
    ASSERT_TRUE(pollUntil([&] { return (pdfCard = card(scene, "pdf")) != nullptr; }, 5s));
    clickItem(scene, findItem(pdfCard, "skillDetails_pdf"));
    QQuickItem* toggle = nullptr;
    ASSERT_TRUE(pollUntil([&] { return (toggle = findItem(scene.window()->contentItem(), "skillEnabledSwitch")) && isShown(toggle); }, 10s));
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_TRUE(isShown(findItem(scene, "skillProtected")));
    EXPECT_TRUE(isShown(findItem(scene, "skillHatches")));
    EXPECT_EQ(textOf(findItem(scene, "skillToolsTitle")), "Tools (1)");
    EXPECT_EQ(textOf(findItem(scene, "skillDetailBuiltIn")), "Built-in");
    const QString html = textOf(findItem(scene, "skillDocument"));
    EXPECT_FALSE(html.contains("name: pdf")) << "front matter dropped";
    EXPECT_TRUE(html.contains("font-weight:600") || html.contains("font-weight:700")) << html.toStdString();
    clickItem(scene, findItem(scene, "skillDetailClose"));
    ASSERT_TRUE(pollUntil([&] { return !modelOf(scene)->showDetail(); }, 5s));
    EXPECT_EQ(requests("PATCH", "/api/skills/pdf"), 0);
    scene.expectNoWarnings();
}

TEST_F(SkillsViews, SwitchFlipsTheSkillAndClosesTheSheet)
{
    putSkill(skillJson("web", true, false));
    QmlScene scene(QSize(900, 700));
    ASSERT_TRUE(scene.loadClean(kPage));
    ASSERT_TRUE(loaded(scene));
    QQuickItem* web = nullptr;
    ASSERT_TRUE(pollUntil([&] { return (web = card(scene, "web")) != nullptr; }, 5s));
    clickItem(scene, findItem(web, "skillDetails_web"));
    QQuickItem* toggle = nullptr;
    ASSERT_TRUE(pollUntil([&] { return (toggle = findItem(scene.window()->contentItem(), "skillEnabledSwitch")) && isShown(toggle); }, 10s));
    EXPECT_TRUE(toggle->property("checked").toBool());
    EXPECT_FALSE(isShown(findItem(scene.window()->contentItem(), "skillReference"))) << "no prompt context, no section";
    clickItem(scene, toggle);
    ASSERT_TRUE(pollUntil([&] { return !modelOf(scene)->showDetail(); }, 10s));
    EXPECT_EQ(requests("PATCH", "/api/skills/web"), 1);
    EXPECT_TRUE(modelOf(scene)->enabledSkills().isEmpty());
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene.window()->contentItem(), "skillsEmpty_No Enabled Skills")); }, 5s));
    scene.expectNoWarnings();
}

TEST_F(SkillsViews, CreateFormNeedsNameAndTemplate)
{
    QmlScene scene(QSize(900, 700));
    ASSERT_TRUE(scene.loadClean(kPage));
    ASSERT_TRUE(loaded(scene));
    clickItem(scene, findItem(scene, "skillsTab_create"));
    SkillsViewModel* model = modelOf(scene);
    QQuickItem* create = findItem(scene, "createSkillButton");
    ASSERT_TRUE(pollUntil([&] { return isShown(create); }, 5s));
    model->setCreateForm("summarize-docs", "", "");
    EXPECT_FALSE(create->isEnabled());
    model->setCreateForm("summarize-docs", "Sums up", "Summarise {{input}}");
    EXPECT_TRUE(create->isEnabled());
    EXPECT_EQ(textOf(findItem(scene, "customSkillDescription")), "Sums up");

    // Refused first: the fields stay and the line reads as an error.
    addFault(QJsonObject{{"method", "POST"}, {"path", "/api/skills/install"}, {"status", 400}, {"body", "bad template"}});
    clickItem(scene, create);
    QQuickItem* message = findItem(scene, "createMessage");
    ASSERT_TRUE(pollUntil([&] { return textOf(message).startsWith("Error: ") && !model->isCreatingSkill(); }, 10s));
    const QColor failedColour = message->property("color").value<QColor>();
    EXPECT_EQ(textOf(findItem(scene, "customSkillName")), "summarize-docs");
    EXPECT_EQ(textOf(findItem(scene, "customSkillPrompt")), "Summarise {{input}}");

    clickItem(scene, create);
    ASSERT_TRUE(pollUntil([&] { return textOf(message) == "Created \"summarize-docs\"" && !model->isCreatingSkill(); }, 10s));
    EXPECT_NE(message->property("color").value<QColor>(), failedColour);
    EXPECT_TRUE(textOf(findItem(scene, "customSkillName")).isEmpty());
    EXPECT_TRUE(textOf(findItem(scene, "customSkillDescription")).isEmpty());
    EXPECT_TRUE(textOf(findItem(scene, "customSkillPrompt")).isEmpty());
    EXPECT_EQ(model->enabledSkills().size(), 1);
    EXPECT_TRUE(isShown(findItem(scene, "createTab"))) << "the page stays on the Create tab";
    scene.expectNoWarnings();
}

TEST(SkillMarketplaceTab, ShowsTheCachedNames)
{
    ScratchDir dir;
    Settings::setAppFilePath(dir.filePath("settings.ini"));
    engine::SkillsMPItem first;
    first.id = "1";
    first.name = "<b>pdf</b>";
    engine::SkillsMPItem second;
    second.id = "2";
    second.name = "git-helper";
    SkillsMPService::saveCachedSkills({first, second});
    {
        QmlScene scene(QSize(900, 600));
        ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Agents/skills/SkillMarketplaceView.qml")));
        auto* model = qvariant_cast<SkillMarketplaceViewModel*>(scene.rootObject()->property("viewModel"));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->cachedNames(), (QStringList{"<b>pdf</b>", "git-helper"}));
        scene.expectNoWarnings();
    }
    Settings::setAppFilePath({});
}
