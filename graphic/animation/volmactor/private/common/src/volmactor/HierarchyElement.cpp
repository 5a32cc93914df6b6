/*
 * Maintains father and child links and computes global matrices from the root downwards; elements
 * do not own their children.
 */
#include <volmactor/HierarchyElement.h>

namespace VOLMActor {

HierarchyElement::~HierarchyElement()
{
    Isolate();
}

void HierarchyElement::RefreshGlobalMatrix(const oxa::Matrix44& fatherGlobal)
{
    // This matrix must be finished first, because the children are multiplied by it.
    RefreshThisGlobalMatrix(fatherGlobal);
    for (HierarchyElement* child : m_Children)
        child->RefreshGlobalMatrix(m_GlobalMatrix);
}

void HierarchyElement::RefreshThisGlobalMatrix(const oxa::Matrix44& fatherGlobal)
{
    m_GlobalMatrix.Multiply(fatherGlobal, GetLocalMatrix());
}

void HierarchyElement::AddChild(HierarchyElement* child)
{
    m_Children.push_back(child);
    child->m_Father = this;
}

void HierarchyElement::RemoveFather()
{
    if (m_Father)
        m_Father->m_Children.remove(this);
    m_Father = nullptr;
}

void HierarchyElement::Isolate()
{
    // Children become roots here, so none keeps a pointer to an element being destroyed.
    for (HierarchyElement* child : m_Children)
        child->m_Father = nullptr;
    m_Children.clear();
    RemoveFather();
}

} // namespace VOLMActor
