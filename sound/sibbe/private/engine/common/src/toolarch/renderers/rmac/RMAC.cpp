/*
 * Plays the engine's sound through one stereo output stream and turns resource blocks as stored on
 * disk into the in-memory form the engine reads. The stream calls OutputCallback, which holds the
 * renderer region while MixBuffer cuts the buffer into chunks; MixChunk pulls each chunk from the
 * single child tool under the tool region and drains deferred calls after leaving it. When the
 * device cannot be opened or started, the same callback runs on a paced output instead. Frame size
 * and audio mode reach the callback as atomics. Create registers the renderer as its last step,
 * and SetFormat refuses changes from then on.
 */
#include "toolarch/renderers/rmac/RMAC.h"

#include "system/SndCheck.h"
#include "toolarch/managers/SndDeferredCallbackQueue.h"

#include <sibbe/SndThread.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr const char* kSource = "RMac";
constexpr int32_t kErrorCompression = 24;
constexpr int32_t kErrorLevelCompression = 3;
constexpr uint8_t kAudioMode3 = 3;

// Only the low byte picks the mode and higher bits are ignored, so 0x103 passes just as 3 does.
// SetAudioMode stores that same byte.
bool IsSupportedMode(uint32_t ulMode)
{
    const uint32_t ulLow = ulMode & 0xFFu;
    return ulLow == SND_C_AUDIO_MODE_MONO || ulLow == SND_C_AUDIO_MODE_STEREO || ulLow == kAudioMode3;
}

// 16 bits and 2 channels give 16 / 8 * 2 = 4 bytes. The division comes first, so a depth that is
// not a whole number of bytes loses its remainder.
uint32_t BytesPerFrame(const SndFormat& stFormat) { return stFormat.ulBitsPerSample / 8 * stFormat.ulNbChannels; }

// Both channels of each 16-bit stereo frame take the mean of the two.
void DownmixToMono(uint8_t* pBuffer, uint32_t ulFrameCount)
{
    for (uint32_t ulFrame = 0; ulFrame < ulFrameCount; ++ulFrame) {
        int16_t a_wFrame[2];
        // Copied out and back because a byte buffer carries no promise of int16_t alignment.
        std::memcpy(a_wFrame, pBuffer + ulFrame * sizeof(a_wFrame), sizeof(a_wFrame));
        // Summing in 32 bits keeps two loud samples from overflowing: 30000 and 32000 add up to
        // 62000 and give 31000. The division rounds towards zero, so -3 and 0 give -1.
        const auto wMean = static_cast<int16_t>((int32_t{a_wFrame[0]} + int32_t{a_wFrame[1]}) / 2);
        a_wFrame[0] = wMean;
        a_wFrame[1] = wMean;
        std::memcpy(pBuffer + ulFrame * sizeof(a_wFrame), a_wFrame, sizeof(a_wFrame));
    }
}

// Decides whether PrepareResource accepts a tool sample. The range test below is wider, taking
// every value from SAMPLE_PCM to SAMPLE_OGG, and ConvertRes only uses it to raise a check.
bool IsLoadableCompression(uint32_t ulZip)
{
    return ulZip == SAMPLE_PCM || ulZip == SAMPLE_IMAADPCM || ulZip == SAMPLE_OGG;
}

bool IsKnownRendererCompression(uint32_t ulZip) { return ulZip >= SAMPLE_PCM && ulZip <= SAMPLE_OGG; }

// A silence resource's one word: its length in frames at 44100 Hz.
constexpr uint32_t kSilenceLengthWord = 6;
constexpr uint32_t kSilenceRate = 44100;

