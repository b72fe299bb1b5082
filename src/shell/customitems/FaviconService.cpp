#include "shell/customitems/FaviconService.h"

#include "core/async/Wait.h"
#include "core/text/UrlText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>

namespace pellory {

FaviconService& FaviconService::shared()
{
    // Lives until the process ends; never destroyed after the application object.
    static auto* instance = new FaviconService(defaultCacheDir());
    return *instance;
}

QString FaviconService::defaultCacheDir()
{
    return QDir(QDir::homePath()).filePath(QStringLiteral(".marrowby/cache/favicons"));
}

QUrl FaviconService::defaultLookupBase()
{
    return QUrl(QStringLiteral("https://www.google.com"));
}

FaviconService::FaviconService(QString cacheDir, QObject* parent)
    : QObject(parent)
    , m_cacheDir(std::move(cacheDir))
    , m_lookupBase(defaultLookupBase())
{
    QDir().mkpath(m_cacheDir);
}

FaviconService::~FaviconService() = default;

QNetworkAccessManager& FaviconService::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return *m_network;
}

QString FaviconService::filePathFor(const QString& key) const
{
    if (!isUuidText(key))
        return {};
    return QDir(m_cacheDir).filePath(key + QStringLiteral(".png"));
}

QImage FaviconService::cachedFavicon(const QString& key)
{
    if (const auto found = m_memoryCache.constFind(key); found != m_memoryCache.cend())
        return *found;
    const QString path = filePathFor(key);
    if (path.isEmpty() || !QFile::exists(path))
        return {};
    QImage image;
    if (!image.load(path))
        return {};
    m_memoryCache.insert(key, image);
    return image;
}

QStringList FaviconService::candidates(const QString& urlString, const QUrl& lookupBase)
{
    const auto url = parseUrlText(urlString);
    if (!url)
        return {};
    const QString host = encodedHost(*url);
    if (host.isEmpty())
        return {};
    QStringList list;
    list << QStringLiteral("https://") + host + QStringLiteral("/favicon.ico");
    QString lookup = lookupBase.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment
                                         | QUrl::StripTrailingSlash);
    list << lookup + QStringLiteral("/s2/favicons?domain=") + host + QStringLiteral("&sz=64");
    if (url->scheme() == QLatin1String("https"))
        list << QStringLiteral("http://") + host + QStringLiteral("/favicon.ico");
    return list;
}

QCoro::Task<QImage> FaviconService::fetchFavicon(QString urlString, QString key)
{
    QPointer<FaviconService> self(this);
    const QStringList addresses = candidates(urlString, m_lookupBase);
    for (const QString& address : addresses) {
        QImage image = co_await downloadImage(address);
        if (!self)
            co_return QImage();
        if (!image.isNull()) {
            saveFavicon(image, key);
            emit faviconSaved(key);
            co_return image;
        }
    }
    co_return QImage();
}

QCoro::Task<QImage> FaviconService::downloadImage(QString address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty())
        co_return QImage();
    QNetworkRequest request(url);
    request.setTransferTimeout(8000);
    // The reply belongs to this service's network manager and dies with it.
    const QPointer<QNetworkReply> reply = network().get(request);
    const auto release = qScopeGuard([reply] {
        if (reply)
            reply->deleteLater();
    });
    try {
        co_await waitReply(reply, {});
    } catch (const Cancelled&) {
        co_return QImage(); // the service went away mid-download
    }
    // The wait resumes from a posted event; the manager may have deleted the reply by then.
    if (!reply)
        co_return QImage();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        co_return QImage();
    const int code = status.toInt();
    if (code < 200 || code > 299)
        co_return QImage();
    const QByteArray body = reply->readAll();
    if (body.size() <= 50)
        co_return QImage();
    QImage image;
    if (!image.loadFromData(body))
        co_return QImage();
    co_return image;
}

void FaviconService::saveFavicon(const QImage& image, const QString& key)
{
    m_memoryCache.insert(key, image);
    const QString path = filePathFor(key);
    if (path.isEmpty())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") || png.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(png);
}

void FaviconService::removeFavicon(const QString& key)
{
    m_memoryCache.remove(key);
    const QString path = filePathFor(key);
    if (!path.isEmpty())
        QFile::remove(path);
}

QString FaviconService::dataUrl(const QImage& image)
{
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace pellory
