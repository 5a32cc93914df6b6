#pragma once

#include <cstdint>

// The error display, the assertion facility and the memory functions of the
// sound engine. The engine only calls them: the game's system layer defines
// them, and neither the display nor an assertion stops the caller.
extern "C" {

void SND_fn_vDisplayError(int32_t lNumber, const char* szMessage);
void SND_fn_vDisplayErrorEx(int32_t lNumber, const char* szMessage, int32_t lLevel);

void __snd_assert(const char* szExpression, const char* szFile, int32_t lLine);
void __snd_assert_message(const char* szExpression, const char* szFile, int32_t lLine, const char* szMessage);

// The engine's buffers and records come from the game's memory functions.
void* SND_fn_pvMallocSnd(uint32_t ulSize);
void SND_fn_vFreeSnd(void* pvBlock);

} // extern "C"
