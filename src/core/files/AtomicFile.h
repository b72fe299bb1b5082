#pragma once

// Whole-file writes that either land completely or leave the old file as it was.
//
//   files::writeAtomically(path, bytes);                       // keeps an existing file's mode
//   files::writeAtomically(path, bytes, files::WriteOptions::secretFile());  // 0600 from its first byte
//   files::editJsonObject(path, [](QJsonObject& o) { o["k"] = 1; });  // another program's file

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace pellory::files {

// A write that did not happen; the target is unchanged. `what()` says why.
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WriteOptions {
    // Readable by the owner only: the new bytes never exist with a wider mode,
    // and a folder created for them is 0700.
    bool secret = false;
    // Create a missing parent folder; otherwise a missing folder fails the write.
    bool createFolder = false;
    // Secret writes: called with the filled temporary file just before it replaces the target.
    std::function<void(const QString& temporaryPath)> beforeCommit;

    [[nodiscard]] static WriteOptions secretFile(bool createFolder = false)
    {
        WriteOptions options;
        options.secret = true;
        options.createFolder = createFolder;
        return options;
    }
    [[nodiscard]] static WriteOptions creatingFolder()
    {
        WriteOptions options;
        options.createFolder = true;
        return options;
    }
};

// Replaces `path` with `bytes` through a temporary file renamed into place. An
// existing file keeps its mode (a secret file is always 0600).
void writeAtomically(const QString& path, const QByteArray& bytes, const WriteOptions& options = {});

// Rewrites a file another program also edits: `edit` gets the current bytes
// (empty when the file is missing) and returns the new ones, or nothing when
// the current content does not parse; the file is then left untouched and the
// edit refused with FileWriteError.
void editFile(const QString& path, const std::function<std::optional<QByteArray>(const QByteArray& current)>& edit,
              const WriteOptions& options = {});

// Member-wise edit of a JSON object file: members `edit` does not touch stay as
// they were. A missing or empty file starts as {}; a file that is not a JSON
// object is refused.
void editJsonObject(const QString& path, const std::function<void(QJsonObject& object)>& edit,
                    const WriteOptions& options = {});

} // namespace pellory::files
