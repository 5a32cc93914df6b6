/*
 * Moves node state in and out of state variables. Guarded reads share a template that turns an
 * exception into a warning and a false result, and numeric ones then pass a range test; on either
 * failure the output takes the fallback. Writes check the handle first and report one that names
 * no state variable. The held position is read directly instead, and a bad one is pulled into [0,
 * 1].
 */
#include <ozm_ai_worldkit/SavedValue.h>

#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Warning.h>

#include <base/Exception.h>

#include <cinttypes>
#include <cmath>
#include <string>

namespace ai {

namespace {

// The variable's value as a T, or false (reported) when it cannot be read.
template <class T>
bool ReadVariable(ResPtr& variable, T& out)
{
    try {
        VariableGetValue(variable, out);
        return true;
    } catch (const oxa::Exception& error) {
        AI_WARNING("The saved state \"%s\" cannot be read (%s); its default is used.", variable.GetName(),
                   error.GetReason());
        return false;
    }
}

// Writes out on each normal return: the value when it lies in [lowest, highest], both ends
// included, otherwise the fallback. The fallback itself is not tested against the range.
template <class T>
bool ReadInRange(ResPtr& variable, T& out, T lowest, T highest, T fallback)
{
    T value{};
    if (!ReadVariable(variable, value)) {
        out = fallback;
        return false;
    }
    // Kept as a negated in-range test: comparisons with NaN are false, so asking for value <
    // lowest or value > highest would let it through.
    if (!(value >= lowest && value <= highest)) {
        // std::to_string promotes a uint8_t to int, so it is printed as a number and not as a
        // character.
        AI_WARNING("The saved state \"%s\" holds %s, outside [%s, %s]; its default is used.", variable.GetName(),
                   std::to_string(value).c_str(), std::to_string(lowest).c_str(), std::to_string(highest).c_str());
        out = fallback;
        return false;
    }
    out = value;
    return true;
}

// Stores the value when the handle names a state variable; false
// (reported) when it names none.
template <class T>
bool WriteVariable(ResPtr& variable, const T& value)
{
    // Existence is tested first, so the class is asked only of a handle that names something.
    if (!variable.Exist() || !variable.IsInstanceOf(VariableClass())) {
        AI_WARNING("The saved state \"%s\" is no state variable; the node's state is not kept.", variable.GetName());
        return false;
    }
    VariableSetValue(variable, value);
    return true;
}

} // namespace

bool ReadSavedValue(ResPtr& variable, uint32_t& out, uint32_t lowest, uint32_t highest, uint32_t fallback)
{
    return ReadInRange(variable, out, lowest, highest, fallback);
}

bool ReadSavedValue(ResPtr& variable, uint8_t& out, uint8_t lowest, uint8_t highest, uint8_t fallback)
{
    return ReadInRange(variable, out, lowest, highest, fallback);
}

bool ReadSavedValue(ResPtr& variable, int32_t& out, int32_t lowest, int32_t highest, int32_t fallback)
{
    return ReadInRange(variable, out, lowest, highest, fallback);
}

bool ReadSavedValue(ResPtr& variable, float& out, float lowest, float highest, float fallback)
{
    // NaN fails the range test.
    return ReadInRange(variable, out, lowest, highest, fallback);
}

bool ReadSavedValue(ResPtr& variable, bool& out, bool fallback)
{
    bool value = false;
    if (!ReadVariable(variable, value)) {
        out = fallback;
        return false;
    }
    out = value;
    return true;
}

bool WriteSavedValue(ResPtr& variable, bool value) { return WriteVariable(variable, value); }

bool WriteSavedValue(ResPtr& variable, uint8_t value) { return WriteVariable(variable, value); }

bool WriteSavedValue(ResPtr& variable, uint32_t value) { return WriteVariable(variable, value); }

float ReadHeldPosition(ResPtr& variable, const char* node)
{
    float position = 0.0f;
    // Nothing is caught here, so an exception from the read reaches the caller.
    VariableGetValue(variable, position);
    if (std::isnan(position) || position < 0.0f || position > 1.0f) {
        AI_WARNING("%s: %s holds the position %g outside [0, 1]", node, variable.GetName(),
                   static_cast<double>(position));
        // Runs after the warning, which shows the raw value: 1.2 becomes 1, while -0.1 and NaN
        // become 0.
        position = std::isnan(position) ? 0.0f : std::fmin(std::fmax(position, 0.0f), 1.0f);
    }
    return position;
}

} // namespace ai
