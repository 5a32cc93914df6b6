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
class NodeVisitor;

// An element of the scene tree. Changing a transform only sets flags; a later
// refresh walk (NodeVisitorRefresh) recomputes the global matrices along the
// changed paths. The global matrix lives in a matrix resource that the render
// tasks of the node's instance point at, so an in-place update reaches them
// all without touching a task.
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
    void SetLocalMatrix(const oxa::Matrix44& matrix);
    orvo::Matrix* GetGlobalMatrix() const { return m_globalMatrix.Get(); }
    // The value last computed by RefreshMatrix (stale until the refresh).
    const oxa::Matrix44* GetGlobalMatrix44() const;

    void RefreshMatrix();
    void RefreshBoundingVolumes() { m_bvNeedsRefresh = false; }
    bool MatrixNeedsRefresh() const { return m_matrixNeedsRefresh; }
    bool BVNeedsRefresh() const { return m_bvNeedsRefresh; }
    bool NeedsRefresh() const { return m_matrixNeedsRefresh || m_bvNeedsRefresh; }

    Object* GetObject() const { return m_object.Get(); }
    // Detaches the current object, then attaches the new one (null allowed);
    // setting the same object again detaches and reattaches it.
    void SetObject(Object* object);

    orvo::ExternalDataContainer* GetExternalDataContainer() const;
    void SetExternalDataContainer(orvo::ExternalDataContainer* container);

    // Double-dispatch entries: the object picks the visitor's overload.
    void Accept(NodeVisitor* visitor);
    void ChildrenAccept(NodeVisitor* visitor);

private:
    Node();
    Node(const Node& source, orvo::EnumCloneType type);
    ~Node() override;

    void SetDirtyGlobalMatrix();
    void SetDirtyHierarchicalBV();

    Node* m_father = nullptr;
    std::vector<oxa::RefPtr<Node>> m_children;
    oxa::RefPtr<Object> m_object;
    oxa::Matrix44 m_localMatrix = oxa::Matrix44::Identity;
    oxa::RefPtr<orvo::Matrix> m_globalMatrix;
    bool m_matrixNeedsRefresh = true;
    bool m_bvNeedsRefresh = true;
    std::string m_name;
    oxa::RefPtr<orvo::ExternalDataContainer> m_externalDataContainer;
};

} // namespace nevra
