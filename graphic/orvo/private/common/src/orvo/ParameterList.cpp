#include <orvo/ParameterList.h>

#include <orvo/ResourceParameterized.h>
#include <orvo_base/TextConversion.h>

#include <cstring>

namespace orvo {

ParameterList::~ParameterList()
{
    ClearParameterList();
}

void ParameterList::AddParameter(Parameter::EnumType type, const char* name, uint32_t id, bool persistent,
                                 uint32_t offset, Parameter::GuiType guiType, void* validation)
{
    OptionalInfo* info = nullptr;
    if (ms_keepOptionalInfo) {
        void* block = oxa::ClassAllocation::GeneralNew(sizeof(OptionalInfo));
        if (block)
            info = new (block) OptionalInfo{CopyText(name), validation, persistent, guiType};
        else
            oxa::ClassAllocation::GeneralDelete(validation); // owned from here on: nowhere to keep it
    } else {
        // Without optional information there is no place for the record.
        oxa::ClassAllocation::GeneralDelete(validation);
    }
    try {
        m_entries.push_back(Entry{type, offset, id, info});
    } catch (...) {
        if (info) {
            oxa::ClassAllocation::GeneralDelete(info->m_name);
            oxa::ClassAllocation::GeneralDelete(info->m_validationValues);
            oxa::ClassAllocation::GeneralDelete(info);
        }
        throw;
    }
}

ParameterList::Entry* ParameterList::GetParameterEntryFromId(uint32_t id)
{
    for (Entry& entry : m_entries)
        if (entry.m_id == id)
            return &entry;
    return nullptr;
}

Parameter* ParameterList::ParameterAt(const Entry& entry, ResourceParameterized* instance)
{
    return reinterpret_cast<Parameter*>(reinterpret_cast<char*>(instance) + entry.m_offset);
}

Parameter* ParameterList::GetParameter(uint32_t index, ResourceParameterized* instance)
{
    return ParameterAt(m_entries[index], instance);
}

Parameter* ParameterList::GetParameterFromId(uint32_t id, ResourceParameterized* instance)
{
    const Entry* entry = GetParameterEntryFromId(id);
    return entry ? ParameterAt(*entry, instance) : nullptr;
}

void ParameterList::BeginSection(const char* name)
{
    if (!ms_keepOptionalInfo)
        return;
    m_sections.push_back(Section{m_currentSection, oxa::BasicString(name ? name : "")});
    m_currentSection = static_cast<uint16_t>(m_sections.size());
}

void ParameterList::EndSection()
{
    if (!ms_keepOptionalInfo || m_currentSection == 0)
        return;
    m_currentSection = m_sections[m_currentSection - 1].m_parent;
}

void ParameterList::ClearParameterList()
{
    // A record exists only if the switch was on when its entry was added;
    // it is freed whatever the switch says now, so turning the switch off
    // later cannot leak what was kept before.
    for (Entry& entry : m_entries) {
        if (!entry.m_info)
            continue;
        oxa::ClassAllocation::GeneralDelete(entry.m_info->m_name);
        oxa::ClassAllocation::GeneralDelete(entry.m_info->m_validationValues);
        oxa::ClassAllocation::GeneralDelete(entry.m_info);
        entry.m_info = nullptr;
    }
    m_isInitialized = false;
    m_entries.clear();
    m_entries.shrink_to_fit();
    // The sections go with the entries they grouped: the next definition pass
    // records them again, and keeping the old ones would list each twice.
    m_sections.clear();
    m_currentSection = 0;
}

} // namespace orvo
