/*
 * Builds and owns a table of parameter entries, each tying an id and a type to a byte offset
 * inside some object. AddParameter picks the entry class from the type code, and
 * RegisterBaseClassParameters copies in the entries of another registered list. The lookups and
 * SetParametersDefault then work on a raw object pointer, so the object must have the layout the
 * offsets were taken from.
 */
#include <selk/ParameterList.h>

#include <selk/ParameterListManager.h>

#include <iterator>

namespace selk {

// While this is false, BeginSection and EndSection do nothing.
bool ParameterList::ms_keepOptionalInfo = false;

namespace {

using MakeFunction = ParameterList::ParameterEntry* (*)(uint32_t id, ParameterList::ParameterType type, uint32_t offset,
                                                        const char* name, const char* description,
                                                        const ParameterValidator& validator);

// The cast is unchecked: the validator passed to AddParameter must be of the class paired with its
// type code in the table below.
template <class Entry, class Validator>
ParameterList::ParameterEntry* MakeEntry(uint32_t id, ParameterList::ParameterType type, uint32_t offset,
                                         const char* name, const char* description,
                                         const ParameterValidator& validator)
{
    return new Entry(id, type, offset, name, description, static_cast<const Validator&>(validator));
}

// The entry class of each type code; code 10 has none.
constexpr MakeFunction kMakeEntry[] = {
    &MakeEntry<ParameterEntry_S32, ParameterValidator_S32>,
    &MakeEntry<ParameterEntry_F32, ParameterValidator_F32>,
    &MakeEntry<ParameterEntry_F32_2, ParameterValidator_F32_2>,
    &MakeEntry<ParameterEntry_F32_3, ParameterValidator_F32_3>,
    &MakeEntry<ParameterEntry_F32_4, ParameterValidator_F32_4>,
    &MakeEntry<ParameterEntry_F32_2x2, ParameterValidator_F32_2x2>,
    &MakeEntry<ParameterEntry_F32_3x3, ParameterValidator_F32_3x3>,
    &MakeEntry<ParameterEntry_F32_4x4, ParameterValidator_F32_4x4>,
    &MakeEntry<ParameterEntry_COLOR_F32_4, ParameterValidator_COLOR_F32_4>,
    &MakeEntry<ParameterEntry_COLOR_U32, ParameterValidator_COLOR_U32>,
    nullptr,
    &MakeEntry<ParameterEntry_BOOL, ParameterValidator_BOOL>,
    &MakeEntry<ParameterEntry_U32, ParameterValidator_U32>,
};

} // namespace

ParameterList::~ParameterList()
{
    ClearParameterList();
}

void ParameterList::AddParameter(uint32_t id, ParameterType type, uint32_t offset, const char* name,
                                 const char* description, const ParameterValidator& validator)
{
    // The range test must come before the table read. Code 13 is past the 13 slots and code 10 has
    // a null slot, so both add nothing.
    if (type >= std::size(kMakeEntry) || !kMakeEntry[type])
        return;
    if (ParameterEntry* entry = kMakeEntry[type](id, type, offset, name, description, validator))
        m_Entries.push_back(entry);
}

void ParameterList::SetParametersDefault(void* object) const
{
    for (const ParameterEntry* entry : m_Entries)
        entry->SetParameterDefault(object);
}

// Offsets are shifted by the base's position: an entry at 8 in a base placed at 16 is added at 24.
// The base list must already be registered, or nothing is added.
void ParameterList::RegisterBaseClassParameters(uint32_t baseClassID, uint32_t offset)
{
    if (!ParameterListManager::Exists())
        return;
    const ParameterList* base = ParameterListManager::GetInstance().GetParameterList(baseClassID);
    if (!base)
        return;
    // By index over the count at the start: a list may include itself.
    const uint32_t count = base->GetParamNb();
    for (uint32_t i = 0; i < count; ++i) {
        // This refers to the heap entry, not to the vector's slot, so it stays valid when
        // AddParameter grows the same vector.
        const ParameterEntry& entry = *base->m_Entries[i];
        AddParameter(entry.GetId(), entry.GetType(), offset + entry.GetOffset(), entry.GetName(),
                     entry.GetDescription(), entry.GetValidators());
    }
}

void ParameterList::ClearParameterList()
{
    for (ParameterEntry* entry : m_Entries)
        delete entry;
    // Swapping with an empty vector also gives up the storage, which clear() would keep.
    oxa::Vector<ParameterEntry*>().swap(m_Entries);
    m_Initialized = false;
}

// The first match in order of adding wins if an id occurs twice.
const ParameterList::ParameterEntry* ParameterList::GetParameterEntryFromId(uint32_t id) const
{
    for (const ParameterEntry* entry : m_Entries) {
        if (entry->GetId() == id)
            return entry;
    }
    return nullptr;
}

// For an unknown id the result is null and type is left untouched.
void* ParameterList::GetParameterFromId(uint32_t id, void* object, ParameterType& type) const
{
    const ParameterEntry* entry = GetParameterEntryFromId(id);
    if (!entry)
        return nullptr;
    type = entry->GetType();
    return static_cast<unsigned char*>(object) + entry->GetOffset();
}

void ParameterList::BeginSection(const char* name)
{
    if (!ms_keepOptionalInfo)
        return;
    m_Sections.push_back(Section{m_CurrentSection, oxa::BasicString(name ? name : "")});
    // Section numbers start at 1, and 0 means no section. From 0, opening A then B gives 1 then 2,
    // with B's parent being 1; two EndSection calls lead back to 1, then 0.
    m_CurrentSection = static_cast<int16_t>(m_Sections.size());
}

void ParameterList::EndSection()
{
    if (!ms_keepOptionalInfo || m_CurrentSection <= 0)
        return;
    m_CurrentSection = m_Sections[static_cast<size_t>(m_CurrentSection - 1)].m_Parent;
}

} // namespace selk
