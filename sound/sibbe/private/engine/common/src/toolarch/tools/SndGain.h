#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// Gains the mix applies, shared by request voices and client buffers.
namespace SndGain {

constexpr float kSilentDb = -96.0f;
constexpr int32_t kPanCentre = 64;
constexpr int32_t kPanMax = 127;
constexpr float kOutputRate = 44100.0f;

// dB to an amplitude factor; -96 dB and below are silent.
inline float FromDb(float fDb)
{
    if (!(fDb > kSilentDb))
        return 0.0f;
    return std::pow(10.0f, fDb / 20.0f);
}

// Pan 0 to 127, 64 the centre: the side away from the pan loses gain
// linearly, the other keeps it.
inline void FromPan(int32_t lPan, float& fLeft, float& fRight)
{
    fLeft = 1.0f;
    fRight = 1.0f;
    if (lPan < kPanCentre)
        fRight = static_cast<float>(lPan < 0 ? 0 : lPan) / 64.0f;
    else if (lPan > kPanCentre)
        fLeft = static_cast<float>(kPanMax - (lPan > kPanMax ? kPanMax : lPan)) / 63.0f;
}

// A float sum to a 16-bit sample, rounded and held at the limits.
inline int16_t ToSample(float fValue)
{
    if (!(fValue > -32768.0f))
        return fValue == fValue ? int16_t{-32768} : int16_t{0};
    if (fValue >= 32767.0f)
        return 32767;
    return static_cast<int16_t>(std::lrint(fValue));
}

// One frame of 8-bit (unsigned) or 16-bit PCM, 1 or 2 channels, in 16-bit
// units; a mono frame feeds both sides.
inline void ReadFrame(const uint8_t* pFrame, uint32_t ulBitsPerSample, uint32_t ulNbChannels, float& fLeft,
                      float& fRight)
{
    float a_fValue[2] = {0.0f, 0.0f};
    for (uint32_t ulChannel = 0; ulChannel < ulNbChannels && ulChannel < 2; ++ulChannel) {
        if (ulBitsPerSample == 16) {
            int16_t wValue;
            std::memcpy(&wValue, pFrame + 2 * ulChannel, sizeof(wValue));
            a_fValue[ulChannel] = wValue;
        } else {
            a_fValue[ulChannel] = (static_cast<float>(pFrame[ulChannel]) - 128.0f) * 256.0f;
        }
    }
    fLeft = a_fValue[0];
    fRight = ulNbChannels == 2 ? a_fValue[1] : a_fValue[0];
}

} // namespace SndGain
