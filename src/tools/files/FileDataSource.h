#pragma once

#include "tools/files/FileTreeItem.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::files {

// A file as a source reads it.
struct FileText {
    QString content;
    QString sha; // hand it back to writeFile or deleteFile; empty when the source keeps none
    // The content is a stand-in for bytes that have no text form: viewers keep
    // such a file read-only.
    bool isBinaryPlaceholder = false;
};

// What a write reports.
struct FileWriteResult {
    QString status;             // a short line the viewer shows
    std::optional<QString> sha; // the file's new revision, when the source keeps them
};

// Where the file views read and change a tree of files: a repository on a
// service at one branch, or a working copy on this machine. Paths are
// relative to the root, "/"-separated; the empty path is the root. Members are
// used on the main thread; the operations throw on failure, and the error's
// what() is the text callers show.
class FileDataSource {
public:
    virtual ~FileDataSource() = default;

    [[nodiscard]] virtual QString sourceLabel() const = 0;
    [[nodiscard]] virtual bool isLocal() const = 0;
    // Whether deleting a file is offered at all.
    [[nodiscard]] virtual bool canDelete() const = 0;

    [[nodiscard]] virtual QCoro::Task<QList<FileTreeItem>> listDirectory(QString path) = 0;
    [[nodiscard]] virtual QCoro::Task<FileText> readFile(QString path) = 0;
    [[nodiscard]] virtual QCoro::Task<FileWriteResult> writeFile(QString path, QString content, QString message,
                                                                 std::optional<QString> sha) = 0;
    [[nodiscard]] virtual QCoro::Task<> deleteFile(QString path, QString message, QString sha) = 0;
};

} // namespace pellory::files
