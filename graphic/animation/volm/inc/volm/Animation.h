#pragma once

#include <volm/Globals.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/RefCounted.h>

#include <cstdint>

namespace oxa {
class Serializer;
}

namespace VOLM {

class Track;

// A named, timed set of tracks, one per animated value, sorted by track
// identifier once read, with the synchronisation instants of the animations
// played together. The animation owns its tracks; it is shared by counted
// references and never copied.
class Animation : public oxa::RefCounted {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    enum LoadState : uint32_t {
        // A track was added, or the animation was read.
        LOAD_STATE_LOADED = 0,
        // Never received a track, or its last one was taken out.
        LOAD_STATE_EMPTY = 1,
    };

    // Corresponding moments of animations played synchronised.
    struct Instant {
        float time;
        uint16_t id;
    };

    using TrackList = oxa::Vector<Track*>;
    using InstantList = oxa::Vector<Instant>;

    // Registers the animation in the resource table, as every resource that
    // file archives handle.
    Animation();
    ~Animation() override;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    void SetName(const oxa::BasicString& name) { m_Name = name; }
    const oxa::BasicString& GetName() const { return m_Name; }
    void SetDuration(float duration) { m_Duration = duration; }
    float GetDuration() const { return m_Duration; }
    void SetDelta(bool delta) { m_IsDelta = delta; }
    bool IsDelta() const { return m_IsDelta; }
    LoadState GetLoadState() const { return m_LoadState; }
    uint32_t GetVersion() const { return m_Version; }

    // Takes the track unless one of the same name is there (then the caller
    // keeps it and the answer is false). The list is not re-sorted.
    bool AddTrack(Track* track);
    // Takes the first track of that name out and hands it to the caller;
    // null when there is none.
    Track* RemoveTrack(const oxa::BasicString& name);
    // Empties the list without deleting the tracks.
    void RemoveAllTracks();
    // Deletes every track and instant.
    void Clear();
    // Orders the tracks by ascending identifier.
    void SortTracks();
    // Reduces every track over the animation's duration.
    void Optimize();
    uint16_t GetNumberOfTracks() const { return static_cast<uint16_t>(m_Tracks.size()); }
    TrackList::iterator TrackBegin() { return m_Tracks.begin(); }
    TrackList::iterator TrackEnd() { return m_Tracks.end(); }
    TrackList::const_iterator TrackBegin() const { return m_Tracks.begin(); }
    TrackList::const_iterator TrackEnd() const { return m_Tracks.end(); }

    void AddInstant(const Instant& instant) { m_Instants.push_back(instant); }
    const InstantList& GetInstants() const { return m_Instants; }

    // The body of the animation file. Reading takes the version of the
    // serializer; a track type without a class raises oxa::Exception naming
    // it, and tracks read before an error stay.
    void Serialize(oxa::Serializer& serializer);

private:
    bool HasTrackNamed(const oxa::BasicString& name) const;
    void DeleteTracks();

    oxa::BasicString m_Name;
    float m_Duration = 0.0f;
    bool m_IsDelta = false;
    LoadState m_LoadState = LOAD_STATE_EMPTY;
    TrackList m_Tracks;
    InstantList m_Instants;
    uint32_t m_Version = Globals::ANIMATION_FILE_VERSION;
};

} // namespace VOLM
