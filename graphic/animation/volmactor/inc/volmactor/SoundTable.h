#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/RefCounted.h>

#include <cstdint>

namespace oxa {
class Serializer;
}

namespace VOLMActor {

// Turns the small event numbers that the keys of sound tracks carry into the
// host's sound ids, with a display name per entry. The two lists are kept
// apart and may differ in length; an INVALID id or an empty name marks an
// empty entry. Registered as a resource while it lives, so archives can
// store it next to actor models.
class SoundTable : public oxa::RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    static constexpr unsigned long INVALID = 0xFFFFFFFFu;
    static const oxa::BasicString EMPTY_STRING;

    SoundTable();
    ~SoundTable() override;
    SoundTable(const SoundTable&) = delete;
    SoundTable& operator=(const SoundTable&) = delete;

    // The animation file version at construction, the stream's after a read.
    uint32_t GetVersion() const { return m_Version; }
    // The longer of the two lists.
    unsigned long GetCount() const;

    unsigned long GetSoundID(unsigned long index) const;
    // Grows the ids to index + 1 entries (new ones INVALID) and stores `id`.
    void SetSoundID(unsigned long index, unsigned long id);
    const oxa::BasicString& GetName(unsigned long index) const;
    // Grows the names to index + 1 entries (new ones empty) and stores `name`.
    void SetName(unsigned long index, const oxa::BasicString& name);

    // Empties entry `index` in both lists, then drops the empty entries left
    // at the end of each.
    void Remove(unsigned long index);
    void Clear();

    // Reading appends after the entries already held.
    void Serialize(oxa::Serializer& s);

private:
    uint32_t m_Version;
    oxa::Vector<unsigned long> m_SoundIds;
    oxa::Vector<oxa::BasicString> m_Names;
};

} // namespace VOLMActor
