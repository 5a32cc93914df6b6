/*
 * Gives a force its place by passing transforms on to a node. Without a node the setters drop
 * their value and the getters answer the identity or the origin, so callers need no check of their
 * own.
 */
#include <selk_forcelib/PlacedForce.h>

namespace selk_forcelib {

void PlacedForce::SetLocalMatrix(const oxa::Matrix44& matrix)
{
    if (m_Node)
        m_Node->SetLocalMatrix(matrix);
}

void PlacedForce::GetLocalMatrix(oxa::Matrix44& out) const
{
    if (m_Node)
        m_Node->GetLocalMatrix(out);
    else
        out = oxa::Matrix44::Identity;
}

void PlacedForce::GetGlobalMatrix(oxa::Matrix44& out) const
{
    if (m_Node)
        m_Node->GetGlobalMatrix(out);
    else
        out = oxa::Matrix44::Identity;
}

void PlacedForce::SetLocalPosition(const oxa::Vector3& position)
{
    if (m_Node)
        m_Node->SetLocalPosition(position);
}

oxa::Vector3 PlacedForce::GetGlobalPosition() const
{
    return m_Node ? m_Node->GetGlobalPosition() : oxa::Vector3(0.0f, 0.0f, 0.0f);
}

void PlacedForce::SetNode(selk::Node* node)
{
    if (m_Node != node)
        m_Node = node;
}

void PlacedForce::MakeDefaultNode()
{
    // Replaces a node set earlier; a caller's own node has to be set after this.
    m_Node = new selk::DefaultNode();
}

} // namespace selk_forcelib
