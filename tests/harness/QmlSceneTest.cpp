#include "support/QmlScene.h"
#include "support/ScratchDir.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>

using pellory::test::QmlScene;
using pellory::test::ScratchDir;

namespace {

QUrl writeQml(const ScratchDir& scratch, const QString& name, const QByteArray& text)
{
    QFile file(scratch.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return QUrl::fromLocalFile(file.fileName());
}

} // namespace

TEST(QmlScene, loadsAnItemWithInitialPropertiesAndContextObjects)
{
    ScratchDir scratch;
    const auto url = writeQml(scratch, QStringLiteral("View.qml"), R"(
import QtQuick
import QtQuick.Controls
Rectangle {
    property string title: "unset"
    color: "#ff0000"
    Label { objectName: "label"; text: title + " / " + helper.objectName }
}
)");
    QObject helper;
    helper.setObjectName(QStringLiteral("from context"));
    QmlScene scene(QSize(120, 80));
    scene.setContextObject(QStringLiteral("helper"), &helper);
    ASSERT_TRUE(scene.loadClean(url, {{QStringLiteral("title"), QStringLiteral("Hello")}}));

    ASSERT_NE(scene.rootItem(), nullptr);
    EXPECT_EQ(scene.rootObject(), scene.rootItem());
    auto* label = scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("Hello / from context"));

    const auto image = scene.grab();
    EXPECT_EQ(image.size(), QSize(120, 80));
    EXPECT_EQ(image.pixelColor(100, 70), QColor(255, 0, 0));
}

TEST(QmlScene, aWindowRootIsUsedAsTheWindow)
{
    ScratchDir scratch;
    const auto url = writeQml(scratch, QStringLiteral("Main.qml"), R"(
import QtQuick
import QtQuick.Window
Window { width: 200; height: 100; color: "#0000ff"; title: "Pellory" }
)");
    QmlScene scene;
    ASSERT_TRUE(scene.loadClean(url));
    EXPECT_EQ(scene.window(), scene.rootObject());
    EXPECT_EQ(scene.rootItem(), scene.window()->contentItem());
    const auto image = scene.grab();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0, 0, 255));
}

// A binding error makes loadClean fail the test.
TEST(QmlScene, aBindingErrorFailsLoadClean)
{
    ScratchDir scratch;
    const auto url = writeQml(scratch, QStringLiteral("Broken.qml"), R"(
import QtQuick
Item { width: missingThing.width }
)");
    QmlScene scene;
    EXPECT_NONFATAL_FAILURE(scene.loadClean(url), "missingThing");
    ASSERT_FALSE(scene.warnings().isEmpty());
    EXPECT_TRUE(scene.warnings().join('\n').contains(QLatin1String("missingThing")));
}

TEST(QmlScene, collectsEveryKindOfQmlWarning)
{
    ScratchDir scratch;
    const auto syntax = writeQml(scratch, QStringLiteral("Syntax.qml"), "import QtQuick\nItem { width: }\n");
    const auto missingType = writeQml(scratch, QStringLiteral("Missing.qml"), "import QtQuick\nNoSuchType {}\n");
    const auto console = writeQml(scratch, QStringLiteral("Console.qml"),
                                  "import QtQuick\nItem { Component.onCompleted: console.warn(\"careful now\") }\n");
    const auto loop = writeQml(scratch, QStringLiteral("Loop.qml"),
                               "import QtQuick\nItem { id: r; width: r.height + 1; height: r.width + 1 }\n");
    {
        QmlScene scene;
        EXPECT_FALSE(scene.load(syntax));
        EXPECT_FALSE(scene.warnings().isEmpty());
    }
    {
        QmlScene scene;
        EXPECT_FALSE(scene.load(missingType));
        EXPECT_TRUE(scene.warnings().join('\n').contains(QLatin1String("NoSuchType")));
    }
    {
        QmlScene scene;
        EXPECT_TRUE(scene.load(console));
        EXPECT_TRUE(scene.warnings().join('\n').contains(QLatin1String("careful now"))) << scene.warnings().join('\n').toStdString();
    }
    {
        QmlScene scene;
        EXPECT_TRUE(scene.load(loop));
        EXPECT_TRUE(scene.warnings().join('\n').contains(QLatin1String("Binding loop"))) << scene.warnings().join('\n').toStdString();
    }
}
