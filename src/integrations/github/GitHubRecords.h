#pragma once

// The values GitHub's REST answers are decoded into. One fixed key per field
// (GitHub's member name); an optional field is absent when its member is
// missing or null; a missing or null required member, or a value of another
// JSON type, fails the whole answer; members a record does not list are
// ignored. Dates follow the date rule of the decode (see GitHubService).
// Every record also writes itself with the same keys, leaving out absent
// optional fields.

#include "core/json/Json.h"
#include "data/database/TaskTypes.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace pellory::github {

// ---- Repositories, users, pull requests, issues and commits ----

struct GitHubUser {
    qint64 id = 0;
    QString login;
    std::optional<QUrl> avatarURL;

    [[nodiscard]] static GitHubUser fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const GitHubUser&, const GitHubUser&) = default;
};
[[nodiscard]] size_t qHash(const GitHubUser& user, size_t seed = 0);

struct GitHubRepo {
    qint64 id = 0;
    QString name;
    QString fullName;
    std::optional<QString> description;
    bool isPrivate = false;
    qint64 stargazersCount = 0;
    std::optional<QDateTime> updatedAt;
    QString defaultBranch;
    std::optional<QUrl> htmlURL;
    GitHubUser owner;

    [[nodiscard]] static GitHubRepo fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const GitHubRepo&, const GitHubRepo&) = default;
};
[[nodiscard]] size_t qHash(const GitHubRepo& repo, size_t seed = 0);

struct GitHubRepoDetail {
    struct LicenseInfo {
        QString key;
        QString name;
        std::optional<QString> spdxId;
        [[nodiscard]] static LicenseInfo fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    qint64 id = 0;
    QString name;
    QString fullName;
    std::optional<QString> description;
    bool isPrivate = false;
    qint64 stargazersCount = 0;
    qint64 forksCount = 0;
    qint64 openIssuesCount = 0;
    qint64 watchersCount = 0;
    qint64 size = 0;
    QString defaultBranch;
    std::optional<QString> language;
    std::optional<QList<QString>> topics;
    std::optional<LicenseInfo> license;
    bool archived = false;
    std::optional<QUrl> htmlURL;
    GitHubUser owner;

