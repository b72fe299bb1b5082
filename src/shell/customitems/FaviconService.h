#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

class QNetworkAccessManager;

namespace pellory {

// Favicons of custom sidebar items: downloaded for the host of an item's
// address, kept in memory and as "<key>.png" in a disk cache, keyed by the
// item's id. No operation reports a failure: callers keep showing the symbol.
class FaviconService : public QObject {
    Q_OBJECT
public:
    // The cache under ".marrowby/cache/favicons" in the home folder, whatever the
    // engine's state directory is. Created on first use, kept for the process.
    static FaviconService& shared();
    [[nodiscard]] static QString defaultCacheDir();
    // Scheme and host of the public favicon lookup service.
    [[nodiscard]] static QUrl defaultLookupBase();

    // Creates `cacheDir` (with parents); a failure leaves a memory-only cache.
    explicit FaviconService(QString cacheDir, QObject* parent = nullptr);
    ~FaviconService() override;

    [[nodiscard]] QString cacheDir() const { return m_cacheDir; }
    [[nodiscard]] QUrl lookupBase() const { return m_lookupBase; }
    void setLookupBase(const QUrl& base) { m_lookupBase = base; }

    // Memory, then disk; never the network. A null image when there is none.
    [[nodiscard]] QImage cachedFavicon(const QString& key);
    // Tries the candidates one after another; the first image wins and is cached.
    QCoro::Task<QImage> fetchFavicon(QString urlString, QString key);
    void removeFavicon(const QString& key);
    void saveFavicon(const QImage& image, const QString& key);
    // One GET with an 8 s time-out; an image only for a 2xx answer of more than
    // 50 bytes that decodes.
    QCoro::Task<QImage> downloadImage(QString address);

    // The addresses a fetch tries for `urlString`, in order; empty when the
    // address does not parse or has no host.
    [[nodiscard]] static QStringList candidates(const QString& urlString, const QUrl& lookupBase);

    // An image as a "data:image/png;base64," address for QML; empty for a null image.
    [[nodiscard]] static QString dataUrl(const QImage& image);

signals:
    // A fetch stored an icon under `key`.
    void faviconSaved(const QString& key);

private:
    // Only a canonical UUID becomes a file name; any other key stays in memory.
    [[nodiscard]] QString filePathFor(const QString& key) const;
    QNetworkAccessManager& network();

    QString m_cacheDir;
    QUrl m_lookupBase;
    QHash<QString, QImage> m_memoryCache;
    QNetworkAccessManager* m_network = nullptr;
};

} // namespace pellory
