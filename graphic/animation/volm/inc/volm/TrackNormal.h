#pragma once

#include <volm/Track.h>

#include <base/Serializer.h>

#include <cstdint>

namespace VOLM {

// A track that yields a value of type T (u16, f32, oxa::Vector3 or
// oxa::Quaternion) at any time.
template <class T>
class TrackNormal : public Track {
public:
    using ValueType = T;

    // The track record, then "Terminate" (written true, ignored when read).
    void Serialize(oxa::Serializer& serializer) override
    {
        Track::Serialize(serializer);
        bool terminate = true;
        serializer.Identify("Terminate");
        serializer.Serialize(terminate);
    }

    // The value at `time`. `keyHint` is the caller's cached key index
    // (kNoKeyHint for none): the search starts there and the index of the key
    // used is stored back. A track without keys leaves both unchanged.
    virtual void ComputeValue(T& out, float time, uint16_t& keyHint) const = 0;
    // Makes every key relative to the reference value `delta`.
    virtual void DeltaTrack(const T&) {}
};

} // namespace VOLM
