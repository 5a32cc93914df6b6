/*
 * Sets enumeration values from text and defines enumeration and boolean parameters with their
 * defaults. Both DefineParameter methods let BeginDefinition decide whether a list entry is still
 * wanted, then pass a new validation record to the list, which owns it from there. GetDefaultValue
 * reads that record back.
 */
#include <orvo/ParameterEnum.h>

#include <cstring>

namespace orvo {

void ENUM::Set(const char* text)
{
    const uint32_t count = GetEnumMaxValue();
    uint32_t value = 0;
    if (text)
        while (value < count && std::strcmp(text, GetStringEquivalent(value)) != 0)
            ++value;
    else
        value = count;
    // With 3 values, a match on the second stores 1; null or unmatched text passes 3, one past the
    // last value.
    Store(value);
}

uint32_t ENUM::GetDefaultValue() const
{
    const auto* record = static_cast<const ValidationValues*>(GetValidationValues(GetParameterOffset()));
    // Without a kept record the built-in def answers.
    return record ? record->m_default : def;
}

void ENUM::DefineParameter(ResourceParameterized* owner, const char* name, uint32_t id, EnumPersistence persistence,
                           uint32_t defaultValue)
{
    // A default of 0 means "the first available value".
    const uint32_t count = GetEnumMaxValue();
    if (defaultValue == 0)
        while (defaultValue < count && !IsValid(defaultValue))
            ++defaultValue;
    // The search above can end at count, so the result goes through InTable before it is used.
    defaultValue = InTable(defaultValue);

    ParameterList* list = BeginDefinition(owner, defaultValue);
    if (!list)
        return;
    AddToList(list, name, id, persistence, GUITYPE_ENUM, NewValidationRecord(ValidationValues{defaultValue}));
}

bool BOOL::GetDefaultValue() const
{
    const auto* record = static_cast<const ValidationValues*>(GetValidationValues(GetParameterOffset()));
    return record ? record->m_default : def;
}

void BOOL::DefineParameter(ResourceParameterized* owner, const char* name, uint32_t id, EnumPersistence persistence,
                           bool defaultValue)
{
    ParameterList* list = BeginDefinition(owner, defaultValue);
    if (!list)
        return;
    AddToList(list, name, id, persistence, GUITYPE_BOOL, NewValidationRecord(ValidationValues{defaultValue}));
}

} // namespace orvo
