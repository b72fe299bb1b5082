#pragma once

// The small JSON file a project keeps in its own folder,
// `<folder>/.marrowby/project.json`: title, description, remote and the
// deployment links, plus when the file was first made.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace pellory::data {
struct HVProject;
}

namespace pellory::projects {

struct ProjectManifest {
    QString title;
    QString description;
    std::optional<QString> repoURL;
    std::optional<QString> vercelProjectId;
    std::optional<QString> netlifyProjectId;
    std::optional<QString> railwayProjectId;
    std::optional<QString> firebaseProjectId;
    // UTC, whole seconds, "Z" suffix: 2026-03-04T10:20:30Z.
    QString createdAt;

    // From a project's fields, made `now`.
    [[nodiscard]] static ProjectManifest fromProject(const data::HVProject& project, const QDateTime& now);
    [[nodiscard]] static QString createdAtText(const QDateTime& moment);
    [[nodiscard]] static QString filePath(const QString& projectFolder);

    // Sorted keys, two-space indent, `"key" : value`, "/" as "\/", unset keys left out.
    [[nodiscard]] QByteArray encoded() const;
    // None unless an object with title, description and createdAt as text
    // (and any of the other known keys as text).
    [[nodiscard]] static std::optional<ProjectManifest> decode(QByteArrayView bytes);

    // Creates `.marrowby` (and the project folder) and replaces the file
    // atomically. Throws files::FileWriteError.
    static void write(const ProjectManifest& manifest, const QString& projectFolder);
    // Like write, but keeps the createdAt of a readable existing file.
    static void update(const ProjectManifest& manifest, const QString& projectFolder);

    friend bool operator==(const ProjectManifest&, const ProjectManifest&) = default;
};

} // namespace pellory::projects
