/*
 * Reads and writes the values of variable resources through handles, with one overload for each
 * supported type. Reads go through ReadAs, which checks the type held, and writes of typed values
 * go through Store, which wraps them in an Any. A second set of setters, named by type, takes
 * plain values and is registered as commands together with VariableBoolGet. Nothing is stored
 * here: the value stays in the variable resource that VariableOf finds behind the handle.
 */
#include <ozm_aisdk/Warning.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Variable.h>

namespace ai {

namespace {

// The base library writes a value's text form into a buffer of this size.
constexpr uint32_t kTextSize = 256;

tavik::VariableResource* VariableOf(const ResPtr& handle)
{
    // Resolving a handle caches the resource it found; the name stays.
    return const_cast<ResPtr&>(handle).Cast<tavik::VariableResource>();
}

// Copies the value out if the variable holds a T. Otherwise it logs a warning and leaves out as it
// was, so a caller that needs a defined result has to set out before the call, as VariableBoolGet
// does.
template <class T>
void ReadAs(const ResPtr& handle, T& out)
{
    tavik::VariableResource* const variable = VariableOf(handle);
    if (const T* held = variable->GetValue()->Get<T>()) {
        out = *held;
        return;
    }
    AI_WARNING("The variable \"%s\" holds a value of type \"%s\", not \"%s\"; it is not read.", variable->GetName(),
               variable->GetValue()->GetTypeName(), ozm_base::GetStaticType<T>()->GetName());
}

// The Any is built from T itself, so the overload a caller picks decides the type handed over:
// VariableU8Set with 5 passes on a uint8_t, VariableU32Set with 5 a uint32_t.
template <class T>
void Store(const ResPtr& handle, const T& value)
{
    VariableOf(handle)->SetValue(ozm_base::Any(value));
}

} // namespace

const ozm_base::Class* VariableClass() { return tavik::VariableResource::GetStaticType(); }

tavik::VariableResource::ValueChangedSignal& VariableGetSignalValueChanged(const ResPtr& handle)
{
    return VariableOf(handle)->GetValueChangedSignal();
}

// Hands out a reference to the variable's value without copying it or checking its type, unlike
// the typed overloads below.
const ozm_base::Any& VariableGetValue(ResPtr& handle) { return *VariableOf(handle)->GetValue(); }

void VariableGetValue(const ResPtr& handle, uint8_t& out) { ReadAs(handle, out); }
void VariableGetValue(const ResPtr& handle, uint16_t& out) { ReadAs(handle, out); }
void VariableGetValue(const ResPtr& handle, uint32_t& out) { ReadAs(handle, out); }
void VariableGetValue(const ResPtr& handle, int8_t& out) { ReadAs(handle, out); }
void VariableGetValue(const ResPtr& handle, int16_t& out) { ReadAs(handle, out); }
void VariableGetValue(const ResPtr& handle, int32_t& out) { ReadAs(handle, out); }
void VariableGetValue(const ResPtr& handle, float& out) { ReadAs(handle, out); }
void VariableGetValue(const ResPtr& handle, double& out) { ReadAs(handle, out); }
void VariableGetValue(const ResPtr& handle, bool& out) { ReadAs(handle, out); }
void VariableGetValue(const ResPtr& handle, oxa::BasicString& out) { ReadAs(handle, out); }
void VariableGetValue(const ResPtr& handle, oxa::Vector3& out) { ReadAs(handle, out); }

bool VariableBoolGet(ResPtr& handle)
{
    // Stays false if the variable holds another type, so a false result can mean either a held
    // false or a failed read; the failed read also logs a warning.
    bool value = false;
    VariableGetValue(handle, value);
    return value;
}

void VariableToString(const ResPtr& handle, oxa::BasicString& out)
{
    // The buffer lives on the stack, so the text is copied into out before the function returns.
    char text[kTextSize];
    VariableOf(handle)->GetValue()->ToString(text, kTextSize);
    out = text;
}

void VariableTypeToString(const ResPtr& handle, oxa::BasicString& out)
{
    out = VariableOf(handle)->GetValue()->GetTypeName();
}

void VariableSetValue(const ResPtr& handle, const uint8_t& value) { Store(handle, value); }
void VariableSetValue(const ResPtr& handle, const uint16_t& value) { Store(handle, value); }
void VariableSetValue(const ResPtr& handle, const uint32_t& value) { Store(handle, value); }
void VariableSetValue(const ResPtr& handle, const int8_t& value) { Store(handle, value); }
void VariableSetValue(const ResPtr& handle, const int16_t& value) { Store(handle, value); }
void VariableSetValue(const ResPtr& handle, const int32_t& value) { Store(handle, value); }
void VariableSetValue(const ResPtr& handle, const float& value) { Store(handle, value); }
void VariableSetValue(const ResPtr& handle, const double& value) { Store(handle, value); }
void VariableSetValue(const ResPtr& handle, const bool& value) { Store(handle, value); }
void VariableSetValue(const ResPtr& handle, const oxa::Vector3& value) { Store(handle, value); }

// Text goes to SetValue as it is, while Store would wrap it in an Any first; this overload
// therefore does not follow the path of the others.
void VariableSetValue(const ResPtr& handle, const oxa::BasicString& text) { VariableOf(handle)->SetValue(text); }

// These setters have a name for each type, so that taking the address for a command names exactly
// one function. The address of the overloaded VariableSetValue would be ambiguous there.
void VariableU32Set(ResPtr& handle, uint32_t value) { Store(handle, value); }
void VariableU16Set(ResPtr& handle, uint16_t value) { Store(handle, value); }
void VariableU8Set(ResPtr& handle, uint8_t value) { Store(handle, value); }
void VariableS32Set(ResPtr& handle, int32_t value) { Store(handle, value); }
void VariableS16Set(ResPtr& handle, int16_t value) { Store(handle, value); }
void VariableS8Set(ResPtr& handle, int8_t value) { Store(handle, value); }
void VariableBoolSet(ResPtr& handle, bool value) { Store(handle, value); }
void VariableF32Set(ResPtr& handle, float value) { Store(handle, value); }
void VariableF64Set(ResPtr& handle, double value) { Store(handle, value); }
void VariableVector3Set(ResPtr& handle, float x, float y, float z) { Store(handle, oxa::Vector3(x, y, z)); }

void VariableStringSet(ResPtr& handle, const char* text)
{
    // A null pointer is replaced by a literal, so the string is not built from null.
    VariableSetValue(handle, oxa::BasicString(text != nullptr ? text : ""));
}

// The command name is a string separate from the function, so renaming a function does not rename
// its command.
void RegisterCommandsVariable()
{
    CommandManager::AddCommand(MakeCommand("VariableU32Set", &VariableU32Set));
    CommandManager::AddCommand(MakeCommand("VariableU16Set", &VariableU16Set));
    CommandManager::AddCommand(MakeCommand("VariableU8Set", &VariableU8Set));
    CommandManager::AddCommand(MakeCommand("VariableS32Set", &VariableS32Set));
    CommandManager::AddCommand(MakeCommand("VariableS16Set", &VariableS16Set));
    CommandManager::AddCommand(MakeCommand("VariableS8Set", &VariableS8Set));
    CommandManager::AddCommand(MakeCommand("VariableBoolSet", &VariableBoolSet));
    CommandManager::AddCommand(MakeCommand("VariableVector3Set", &VariableVector3Set));
    CommandManager::AddCommand(MakeCommand("VariableF32Set", &VariableF32Set));
    CommandManager::AddCommand(MakeCommand("VariableF64Set", &VariableF64Set));
    CommandManager::AddCommand(MakeCommand("VariableStringSet", &VariableStringSet));
    CommandManager::AddCommand(MakeCommand("VariableBoolGet", &VariableBoolGet));
}

} // namespace ai