    [[nodiscard]] static GitHubRepoDetail fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct GitHubLabel {
    qint64 id = 0;
    QString name;
    QString color;

    [[nodiscard]] static GitHubLabel fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct GitHubPR {
    qint64 id = 0;
    qint64 number = 0;
    QString title;
    std::optional<QString> body;
    QString state;
    GitHubUser user;
    QList<GitHubLabel> labels;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QUrl> htmlURL;
    bool draft = false;
    std::optional<QDateTime> mergedAt;
    std::optional<qint64> additions;
    std::optional<qint64> deletions;
    std::optional<qint64> changedFiles;
    std::optional<QString> mergeableState;

    [[nodiscard]] static GitHubPR fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct GitHubIssue {
    qint64 id = 0;
    qint64 number = 0;
    QString title;
    std::optional<QString> body;
    QString state;
    GitHubUser user;
    QList<GitHubLabel> labels;
    QList<GitHubUser> assignees;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QUrl> htmlURL;

    [[nodiscard]] static GitHubIssue fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct GitHubCommit {
    struct CommitAuthor {
        QString name;
        std::optional<QDateTime> date;
        [[nodiscard]] static CommitAuthor fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };
    struct CommitDetail {
        QString message;
        CommitAuthor author;
        [[nodiscard]] static CommitDetail fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    QString sha;
    CommitDetail commit;
    std::optional<QUrl> htmlURL;

    [[nodiscard]] const QString& identity() const { return sha; }
    [[nodiscard]] static GitHubCommit fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct GitHubPRFile {
    QString filename;
    QString status;
    qint64 additions = 0;
    qint64 deletions = 0;
    std::optional<QString> patch;
    std::optional<QString> previousFilename;

    [[nodiscard]] const QString& identity() const { return filename; }
    [[nodiscard]] static GitHubPRFile fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct GitHubComparison {
    struct ComparisonFile {
        QString sha;
        QString filename;
        QString status;
        qint64 additions = 0;
        qint64 deletions = 0;
        qint64 changes = 0;
        std::optional<QString> patch;

        // The sha and the file name, with nothing between them.
        [[nodiscard]] QString identity() const { return sha + filename; }
        [[nodiscard]] static ComparisonFile fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    QString status;
    qint64 aheadBy = 0;
    qint64 behindBy = 0;
    qint64 totalCommits = 0;
    std::optional<QList<ComparisonFile>> files;

    [[nodiscard]] static GitHubComparison fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The board item of a GitHub issue: "gh-<owner>-<slug>-<number>", medium
// priority, the labels and assignees with their ids in decimal; the author is
// not carried over.
[[nodiscard]] data::UnifiedIssue unifiedIssue(const GitHubIssue& issue, const QString& repoName,
                                              const QString& repoOwner, const QString& repoSlug,
                                              const QString& column);

// ---- Runs, releases, branches, notifications, alerts and contents ----

struct GitHubWorkflowRun {
    qint64 id = 0;
    std::optional<QString> name;
    QString status;
    std::optional<QString> conclusion;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QUrl> htmlURL;
    std::optional<QString> headBranch;

    [[nodiscard]] static GitHubWorkflowRun fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct GitHubRelease {
    qint64 id = 0;
    QString tagName;
    std::optional<QString> name;
    std::optional<QDateTime> publishedAt;
    std::optional<QUrl> htmlURL;

    [[nodiscard]] static GitHubRelease fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct GitHubDeployment {
    qint64 id = 0;
    QString environment;
    QDateTime createdAt;

    [[nodiscard]] static GitHubDeployment fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct GitHubContributor {
    qint64 id = 0;
    QString login;
    std::optional<QUrl> avatarURL;
    qint64 contributions = 0;

    [[nodiscard]] static GitHubContributor fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// A branch; its last commit's date sits three levels down, each of which may
// be missing.
struct GitHubBranch {
    struct CommitAuthorDate {
        std::optional<QDateTime> date;
        [[nodiscard]] static CommitAuthorDate fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
        friend bool operator==(const CommitAuthorDate&, const CommitAuthorDate&) = default;
    };
    struct BranchCommitDetail {
        std::optional<CommitAuthorDate> author;
        [[nodiscard]] static BranchCommitDetail fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
        friend bool operator==(const BranchCommitDetail&, const BranchCommitDetail&) = default;
    };
    struct BranchCommitRef {
        QString sha;
        std::optional<BranchCommitDetail> commit;
        [[nodiscard]] static BranchCommitRef fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
        friend bool operator==(const BranchCommitRef&, const BranchCommitRef&) = default;
    };

    QString name;
    std::optional<BranchCommitRef> commit;

    [[nodiscard]] const QString& identity() const { return name; }
    // The last commit's date, absent as soon as one level is.
    [[nodiscard]] std::optional<QDateTime> lastCommitDate() const;
    [[nodiscard]] static GitHubBranch fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const GitHubBranch&, const GitHubBranch&) = default;
};
[[nodiscard]] size_t qHash(const GitHubBranch::CommitAuthorDate& value, size_t seed = 0);
[[nodiscard]] size_t qHash(const GitHubBranch::BranchCommitDetail& value, size_t seed = 0);
[[nodiscard]] size_t qHash(const GitHubBranch::BranchCommitRef& value, size_t seed = 0);
[[nodiscard]] size_t qHash(const GitHubBranch& branch, size_t seed = 0);

struct GitHubRef {
    struct RefObject {
        QString sha;
        [[nodiscard]] static RefObject fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };
    QString ref;
    RefObject object;

    [[nodiscard]] static GitHubRef fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct GitHubNotification {
    struct NotificationSubject {
        QString title;
        QString type;
        [[nodiscard]] static NotificationSubject fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };
    struct NotificationRepo {
        QString fullName;
        [[nodiscard]] static NotificationRepo fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    QString id; // a JSON string, never a number
    QString reason;
    bool unread = false;
    NotificationSubject subject;
    NotificationRepo repository;
    QDateTime updatedAt;

    [[nodiscard]] static GitHubNotification fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct GitHubSecurityAlert {
    struct AdvisoryInfo {
        QString summary;
        QString severity;
        [[nodiscard]] static AdvisoryInfo fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };
    struct PackageInfo {
        QString name;
        [[nodiscard]] static PackageInfo fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };
    struct DependencyInfo {
        std::optional<PackageInfo> package;
        [[nodiscard]] static DependencyInfo fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    qint64 number = 0;
    QString state;
    std::optional<DependencyInfo> dependency;
    std::optional<AdvisoryInfo> securityAdvisory;

    [[nodiscard]] static GitHubSecurityAlert fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// A file as the contents interface describes it; `content` stays in the form
// `encoding` names.
struct GitHubFileContent {
    QString name;
    QString path;
    QString sha;
    qint64 size = 0;
    std::optional<QString> content;
    std::optional<QString> encoding;
    std::optional<QUrl> htmlURL;

    [[nodiscard]] static GitHubFileContent fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct GitHubFileCommitResponse {
    struct FileRef {
        QString name;
        QString path;
        QString sha;
        [[nodiscard]] static FileRef fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };
    struct CommitRef {
        QString sha;
        QString message;
        [[nodiscard]] static CommitRef fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    std::optional<FileRef> content;
    CommitRef commit;

    [[nodiscard]] static GitHubFileCommitResponse fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// GitHub's error body.
struct GitHubAPIError {
    QString message;
    [[nodiscard]] static GitHubAPIError fromJson(const json::Value& value);
};

} // namespace pellory::github
