#pragma once

// The values Bitbucket Cloud's REST interface (version 2.0) answers with, as
// far as the integration reads them. Keys are matched exactly; unknown keys
// are ignored. A required key that is absent, null or of the wrong type fails
// the whole answer; an optional one that is absent or null stays empty.
// Encoding writes the same keys and leaves absent optionals out.

#include "core/json/Json.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::bitbucket {

// How Bitbucket's timestamps read and write: internet date-times with or
// without a fraction; anything else fails with "Cannot decode date: <text>".
[[nodiscard]] json::DateRule bitbucketDateRule();
// How the records write their timestamps: with milliseconds, so that what
// was read comes back as the same moment.
[[nodiscard]] json::DateRule bitbucketWriteDateRule();

// The envelope of every listing: one page, nothing about the next one.
template <class T>
struct BBPage {
    QList<T> values;
    std::optional<qint64> size;
    std::optional<qint64> page;
    std::optional<qint64> pagelen;

    [[nodiscard]] static BBPage fromJson(const json::Value& value)
    {
        const json::Object o(value);
        BBPage r;
        r.values = o.required<QList<T>>(QLatin1StringView("values"));
        r.size = o.optional<qint64>(QLatin1StringView("size"));
        r.page = o.optional<qint64>(QLatin1StringView("page"));
        r.pagelen = o.optional<qint64>(QLatin1StringView("pagelen"));
        return r;
    }
    [[nodiscard]] QJsonObject toJson() const
    {
        json::ObjectWriter w;
        w.put(QLatin1StringView("values"), values);
        w.put(QLatin1StringView("size"), size);
        w.put(QLatin1StringView("page"), page);
        w.put(QLatin1StringView("pagelen"), pagelen);
        return w.take();
    }
    bool operator==(const BBPage&) const = default;
};

// A repository. Identity: uuid; equality and hash take all five fields.
struct BBRepo {
    QString uuid;
    QString fullName; // "<workspace>/<slug>"
    bool isPrivate = false;
    QString scm;
    QDateTime updatedOn;

    // The last and the first piece of fullName cut at every "/"; a name
    // without "/" is both.
    [[nodiscard]] QString slug() const;
    [[nodiscard]] QString workspace() const;

    [[nodiscard]] static BBRepo fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const BBRepo&) const = default;
};

[[nodiscard]] size_t qHash(const BBRepo& repo, size_t seed = 0);

struct BBAuthor {
    QString displayName;

    [[nodiscard]] static BBAuthor fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const BBAuthor&) const = default;
};

// One side of a pull request: "source" → "branch" → "name".
struct BBBranch {
    struct BBBranchName {
        QString name;

        [[nodiscard]] static BBBranchName fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
        bool operator==(const BBBranchName&) const = default;
    };

    BBBranchName branch;

    [[nodiscard]] static BBBranch fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const BBBranch&) const = default;
};

struct BBHref {
    QString href;

    [[nodiscard]] static BBHref fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const BBHref&) const = default;
};

// A pull request's web address: "links" → "html" → "href".
struct BBLinks {
    BBHref html;

    [[nodiscard]] static BBLinks fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const BBLinks&) const = default;
};

// A pull request. Identity: id. `state` is the text as sent ("OPEN",
// "MERGED", "DECLINED", ...).
struct BBPullRequest {
    qint64 id = 0;
    QString title;
    QString description;
    QString state;
    BBAuthor author;
    BBBranch source;
    BBBranch destination;
    QDateTime createdOn;
    QDateTime updatedOn;
    BBLinks links;

    [[nodiscard]] static BBPullRequest fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const BBPullRequest&) const = default;
};

struct BBPipelineResult {
    QString name;

    [[nodiscard]] static BBPipelineResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const BBPipelineResult&) const = default;
};

// Both names as sent ("IN_PROGRESS"; "SUCCESSFUL", "FAILED", ...).
struct BBPipelineState {
    QString name;
    std::optional<BBPipelineResult> result;

    [[nodiscard]] static BBPipelineState fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const BBPipelineState&) const = default;
};

struct BBPipelineTarget {
    std::optional<QString> refName;

    [[nodiscard]] static BBPipelineTarget fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const BBPipelineTarget&) const = default;
};

// A pipeline run. Identity: uuid.
struct BBPipeline {
    QString uuid;
    qint64 buildNumber = 0;
    BBPipelineState state;
    QDateTime createdOn;
    std::optional<QDateTime> completedOn;
    BBPipelineTarget target;

    [[nodiscard]] static BBPipeline fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const BBPipeline&) const = default;
};

// The account an author line belongs to.
struct BBMinimalUser {
    QString displayName;
    std::optional<QString> accountId;

    [[nodiscard]] static BBMinimalUser fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const BBMinimalUser&) const = default;
};

struct BBCommitAuthor {
    QString raw; // the commit's author line, "Name <address>"
    std::optional<BBMinimalUser> user;

    // The account's name when the line belongs to one, else the line before
    // its first "<", without surrounding spaces and tabs.
    [[nodiscard]] QString displayName() const;

    [[nodiscard]] static BBCommitAuthor fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const BBCommitAuthor&) const = default;
};

// A commit. Identity: hash.
struct BBCommit {
    QString hash;
    QString message;
    QDateTime date;
    BBCommitAuthor author;

    [[nodiscard]] static BBCommit fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const BBCommit&) const = default;
};

} // namespace pellory::bitbucket
