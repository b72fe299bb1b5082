#include "projects/ProjectManifest.h"

#include "core/files/AtomicFile.h"
#include "core/json/Json.h"
#include "data/database/Records.h"

#include <QDir>
#include <QFile>

#include <utility>
#include <vector>

namespace pellory::projects {

namespace {

void appendEscaped(QByteArray& out, const QString& text)
{
    out.append('"');
    for (const char ch : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '/': out.append("\\/"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default:
            if (byte < 0x20)
                out.append(QByteArray("\\u00") + QByteArray::number(byte, 16).rightJustified(2, '0'));
            else
                out.append(ch);
        }
    }
    out.append('"');
}

} // namespace

ProjectManifest ProjectManifest::fromProject(const data::HVProject& project, const QDateTime& now)
{
    ProjectManifest manifest;
    manifest.title = project.name;
    manifest.description = project.description;
    manifest.repoURL = project.remoteURL;
    manifest.vercelProjectId = project.vercelProjectId;
    manifest.netlifyProjectId = project.netlifyProjectId;
    manifest.railwayProjectId = project.railwayProjectId;
    manifest.firebaseProjectId = project.firebaseProjectId;
    manifest.createdAt = createdAtText(now);
    return manifest;
}

QString ProjectManifest::createdAtText(const QDateTime& moment)
{
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

QString ProjectManifest::filePath(const QString& projectFolder)
{
    return QDir(projectFolder).filePath(QStringLiteral(".marrowby/project.json"));
}

QByteArray ProjectManifest::encoded() const
{
    // Already in ascending key order.
    const std::optional<QString> titleValue = title;
    const std::optional<QString> descriptionValue = description;
    const std::optional<QString> createdValue = createdAt;
    const std::pair<const char*, const std::optional<QString>*> members[] = {
        {"createdAt", &createdValue},
        {"description", &descriptionValue},
        {"firebaseProjectId", &firebaseProjectId},
        {"netlifyProjectId", &netlifyProjectId},
        {"railwayProjectId", &railwayProjectId},
        {"repoURL", &repoURL},
        {"title", &titleValue},
        {"vercelProjectId", &vercelProjectId},
    };
    QByteArray out("{\n");
    bool first = true;
    for (const auto& [key, value] : members) {
        if (!value->has_value())
            continue;
        if (!first)
            out.append(",\n");
        first = false;
        out.append("  \"").append(key).append("\" : ");
        appendEscaped(out, **value);
    }
    out.append("\n}");
    return out;
}

std::optional<ProjectManifest> ProjectManifest::decode(QByteArrayView bytes)
{
    try {
        const json::Document document(bytes);
        const json::Value root = document.root();
        if (!root.isObject())
            return std::nullopt;
        const json::Object object = root.object();
        ProjectManifest manifest;
        manifest.title = object.required<QString>(QLatin1StringView("title"));
        manifest.description = object.required<QString>(QLatin1StringView("description"));
        manifest.repoURL = object.optional<QString>(QLatin1StringView("repoURL"));
        manifest.vercelProjectId = object.optional<QString>(QLatin1StringView("vercelProjectId"));
        manifest.netlifyProjectId = object.optional<QString>(QLatin1StringView("netlifyProjectId"));
        manifest.railwayProjectId = object.optional<QString>(QLatin1StringView("railwayProjectId"));
        manifest.firebaseProjectId = object.optional<QString>(QLatin1StringView("firebaseProjectId"));
        manifest.createdAt = object.required<QString>(QLatin1StringView("createdAt"));
        return manifest;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void ProjectManifest::write(const ProjectManifest& manifest, const QString& projectFolder)
{
    const QString folder = QDir(projectFolder).filePath(QStringLiteral(".marrowby"));
    if (!QDir().mkpath(folder))
        throw files::FileWriteError("Cannot create the folder " + folder.toStdString());
    files::writeAtomically(filePath(projectFolder), manifest.encoded());
}

void ProjectManifest::update(const ProjectManifest& manifest, const QString& projectFolder)
{
    ProjectManifest merged = manifest;
    QFile file(filePath(projectFolder));
    if (file.open(QIODevice::ReadOnly)) {
        if (const auto existing = decode(file.readAll()))
            merged.createdAt = existing->createdAt;
    }
    write(merged, projectFolder);
}

} // namespace pellory::projects
