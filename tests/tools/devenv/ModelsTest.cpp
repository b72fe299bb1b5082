#include "EngineFixture.h"

#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "tools/devenv/ModelsBrowserViewModel.h"

using namespace pellory;
using namespace pellory::devenv;
using namespace std::chrono_literals;
using devenvtest::StandIn;
using pellory::test::runTask;

namespace {

QJsonObject model(const char* id, const char* name, const char* provider, const char* tier = nullptr)
{
    QJsonObject m{{"id", id}, {"display_name", name}, {"provider", provider}};
    if (tier)
        m.insert("tier", tier);
    return m;
}

QStringList ids(const QList<engine::EngineModelChoice>& models)
{
    QStringList out;
    for (const auto& m : models)
        out << m.id;
    return out;
}

} // namespace

TEST(ModelsBrowser, CardFigures)
{
    EXPECT_EQ(ModelsBrowserViewModel::formatContext(128000), "128K");
    EXPECT_EQ(ModelsBrowserViewModel::formatContext(999999), "999K");
    EXPECT_EQ(ModelsBrowserViewModel::formatContext(1000000), "1.0M");
    EXPECT_EQ(ModelsBrowserViewModel::formatContext(2000000), "2.0M");
    EXPECT_EQ(ModelsBrowserViewModel::formatContext(std::nullopt), "—");
    EXPECT_EQ(ModelsBrowserViewModel::formatCost(0.005), "$0.0050");
    EXPECT_EQ(ModelsBrowserViewModel::formatCost(0.25), "$0.250");
    EXPECT_EQ(ModelsBrowserViewModel::formatCost(3), "$3.00");
    EXPECT_EQ(ModelsBrowserViewModel::formatCost(std::nullopt), "—");
    EXPECT_EQ(ModelsBrowserViewModel::tierTone(QString("frontier")), "orange");
    EXPECT_EQ(ModelsBrowserViewModel::tierTone(QString("Fast")), "secondary");
    EXPECT_EQ(ModelsBrowserViewModel::tierTone(std::nullopt), "secondary");
}

TEST(ModelsBrowser, ContextFieldReadsOnlyPlainIntegers)
{
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {"8192", 8192}, {"+8192", 8192}, {"-5", -5}, {"", std::nullopt}, {"8k", std::nullopt},
        {" 8192", std::nullopt}, {"8192 ", std::nullopt}, {"99999999999999999999", std::nullopt}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ModelsBrowserViewModel::parseContext(text), expected) << text;

    ModelsBrowserViewModel vm;
    vm.setCustomFields("  ", "http://localhost:1234/v1", "", "8 k");
    EXPECT_TRUE(vm.canAdd());
    const QJsonObject body = vm.customPayload().toJson();
    EXPECT_FALSE(body.contains("api_key"));
    EXPECT_FALSE(body.contains("context_window"));
    EXPECT_EQ(body.value("name"), "  ");
    vm.setCustomFields("m", "", "k", "8192");
    EXPECT_FALSE(vm.canAdd());
    EXPECT_EQ(vm.customPayload().toJson().value("context_window").toInteger(), 8192);
    EXPECT_EQ(vm.customPayload().toJson().value("api_key"), "k");
}

TEST_F(StandIn, FiltersProvidersAndTiers)
{
    fix("/api/models", QJsonObject{{"models", QJsonArray{model("gpt-x", "GPT X", "openai", "frontier"),
                                                        model("Llama-3", "Llama", "ollama", "fast"),
                                                        model("mystery", "Mystery", ""),
                                                        model("claude-y", "Claude Y", "Anthropic", "smart")}}});
    ModelsBrowserViewModel vm;
    runTask(vm.loadModels());
    ASSERT_EQ(vm.loadedCount(), 4);
    EXPECT_EQ(ids(vm.filteredModels()), (QStringList{"gpt-x", "Llama-3", "mystery", "claude-y"}));
    EXPECT_EQ(vm.providers(), (QStringList{"All Providers", "", "Anthropic", "ollama", "openai"}));

    vm.setSearchText("llama");
    EXPECT_EQ(ids(vm.filteredModels()), (QStringList{"Llama-3"}));
    vm.setSearchText("ANTHROPIC");
    EXPECT_EQ(ids(vm.filteredModels()), (QStringList{"claude-y"}));
    vm.setSearchText("");
    vm.setSelectedTier("fast");
    EXPECT_EQ(ids(vm.filteredModels()), (QStringList{"Llama-3"}));
    vm.setSelectedProvider("openai");
    EXPECT_TRUE(vm.filteredModels().isEmpty());
    EXPECT_EQ(vm.shownCount(), 0);

    const QVariantMap card = [&] {
        vm.setSelectedTier("All Tiers");
        vm.setSelectedProvider("");
        return vm.cards().first().toMap();
    }();
    EXPECT_EQ(card.value("tierText"), "UNKNOWN");
    EXPECT_EQ(card.value("availability"), "NEEDS KEY");
    EXPECT_EQ(card.value("capabilities").toStringList(), (QStringList{"Stream"}));
}

TEST_F(StandIn, AddedCustomModelShowsAfterTheReload)
{
    ModelsBrowserViewModel vm;
    runTask(vm.loadModels());
    const int before = vm.loadedCount();
    vm.setCustomFields("my-local-model", "http://localhost:1234/v1", "", "8192");
    QList<bool> adding;
    QObject::connect(&vm, &ModelsBrowserViewModel::isAddingCustomChanged, &vm, [&] { adding << vm.isAddingCustom(); });
    runTask(vm.addCustomModel());
    EXPECT_EQ(vm.addResultText(), "Added my-local-model");
    EXPECT_FALSE(vm.addResultIsError());
    EXPECT_EQ(adding, (QList<bool>{true, false}));
    ASSERT_EQ(vm.loadedCount(), before + 1);
    EXPECT_EQ(vm.models().last().name, "my-local-model");
    EXPECT_EQ(vm.models().last().contextWindow, 8192);

    fix("/api/models/custom", QJsonObject{{"error", "base URL unreachable"}, {"message", "base URL unreachable"}}, 500);
    runTask(vm.addCustomModel());
    EXPECT_TRUE(vm.addResultText().startsWith("Error: ")) << vm.addResultText().toStdString();
    EXPECT_TRUE(vm.addResultIsError());
    EXPECT_EQ(vm.loadedCount(), before + 1);
}

TEST(ModelsBrowser, StoppedEngineShowsTheEmptyState)
{
    // Nothing listens on this port.
    engine::MarrowbyAPI::Connection::configure(QUrl("http://127.0.0.1:9"), QString("t"));
    test::QmlScene scene(QSize(1000, 700));
    auto* vm = new ModelsBrowserViewModel;
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/DevEnv/ModelsBrowserView.qml"), {{"viewModel", QVariant::fromValue(vm)}}));
    vm->setParent(scene.rootObject());
    auto* empty = scene.rootObject()->findChild<QObject*>("emptyState");
    ASSERT_TRUE(empty);
    ASSERT_TRUE(test::pollUntil([&] { return !vm->isLoading() && empty->property("visible").toBool(); }, 15s));
    EXPECT_EQ(scene.rootObject()->findChild<QObject*>("header")->property("subtitle").toString(), "0 of 0 models");
    scene.expectNoWarnings();
}
