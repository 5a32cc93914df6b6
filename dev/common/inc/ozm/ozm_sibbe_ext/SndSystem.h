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

typedef intptr_t SND_tdhSndFileHandle;
typedef intptr_t SND_tdhSndStreamHandle;
static const intptr_t SND_kInvalidHandle = -1;

// Results of SND_fn_eSynchStreamAsyncSnd.
enum SND_tdeStreamSyncResult {
    SND_kStreamSyncPending = 0,  // the size was delivered, the stream goes on
    SND_kStreamSyncEnded = 1,    // the stream ended with exactly this delivery
    SND_kStreamSyncShort = 3,    // the stream ended (or failed) before the size was reached
    SND_kStreamSyncUnusable = 5  // no stream, no file or no running request
};

// Answers of SND_fn_iSoundDriverBusy.
enum SND_tdeDriverBusyAnswer { SND_kDriverBusyRetry = 2, SND_kDriverBusyCancel = 3, SND_kDriverBusyAbort = 4 };

// Errors and assertions (the display and the assertions themselves are
// declared with the engine, which calls them).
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

// Files of the game's virtual file system. The functions taking a char*
// lower-case the caller's text in place before they use it.
SND_tdhSndFileHandle SND_fn_hOpenFileReadSnd(char* path);
SND_tdhSndFileHandle SND_fn_hOpenFileWriteSnd(char* path);
int32_t SND_fn_bTestFileExistSnd(char* path);
int32_t SND_fn_bDeleteFile(const char* path);
uint32_t SND_fn_ulReadFileSnd(SND_tdhSndFileHandle file, uint32_t count, void* buffer);
uint32_t SND_fn_ulWriteFileSnd(SND_tdhSndFileHandle file, uint32_t count, const void* buffer);
// origin 0 from the start, 1 from the current position, 2 from the end.
uint32_t SND_fn_ulSeekFileSnd(SND_tdhSndFileHandle file, int32_t offset, int32_t origin);
uint32_t SND_fn_ulGetFileSize(SND_tdhSndFileHandle file);
void SND_fn_vCloseFileSnd(SND_tdhSndFileHandle file);
char SND_fn_cGetDirectorySeparator(void);

// Asynchronous streams over the game's streaming worker. A buffer size of -2
// asks for the default ring of 102400 bytes.
int32_t SND_fn_bInitStreamAsyncSnd(int32_t reserved1, int32_t reserved2);
void SND_fn_vDesInitStreamAsyncSnd(void);
SND_tdhSndStreamHandle SND_fn_hCreateStreamAsyncSnd(char* path, int32_t bufferSize);
void SND_fn_vStartStreamAsyncSnd(SND_tdhSndStreamHandle stream, uint32_t offset, uint32_t length);
int32_t SND_fn_eSynchStreamAsyncSnd(SND_tdhSndStreamHandle stream, uint32_t size, void* buffer, uint32_t* delivered);
int32_t SND_fn_bIsLastStreamAsyncDoneSnd(SND_tdhSndStreamHandle stream);
void SND_fn_vAbortLastStreamAsyncSnd(SND_tdhSndStreamHandle stream);
void SND_fn_vDestroyStreamAsyncSnd(SND_tdhSndStreamHandle stream);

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
