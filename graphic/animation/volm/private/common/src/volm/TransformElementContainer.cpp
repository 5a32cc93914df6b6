/*
 * Turns the values of transform elements into positions and rotation matrices, and adds tracks for
 * those elements to an animation. Rotations may be held as a quaternion, as one vector of Euler
 * angles or as three separate reals; the containers hide this by returning a matrix and by
 * converting a given rotation to the form their elements hold. Each GetValue here fills a member
 * and returns a reference to it, so the next call overwrites what an earlier caller still refers
 * to.
 */
#include <volm/Animation.h>
#include <volm/Track.h>
#include <volm/TransformElementContainer.h>
#include <volm/TransformInterface.h>

#include <cmath>
#include <memory>

namespace VOLM {

namespace {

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

namespace TECDetail {

// Takes ownership of the track. The animation keeps it when AddTrack returns true; a refused track
// is deleted here and null is ignored.
void AddTrack(Animation* animation, Track* made)
{
    std::unique_ptr<Track> track(made);
    if (track && animation->AddTrack(track.get()))
        track.release();
}

void AddUserTrack(Animation* animation, const TransformElement& element, GetValueBase* callback)
{
    std::unique_ptr<Track> track(element.CreateUserTrack());
    if (!track)
        return;
    // Registered before the track is handed over, because AddTrack deletes a track that the
    // animation refuses.
    track->RegisterGetValueCallback(callback);
    AddTrack(animation, track.release());
}

void Register(TransformInterface* transformInterface, TransformElement* element)
{
    transformInterface->AddElement(element);
}

} // namespace TECDetail

// Matrix products depend on their order, so Z times Y times X must be kept wherever these angles
// are used. The angles are in radians, as std::cos and std::sin take them.
oxa::Matrix33 EulerMatrix(float x, float y, float z)
{
    // Multiply returns a fresh product, so no operand is overwritten early.
    const oxa::Matrix33 m = RotationY(y) * RotationX(x);
    return RotationZ(z) * m;
}

void TECPosition_Vec3::AddPoseTrack(Animation* animation, const oxa::Vector3& value)
{
    TECDetail::AddTrack(animation, m_Element->CreatePoseTrack(value));
}

const oxa::Vector3& TECPosition_LocalXYZ::GetValue()
{
    m_Value.Set(m_Elements[0]->GetValue(), m_Elements[1]->GetValue(), m_Elements[2]->GetValue());
    return m_Value;
}

const oxa::Matrix33& TECRotation_Quaternion::GetValue()
{
    m_Element->GetValue().GetMatrix(m_Matrix);
    return m_Matrix;
}

void TECRotation_Quaternion::AddPoseTrack(Animation* animation, const RotationValue& value)
{
    oxa::Quaternion q;
    // The element holds a quaternion, so the rotation is converted before the pose is stored,
    // whatever form it came in.
    value.GetQuaternion(q);
    TECDetail::AddTrack(animation, m_Element->CreatePoseTrack(q));
}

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
    TECDetail::AddTrack(animation, m_Element->CreatePoseTrack(angles));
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
    // The three angles live in separate elements, so the pose is spread over them instead of going
    // into one vector track.
    AddPoseTracks(animation, angles);
}

} // namespace VOLM
