#include "tools/claudepanel/ClaudeFolders.h"

#include "core/files/AtomicFile.h"
#include "core/files/TextFile.h"
#include "core/text/CodePointOrder.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace pellory::claude {

namespace {

QStringList splitFolderName(const QString& folderName)
{
    return nfcText(folderName).split(u'-', Qt::SkipEmptyParts);
}

QString expandTilde(const QString& path, const QString& home)
{
    if (path == "~"_L1)
        return home;
    if (path.startsWith("~/"_L1))
        return home + path.mid(1);
    return path;
}

// Index of the user-name part: that of the user's own home folder when the
// folder lies under it, else the part after the first "Users"; none when
// neither applies.
std::optional<qsizetype> userNameIndex(const QStringList& parts, const QString& home)
{
    const QStringList homeParts = splitFolderName(QDir::cleanPath(home).replace(u'/', u'-'));
    if (!homeParts.isEmpty() && parts.size() >= homeParts.size()) {
        bool under = true;
        for (qsizetype i = 0; i < homeParts.size() && under; ++i)
            under = parts.at(i) == homeParts.at(i);
        if (under)
            return homeParts.size() - 1;
    }
    const qsizetype users = parts.indexOf("Users"_L1);
    if (users >= 0)
        return users + 1;
    return std::nullopt;
}

} // namespace

bool folderMatchesPath(const QString& folderName, const QString& path, const QString& home)
{
    if (path.isEmpty())
        return false;
    const QString encoded = nfcText(expandTilde(path, home).replace(u'/', u'-'));
    if (encoded.isEmpty() || encoded == "-"_L1)
        return false;
    const QString folder = nfcText(folderName);
    if (folder == encoded)
        return true;
    return folder.startsWith(encoded + u'-');
}

QString displayNameForFolder(const QString& folderName, const QString& home)
{
    const QStringList parts = splitFolderName(folderName);
    const qsizetype n = parts.size();
    if (const auto user = userNameIndex(parts, home)) {
        if (n == *user + 2)
            return parts.last();
        if (n >= *user + 3)
            return parts.mid(*user + 2).join(u'-');
    }
    if (n == 0)
        return {};
    if (n == 1)
        return parts.first();
    return parts.at(n - 2) + u'/' + parts.at(n - 1);
}

QString displayPathForFolder(const QString& folderName, const QString& home)
{
    const QStringList parts = splitFolderName(folderName);
    if (const auto user = userNameIndex(parts, home); user && *user < parts.size())
        return "~/"_L1 + parts.mid(*user + 1).join(u'/');
    return folderName;
}

QStringList memoryFiles(const QString& projectsRoot, const QString& folderName)
{
    const QDir folder(projectsRoot + u'/' + folderName + "/memory"_L1);
    if (!folder.exists())
        return {};
    QStringList names;
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden,
                                                       QDir::Unsorted)) {
        if (entry.suffix() == "md"_L1 && entry.fileName().size() > 3)
            names.append(entry.fileName());
    }
    stableSortByNfc(names);
    QStringList paths;
    for (const QString& name : std::as_const(names))
        paths.append(folder.absoluteFilePath(name));
    return paths;
}

std::optional<QString> readMemoryFile(const QString& projectsRoot, const QString& folderName, const QString& fileName)
{
    return files::readUtf8(projectsRoot + u'/' + folderName + "/memory/"_L1 + fileName);
}

void saveMemoryFile(const QString& projectsRoot, const QString& folderName, const QString& fileName,
                    const QString& content)
{
    const QString folder = projectsRoot + u'/' + folderName + "/memory"_L1;
    if (!QFileInfo(folder).isDir())
        throw MemoryFileError(QStringLiteral("The folder “%1” doesn’t exist.").arg(folder).toStdString());
    try {
        files::writeAtomically(folder + u'/' + fileName, content.toUtf8());
    } catch (const files::FileWriteError& error) {
        throw MemoryFileError(error.what());
    }
}

} // namespace pellory::claude
