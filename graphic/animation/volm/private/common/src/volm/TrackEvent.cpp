/*
 * Keeps a list of timed event keys and reports those passed when time moves from one point to
 * another, forwards or backwards. AddKey keeps the list sorted by time, and the range searches
 * rely on that order. The caller holds a key hint between calls: it names the last key reported,
 * so the next search starts there and does not report that key again at the shared boundary.
 */
#include <volm/TrackEvent.h>
#include <volm/TrackValue.h>

#include <base/Exception.h>
#include <base/Serializer.h>

#include <algorithm>

namespace VOLM {

namespace {

constexpr float kTolerance = TrackValue::kKeyTimeTolerance;

// Time f32, value u32, and the user string in a block (absent from version 1
// streams).
void SerializeEventKey(oxa::Serializer& s, KeyEvent& key)
{
    s.Identify("Key");
    s.Begin();
    TrackValue::SerializeField(s, "Time", key.Time);
    TrackValue::SerializeField(s, "Value", key.Value);
    if (s.IsWriting() || s.GetVersion() > 1) {
        s.Identify("UserDataString");
        s.Begin();
        oxa::SerializeString(key.UserDataString, s);
        s.End();
    }
    s.End();
}

} // namespace

void TrackEvent::Serialize(oxa::Serializer& s)
{
    Track::Serialize(s);
    uint32_t count = static_cast<uint32_t>(m_Keys.size());
    s.Identify("NbKeys");
    s.Serialize(count);
    if (!s.IsReading()) {
        for (const oxa::RefPtr<KeyEvent>& key : m_Keys)
            SerializeEventKey(s, *key);
        return;
    }
    // File order is kept; keys read before an error stay.
    m_Keys.clear();
    // 8 is the smallest size of a key in the stream, a four-byte time and a four-byte value.
    m_Keys.reserve(TrackValue::ReadReserve(s, count, 8));
    for (uint32_t i = 0; i < count; ++i) {
        oxa::RefPtr<KeyEvent> key(new KeyEvent);
        if (!key)
            throw oxa::MemoryException();
        SerializeEventKey(s, *key);
        m_Keys.push_back(std::move(key));
    }
}

void TrackEvent::AddKey(KeyEvent* key)
{
    if (!key)
        return;
    // Held from the start, so the reference is let go if the insertion throws.
    oxa::RefPtr<KeyEvent> held(key);
    // Finds the first key later than the new one, so keys of equal time stay in the order they
    // were added: a key at 2 put into 1, 2, 2, 3 lands before the 3.
    const auto position = std::upper_bound(m_Keys.begin(), m_Keys.end(), key->Time,
                                           [](float time, const oxa::RefPtr<KeyEvent>& k) { return time < k->Time; });
    m_Keys.insert(position, std::move(held));
}

void TrackEvent::AddKey(const KeyEvent& key)
{
    KeyEvent* copy = new KeyEvent(key);
    if (!copy)
        throw oxa::MemoryException();
    AddKey(copy);
}

void TrackEvent::Clear()
{
    // Swapping with an empty list also gives the storage back, which clear() need not do.
    KeyList().swap(m_Keys);
}

void TrackEvent::GetEventsInRange(EventList& out, float from, float to, uint16_t& keyHint) const
{
    if (m_Keys.empty() || from == to)
        return;
    if (from < to)
        GetEventsForward(out, from, to, keyHint);
    else
        GetEventsBackward(out, from, to, keyHint);
}

void TrackEvent::GetEventsForward(EventList& out, float from, float to, uint16_t& keyHint) const
{
    const size_t n = m_Keys.size();
    size_t i = 0;
    if (keyHint != kNoKeyHint && keyHint < n) {
        // With keys at 0.1, 0.5 and 0.9, a move from 0 to 0.5 reports 0.5 and leaves the hint at
        // 1; the next move, from 0.5 on, then starts at 0.9. Keys before the hint are not looked
        // at, so a jump in time needs the hint reset to kNoKeyHint.
        i = keyHint;
        // The hinted key was reported by the previous call.
        if (from + kTolerance > m_Keys[i]->Time)
            ++i;
    }
    while (i < n && m_Keys[i]->Time < from - kTolerance)
        ++i;
    for (; i < n && m_Keys[i]->Time < to + kTolerance; ++i) {
        out.push_back(m_Keys[i]);
        keyHint = static_cast<uint16_t>(i);
    }
}

void TrackEvent::GetEventsBackward(EventList& out, float from, float to, uint16_t& keyHint) const
{
    const size_t n = m_Keys.size();
    // GetEventsInRange has ruled out an empty list, so this cannot wrap below zero.
    size_t i = n - 1;
    if (keyHint != kNoKeyHint && keyHint < n) {
        i = keyHint;
        if (m_Keys[i]->Time > from - kTolerance) {
            // The index is unsigned, so the first key has to end the search before the decrement;
            // the loops below do the same.
            if (i == 0)
                return;
            --i;
        }
    }
    while (m_Keys[i]->Time > from + kTolerance) {
        if (i == 0)
            return;
        --i;
    }
    // Events come out latest first, in the order time passes them.
    while (m_Keys[i]->Time > to - kTolerance) {
        out.push_back(m_Keys[i]);
        keyHint = static_cast<uint16_t>(i);
        if (i == 0)
            return;
        --i;
    }
}

} // namespace VOLM
