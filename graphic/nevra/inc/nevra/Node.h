#pragma once

#include <orvo_base/Resource.h>

#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orvo {
class Matrix;
class ExternalDataContainer;
} // namespace orvo

namespace nevra {

class Object;
class GeometricInstance;
class NodeVisitor;

// An element of the scene tree. Changing a transform only sets flags; a later
// refresh walk (NodeVisitorRefresh) recomputes the global matrices along the
// changed paths. The global matrix lives in a matrix resource that the render
// tasks of the node's instance point at, so an in-place update reaches them
// all without touching a task.
//
// The matrix flag of a whole subtree is set in constant time: each tree keeps
// a generation counter at its root, marking a subtree stamps its top node
// with a new generation, and refreshing a node's matrix records the newest
// stamp among the node and its ancestors. A node's matrix needs a refresh
// while some stamp on its path to the root is newer than that record, which
// is exactly when a flag set on the whole subtree would still be standing.
class Node : public orvo::Resource {
public:
    // A detached node with identity matrices and both flags set; null when
    // memory is out.
    static Node* Create();

    static const char* ClassName() { return "nevra::Node"; }
    const char* GetClassName() const override { return ClassName(); }
    // A copy of the whole subtree (the one clone that keeps the instance
    // name); null for a type other than shared or deep.
    Node* Clone(orvo::EnumCloneType type) override;

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }

    // Adds the child, or a shared clone of it when it already has a father,
    // and reports the node actually added.
    void AddChild(Node* child, Node*& added, bool atFront);
    void AddChild(Node* child, Node** added = nullptr, bool atFront = false);
    // Swaps the child with the last one and drops it; no flag changes.
    void RemoveChild(Node* child);
    uint32_t GetChildrenCount() const { return static_cast<uint32_t>(m_children.size()); }
    // No bound test: index must be below GetChildrenCount.
    Node* GetChild(uint32_t index) const { return m_children[index].Get(); }
    Node* GetFather() const { return m_father; }

    const oxa::Matrix44* GetLocalMatrix() const { return &m_localMatrix; }
    // Inline, so that a caller building the matrix writes it straight into
    // the node.
    void SetLocalMatrix(const oxa::Matrix44& matrix)
    {
        m_localMatrix = matrix;
        SetDirtyGlobalMatrix(SetDirtyHierarchicalBV());
    }
    orvo::Matrix* GetGlobalMatrix() const { return m_globalMatrix.Get(); }
    // The value last computed by RefreshMatrix (stale until the refresh).
    const oxa::Matrix44* GetGlobalMatrix44() const;

    void RefreshMatrix();
    void RefreshBoundingVolumes() { m_bvNeedsRefresh = false; }
    // Both walk up to the root (the refresh walk carries the answer down
    // instead).
    bool MatrixNeedsRefresh() const { return PathGeneration() > m_refreshedGeneration; }
    bool BVNeedsRefresh() const { return m_bvNeedsRefresh; }
    bool NeedsRefresh() const { return m_bvNeedsRefresh || MatrixNeedsRefresh(); }

    Object* GetObject() const { return m_object.Get(); }
    // Detaches the current object, then attaches the new one (null allowed);
    // setting the same object again detaches and reattaches it.
    void SetObject(Object* object);

    orvo::ExternalDataContainer* GetExternalDataContainer() const;
    void SetExternalDataContainer(orvo::ExternalDataContainer* container);

    // Double-dispatch entries: the object picks the visitor's overload.
    void Accept(NodeVisitor* visitor);
    // Inline: a walk passes here once per node, most often on a leaf.
    void ChildrenAccept(NodeVisitor* visitor)
    {
        if (!m_children.empty())
            AcceptChildren(visitor);
    }

    // Counts the changes after which a node of any tree may need a refresh:
    // marks, bounding-volume flags, nodes attached and detached. While it
    // reads the same, a node found up to date still is (the scenes are
    // changed on one thread).
    static uint64_t GetChangeCount() { return ms_changeCount; }

private:
    friend class NodeVisitorRefresh;

    Node();
    Node(const Node& source, orvo::EnumCloneType type);
    ~Node() override;

    // Accept on each child in order; the children are not empty.
    void AcceptChildren(NodeVisitor* visitor);
    // The double dispatch of Accept.
    void Dispatch(NodeVisitor* visitor);
    // How many children ahead of the one visited a walk starts the reads of
    // its geometric instance.
    static constexpr size_t kReadAhead = 2;

    // Marks the matrices of the whole subtree as needing a refresh, given
    // the root of the tree the node is in.
    void SetDirtyGlobalMatrix(Node* root)
    {
        m_markedGeneration = ++root->m_treeGeneration;
        ++ms_changeCount;
    }
    // Sets the bounding-volume flag up to the root and returns the root.
    Node* SetDirtyHierarchicalBV()
    {
        ++ms_changeCount;
        Node* node = this;
        for (;;) {
            node->m_bvNeedsRefresh = true;
            if (!node->m_father)
                return node;
            node = node->m_father;
        }
    }
    // The newest mark on the path from the root down to this node.
    uint64_t PathGeneration() const;
    // The newest mark on the path down to the father (0 for a root), and the
    // root itself.
    uint64_t InheritedGeneration(const Node*& root) const;
    // Makes the node a root of its own, its matrix flags and those of its
    // subtree as they were under its old father.
    void Detach();
    // RefreshMatrix, given the node's path generation.
    void RefreshMatrix(uint64_t pathGeneration);

    // What moving a node and what the refresh walk reads of a node it
    // passes come first, in the cache line of the father; the local matrix
    // starts the next one.
    Node* m_father = nullptr;
    // The matrix flag, kept as generations (see above): the last mark of
    // this subtree, the path generation at the last refresh, and the tree's
    // counter, meaningful at a root only and never below a stamp in the tree.
    uint64_t m_markedGeneration = 1;
    uint64_t m_refreshedGeneration = 0;
    bool m_bvNeedsRefresh = true;
    oxa::RefPtr<Object> m_object;
    oxa::Matrix44 m_localMatrix = oxa::Matrix44::Identity;
    uint64_t m_treeGeneration = 1;
    // The object when it is a geometric instance (held by m_object), beside
    // the children that a walk reads too: a walk hands it to the visitor
    // without asking the object its kind.
    GeometricInstance* m_geometricInstance = nullptr;
    std::vector<oxa::RefPtr<Node>> m_children;
    oxa::RefPtr<orvo::Matrix> m_globalMatrix;
    std::string m_name;
    oxa::RefPtr<orvo::ExternalDataContainer> m_externalDataContainer;

    static inline uint64_t ms_changeCount = 0;
};

} // namespace nevra
