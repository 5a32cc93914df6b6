// The engine's mix of a full output buffer: 64 voices into 2560 frames, of
// samples at the output rate and of samples resampled to it, against a plain
// float mixing loop doing the same sums (and, resampled, the same linear
// interpolation), and against the buffer's own duration (58 ms), which the
// mix must stay far below.

#include "toolarch/managers/SndManager.h"
#include "toolarch/renderers/rmac/AudioOutput.h"
#include "toolarch/renderers/rmac/RMAC.h"

#include <sibbe/SndInterface.h>

#include <RatioBenchmark.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kVoices = 64;
constexpr uint32_t kFrames = RMAC::kFramesPerBuffer;
constexpr uint32_t kSampleFrames = 44100;
// The rate of the resampled rows' sample: every output frame falls between
// two of its frames.
constexpr uint32_t kResampledRate = 32000;
constexpr double kBudgetNanoseconds = 1.0e9 * kFrames / 44100.0;

void GetInfo(SND_tdhSoundObject hObject, intptr_t, float* pfPitch, int32_t* plPan, float* pfVolume)
{
    *pfPitch = 1.0f;
    *plPan = static_cast<int32_t>(hObject % 128);
    *pfVolume = -12.0f;
}

// Starts the engine on the null output with one object type whose objects
// answer `pfnGetInfo`; the type.
int32_t StartOnNullOutput(SND_tdpfnRetObjectInfo pfnGetInfo)
{
    SndAudioOutput::SetFactory(&SndAudioOutput::CreateNullOutput);
    SND_fn_eInitSound(nullptr);
    const int32_t lLine = SND_fn_lAddSoundVolumeLine();
    _SND_tdstAllRetSoundObject stCallbacks{};
    stCallbacks.pfnGetInfo = pfnGetInfo;
    return SND_fn_lAddSoundObjectType(&stCallbacks, lLine);
}

// Loads a 16-bit PCM sample over `aData` and an event playing it looped at
// 0 dB and pitch 1, both under `ulId`.
void LoadLoopedSample(uint32_t ulId, const std::vector<int16_t>& aData, uint32_t ulRate, uint32_t ulChannels,
                      _SND_tdstBlockResourceMem& stSample, _SND_tdstBlockEvent& stEvent)
{
    stSample.Id = ulId;
    stSample.eType = TYPE_SAMPLE;
    stSample.pData = reinterpret_cast<const uint8_t*>(aData.data());
    stSample.ulDataSize = static_cast<uint32_t>(aData.size() * 2);
    stSample.ulFrequency = ulRate;
    stSample.ulBitsPerSample = 16;
    stSample.ulNbChannels = ulChannels;
    stSample.eZip = SAMPLE_PCM;
    SndManager::Get()->AddSampleMemory(&stSample);
    stEvent.a_ulWord[0] = ulId;
    stEvent.a_ulWord[1] = 1;
    stEvent.a_ulWord[2] = ulId;
    stEvent.a_ulWord[3] = 1;
    stEvent.a_ulWord[4] = std::bit_cast<uint32_t>(0.0f);
    stEvent.a_ulWord[5] = std::bit_cast<uint32_t>(1.0f);
    SndManager::Get()->AddLoadedEvent(&stEvent);
}

// The engine on the null output, playing 64 looped mono samples of one rate.
class RunningEngine {
public:
    explicit RunningEngine(uint32_t ulRate)
    {
        const int32_t lType = StartOnNullOutput(&GetInfo);
        m_aData.resize(kSampleFrames);
        for (uint32_t ulFrame = 0; ulFrame < kSampleFrames; ++ulFrame)
            m_aData[ulFrame] = static_cast<int16_t>(10000.0 * std::sin(ulFrame * 0.05));
        LoadLoopedSample(1, m_aData, ulRate, 1, m_stSample, m_stEvent);
        for (uint32_t ulVoice = 0; ulVoice < kVoices; ++ulVoice)
            SND_fn_lSendSoundRequest(static_cast<SND_tdhSoundObject>(ulVoice * 5), lType, &m_stEvent, 0, 0.0f,
                                     SND_kFadeLinear, 0);
        m_aOut.resize(2 * kFrames);
    }
    ~RunningEngine() { SND_fn_vDesInitSound(); }

    void Mix() { RMAC::OutputCallback(nullptr, m_aOut.data(), kFrames, 0.0, RMAC::GetCurrent()); }
    const std::vector<int16_t>& GetSamples() const { return m_aData; }
    int16_t* GetOut() { return m_aOut.data(); }

private:
    std::vector<int16_t> m_aData;
    std::vector<int16_t> m_aOut;
    _SND_tdstBlockResourceMem m_stSample{};
    _SND_tdstBlockEvent m_stEvent{};
};

