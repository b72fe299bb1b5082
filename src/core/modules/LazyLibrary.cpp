#include "core/modules/LazyLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace pellory::modules {

QStringList libraryPaths(const QString& fileName, const QString& buildPath)
{
    QStringList paths;
    if (QCoreApplication::instance()) {
        const QDir here(QCoreApplication::applicationDirPath());
        paths << here.filePath(fileName) << QDir::cleanPath(here.filePath(QStringLiteral("../lib/pellory/") + fileName));
    }
    const QString binDir = qEnvironmentVariable("PELLORY_BIN_DIR");
    if (!binDir.isEmpty())
        paths << QDir(binDir).filePath(fileName);
    if (!buildPath.isEmpty())
        paths << buildPath;
    paths.removeDuplicates();
    return paths;
}

void* resolveFromFirst(const QStringList& paths, const char* symbol, QString* error)
{
    QStringList failures;
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path)) {
            failures << QStringLiteral("%1: no such file").arg(path);
            continue;
        }
        // QLibrary's destructor leaves the library loaded.
        QLibrary library(path);
        if (!library.load()) {
            failures << library.errorString();
            continue;
        }
        if (auto function = library.resolve(symbol))
            return reinterpret_cast<void*>(function);
        failures << QStringLiteral("%1: no function %2").arg(path, QString::fromLatin1(symbol));
    }
    if (error)
        *error = failures.isEmpty() ? QStringLiteral("no place to look") : failures.join(QStringLiteral("; "));
    return nullptr;
}

} // namespace pellory::modules
