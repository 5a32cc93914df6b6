/*
 * Stores sound ids and names in two lists addressed by the same index, and streams them. The lists
 * grow separately, so either may be shorter; reads beyond an end return INVALID or the empty
 * string rather than fail. Setters grow a list to reach the index, and Remove shrinks it again
 * from the end. Each table is entered in the resource manager for its whole lifetime.
 */
#include "StreamFields.h"

#include <volmactor/SoundTable.h>

#include <volm/Globals.h>
#include <volm/TrackValue.h>

#include <base/ResourceManager.h>
#include <base/Serializer.h>

#include <algorithm>
#include <utility>

namespace VOLMActor {

namespace {

// Cuts `list` after its last entry that is not `empty`.
template <class List, class Value>
void DropTrailing(List& list, const Value& empty)
{
    while (!list.empty() && list.back() == empty)
        list.pop_back();
}

} // namespace

const oxa::BasicString SoundTable::EMPTY_STRING;

SoundTable::SoundTable() : m_Version(VOLM::Globals::ANIMATION_FILE_VERSION)
{
    oxa::ResourceManager::Insert(this);
}

SoundTable::~SoundTable()
{
    oxa::ResourceManager::Remove(this);
}

unsigned long SoundTable::GetCount() const
{
    // Ids and names may cover different ranges, so the longer list decides: 2 ids and 5 names
    // count as 5.
    return std::max(m_SoundIds.size(), m_Names.size());
}

unsigned long SoundTable::GetSoundID(unsigned long index) const
{
    return index < m_SoundIds.size() ? m_SoundIds[index] : INVALID;
}

void SoundTable::SetSoundID(unsigned long index, unsigned long id)
{
    if (index >= m_SoundIds.size())
        m_SoundIds.resize(index + 1, INVALID);
    m_SoundIds[index] = id;
}

const oxa::BasicString& SoundTable::GetName(unsigned long index) const
{
    return index < m_Names.size() ? m_Names[index] : EMPTY_STRING;
}

void SoundTable::SetName(unsigned long index, const oxa::BasicString& name)
{
    if (index >= m_Names.size())
        m_Names.resize(index + 1);
    m_Names[index] = name;
}

// Emptying a slot instead of erasing it keeps the later indices valid, as sound events refer to
// them. Only the tail is cut: removing index 2 from the ids {5, INVALID, 9} leaves {5}.
void SoundTable::Remove(unsigned long index)
{
    if (index < m_Names.size()) {
        m_Names[index].clear();
        DropTrailing(m_Names, EMPTY_STRING);
    }
    if (index < m_SoundIds.size()) {
        m_SoundIds[index] = INVALID;
        DropTrailing(m_SoundIds, INVALID);
    }
}

void SoundTable::Clear()
{
    m_SoundIds.clear();
    m_Names.clear();
}

// Reading appends to the lists, so a table in use has to be cleared beforehand, as
// SerializeDescribed does. If reading throws midway, the entries read so far remain in the table.
void SoundTable::Serialize(oxa::Serializer& s)
{
    if (s.IsReading()) {
        m_Version = s.GetVersion();
        // The counts come from the stream: the room reserved is bounded by
        // what the reader can still deliver, and a count beyond it fails at
        // the first value that is not there.
        const uint32_t idCount = ReadCount(s, "NbSounds", "sound table");
        m_SoundIds.reserve(m_SoundIds.size() + VOLM::TrackValue::ReadReserve(s, idCount, 4));
        for (uint32_t i = 0; i < idCount; ++i) {
            uint32_t id = 0;
            s.Identify("SoundID");
            s.Serialize(id);
            m_SoundIds.push_back(id);
        }
        const uint32_t nameCount = ReadCount(s, "NbNames", "sound table");
        m_Names.reserve(m_Names.size() + VOLM::TrackValue::ReadReserve(s, nameCount, 4));
        for (uint32_t i = 0; i < nameCount; ++i) {
            oxa::BasicString name;
            SerializeName(s, "Name", name);
            m_Names.push_back(std::move(name));
        }
        return;
    }
    uint32_t idCount = static_cast<uint32_t>(m_SoundIds.size());
    s.Identify("NbSounds");
    s.Serialize(idCount);
    for (unsigned long id : m_SoundIds) {
        uint32_t value = static_cast<uint32_t>(id);
        s.Identify("SoundID");
        s.Serialize(value);
    }
    uint32_t nameCount = static_cast<uint32_t>(m_Names.size());
    s.Identify("NbNames");
    s.Serialize(nameCount);
    for (oxa::BasicString& name : m_Names) {
        SerializeName(s, "Name", name);
    }
}

} // namespace VOLMActor
