// A voice's mix against the plain per-frame sums it stands for: random
// samples, rates, positions, fades and type gains, chunk after chunk, the
// float sums and the voice's state compared bit for bit.

#include "support/EngineFixture.h"
#include "toolarch/managers/SndVoice.h"

#include <cstring>
#include <random>
#include <vector>

namespace {

using SndVoiceMixTest = EngineFixture;

// The state the mix changes, and what it applies.
struct PlainVoice {
    float fLeft = 1.0f;
    float fRight = 1.0f;
    double dStep = 1.0;
    double dPosition = 0.0;
    float fFade = 1.0f;
    float fFadeStep = 0.0f;
    bool bStopAtFadeEnd = false;
    bool bFinished = false;
};

// One frame after another, as the mix is defined: the two sample frames
// around the position (the loop's first after its last) interpolated
// linearly unless the position is whole, times the side's gain, times the
// fade and the type's gain at that frame.
void MixPlainly(PlainVoice& v, const std::vector<int16_t>& aValues, uint32_t ulChannels, float* pfOut,
                uint32_t ulFrames, float fTypeGain, float fTypeGainTo)
{
    if (v.bFinished)
        return;
    const uint64_t ullLength = aValues.size() / ulChannels;
    const float fTypeGainStep = ulFrames ? (fTypeGainTo - fTypeGain) / static_cast<float>(ulFrames) : 0.0f;
    for (uint32_t ulFrame = 0; ulFrame < ulFrames; ++ulFrame) {
        const auto ullIndex = static_cast<uint64_t>(v.dPosition);
        const int16_t* pA = &aValues[(ullIndex % ullLength) * ulChannels];
        const int16_t* pB = &aValues[((ullIndex + 1) % ullLength) * ulChannels];
        float fL = pA[0];
        float fR = pA[ulChannels - 1];
        const auto fFraction = static_cast<float>(v.dPosition - static_cast<double>(ullIndex));
        if (fFraction != 0.0f) {
            fL += (float(pB[0]) - fL) * fFraction;
            fR += (float(pB[ulChannels - 1]) - fR) * fFraction;
        }
        const float fGain = v.fFade * (fTypeGain + fTypeGainStep * static_cast<float>(ulFrame));
        pfOut[2 * ulFrame] += fL * v.fLeft * fGain;
        pfOut[2 * ulFrame + 1] += fR * v.fRight * fGain;
        v.dPosition += v.dStep;
        if (v.fFadeStep != 0.0f) {
            v.fFade += v.fFadeStep;
            if (v.fFade >= 1.0f) {
                v.fFade = 1.0f;
                v.fFadeStep = 0.0f;
            } else if (v.fFade <= 0.0f) {
                v.fFade = 0.0f;
                v.fFadeStep = 0.0f;
                if (v.bStopAtFadeEnd) {
                    v.bFinished = true;
                    return;
                }
            }
        }
    }
}

TEST_F(SndVoiceMixTest, MixesAsThePlainPerFrameSums)
{
    std::mt19937 random(124);
    auto uniform = [&random](double dLow, double dHigh) {
        return std::uniform_real_distribution<double>(dLow, dHigh)(random);
    };
    const double a_dSteps[] = {1.0, 1.0, 1.0, 0.5, 2.0, 32000.0 / 44100.0, 22050.0 / 44100.0 * 1.3};
    for (uint32_t ulCase = 0; ulCase < 120; ++ulCase) {
        const uint32_t ulChannels = 1 + random() % 2;
        // Loops as short as two frames cross the reader's window often.
        const uint32_t ulLength = ulCase % 4 == 0 ? 2 + random() % 6 : 2 + random() % 3000;
        std::vector<int16_t> aValues(size_t(ulLength) * ulChannels);
        for (int16_t& wValue : aValues)
            wValue = static_cast<int16_t>(random());
        const _SND_tdstBlockResourceMem* pSample = AddSample(1000 + ulCase, aValues, 44100, ulChannels);

        SndVoice stVoice;
        const char* szWhy = nullptr;
        ASSERT_TRUE(stVoice.Open(*pSample, true, &szWhy)) << (szWhy ? szWhy : "");
        PlainVoice stPlain;
        stPlain.fLeft = static_cast<float>(uniform(0.0, 1.0));
        stPlain.fRight = static_cast<float>(uniform(0.0, 1.0));
        stPlain.dStep = ulCase % 9 == 8 ? uniform(0.05, 4.0) : a_dSteps[random() % std::size(a_dSteps)];
        // Whole positions, and some between frames.
        stPlain.dPosition = ulCase % 3 == 0 ? double(random() % 5000) + uniform(0.0, 1.0) : double(random() % 5000);
        switch (random() % 4) {
        case 0: stPlain.fFade = static_cast<float>(uniform(0.0, 1.0)); break;
        case 1: // fading in
            stPlain.fFade = static_cast<float>(uniform(0.0, 0.5));
            stPlain.fFadeStep = static_cast<float>(uniform(1e-4, 1e-2));
            break;
        case 2: // fading out to the end
            stPlain.fFadeStep = -static_cast<float>(uniform(1e-4, 1e-2));
            stPlain.bStopAtFadeEnd = true;
            break;
        default: break;
        }
        stVoice.fLeft = stPlain.fLeft;
        stVoice.fRight = stPlain.fRight;
        stVoice.dStep = stPlain.dStep;
        stVoice.dPosition = stPlain.dPosition;
        stVoice.fFade = stPlain.fFade;
        stVoice.fFadeStep = stPlain.fFadeStep;
        stVoice.bStopAtFadeEnd = stPlain.bStopAtFadeEnd;

        float fTypeGain = static_cast<float>(uniform(0.0, 1.0));
        for (uint32_t ulChunk = 0; ulChunk < 24; ++ulChunk) {
            SCOPED_TRACE(testing::Message() << "case " << ulCase << " chunk " << ulChunk << " channels "
                                            << ulChannels << " length " << ulLength << " step " << stPlain.dStep);
            const uint32_t ulFrames = 1 + random() % 256;
            // The type's gain holds, or ramps up or down over the chunk.
            const float fTypeGainTo =
                random() % 3 == 0 ? static_cast<float>(uniform(0.0, 1.0)) : fTypeGain;
            std::vector<float> aMix(2 * ulFrames);
            for (float& fValue : aMix)
                fValue = static_cast<float>(uniform(-1000.0, 1000.0));
            std::vector<float> aPlain = aMix;
            stVoice.Mix(aMix.data(), ulFrames, fTypeGain, fTypeGainTo);
            MixPlainly(stPlain, aValues, ulChannels, aPlain.data(), ulFrames, fTypeGain, fTypeGainTo);
            ASSERT_EQ(std::memcmp(aMix.data(), aPlain.data(), aMix.size() * sizeof(float)), 0);
            ASSERT_EQ(std::memcmp(&stVoice.dPosition, &stPlain.dPosition, sizeof(double)), 0);
            ASSERT_EQ(std::memcmp(&stVoice.fFade, &stPlain.fFade, sizeof(float)), 0);
            ASSERT_EQ(stVoice.fFadeStep, stPlain.fFadeStep);
            ASSERT_EQ(stVoice.bFinished, stPlain.bFinished);
            fTypeGain = fTypeGainTo;
        }
    }
}

// Frames taken in place from a sample's memory and frames pulled through its
// decoder mix alike: the same data at an even address (read in place) and at
// an odd one (decoded into the reader's window), looping or not, at random
// steps, positions and fades, every chunk's sums and the voices' states
// compared bit for bit.
TEST_F(SndVoiceMixTest, MixesFramesInPlaceAsFramesPulled)
{
    std::mt19937 random(138);
    auto uniform = [&random](double dLow, double dHigh) {
        return std::uniform_real_distribution<double>(dLow, dHigh)(random);
    };
    const double a_dSteps[] = {1.0, 1.0, 0.5, 2.0, 48000.0 / 44100.0, 32000.0 / 44100.0, 700.0};
    for (uint32_t ulCase = 0; ulCase < 160; ++ulCase) {
        const uint32_t ulChannels = 1 + random() % 2;
        const bool bLoop = random() % 3 != 0;
        // Empty and one-frame samples, short loops crossing their seam often,
        // and long ones; a trailing partial frame now and then.
        const uint32_t ulLength = ulCase < 8 ? ulCase % 3 : ulCase % 4 == 0 ? 2 + random() % 6 : 2 + random() % 3000;
        const uint32_t ulBytes = ulLength * ulChannels * 2 + (random() % 5 == 0 ? 1 : 0);
        // One buffer holds the data twice: at an even offset and at an odd one.
        std::vector<uint8_t> aStore(2 * ulBytes + 8);
        for (uint32_t ulByte = 0; ulByte < ulBytes; ++ulByte)
            aStore[ulByte] = aStore[ulBytes + 3 + ulByte] = static_cast<uint8_t>(random());
        _SND_tdstBlockResourceMem a_stSample[2] = {};
        SndVoice a_stVoice[2];
        const double dStep = ulCase % 9 == 8 ? uniform(0.05, 4.0) : a_dSteps[random() % std::size(a_dSteps)];
        const double dPosition =
            ulCase % 3 == 0 ? double(random() % 5000) + uniform(0.0, 1.0) : double(random() % 5000);
        const float fLeft = static_cast<float>(uniform(0.0, 1.0));
        const float fRight = static_cast<float>(uniform(0.0, 1.0));
        const bool bFadeOut = random() % 4 == 0;
        const float fFadeStep = bFadeOut ? -static_cast<float>(uniform(1e-4, 1e-2)) : 0.0f;
        for (uint32_t ulCopy = 0; ulCopy < 2; ++ulCopy) {
            _SND_tdstBlockResourceMem& stSample = a_stSample[ulCopy];
            stSample.Id = 2000 + ulCase;
            stSample.eType = TYPE_SAMPLE;
            stSample.pData = aStore.data() + (ulCopy == 0 ? 0 : ulBytes + 3);
            stSample.ulDataSize = ulBytes;
            stSample.ulFrequency = 44100;
            stSample.ulBitsPerSample = 16;
            stSample.ulNbChannels = ulChannels;
            stSample.eZip = SAMPLE_PCM;
            SndVoice& stVoice = a_stVoice[ulCopy];
            const char* szWhy = nullptr;
            ASSERT_TRUE(stVoice.Open(stSample, bLoop, &szWhy)) << (szWhy ? szWhy : "");
            stVoice.fLeft = fLeft;
            stVoice.fRight = fRight;
            stVoice.dStep = dStep;
            stVoice.dPosition = dPosition;
            stVoice.fFadeStep = fFadeStep;
            stVoice.bStopAtFadeEnd = bFadeOut;
        }
        float fTypeGain = static_cast<float>(uniform(0.0, 1.0));
        for (uint32_t ulChunk = 0; ulChunk < 24; ++ulChunk) {
            SCOPED_TRACE(testing::Message() << "case " << ulCase << " chunk " << ulChunk << " channels "
                                            << ulChannels << " length " << ulLength << " loop " << bLoop
                                            << " step " << dStep);
            const uint32_t ulFrames = 1 + random() % 256;
            const float fTypeGainTo = random() % 3 == 0 ? static_cast<float>(uniform(0.0, 1.0)) : fTypeGain;
            std::vector<float> aInPlace(2 * ulFrames);
            for (float& fValue : aInPlace)
                fValue = static_cast<float>(uniform(-1000.0, 1000.0));
            std::vector<float> aPulled = aInPlace;
            a_stVoice[0].Mix(aInPlace.data(), ulFrames, fTypeGain, fTypeGainTo);
            a_stVoice[1].Mix(aPulled.data(), ulFrames, fTypeGain, fTypeGainTo);
            ASSERT_EQ(std::memcmp(aInPlace.data(), aPulled.data(), aInPlace.size() * sizeof(float)), 0);
            ASSERT_EQ(std::memcmp(&a_stVoice[0].dPosition, &a_stVoice[1].dPosition, sizeof(double)), 0);
            ASSERT_EQ(std::memcmp(&a_stVoice[0].fFade, &a_stVoice[1].fFade, sizeof(float)), 0);
            ASSERT_EQ(a_stVoice[0].bFinished, a_stVoice[1].bFinished);
            ASSERT_EQ(a_stVoice[0].GetPosition(), a_stVoice[1].GetPosition());
            fTypeGain = fTypeGainTo;
        }
    }
}

} // namespace
