#pragma once

#include "core/http/HttpPipeline.h"
#include "tools/files/FileDataSource.h"

#include <QPointer>
#include <QString>

namespace pellory {
class AppState;
}

namespace pellory::github {

class GitHubService;

// The file views' source for a repository that exists only on GitHub: one
// branch, read and changed through the contents interface, nothing kept
// between calls.
class GitHubFileDataSource final : public files::FileDataSource {
public:
    // What a file that has no text shows.
    static const QString binaryPlaceholder;

    // `appState` gives the token of the listing; reads and writes go through `service`.
    GitHubFileDataSource(QString owner, QString repo, QString branch, GitHubService& service, AppState* appState);

    [[nodiscard]] const QString& owner() const { return m_owner; }
    [[nodiscard]] const QString& repo() const { return m_repo; }
    [[nodiscard]] const QString& branch() const { return m_branch; }

    [[nodiscard]] QString sourceLabel() const override { return m_branch; }
    [[nodiscard]] bool isLocal() const override { return false; }
    [[nodiscard]] bool canDelete() const override { return true; }

    // The folder as GitHub lists it, in its order. The status is not looked
    // at: an answer that is no list of entries fails to decode.
    [[nodiscard]] QCoro::Task<QList<files::FileTreeItem>> listDirectory(QString path) override;
    // Base64 content read as UTF-8; the placeholder, flagged, for a missing
    // content, bad Base64 or bytes that are no UTF-8.
    [[nodiscard]] QCoro::Task<files::FileText> readFile(QString path) override;
    // "Committed: " and the first seven characters of the commit; the new blob sha.
    [[nodiscard]] QCoro::Task<files::FileWriteResult> writeFile(QString path, QString content, QString message,
                                                                std::optional<QString> sha) override;
    [[nodiscard]] QCoro::Task<> deleteFile(QString path, QString message, QString sha) override;

private:
    [[nodiscard]] QString contentsPath(const QString& path) const;

    QString m_owner;
    QString m_repo;
    QString m_branch;
    GitHubService& m_service;
    QPointer<AppState> m_appState;
};

} // namespace pellory::github