// Silence plays as mono 16-bit frames at 44100 Hz that carry no data.
void PrepareSilence(const _SND_tdstBlockResourceDisk& stResDisk, _SND_tdstBlockResourceMem& rResMem)
{
    // Resets every field that is not set below, so nothing survives from an earlier use of the
    // block.
    rResMem = _SND_tdstBlockResourceMem{};
    rResMem.Id = stResDisk.a_ulWord[SndSampleDisk::kId];
    rResMem.eType = TYPE_SILENCE;
    rResMem.bTool = 1;
    rResMem.ulDecodedLength = stResDisk.a_ulWord[kSilenceLengthWord];
    // GetResourceDuration divides the looped length by the frequency, so it must be set even
    // though silence has no loop: 22050 frames at 44100 Hz last half a second.
    rResMem.ulLoopedLength = rResMem.ulDecodedLength;
    rResMem.ulFrequency = kSilenceRate;
    rResMem.ulBitsPerSample = 16;
    rResMem.ulNbChannels = 1;
}

} // namespace

// Does not own the renderer: whoever called Create holds it and hands it back through Destroy.
RMAC* RMAC::ms_pCurrent = nullptr;
SndHwModuleInfo RMAC::ms_stHwModuleInfo{};
uint32_t RMAC::ms_ulNbHwModuleInfo = 0;
std::atomic<int32_t> RMAC::ms_lNbLoadedResources{0};

// ---------------------------------------------------------------------------
// Life

int32_t RMAC::Create(CAudioRenderer** ppRenderer, const SndFormat* pFormat)
{
    // A second renderer is refused until Destroy has cleared the current one. Every -1 path leaves
    // *ppRenderer untouched.
    if (!ppRenderer || ms_pCurrent || !pFormat || !(*pFormat == kFormat))
        return -1;
    RMAC* pRenderer = nullptr;
    // The nothrow form covers only the allocation of the object itself. The constructor opens the
    // stream and may still throw; the memory is then released before the handler runs.
    try {
        pRenderer = new (std::nothrow) RMAC(*pFormat);
    } catch (...) {
        pRenderer = nullptr;
    }
    if (!pRenderer)
        return -1;
    // Must come before ms_pCurrent is set, since SetFormat answers false once a renderer is
    // current. The delete on failure also closes the stream that the constructor opened.
    if (!pRenderer->SetFormat(pFormat)) {
        delete pRenderer;
        return -1;
    }
    ms_pCurrent = pRenderer;
    *ppRenderer = pRenderer;
    return 0;
}

void RMAC::Destroy(CAudioRenderer*& rpRenderer)
{
    if (rpRenderer) {
        delete rpRenderer;
        rpRenderer = nullptr;
    }
    // From here on Create accepts a new renderer. The pointer is cleared even when the reference
    // held null.
    ms_pCurrent = nullptr;
}

RMAC::RMAC(const SndFormat& stFormat) : m_ulBytesPerFrame(BytesPerFrame(stFormat))
{
    // Whatever the callback reads must be set before OpenStream, because the stream may call back
    // on its own thread before the constructor returns. A callback that early finds no child and
    // plays silence.
    m_pChild = nullptr;
    m_eAudioMode = SND_C_AUDIO_MODE_STEREO;
    OpenStream(stFormat);
}

// The stream keeps a raw pointer to this object as its user data, so it has to end before the
// members are destroyed.
RMAC::~RMAC() { CloseStream(); }

// ---------------------------------------------------------------------------
// The stream

void RMAC::OpenStream(const SndFormat& stFormat)
{
    m_pOutput = SndAudioOutput::Create();
    // Each step runs only while lError is 0, so the code of the first failure is kept and one test
    // after the chain covers initialising, opening and starting.
    int32_t lError = m_pOutput->Initialize();
    if (lError == 0)
        lError = m_pOutput->OpenStream(stFormat.ulNbChannels, static_cast<double>(stFormat.ulSampleRate),
                                       kFramesPerBuffer, &RMAC::OutputCallback, this);
    if (lError == 0) {
        m_bStreamOpen = true;
        lError = m_pOutput->StartStream();
    }
    if (lError == 0)
        return;

    // Terminating the library closes a stream that opened but did not start.
    const char* szText = m_pOutput->GetErrorText(lError);
    // The error text is asked for before this call, while the output is still initialised.
    m_pOutput->Terminate();
    m_bStreamOpen = false;
    ReportStreamError(lError, szText);
    // Replaces m_pOutput, which destroys the output that failed.
    OpenPacedStream(stFormat);
}

