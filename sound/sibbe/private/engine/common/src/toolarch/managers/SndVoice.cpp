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

void SndVoice::ReadFrame(uint32_t ulFrame, float& fLeftSample, float& fRightSample) const
{
    const uint8_t* pFrame = pSample->pData + static_cast<size_t>(ulFrame) * ulBytesPerFrame;
    SndGain::ReadFrame(pFrame, pSample->ulBitsPerSample, pSample->ulNbChannels, fLeftSample, fRightSample);
}

void SndVoice::Mix(float* pfOut, uint32_t ulFrames, float fTypeGainFrom, float fTypeGainTo)
{
    if (bFinished || bPaused || !pSample)
        return;
    const float fTypeGainStep = ulFrames ? (fTypeGainTo - fTypeGainFrom) / static_cast<float>(ulFrames) : 0.0f;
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
        uint32_t ulNext = ulIndex + 1;
        if (ulNext >= ulNbFrames)
            ulNext = bLoop ? 0 : ulIndex;
        float fLeftA, fRightA, fLeftB, fRightB;
        ReadFrame(ulIndex, fLeftA, fRightA);
        ReadFrame(ulNext, fLeftB, fRightB);
        const float fGain = fFade * (fTypeGainFrom + fTypeGainStep * static_cast<float>(ulFrame));
        pfOut[2 * ulFrame] += (fLeftA + (fLeftB - fLeftA) * fFraction) * fLeft * fGain;
        pfOut[2 * ulFrame + 1] += (fRightA + (fRightB - fRightA) * fFraction) * fRight * fGain;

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
