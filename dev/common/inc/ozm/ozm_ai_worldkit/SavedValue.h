#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace ai {

// Reads a number that a save game brought back into a state variable and
// checks it against the range the node can use: a value outside
// [lowest, highest], or a variable that cannot be read as that type, gives
// `fallback` and a warning naming the variable. True when the saved value
// was taken.
bool ReadSavedValue(ResPtr& variable, uint32_t& out, uint32_t lowest, uint32_t highest, uint32_t fallback);
bool ReadSavedValue(ResPtr& variable, uint8_t& out, uint8_t lowest, uint8_t highest, uint8_t fallback);
bool ReadSavedValue(ResPtr& variable, int32_t& out, int32_t lowest, int32_t highest, int32_t fallback);
// A float outside the range or NaN gives the default.
bool ReadSavedValue(ResPtr& variable, float& out, float lowest, float highest, float fallback);
// Any bool is in range; only an unreadable variable gives the default.
bool ReadSavedValue(ResPtr& variable, bool& out, bool fallback);

// Writes a node's state back into its state variable, the counterpart of
// ReadSavedValue: a variable that is not there (an init file that names
// none, data that lack it) is not made, since state variables come from the
// global context's data and a save game; the write is skipped with a
// warning naming it, and the node is left all the same. True when written.
bool WriteSavedValue(ResPtr& variable, bool value);
bool WriteSavedValue(ResPtr& variable, uint8_t value);
bool WriteSavedValue(ResPtr& variable, uint32_t value);

// A rail's or a travel's position as a save brought it back into its float
// variable, from which frames and ranges are made: held to [0, 1], NaN as
// 0, with a warning naming `node` and the variable.
float ReadHeldPosition(ResPtr& variable, const char* node);

} // namespace ai