void RMAC::OpenPacedStream(const SndFormat& stFormat)
{
    // Without a device the mix still follows real time, so that sounds end and
    // whoever waits for an end is not kept waiting.
    m_pOutput = SndAudioOutput::CreatePacedNullOutput();
    // A failure here is not reported: m_bStreamOpen stays false, the renderer lives on without a
    // stream, and IsStreamRunning answers false.
    if (m_pOutput->OpenStream(stFormat.ulNbChannels, static_cast<double>(stFormat.ulSampleRate), kFramesPerBuffer,
                              &RMAC::OutputCallback, this) != 0)
        return;
    m_bStreamOpen = true;
    // A stream that opened but did not start is closed at once and the flag cleared, so that
    // CloseStream later goes straight to Terminate.
    if (m_pOutput->StartStream() != 0) {
        m_pOutput->CloseStream();
        m_bStreamOpen = false;
    }
}

void RMAC::CloseStream()
{
    if (!m_pOutput)
        return;
    int32_t lError = 0;
    if (m_bStreamOpen) {
        // When stopping fails, the close is skipped and the Terminate below ends the stream. The
        // first error is the one reported.
        lError = m_pOutput->StopStream();
        if (lError == 0)
            lError = m_pOutput->CloseStream();
        m_bStreamOpen = false;
    }
    const char* szText = lError != 0 ? m_pOutput->GetErrorText(lError) : nullptr;
    m_pOutput->Terminate();
    if (lError != 0)
        ReportStreamError(lError, szText);
}

void RMAC::ReportStreamError(int32_t lError, const char* szText)
{
    std::fprintf(stderr, "An error occured while using the portaudio stream\n");
    std::fprintf(stderr, "Error number: %d\n", static_cast<int>(lError));
    // A null text prints as an empty string, since passing null for %s is undefined.
    std::fprintf(stderr, "Error message: %s\n", szText ? szText : "");
}

// ---------------------------------------------------------------------------
// Mixing

int32_t RMAC::OutputCallback(const void*, void* pvOutput, uint32_t ulFrameCount, double, void* pvUserData)
{
    // Only a try, because waiting would hold up the output's thread. Once entered, the region is
    // left on every path, even when the mix throws, since the handler below swallows the exception
    // before QuitCriticalSectionRenderer.
    if (!TryEnterCriticalSectionRenderer())
        return 1;
    auto* pRenderer = static_cast<RMAC*>(pvUserData);
    if (pRenderer && pvOutput) {
        auto* pBuffer = static_cast<uint8_t*>(pvOutput);
        try {
            pRenderer->MixBuffer(pBuffer, ulFrameCount);
        } catch (...) {
            // Nothing unwinds into the output's thread: the buffer plays silent.
            std::memset(pBuffer, 0, static_cast<size_t>(ulFrameCount) * pRenderer->m_ulBytesPerFrame.load());
        }
    }
    QuitCriticalSectionRenderer();
    return 0;
}

void RMAC::MixBuffer(uint8_t* pBuffer, uint32_t ulFrameCount)
{
    // Relaxed order is enough: the value stands alone and no other data is published through it.
    const uint32_t ulBytesPerFrame = m_ulBytesPerFrame.load(std::memory_order_relaxed);
    // A full buffer of 2560 frames is ten chunks of 256 with nothing left over. A buffer of 600
    // frames makes two chunks, and the last 88 frames, 352 bytes at 4 bytes each, are silenced
    // below.
    const uint32_t ulNbChunks = ulFrameCount / kFramesPerChunk;
    for (uint32_t ulChunk = 0; ulChunk < ulNbChunks; ++ulChunk)
        MixChunk(pBuffer + static_cast<size_t>(ulChunk) * kFramesPerChunk * ulBytesPerFrame, kFramesPerChunk);
    // Frames after the last whole chunk would otherwise play whatever the
    // buffer held before.
    const uint32_t ulMixedFrames = ulNbChunks * kFramesPerChunk;
    std::memset(pBuffer + static_cast<size_t>(ulMixedFrames) * ulBytesPerFrame, 0,
                static_cast<size_t>(ulFrameCount - ulMixedFrames) * ulBytesPerFrame);
}

