#include "tools/files/LocalFileDataSource.h"

#include "core/files/AtomicFile.h"
#include "core/git/GitShell.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace pellory::files {

namespace {

// GCC 12 rejects string literals inside coroutines that await.
const QString savedStatus = QStringLiteral("Committed & pushed locally");

[[noreturn]] void fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

} // namespace

LocalFileDataSource::LocalFileDataSource(QString folderPath)
    : m_folderPath(std::move(folderPath))
{
}

QString LocalFileDataSource::absolute(const QString& path) const
{
    return path.isEmpty() ? m_folderPath : m_folderPath + u'/' + path;
}

QList<FileTreeItem> LocalFileDataSource::entries(const QString& path) const
{
    const QString folder = absolute(path);
    const QFileInfo info(folder);
    if (!info.exists())
        fail(u"The folder \u201C"_s + folder + u"\u201D doesn\u2019t exist."_s);
    if (!info.isDir())
        fail(u"\u201C"_s + folder + u"\u201D is not a folder."_s);
    if (!info.isReadable())
        fail(u"You don\u2019t have permission to view the folder \u201C"_s + folder + u"\u201D."_s);

    const QString rootPrefix = QFileInfo(m_folderPath).absoluteFilePath() + u'/';
    QList<FileTreeItem> items;
    // Hidden entries (a leading dot) are not listed: QDir leaves them out without QDir::Hidden.
    const QFileInfoList found = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                                                           QDir::NoSort);
    for (const QFileInfo& entry : found) {
        if (entry.fileName().startsWith(u'.'))
            continue;
        FileTreeItem item;
        item.name = entry.fileName();
        item.path = entry.absoluteFilePath().replace(rootPrefix, QString());
        if (entry.isDir()) {
            item.type = u"dir"_s;
        } else {
            item.type = u"file"_s;
            if (entry.exists())
                item.size = entry.size();
        }
        items.append(std::move(item));
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(items.begin(), items.end(), [&collator](const FileTreeItem& a, const FileTreeItem& b) {
        if (a.isDirectory() != b.isDirectory())
            return a.isDirectory();
        return collator.compare(a.name, b.name) < 0;
    });
    return items;
}

QCoro::Task<QList<FileTreeItem>> LocalFileDataSource::listDirectory(QString path)
{
    co_return entries(path);
}

QCoro::Task<FileText> LocalFileDataSource::readFile(QString path)
{
    QFile file(absolute(path));
    if (!file.open(QIODevice::ReadOnly))
        fail(file.errorString());
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        fail(u"The file \u201C"_s + path + u"\u201D is not UTF-8 text."_s);
    co_return FileText{std::move(text), QString(), false};
}

QCoro::Task<FileWriteResult> LocalFileDataSource::writeFile(QString path, QString content, QString message,
                                                            std::optional<QString>)
{
    writeAtomically(absolute(path), content.toUtf8());
    const QString folder = m_folderPath;
    const std::stop_token never;
    co_await GitShell::add(path, folder, never);
    // Only the saved file goes into the commit, whatever else is staged.
    const QStringList savedPath{path};
    co_await GitShell::commit(message, folder, never, savedPath);
    co_await GitShell::push(folder, never);
    co_return FileWriteResult{savedStatus, std::nullopt};
}

QCoro::Task<> LocalFileDataSource::deleteFile(QString, QString, QString)
{
    co_return;
}

} // namespace pellory::files
