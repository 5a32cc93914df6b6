/*
 * Starts the sound engine without a real audio device for each test and stops it again afterwards.
 * SetUp registers a volume line and two object types, whose shared callback answers from Info and
 * logs each object in AskedObjects. AddSample and AddEvent build records that the fixture owns and
 * pass their addresses to the engine, and Render then plays the part of the audio device by
 * calling the renderer's callback. Teardown fails on any report still waiting, so a test that
 * provokes reports has to take them itself.
 */
#pragma once

#include "support/SndReports.h"
#include "toolarch/managers/SndManager.h"
#include "toolarch/renderers/rmac/AudioOutput.h"
#include "toolarch/renderers/rmac/RMAC.h"

#include <sibbe/SndInterface.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <deque>
#include <vector>

// What the object info callback of the fixture's types answers.
struct ObjectInfo {
    float fPitch = 1.0f;
    int32_t lPan = 64;
    float fVolume = 0.0f;
};

// A sample held in memory, as a loaded bank would leave it.
struct TestSample {
    std::vector<uint8_t> aData;
    // pData is set to point into aData, so a copy of this struct would still refer to the
    // original's bytes.
    _SND_tdstBlockResourceMem stMem{};
};

// The engine started on the null output: tests call the renderer's callback
// themselves. Samples and events are built in memory and entered in the
// engine's tables.
class EngineFixture : public ::testing::Test {
protected:
    static ObjectInfo& Info()
    {
        // Static because the callback is a plain function with no fixture to reach. The value
        // outlives a test, so SetUp resets it.
        static ObjectInfo s_stInfo;
        return s_stInfo;
    }

    // Objects the engine asked about, in order.
    static std::vector<SND_tdhSoundObject>& AskedObjects()
    {
        static std::vector<SND_tdhSoundObject> s_aObjects;
        return s_aObjects;
    }

    static void GetInfo(SND_tdhSoundObject hObject, intptr_t, float* pfPitch, int32_t* plPan, float* pfVolume)
    {
        AskedObjects().push_back(hObject);
        *pfPitch = Info().fPitch;
        *plPan = Info().lPan;
        *pfVolume = Info().fVolume;
    }

    void SetUp() override
    {
        SndReports::Clear();
        Info() = ObjectInfo{};
        AskedObjects().clear();
        // m_pfnOutput is read here, so a derived fixture that wants another output must change it
        // before calling this SetUp.
        m_pfnPreviousOutput = SndAudioOutput::SetFactory(m_pfnOutput);
        ASSERT_EQ(SND_fn_eInitSound(nullptr), 1);
        m_lLine = SND_fn_lAddSoundVolumeLine();
        _SND_tdstAllRetSoundObject stCallbacks{};
        stCallbacks.pfnGetInfo = &GetInfo;
        m_lType = SND_fn_lAddSoundObjectType(&stCallbacks, m_lLine);
        m_lOtherType = SND_fn_lAddSoundObjectType(&stCallbacks, m_lLine);
        ASSERT_GE(m_lType, 0);
        ASSERT_GE(m_lOtherType, 0);
    }

    void TearDown() override
    {
        // The engine stops while the samples and events it points to still exist, as the members
        // are destroyed only after TearDown. The report check comes last to include what the
        // shutdown itself reports.
        SND_fn_vDesInitSound();
        SndAudioOutput::SetFactory(m_pfnPreviousOutput);
        EXPECT_TRUE(SndReports::Take().empty());
    }

    // A 16-bit sample of the frames (mono) or frame pairs (stereo).
    const _SND_tdstBlockResourceMem* AddSample(uint32_t ulId, const std::vector<int16_t>& aValues,
                                               uint32_t ulRate = 44100, uint32_t ulChannels = 1)
    {
        TestSample& stSample = m_aSamples.emplace_back();
        stSample.aData.resize(aValues.size() * 2);
        std::memcpy(stSample.aData.data(), aValues.data(), stSample.aData.size());
        _SND_tdstBlockResourceMem& stMem = stSample.stMem;
        stMem.Id = ulId;
        stMem.eType = TYPE_SAMPLE;
        stMem.pData = stSample.aData.data();
        stMem.ulDataSize = static_cast<uint32_t>(stSample.aData.size());
        stMem.ulFrequency = ulRate;
        stMem.ulBitsPerSample = 16;
        stMem.ulNbChannels = ulChannels;
        stMem.eZip = SAMPLE_PCM;
        SndManager::Get()->AddSampleMemory(&stMem);
        return &stMem;
    }

    static std::vector<int16_t> Constant(int16_t wValue, size_t ulFrames) { return std::vector<int16_t>(ulFrames, wValue); }
    static std::vector<int16_t> Ramp(int16_t wStep, size_t ulFrames)
    {
        std::vector<int16_t> aValues(ulFrames);
        // The product is computed in 32 bits and then narrowed, so long ramps wrap: with a step of
        // 1000, frame 33 is 33000 and is stored as -32536.
        for (size_t ulFrame = 0; ulFrame < ulFrames; ++ulFrame)
            aValues[ulFrame] = static_cast<int16_t>(static_cast<int32_t>(ulFrame) * wStep);
        return aValues;
    }

    // An event of the given type; type 1 plays {resource, loop, dB, pitch}.
    _SND_tdstBlockEvent* AddEvent(uint32_t ulEditorId, uint32_t ulType, uint32_t ulWord2, bool bLoop = false,
                                  float fVolume = 0.0f, float fPitch = 1.0f, bool bLoaded = true)
    {
        _SND_tdstBlockEvent& stEvent = m_aEvents.emplace_back();
        stEvent = {};
        stEvent.a_ulWord[0] = ulEditorId;
        stEvent.a_ulWord[1] = ulType;
        stEvent.a_ulWord[2] = ulWord2;
        stEvent.a_ulWord[3] = bLoop ? 1 : 0;
        // The words are integers, so the floats are stored by their bits: 1.0f becomes 0x3F800000.
        // A plain conversion would store 1.
        stEvent.a_ulWord[4] = std::bit_cast<uint32_t>(fVolume);
        stEvent.a_ulWord[5] = std::bit_cast<uint32_t>(fPitch);
        // With bLoaded false the event exists but the engine is not told of it.
        if (bLoaded)
            SndManager::Get()->AddLoadedEvent(&stEvent);
        return &stEvent;
    }

    // Mixes whole 256-frame chunks through the renderer's callback; stereo.
    std::vector<int16_t> Render(uint32_t ulFrames)
    {
        // The buffer starts at 12345 rather than 0, so that frames the callback fails to write
        // cannot pass for silence.
        std::vector<int16_t> aOut(static_cast<size_t>(ulFrames) * 2, 12345);
        EXPECT_EQ(RMAC::OutputCallback(nullptr, aOut.data(), ulFrames, 0.0, RMAC::GetCurrent()), 0);
        return aOut;
    }

    SndAudioOutput::Factory m_pfnOutput = &SndAudioOutput::CreateNullOutput;
    int32_t m_lLine = -1;
    int32_t m_lType = -1;
    int32_t m_lOtherType = -1;

private:
    SndAudioOutput::Factory m_pfnPreviousOutput = nullptr;
    // Deques, because adding at the end leaves existing elements where they are. The engine and
    // the tests hold pointers to them, which a growing vector would invalidate.
    std::deque<TestSample> m_aSamples;
    std::deque<_SND_tdstBlockEvent> m_aEvents;
};
