// Favicons: the candidate list, the download rules against a loopback fake,
// the memory and disk caches.
#include "shell/customitems/FaviconService.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <unistd.h>

using namespace pellory;
using pellory::test::FakeHttpServer;
using pellory::test::runTask;
using pellory::test::ScratchDir;

namespace {

// A 1x1 GIF (43 bytes) padded with bytes after its end marker to `size`.
QByteArray gifOfSize(int size)
{
    QByteArray gif = QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");
    gif.append(QByteArray(size - gif.size(), '\0'));
    return gif;
}

QByteArray pngBytes(QColor colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

const QString kKey = QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C3301");

} // namespace

TEST(FaviconCandidates, TableByScheme)
{
    const QUrl lookup(QStringLiteral("https://favicons.test"));
    struct Case {
        const char* address;
        QStringList expected;
    };
    const Case cases[] = {
        {"https://example.com/path?q=1",
         {"https://example.com/favicon.ico", "https://favicons.test/s2/favicons?domain=example.com&sz=64",
          "http://example.com/favicon.ico"}},
        {"http://localhost:3000",
         {"https://localhost/favicon.ico", "https://favicons.test/s2/favicons?domain=localhost&sz=64"}},
        {"pellory://section/vault", {"https://section/favicon.ico", "https://favicons.test/s2/favicons?domain=section&sz=64"}},
        {"example.com", {}},  // no scheme: no host
        {"localhost:3000", {}},
        {"", {}},
        {"https://", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FaviconService::candidates(QString::fromLatin1(c.address), lookup), c.expected) << c.address;
    // The lookup base keeps its port (tests point it at a loopback fake).
    EXPECT_EQ(FaviconService::candidates(QStringLiteral("http://a.test"), QUrl(QStringLiteral("http://127.0.0.1:4242"))).value(1),
              QStringLiteral("http://127.0.0.1:4242/s2/favicons?domain=a.test&sz=64"));
}

class Favicons : public ::testing::Test {
protected:
    QString cacheDir() const { return m_dir.filePath(QStringLiteral("home/.marrowby/cache/favicons")); }
    ScratchDir m_dir;
    FakeHttpServer m_server;
};

TEST_F(Favicons, FiftyBytesAreRejectedFiftyOneAccepted)
{
    m_server.on("/50.gif", FakeHttpServer::Response(200).header("Content-Type", "image/gif").body(gifOfSize(50)));
    m_server.on("/51.gif", FakeHttpServer::Response(200).body(gifOfSize(51)));
    ASSERT_FALSE(QImage::fromData(gifOfSize(50)).isNull()); // it is an image, only too small
    FaviconService service(cacheDir());
    EXPECT_TRUE(runTask(service.downloadImage(m_server.url(QStringLiteral("/50.gif")).toString())).isNull());
    EXPECT_FALSE(runTask(service.downloadImage(m_server.url(QStringLiteral("/51.gif")).toString())).isNull());
}

TEST_F(Favicons, OnlyTwoHundredsThatDecodeCount)
{
    const QByteArray png = pngBytes(Qt::red);
    m_server.on("/missing", FakeHttpServer::Response(404).body(png));
    m_server.on("/redirected", FakeHttpServer::Response(302).header("Location", "/ok"));
    m_server.on("/ok", FakeHttpServer::Response(200).body(png));
    m_server.on("/text", FakeHttpServer::Response::text(200, QByteArray(200, 'x')));
    m_server.on("/dropped", FakeHttpServer::Response::drop());
    FaviconService service(cacheDir());
    const auto download = [&](const char* path) {
        return runTask(service.downloadImage(m_server.url(QString::fromLatin1(path)).toString()));
    };
    EXPECT_TRUE(download("/missing").isNull());
    EXPECT_FALSE(download("/redirected").isNull());
    EXPECT_TRUE(download("/text").isNull());
    EXPECT_TRUE(download("/dropped").isNull());
    EXPECT_TRUE(runTask(service.downloadImage(QStringLiteral("not a url"))).isNull());
}

TEST_F(Favicons, AFetchIsCachedInMemoryAndOnDiskAndSurvivesARestart)
{
    m_server.on("/s2/favicons", FakeHttpServer::Response(200).body(pngBytes(Qt::blue)));
    {
        FaviconService service(cacheDir());
        service.setLookupBase(m_server.url());
        const QImage image = runTask(service.fetchFavicon(QStringLiteral("http://127.0.0.1/"), kKey),
                                     std::chrono::seconds(30));
        ASSERT_FALSE(image.isNull());
        ASSERT_EQ(m_server.requests().size(), 1);
        EXPECT_EQ(m_server.requests().first().query(), QByteArray("domain=127.0.0.1&sz=64"));
        EXPECT_FALSE(service.cachedFavicon(kKey).isNull());
        EXPECT_TRUE(QFile::exists(QDir(cacheDir()).filePath(kKey + QStringLiteral(".png"))));
    }
    FaviconService restarted(cacheDir());
    const QImage fromDisk = restarted.cachedFavicon(kKey);
    ASSERT_FALSE(fromDisk.isNull());
    EXPECT_EQ(fromDisk.pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_EQ(m_server.requests().size(), 1); // no network for a cached icon

    restarted.removeFavicon(kKey);
    EXPECT_TRUE(restarted.cachedFavicon(kKey).isNull());
    EXPECT_FALSE(QFile::exists(QDir(cacheDir()).filePath(kKey + QStringLiteral(".png"))));
    restarted.removeFavicon(kKey); // nothing left: nothing happens
}

TEST_F(Favicons, AFailedFetchLeavesAnEarlierIconAlone)
{
    m_server.on("/s2/favicons", FakeHttpServer::Response(404));
    FaviconService service(cacheDir());
    service.setLookupBase(m_server.url());
    service.saveFavicon(QImage::fromData(pngBytes(Qt::green)), kKey);
    const QImage image = runTask(service.fetchFavicon(QStringLiteral("http://127.0.0.1/"), kKey), std::chrono::seconds(30));
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(service.cachedFavicon(kKey).pixelColor(1, 1), QColor(Qt::green));
    // No host: no request at all.
    const int before = static_cast<int>(m_server.requests().size());
    EXPECT_TRUE(runTask(service.fetchFavicon(QStringLiteral("example.com"), kKey)).isNull());
    EXPECT_EQ(m_server.requests().size(), before);
}

TEST_F(Favicons, AServiceDestroyedMidDownloadEndsTheFetchWithoutAnImage)
{
    m_server.on("/s2/favicons", FakeHttpServer::Response(200).hold());
    auto* service = new FaviconService(cacheDir());
    service->setLookupBase(m_server.url());
    auto fetch = service->fetchFavicon(QStringLiteral("http://127.0.0.1/"), kKey);
    runTask(pellory::test::waitUntil(&m_server, &FakeHttpServer::requestReceived,
                                     [&] { return m_server.requests().size() == 1; }),
            std::chrono::seconds(30));
    // The reply dies with the service's network manager while the fetch waits on it.
    delete service;
    EXPECT_TRUE(runTask(std::move(fetch), std::chrono::seconds(30)).isNull());
}

TEST_F(Favicons, AKeyThatIsNotAUuidNeverTouchesTheDisk)
{
    const QString outside = m_dir.filePath(QStringLiteral("home/.marrowby/cache/escape.png"));
    FaviconService service(cacheDir());
    const QImage image = QImage::fromData(pngBytes(Qt::red));
    for (const QString& key : {QStringLiteral("../escape"), QStringLiteral("plain"), QStringLiteral("/tmp/x"),
                               QStringLiteral("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}")}) {
        service.saveFavicon(image, key);
        EXPECT_FALSE(service.cachedFavicon(key).isNull()); // memory still works
    }
    EXPECT_TRUE(QDir(cacheDir()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFile::exists(outside));

    // A file that happens to sit where such a key points is neither read nor deleted.
    QFile planted(outside);
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write(pngBytes(Qt::yellow));
    planted.close();
    FaviconService fresh(cacheDir());
    EXPECT_TRUE(fresh.cachedFavicon(QStringLiteral("../escape")).isNull());
    fresh.removeFavicon(QStringLiteral("../escape"));
    EXPECT_TRUE(QFile::exists(outside));
}

TEST_F(Favicons, AFolderThatCannotBeCreatedLeavesAMemoryCache)
{
    // A read-only parent stops an ordinary user; a file in the way stops root as well.
    const QString parent = m_dir.filePath(QStringLiteral("locked"));
    QDir().mkpath(parent);
    QString dir = QDir(parent).filePath(QStringLiteral("favicons"));
    QFile::setPermissions(parent, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (::geteuid() == 0) {
        QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        dir = m_dir.filePath(QStringLiteral("blocker/favicons"));
    }
    m_server.on("/s2/favicons", FakeHttpServer::Response(200).body(pngBytes(Qt::magenta)));
    {
        FaviconService service(dir);
        EXPECT_FALSE(QDir(dir).exists());
        service.setLookupBase(m_server.url());
        EXPECT_FALSE(runTask(service.fetchFavicon(QStringLiteral("http://127.0.0.1"), kKey), std::chrono::seconds(30))
                         .isNull());
        EXPECT_FALSE(service.cachedFavicon(kKey).isNull());
    }
    FaviconService restarted(dir);
    EXPECT_TRUE(restarted.cachedFavicon(kKey).isNull());
    QFile::setPermissions(parent, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(FaviconService, DefaultCacheLivesUnderHome)
{
    EXPECT_EQ(FaviconService::defaultCacheDir(), QDir::homePath() + QStringLiteral("/.marrowby/cache/favicons"));
}