void RMAC::MixChunk(uint8_t* pBuffer, uint32_t ulFrameCount)
{
    {
        // The inner scope is there to release the region before the drain that follows it.
        SndToolRegionLock toolRegion;
        PullChild(pBuffer, ulFrameCount);
    }
    // Never under the tool region: the deferred calls take the sound region.
    // The game's thread holds that region for long at times (a request's first
    // decoding, a project's loading): the calls then wait for a later chunk,
    // the mix never waits for the region.
    SndDeferredCallbackQueue::GetManagerQueue().TryDrain();
}

void RMAC::PullChild(uint8_t* pBuffer, uint32_t ulFrameCount)
{
    const uint32_t ulBytesPerFrame = m_ulBytesPerFrame.load(std::memory_order_relaxed);
    // Having no child is a normal state, before the first ConnectChild or after DisconnectChild.
    // Silence needs no downmix, so the early return skips it.
    if (!m_pChild) {
        std::memset(pBuffer, 0, static_cast<size_t>(ulFrameCount) * ulBytesPerFrame);
        return;
    }
    const SndToolRequest stRequest{ulFrameCount, pBuffer};
    uint32_t ulProduced = 0;
    // The answer decides how much of the chunk is kept. C_TOOL_OK and C_IMMINENT_END_OF_STREAM
    // mean the child is taken to have filled it all, an end keeps only the counted frames, and a
    // pause or failure discards whatever was written.
    switch (m_pChild->Process(stRequest, &ulProduced, this)) {
    case C_TOOL_OK:
    case C_IMMINENT_END_OF_STREAM:
        break;
    case C_END_OF_STREAM:
    case 6: {
        // A child that claims more frames than asked for has written them all.
        const uint32_t ulWritten = ulProduced < ulFrameCount ? ulProduced : ulFrameCount;
        // With 100 of 256 frames produced at 4 bytes a frame, zeroing starts at byte 400 and
        // covers 156 frames, 624 bytes. Without the clamp above, the unsigned subtraction could
        // wrap to a huge size.
        std::memset(pBuffer + static_cast<size_t>(ulWritten) * ulBytesPerFrame, 0,
                    static_cast<size_t>(ulFrameCount - ulWritten) * ulBytesPerFrame);
        break;
    }
    case C_TOOL_PAUSED:
    case 2:
    case 3:
    case C_TOOL_FAILED:
        std::memset(pBuffer, 0, static_cast<size_t>(ulFrameCount) * ulBytesPerFrame);
        break;
    default:
        // Whatever the child wrote stays.
        SND_M_CHECK_TEXT(false, "0", kSource, "Invalid return code.");
        break;
    }
    // The downmix reads each frame as two 16-bit samples, hence the test for 4 bytes. The output
    // keeps two channels in mono mode; both simply carry the same signal.
    if (m_eAudioMode.load(std::memory_order_relaxed) == SND_C_AUDIO_MODE_MONO && ulBytesPerFrame == 4)
        DownmixToMono(pBuffer, ulFrameCount);
}

// ---------------------------------------------------------------------------
// Children, format and mode

