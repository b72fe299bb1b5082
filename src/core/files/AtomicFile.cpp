#include "core/files/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pellory::files {

namespace {

[[noreturn]] void fail(const QString& path, const QString& reason)
{
    throw FileWriteError(QStringLiteral("Cannot write %1: %2").arg(path, reason).toStdString());
}

void ensureFolder(const QString& path, const WriteOptions& options)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo(folder).isDir())
        return;
    if (!options.createFolder)
        fail(path, QStringLiteral("the folder %1 does not exist").arg(folder));
    if (!QDir().mkpath(folder))
        fail(path, QStringLiteral("cannot create the folder %1").arg(folder));
    if (options.secret && ::chmod(QFile::encodeName(folder).constData(), S_IRWXU) != 0)
        fail(path, QString::fromLocal8Bit(std::strerror(errno)));
}

void writePlain(const QString& path, const QByteArray& bytes)
{
    // QSaveFile gives the temporary file the existing file's permissions.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        fail(path, reason);
    }
    if (!file.commit())
        fail(path, file.errorString());
}

// Made 0600 by mkstemp itself, so no other user can open it at any point, then
// filled, synced and renamed into place.
void writeSecret(const QString& path, const QByteArray& bytes, const WriteOptions& options)
{
    const QByteArray target = QFile::encodeName(path);
    QByteArray pattern = target + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        fail(path, QString::fromLocal8Bit(std::strerror(errno)));
    bool open = true;
    auto abandon = [&](int error) {
        if (open)
            ::close(fd);
        ::unlink(pattern.constData());
        fail(path, QString::fromLocal8Bit(std::strerror(error)));
    };
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0)
        abandon(errno);
    qsizetype written = 0;
    while (written < bytes.size()) {
        const auto n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            abandon(errno);
        }
        written += n;
    }
    if (::fsync(fd) != 0)
        abandon(errno);
    open = false;
    if (::close(fd) != 0)
        abandon(errno);
    if (options.beforeCommit)
        options.beforeCommit(QFile::decodeName(pattern));
    if (::rename(pattern.constData(), target.constData()) != 0)
        abandon(errno);
}

} // namespace

void writeAtomically(const QString& path, const QByteArray& bytes, const WriteOptions& options)
{
    ensureFolder(path, options);
    if (options.secret)
        writeSecret(path, bytes, options);
    else
        writePlain(path, bytes);
}

void editFile(const QString& path, const std::function<std::optional<QByteArray>(const QByteArray& current)>& edit,
              const WriteOptions& options)
{
    QByteArray current;
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            fail(path, file.errorString());
        current = file.readAll();
        if (file.error() != QFileDevice::NoError)
            fail(path, file.errorString());
        file.close();
    }
    const auto edited = edit(current);
    if (!edited)
        fail(path, QStringLiteral("its content does not parse, so it is left as it is"));
    writeAtomically(path, *edited, options);
}

void editJsonObject(const QString& path, const std::function<void(QJsonObject& object)>& edit,
                    const WriteOptions& options)
{
    editFile(
        path,
        [&](const QByteArray& current) -> std::optional<QByteArray> {
            QJsonObject object;
            if (!current.trimmed().isEmpty()) {
                QJsonParseError error{};
                const auto document = QJsonDocument::fromJson(current, &error);
                if (error.error != QJsonParseError::NoError || !document.isObject())
                    return std::nullopt;
                object = document.object();
            }
            edit(object);
            return QJsonDocument(object).toJson(QJsonDocument::Indented);
        },
        options);
}

} // namespace pellory::files
