/*
 * Reads one byte range of a streamed file: Open obtains the handle and starts the range, Read
 * pulls bytes until it ends, Rewind starts it over, and the destructor gives the handle back.
 */
#include "toolarch/streams/SndStreamSource.h"

#include "toolarch/streams/SndStreamedFile.h"

namespace {

// The system layer's default read-ahead ring.
constexpr int32_t kDefaultStreamRing = -2;

} // namespace

std::unique_ptr<SndStreamSource> SndStreamSource::Open(const char* szFileName, uint32_t ulOffset, uint32_t ulSize,
                                                       const char** pszWhy)
{
    const SND_tdhSndStreamHandle hStream = SndStreamedFile::Open(szFileName, kDefaultStreamRing, pszWhy);
    if (hStream == SND_kInvalidHandle)
        return nullptr;
    // The source owns the handle from here on.
    std::unique_ptr<SndStreamSource> pSource(new SndStreamSource(hStream, ulOffset, ulSize));
    pSource->Rewind();
    return pSource;
}

SndStreamSource::SndStreamSource(SND_tdhSndStreamHandle hStream, uint32_t ulOffset, uint32_t ulSize)
    : m_hStream(hStream), m_ulOffset(ulOffset), m_ulSize(ulSize)
{
}

SndStreamSource::~SndStreamSource() { SND_fn_vDestroyStreamAsyncSnd(m_hStream); }

uint32_t SndStreamSource::Read(void* pvBuffer, uint32_t ulSize)
{
    if (m_bEnded || ulSize == 0)
        return 0;
    uint32_t ulDelivered = 0;
    const int32_t lResult = SND_fn_eSynchStreamAsyncSnd(m_hStream, ulSize, pvBuffer, &ulDelivered);
    // A count that comes with an unusable stream is discarded.
    if (lResult == SND_kStreamSyncUnusable)
        ulDelivered = 0;
    // The stream stops after its last byte: later reads must not ask it.
    if (lResult != SND_kStreamSyncPending)
        m_bEnded = true;
    // Capped so that the caller never sees more than it asked for.
    return ulDelivered < ulSize ? ulDelivered : ulSize;
}

bool SndStreamSource::Rewind()
{
    SND_fn_vStartStreamAsyncSnd(m_hStream, m_ulOffset, m_ulSize);
    // An empty range counts as ended at once, so Read answers 0 without asking the stream.
    m_bEnded = m_ulSize == 0;
    return true;
}
