// The tag chip: "#" and the tag, and the count only from 1 upward.
#include "support/QmlScene.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Pellory_DesignPlugin)

using pellory::test::QmlScene;

TEST(TagChipView, CountShowsFromOne)
{
    struct Case {
        QString tag;
        int count;
        QString tagText;
        bool countVisible;
        QString countText;
    };
    const Case cases[] = {
        {"tag", 0, "#tag", false, "0"},
        {"tag", -3, "#tag", false, "-3"},
        {"tag", 1, "#tag", true, "1"},
        {"rust", 42, "#rust", true, "42"},
        {"", 0, "#", false, "0"},
    };
    for (const Case& c : cases) {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Design/TagChipView.qml"), {{"tag", c.tag}, {"count", c.count}}));
        auto* tagText = scene.rootItem()->findChild<QQuickItem*>("tagText");
        auto* countText = scene.rootItem()->findChild<QQuickItem*>("countText");
        ASSERT_TRUE(tagText && countText);
        EXPECT_EQ(tagText->property("text").toString(), c.tagText);
        EXPECT_EQ(countText->isVisible(), c.countVisible) << c.count;
        EXPECT_EQ(countText->property("text").toString(), c.countText);
        // Without a count the chip is just as wide as "#tag" and its padding.
        if (!c.countVisible)
            EXPECT_DOUBLE_EQ(scene.rootItem()->implicitWidth(), tagText->implicitWidth() + 16);
    }
}
