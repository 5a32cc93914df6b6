#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/VariableResource.h>

#include <ozm_base/Any.h>

#include <base/ContainerAllocator.h>
#include <base/Vector3.h>

#include <cstdint>

namespace ai {

// The game's state variables: framework variables reached by handle. Every
// function casts the handle to tavik::VariableResource first, so a missing
// resource or one of another class raises the handle's error before anything
// is read or written.

const ozm_base::Class* VariableClass();
tavik::VariableResource::ValueChangedSignal& VariableGetSignalValueChanged(const ResPtr& handle);

// The value object itself.
const ozm_base::Any& VariableGetValue(ResPtr& handle);
// Copy the value into `out` when it holds exactly that type. Another type
// leaves `out` as it was and warns, naming both types.
void VariableGetValue(const ResPtr& handle, uint8_t& out);
void VariableGetValue(const ResPtr& handle, uint16_t& out);
void VariableGetValue(const ResPtr& handle, uint32_t& out);
void VariableGetValue(const ResPtr& handle, int8_t& out);
void VariableGetValue(const ResPtr& handle, int16_t& out);
void VariableGetValue(const ResPtr& handle, int32_t& out);
void VariableGetValue(const ResPtr& handle, float& out);
void VariableGetValue(const ResPtr& handle, double& out);
void VariableGetValue(const ResPtr& handle, bool& out);
void VariableGetValue(const ResPtr& handle, oxa::BasicString& out);
void VariableGetValue(const ResPtr& handle, oxa::Vector3& out);
// False also when the variable holds no bool.
bool VariableBoolGet(ResPtr& handle);

// The value's text form and its type's name; both empty without a value.
void VariableToString(const ResPtr& handle, oxa::BasicString& out);
void VariableTypeToString(const ResPtr& handle, oxa::BasicString& out);

// Store the value (and with it its type); an equal value of the held type
// changes nothing, any change emits the value-changed signal.
void VariableSetValue(const ResPtr& handle, const uint8_t& value);
void VariableSetValue(const ResPtr& handle, const uint16_t& value);
void VariableSetValue(const ResPtr& handle, const uint32_t& value);
void VariableSetValue(const ResPtr& handle, const int8_t& value);
void VariableSetValue(const ResPtr& handle, const int16_t& value);
void VariableSetValue(const ResPtr& handle, const int32_t& value);
void VariableSetValue(const ResPtr& handle, const float& value);
void VariableSetValue(const ResPtr& handle, const double& value);
void VariableSetValue(const ResPtr& handle, const bool& value);
void VariableSetValue(const ResPtr& handle, const oxa::Vector3& value);
// A text replaces a held text, or is read into the held type; no signal.
void VariableSetValue(const ResPtr& handle, const oxa::BasicString& text);

// The command forms of the setters.
void VariableU32Set(ResPtr& handle, uint32_t value);
void VariableU16Set(ResPtr& handle, uint16_t value);
void VariableU8Set(ResPtr& handle, uint8_t value);
void VariableS32Set(ResPtr& handle, int32_t value);
void VariableS16Set(ResPtr& handle, int16_t value);
void VariableS8Set(ResPtr& handle, int8_t value);
void VariableBoolSet(ResPtr& handle, bool value);
void VariableF32Set(ResPtr& handle, float value);
void VariableF64Set(ResPtr& handle, double value);
void VariableVector3Set(ResPtr& handle, float x, float y, float z);
void VariableStringSet(ResPtr& handle, const char* text);

// Adds the variable commands, in their fixed order.
void RegisterCommandsVariable();

} // namespace ai
