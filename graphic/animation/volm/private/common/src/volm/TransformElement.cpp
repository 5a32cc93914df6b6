/*
 * Gives the animated elements their factories: for its kind of value, an element makes the
 * matching user, linked pose, pose and render tracks. The tracks made through the helpers carry
 * the element's name and therefore its id, since both sides get their id from the same IdManager
 * call. Tracks are returned as raw pointers that the caller owns, and null means that one could
 * not be made. A displacement element builds its user and pose tracks from a position and a
 * rotation track, and an event element collects the events stored in it.
 */
#include <volm/IdManager.h>
#include <volm/LinkedPoseTrack.h>
#include <volm/RenderTrackDisplacement.h>
#include <volm/RenderTrackEvent.h>
#include <volm/RenderTrackNormal.h>
#include <volm/TEEvent.h>
#include <volm/TrackSimple.h>
#include <volm/TrackUser.h>
#include <volm/TransformElement.h>

#include <memory>

namespace VOLM {

namespace {

// A new track named like the element; null when memory runs out.
template <class TrackT, class... Args>
TrackT* NewNamed(const oxa::BasicString& name, Args&&... args)
{
    std::unique_ptr<TrackT> track(new TrackT(std::forward<Args>(args)...));
    if (track)
        track->SetName(name);
    return track.release();
}

// A new stepped track holding `value` from time 0.
template <class TrackT, class T>
TrackT* NewPose(const oxa::BasicString* name, const T& value)
{
    std::unique_ptr<TrackT> track(new TrackT);
    if (!track)
        return nullptr;
    // The parts of a displacement track pass null here and stay unnamed; the name goes on the
    // track around them.
    if (name)
        track->SetName(*name);
    typename TrackT::Key key;
    key.Time = 0.0f;
    key.Value = value;
    track->AddKey(key);
    return track.release();
}

// A displacement track over two unnamed sub-tracks; null, with nothing kept,
// when any of the three cannot be made.
template <class PositionT, class RotationT>
Track* NewDisplacement(const oxa::BasicString& name, PositionT* position, RotationT* rotation)
{
    // Both parts are owned before anything else is made, so the early return frees whichever of
    // them exists.
    std::unique_ptr<PositionT> keptPosition(position);
    std::unique_ptr<RotationT> keptRotation(rotation);
    std::unique_ptr<TrackDisplacement> track(new TrackDisplacement);
    if (!track || !keptPosition || !keptRotation)
        return nullptr;
    track->SetName(name);
    // SetTracks takes over both pointers, so they are released here and not freed twice.
    track->SetTracks(keptPosition.release(), keptRotation.release());
    return track.release();
}

} // namespace

// The id is worked out from the argument and not from m_Name, so it does not depend on the order
// in which the members are declared.
TransformElement::TransformElement(const oxa::BasicString& name)
    : m_Name(name), m_Id(IdManager::GetIdFromString(name))
{
}

// ---- reals -----------------------------------------------------------------

Track* TENormal_Real::CreateUserTrack() const { return NewNamed<TrackUser_Real>(GetName()); }
// Gets the element itself where CreatePoseTrack gets a fixed value.
Track* TENormal_Real::CreateLinkedPoseTrack() const { return NewNamed<LinkedPoseTrack_Real>(GetName(), this); }
RenderTrack* TENormal_Real::CreateRenderTrack() { return new RenderTrackNormal_Real(this); }
Track* TENormal_Real::CreatePoseTrack(const float& value) const
{
    return NewPose<TrackSimple_Real>(&GetName(), value);
}

// ---- vectors ---------------------------------------------------------------

Track* TENormal_Vec3::CreateUserTrack() const { return NewNamed<TrackUser_Vec3>(GetName()); }
Track* TENormal_Vec3::CreateLinkedPoseTrack() const
{
    return NewNamed<LinkedPoseTrack<oxa::Vector3>>(GetName(), this);
}
RenderTrack* TENormal_Vec3::CreateRenderTrack() { return new RenderTrackNormal_Vec3(this); }
Track* TENormal_Vec3::CreatePoseTrack(const oxa::Vector3& value) const
{
    return NewPose<TrackSimple_Vec3>(&GetName(), value);
}

// ---- rotations -------------------------------------------------------------

Track* TENormal_Quat::CreateUserTrack() const { return NewNamed<TrackUser_Quat>(GetName()); }
Track* TENormal_Quat::CreateLinkedPoseTrack() const { return NewNamed<LinkedPoseTrack_Quat>(GetName(), this); }
RenderTrack* TENormal_Quat::CreateRenderTrack() { return new RenderTrackNormal_Quat(this); }
Track* TENormal_Quat::CreatePoseTrack(const oxa::Quaternion& value) const
{
    return NewPose<TrackSimple_Quat>(&GetName(), value);
}

// Returns a cached matrix, converted anew while the value is marked as changed. The mark is not
// cleared here, so repeated calls convert again until someone else clears it. Once it is cleared,
// the last matrix computed is returned, so a change has to be read before that.
const oxa::Matrix33& TENormal_Quat::GetValueMatrix() const
{
    if (DidChange())
        GetValue().GetMatrix(m_Matrix);
    return m_Matrix;
}

// A constant needs no layers. The matrix is filled in once and the changed mark cleared, so
// GetValueMatrix returns it without converting again.
TENormal_ConstQuat::TENormal_ConstQuat(const oxa::Quaternion& value, const oxa::BasicString& name)
    : TENormal_Quat(0, value, name)
{
    ClearChanged();
    value.GetMatrix(m_Matrix);
}

// ---- switches --------------------------------------------------------------

Track* TENormal_U16::CreateUserTrack() const { return NewNamed<TrackUser_U16>(GetName()); }
Track* TENormal_U16::CreateLinkedPoseTrack() const { return NewNamed<LinkedPoseTrack_U16>(GetName(), this); }
RenderTrack* TENormal_U16::CreateRenderTrack() { return new RenderTrackNormal_U16(this); }
Track* TENormal_U16::CreatePoseTrack(const uint16_t& value) const
{
    return NewPose<TrackSimple_U16>(&GetName(), value);
}

// ---- root motion -----------------------------------------------------------

TENormal_Displacement::TENormal_Displacement(uint16_t layers, const Displacement& value,
                                             const oxa::BasicString& name)
    : TENormal(layers, value, name)
{
    // Of the elements set up here, this one asks for both a begin and a terminate step; TEEvent
    // asks for the terminate step alone.
    SetShouldBegin(true);
    SetShouldTerminate(true);
}

Track* TENormal_Displacement::CreateUserTrack() const
{
    // NewDisplacement takes ownership of both new tracks, even when it returns null.
    return NewDisplacement(GetName(), new TrackUser_Vec3, new TrackUser_Quat);
}

// A single linked track covers the whole displacement, unlike the user and pose tracks, which are
// put together from two.
Track* TENormal_Displacement::CreateLinkedPoseTrack() const
{
    return NewNamed<LinkedPoseTrack_Disp>(GetName(), this);
}

RenderTrack* TENormal_Displacement::CreateRenderTrack() { return new RenderTrackDisplacement(this); }

Track* TENormal_Displacement::CreatePoseTrack(const Displacement& value) const
{
    // If either part comes back null, the other is freed and the result is null.
    return NewDisplacement(GetName(), NewPose<TrackSimple_Vec3>(nullptr, value.position),
                           NewPose<TrackSimple_Quat>(nullptr, value.rotation));
}

// ---- events ----------------------------------------------------------------

TEEvent::TEEvent(const oxa::BasicString& name) : TransformElement(name)
{
    SetShouldTerminate(true);
    // Room for an ordinary update's events, so storing them does not grow
    // the list.
    m_Events.reserve(10);
}

RenderTrack* TEEvent::CreateRenderTrack() { return new RenderTrackEvent(this); }

// Events are appended in the order they are reported, each with the time given for it; past the
// reserved room the list may have to grow.
void TEEvent::StoreEvent(float time, KeyEvent* key) { m_Events.push_back(EventItem{time, key}); }

} // namespace VOLM
