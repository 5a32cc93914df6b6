#pragma once

#include <nevra/NodeVisitor.h>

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

private:
    // Returns false when the subtree is up to date and must not be walked.
    static bool RefreshMatrixIfNeeded(Node* node, bool& matrixRefreshed);
    void FinishNode(Node* node);
};

} // namespace nevra
