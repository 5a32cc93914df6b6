/*
 * Keeps an animation's tracks and instants, and reads and writes them through one Serialize
 * routine that serves both directions. Tracks are owned through raw pointers: AddTrack takes one
 * over, RemoveTrack hands one back, and Clear and the destructor delete what is left. AddTrack and
 * the reader both refuse a second track of the same name, and reading ends by sorting the tracks
 * by identifier. Reading appends to what is there, so Clear has to come first when an existing
 * animation is loaded again.
 */
#include <volm/Animation.h>
#include <volm/Track.h>
#include <volm/TrackValue.h>

#include <base/ResourceManager.h>
#include <base/Serializer.h>

#include <algorithm>
#include <memory>

namespace VOLM {

namespace {

// A track's own record inside the animation's "Track" block.
void SerializeTrackBlock(oxa::Serializer& s, Track& track)
{
    s.Identify("Track");
    s.Begin();
    track.Serialize(s);
    s.End();
}

} // namespace

Animation::Animation()
{
    oxa::ResourceManager::Insert(this);
}

Animation::~Animation()
{
    try {
        oxa::ResourceManager::Remove(this);
    } catch (...) {
        // The table is gone at exit; nothing is left to unregister from.
    }
    DeleteTracks();
}

void Animation::DeleteTracks()
{
    for (Track* track : m_Tracks)
        delete track;
    // Swapping with an empty temporary also gives up the list's capacity, which clear() would
    // keep.
    TrackList().swap(m_Tracks);
}

bool Animation::HasTrackNamed(const oxa::BasicString& name) const
{
    return std::any_of(m_Tracks.begin(), m_Tracks.end(), [&name](const Track* track) { return *track == name; });
}

// False for null or for a name already present; the caller then still owns the track.
bool Animation::AddTrack(Track* track)
{
    m_LoadState = LOAD_STATE_LOADED;
    if (!track || HasTrackNamed(track->GetName()))
        return false;
    m_Tracks.push_back(track);
    return true;
}

Track* Animation::RemoveTrack(const oxa::BasicString& name)
{
    const auto found = std::find_if(m_Tracks.begin(), m_Tracks.end(), [&name](const Track* track) { return *track == name; });
    if (found == m_Tracks.end())
        return nullptr;
    Track* track = *found;
    m_Tracks.erase(found);
    if (m_Tracks.empty())
        m_LoadState = LOAD_STATE_EMPTY;
    return track;
}

// Forgets the tracks without deleting them. An animation that borrows tracks from another needs
// this before it is destroyed, or its destructor would delete what the owner still holds.
void Animation::RemoveAllTracks()
{
    TrackList().swap(m_Tracks);
}

void Animation::Clear()
{
    DeleteTracks();
    InstantList().swap(m_Instants);
}

void Animation::SortTracks()
{
    std::sort(m_Tracks.begin(), m_Tracks.end(), [](const Track* a, const Track* b) { return a->GetId() < b->GetId(); });
}

// Works with the duration as it stands at the call, so that has to be set first.
void Animation::Optimize()
{
    for (Track* track : m_Tracks)
        track->Optimize(m_Duration);
}

void Animation::Serialize(oxa::Serializer& s)
{
    const bool reading = s.IsReading();
    const uint32_t version = reading ? s.GetVersion() : Globals::ANIMATION_FILE_VERSION;
    if (reading) {
        m_Version = version;
        if (version < 15) {
            // Old files carry a name, which the animation does not take.
            oxa::BasicString ignored;
            s.Identify("Name");
            s.Begin();
            oxa::SerializeString(ignored, s);
            s.End();
        }
    }
    s.Identify("Duration");
    s.Serialize(m_Duration);
    // Files below version 12 have no such flag; m_IsDelta then keeps the value it had.
    if (!reading || version >= 12) {
        s.Identify("IsDelta");
        s.Serialize(m_IsDelta);
    }

    uint32_t trackCount = static_cast<uint32_t>(m_Tracks.size());
    s.Identify("NbTracks");
    s.Serialize(trackCount);
    if (reading) {
        m_Tracks.reserve(m_Tracks.size() + TrackValue::ReadReserve(s, trackCount, 9));
        for (uint32_t i = 0; i < trackCount; ++i) {
            uint32_t type = 0;
            s.Identify("Track Type");
            s.Serialize(type);
            std::unique_ptr<Track> track(Track::CreateTrackOrThrow(type));
            SerializeTrackBlock(s, *track);
            // A track whose name is taken stays with the unique_ptr and is deleted at the end of
            // this turn, so the first of two equal names wins.
            if (!HasTrackNamed(track->GetName()))
                m_Tracks.push_back(track.release());
            m_LoadState = LOAD_STATE_LOADED;
        }
        SortTracks();
        m_LoadState = LOAD_STATE_LOADED;
        // Files before version 9 stop after the tracks and hold no instants.
        if (version < 9)
            return;
    } else {
        for (Track* track : m_Tracks) {
            SerializeTrackBlock(s, *track);
        }
    }

    uint32_t instantCount = static_cast<uint32_t>(m_Instants.size());
    s.Identify("NbInstants");
    s.Serialize(instantCount);
    // One routine for both directions keeps the order of the fields the same in reading and
    // writing.
    auto serializeInstant = [&s](Instant& instant) {
        s.Identify("Time");
        s.Serialize(instant.time);
        s.Identify("Id");
        s.Serialize(instant.id);
    };
    if (reading) {
        m_Instants.reserve(m_Instants.size() + TrackValue::ReadReserve(s, instantCount, 6));
        for (uint32_t i = 0; i < instantCount; ++i) {
            Instant instant{};
            serializeInstant(instant);
            m_Instants.push_back(instant);
        }
    } else {
        for (Instant& instant : m_Instants)
            serializeInstant(instant);
    }
}

} // namespace VOLM
