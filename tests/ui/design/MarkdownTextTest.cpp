// HVMarkdownText rendered offscreen: outside Markdown never becomes live, and
// only web and mail links leave the app, on click, through UrlOpener.
#include "ui/design/UrlOpener.h"

#include "QmlSnippet.h"
#include "support/QmlScene.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

using namespace pellory;
using pellory::test::QmlScene;
using pellory::test::QmlSnippets;

namespace {

class MarkdownTextView : public ::testing::Test {
protected:
    void SetUp() override
    {
        UrlOpener::shared().setBrowser([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
    }
    void TearDown() override { UrlOpener::shared().setBrowser({}); }

    // Loads the component with `markdown` and gives the text item.
    QQuickItem* show(const QString& markdown)
    {
        const QByteArray body = "Item { width: 500; height: 400\n"
                                "  HVMarkdownText { objectName: \"md\"; width: 480; markdown: "
            + quoted(markdown) + " }\n}\n";
        if (!snippets.load(scene, body))
            return nullptr;
        return QmlSnippets::find(scene.rootObject(), "md");
    }

    static QByteArray quoted(const QString& text)
    {
        QString escaped = text;
        escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")).replace(u'\n',
                                                                                                   QStringLiteral("\\n"));
        return '"' + escaped.toUtf8() + '"';
    }

    // Clicks the middle of the first occurrence of `word` in the shown text.
    void clickOn(QQuickItem* text, const QString& word)
    {
        const QString plain = plainText(text);
        const int index = plain.indexOf(word);
        ASSERT_GE(index, 0) << word.toStdString() << " not shown in " << plain.toStdString();
        QRectF rect;
        QMetaObject::invokeMethod(text, "positionToRectangle", Q_RETURN_ARG(QRectF, rect),
                                  Q_ARG(int, index + int(word.size() / 2)));
        const QPoint point = text->mapToScene(rect.center()).toPoint();
        QTest::mouseClick(scene.window(), Qt::LeftButton, {}, point);
        QCoreApplication::processEvents();
    }

    static QString plainText(QQuickItem* text)
    {
        QString plain;
        const int length = text->property("length").toInt();
        QMetaObject::invokeMethod(text, "getText", Q_RETURN_ARG(QString, plain), Q_ARG(int, 0), Q_ARG(int, length));
        return plain;
    }

    static QString linkAt(QQuickItem* text, const QString& word)
    {
        const QString plain = plainText(text);
        const int index = plain.indexOf(word);
        if (index < 0)
            return QStringLiteral("<not shown>");
        QRectF rect;
        QMetaObject::invokeMethod(text, "positionToRectangle", Q_RETURN_ARG(QRectF, rect),
                                  Q_ARG(int, index + int(word.size() / 2)));
        QString link;
        QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, rect.center().x()),
                                  Q_ARG(qreal, rect.center().y()));
        return link;
    }

    QmlScene scene{QSize(500, 400)};
    QmlSnippets snippets;
    QList<QUrl> opened;
};

} // namespace

TEST_F(MarkdownTextView, ScriptAndJavascriptNeverBecomeLive)
{
    QQuickItem* text = show(QStringLiteral("<script>alert(1)</script>\n\n[evil](javascript:alert(1)) and "
                                           "[rawdata](data:text/html,x) and ![pic](https://example.org/p.png)"));
    ASSERT_NE(text, nullptr);
    const QString plain = plainText(text);
    EXPECT_TRUE(plain.contains(QStringLiteral("<script>alert(1)</script>"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("[Image: pic]"))) << plain.toStdString();
    EXPECT_EQ(linkAt(text, QStringLiteral("evil")), QString());
    EXPECT_EQ(linkAt(text, QStringLiteral("rawdata")), QString());

    clickOn(text, QStringLiteral("evil"));
    clickOn(text, QStringLiteral("rawdata"));
    clickOn(text, QStringLiteral("pic"));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(MarkdownTextView, WebAndMailLinksOpenOnClickThroughTheOpener)
{
    QQuickItem* text = show(QStringLiteral("Read [the guide](https://example.org/guide) or [write](mailto:ann@example.org)."));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(linkAt(text, QStringLiteral("guide")), QStringLiteral("https://example.org/guide"));
    EXPECT_TRUE(opened.isEmpty()) << "nothing opens before a click";

    clickOn(text, QStringLiteral("guide"));
    clickOn(text, QStringLiteral("write"));
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("https://example.org/guide")),
                                    QUrl(QStringLiteral("mailto:ann@example.org"))}));
}

TEST_F(MarkdownTextView, TextIsSelectableButNotEditable)
{
    QQuickItem* text = show(QStringLiteral("# Title\n\nbody text"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->property("readOnly").toBool());
    EXPECT_TRUE(text->property("selectByMouse").toBool());
    QMetaObject::invokeMethod(text, "selectAll");
    EXPECT_TRUE(text->property("selectedText").toString().contains(QStringLiteral("body text")));
}
