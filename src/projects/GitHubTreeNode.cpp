#include "projects/GitHubTreeNode.h"

#include <algorithm>

namespace pellory::projects {

void sortTreeNodes(QList<GitHubTreeNode>& nodes)
{
    // Code points, not UTF-16 units: a character above U+FFFF sorts after U+FFFF.
    struct Keyed {
        bool isFile;
        QList<uint> name;
        GitHubTreeNode node;
    };
    QList<Keyed> keyed;
    keyed.reserve(nodes.size());
    for (GitHubTreeNode& node : nodes)
        keyed.append({node.type == GitHubTreeNode::NodeKind::blob,
                      node.name.normalized(QString::NormalizationForm_C).toUcs4(), std::move(node)});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.isFile != b.isFile)
            return !a.isFile;
        return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end());
    });
    nodes.clear();
    for (Keyed& entry : keyed)
        nodes.append(std::move(entry.node));
}

} // namespace pellory::projects
