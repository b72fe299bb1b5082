#pragma once

// One entry of a repository's file listing as the brain's file views show it.

#include <QList>
#include <QString>

#include <optional>

namespace pellory::projects {

struct GitHubTreeNode {
    enum class NodeKind { blob, tree };

    QString id; // the object's sha
    QString name;
    QString path;
    NodeKind type = NodeKind::blob;
    // An empty list for a folder until it is read; none for a file.
    std::optional<QList<GitHubTreeNode>> children;
    bool isExpanded = false;
    std::optional<QString> explanation;
    bool isLoadingExplanation = false;
};

// Folders before files, then by name in code-point order after NFC; stable.
// Children are left as they are.
void sortTreeNodes(QList<GitHubTreeNode>& nodes);

} // namespace pellory::projects
