#include "toolarch/managers/SndVoice.h"

#include "toolarch/tools/SndGain.h"

#include <sibbe/SndBankRecords.h>

#include <cmath>

bool SndVoice::IsPlayable(const _SND_tdstBlockResourceMem& stSample)
{
    return stSample.eType == TYPE_SAMPLE && stSample.pData && !stSample.bStream && stSample.eZip == SAMPLE_PCM &&
           (stSample.ulBitsPerSample == 8 || stSample.ulBitsPerSample == 16) &&
           (stSample.ulNbChannels == 1 || stSample.ulNbChannels == 2) && stSample.ulFrequency > 0;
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
    return static_cast<float>(std::floor(dPosition) / pSample->ulFrequency);
}

void SndVoice::Mix(float* pfOut, uint32_t ulFrames, float fTypeGainFrom, float fTypeGainTo)
{
    if (bFinished || bPaused || !pSample)
        return;
    const float fTypeGainStep = ulFrames ? (fTypeGainTo - fTypeGainFrom) / static_cast<float>(ulFrames) : 0.0f;
    // The sample's layout is fixed for the whole call: one loop per layout.
    const bool bStereo = pSample->ulNbChannels == 2;
    if (pSample->ulBitsPerSample == 16)
        bStereo ? MixFrames<16, 2>(pfOut, ulFrames, fTypeGainFrom, fTypeGainStep)
                : MixFrames<16, 1>(pfOut, ulFrames, fTypeGainFrom, fTypeGainStep);
    else
        bStereo ? MixFrames<8, 2>(pfOut, ulFrames, fTypeGainFrom, fTypeGainStep)
                : MixFrames<8, 1>(pfOut, ulFrames, fTypeGainFrom, fTypeGainStep);
}

template <uint32_t ulBits, uint32_t ulChannels>
void SndVoice::MixFrames(float* pfOut, uint32_t ulFrames, float fTypeGain, float fTypeGainStep)
{
    constexpr uint32_t ulFrameBytes = ulBits / 8 * ulChannels;
    const uint8_t* pData = pSample->pData;
    for (uint32_t ulFrame = 0; ulFrame < ulFrames; ++ulFrame) {
        if (dPosition >= ulNbFrames) {
            if (!bLoop || ulNbFrames == 0) {
                bFinished = true;
                return;
            }
            dPosition = std::fmod(dPosition, static_cast<double>(ulNbFrames));
        }
        const auto ulIndex = static_cast<uint32_t>(dPosition);
        const auto fFraction = static_cast<float>(dPosition - ulIndex);
        float fLeftA, fRightA;
        SndGain::ReadFrame(pData + static_cast<size_t>(ulIndex) * ulFrameBytes, ulBits, ulChannels, fLeftA, fRightA);
        // On a whole frame (a pitch of 1 at the output rate) the next frame
        // has no weight.
        if (fFraction != 0.0f) {
            uint32_t ulNext = ulIndex + 1;
            if (ulNext >= ulNbFrames)
                ulNext = bLoop ? 0 : ulIndex;
            float fLeftB, fRightB;
            SndGain::ReadFrame(pData + static_cast<size_t>(ulNext) * ulFrameBytes, ulBits, ulChannels, fLeftB, fRightB);
            fLeftA += (fLeftB - fLeftA) * fFraction;
            fRightA += (fRightB - fRightA) * fFraction;
        }
        const float fGain = fFade * (fTypeGain + fTypeGainStep * static_cast<float>(ulFrame));
        pfOut[2 * ulFrame] += fLeftA * fLeft * fGain;
        pfOut[2 * ulFrame + 1] += fRightA * fRight * fGain;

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
                    return;
                }
            }
        }
    }
}
