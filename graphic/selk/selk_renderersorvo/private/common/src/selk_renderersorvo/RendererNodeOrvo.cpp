/*
 * Forwards matrices and positions to a scene node that may be absent. Without a node, setters do
 * nothing and getters give the identity or the origin. Translation lies in elements 3, 7 and 11 of
 * a matrix.
 */
#include <selk_renderersorvo/RendererNodeOrvo.h>

#include <nevra/Node.h>

namespace selk_renderer {

RendererNodeOrvo::RendererNodeOrvo() = default;

RendererNodeOrvo::RendererNodeOrvo(nevra::Node* node) : m_NevraNode(node) {}

RendererNodeOrvo::~RendererNodeOrvo() = default;

void RendererNodeOrvo::SetNevraNode(nevra::Node* node)
{
    m_NevraNode = node;
}

void RendererNodeOrvo::SetLocalMatrix(const oxa::Matrix44& matrix)
{
    if (m_NevraNode)
        m_NevraNode->SetLocalMatrix(matrix);
}

void RendererNodeOrvo::GetLocalMatrix(oxa::Matrix44& out) const
{
    out = m_NevraNode ? *m_NevraNode->GetLocalMatrix() : oxa::Matrix44::Identity;
}

void RendererNodeOrvo::GetGlobalMatrix(oxa::Matrix44& out) const
{
    out = m_NevraNode ? *m_NevraNode->GetGlobalMatrix44() : oxa::Matrix44::Identity;
}

void RendererNodeOrvo::SetLocalPosition(const oxa::Vector3& position)
{
    // Starting from the identity replaces the whole local matrix: a rotation or scale the node had
    // is lost.
    oxa::Matrix44 matrix = oxa::Matrix44::Identity;
    matrix.m[3] = position.x;
    matrix.m[7] = position.y;
    matrix.m[11] = position.z;
    SetLocalMatrix(matrix);
}

oxa::Vector3 RendererNodeOrvo::GetGlobalPosition() const
{
    if (!m_NevraNode)
        return oxa::Vector3(0.0f, 0.0f, 0.0f);
    const oxa::Matrix44& global = *m_NevraNode->GetGlobalMatrix44();
    return oxa::Vector3(global.m[3], global.m[7], global.m[11]);
}

} // namespace selk_renderer
