#include "toolarch/managers/SndVoice.h"

#include "toolarch/decoders/SndDecoders.h"
#include "toolarch/streams/SndStreamedSample.h"
#include "toolarch/tools/SndGain.h"

#include <sibbe/SndBankRecords.h>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

bool SndVoice::IsPlayable(const _SND_tdstBlockResourceMem& stSample)
{
    const bool bHasData = stSample.eType == TYPE_SILENCE ||
                          (stSample.bStream ? stSample.szFileName[0] != '\0' : stSample.pData != nullptr);
    return bHasData && SndDecoders::IsDecodable(stSample);
}

bool SndVoice::Open(const _SND_tdstBlockResourceMem& stSample, bool bLooping, const char** pszWhy)
{
    pSample = &stSample;
    bLoop = bLooping;
    std::unique_ptr<SndFrameTool> pTool;
    if (stSample.bStream && stSample.eType == TYPE_SAMPLE) {
        // The streamed sample loops by itself: its reader sees one stream.
        std::unique_ptr<SndStreamedSample> pRing = SndStreamedSample::Open(stSample, bLooping, pszWhy);
        pStreamed = pRing.get();
        pTool = std::move(pRing);
        bLooping = false;
    } else {
        pTool = SndDecoders::Create(stSample, std::make_unique<SndMemorySource>(stSample.pData, stSample.ulDataSize),
                                    pszWhy);
    }
    if (!pTool)
        return false;
    pReader = std::make_unique<SndVoiceReader>(std::move(pTool), bLooping);
    return true;
}

void SndVoice::UpdateMix(float fLineVolume)
{
    const float fGain = SndGain::FromDb(fLineVolume + fObjectVolume + fEventVolume);
    SndGain::FromPan(lObjectPan, fLeft, fRight);
    fLeft *= fGain;
    fRight *= fGain;
    const double dRate = pSample ? static_cast<double>(pSample->ulFrequency) : SndGain::kOutputRate;
    dStep = static_cast<double>(fObjectPitch) * static_cast<double>(fEventPitch) * dRate / SndGain::kOutputRate;
}

void SndVoice::StartFade(float fSeconds, bool bIn)
{
    if (!(fSeconds > 0.0f)) {
        if (!bIn)
            bFinished = true;
        return;
    }
    const float fStep = 1.0f / (fSeconds * SndGain::kOutputRate);
    if (bIn) {
        fFade = 0.0f;
        fFadeStep = fStep;
    } else {
        fFadeStep = -fStep;
        bStopAtFadeEnd = true;
    }
}

float SndVoice::GetPosition() const
{
    if (!pSample || pSample->ulFrequency == 0)
        return 0.0f;
    const uint64_t ullPass = pReader ? pReader->GetPassLength() : 0;
    const double dInPass = ullPass ? std::fmod(dPosition, static_cast<double>(ullPass)) : dPosition;
    return static_cast<float>(std::floor(dInPass) / pSample->ulFrequency);
}

namespace {

// The frame at a position within a window, `pFrame` the one at its whole
// part: interpolated linearly towards the next frame, which on a whole frame
// (a pitch of 1 at the output rate) has no weight.
template <uint32_t ulChannels>
inline void FrameAt(const int16_t* pFrame, double dPosition, int64_t llIndex, float& fLeft, float& fRight)
{
    fLeft = pFrame[0];
    fRight = pFrame[ulChannels - 1];
    const auto fFraction = static_cast<float>(dPosition - static_cast<double>(llIndex));
    if (fFraction != 0.0f) {
        const float fLeftB = pFrame[ulChannels];
        const float fRightB = pFrame[2 * ulChannels - 1];
        fLeft += (fLeftB - fLeft) * fFraction;
        fRight += (fRightB - fRight) * fFraction;
    }
}

#if defined(__SSE2__)
// The low (or high) four of eight 16-bit values as floats: each value doubled
// into 32 bits and shifted back keeps its sign.
inline __m128 LowFourToFloats(__m128i wValues)
{
    return _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(wValues, wValues), 16));
}

inline __m128 HighFourToFloats(__m128i wValues)
{
    return _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(wValues, wValues), 16));
}
#endif

