#pragma once

#include <nevra/NodeVisitor.h>

#include <cstdint>

namespace nevra {

// Recomputes the global matrices along the flagged paths only, and pushes
// the new matrices into the cameras and lights of the rendering core.
// Untouched branches cost one flag test each.
class NodeVisitorRefresh : public NodeVisitorAll {
public:
    using NodeVisitorAll::Visit;
    void Visit(Node* node) override;
    void Visit(Node* node, GeometricInstance* instance) override;
    void Visit(Node* node, Camera* camera) override;
    void Visit(Node* node, Light* light) override;
    // Visits the node unless the visit would find nothing to refresh: many
    // trees to refresh, mostly up to date, cost a flag test each.
    void VisitIfStale(Node* node);

private:
    // The newest mark on the path from the root down to `node` (the walk
    // passes it down instead of walking up from each node), the root, and
    // what the root's counter read when it was taken. It holds while the
    // root is still a root and its counter reads the same: a mark since then
    // (an object told of a refresh may move a node) sends the walk up to the
    // root again.
    struct Path {
        const Node* node = nullptr;
        uint64_t generation = 0;
        const Node* root = nullptr;
        uint64_t treeGeneration = 0;
    };

    static Path PathFromRoot(const Node* node);
    // Refreshes what the flags ask for, calling `refreshed` after a new
    // matrix, and walks the children unless the subtree is up to date.
    template <class Refreshed>
    void Refresh(Node* node, const Refreshed& refreshed);
    // Whether the path carried down still holds for the children of its
    // node: that node is still under the same root, and no mark was made in
    // the tree since the path was taken.
    bool PathHolds() const;
    // Whether the visit of the node would find nothing to refresh, given
    // PathHolds; the walk over the children that visits the others.
    bool IsUpToDate(const Node* node, bool pathHolds) const;
    void VisitStaleChildren(Node* node);

    // The path of the node whose children are being visited.
    Path m_path;
};

} // namespace nevra