// The peer: each voice's 16-bit samples, the ones the engine reads, times its
// two gains added into a float buffer, then held to 16 bits; at the output
// rate in runs up to the sample's end, each a loop the compiler vectorises. At another rate than the output's, each
// output frame interpolates linearly between the two sample frames around a
// position that advances by the rates' ratio.
class FloatLoop {
public:
    FloatLoop(const std::vector<int16_t>& aSamples, uint32_t ulRate, int16_t* pOut)
        : m_aSamples(aSamples), m_dStep(double(ulRate) / 44100.0), m_pOut(pOut), m_aMix(2 * kFrames),
          m_aPositions(kVoices, 0.0)
    {
    }

    void Mix()
    {
        std::fill(m_aMix.begin(), m_aMix.end(), 0.0f);
        for (uint32_t ulVoice = 0; ulVoice < kVoices; ++ulVoice) {
            const float fLeft = 0.25f, fRight = 0.2f + 0.01f * ulVoice;
            if (m_dStep == 1.0)
                MixWhole(ulVoice, fLeft, fRight);
            else
                MixResampled(ulVoice, fLeft, fRight);
        }
        for (uint32_t ulSample = 0; ulSample < 2 * kFrames; ++ulSample)
            m_pOut[ulSample] = static_cast<int16_t>(std::clamp(m_aMix[ulSample], -32768.0f, 32767.0f));
        benchmark::DoNotOptimize(m_pOut);
    }

private:
    void MixWhole(uint32_t ulVoice, float fLeft, float fRight)
    {
        // In runs up to the loop's end, each run one loop without a branch.
        auto ulPosition = static_cast<uint32_t>(m_aPositions[ulVoice]);
        for (uint32_t ulDone = 0; ulDone < kFrames;) {
            const uint32_t ulRun = std::min(kFrames - ulDone, kSampleFrames - ulPosition);
            AddMonoRun(m_aSamples.data() + ulPosition, ulRun, fLeft, fRight, m_aMix.data() + 2 * size_t(ulDone));
            ulDone += ulRun;
            ulPosition += ulRun;
            if (ulPosition == kSampleFrames)
                ulPosition = 0;
        }
        m_aPositions[ulVoice] = ulPosition;
    }

    static void AddMonoRun(const int16_t* pwValues, uint32_t ulCount, float fLeft, float fRight, float* pfOut)
    {
        for (uint32_t ulFrame = 0; ulFrame < ulCount; ++ulFrame) {
            const float fSample = pwValues[ulFrame];
            pfOut[2 * ulFrame] += fSample * fLeft;
            pfOut[2 * ulFrame + 1] += fSample * fRight;
        }
    }

    void MixResampled(uint32_t ulVoice, float fLeft, float fRight)
    {
        double dPosition = m_aPositions[ulVoice];
        for (uint32_t ulFrame = 0; ulFrame < kFrames; ++ulFrame) {
            const auto ulIndex = static_cast<uint32_t>(dPosition);
            const auto fFraction = static_cast<float>(dPosition - ulIndex);
            const float fA = m_aSamples[ulIndex];
            const float fB = m_aSamples[ulIndex + 1 == kSampleFrames ? 0 : ulIndex + 1];
            const float fSample = fA + (fB - fA) * fFraction;
            m_aMix[2 * ulFrame] += fSample * fLeft;
            m_aMix[2 * ulFrame + 1] += fSample * fRight;
            dPosition += m_dStep;
            if (dPosition >= kSampleFrames)
                dPosition -= kSampleFrames;
        }
        m_aPositions[ulVoice] = dPosition;
    }

    const std::vector<int16_t>& m_aSamples;
    const double m_dStep;
    int16_t* m_pOut;
    std::vector<float> m_aMix;
    std::vector<double> m_aPositions;
};

void BM_MixAgainstFloatLoop(benchmark::State& state, uint32_t ulRate)
{
    RunningEngine engine(ulRate);
    FloatLoop peer(engine.GetSamples(), ulRate, engine.GetOut());
    oxa::bench::CompareWithPeer(state, 0.6, [&] { engine.Mix(); }, [&] { peer.Mix(); });
}
BENCHMARK_CAPTURE(BM_MixAgainstFloatLoop, Whole, 44100)
    ->Name("Ratio/SndMix/64VoicesInto2560Frames/FloatLoop")
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_MixAgainstFloatLoop, Resampled, kResampledRate)
    ->Name("Ratio/SndMix/64ResampledVoicesInto2560Frames/FloatLoop")
    ->Iterations(20);