int32_t RMAC::ConnectChild(CTool* pTool)
{
    // There is one slot: a second child is refused until the first is disconnected.
    if (m_pChild || !pTool)
        return -1;
    SndFormat stToolFormat{};
    pTool->GetOutputFormat(&stToolFormat);
    // The child writes straight into the output buffer with no conversion in between, so its
    // format must match the renderer's exactly.
    if (!IsFormatEqual(&stToolFormat))
        return -1;
    m_pChild = pTool;
    ++m_lNbChild;
    return 0;
}

bool RMAC::ReplaceChild(CTool* pTool, uint32_t ulIndex)
{
    // ConnectChild accepts a tool only while the slot is free, so the old child has to go first
    // and is remembered here. If the new one is refused, being null or of another format, the old
    // one is connected again and the caller gets false.
    CTool* pPrevious = m_pChild;
    if (!DisconnectChild(ulIndex))
        return false;
    if (ConnectChild(pTool) != -1)
        return true;
    ConnectChild(pPrevious);
    return false;
}

bool RMAC::DisconnectChild(uint32_t ulIndex)
{
    // With a single child, 0 is the only valid index. The pointer is merely dropped; the tool is
    // not deleted here.
    if (!m_pChild || ulIndex != 0)
        return false;
    m_pChild = nullptr;
    --m_lNbChild;
    return true;
}

bool RMAC::IsFormatEqual(const SndFormat* pFormat) const { return pFormat && *pFormat == m_stFormat; }

bool RMAC::SetAudioMode(uint32_t ulMode)
{
    if (!SND_M_CHECK_TEXT(IsSupportedMode(ulMode), "0", kSource, "Audio mode not supported by the renderer!"))
        return false;
    // PullChild reads the mode once per chunk, so a switch never takes effect in the middle of
    // one. A refused mode leaves the current one in force.
    m_eAudioMode.store(static_cast<uint8_t>(ulMode & 0xFFu), std::memory_order_relaxed);
    return true;
}

bool RMAC::IsAudioModeSupported(uint32_t ulMode) const { return IsSupportedMode(ulMode); }

_SND_tdeAudioMode RMAC::GetAudioMode() const
{
    return static_cast<_SND_tdeAudioMode>(m_eAudioMode.load(std::memory_order_relaxed));
}

void RMAC::GetHwModuleInfo(SndHwModuleInfo** ppHwModuleInfo, uint32_t* pulNumberOfHwModuleInfo)
{
    if (!SND_M_CHECK_TEXT(ppHwModuleInfo && pulNumberOfHwModuleInfo, "ppHwModuleInfo && pulNumberOfHwModuleInfo",
                          kSource, "Invalid pointer."))
        return;
    // The caller receives a pointer to static storage that each call fills again, so it must not
    // free it or expect a private copy.
    ms_ulNbHwModuleInfo = 1;
    ms_stHwModuleInfo.ulNbAudibleVoices = static_cast<uint32_t>(GetNbAudibleVoices());
    *ppHwModuleInfo = &ms_stHwModuleInfo;
    *pulNumberOfHwModuleInfo = ms_ulNbHwModuleInfo;
}

SndReal RMAC::GetLatency() const
{
    if (m_stFormat.ulSampleRate == 0)
        return 0;
    return SND_fn_rRealFromFloat(static_cast<float>(kFramesPerBuffer * m_stFormat.ulNbChannels) /
                                 static_cast<float>(m_stFormat.ulSampleRate));
}

// 2560 frames at 44100 Hz last about 58 ms.
SndReal RMAC::GetBufferDuration() const { return SND_fn_rRealFromRatio(kFramesPerBuffer, m_stFormat.ulSampleRate); }

int32_t RMAC::ScriptOperation(void*)
{
    SND_M_CHECK_TEXT(false, "0", kSource, "Script version not implemented on MAC.");
    return 0;
}

bool RMAC::SetFormat(const SndFormat* pFormat)
{
    // The open stream keeps the format it was opened with, so the format is frozen once the
    // renderer is current.
    if (ms_pCurrent)
        return false;
    if (!CAudioRenderer::SetFormat(pFormat))
        return false;
    if (pFormat->ulType != SND_C_FORMAT_PCM)
        return false;
    // Kept in step with the format because the callback computes its byte offsets from this value.
    m_ulBytesPerFrame.store(BytesPerFrame(*pFormat));
    return true;
}

