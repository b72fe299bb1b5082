#include "AgentsTestSupport.h"
#include "agents/form/AgentFormViewModel.h"
#include "support/ScratchDir.h"

#include <QQmlComponent>
#include <QQmlEngine>

using namespace pellory;
using namespace pellory::agents;
using namespace pellory::test;
using namespace std::chrono_literals;

namespace {

class FormSheet : public StandIn {
protected:
    // The sheet in a page, opened over `form`.
    bool openSheet(QmlScene& scene, AgentFormViewModel* form)
    {
        QFile page(scratch.filePath(QStringLiteral("Page.qml")));
        if (!page.open(QIODevice::WriteOnly))
            return false;
        page.write("import QtQuick\nimport Pellory.Agents\n"
                   "Item { id: page; property var form; property alias sheet: sheet; AgentFormSheet { id: sheet; form: page.form } }\n");
        page.close();
        if (!scene.loadClean(QUrl::fromLocalFile(page.fileName()), {{"form", QVariant::fromValue(form)}}))
            return false;
        QMetaObject::invokeMethod(sheet(scene), "open");
        return pollUntil([&] { return sheet(scene)->property("opened").toBool(); }, 5s);
    }
    QObject* sheet(QmlScene& scene) { return scene.rootObject()->property("sheet").value<QObject*>(); }
    ScratchDir scratch;
    QString text(QmlScene& scene, const char* name) { return findItem(scene, QString::fromLatin1(name))->property("text").toString(); }
    int creations()
    {
        return callEngine(engine, "GET", QStringLiteral("/api/test/requests?method=POST&path=/api/agents")).json.toObject().value("count").toInt(-1);
    }
};

const QStringList sections{"Identity", "Model Configuration", "Capabilities", "System Prompt"};

} // namespace

TEST_F(FormSheet, PresetsSectionsAndReopening)
{
    auto form = AgentFormViewModel::init();
    QmlScene scene(QSize(1000, 800));
    ASSERT_TRUE(openSheet(scene, form.get()));
    EXPECT_EQ(text(scene, "formTitle"), "Create Agent");
    EXPECT_FALSE(isShown(findItem(scene, "formSubtitle")));
    EXPECT_TRUE(isShown(findItem(scene, "startFrom")));
    for (const QString& section : sections) {
        EXPECT_TRUE(isShown(findItem(scene, "section_" + section)));
        EXPECT_FALSE(isShown(findItem(scene, "sectionBody_" + section))) << section.toStdString();
    }

    clickItem(scene, findItem(scene, "preset_coder"));
    ASSERT_TRUE(pollUntil([&] { return text(scene, "formTitle") == "Deploy from Template"; }, 5s));
    EXPECT_EQ(text(scene, "formSubtitle"), "Based on \"Coder\"");
    EXPECT_FALSE(isShown(findItem(scene, "startFrom")));
    EXPECT_EQ(form->name(), "Code Agent");

    clickItem(scene, findItem(scene, "section_Identity"));
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene, "sectionBody_Identity")); }, 5s));
    EXPECT_FALSE(isShown(findItem(scene, "sectionBody_Capabilities")));
    EXPECT_EQ(text(scene, "nameField"), "Code Agent");

    QMetaObject::invokeMethod(sheet(scene), "close");
    ASSERT_TRUE(pollUntil([&] { return !sheet(scene)->property("visible").toBool(); }, 5s));
    QMetaObject::invokeMethod(sheet(scene), "open");
    ASSERT_TRUE(pollUntil([&] { return sheet(scene)->property("opened").toBool(); }, 5s));
    EXPECT_FALSE(isShown(findItem(scene, "sectionBody_Identity")));
    scene.expectNoWarnings();
}

