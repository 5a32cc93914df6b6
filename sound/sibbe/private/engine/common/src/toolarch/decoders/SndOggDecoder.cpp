/*
 * Decodes Ogg Vorbis through vorbisfile, which pulls its bytes from an SndByteSource by way of
 * three callbacks. Open builds the decoder and lets OpenFile check the data against the sample's
 * record before anyone gets it. Whether the source can seek decides the rest: seekable data is
 * rewound and skipped by position, while a stream is reopened from its first byte and skipped by
 * decoding. A failure is final, and Process, Skip and Rewind all refuse afterwards.
 */
#include "toolarch/decoders/SndOggDecoder.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <limits>

namespace {

size_t ReadSource(void* pvBuffer, size_t ulSize, size_t ulCount, void* pvSource)
{
    if (ulSize == 0)
        return 0;
    const size_t ulBytes = std::min<size_t>(ulSize * ulCount, std::numeric_limits<uint32_t>::max());
    const uint32_t ulRead = static_cast<SndByteSource*>(pvSource)->Read(pvBuffer, static_cast<uint32_t>(ulBytes));
    return ulRead / ulSize;
}

int SeekSource(void* pvSource, ogg_int64_t llOffset, int iWhence)
{
    auto* pSource = static_cast<SndByteSource*>(pvSource);
    int64_t llBase = 0;
    if (iWhence == SEEK_CUR)
        llBase = pSource->Tell();
    else if (iWhence == SEEK_END)
        llBase = pSource->GetSize();
    const int64_t llTarget = llBase + llOffset;
    // Sources use 32-bit positions, so a target outside that range is refused instead of being cut
    // to a wrong one.
    if (llTarget < 0 || llTarget > std::numeric_limits<uint32_t>::max())
        return -1;
    return pSource->Seek(static_cast<uint32_t>(llTarget)) ? 0 : -1;
}

long TellSource(void* pvSource) { return static_cast<long>(static_cast<SndByteSource*>(pvSource)->Tell()); }

} // namespace

std::unique_ptr<SndOggDecoder> SndOggDecoder::Open(std::unique_ptr<SndByteSource> pSource, uint32_t ulNbChannels,
                                                   uint32_t ulRate, const char** pszWhy)
{
    std::unique_ptr<SndOggDecoder> pDecoder(new SndOggDecoder(std::move(pSource), ulNbChannels, ulRate));
    // On refusal the decoder is destroyed on return, which closes a file that opened but did not
    // match its record.
    if (const char* szWhy = pDecoder->OpenFile()) {
        if (pszWhy)
            *pszWhy = szWhy;
        return nullptr;
    }
    return pDecoder;
}

SndOggDecoder::SndOggDecoder(std::unique_ptr<SndByteSource> pSource, uint32_t ulNbChannels, uint32_t ulRate)
    : SndFrameTool(ulNbChannels, ulRate), m_pSource(std::move(pSource))
{
}

SndOggDecoder::~SndOggDecoder() { CloseFile(); }

const char* SndOggDecoder::OpenFile()
{
    CloseFile();
    // The close callback stays null, so ov_clear leaves the source alone: m_pSource owns it, and
    // Rewind reads it again.
    ov_callbacks stCallbacks{};
    stCallbacks.read_func = &ReadSource;
    // Without a seek callback, vorbisfile treats the data as a stream and reads it forward only.
    if (m_pSource->IsSeekable()) {
        stCallbacks.seek_func = &SeekSource;
        stCallbacks.tell_func = &TellSource;
    }
    if (ov_open_callbacks(m_pSource.get(), &m_stFile, nullptr, 0, stCallbacks) != 0)
        return "its data is not an Ogg Vorbis file";
    // Set only after a successful open, so CloseFile never clears a file that did not open.
    m_bOpen = true;
    // Every link must play as the record says.
    const long lLinks = ov_seekable(&m_stFile) ? ov_streams(&m_stFile) : 1;
    for (long lLink = 0; lLink < lLinks; ++lLink) {
        const vorbis_info* pInfo = ov_info(&m_stFile, static_cast<int>(lLink));
        if (!pInfo || pInfo->channels != static_cast<int>(GetNbChannels()) ||
            pInfo->rate != static_cast<long>(GetRate()))
            return "its Ogg Vorbis channels or rate differ from its record";
    }
    return nullptr;
}

