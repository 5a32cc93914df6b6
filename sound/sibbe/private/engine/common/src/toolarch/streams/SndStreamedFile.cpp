/*
 * Turns a file name from bank data into an open stream in two steps: the name is checked, then
 * handed to the opener installed at that moment. The opener and its context sit in one
 * process-wide slot behind a mutex, so they are replaced and read as a pair. A refused name and an
 * opener that answers SND_kInvalidHandle both end in an error report and an invalid handle.
 */
#include "toolarch/streams/SndStreamedFile.h"

#include "toolarch/decoders/SndDecoderErrors.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

struct OpenerSlot {
    std::mutex mutex;
    SndStreamedFile::Opener pfnOpener = &SndStreamedFile::OpenAsIs;
    void* pvContext = nullptr;
};

OpenerSlot& GetSlot()
{
    static OpenerSlot s_stSlot;
    return s_stSlot;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

void ReportRefused(const char* szFileName, const char* szWhy)
{
    char szMessage[160];
    std::snprintf(szMessage, sizeof(szMessage), "Streamed sample file \"%.72s\" refused: %s.", szFileName, szWhy);
    SND_fn_vDisplayError(SndDecoderErrors::kStreamedFile, szMessage);
}

} // namespace

namespace SndStreamedFile {

void SetOpener(Opener pfnOpener, void* pvContext)
{
    OpenerSlot& rSlot = GetSlot();
    std::lock_guard<std::mutex> lock(rSlot.mutex);
    rSlot.pfnOpener = pfnOpener ? pfnOpener : &OpenAsIs;
    rSlot.pvContext = pfnOpener ? pvContext : nullptr;
}

bool IsNameAllowed(const char* szFileName)
{
    // At least one character is left after this test, so reading szFileName[1] below meets the
    // terminator at worst.
    if (!szFileName || !*szFileName || IsSeparator(szFileName[0]))
        return false;
    // "c:..." names a drive of its own.
    if (szFileName[1] == ':')
        return false;
    for (const char* pComponent = szFileName; *pComponent;) {
        const char* pEnd = pComponent;
        while (*pEnd && !IsSeparator(*pEnd))
            ++pEnd;
        // Only a component of exactly two dots is refused: "a/../b" stops at its second component,
        // while "a..b/c" passes.
        if (pEnd - pComponent == 2 && pComponent[0] == '.' && pComponent[1] == '.')
            return false;
        pComponent = *pEnd ? pEnd + 1 : pEnd;
    }
    return true;
}

SND_tdhSndStreamHandle Open(const char* szFileName, int32_t lBufferSize)
{
    if (!IsNameAllowed(szFileName)) {
        ReportRefused(szFileName ? szFileName : "", "the name must be relative and stay inside the sound data");
        return SND_kInvalidHandle;
    }
    // Copied out so that the lock is not held while the opener runs: opening may be slow, and an
    // opener that called SetOpener would otherwise lock the same mutex twice.
    Opener pfnOpener;
    void* pvContext;
    {
        OpenerSlot& rSlot = GetSlot();
        std::lock_guard<std::mutex> lock(rSlot.mutex);
        pfnOpener = rSlot.pfnOpener;
        pvContext = rSlot.pvContext;
    }
    const SND_tdhSndStreamHandle hStream = pfnOpener(szFileName, lBufferSize, pvContext);
    if (hStream == SND_kInvalidHandle)
        ReportRefused(szFileName, "the file cannot be opened");
    return hStream;
}

SND_tdhSndStreamHandle OpenAsIs(const char* szFileName, int32_t lBufferSize, void*)
{
    // The system layer writes into the name it is given (it lower-cases it).
    char szPath[256];
    const size_t ulLength = std::strlen(szFileName);
    // 255 characters still fit with the terminator. A longer name is refused rather than cut,
    // since a cut name could open another file.
    if (ulLength >= sizeof(szPath))
        return SND_kInvalidHandle;
    std::memcpy(szPath, szFileName, ulLength + 1);
    return SND_fn_hCreateStreamAsyncSnd(szPath, lBufferSize);
}

} // namespace SndStreamedFile
