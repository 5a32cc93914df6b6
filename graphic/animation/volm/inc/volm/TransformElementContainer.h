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
class Track;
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

namespace TECDetail {
// Hands a track to the animation, which may refuse it; a refused or missing
// track is destroyed.
void AddTrack(Animation* animation, Track* track);
// The element's user track fed by `callback`, added to the animation.
void AddUserTrack(Animation* animation, const TransformElement& element, GetValueBase* callback);
void Register(TransformInterface* transformInterface, TransformElement* element);
} // namespace TECDetail

// What the one-element containers share: the owned element, its user track,
// its flag and its registration.
template <class Base, class Element>
class TECSingle : public Base {
public:
    // Takes the element.
    explicit TECSingle(Element* element) : m_Element(element) {}

    void AddUserTrack(Animation* animation, GetValueContainer& callbacks) override
    {
        TECDetail::AddUserTrack(animation, *m_Element, callbacks.callbacks[0]);
    }
    void SetAnimEnable(bool on) override { m_Element->SetAnimEnable(on); }
    void RegisterTE(TransformInterface* transformInterface) override
    {
        TECDetail::Register(transformInterface, m_Element.get());
    }

protected:
    std::unique_ptr<Element> m_Element;
};

// What the three-real containers share: the owned X, Y and Z elements,
// their user tracks, flags and registration, in that order.
template <class Base>
class TECTriple : public Base {
public:
    // Takes the three elements, in X, Y, Z order.
    explicit TECTriple(TENormal_Real* const (&elements)[3])
        : m_Elements{std::unique_ptr<TENormal_Real>(elements[0]), std::unique_ptr<TENormal_Real>(elements[1]),
                     std::unique_ptr<TENormal_Real>(elements[2])}
    {
    }

    void AddUserTrack(Animation* animation, GetValueContainer& callbacks) override
    {
        for (int i = 0; i < 3; ++i)
            TECDetail::AddUserTrack(animation, *m_Elements[i], callbacks.callbacks[i]);
    }
    void SetAnimEnable(bool on) override
    {
        for (auto& element : m_Elements)
            element->SetAnimEnable(on);
    }
    void RegisterTE(TransformInterface* transformInterface) override
    {
        for (auto& element : m_Elements)
            TECDetail::Register(transformInterface, element.get());
    }

protected:
    // The pose tracks of the three components of `value`.
    void AddPoseTracks(Animation* animation, const oxa::Vector3& value)
    {
        for (int i = 0; i < 3; ++i)
            TECDetail::AddTrack(animation, m_Elements[i]->CreatePoseTrack(value[i]));
    }

    std::unique_ptr<TENormal_Real> m_Elements[3];
};

class TECPosition_Vec3 : public TECSingle<TECPosition, TENormal_Vec3> {
public:
    using TECSingle::TECSingle;

    const oxa::Vector3& GetValue() override { return m_Element->GetValue(); }
    void AddPoseTrack(Animation* animation, const oxa::Vector3& value) override;
};

// Three reals, each animated on its own.
class TECPosition_LocalXYZ : public TECTriple<TECPosition> {
public:
    using TECTriple::TECTriple;

    const oxa::Vector3& GetValue() override;
    void AddPoseTrack(Animation* animation, const oxa::Vector3& value) override { AddPoseTracks(animation, value); }

private:
    oxa::Vector3 m_Value{0.0f, 0.0f, 0.0f};
};

class TECRotation_Quaternion : public TECSingle<TECRotation, TENormal_Quat> {
public:
    using TECSingle::TECSingle;

    const oxa::Matrix33& GetValue() override;
    void AddPoseTrack(Animation* animation, const RotationValue& value) override;

private:
    oxa::Matrix33 m_Matrix;
};

// One vector of Euler angles in radians.
class TECRotation_Euler : public TECSingle<TECRotation, TENormal_Vec3> {
public:
    using TECSingle::TECSingle;

    const oxa::Matrix33& GetValue() override;
    void AddPoseTrack(Animation* animation, const RotationValue& value) override;

private:
    oxa::Matrix33 m_Matrix;
};

// Three Euler angles in radians, each its own real.
class TECRotation_EulerLocalXYZ : public TECTriple<TECRotation> {
public:
    using TECTriple::TECTriple;

    const oxa::Matrix33& GetValue() override;
    void AddPoseTrack(Animation* animation, const RotationValue& value) override;

private:
    oxa::Matrix33 m_Matrix;
};

} // namespace VOLM