// Adds a stereo frame between two (`pFrame` the first, the second right after
// it) to an output frame: FrameAt's values times the side's gain times
// fGain, the same operations in the same order. With SSE2 both sides go
// together, each lane computing exactly what the scalar code does; on a
// whole frame the fraction's weight adds zero, which leaves the value as it
// is, as skipping it does.
inline void AddStereoFrameAt(const int16_t* pFrame, double dPosition, int64_t llIndex, float fLeftGain,
                             float fRightGain, float fGain, float* pfOut)
{
#if defined(__SSE2__)
    const __m128i wFrames = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pFrame));
    const __m128 fFrames = LowFourToFloats(wFrames);
    const __m128 fNext = _mm_movehl_ps(fFrames, fFrames);
    const __m128 fFraction = _mm_set1_ps(static_cast<float>(dPosition - static_cast<double>(llIndex)));
    const __m128 fValue = _mm_add_ps(fFrames, _mm_mul_ps(_mm_sub_ps(fNext, fFrames), fFraction));
    const __m128 fAdded =
        _mm_mul_ps(_mm_mul_ps(fValue, _mm_setr_ps(fLeftGain, fRightGain, 0.0f, 0.0f)), _mm_set1_ps(fGain));
    __m128 fOut = _mm_setzero_ps();
    fOut = _mm_loadl_pi(fOut, reinterpret_cast<const __m64*>(pfOut));
    _mm_storel_pi(reinterpret_cast<__m64*>(pfOut), _mm_add_ps(fOut, fAdded));
#else
    float fLeftA, fRightA;
    FrameAt<2>(pFrame, dPosition, llIndex, fLeftA, fRightA);
    pfOut[0] += fLeftA * fLeftGain * fGain;
    pfOut[1] += fRightA * fRightGain * fGain;
#endif
}

// Adds `ulCount` frames at the output rate, mono or stereo, to as many
// interleaved output frames: each value times its side's gain times fGain,
// the same operations in the same order as the plain loop at the end, which
// takes the frames SSE2 leaves. Left for itself, the compiler keeps the mono
// loop scalar (one value feeds two interleaved sums) and picks each stereo
// value's side gain anew.
template <uint32_t ulChannels>
inline void AddFrames(const int16_t* pFrame, uint32_t ulCount, float fLeftGain, float fRightGain, float fGain,
                      float* pfOut)
{
    uint32_t ul = 0;
#if defined(__SSE2__)
    const __m128 fSides = _mm_setr_ps(fLeftGain, fRightGain, fLeftGain, fRightGain);
    const __m128 fGains = _mm_set1_ps(fGain);
    for (; ul + 4 <= ulCount; ul += 4) {
        // The four frames' left and right values, two frames a register.
        __m128 fFirst;
        __m128 fSecond;
        const int16_t* pValues = pFrame + ulChannels * static_cast<size_t>(ul);
        if constexpr (ulChannels == 2) {
            const __m128i wValues = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pValues));
            fFirst = LowFourToFloats(wValues);
            fSecond = HighFourToFloats(wValues);
        } else {
            const __m128i wValues = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pValues));
            const __m128 fValues = LowFourToFloats(wValues);
            fFirst = _mm_unpacklo_ps(fValues, fValues);
            fSecond = _mm_unpackhi_ps(fValues, fValues);
        }
        float* pfPairs = pfOut + 2 * static_cast<size_t>(ul);
        _mm_storeu_ps(pfPairs, _mm_add_ps(_mm_loadu_ps(pfPairs), _mm_mul_ps(_mm_mul_ps(fFirst, fSides), fGains)));
        _mm_storeu_ps(pfPairs + 4,
                      _mm_add_ps(_mm_loadu_ps(pfPairs + 4), _mm_mul_ps(_mm_mul_ps(fSecond, fSides), fGains)));
    }
#endif
    for (; ul < ulCount; ++ul) {
        const int16_t* pValues = pFrame + ulChannels * static_cast<size_t>(ul);
        pfOut[2 * ul] += static_cast<float>(pValues[0]) * fLeftGain * fGain;
        pfOut[2 * ul + 1] += static_cast<float>(pValues[ulChannels - 1]) * fRightGain * fGain;
    }
}

} // namespace