// ---------------------------------------------------------------------------
// Resources

bool RMAC::PrepareResource(_SND_tdstBlockResourceDisk* pResDisk, _SND_tdstBlockResourceMem* pResMem,
                           const uint8_t* pDataBase)
{
    if (!SND_M_CHECK_TEXT(pResDisk && pResMem, "pResDisk && pResMem", kSource, "Invalid pointer."))
        return false;
    const uint32_t* a_ulWord = pResDisk->a_ulWord;
    // Silence is settled first: its words are laid out differently from a sample's, so the
    // compression and file name tests below do not apply to it.
    if (a_ulWord[SndSampleDisk::kType] == TYPE_SILENCE) {
        PrepareSilence(*pResDisk, *pResMem);
        return true;
    }
    // Only blocks already marked as tool samples are tested here. The others go on to ConvertRes,
    // which marks them and raises a check when they are not PCM.
    if (a_ulWord[SndSampleDisk::kTool] && !IsLoadableCompression(a_ulWord[SndSampleDisk::kZip])) {
        char szMessage[160];
        std::snprintf(szMessage, sizeof(szMessage),
                      "Invalid compression used in sample resource 0x%x (MAc only support loading PCM, IMA-ADPCM "
                      "and OggVorbis)",
                      static_cast<unsigned>(a_ulWord[SndSampleDisk::kId]));
        SND_fn_vDisplayErrorEx(kErrorCompression, szMessage, kErrorLevelCompression);
        return false;
    }
    if (a_ulWord[SndSampleDisk::kStream]) {
        // A streamed sample takes its data from a file, not from the bank.
        pDataBase = nullptr;
        // The file name must end inside its field.
        const auto* pName = reinterpret_cast<const uint8_t*>(a_ulWord) + SndSampleDisk::kFileNameByte;
        // The search stays within the field, where strlen could run on past its end.
        if (!SND_M_CHECK_TEXT(std::memchr(pName, 0, SndSampleDisk::kFileNameSize), "szFileName", kSource,
                              "Unterminated sample file name."))
            return false;
    }
    ConvertRes(pResDisk, pResMem, pDataBase);
    return true;
}

