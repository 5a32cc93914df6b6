#pragma once

// The system functions the sound engine imports from the game: memory, files,
// asynchronous streams and error display. The engine resolves them by name, so
// they keep C linkage and the engine's names.
//
// Widths: every "long" of the engine's interface is 32-bit, except the values
// that carry addresses (file and stream handles), which are pointer-sized.
// SND_kInvalidHandle (-1) means no handle.

#include <sibbe/SndSystem.h>

#include <cstdint>

extern "C" {

// Answers of SND_fn_iSoundDriverBusy.
enum SND_tdeDriverBusyAnswer { SND_kDriverBusyRetry = 2, SND_kDriverBusyCancel = 3, SND_kDriverBusyAbort = 4 };

// Errors and assertions (the display and the assertions themselves are
// declared with the engine, which calls them, as are files and streams).
void SND_fn_vInitErrorSnd(void* initStruct);
void SND_fn_vDesInitErrorSnd(void);
int SND_fn_iSoundDriverBusy(int32_t reserved);

// Memory, from the C runtime heap (plain allocation and freeing are declared
// with the engine).
int32_t SND_fn_bInitMallocSnd(void);
void SND_fn_vDesInitMallocSnd(void);
void* SND_fn_pvReAllocSnd(void* block, uint32_t size);
void* SND_fn_pvMallocSndAligned(uint32_t size, uint32_t alignment);
void SND_fn_vFreeSndAligned(void* block, uint32_t alignment);
void* SND_fn_pvReAllocSndAligned(void* block, uint32_t size, uint32_t alignment);
void SND_fn_vMemCopySnd(void* destination, const void* source, uint32_t count);
void SND_fn_vMemMoveSnd(void* destination, const void* source, uint32_t count);
void SND_fn_vMemsetSnd(void* destination, int32_t value, uint32_t count);

} // extern "C"

namespace sibbe_ext {

// The error category "sibbe_ext" (registered by SND_fn_vInitErrorSnd), and
// whether it has been registered yet.
uint32_t GetErrorCategoryId();
bool IsErrorCategoryRegistered();

// The last text the error display formatted (empty before any), so that a
// port with a console or a log can pick it up.
const char* GetLastDisplayedError();

} // namespace sibbe_ext
