/*
 * The Take functions fold their converted argument into g_Sink, while Echo, Twice, Low, Half and
 * Not return a value made from theirs, so that one call can supply the argument of another. Count
 * reads the sink back; nothing here resets it, so its result depends on the commands that ran
 * earlier in the process. RegisterFuzzCommands has to run before a line that names these commands
 * is compiled or executed.
 */
#pragma once

// The commands the command-language fuzzers run against: one per argument
// type, one per result type, a seven-argument one, nesting helpers whose
// results feed other calls, and one that fails.

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/Exception.h>

#include <cmath>
#include <cstdint>

namespace ai_fuzz {

// Keeps every converted value observable, so that nothing is optimised away.
inline uint64_t g_Sink = 0;

inline void TakeU32(uint32_t value) { g_Sink += value; }
inline void TakeU16(uint16_t value) { g_Sink += value; }
inline void TakeU8(uint8_t value) { g_Sink += value; }
// The signed versions cast to the unsigned type of the same width first, so a negative value is
// not sign-extended to 64 bits: -1 adds 4294967295 here, 65535 in TakeS16 and 255 in TakeS8.
inline void TakeS32(int32_t value) { g_Sink += static_cast<uint32_t>(value); }
inline void TakeS16(int16_t value) { g_Sink += static_cast<uint16_t>(value); }
inline void TakeS8(int8_t value) { g_Sink += static_cast<uint8_t>(value); }
// Only NaN or not is counted, because converting an infinite or out-of-range float to an integer
// is undefined behaviour.
inline void TakeF32(float value) { g_Sink += std::isnan(value) ? 2u : 1u; }
inline void TakeF64(double value) { g_Sink += std::isnan(value) ? 2u : 1u; }
inline void TakeBool(bool value) { g_Sink += value ? 1u : 0u; }
// Reads the first character, so the text must not be null; an empty text adds 0.
inline void TakeText(const char* text) { g_Sink += text[0] != '\0' ? 1u : 0u; }
// The name only: resolving it would need a world.
inline void TakeHandle(ai::ResPtr& handle) { g_Sink += handle.GetName()[0] != '\0' ? 1u : 0u; }
inline void TakeSeven(uint32_t a, int8_t b, float c, bool d, const char* e, ai::ResPtr& f, uint16_t g)
{
    // The terms are summed in 32 bits before widening, so they can wrap: a = 4294967295 and b = 1
    // together give 0.
    g_Sink += a + static_cast<uint8_t>(b) + (std::isnan(c) ? 0u : 1u) + (d ? 1u : 0u) + (e[0] ? 1u : 0u) +
              (f.GetName()[0] ? 1u : 0u) + g;
}

// Returns the caller's own pointer, so the result is valid only as long as the argument's text.
inline const char* Echo(const char* text) { return text; }
// Unsigned, so overflow wraps: 2147483648 gives 0.
inline uint32_t Twice(uint32_t value) { return value * 2u; }
// Keeps the low eight bits: 300 gives 44.
inline uint8_t Low(uint32_t value) { return static_cast<uint8_t>(value); }
inline float Half(float value) { return value / 2.0f; }
inline bool Not(bool value) { return !value; }
inline uint32_t Count() { return static_cast<uint32_t>(g_Sink); }
// Throws the type the fuzz entry points catch, so the failure ends the command and not the
// process.
inline void Fail() { throw oxa::Exception("the command failed"); }

// Registers the commands on the first call only.
inline void RegisterFuzzCommands()
{
    // A static in an inline function is one object for the whole program, so each input can call
    // this cheaply.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    using ai::CommandManager;
    using ai::MakeCommand;
    CommandManager::AddCommand(MakeCommand("TakeU32", &TakeU32));
    CommandManager::AddCommand(MakeCommand("TakeU16", &TakeU16));
    CommandManager::AddCommand(MakeCommand("TakeU8", &TakeU8));
    CommandManager::AddCommand(MakeCommand("TakeS32", &TakeS32));
    CommandManager::AddCommand(MakeCommand("TakeS16", &TakeS16));
    CommandManager::AddCommand(MakeCommand("TakeS8", &TakeS8));
    CommandManager::AddCommand(MakeCommand("TakeF32", &TakeF32));
    CommandManager::AddCommand(MakeCommand("TakeF64", &TakeF64));
    CommandManager::AddCommand(MakeCommand("TakeBool", &TakeBool));
    CommandManager::AddCommand(MakeCommand("TakeText", &TakeText));
    CommandManager::AddCommand(MakeCommand("TakeHandle", &TakeHandle));
    CommandManager::AddCommand(MakeCommand("TakeSeven", &TakeSeven));
    CommandManager::AddCommand(MakeCommand("Echo", &Echo));
    CommandManager::AddCommand(MakeCommand("Twice", &Twice));
    CommandManager::AddCommand(MakeCommand("Low", &Low));
    CommandManager::AddCommand(MakeCommand("Half", &Half));
    CommandManager::AddCommand(MakeCommand("Not", &Not));
    CommandManager::AddCommand(MakeCommand("Count", &Count));
    CommandManager::AddCommand(MakeCommand("Fail", &Fail));
}

} // namespace ai_fuzz
