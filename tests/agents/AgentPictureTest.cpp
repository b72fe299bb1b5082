// The agent picture on the card and the detail screen: the image comes from a
// slow local server while the window keeps drawing the fallback (emoji, else
// the person symbol), replaces it once decoded, and a picture that cannot be
// had leaves the fallback for good.
#include "AgentsTestSupport.h"

#include "agents/AgentsViewModel.h"
#include "support/FakeHttpServer.h"

#include <QBuffer>
#include <QImage>
#include <QQuickItem>

using namespace pellory;
using namespace pellory::agents;
using namespace std::chrono_literals;
using pellory::test::FakeHttpServer;
using pellory::test::findItem;
using pellory::test::isShown;
using pellory::test::pollUntil;
using pellory::test::QmlScene;

namespace {

QByteArray redPng()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(220, 20, 20));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QVariantMap agentWith(const QString& avatar, const QString& emoji)
{
    QVariantMap metadata{{QStringLiteral("avatar"), avatar}};
    if (!emoji.isEmpty())
        metadata.insert(QStringLiteral("emoji"), emoji);
    return {{QStringLiteral("id"), QStringLiteral("a1")},
            {QStringLiteral("name"), QStringLiteral("Scout")},
            {QStringLiteral("metadata"), metadata}};
}

// The colour drawn at the centre of `item`.
QColor centreColour(QmlScene& scene, QQuickItem* item)
{
    const QImage frame = scene.grab();
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const qreal ratio = frame.devicePixelRatio();
    return frame.pixelColor(int(centre.x() * ratio), int(centre.y() * ratio));
}

bool isRed(const QColor& colour)
{
    return colour.red() > 180 && colour.green() < 80 && colour.blue() < 80;
}

struct View {
    const char* file;
    const char* picture; // objectName of the AgentPicture
};
const View kViews[] = {
    {"AgentCardView.qml", "cardPicture"},
    {"AgentDetailView.qml", "agentPicture"},
};

class AgentPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reply waits before its first byte: the picture is still on its
        // way while the test looks at the fallback.
        server.on("/slow.png", FakeHttpServer::Response(200).header("Content-Type", "image/png").pause(1500ms).body(png));
        server.on("/missing.png", FakeHttpServer::Response::text(404, "no such picture"));
        server.on("/not-a-picture.png", FakeHttpServer::Response(200).header("Content-Type", "image/png").body("plain words"));
        server.on("/held.png", FakeHttpServer::Response::never());
    }

    bool load(QmlScene& scene, const View& view, const QVariantMap& agent)
    {
        QVariantMap properties{{QStringLiteral("agent"), agent}};
        if (QByteArrayView(view.file) == "AgentDetailView.qml")
            properties.insert(QStringLiteral("agentsViewModel"), QVariant::fromValue(&agents));
        return scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/") + QString::fromLatin1(view.file)), properties);
    }

    // A fresh address each time, so no picture comes from the image cache.
    QString pictureUrl(const char* path)
    {
        return server.url(QString::fromLatin1(path)).toString() + QStringLiteral("?n=%1").arg(++m_serial);
    }

    QByteArray png = redPng();
    FakeHttpServer server;
    int m_serial = 0;
    AgentsViewModel agents;
};

} // namespace

TEST_F(AgentPictures, TheFallbackShowsUntilThePictureIsReady)
{
    struct Fallback {
        const char* emoji;
        const char* shown;
        const char* hidden;
    };
    const Fallback fallbacks[] = {{"🦊", "pictureEmoji", "pictureSymbol"}, {"", "pictureSymbol", "pictureEmoji"}};
    for (const View& view : kViews) {
        for (const Fallback& fallback : fallbacks) {
            SCOPED_TRACE(std::string(view.file) + " emoji '" + fallback.emoji + "'");
            QmlScene scene(QSize(900, 700));
            const qsizetype asked = server.requests().size();
            ASSERT_TRUE(load(scene, view, agentWith(pictureUrl("/slow.png"), QString::fromUtf8(fallback.emoji))));
            QQuickItem* picture = findItem(scene, QString::fromLatin1(view.picture));
            QQuickItem* source = findItem(scene, QStringLiteral("pictureSource"));
            ASSERT_TRUE(picture && source);

            // Asked for, not there yet: the window draws, with the fallback.
            ASSERT_TRUE(pollUntil([&] { return server.requests().size() > asked; }, 5s));
            EXPECT_EQ(server.requests().constLast().path(), "/slow.png");
            EXPECT_FALSE(picture->property("showsPicture").toBool());
            EXPECT_FALSE(scene.grab().isNull());
            EXPECT_TRUE(isShown(findItem(scene, QString::fromLatin1(fallback.shown))));
            EXPECT_FALSE(isShown(findItem(scene, QString::fromLatin1(fallback.hidden))));
            EXPECT_FALSE(isShown(findItem(scene, QStringLiteral("pictureImage"))));
            EXPECT_FALSE(isRed(centreColour(scene, picture)));

            // Decoded: only the picture, drawn in the circle.
            ASSERT_TRUE(pollUntil([&] { return picture->property("showsPicture").toBool(); }, 10s));
            EXPECT_TRUE(isShown(findItem(scene, QStringLiteral("pictureImage"))));
            EXPECT_FALSE(isShown(findItem(scene, QStringLiteral("pictureEmoji"))));
            EXPECT_FALSE(isShown(findItem(scene, QStringLiteral("pictureSymbol"))));
            ASSERT_TRUE(pollUntil([&] { return isRed(centreColour(scene, picture)); }, 5s)) << centreColour(scene, picture).name().toStdString();
            scene.expectNoWarnings();
        }
    }
}

TEST_F(AgentPictures, APictureThatCannotBeHadLeavesTheFallback)
{
    const char* paths[] = {"/missing.png", "/not-a-picture.png", "/held.png"};
    for (const View& view : kViews) {
        for (const char* path : paths) {
            SCOPED_TRACE(std::string(view.file) + " " + path);
            QmlScene scene(QSize(900, 700));
            const qsizetype asked = server.requests().size();
            ASSERT_TRUE(scene.load(QUrl(QStringLiteral("qrc:/Pellory/Agents/") + QString::fromLatin1(view.file)),
                                   {{QStringLiteral("agent"), agentWith(pictureUrl(path), QStringLiteral("🦊"))},
                                    {QStringLiteral("agentsViewModel"), QVariant::fromValue(&agents)}}));
            QQuickItem* picture = findItem(scene, QString::fromLatin1(view.picture));
            QQuickItem* source = findItem(scene, QStringLiteral("pictureSource"));
            ASSERT_TRUE(picture && source);
            ASSERT_TRUE(pollUntil([&] { return server.requests().size() > asked; }, 5s));
            if (QByteArrayView(path) != "/held.png")
                ASSERT_TRUE(pollUntil([&] { return source->property("status").toInt() == 3; }, 10s)); // Image.Error
            else
                EXPECT_EQ(source->property("status").toInt(), 2); // Image.Loading, for ever
            EXPECT_FALSE(picture->property("showsPicture").toBool());
            EXPECT_TRUE(isShown(findItem(scene, QStringLiteral("pictureEmoji"))));
            EXPECT_FALSE(isShown(findItem(scene, QStringLiteral("pictureImage"))));
            // The image view's own note about the failed picture is the only message.
            for (const QString& warning : scene.warnings())
                EXPECT_TRUE(warning.contains(QStringLiteral("png"))) << warning.toStdString();
        }
    }
}
