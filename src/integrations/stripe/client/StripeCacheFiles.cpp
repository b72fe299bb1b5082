#include "integrations/stripe/client/StripeCacheFiles.h"

#include "core/files/AtomicFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace pellory::stripe {

namespace {

constexpr QFile::Permissions ownerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

} // namespace

QString stripeCacheRoot(const QString& home)
{
    return QDir(home).filePath(QStringLiteral(".marrowby/cache/stripe"));
}

QString accountFolderFor(const QString& secretKey)
{
    return QString::fromLatin1(QCryptographicHash::hash(secretKey.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool makePrivateFolders(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    if (QDir(clean).exists())
        return true;
    const qsizetype slash = clean.lastIndexOf(u'/');
    if (slash > 0 && !makePrivateFolders(clean.left(slash)))
        return false;
    if (!QDir().mkdir(clean) && !QDir(clean).exists())
        return false;
    QFile::setPermissions(clean, ownerOnlyFolder);
    return true;
}

bool writePrivateFile(const QString& path, const QByteArray& bytes)
{
    try {
        files::writeAtomically(path, bytes, files::WriteOptions::secretFile());
        return true;
    } catch (const files::FileWriteError&) {
        return false;
    }
}

std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void removeFolder(const QString& path)
{
    QDir(path).removeRecursively();
}

} // namespace pellory::stripe
