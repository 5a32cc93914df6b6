#pragma once

#include <volm/TrackNormal.h>

#include <base/Quaternion.h>
#include <base/Vector3.h>

#include <memory>

namespace VOLM {

// Root motion: where an animated object goes and how it turns.
struct Displacement {
    oxa::Vector3 position;
    oxa::Quaternion rotation;
};

// The root motion of an animation: a position track and a rotation track,
// both owned.
class TrackDisplacement : public Track {
public:
    TrackDisplacement() = default;
    TrackDisplacement(const TrackDisplacement&) = delete;
    TrackDisplacement& operator=(const TrackDisplacement&) = delete;

    Type GetType() const override { return DISPLACEMENT; }
    // The track record, then the position and the rotation sub-tracks, each
    // after its type code. Writing a track without both sub-tracks is refused
    // (oxa::Exception): its record could not be read back. Reading a code
    // without a class, or one whose track yields another value type, raises
    // oxa::Exception naming it.
    void Serialize(oxa::Serializer& serializer) override;

    // A missing sub-track leaves its part of `out` unchanged.
    virtual void ComputeValue(Displacement& out, float time, uint16_t& positionHint, uint16_t& rotationHint) const;

    // Takes both tracks (either may be null).
    void SetTracks(TrackNormal<oxa::Vector3>* position, TrackNormal<oxa::Quaternion>* rotation);
    TrackNormal<oxa::Vector3>* GetPositionTrack() const { return m_Position.get(); }
    TrackNormal<oxa::Quaternion>* GetRotationTrack() const { return m_Rotation.get(); }

private:
    std::unique_ptr<TrackNormal<oxa::Vector3>> m_Position;
    std::unique_ptr<TrackNormal<oxa::Quaternion>> m_Rotation;
};

} // namespace VOLM