TEST_F(FormSheet, ModelSectionAndSoulBuilder)
{
    ASSERT_EQ(callEngine(engine, "POST", QStringLiteral("/api/test/models"),
                         QJsonObject{{"models", QJsonArray{QJsonObject{{"id", "claude-x"}, {"display_name", "Claude X"}, {"provider", "anthropic"},
                                                                       {"available", true}, {"context_window", 128000}},
                                                           QJsonObject{{"id", "gpt-y"}, {"display_name", "GPT Y"}, {"provider", "openai"},
                                                                       {"available", true}, {"context_window", 999}}}}})
                  .status,
              204);
    auto form = AgentFormViewModel::init();
    form->setRecommendedProvider(QStringLiteral("anthropic"));
    form->setRecommendedModel(QStringLiteral("opus"));
    QmlScene scene(QSize(1000, 800));
    ASSERT_TRUE(openSheet(scene, form.get()));
    clickItem(scene, findItem(scene, "section_Model Configuration"));
    QQuickItem* picker = findItem(scene, "modelPicker");
    ASSERT_TRUE(pollUntil([&] { return isShown(picker); }, 10s));
    const QVariantList rows = picker->property("model").toList();
    QStringList labels;
    for (const QVariant& row : rows)
        labels.append(row.toMap().value("label").toString());
    EXPECT_EQ(labels, (QStringList{"System Default", "Anthropic", "Claude X  128K", "Openai", "GPT Y  0K"}));
    // "opus" matches nothing: the recommendation warns.
    EXPECT_TRUE(isShown(findItem(scene, "modelRecommendation")));
    EXPECT_TRUE(isShown(findItem(findItem(scene, "modelRecommendation"), "notConfigured")));
    form->setModelId(QStringLiteral("gpt-y"));
    ASSERT_TRUE(pollUntil([&] { return !isShown(findItem(findItem(scene, "modelRecommendation"), "notConfigured")); }, 5s));
    EXPECT_EQ(text(scene, "providerText"), "Openai");

    // Fallbacks: removing row 0 moves the next row up.
    form->setRecommendedFallbacks({{"openai", "gpt", ""}, {"anthropic", "claude", ""}});
    form->addFallbackModel();
    form->addFallbackModel();
    form->removeFallbackModel(0);
    EXPECT_EQ(form->fallbackModels().size(), 1);

    // Capabilities keep the shell text across toggles.
    QMetaObject::invokeMethod(findItem(scene, "section_Capabilities"), "clicked");
    form->setEnableShell(true);
    form->setShellPatterns(QStringLiteral("git *"));
    form->setEnableShell(false);
    form->setEnableShell(true);
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene, "capabilityText_enableShell")); }, 5s));
    EXPECT_EQ(text(scene, "capabilityText_enableShell"), "git *");

    // Generating on a blank soul builder shows no preview; an 8-line cap on a long one.
    QMetaObject::invokeMethod(findItem(scene, "section_System Prompt"), "clicked");
    form->composeSoulPrompt();
    EXPECT_FALSE(isShown(findItem(scene, "promptPreview")));
    form->setSoulGoals(QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten"));
    form->composeSoulPrompt();
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene, "promptPreview")); }, 5s));
    EXPECT_EQ(findItem(scene, "previewText")->property("maximumLineCount").toInt(), 8);
    EXPECT_TRUE(findItem(scene, "previewText")->property("truncated").toBool());
    scene.expectNoWarnings();
}