void RMAC::ConvertRes(_SND_tdstBlockResourceDisk* pResDisk, _SND_tdstBlockResourceMem* pResMem,
                      const uint8_t* pDataBase)
{
    // This method is public too, so it cannot count on PrepareResource having tested the pointers.
    if (!SND_M_CHECK_TEXT(pResDisk && pResMem, "pResDisk && pResMem", kSource, "Invalid pointer."))
        return;
    uint32_t* a_ulWord = pResDisk->a_ulWord;
    namespace W = SndSampleDisk;
    // The results of this check and of the two below are not used: they report, and the conversion
    // goes on with the values as they are.
    SND_M_CHECK_TEXT(a_ulWord[W::kType] == TYPE_SAMPLE, "pResDisk->eType == TYPE_SAMPLE", kSource,
                     "Invalid resource type.");
    // Every sample becomes a tool (software-decoded) sample; later loads see it.
    if (a_ulWord[W::kTool] == 0) {
        // Writes to the disk block itself. A second load of the same block therefore meets the
        // compression test in PrepareResource that the first one skipped.
        a_ulWord[W::kTool] = 1;
        SND_M_CHECK_TEXT(a_ulWord[W::kZip] == SAMPLE_PCM, "pResDisk->uRes.stSample.eZip == SAMPLE_PCM", kSource,
                         "Mac only support PCM hardware sample");
    }
    SND_M_CHECK_TEXT(IsKnownRendererCompression(a_ulWord[W::kZip]), "pResDisk->uRes.stSample.eZip", kSource,
                     "Invalid sample resource type.");

    const bool bLoop = a_ulWord[W::kLoop] != 0;
    pResMem->Id = a_ulWord[W::kId];
    pResMem->eType = a_ulWord[W::kType];
    // Word 5, like words 6 to 8 and 16, is carried over by position without being interpreted.
    pResMem->ulDiskWord5 = a_ulWord[5];
    pResMem->a_ulDiskWord6[0] = a_ulWord[6];
    pResMem->a_ulDiskWord6[1] = a_ulWord[7];
    pResMem->a_ulDiskWord6[2] = a_ulWord[8];
    pResMem->bLoop = a_ulWord[W::kLoop];
    pResMem->bTool = a_ulWord[W::kTool];
    pResMem->ulDataSize = a_ulWord[W::kDataSize];
    pResMem->ulDecodedLength = a_ulWord[W::kDecodedLength];
    pResMem->ulFrequency = a_ulWord[W::kFrequency];
    pResMem->ulBitsPerSample = a_ulWord[W::kBitsPerSample];
    pResMem->ulNbChannels = a_ulWord[W::kNbChannels];
    pResMem->bStream = a_ulWord[W::kStream];
    pResMem->ulDiskWord16 = a_ulWord[16];
    // The extensions count only when the sample loops: a decoded length of 1000 with an extension
    // of 200 gives a looped length of 1200, or 1000 without a loop.
    pResMem->ulLoopedDataSize = a_ulWord[W::kDataSize] + (bLoop ? a_ulWord[W::kLoopSizeExtension] : 0);
    pResMem->ulLoopedLength = a_ulWord[W::kDecodedLength] + (bLoop ? a_ulWord[W::kLoopLengthExtension] : 0);
    pResMem->eZip = a_ulWord[W::kZip];

    // The block ends up with one source of data: a file name and an offset into that file, or a
    // pointer into the bank's data with an empty name.
    if (pResMem->bStream) {
        // The name is copied up to its end and always terminated.
        const auto* pName = reinterpret_cast<const char*>(a_ulWord) + W::kFileNameByte;
        // The limit is one less than the destination, so a longer name is cut and the terminator
        // still fits.
        const size_t ulLength = strnlen(pName, sizeof(pResMem->szFileName) - 1);
        std::memcpy(pResMem->szFileName, pName, ulLength);
        pResMem->szFileName[ulLength] = '\0';
        pResMem->ulDataOffset = a_ulWord[W::kDataOffset];
        pResMem->pData = nullptr;
    } else {
        // The bank loader hands over only samples whose data lies inside the
        // bank's data.
        pResMem->pData = pDataBase ? pDataBase + a_ulWord[W::kDataOffset] : nullptr;
        pResMem->szFileName[0] = '\0';
    }
}

void RMAC::ReleaseResource(_SND_tdstBlockResourceMem* pResMem)
{
    // Clearing the type is all that releasing does. No sample data is freed, because pData only
    // points into data the caller supplied. Null is accepted.
    if (pResMem)
        pResMem->eType = 0;
}

int32_t RMAC::LoadResource(_SND_tdstBlockResourceDisk* pResDisk, _SND_tdstBlockResourceMem* pResMem,
                           const uint8_t* pDataBase)
{
    if (!PrepareResource(pResDisk, pResMem, pDataBase))
        return -1;
    // Returns the count from before this load, so the first success gives 0 and the next 1, while
    // -1 stays free to mean failure. ReleaseResource does not lower the count.
    return ms_lNbLoadedResources.fetch_add(1);
}

// ---------------------------------------------------------------------------
// Direct operations

int32_t RMAC::CreateHardwareVoice(void*)
{
    SND_M_CHECK_TEXT(false, "0", kSource, "no support for hardware mixing");
    return -1;
}

