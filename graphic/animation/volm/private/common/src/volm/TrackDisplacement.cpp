/*
 * Joins a position track and a rotation track into one displacement track, which owns both. On
 * reading, each part's type code picks the concrete class, and the result must yield the right
 * kind of value before it is kept. Writing needs both parts, while evaluation copes with a missing
 * one.
 */
#include <volm/TrackDisplacement.h>

#include <base/Exception.h>
#include <base/Serializer.h>

#include <cinttypes>
#include <cstdio>

namespace VOLM {

namespace {

// Reads a sub-track's type code and makes its track, which must yield values
// of type T.
template <class T>
std::unique_ptr<TrackNormal<T>> ReadSubTrack(oxa::Serializer& s)
{
    uint32_t type = 0;
    s.Identify("Track Type");
    s.Serialize(type);
    std::unique_ptr<Track> track(Track::CreateTrackOrThrow(type));
    auto* typed = dynamic_cast<TrackNormal<T>*>(track.get());
    // A rotation track's code read for the position ends here; the throw frees the track just
    // made.
    if (!typed) {
        char message[112];
        std::snprintf(message, sizeof message,
                      "The track type %" PRIu32 " does not fit the part of a displacement track it is read as.",
                      type);
        throw oxa::Exception(message);
    }
    // Both pointers name the same object, so ownership moves to the typed one without a second
    // delete.
    track.release();
    return std::unique_ptr<TrackNormal<T>>(typed);
}

template <class T>
void SerializeSubTrack(oxa::Serializer& s, const char* label, std::unique_ptr<TrackNormal<T>>& track)
{
    if (s.IsReading())
        track = ReadSubTrack<T>(s);
    s.Identify(label);
    s.Begin();
    track->Serialize(s);
    s.End();
}

} // namespace

void TrackDisplacement::Serialize(oxa::Serializer& s)
{
    // Checked before anything is written, so a refused track leaves no partial output and
    // SerializeSubTrack never writes through null.
    if (s.IsWriting() && (!m_Position || !m_Rotation))
        throw oxa::Exception("A displacement track without its position and rotation tracks cannot be written.");
    Track::Serialize(s);
    SerializeSubTrack(s, "Position", m_Position);
    SerializeSubTrack(s, "Rotation", m_Rotation);
}

void TrackDisplacement::ComputeValue(Displacement& out, float time, uint16_t& positionHint,
                                     uint16_t& rotationHint) const
{
    // A missing part leaves its half of the output and its hint as the caller set them.
    if (m_Position)
        m_Position->ComputeValue(out.position, time, positionHint);
    if (m_Rotation)
        m_Rotation->ComputeValue(out.rotation, time, rotationHint);
}

// Takes ownership of both tracks and deletes the ones held before.
void TrackDisplacement::SetTracks(TrackNormal<oxa::Vector3>* position, TrackNormal<oxa::Quaternion>* rotation)
{
    m_Position.reset(position);
    m_Rotation.reset(rotation);
}

} // namespace VOLM
