#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/Matrix44.h>

namespace VOLMActor {

// A node of an actor's skeleton: the actor itself, its bones and its event
// and sound emitters. The derived class keeps the local matrix; the element
// keeps its global matrix, its father and its children in the order they
// were added. Fathers and children are not owned: destroying an element
// only unlinks it.
class HierarchyElement {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    using ChildList = oxa::List<HierarchyElement*>;

    HierarchyElement() = default;
    HierarchyElement(const HierarchyElement&) = delete;
    HierarchyElement& operator=(const HierarchyElement&) = delete;
    virtual ~HierarchyElement();

    // global = fatherGlobal × local, then every child in order with the new
    // global matrix: depth first, in child order.
    virtual void RefreshGlobalMatrix(const oxa::Matrix44& fatherGlobal);
    virtual void SetLocalMatrix(const oxa::Matrix44& local) = 0;
    virtual const oxa::Matrix44& GetLocalMatrix() const = 0;
    virtual void GetLocalMatrix(oxa::Matrix44& out) const = 0;
    // Elements that follow the actor's root motion replace their local
    // matrix L by m × L; others ignore it.
    virtual void MultLocalMatrix(const oxa::Matrix44& m) { static_cast<void>(m); }
    virtual const oxa::BasicString& GetName() const = 0;
    virtual void Draw() {}
    // A locked element ignores what animates it.
    virtual void SetLocked(bool locked) { static_cast<void>(locked); }

    HierarchyElement* GetFather() const { return m_Father; }
    const ChildList& GetChildren() const { return m_Children; }
    const oxa::Matrix44& GetGlobalMatrix() const { return m_GlobalMatrix; }
    // The children are not touched.
    void SetGlobalMatrix(const oxa::Matrix44& global) { m_GlobalMatrix = global; }
    // global = fatherGlobal × local; the children are not touched.
    void RefreshThisGlobalMatrix(const oxa::Matrix44& fatherGlobal);

    // Appends `child` and makes this element its father. A child moving from
    // another father leaves it first (RemoveFather).
    void AddChild(HierarchyElement* child);
    // Leaves the father's child list, every entry of it, and the father.
    void RemoveFather();
    // Orphans every child, then leaves the father.
    void Isolate();

private:
    ChildList m_Children;
    oxa::Matrix44 m_GlobalMatrix = oxa::Matrix44::Identity;
    HierarchyElement* m_Father = nullptr;
};

} // namespace VOLMActor
