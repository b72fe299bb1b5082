#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

namespace pellory::agents {

// One entry of a workspace listing. `id` only tells the rows of one listing
// apart: every listing gives every entry a new one.
struct WorkspaceFile {
    QUuid id;
    QUrl url;
    bool isDirectory = false;

    [[nodiscard]] QString name() const { return url.fileName(); }
    [[nodiscard]] QString iconName() const;

    friend bool operator==(const WorkspaceFile&, const WorkspaceFile&) = default;
};

size_t qHash(const WorkspaceFile& file, size_t seed = 0);

// The visible folders and regular files directly in `folder`, folders first,
// each group by name without regard to case in the user's locale; the order of
// the folder's own listing is kept among equal names. Hidden entries and
// symbolic links are left out; a folder that cannot be read gives an empty list.
// Runs on any thread.
[[nodiscard]] QList<WorkspaceFile> listWorkspaceDirectory(const QString& folder);

} // namespace pellory::agents