inline bool SndVoice::MixFrame(float* pfOut, float fLeftValue, float fRightValue, float fTypeGain)
{
    const float fGain = fFade * fTypeGain;
    pfOut[0] += fLeftValue * fLeft * fGain;
    pfOut[1] += fRightValue * fRight * fGain;
    dPosition += dStep;
    if (fFadeStep != 0.0f) {
        fFade += fFadeStep;
        if (fFade >= 1.0f) {
            fFade = 1.0f;
            fFadeStep = 0.0f;
        } else if (fFade <= 0.0f) {
            fFade = 0.0f;
            fFadeStep = 0.0f;
            if (bStopAtFadeEnd) {
                bFinished = true;
                return false;
            }
        }
    }
    return true;
}

void SndVoice::Mix(float* pfOut, uint32_t ulFrames, float fTypeGain, float fTypeGainTo)
{
    if (bFinished || bPaused || !pSample || !pReader)
        return;
    const float fTypeGainStep = ulFrames ? (fTypeGainTo - fTypeGain) / static_cast<float>(ulFrames) : 0.0f;
    SndVoiceReader& rReader = *pReader;
    const bool bStereo = rReader.GetNbChannels() == 2;
    uint32_t ulFrame = 0;
    while (ulFrame < ulFrames) {
        const auto ullIndex = static_cast<uint64_t>(dPosition);
        if (!rReader.Reach(ullIndex)) {
            // The end, or data that stopped decoding: the mix goes on without it.
            bFinished = true;
            return;
        }
        // The frames whose next frame is in the window, in one loop per layout.
        const uint32_t ulDone = bStereo ? MixWindow<2>(pfOut, ulFrame, ulFrames, fTypeGain, fTypeGainStep)
                                        : MixWindow<1>(pfOut, ulFrame, ulFrames, fTypeGain, fTypeGainStep);
        if (bFinished)
            return;
        ulFrame += ulDone;
        if (ulDone > 0 || ulFrame == ulFrames)
            continue;
        // The last frame of a voice that does not loop: its next frame is itself.
        const auto fFraction = static_cast<float>(dPosition - static_cast<double>(ullIndex));
        float fLeftA, fRightA;
        rReader.ReadFrame(ullIndex, fLeftA, fRightA);
        if (fFraction != 0.0f) {
            float fLeftB, fRightB;
            rReader.ReadFrame(ullIndex + 1, fLeftB, fRightB);
            fLeftA += (fLeftB - fLeftA) * fFraction;
            fRightA += (fRightB - fRightA) * fFraction;
        }
        if (!MixFrame(pfOut + 2 * ulFrame, fLeftA, fRightA, fTypeGain + fTypeGainStep * static_cast<float>(ulFrame)))
            return;
        ++ulFrame;
    }
}

template <uint32_t ulChannels>
uint32_t SndVoice::MixWindow(float* pfOut, uint32_t ulFrame, uint32_t ulFrames, float fTypeGain, float fTypeGainStep)
{
    uint64_t ullFirst;
    uint64_t ullLast;
    const int16_t* pFrames = pReader->GetFrames(ullFirst, ullLast);
    // Positions stay far below 2^63 frames: the signed conversion is the
    // processor's own, the unsigned one is not.
    const auto llFirst = static_cast<int64_t>(ullFirst);
    const auto llLast = static_cast<int64_t>(ullLast);
    // The type's gain at every frame is then fTypeGain itself, and the fade
    // stays where it is.
    if (fFadeStep == 0.0f && fTypeGainStep == 0.0f)
        return MixSteady<ulChannels>(pfOut, ulFrame, ulFrames, pFrames, llFirst, llLast, fFade * fTypeGain);
    uint32_t ulDone = 0;
    for (; ulFrame < ulFrames; ++ulFrame, ++ulDone) {
        const auto llIndex = static_cast<int64_t>(dPosition);
        if (llIndex > llLast || llIndex < llFirst)
            break;
        float fLeftA, fRightA;
        FrameAt<ulChannels>(pFrames + (llIndex - llFirst) * ulChannels, dPosition, llIndex, fLeftA, fRightA);
        if (!MixFrame(pfOut + 2 * ulFrame, fLeftA, fRightA, fTypeGain + fTypeGainStep * static_cast<float>(ulFrame)))
            return ulDone + 1;
    }
    return ulDone;
}

