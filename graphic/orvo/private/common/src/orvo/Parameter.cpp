/*
 * Ties a parameter to the resource that contains it and to that resource's parameter list. A
 * definition binds the owner first, since the offset stored in the list entry is computed from
 * that pointer. The same offset later finds the entry again when a validation record is wanted.
 */
#include <orvo/Parameter.h>

#include <orvo/ParameterList.h>
#include <orvo/ResourceParameterized.h>

namespace orvo {

uint32_t Parameter::GetParameterOffset() const
{
    if (!m_parameterizedObject)
        return 0;
    // The parameter is a member of its owner, so the difference is its
    // offset inside every instance of the owner's class.
    const auto* owner = reinterpret_cast<const char*>(m_parameterizedObject);
    const auto* self = reinterpret_cast<const char*>(this);
    return static_cast<uint32_t>(self - owner);
}

void Parameter::PostSet()
{
    // An unbound parameter has nobody to notify, and one not marked critical changes silently.
    if (m_critical && m_parameterizedObject)
        m_parameterizedObject->OnParameterModified();
}

void* Parameter::GetValidationValues(uint32_t offset) const
{
    if (!m_parameterizedObject || !ParameterList::IsInfoKept())
        return nullptr;
    ParameterList* list = m_parameterizedObject->GetParameterList();
    const uint32_t count = list->GetParamNb();
    for (uint32_t index = 0; index < count; ++index) {
        const ParameterList::Entry* entry = list->GetParameterEntry(index);
        if (entry->m_offset == offset)
            return entry->m_info ? entry->m_info->m_validationValues : nullptr;
    }
    // No entry with this offset, so callers fall back on their own default.
    return nullptr;
}

ParameterList* Parameter::BindToOwner(ResourceParameterized* owner)
{
    ParameterList* list = owner->GetParameterList();
    // The owner is set even when the list is already complete, because the pointer belongs to this
    // instance; null then tells the caller to add no second entry.
    m_parameterizedObject = owner;
    return list->IsInitialized() ? nullptr : list;
}

void Parameter::AddToList(ParameterList* list, const char* name, uint32_t id, EnumPersistence persistence,
                          GuiType guiType, void* record) const
{
    list->AddParameter(GetParameterType(), name, id, persistence == PERSISTENCE_PERSISTENT, GetParameterOffset(),
                       guiType, record);
}

bool Parameter::IsInfoKept()
{
    return ParameterList::IsInfoKept();
}

} // namespace orvo
