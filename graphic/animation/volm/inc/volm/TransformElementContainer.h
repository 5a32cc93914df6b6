#pragma once

#include <volm/TransformElement.h>

#include <base/AllocationOperators.h>
#include <base/Matrix33.h>
#include <base/Quaternion.h>
#include <base/Vector3.h>

#include <memory>

namespace VOLM {

class Animation;
class GetValueBase;
class TransformInterface;

// A rotation handed in by the caller, in either form.
class RotationValue {
public:
    virtual ~RotationValue() = default;
    virtual void GetQuaternion(oxa::Quaternion& out) const = 0;
    // Angles about X, Y and Z in radians.
    virtual void GetEulerAngles(oxa::Vector3& out) const = 0;
};

// The callbacks of user tracks: a one-element container uses the first, a
// three-element container the first three, for X, Y and Z.
struct GetValueContainer {
    GetValueBase* callbacks[3] = {nullptr, nullptr, nullptr};
};

// The element or elements of one shape of a bone's position or rotation,
// owned, with their combined value R and their pose tracks made from one
// value P. Containers own their elements and are not copied.
template <class R, class P>
class TransformElementContainer {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    TransformElementContainer() = default;
    TransformElementContainer(const TransformElementContainer&) = delete;
    TransformElementContainer& operator=(const TransformElementContainer&) = delete;
    virtual ~TransformElementContainer() = default;

    virtual const R& GetValue() = 0;
    // Adds to `animation` the pose tracks that hold `value`; a track the
    // animation refuses (one of its name is there) is destroyed.
    virtual void AddPoseTrack(Animation* animation, const P& value) = 0;
    // Adds to `animation` user tracks fed by `callbacks`.
    virtual void AddUserTrack(Animation* animation, GetValueContainer& callbacks) = 0;
    virtual void SetAnimEnable(bool on) = 0;
    virtual void RegisterTE(TransformInterface* transformInterface) = 0;
};

using TECPosition = TransformElementContainer<oxa::Vector3, oxa::Vector3>;
using TECRotation = TransformElementContainer<oxa::Matrix33, RotationValue>;

// The matrix of Euler angles (radians): Rz(z) . Ry(y) . Rx(x).
oxa::Matrix33 EulerMatrix(float x, float y, float z);

class TECPosition_Vec3 : public TECPosition {
public:
    // Takes the element.
    explicit TECPosition_Vec3(TENormal_Vec3* element) : m_Element(element) {}

    const oxa::Vector3& GetValue() override { return m_Element->GetValue(); }
    void AddPoseTrack(Animation* animation, const oxa::Vector3& value) override;
    void AddUserTrack(Animation* animation, GetValueContainer& callbacks) override;
    void SetAnimEnable(bool on) override { m_Element->SetAnimEnable(on); }
    void RegisterTE(TransformInterface* transformInterface) override;

private:
    std::unique_ptr<TENormal_Vec3> m_Element;
};

// Three reals, each optionally animated on its own.
class TECPosition_LocalXYZ : public TECPosition {
public:
    // Takes the three elements, in X, Y, Z order.
    explicit TECPosition_LocalXYZ(TENormal_Real* const (&elements)[3]);

    const oxa::Vector3& GetValue() override;
    void AddPoseTrack(Animation* animation, const oxa::Vector3& value) override;
    void AddUserTrack(Animation* animation, GetValueContainer& callbacks) override;
    void SetAnimEnable(bool on) override;
    void RegisterTE(TransformInterface* transformInterface) override;

private:
    std::unique_ptr<TENormal_Real> m_Elements[3];
    oxa::Vector3 m_Value{0.0f, 0.0f, 0.0f};
};

class TECRotation_Quaternion : public TECRotation {
public:
    explicit TECRotation_Quaternion(TENormal_Quat* element) : m_Element(element) {}

    const oxa::Matrix33& GetValue() override;
    void AddPoseTrack(Animation* animation, const RotationValue& value) override;
    void AddUserTrack(Animation* animation, GetValueContainer& callbacks) override;
    void SetAnimEnable(bool on) override { m_Element->SetAnimEnable(on); }
    void RegisterTE(TransformInterface* transformInterface) override;

private:
    std::unique_ptr<TENormal_Quat> m_Element;
    oxa::Matrix33 m_Matrix;
};

// One vector of Euler angles in radians.
class TECRotation_Euler : public TECRotation {
public:
    explicit TECRotation_Euler(TENormal_Vec3* element) : m_Element(element) {}

    const oxa::Matrix33& GetValue() override;
    void AddPoseTrack(Animation* animation, const RotationValue& value) override;
    void AddUserTrack(Animation* animation, GetValueContainer& callbacks) override;
    void SetAnimEnable(bool on) override { m_Element->SetAnimEnable(on); }
    void RegisterTE(TransformInterface* transformInterface) override;

private:
    std::unique_ptr<TENormal_Vec3> m_Element;
    oxa::Matrix33 m_Matrix;
};

// Three Euler angles in radians, each its own real.
class TECRotation_EulerLocalXYZ : public TECRotation {
public:
    explicit TECRotation_EulerLocalXYZ(TENormal_Real* const (&elements)[3]);

    const oxa::Matrix33& GetValue() override;
    void AddPoseTrack(Animation* animation, const RotationValue& value) override;
    void AddUserTrack(Animation* animation, GetValueContainer& callbacks) override;
    void SetAnimEnable(bool on) override;
    void RegisterTE(TransformInterface* transformInterface) override;

private:
    std::unique_ptr<TENormal_Real> m_Elements[3];
    oxa::Matrix33 m_Matrix;
};

} // namespace VOLM