template <uint32_t ulChannels>
uint32_t SndVoice::MixSteady(float* pfOut, uint32_t ulFrame, uint32_t ulFrames, const int16_t* pFrames,
                             int64_t llFirst, int64_t llLast, float fGain)
{
    // The voice's values in locals: the output's stores could otherwise be
    // taken to change them, and every frame would reload them. The sums are
    // the same as MixFrame's, in the same order.
    const float fLeftGain = fLeft;
    const float fRightGain = fRight;
    const double dStepNow = dStep;
    double dPositionNow = dPosition;
    float* pfFrame = pfOut + 2 * static_cast<size_t>(ulFrame);
    const uint32_t ulWanted = ulFrames - ulFrame;

    // At the output rate from a whole frame (a pitch of 1 at 44100 Hz, the
    // common case), every frame is a sample frame as it is, and the position
    // advances by whole frames, exactly, well below 2^52 frames.
    constexpr double kExactFrames = 4503599627370496.0; // 2^52
    if (dStepNow == 1.0 && dPositionNow >= 0.0 && dPositionNow < kExactFrames &&
        dPositionNow == static_cast<double>(static_cast<int64_t>(dPositionNow))) {
        const auto llIndex = static_cast<int64_t>(dPositionNow);
        if (llIndex > llLast || llIndex < llFirst)
            return 0;
        const uint32_t ulCount = static_cast<uint32_t>(std::min<int64_t>(ulWanted, llLast - llIndex + 1));
        const int16_t* pFrame = pFrames + (llIndex - llFirst) * ulChannels;
        AddFrames<ulChannels>(pFrame, ulCount, fLeftGain, fRightGain, fGain, pfFrame);
        dPosition = dPositionNow + static_cast<double>(ulCount);
        return ulCount;
    }

    const auto mixFrame = [&](uint32_t ulDone, int64_t llIndex) {
        const int16_t* pFrame = pFrames + (llIndex - llFirst) * ulChannels;
        if constexpr (ulChannels == 2) {
            AddStereoFrameAt(pFrame, dPositionNow, llIndex, fLeftGain, fRightGain, fGain, pfFrame + 2 * ulDone);
        } else {
            float fLeftA, fRightA;
            FrameAt<ulChannels>(pFrame, dPositionNow, llIndex, fLeftA, fRightA);
            pfFrame[2 * ulDone] += fLeftA * fLeftGain * fGain;
            pfFrame[2 * ulDone + 1] += fRightA * fRightGain * fGain;
        }
        dPositionNow += dStepNow;
    };
    uint32_t ulDone = 0;
    // The frames whose position, moving forwards, stays at or below the
    // window's last by the product's estimate need no check of their index:
    // the true limit is a whole frame further, and the sums drift from the
    // product by far less while positions stay below 2^40 and runs short.
    constexpr double kSmallPositions = 1099511627776.0; // 2^40
    constexpr uint32_t kShortRun = 1u << 16;
    if (dStepNow > 0.0 && dPositionNow >= static_cast<double>(llFirst) && dPositionNow < kSmallPositions &&
        ulWanted <= kShortRun) {
        const double dRoom = (static_cast<double>(llLast) - dPositionNow) / dStepNow;
        const uint32_t ulSafe = dRoom >= static_cast<double>(ulWanted) ? ulWanted
                                : dRoom > 0.0                         ? static_cast<uint32_t>(dRoom)
                                                                      : 0;
        for (; ulDone < ulSafe; ++ulDone)
            mixFrame(ulDone, static_cast<int64_t>(dPositionNow));
    }
    for (; ulDone < ulWanted; ++ulDone) {
        const auto llIndex = static_cast<int64_t>(dPositionNow);
        if (llIndex > llLast || llIndex < llFirst)
            break;
        mixFrame(ulDone, llIndex);
    }
    dPosition = dPositionNow;
    return ulDone;
}
