#pragma once

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

// GitHub activity handed to the engine as events, and project creation.

// A pull-request event.
struct GitHubPREventPayload {
    QString action;
    qint64 number = 0;
    QString title;
    QString repoFullName;
    std::optional<QString> author;
    std::optional<QString> baseBranch;
    std::optional<QString> headBranch;
    std::optional<QString> url;
    std::optional<QString> body;

    [[nodiscard]] static GitHubPREventPayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// An issue event.
struct GitHubIssueEventPayload {
    QString action;
    qint64 number = 0;
    QString title;
    QString repoFullName;
    std::optional<QString> author;
    std::optional<QString> url;
    std::optional<QString> body;
    std::optional<QList<QString>> labels;

    [[nodiscard]] static GitHubIssueEventPayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The engine's answer to an event.
struct GitHubEventAccepted {
    QString status;
    std::optional<QString> eventType;
    std::optional<qint64> number;

    [[nodiscard]] static GitHubEventAccepted fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that creates a project.
struct ProjectCreatePayload {
    QString name;
    std::optional<QString> description;
    std::optional<QString> owner;
    std::optional<QString> repoUrl;

    [[nodiscard]] static ProjectCreatePayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to creating a project; "ok" false still decodes.
struct ProjectCreateResult {
    bool ok = false;
    std::optional<QString> projectId;

    [[nodiscard]] static ProjectCreateResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