SndReal RMAC::GetResourceDuration(const _SND_tdstBlockResourceMem* pstSampleMem) const
{
    if (!SND_M_CHECK_TEXT(pstSampleMem, "pstSampleMem", kSource, "Invalid ressource."))
        return -SND_C_REAL_ONE;
    // Uses the looped length, so a looping sample includes its extension: 88200 frames at 44100 Hz
    // give 2 seconds. The negative value above marks a null block.
    return SND_fn_rRealFromFloat(static_cast<float>(pstSampleMem->ulLoopedLength) /
                                 static_cast<float>(pstSampleMem->ulFrequency));
}

void RMAC::GetResOutputFormat(const _SND_tdstBlockResourceMem* pstSampleMem, SndResOutputFormat* pFormat) const
{
    if (!SND_M_CHECK_TEXT(pstSampleMem && pFormat, "pstSampleMem && pFormat", kSource,
                          "GetResOutputFormat : Invalid Pointer"))
        return;
    // These are the resource's own depth, channels and rate, which may differ from the renderer's
    // output format.
    pFormat->ulBitsPerSample = pstSampleMem->ulBitsPerSample;
    pFormat->ulNbChannels = pstSampleMem->ulNbChannels;
    pFormat->ulFrequency = pstSampleMem->ulFrequency;
}

uint32_t RMAC::GetResourceDataSize(const _SND_tdstBlockResourceMem* pstSampleMem) const
{
    if (!SND_M_CHECK_TEXT(pstSampleMem, "pstSampleMem", kSource, "Invalid pointer."))
        return 0;
    // The plain size, without the loop extension that ulLoopedDataSize includes.
    return pstSampleMem->ulDataSize;
}

uint32_t RMAC::IsResourceLooped(const _SND_tdstBlockResourceMem* pstSampleMem) const
{
    if (!SND_M_CHECK_TEXT(pstSampleMem, "pstSampleMem", kSource, "Invalid pointer."))
        return 0;
    // Passed on as stored on disk, so callers should test for nonzero and not for 1.
    return pstSampleMem->bLoop;
}

uint32_t RMAC::GetResourceChannelCount(const _SND_tdstBlockResourceMem* pstSampleMem) const
{
    if (!SND_M_CHECK_TEXT(pstSampleMem, "pstSampleMem", kSource, "Invalid ressource."))
        return 0;
    return pstSampleMem->ulNbChannels;
}

uint32_t RMAC::IsToolResource(const _SND_tdstBlockResourceMem* pstSampleMem) const
{
    if (!SND_M_CHECK_TEXT(pstSampleMem, "pstSampleMem", kSource, "Invalid block res mem pointer."))
        return 0;
    // ConvertRes and PrepareSilence both leave bTool nonzero, so a zero here means the block was
    // not prepared by them. The stored flag is returned either way.
    SND_M_CHECK_TEXT(pstSampleMem->bTool, "pstSampleMem->bTool", kSource,
                     "Samples should have been converted to tool by RMAC::ConvertRes");
    return pstSampleMem->bTool;
}

int32_t RMAC::IsResourceTypePlayable(uint32_t ulType) const
{
    // The conditional binds more loosely than the ors, so the whole test selects 1 or 0.
    return ulType == TYPE_SAMPLE || ulType == TYPE_MULTITRACK || ulType == 9 ? 1 : 0;
}

int32_t RMAC::ConnectHardwareStreamTool(CTool*)
{
    SND_M_CHECK_TEXT(false, "0", kSource, "Hardware streaming tools not supported on Mac");
    return 0;
}

int32_t RMAC::DisconnectHardwareStreamTool(CTool*)
{
    SND_M_CHECK_TEXT(false, "0", kSource, "Hardware streaming tools not supported on Mac");
    return 0;
}

CTool* RMAC::CreateHardwareStreamTool(void*)
{
    SND_M_CHECK_TEXT(false, "0", kSource, "Hardware streaming tools not supported on Mac");
    // Null is the only answer, so a caller must be ready to go on without a tool.
    return nullptr;
}
