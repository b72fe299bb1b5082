// HVConfirmDialog: names what it asks about, waits for its request with the
// confirm button disabled, and tells confirming from cancelling.
#include "QmlSnippet.h"

#include <gtest/gtest.h>

#include <QQuickItem>

using pellory::test::QmlScene;
using pellory::test::QmlSnippets;

namespace {

class ConfirmDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_snippets.load(m_scene, R"(
Item {
    width: 640; height: 420
    property int confirms: 0
    property int cancels: 0
    property bool running: false
    property bool startsRequest: true
    HVConfirmDialog {
        objectName: "dialog"
        title: "Delete Agent"
        message: Design.deleteConfirmation("Research Bot")
        busy: running
        onConfirmed: { confirms++; running = startsRequest }
        onCancelled: cancels++
    }
})"));
        m_dialog = m_scene.rootItem()->findChild<QObject*>(QStringLiteral("dialog"));
        ASSERT_NE(m_dialog, nullptr);
    }

    void open()
    {
        QMetaObject::invokeMethod(m_dialog, "open");
        QCoreApplication::processEvents();
        ASSERT_TRUE(isOpen());
    }
    [[nodiscard]] bool isOpen() const { return m_dialog->property("opened").toBool(); }
    [[nodiscard]] QQuickItem* part(const char* name) const
    {
        return QmlSnippets::find(m_dialog->property("contentItem").value<QQuickItem*>(), name);
    }
    [[nodiscard]] int count(const char* name) const { return m_scene.rootItem()->property(name).toInt(); }
    void set(const char* name, const QVariant& value)
    {
        m_scene.rootItem()->setProperty(name, value);
        QCoreApplication::processEvents();
    }

    QmlScene m_scene;
    QmlSnippets m_snippets;
    QObject* m_dialog = nullptr;
};

} // namespace

TEST_F(ConfirmDialog, NamesTheObjectAndTheEffect)
{
    open();
    EXPECT_EQ(part("confirmTitle")->property("text").toString(), QStringLiteral("Delete Agent"));
    EXPECT_EQ(part("confirmMessage")->property("text").toString(),
              QStringLiteral("Are you sure you want to delete \"Research Bot\"? This action cannot be undone."));
    EXPECT_EQ(part("confirmMessage")->property("textFormat").toInt(), 0 /* Text.PlainText */);
    EXPECT_EQ(part("confirmButton")->property("title").toString(), QStringLiteral("Delete"));
    EXPECT_EQ(part("confirmButton")->property("variant").toString(), QStringLiteral("destructive"));
    EXPECT_EQ(part("cancelButton")->property("title").toString(), QStringLiteral("Cancel"));
}

TEST_F(ConfirmDialog, ConfirmIsDisabledWhileTheRequestRuns)
{
    open();
    set("running", true);
    EXPECT_FALSE(part("confirmButton")->isEnabled());
    QmlSnippets::click(m_scene, part("confirmButton"));
    EXPECT_EQ(count("confirms"), 0);

    set("running", false);
    EXPECT_TRUE(part("confirmButton")->isEnabled());
    QmlSnippets::click(m_scene, part("confirmButton"));
    EXPECT_EQ(count("confirms"), 1);
    // The request it started keeps the dialog up, its button disabled …
    EXPECT_TRUE(isOpen());
    EXPECT_FALSE(part("confirmButton")->isEnabled());
    QmlSnippets::click(m_scene, part("confirmButton"));
    EXPECT_EQ(count("confirms"), 1);
    // … until the request ends.
    set("running", false);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(count("cancels"), 0);
    m_scene.expectNoWarnings();
}

TEST_F(ConfirmDialog, ClosesAtOnceWithoutARequest)
{
    set("startsRequest", false);
    open();
    QmlSnippets::click(m_scene, part("confirmButton"));
    EXPECT_EQ(count("confirms"), 1);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(count("cancels"), 0);
}

TEST_F(ConfirmDialog, CancelAndEscapeConfirmNothing)
{
    open();
    QmlSnippets::click(m_scene, part("cancelButton"));
    EXPECT_FALSE(isOpen());
    open();
    QTest::keyClick(m_scene.window(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(count("cancels"), 2);
    EXPECT_EQ(count("confirms"), 0);
    // A fresh opening after a confirmed one still tells a cancel apart.
    set("startsRequest", false);
    open();
    QmlSnippets::click(m_scene, part("confirmButton"));
    open();
    QmlSnippets::click(m_scene, part("cancelButton"));
    EXPECT_EQ(count("confirms"), 1);
    EXPECT_EQ(count("cancels"), 3);
}
