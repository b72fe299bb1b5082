#pragma once

#include "tools/files/FileDataSource.h"

namespace pellory::files {

// A git working copy on this machine as a file source: lists one folder level
// at a time, reads files as UTF-8, and saves by writing the file, then
// committing that one path and pushing. Keeps nothing between calls.
class LocalFileDataSource final : public FileDataSource {
public:
    explicit LocalFileDataSource(QString folderPath);

    [[nodiscard]] const QString& folderPath() const { return m_folderPath; }

    [[nodiscard]] QString sourceLabel() const override { return QStringLiteral("Local"); }
    [[nodiscard]] bool isLocal() const override { return true; }
    [[nodiscard]] bool canDelete() const override { return false; }

    // Folders first, then files, each by name ignoring case; hidden entries left out.
    [[nodiscard]] QCoro::Task<QList<FileTreeItem>> listDirectory(QString path) override;
    [[nodiscard]] QCoro::Task<FileText> readFile(QString path) override;
    // Writes, then "add -- <path>", "commit -m <message> -- <path>" and "push";
    // the first failure ends the save and nothing is undone.
    [[nodiscard]] QCoro::Task<FileWriteResult> writeFile(QString path, QString content, QString message,
                                                         std::optional<QString> sha) override;
    // Local files are never deleted from here.
    [[nodiscard]] QCoro::Task<> deleteFile(QString path, QString message, QString sha) override;

    // The listing itself, on the calling thread.
    [[nodiscard]] QList<FileTreeItem> entries(const QString& path) const;

private:
    [[nodiscard]] QString absolute(const QString& path) const;

    QString m_folderPath;
};

} // namespace pellory::files
