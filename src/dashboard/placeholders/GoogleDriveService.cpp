#include "dashboard/placeholders/GoogleDriveService.h"

#include "ui/design/Theme.h"

#include <QPointer>
#include <QRegularExpression>

namespace pellory::dashboard {

namespace {

bool startsWith(const QString& text, const char* prefix)
{
    return text.startsWith(QLatin1String(prefix));
}

} // namespace

QString DriveFile::iconName() const
{
    if (mimeType == QLatin1String("application/vnd.google-apps.folder"))
        return QStringLiteral("folder.fill");
    if (mimeType == QLatin1String("application/vnd.google-apps.document"))
        return QStringLiteral("doc.text.fill");
    if (mimeType == QLatin1String("application/vnd.google-apps.spreadsheet"))
        return QStringLiteral("tablecells.fill");
    if (mimeType == QLatin1String("application/vnd.google-apps.presentation"))
        return QStringLiteral("rectangle.stack.fill");
    if (mimeType == QLatin1String("application/vnd.google-apps.form"))
        return QStringLiteral("list.bullet");
    if (startsWith(mimeType, "image/"))
        return QStringLiteral("photo.fill");
    if (startsWith(mimeType, "video/"))
        return QStringLiteral("video.fill");
    if (mimeType == QLatin1String("application/pdf"))
        return QStringLiteral("doc.text");
    if (mimeType.contains(QLatin1String("zip")) || mimeType.contains(QLatin1String("compressed")))
        return QStringLiteral("archivebox.fill");
    if (startsWith(mimeType, "audio/"))
        return QStringLiteral("music.note");
    if (mimeType.contains(QLatin1String("javascript")) || mimeType.contains(QLatin1String("json"))
        || startsWith(mimeType, "text/x-"))
        return QStringLiteral("chevron.left.forwardslash.chevron.right");
    return QStringLiteral("doc.fill");
}

QColor DriveFile::iconColor() const
{
    const Theme& theme = Theme::shared();
    if (mimeType == QLatin1String("application/vnd.google-apps.folder")
        || mimeType == QLatin1String("application/vnd.google-apps.document"))
        return QColor(0x42, 0x85, 0xF4);
    if (mimeType == QLatin1String("application/vnd.google-apps.spreadsheet"))
        return QColor(0x0F, 0x9D, 0x58);
    if (mimeType == QLatin1String("application/vnd.google-apps.presentation"))
        return QColor(0xF4, 0xB4, 0x00);
    if (mimeType == QLatin1String("application/vnd.google-apps.form"))
        return QColor(0x67, 0x3A, 0xB7);
    if (startsWith(mimeType, "image/"))
        return theme.hvSuccess();
    if (startsWith(mimeType, "video/"))
        return theme.hvPrimary();
    if (mimeType == QLatin1String("application/pdf"))
        return theme.hvDanger();
    return theme.secondaryLabel();
}

QString DriveFile::typeLabel() const
{
    static const QList<std::pair<const char*, const char*>> labels{
        {"application/vnd.google-apps.folder", "Folder"},
        {"application/vnd.google-apps.document", "Google Doc"},
        {"application/vnd.google-apps.spreadsheet", "Google Sheet"},
        {"application/vnd.google-apps.presentation", "Google Slides"},
        {"application/vnd.google-apps.form", "Google Form"},
        {"application/pdf", "PDF"},
    };
    for (const auto& [mime, label] : labels)
        if (mimeType == QLatin1String(mime))
            return QString::fromLatin1(label);
    if (startsWith(mimeType, "image/"))
        return QStringLiteral("Image");
    if (startsWith(mimeType, "video/"))
        return QStringLiteral("Video");
    if (startsWith(mimeType, "audio/"))
        return QStringLiteral("Audio");
    // The last part of the mime type, each word capitalised.
    QString last = mimeType.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), -1);
    static const QRegularExpression separators(QStringLiteral("[-_ ]"));
    QStringList words = last.split(separators, Qt::SkipEmptyParts);
    for (QString& word : words)
        word[0] = word[0].toUpper();
    return words.join(QLatin1Char(' '));
}

GoogleDriveService& GoogleDriveService::shared()
{
    static auto* service = new GoogleDriveService;
    return *service;
}

void GoogleDriveService::setRecentFiles(const QList<DriveFile>& files)
{
    m_recentFiles = files;
    emit recentFilesChanged();
}

void GoogleDriveService::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void GoogleDriveService::setLastSyncDate(const std::optional<QDateTime>& date)
{
    if (m_lastSyncDate == date)
        return;
    m_lastSyncDate = date;
    emit lastSyncDateChanged();
}

void GoogleDriveService::setLastError(const QString& error)
{
    if (m_lastError == error)
        return;
    m_lastError = error;
    emit lastErrorChanged();
}

QCoro::Task<> GoogleDriveService::loadRecentFiles()
{
    ++m_loads;
    QPointer<GoogleDriveService> self(this);
    if (!m_loader) {
        setLastError(QStringLiteral("Google Drive is not available yet."));
        co_return;
    }
    try {
        Loader loader = m_loader;
        QList<DriveFile> files = co_await loader();
        if (!self)
            co_return;
        setLastError(QString());
        setRecentFiles(files);
    } catch (const std::exception& error) {
        if (self)
            setLastError(QString::fromUtf8(error.what()));
    }
}

} // namespace pellory::dashboard
