#include <volm/Animation.h>
#include <volm/Track.h>
#include <volm/TransformElementContainer.h>
#include <volm/TransformInterface.h>

#include <cmath>
#include <memory>

namespace VOLM {

namespace {

// Hands a track to the animation, which may refuse it; a refused or missing
// track is not kept.
void Add(Animation* animation, Track* made)
{
    std::unique_ptr<Track> track(made);
    if (track && animation->AddTrack(track.get()))
        track.release();
}

template <class Element>
void AddUser(Animation* animation, const Element& element, GetValueBase* callback)
{
    std::unique_ptr<Track> track(element.CreateUserTrack());
    if (!track)
        return;
    track->RegisterGetValueCallback(callback);
    Add(animation, track.release());
}

oxa::Matrix33 RotationX(float a)
{
    const float c = std::cos(a);
    const float s = std::sin(a);
    return oxa::Matrix33(1.0f, 0.0f, 0.0f, 0.0f, c, -s, 0.0f, s, c);
}

oxa::Matrix33 RotationY(float a)
{
    const float c = std::cos(a);
    const float s = std::sin(a);
    return oxa::Matrix33(c, 0.0f, s, 0.0f, 1.0f, 0.0f, -s, 0.0f, c);
}

oxa::Matrix33 RotationZ(float a)
{
    const float c = std::cos(a);
    const float s = std::sin(a);
    return oxa::Matrix33(c, -s, 0.0f, s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}

} // namespace

oxa::Matrix33 EulerMatrix(float x, float y, float z)
{
    // Multiply returns a fresh product, so no operand is overwritten early.
    const oxa::Matrix33 m = RotationY(y) * RotationX(x);
    return RotationZ(z) * m;
}

// ---- one vector ------------------------------------------------------------

void TECPosition_Vec3::AddPoseTrack(Animation* animation, const oxa::Vector3& value)
{
    Add(animation, m_Element->CreatePoseTrack(value));
}

void TECPosition_Vec3::AddUserTrack(Animation* animation, GetValueContainer& callbacks)
{
    AddUser(animation, *m_Element, callbacks.callbacks[0]);
}

void TECPosition_Vec3::RegisterTE(TransformInterface* transformInterface)
{
    transformInterface->AddElement(m_Element.get());
}

// ---- three reals -----------------------------------------------------------

TECPosition_LocalXYZ::TECPosition_LocalXYZ(TENormal_Real* const (&elements)[3])
    : m_Elements{std::unique_ptr<TENormal_Real>(elements[0]), std::unique_ptr<TENormal_Real>(elements[1]),
                 std::unique_ptr<TENormal_Real>(elements[2])}
{
}

const oxa::Vector3& TECPosition_LocalXYZ::GetValue()
{
    m_Value.Set(m_Elements[0]->GetValue(), m_Elements[1]->GetValue(), m_Elements[2]->GetValue());
    return m_Value;
}

void TECPosition_LocalXYZ::AddPoseTrack(Animation* animation, const oxa::Vector3& value)
{
    for (int i = 0; i < 3; ++i)
        Add(animation, m_Elements[i]->CreatePoseTrack(value[i]));
}

void TECPosition_LocalXYZ::AddUserTrack(Animation* animation, GetValueContainer& callbacks)
{
    for (int i = 0; i < 3; ++i)
        AddUser(animation, *m_Elements[i], callbacks.callbacks[i]);
}

void TECPosition_LocalXYZ::SetAnimEnable(bool on)
{
    for (auto& element : m_Elements)
        element->SetAnimEnable(on);
}

void TECPosition_LocalXYZ::RegisterTE(TransformInterface* transformInterface)
{
    for (auto& element : m_Elements)
        transformInterface->AddElement(element.get());
}

// ---- one quaternion --------------------------------------------------------

const oxa::Matrix33& TECRotation_Quaternion::GetValue()
{
    m_Element->GetValue().GetMatrix(m_Matrix);
    return m_Matrix;
}

void TECRotation_Quaternion::AddPoseTrack(Animation* animation, const RotationValue& value)
{
    oxa::Quaternion q;
    value.GetQuaternion(q);
    Add(animation, m_Element->CreatePoseTrack(q));
}

void TECRotation_Quaternion::AddUserTrack(Animation* animation, GetValueContainer& callbacks)
{
    AddUser(animation, *m_Element, callbacks.callbacks[0]);
}

void TECRotation_Quaternion::RegisterTE(TransformInterface* transformInterface)
{
    transformInterface->AddElement(m_Element.get());
}

// ---- a vector of Euler angles ----------------------------------------------

const oxa::Matrix33& TECRotation_Euler::GetValue()
{
    const oxa::Vector3& angles = m_Element->GetValue();
    m_Matrix = EulerMatrix(angles.x, angles.y, angles.z);
    return m_Matrix;
}

void TECRotation_Euler::AddPoseTrack(Animation* animation, const RotationValue& value)
{
    oxa::Vector3 angles;
    value.GetEulerAngles(angles);
    Add(animation, m_Element->CreatePoseTrack(angles));
}

void TECRotation_Euler::AddUserTrack(Animation* animation, GetValueContainer& callbacks)
{
    AddUser(animation, *m_Element, callbacks.callbacks[0]);
}

void TECRotation_Euler::RegisterTE(TransformInterface* transformInterface)
{
    transformInterface->AddElement(m_Element.get());
}

// ---- three Euler angles ----------------------------------------------------

TECRotation_EulerLocalXYZ::TECRotation_EulerLocalXYZ(TENormal_Real* const (&elements)[3])
    : m_Elements{std::unique_ptr<TENormal_Real>(elements[0]), std::unique_ptr<TENormal_Real>(elements[1]),
                 std::unique_ptr<TENormal_Real>(elements[2])}
{
}

const oxa::Matrix33& TECRotation_EulerLocalXYZ::GetValue()
{
    m_Matrix = EulerMatrix(m_Elements[0]->GetValue(), m_Elements[1]->GetValue(), m_Elements[2]->GetValue());
    return m_Matrix;
}

void TECRotation_EulerLocalXYZ::AddPoseTrack(Animation* animation, const RotationValue& value)
{
    oxa::Vector3 angles;
    value.GetEulerAngles(angles);
    for (int i = 0; i < 3; ++i)
        Add(animation, m_Elements[i]->CreatePoseTrack(angles[i]));
}

void TECRotation_EulerLocalXYZ::AddUserTrack(Animation* animation, GetValueContainer& callbacks)
{
    for (int i = 0; i < 3; ++i)
        AddUser(animation, *m_Elements[i], callbacks.callbacks[i]);
}

void TECRotation_EulerLocalXYZ::SetAnimEnable(bool on)
{
    for (auto& element : m_Elements)
        element->SetAnimEnable(on);
}

void TECRotation_EulerLocalXYZ::RegisterTE(TransformInterface* transformInterface)
{
    for (auto& element : m_Elements)
        transformInterface->AddElement(element.get());
}

} // namespace VOLM
