#pragma once

// A force that a node places in the world. Its positional operations act on
// the node; without a node they do nothing and answer the identity and the
// zero vector.

#include <selk/Force.h>
#include <selk/Node.h>

#include <base/Matrix44.h>
#include <base/RefPtr.h>
#include <base/Vector3.h>

namespace selk_forcelib {

class PlacedForce : public selk::Force {
public:
    void SetLocalMatrix(const oxa::Matrix44& matrix);
    void GetLocalMatrix(oxa::Matrix44& out) const;
    void GetGlobalMatrix(oxa::Matrix44& out) const;
    void SetLocalPosition(const oxa::Vector3& position);
    oxa::Vector3 GetGlobalPosition() const;

    // Takes a reference to `node`, releasing the one held before; null leaves
    // the force without a node.
    void SetNode(selk::Node* node) override;
    selk::Node* GetNode() override { return m_Node.Get(); }
    const selk::Node* GetNodeConst() const { return m_Node.Get(); }

protected:
    // A fresh default node at the identity; none when memory is exhausted.
    void MakeDefaultNode();

    oxa::RefPtr<selk::Node> m_Node;
};

} // namespace selk_forcelib
