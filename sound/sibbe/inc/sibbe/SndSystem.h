#pragma once

#include <cstdint>

// The error display, the assertion facility, the memory functions and the
// files and streams of the sound engine. The engine only calls them: the
// game's system layer defines them, and neither the display nor an assertion
// stops the caller.
//
// File and stream handles carry addresses, so they are pointer-sized;
// SND_kInvalidHandle (-1) means no handle.
extern "C" {

// The error number of reports about the sound data's files: a project or
// bank missing, unreadable or faulty, a resource the engine does not play.
// They come once per file read, so a game may show them all.
enum { SND_kErrorDataFile = 17 };

void SND_fn_vDisplayError(int32_t lNumber, const char* szMessage);
void SND_fn_vDisplayErrorEx(int32_t lNumber, const char* szMessage, int32_t lLevel);

void __snd_assert(const char* szExpression, const char* szFile, int32_t lLine);
void __snd_assert_message(const char* szExpression, const char* szFile, int32_t lLine, const char* szMessage);

// The engine's buffers and records come from the game's memory functions.
void* SND_fn_pvMallocSnd(uint32_t ulSize);
void SND_fn_vFreeSnd(void* pvBlock);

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
