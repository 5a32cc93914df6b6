#pragma once

#include <selk/Resource.h>

#include <base/Matrix44.h>
#include <base/Vector3.h>

namespace selk {

// A transform that emitters, forces and renderers place themselves by. Nodes
// live by reference count: holders keep them through oxa::RefPtr.
class Node : public Resource {
public:
    virtual void SetLocalMatrix(const oxa::Matrix44& matrix) = 0;
    virtual void GetLocalMatrix(oxa::Matrix44& out) const = 0;
    virtual void GetGlobalMatrix(oxa::Matrix44& out) const = 0;
    virtual void SetLocalPosition(const oxa::Vector3& position) = 0;
    // Elements 3, 7 and 11 of the world matrix.
    virtual oxa::Vector3 GetGlobalPosition() const = 0;
};

// A node without parent: its local transform is its world transform.
class DefaultNode : public Node {
public:
    DefaultNode() : m_Matrix(oxa::Matrix44::Identity) {}

    static const char* ClassName() { return "selk::DefaultNode"; }
    const char* GetClassName() const override { return ClassName(); }

    void SetLocalMatrix(const oxa::Matrix44& matrix) override { m_Matrix = matrix; }
    void GetLocalMatrix(oxa::Matrix44& out) const override { out = m_Matrix; }
    void GetGlobalMatrix(oxa::Matrix44& out) const override { out = m_Matrix; }
    // Places the node at `position`, keeping its axes: each call places it
    // anew rather than moving it from where it stood.
    void SetLocalPosition(const oxa::Vector3& position) override
    {
        m_Matrix.m[3] = position.x;
        m_Matrix.m[7] = position.y;
        m_Matrix.m[11] = position.z;
    }
    oxa::Vector3 GetGlobalPosition() const override
    {
        return oxa::Vector3(m_Matrix.m[3], m_Matrix.m[7], m_Matrix.m[11]);
    }

private:
    oxa::Matrix44 m_Matrix;
};

} // namespace selk
