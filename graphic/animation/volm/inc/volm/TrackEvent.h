#pragma once

#include <volm/KeyEvent.h>
#include <volm/Track.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace VOLM {

// The keys of one event channel in ascending time (ties in insertion order).
// A copy refers to the same keys.
class TrackEvent : public Track {
public:
    using KeyList = oxa::Vector<oxa::RefPtr<KeyEvent>>;
    using EventList = oxa::Vector<oxa::RefPtr<KeyEvent>>;

    void Serialize(oxa::Serializer& serializer) override;
    Type GetType() const override { return EVENT; }
    virtual uint16_t GetKeyCount() const { return static_cast<uint16_t>(m_Keys.size()); }

    // Takes a reference to the key and inserts it after the last key whose
    // time is not greater than its own.
    void AddKey(KeyEvent* key);
    // The same with a new copy of the key.
    void AddKey(const KeyEvent& key);
    void Clear();

    KeyList::const_iterator KeyBegin() const { return m_Keys.begin(); }
    KeyList::const_iterator KeyEnd() const { return m_Keys.end(); }

    // Appends the keys crossed when playing from `from` to `to` (either way),
    // each once across consecutive calls that share their bounds and the
    // hint, within 0.001 s at both ends: forward, from - 0.001 <= time <
    // to + 0.001; backward, to - 0.001 < time <= from + 0.001, last first.
    // `keyHint` (Track::kNoKeyHint for none) becomes the index of the last
    // key appended.
    void GetEventsInRange(EventList& out, float from, float to, uint16_t& keyHint) const;

private:
    void GetEventsForward(EventList& out, float from, float to, uint16_t& keyHint) const;
    void GetEventsBackward(EventList& out, float from, float to, uint16_t& keyHint) const;

    KeyList m_Keys;
};

} // namespace VOLM