void BM_MixAgainstBudget(benchmark::State& state)
{
    RunningEngine engine(kResampledRate);
    oxa::bench::CompareWithLimit(state, kBudgetNanoseconds, [&] { engine.Mix(); });
}
BENCHMARK(BM_MixAgainstBudget)->Name("Ratio/SndMix/64ResampledVoicesInto2560Frames/Budget")->Iterations(20);

// Real voices: 64 looping stereo samples of one second each, every one its
// own data, at -12 dB in the centre, mixed for ten seconds of output, against
// a plain loop over the same 64 buffers of 16-bit frames.
constexpr uint32_t kDistinctVoices = 64;
constexpr uint32_t kTenSecondsOfBuffers = (10 * 44100 + kFrames - 1) / kFrames;
constexpr float kDistinctVolume = -12.0f;

void GetCentredInfo(SND_tdhSoundObject, intptr_t, float* pfPitch, int32_t* plPan, float* pfVolume)
{
    *pfPitch = 1.0f;
    *plPan = 64;
    *pfVolume = kDistinctVolume;
}

// One second of stereo frames at the rate, different for every voice: two
// tones of the voice's own pitches under a little noise of its own.
std::vector<int16_t> MakeDistinctSample(uint32_t ulVoice, uint32_t ulRate)
{
    std::vector<int16_t> aFrames(2 * static_cast<size_t>(ulRate));
    uint32_t ulNoise = 0x9E3779B9u * (ulVoice + 1);
    const double dLeft = 0.01 + 0.0007 * ulVoice;
    const double dRight = 0.013 + 0.0005 * ulVoice;
    for (uint32_t ulFrame = 0; ulFrame < ulRate; ++ulFrame) {
        ulNoise = ulNoise * 1664525u + 1013904223u;
        const double dNoise = static_cast<double>(ulNoise >> 20) - 2048.0;
        aFrames[2 * ulFrame] = static_cast<int16_t>(7000.0 * std::sin(ulFrame * dLeft) + dNoise);
        aFrames[2 * ulFrame + 1] = static_cast<int16_t>(7000.0 * std::sin(ulFrame * dRight) - dNoise);
    }
    return aFrames;
}

// The engine on the null output, playing 64 looped stereo samples of one
// rate, each its own.
class DistinctEngine {
public:
    explicit DistinctEngine(uint32_t ulRate) : m_aSamples(kDistinctVoices), m_aEvents(kDistinctVoices)
    {
        const int32_t lType = StartOnNullOutput(&GetCentredInfo);
        m_aData.reserve(kDistinctVoices);
        for (uint32_t ulVoice = 0; ulVoice < kDistinctVoices; ++ulVoice) {
            m_aData.push_back(MakeDistinctSample(ulVoice, ulRate));
            LoadLoopedSample(100 + ulVoice, m_aData.back(), ulRate, 2, m_aSamples[ulVoice], m_aEvents[ulVoice]);
            SND_fn_lSendSoundRequest(static_cast<SND_tdhSoundObject>(ulVoice + 1), lType, &m_aEvents[ulVoice], 0,
                                     0.0f, SND_kFadeLinear, 0);
        }
        m_aOut.resize(2 * kFrames);
    }
    ~DistinctEngine() { SND_fn_vDesInitSound(); }
    DistinctEngine(const DistinctEngine&) = delete;
    DistinctEngine& operator=(const DistinctEngine&) = delete;

    void Mix()
    {
        for (uint32_t ulBuffer = 0; ulBuffer < kTenSecondsOfBuffers; ++ulBuffer)
            RMAC::OutputCallback(nullptr, m_aOut.data(), kFrames, 0.0, RMAC::GetCurrent());
        benchmark::DoNotOptimize(m_aOut.data());
    }
    const std::vector<std::vector<int16_t>>& GetData() const { return m_aData; }

private:
    std::vector<std::vector<int16_t>> m_aData;
    std::vector<_SND_tdstBlockResourceMem> m_aSamples;
    std::vector<_SND_tdstBlockEvent> m_aEvents;
    std::vector<int16_t> m_aOut;
};

// The peer: the same 64 buffers of 16-bit frames the engine reads, each
// times its gain added into a 2560-frame float block (resampled: interpolated linearly
// between the two frames around a position advancing by the rates' ratio),
// then rounded to 16 bits and held at the limits.
class DistinctFloatLoop {
public:
    DistinctFloatLoop(const std::vector<std::vector<int16_t>>& aData, uint32_t ulRate)
        : m_ulSampleFrames(ulRate), m_dStep(double(ulRate) / 44100.0), m_fGain(std::pow(10.0f, kDistinctVolume / 20.0f)),
          m_aBuffers(aData), m_aMix(2 * kFrames), m_aOut(2 * kFrames), m_aPositions(aData.size(), 0.0)
    {
    }

