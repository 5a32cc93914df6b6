#pragma once

#include <orvo_base/Resource.h>

#include <base/Matrix44.h>

namespace nevra {

class Node;
class NodeVisitor;
class GeometricInstance;
class Camera;
class CameraPerspective;
class CameraOrthogonal;

// The base of everything a node can carry: a camera, a geometric instance or
// a light. The node counts the object; the object only points back.
class Object : public orvo::Resource {
public:
    static const char* ClassName() { return "nevra::Object"; }
    const char* GetClassName() const override { return ClassName(); }
    Object* Clone(orvo::EnumCloneType type) override = 0;

    // Calls the visitor's Visit overload for the object's own kind.
    virtual void AcceptVisitor(Node* node, NodeVisitor* visitor) = 0;
    // Called by the carrying node after it recomputed its global matrix.
    virtual void OnRefreshMatrix(const oxa::Matrix44& globalMatrix);

    // Typed down-casts: each class answers itself from its own kind's slot.
    virtual GeometricInstance* GetGeometricInstance() { return nullptr; }
    virtual Camera* GetCamera() { return nullptr; }
    virtual CameraPerspective* GetCameraPerspective() { return nullptr; }
    virtual CameraOrthogonal* GetCameraOrthogonal() { return nullptr; }

    Node* GetNode() const { return m_node; }

protected:
    friend class Node;

    Object() = default;
    // Clones start without the source's instance name and without a node.
    Object(const Object& source, orvo::EnumCloneType type);
    ~Object() override = default;

    // Attach (node) or detach (null); subclasses bring their rendering parts
    // in line with the node's matrix.
    virtual void SetNode(Node* node) { m_node = node; }

    Node* m_node = nullptr;
};

} // namespace nevra
