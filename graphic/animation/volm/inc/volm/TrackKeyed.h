#pragma once

#include <volm/TrackNormal.h>
#include <volm/TrackValue.h>

#include <base/ContainerAllocator.h>
#include <base/Serializer.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace VOLM {

// What the keyed tracks share: the key list in ascending time, the key search
// from the caller's hint, and the key list of the track record.
template <class T, class Key>
class TrackKeyed : public TrackNormal<T> {
public:
    using KeyType = Key;
    using KeyList = oxa::Vector<Key>;

    // Number of keys, truncated to 16 bits.
    virtual uint16_t GetKeyCount() const { return static_cast<uint16_t>(m_Keys.size()); }

    // Inserts a copy after every key whose time is not greater than its own.
    void AddKey(const Key& key)
    {
        const float time = key.GetTime();
        const auto position = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                               [](float t, const Key& k) { return t < k.GetTime(); });
        m_Keys.insert(position, key);
    }
    // The key at an index below GetKeyCount().
    const Key* GetKey(uint16_t index) const { return &m_Keys[index]; }
    Key* GetKey(uint16_t index) { return &m_Keys[index]; }
    const KeyList& GetKeys() const { return m_Keys; }

protected:
    // Where `time` falls: false after `out` took the first key's value (at or
    // before the first key) or the last key's (at or after the last key), the
    // hint left as it was, or for a track without keys, `out` untouched.
    // Otherwise true with `index` at the key k with k.time <= time < next
    // key's time, also stored into the hint.
    bool Locate(T& out, float time, uint16_t& keyHint, size_t& index) const
    {
        if (m_Keys.empty())
            return false;
        // Written as negations so that a time or an end key time that is not
        // a number clamps too: the search below must find a key with a next.
        if (!(time > m_Keys.front().GetTime())) {
            out = m_Keys.front().GetValue();
            return false;
        }
        if (!(time < m_Keys.back().GetTime())) {
            out = m_Keys.back().GetValue();
            return false;
        }
        index = FindKey(time, keyHint);
        keyHint = static_cast<uint16_t>(index);
        return true;
    }

    // The last key whose time is not greater than `time`, which lies strictly
    // between the first and the last key's times. From a hint the search
    // walks (one or two steps during playback); without one it bisects.
    size_t FindKey(float time, uint16_t keyHint) const
    {
        if (keyHint == Track::kNoKeyHint || keyHint >= m_Keys.size()) {
            const auto after = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                                [](float t, const Key& k) { return t < k.GetTime(); });
            return static_cast<size_t>(after - m_Keys.begin()) - 1;
        }
        size_t index = keyHint;
        if (m_Keys[index].GetTime() <= time) {
            while (index + 1 < m_Keys.size() && m_Keys[index + 1].GetTime() <= time)
                ++index;
        } else {
            while (index > 0 && m_Keys[index].GetTime() > time)
                --index;
        }
        return index;
    }

    // True when `time` is close enough to the key's time to take its value.
    static bool AtKey(const Key& key, float time)
    {
        return std::fabs(key.GetTime() - time) <= TrackValue::kKeyTimeTolerance;
    }

    // The segment of the blending tracks that `time` falls inside: its first
    // key (the second follows it in the list), or null after `out` took a
    // key's value: clamped (see Locate), within the key time tolerance of
    // either key, or when `holds(key)` says the first key holds its value up
    // to the next.
    template <class Holds>
    const Key* FindSegment(T& out, float time, uint16_t& keyHint, Holds holds) const
    {
        size_t index;
        if (!Locate(out, time, keyHint, index))
            return nullptr;
        const Key& key = m_Keys[index];
        const Key& next = m_Keys[index + 1];
        if (AtKey(key, time) || holds(key)) {
            out = key.GetValue();
            return nullptr;
        }
        if (AtKey(next, time)) {
            out = next.GetValue();
            return nullptr;
        }
        return &key;
    }
    const Key* FindSegment(T& out, float time, uint16_t& keyHint) const
    {
        return FindSegment(out, time, keyHint, [](const Key&) { return false; });
    }

    // "NbKeys" and each key in a "Key" block, the body written or read by
    // `body(serializer, key)`. Reading appends the keys in file order to an
    // emptied list: keys read before an error stay.
    //
    // `kPlainFloats` keys are that many floats in memory, in the order the
    // body passes them with blocks and labels passing nothing: through a
    // binary reader's window the keys that lie whole in it are read in one
    // copy, the others as every key is.
    template <uint32_t kPlainFloats = 0, class Body>
    void SerializeKeys(oxa::Serializer& s, uint32_t bytesPerKey, Body body)
    {
        static_assert(kPlainFloats == 0 || sizeof(Key) == kPlainFloats * sizeof(float));
        uint32_t count = static_cast<uint32_t>(m_Keys.size());
        s.Identify("NbKeys");
        s.Serialize(count);
        if (s.IsReading()) {
            m_Keys.clear();
            m_Keys.reserve(TrackValue::ReadReserve(s, count, bytesPerKey));
            [[maybe_unused]] const bool plain = s.PassesBlocksFree() && s.ReadsStreamInOrder();
            for (uint32_t i = 0; i < count; ++i) {
                if constexpr (kPlainFloats != 0) {
                    const uint32_t whole =
                        plain ? std::min(count - i, s.GetWindowValueCount(sizeof(float)) / kPlainFloats) : 0;
                    if (whole > 1) {
                        const std::size_t first = m_Keys.size();
                        m_Keys.resize(first + whole);
                        s.Serialize(reinterpret_cast<float*>(&m_Keys[first]), whole * kPlainFloats, sizeof(float));
                        i += whole - 1;
                        continue;
                    }
                }
                // Read in place: a key assembled on the stack and copied in
                // would be loaded whole right after its fields were stored one
                // by one, which the processor cannot forward. A key cut short
                // by an error is taken out again.
                Key& key = m_Keys.emplace_back();
                try {
                    SerializeKeyBlock(s, key, body);
                } catch (...) {
                    m_Keys.pop_back();
                    throw;
                }
            }
        } else {
            for (Key& key : m_Keys)
                SerializeKeyBlock(s, key, body);
        }
    }

    // Builds the keys from another storage of the same kind of track (packing
    // or unpacking each field), with that track's name.
    template <class Source>
    void ConvertFrom(const Source& source)
    {
        this->SetName(source.GetName());
        for (const auto& key : source.GetKeys())
            AddKey(Key::From(key));
    }

    KeyList m_Keys;

private:
    template <class Body>
    static void SerializeKeyBlock(oxa::Serializer& s, Key& key, Body& body)
    {
        s.Identify("Key");
        s.Begin();
        body(s, key);
        s.End();
    }
};

} // namespace VOLM