TEST_F(FormSheet, FooterDeploysAndKeepsInputOnFailure)
{
    auto form = AgentFormViewModel::init();
    QmlScene scene(QSize(1000, 800));
    ASSERT_TRUE(openSheet(scene, form.get()));
    QQuickItem* deploy = findItem(scene, "deployButton");
    EXPECT_FALSE(deploy->isEnabled());
    EXPECT_EQ(deploy->property("title").toString(), "Deploy Agent");

    form->setName(QStringLiteral("Helper"));
    ASSERT_TRUE(pollUntil([&] { return deploy->isEnabled(); }, 5s));
    addFault(QJsonObject{{"method", "POST"}, {"path", "/api/agents"}, {"status", 500}, {"body", "full"}, {"delay", 600}});
    clickItem(scene, deploy);
    ASSERT_TRUE(pollUntil([&] { return deploy->property("title").toString() == "Deploying..."; }, 5s));
    EXPECT_FALSE(deploy->isEnabled());
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene, "deployError")); }, 10s));
    EXPECT_EQ(text(scene, "deployError"), "Marrowby API error 500 at /api/agents: full");
    EXPECT_TRUE(sheet(scene)->property("visible").toBool());
    EXPECT_EQ(form->name(), "Helper");

    clickItem(scene, deploy);
    ASSERT_TRUE(pollUntil([&] { return !sheet(scene)->property("visible").toBool(); }, 10s));
    EXPECT_EQ(creations(), 2);
    scene.expectNoWarnings();
}

TEST_F(FormSheet, CancelSendsNothing)
{
    auto form = AgentFormViewModel::init();
    form->setName(QStringLiteral("Helper"));
    QmlScene scene(QSize(1000, 800));
    ASSERT_TRUE(openSheet(scene, form.get()));
    clickItem(scene, findItem(scene, "formCancel"));
    ASSERT_TRUE(pollUntil([&] { return !sheet(scene)->property("visible").toBool(); }, 5s));
    QTest::qWait(200);
    EXPECT_EQ(creations(), 0);
}

TEST(FolderChip, PressCallsToggleOnceAndChangesNothingByItself)
{
    ScratchDir scratch;
    QFile page(scratch.filePath(QStringLiteral("Chip.qml")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("import QtQuick\nimport Pellory.Agents\n"
               "Item { id: page; property int presses: 0\n"
               "  FolderToggleChip { objectName: \"chip\"; label: \"A very long folder name that stays on one line\"; isOn: false;"
               " toggle: function() { page.presses += 1 } } }\n");
    page.close();
    QmlScene scene(QSize(300, 100));
    ASSERT_TRUE(scene.loadClean(QUrl::fromLocalFile(page.fileName())));
    QQuickItem* chip = findItem(scene, "chip");
    clickItem(scene, chip);
    EXPECT_EQ(scene.rootObject()->property("presses").toInt(), 1);
    EXPECT_FALSE(chip->property("isOn").toBool());
    EXPECT_EQ(findItem(chip, "chipIcon")->property("name").toString(), "square");
    EXPECT_EQ(findItem(chip, "chipLabel")->property("lineCount").toInt(), 1);
    chip->setProperty("isOn", true);
    EXPECT_EQ(findItem(chip, "chipIcon")->property("name").toString(), "checkmark.square.fill");
    scene.expectNoWarnings();
}

TEST_F(FormSheet, ModelsLoadingThenTheEmptyState)
{
    // The stand-in's own model is not marked available, so nothing is selectable.
    addFault(QJsonObject{{"method", "GET"}, {"path", "/api/models"}, {"delay", 800}});
    auto form = AgentFormViewModel::init();
    form->setRecommendedProvider(QStringLiteral("anthropic"));
    form->setRecommendedModel(QStringLiteral("sonnet"));
    QmlScene scene(QSize(1000, 800));
    ASSERT_TRUE(openSheet(scene, form.get()));
    QMetaObject::invokeMethod(findItem(scene, "section_Model Configuration"), "clicked");
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene, "modelsLoading")); }, 5s));
    EXPECT_FALSE(isShown(findItem(scene, "noModels")));
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene, "noModels")); }, 10s));
    EXPECT_FALSE(isShown(findItem(scene, "modelsLoading")));
    EXPECT_FALSE(isShown(findItem(scene, "modelPicker")));
    EXPECT_TRUE(isShown(findItem(findItem(scene, "modelRecommendation"), "notConfigured")));
    EXPECT_EQ(text(scene, "providerText"), "Default");
    scene.expectNoWarnings();
}