    void Mix()
    {
        for (uint32_t ulBuffer = 0; ulBuffer < kTenSecondsOfBuffers; ++ulBuffer)
            MixBlock();
    }

private:
    void MixBlock()
    {
        std::fill(m_aMix.begin(), m_aMix.end(), 0.0f);
        for (size_t ulVoice = 0; ulVoice < m_aBuffers.size(); ++ulVoice) {
            if (m_dStep == 1.0)
                MixWhole(ulVoice);
            else
                MixResampled(ulVoice);
        }
        for (uint32_t ulSample = 0; ulSample < 2 * kFrames; ++ulSample)
            m_aOut[ulSample] = static_cast<int16_t>(std::lrint(std::clamp(m_aMix[ulSample], -32768.0f, 32767.0f)));
        benchmark::DoNotOptimize(m_aOut.data());
    }

    void MixWhole(size_t ulVoice)
    {
        // In runs up to the loop's end: each run one contiguous sum.
        const int16_t* pwFrames = m_aBuffers[ulVoice].data();
        const float fGain = m_fGain;
        auto ulPosition = static_cast<uint32_t>(m_aPositions[ulVoice]);
        float* pfMix = m_aMix.data();
        for (uint32_t ulDone = 0; ulDone < kFrames;) {
            const uint32_t ulRun = std::min(kFrames - ulDone, m_ulSampleFrames - ulPosition);
            const int16_t* pwRun = pwFrames + 2 * static_cast<size_t>(ulPosition);
            float* pfOut = pfMix + 2 * static_cast<size_t>(ulDone);
            for (uint32_t ulSample = 0; ulSample < 2 * ulRun; ++ulSample)
                pfOut[ulSample] += static_cast<float>(pwRun[ulSample]) * fGain;
            ulDone += ulRun;
            ulPosition += ulRun;
            if (ulPosition == m_ulSampleFrames)
                ulPosition = 0;
        }
        m_aPositions[ulVoice] = ulPosition;
    }

    void MixResampled(size_t ulVoice)
    {
        const int16_t* pwFrames = m_aBuffers[ulVoice].data();
        double dPosition = m_aPositions[ulVoice];
        for (uint32_t ulFrame = 0; ulFrame < kFrames; ++ulFrame) {
            const auto ulIndex = static_cast<uint32_t>(dPosition);
            const auto fFraction = static_cast<float>(dPosition - ulIndex);
            const uint32_t ulNext = ulIndex + 1 == m_ulSampleFrames ? 0 : ulIndex + 1;
            for (uint32_t ulSide = 0; ulSide < 2; ++ulSide) {
                const float fA = pwFrames[2 * ulIndex + ulSide];
                const float fB = pwFrames[2 * ulNext + ulSide];
                m_aMix[2 * ulFrame + ulSide] += (fA + (fB - fA) * fFraction) * m_fGain;
            }
            dPosition += m_dStep;
            if (dPosition >= m_ulSampleFrames)
                dPosition -= m_ulSampleFrames;
        }
        m_aPositions[ulVoice] = dPosition;
    }

    const uint32_t m_ulSampleFrames;
    const double m_dStep;
    const float m_fGain;
    const std::vector<std::vector<int16_t>>& m_aBuffers;
    std::vector<float> m_aMix;
    std::vector<int16_t> m_aOut;
    std::vector<double> m_aPositions;
};

// Per output buffer of 2560 frames.
void BM_DistinctMixAgainstFloatLoop(benchmark::State& state, uint32_t ulRate)
{
    DistinctEngine engine(ulRate);
    DistinctFloatLoop peer(engine.GetData(), ulRate);
    oxa::bench::CompareWithPeer(state, 0.6, [&] { engine.Mix(); }, [&] { peer.Mix(); }, kTenSecondsOfBuffers);
}
BENCHMARK_CAPTURE(BM_DistinctMixAgainstFloatLoop, Whole, 44100)
    ->Name("Ratio/SndMix/64DistinctStereoVoicesFor10s/FloatLoop")
    ->Iterations(9);
BENCHMARK_CAPTURE(BM_DistinctMixAgainstFloatLoop, Resampled, 48000)
    ->Name("Ratio/SndMix/64DistinctStereo48kHzVoicesFor10s/FloatLoop")
    ->Iterations(9);

} // namespace
