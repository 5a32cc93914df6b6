#pragma once

#include <volm/TransformElement.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/Matrix33.h>
#include <base/Quaternion.h>
#include <base/Vector3.h>

#include <cstdint>

namespace VOLM {
class TransformInterface;
}

namespace VOLMActor {

// R × S × Rᵀ: the factors of `scale` applied along the axes of the unit
// quaternion `orientation`.
oxa::Matrix33 ScaleMatrix(const oxa::Vector3& scale, const oxa::Quaternion& orientation);

// The scale of a bone, as a matrix.
class TENormal_Scale {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    TENormal_Scale() = default;
    TENormal_Scale(const TENormal_Scale&) = delete;
    TENormal_Scale& operator=(const TENormal_Scale&) = delete;
    virtual ~TENormal_Scale() = default;

    virtual const oxa::Matrix33& GetValue() = 0;
    virtual void SetAnimEnable(bool on) = 0;
    // Registers what animates the scale with the interface.
    virtual void AddElements(VOLM::TransformInterface& ti) = 0;
};

class TENormal_ConstScale : public TENormal_Scale {
public:
    TENormal_ConstScale(const oxa::Vector3& scale, const oxa::Quaternion& orientation)
        : m_Matrix(ScaleMatrix(scale, orientation))
    {
    }
    const oxa::Matrix33& GetValue() override { return m_Matrix; }
    void SetAnimEnable(bool) override {}
    void AddElements(VOLM::TransformInterface&) override {}

private:
    oxa::Matrix33 m_Matrix;
};

// A scale whose factors and orientation are two animated elements.
class TENormal_AnimScale : public TENormal_Scale {
public:
    TENormal_AnimScale(uint16_t layers, const oxa::Vector3& scale, const oxa::BasicString& scaleName,
                       const oxa::Quaternion& orientation, const oxa::BasicString& orientationName);

    // Recomputed only when an element's value differs from the one the
    // matrix was made of.
    const oxa::Matrix33& GetValue() override;
    void SetAnimEnable(bool on) override;
    // The factors' element, then the orientation's.
    void AddElements(VOLM::TransformInterface& ti) override;

    VOLM::TENormal_Vec3& GetScaleElement() { return m_Scale; }
    VOLM::TENormal_Quat& GetOrientationElement() { return m_Orientation; }

private:
    VOLM::TENormal_Vec3 m_Scale;
    VOLM::TENormal_Quat m_Orientation;
    oxa::Vector3 m_MadeOfScale;
    oxa::Quaternion m_MadeOfOrientation;
    oxa::Matrix33 m_Matrix;
};

} // namespace VOLMActor
