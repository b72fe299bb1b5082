#pragma once

#include "integrations/github/GitHubRecords.h"
#include "integrations/github/workspace/RepoTabModels.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory::diff {
struct FileDiff;
}

namespace pellory::github {

class GitHubService;

namespace prfiles {
// "hvSuccess" for "added", "hvDanger" for "removed", "hvWarning" for "renamed", else "hvPrimary".
[[nodiscard]] QString statusColorName(const QString& status);
// The first character of the status in upper case.
[[nodiscard]] QString badge(const QString& status);
// The patch behind synthetic git headers, parsed; none for an absent or empty patch.
[[nodiscard]] std::optional<diff::FileDiff> parsedDiff(const GitHubPRFile& file);
// {filename, badge, statusColor, additions, deletions, hasPatch, hunks: [{header, lines: [...]}]};
// each line {left, right, sigil, content, kind} with an empty content drawn as one space.
[[nodiscard]] QVariantMap fileRow(const GitHubPRFile& file);
} // namespace prfiles

// The Files tab of a pull request: one page of changed files, each row's
// diff parsed once when the files arrive. Five files or fewer open expanded.
class PRFilesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the pull request detail")
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
    Q_PROPERTY(int fileCount READ fileCount NOTIFY stateChanged)
    Q_PROPERTY(qint64 totalAdditions READ totalAdditions NOTIFY stateChanged)
    Q_PROPERTY(qint64 totalDeletions READ totalDeletions NOTIFY stateChanged)
    // "<n> file" or "<n> files".
    Q_PROPERTY(QString countText READ countText NOTIFY stateChanged)

public:
    PRFilesModel(GitHubService& service, WorkspaceLinks links, QString owner, QString repo, GitHubPR pr,
                 QObject* parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] QString error() const { return m_error.value_or(QString()); }
    [[nodiscard]] bool hasError() const { return m_error.has_value(); }
    [[nodiscard]] const QList<GitHubPRFile>& files() const { return m_files; }
    [[nodiscard]] const QSet<QString>& expandedFiles() const { return m_expanded; }
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] int fileCount() const { return int(m_files.size()); }
    [[nodiscard]] qint64 totalAdditions() const;
    [[nodiscard]] qint64 totalDeletions() const;
    [[nodiscard]] QString countText() const;
    // How many times a patch was parsed (tests: once per file and load).
    [[nodiscard]] int parseCount() const { return m_parses; }

    Q_INVOKABLE void show();
    QCoro::Task<> loadFiles();
    Q_INVOKABLE void toggleFile(const QString& filename);
    Q_INVOKABLE void openInDiffMerge();

signals:
    void stateChanged();

private:
    GitHubService& m_service;
    WorkspaceLinks m_links;
    QString m_owner;
    QString m_repo;
    GitHubPR m_pr;
    QList<GitHubPRFile> m_files;
    QList<QVariantMap> m_parsedRows;
    QSet<QString> m_expanded;
    bool m_isLoading = false;
    std::optional<QString> m_error;
    int m_parses = 0;
};

// The pull request's state badge: "Merged" in #8957e5, "Draft", "Open",
// "Closed" or the state capitalised.
struct PRStateStyle {
    QString label;
    QString symbol;
    // A palette name ("hvSuccess", "hvDanger", "secondary") or a "#rrggbb" text.
    QString color;
};
[[nodiscard]] PRStateStyle prStateStyle(const GitHubPR& pr);

} // namespace pellory::github
