/*
 * Gives the sound engine C functions for files on top of oxa::FileManager. Opening lower-cases the
 * path, opens the file and enters it in the set of live handles. Reading, writing, seeking and
 * asking the size look the handle up there first, and closing takes it out and deletes the file.
 * Exceptions from opening, reading, writing and seeking end here as an invalid handle, a zero
 * count or the current position.
 */
#include "LiveHandles.h"
#include "PathText.h"

#include <ozm_sibbe_ext/SndSystem.h>

#include <base/File.h>
#include <base/FileManager.h>

namespace sibbe_ext {

namespace {

constexpr int32_t kSeekErrorNumber = 13;
constexpr const char* kSeekErrorText = "Bad _eOrigin parameter for SND_fn_lSeekFileSnd.";

LiveHandles<oxa::File>& OpenFiles()
{
    // Built at the first call, so it does not depend on the order in which static objects are set
    // up.
    static LiveHandles<oxa::File> files;
    return files;
}

SND_tdhSndFileHandle Open(char* path, uint32_t flags)
{
    if (!path)
        return SND_kInvalidHandle;
    // The path is rewritten where it stands, so the caller must pass writable memory, not a string
    // literal.
    LowerCaseInPlace(path);
    oxa::FileManager* manager = oxa::FileManager::GetSingletonInstance();
    if (!manager)
        return SND_kInvalidHandle;
    try {
        oxa::File* file = manager->OpenFile(path, flags);
        // A null file must not be inserted: that would make 0 a live handle.
        return file ? OpenFiles().Insert(file) : SND_kInvalidHandle;
    } catch (...) {
        // Nothing may unwind into the engine's C frames: it learns of the
        // failure from the invalid handle and reports the missing data itself.
        return SND_kInvalidHandle;
    }
}

} // namespace
} // namespace sibbe_ext

using sibbe_ext::OpenFiles;

extern "C" {

SND_tdhSndFileHandle SND_fn_hOpenFileReadSnd(char* path) { return sibbe_ext::Open(path, oxa::File::ReadAccess); }

SND_tdhSndFileHandle SND_fn_hOpenFileWriteSnd(char* path)
{
    return sibbe_ext::Open(path, oxa::File::WriteAccess | oxa::File::CreateAlways);
}

int32_t SND_fn_bTestFileExistSnd(char* path)
{
    if (!path)
        return 0;
    sibbe_ext::LowerCaseInPlace(path);
    oxa::FileManager* manager = oxa::FileManager::GetSingletonInstance();
    try {
        return manager && manager->FileExists(path) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int32_t SND_fn_bDeleteFile(const char* path)
{
    oxa::FileManager* manager = oxa::FileManager::GetSingletonInstance();
    if (path && manager) {
        try {
            manager->DeleteFile(path);
        } catch (...) {
            // Deleting a file that is not there leaves what the engine wants.
        }
    }
    // The result is 1 on every path, also for a null path or a missing manager, so it does not
    // tell whether a file was removed.
    return 1;
}

uint32_t SND_fn_ulReadFileSnd(SND_tdhSndFileHandle handle, uint32_t count, void* buffer)
{
    oxa::File* file = OpenFiles().Find(handle);
    // A null buffer is accepted only together with a count of 0.
    if (!file || (!buffer && count))
        return 0;
    try {
        return file->Read(buffer, count);
    } catch (...) {
        return 0;
    }
}

uint32_t SND_fn_ulWriteFileSnd(SND_tdhSndFileHandle handle, uint32_t count, const void* buffer)
{
    oxa::File* file = OpenFiles().Find(handle);
    if (!file || (!buffer && count))
        return 0;
    try {
        return file->Write(buffer, count);
    } catch (...) {
        return 0;
    }
}

uint32_t SND_fn_ulSeekFileSnd(SND_tdhSndFileHandle handle, int32_t offset, int32_t origin)
{
    oxa::File::SeekMode mode;
    // The origin is checked before the handle, so a bad origin is reported even when the handle is
    // not live.
    switch (origin) {
    case 0:
        mode = oxa::File::SeekFromStart;
        break;
    case 1:
        mode = oxa::File::SeekFromCurrent;
        break;
    case 2:
        mode = oxa::File::SeekFromEnd;
        break;
    default:
        SND_fn_vDisplayError(sibbe_ext::kSeekErrorNumber, sibbe_ext::kSeekErrorText);
        return 0;
    }
    oxa::File* file = OpenFiles().Find(handle);
    if (!file)
        return 0;
    // A negative offset is carried over sign-extended, so that a relative
    // seek moves back.
    const uint64_t wide = static_cast<uint64_t>(static_cast<int64_t>(offset));
    try {
        // An offset of -16 arrives as 0xFFFFFFFFFFFFFFF0; added to position 100 in 64 bits, it
        // wraps to 84. The returned position keeps only its low 32 bits.
        return static_cast<uint32_t>(file->Seek(mode, wide));
    } catch (...) {
        return static_cast<uint32_t>(file->GetFilePosition());
    }
}

uint32_t SND_fn_ulGetFileSize(SND_tdhSndFileHandle handle)
{
    oxa::File* file = OpenFiles().Find(handle);
    // A handle that is not live gives 0, the same answer as an empty file.
    return file ? static_cast<uint32_t>(file->GetFileSize()) : 0;
}

// Remove looks up and erases under one lock, so a second close of the same handle gets null, and
// deleting null does nothing.
void SND_fn_vCloseFileSnd(SND_tdhSndFileHandle handle) { delete OpenFiles().Remove(handle); }

char SND_fn_cGetDirectorySeparator(void) { return '/'; }

} // extern "C"
