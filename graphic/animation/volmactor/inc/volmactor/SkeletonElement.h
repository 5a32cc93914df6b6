#pragma once

#include <volmactor/HierarchyElement.h>

#include <base/ContainerAllocator.h>
#include <base/Matrix33.h>
#include <base/Matrix44.h>
#include <base/Vector3.h>

namespace VOLMActor {

// What bones and emitters share: a local matrix of their own, recomputed
// from their animated values each frame, that follows the actor's root
// motion, and the name (filtered) they were built under.
class SkeletonElement : public HierarchyElement {
public:
    void SetLocalMatrix(const oxa::Matrix44& local) override { m_LocalMatrix = local; }
    const oxa::Matrix44& GetLocalMatrix() const override { return m_LocalMatrix; }
    void GetLocalMatrix(oxa::Matrix44& out) const override { out = m_LocalMatrix; }
    void MultLocalMatrix(const oxa::Matrix44& m) override { m_LocalMatrix.Multiply(m, m_LocalMatrix); }
    const oxa::BasicString& GetName() const override { return m_Name; }

protected:
    SkeletonElement() = default;
    // The model's name, filtered.
    void SetFilteredName(const oxa::BasicString& modelName);
    // local = [rotation p; 0 0 0 1].
    void SetLocalMatrix(const oxa::Matrix33& rotation, const oxa::Vector3& position);

private:
    oxa::BasicString m_Name;
    oxa::Matrix44 m_LocalMatrix = oxa::Matrix44::Identity;
};

} // namespace VOLMActor
