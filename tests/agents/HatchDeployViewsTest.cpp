// The deploy wizard and its setting field rendered offscreen.

#include "AgentsTestSupport.h"
#include "agents/hatch/HatchDeploySheetModel.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <QFile>

using namespace pellory;
using namespace pellory::agents;
using namespace pellory::test;
using namespace std::chrono_literals;

namespace {

class DeployViews : public StandIn {
protected:
    void putPackage(const QJsonObject& package)
    {
        ASSERT_EQ(callEngine(engine, "PUT", "/api/test/hatches/" + package.value("id").toString(), package).status, 204);
    }
    HatchViewModel nest;
};

QJsonObject setting(const char* key, const char* type, const char* fallback)
{
    return {{"key", key}, {"label", QString::fromLatin1(key).toUpper()}, {"description", ""}, {"setting_type", type}, {"default", fallback}};
}

} // namespace

TEST_F(DeployViews, StepsNavigateAndTheLastOffersDeploy)
{
    putPackage({{"id", "watcher"},
                {"name", "Watcher"},
                {"settings", QJsonArray{setting("verbose", "toggle", "true"), setting("limit", "text", "5")}}});
    test::runTask(nest.load(), 30s);
    QmlScene scene(QSize(700, 640));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Agents/hatch/HatchDeploySheet.qml"),
                                {{"viewModel", QVariant::fromValue<QObject*>(&nest)}, {"hatchId", "watcher"}}));
    auto* sheet = qvariant_cast<HatchDeploySheetModel*>(scene.rootObject()->property("sheet"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(pollUntil([&] { return !sheet->isLoading(); }, 20s));
    EXPECT_EQ(sheet->stepTitles(), (QStringList{"Mission", "Configure", "Model & Engine", "Deploy"}));
    EXPECT_FALSE(isShown(findItem(scene, "deployBack")));
    EXPECT_TRUE(isShown(findItem(scene, "deployNext")));

    clickItem(scene, findItem(scene, "deployNext"));
    QQuickItem* toggle = nullptr;
    ASSERT_TRUE(pollUntil([&] { return (toggle = findItem(scene.window()->contentItem(), "toggle_verbose")) && isShown(toggle); }, 5s));
    EXPECT_TRUE(toggle->property("checked").toBool()) << "default true";
    sheet->setValue("verbose", "True");
    EXPECT_FALSE(toggle->property("checked").toBool()) << "only the exact text true is on";
    clickItem(scene, toggle);
    EXPECT_EQ(sheet->configValues().value("verbose"), "true");
    EXPECT_EQ(findItem(scene, "text_limit")->property("text").toString(), "5");

    clickItem(scene, findItem(scene, "deployNext"));
    clickItem(scene, findItem(scene, "deployNext"));
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene.window()->contentItem(), "deploySpecialist")); }, 5s));
    EXPECT_FALSE(isShown(findItem(scene, "deployNext")));
    EXPECT_TRUE(isShown(findItem(scene, "deployBack")));
    scene.expectNoWarnings();
}

TEST(DeploySettingField, TextFieldsNeverTakeTheDefault)
{
    ScratchDir dir;
    const QString path = dir.path() + "/Field.qml";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"qml(
import QtQuick
import Pellory.Agents
Item {
    width: 400; height: 300
    property alias field: field
    HatchDeploySheetModel { id: sheet }
    HatchSettingField {
        id: field
        width: 380
        sheet: sheet
        setting: ({ key: "region", label: "Region", description: "", settingType: "text", defaultValue: "eu", options: [] })
    }
}
)qml");
    file.close();
    QmlScene scene(QSize(400, 300));
    ASSERT_TRUE(scene.loadClean(QUrl::fromLocalFile(path)));
    QQuickItem* text = findItem(scene, "text_region");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), "");
    EXPECT_EQ(text->property("placeholderText").toString(), "Region");
    scene.expectNoWarnings();
}