void SndOggDecoder::CloseFile()
{
    if (m_bOpen)
        ov_clear(&m_stFile);
    m_bOpen = false;
}

int32_t SndOggDecoder::Process(const SndToolRequest& stRequest, uint32_t* pulNbFramesProduced, CAudioRenderer*)
{
    *pulNbFramesProduced = 0;
    // Fail keeps the first reason, so calling again after a failure does not replace it with this
    // text.
    if (HasFailed() || !m_bOpen)
        return Fail("its Ogg Vorbis data cannot be read");
    const uint32_t ulFrameBytes = 2 * GetNbChannels();
    auto* pOut = static_cast<char*>(stRequest.pvBuffer);
    const uint64_t ullWanted = static_cast<uint64_t>(stRequest.ulNbFrames) * ulFrameBytes;
    uint64_t ullDone = 0;
    constexpr int iBigEndian = std::endian::native == std::endian::big ? 1 : 0;
    while (ullDone < ullWanted) {
        // ov_read takes its length as an int, so large requests are split into pieces of at most 1
        // MiB.
        const int iLength = static_cast<int>(std::min<uint64_t>(ullWanted - ullDone, 1 << 20));
        int iLink = 0;
        // Asks for signed 16-bit samples in host order. One call may return far less than asked,
        // hence the loop.
        const long lRead = ov_read(&m_stFile, pOut + ullDone, iLength, iBigEndian, 2, 1, &iLink);
        if (lRead == 0)
            break;
        // Gaps in the data are reported as negative values too and end the decoding; the frames
        // already written are still counted.
        if (lRead < 0) {
            *pulNbFramesProduced = static_cast<uint32_t>(ullDone / ulFrameBytes);
            return Fail("its Ogg Vorbis data is damaged");
        }
        // A chained file's later link may change its layout.
        const vorbis_info* pInfo = ov_info(&m_stFile, iLink);
        // Tested before the bytes are added to ullDone, so samples in another channel layout are
        // left out of the reported count.
        if (!pInfo || pInfo->channels != static_cast<int>(GetNbChannels())) {
            *pulNbFramesProduced = static_cast<uint32_t>(ullDone / ulFrameBytes);
            return Fail("its Ogg Vorbis channels or rate differ from its record");
        }
        ullDone += static_cast<uint64_t>(lRead);
    }
    *pulNbFramesProduced = static_cast<uint32_t>(ullDone / ulFrameBytes);
    return ullDone == ullWanted ? C_TOOL_OK : C_END_OF_STREAM;
}

bool SndOggDecoder::Rewind()
{
    if (HasFailed())
        return false;
    if (m_bOpen && ov_seekable(&m_stFile)) {
        if (ov_pcm_seek(&m_stFile, 0) == 0)
            return true;
        Fail("its Ogg Vorbis data cannot be read again");
        return false;
    }
    // A stream is read from its start again.
    if (!m_pSource->Rewind()) {
        Fail("its data cannot be read again");
        return false;
    }
    // The source has to be back at its first byte by now, because opening reads the Vorbis headers
    // again. OpenFile closes the old state first.
    if (const char* szWhy = OpenFile()) {
        Fail(szWhy);
        return false;
    }
    return true;
}

uint32_t SndOggDecoder::Skip(uint32_t ulFrames)
{
    if (HasFailed() || !m_bOpen)
        return 0;
    if (!ov_seekable(&m_stFile))
        return SndFrameTool::Skip(ulFrames);
    const ogg_int64_t llPosition = ov_pcm_tell(&m_stFile);
    const ogg_int64_t llTotal = ov_pcm_total(&m_stFile, -1);
    // Negative values are errors, in which case the frames are decoded and dropped instead.
    if (llPosition < 0 || llTotal < 0)
        return SndFrameTool::Skip(ulFrames);
    // Stops at the end of the data: from frame 900 of 1000, skipping 300 seeks to 1000 and answers
    // 100.
    const ogg_int64_t llTarget = std::min<ogg_int64_t>(llPosition + ulFrames, llTotal);
    if (ov_pcm_seek(&m_stFile, llTarget) != 0) {
        Fail("its Ogg Vorbis data is damaged");
        return 0;
    }
    return static_cast<uint32_t>(llTarget - llPosition);
}
