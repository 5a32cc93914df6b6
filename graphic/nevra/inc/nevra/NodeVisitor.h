#pragma once

#include <nevra/Node.h>

#include <base/AllocationOperators.h>

namespace nevra {

class GeometricInstance;
class Camera;
class Light;

// The abstract visitor: one operation per kind of payload a node can carry.
// A node hands itself over with Accept and its object picks the overload
// (double dispatch), so a visitor gets the typed payload without a cast.
class NodeVisitor {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    virtual ~NodeVisitor() = default;
    NodeVisitor(const NodeVisitor&) = default;
    NodeVisitor& operator=(const NodeVisitor&) = default;

    virtual void Visit(Node* node) = 0;
    virtual void Visit(Node* node, GeometricInstance* instance) = 0;
    virtual void Visit(Node* node, Camera* camera) = 0;
    virtual void Visit(Node* node, Light* light) = 0;

protected:
    NodeVisitor() = default;
};

// A pre-order, depth-first walk of a subtree: the typed overloads forward to
// Visit(node), which walks the children. An override that does not call
// VisitChildren prunes the node's subtree.
class NodeVisitorAll : public NodeVisitor {
public:
    NodeVisitorAll() = default;
    NodeVisitorAll(const NodeVisitorAll&) = default;
    NodeVisitorAll& operator=(const NodeVisitorAll&) = default;

    using NodeVisitor::Visit;
    void Visit(Node* node) override;
    void Visit(Node* node, GeometricInstance* instance) override;
    void Visit(Node* node, Camera* camera) override;
    void Visit(Node* node, Light* light) override;

protected:
    void VisitChildren(Node* node) { node->ChildrenAccept(this); }
    bool MustProcessThisSubtree(Node* node) const;
};

} // namespace nevra
