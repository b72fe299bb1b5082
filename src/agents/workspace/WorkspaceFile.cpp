#include "agents/workspace/WorkspaceFile.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHashFunctions>

#include <algorithm>

namespace pellory::agents {

QString WorkspaceFile::iconName() const
{
    if (isDirectory)
        return QStringLiteral("folder.fill");
    const QString extension = QFileInfo(url.fileName()).suffix().toLower();
    if (extension == u"md")
        return QStringLiteral("doc.text");
    if (extension == u"txt")
        return QStringLiteral("doc");
    if (extension == u"json")
        return QStringLiteral("curlybraces");
    if (extension == u"yaml" || extension == u"yml")
        return QStringLiteral("list.bullet.rectangle");
    if (extension == u"toml")
        return QStringLiteral("gearshape.2");
    return QStringLiteral("doc.fill");
}

size_t qHash(const WorkspaceFile& file, size_t seed)
{
    return qHashMulti(seed, file.id, file.url, file.isDirectory);
}

QList<WorkspaceFile> listWorkspaceDirectory(const QString& folder)
{
    struct Entry {
        QString name;
        QString path;
        bool isDirectory;
        QCollatorSortKey key;
    };
    QList<Entry> entries;
    if (folder.isEmpty())
        return {};
    // No Hidden filter: dot files and entries marked hidden stay out. System
    // lets broken links through so that the symlink check below sees every link.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QDirIterator it(folder, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (it.fileName().startsWith(u'.') || info.isSymLink() || info.isHidden())
            continue;
        const bool isDirectory = info.isDir();
        if (!isDirectory && !info.isFile())
            continue;
        entries.append({it.fileName(), it.filePath(), isDirectory, collator.sortKey(it.fileName().toCaseFolded())});
    }
    // Sort keys once per name: comparing names through the collator each time
    // costs more than the listing itself in a large folder. The names are case
    // folded first because a sort key need not honour the collator's case setting.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.isDirectory != b.isDirectory)
            return a.isDirectory;
        return a.key.compare(b.key) < 0;
    });
    QList<WorkspaceFile> files;
    files.reserve(entries.size());
    for (const Entry& entry : entries)
        files.append({QUuid::createUuid(), QUrl::fromLocalFile(entry.path), entry.isDirectory});
    return files;
}

} // namespace pellory::agents
