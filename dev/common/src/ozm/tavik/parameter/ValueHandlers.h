#pragma once

#include <ozm_tavik/ParameterIOHandler.h>

namespace tavik {

// The built-in parameter handlers, static objects in code order (1 to 13).
ParameterIOHandler* const* GetBuiltInHandlers(uint32_t& count);

// Strict readers of one value text: the whole text must be a number of the
// type, in range (a leading "+" is allowed), or true/false (or 1/0) for bool.
bool ParseValueText(const char* text, uint8_t& value);
bool ParseValueText(const char* text, uint16_t& value);
bool ParseValueText(const char* text, uint32_t& value);
bool ParseValueText(const char* text, int8_t& value);
bool ParseValueText(const char* text, int16_t& value);
bool ParseValueText(const char* text, int32_t& value);
bool ParseValueText(const char* text, float& value);
bool ParseValueText(const char* text, double& value);
bool ParseValueText(const char* text, bool& value);

} // namespace tavik
