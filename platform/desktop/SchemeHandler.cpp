#include "platform/desktop/SchemeHandler.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

namespace pellory::platform {

namespace {

// A mimeapps.list names a handler in its default or added associations.
bool listNamesHandler(const QString& path, const QString& mimeType)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    bool inAssociations = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            inAssociations = line == QLatin1String("[Default Applications]") || line == QLatin1String("[Added Associations]");
            continue;
        }
        if (!inAssociations)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && line.first(equals).trimmed() == mimeType && !line.sliced(equals + 1).trimmed().isEmpty())
            return true;
    }
    return false;
}

// A desktop entry lists the MIME type among the ones it opens.
bool entryOpens(const QString& path, const QString& mimeType)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.startsWith(QLatin1String("MimeType=")))
            continue;
        const QStringList types = line.sliced(9).split(u';', Qt::SkipEmptyParts);
        if (types.contains(mimeType))
            return true;
    }
    return false;
}

} // namespace

bool hasSchemeHandler(const QString& scheme)
{
    if (scheme.isEmpty())
        return false;
    const QString mimeType = QStringLiteral("x-scheme-handler/") + scheme.toLower();
    QStringList lists;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists.append(folder + QStringLiteral("/mimeapps.list"));
    const QStringList applicationFolders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString& folder : applicationFolders)
        lists.append(folder + QStringLiteral("/mimeapps.list"));
    for (const QString& list : lists) {
        if (listNamesHandler(list, mimeType))
            return true;
    }
    for (const QString& folder : applicationFolders) {
        const QDir dir(folder);
        for (const QString& entry : dir.entryList({QStringLiteral("*.desktop")}, QDir::Files)) {
            if (entryOpens(dir.filePath(entry), mimeType))
                return true;
        }
    }
    return false;
}

bool openWithSchemeHandler(const QUrl& url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace pellory::platform
