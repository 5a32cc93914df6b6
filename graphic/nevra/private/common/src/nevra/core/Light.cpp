/*
 * Wraps a core light for the scene and keeps a copy of its bounding volume placed in the world by
 * the carrying node's matrix. The copy is made anew when the core light is set, and rewritten in
 * place when the light is attached or its node's matrix is recomputed.
 */
#include <nevra/Light.h>

#include <nevra/Node.h>
#include <nevra/NodeVisitor.h>

#include <orvo/Light.h>

namespace nevra {

Light* Light::Create(orvo::Light* light)
{
    return new Light(light);
}

Light::Light(orvo::Light* light) : m_light(light)
{
    BuildTransformedBoundingVolume();
}

Light::~Light()
{
    m_transformedBoundingVolume.Reset();
    m_light.Reset();
}

Light* Light::Clone(orvo::EnumCloneType type)
{
    if (type != orvo::CLONE_SHARED && type != orvo::CLONE_DEEP)
        return nullptr;
    return new Light(m_light.Get());
}

void Light::AcceptVisitor(Node* node, NodeVisitor* visitor)
{
    visitor->Visit(node, this);
}

orvo::Light* Light::GetLight() const
{
    return m_light.Get();
}

void Light::SetLight(orvo::Light* light)
{
    m_light = light;
    BuildTransformedBoundingVolume();
}

void Light::BuildTransformedBoundingVolume()
{
    if (!m_light)
        return;
    oxa::BoundingVolume* source = m_light->GetBoundingVolume();
    // A core light without a volume reaches everything: no copy to keep.
    m_transformedBoundingVolume = source ? source->Clone() : nullptr;
    // When called from the constructor there is no node yet, so the copy stays untransformed until
    // SetNode places it.
    if (source && m_transformedBoundingVolume && m_node)
        source->Transform(*m_transformedBoundingVolume, *m_node->GetGlobalMatrix44());
}

void Light::OnRefreshMatrix(const oxa::Matrix44& globalMatrix)
{
    if (!m_light || !m_transformedBoundingVolume)
        return;
    // Reads the core light's own volume each time, so a move to x = 5 and then to x = 8 ends at 8,
    // not 13.
    if (oxa::BoundingVolume* source = m_light->GetBoundingVolume())
        source->Transform(*m_transformedBoundingVolume, globalMatrix);
}

void Light::SetNode(Node* node)
{
    Object::SetNode(node);
    if (node)
        OnRefreshMatrix(*node->GetGlobalMatrix44());
}

} // namespace nevra
