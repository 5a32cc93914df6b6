#pragma once

#include "data/SndData.h"
#include "support/EngineFixture.h"

#include <sibbe/SndDataWriter.h>

#include <test_support/TempFolder.h>

#include <base/FileManager.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

// A bank of 16-bit mono samples: each sample id i has the values given, and
// each event plays one sample.
struct TestBank {
    SndBankWriter stWriter;

    TestBank& Sample(uint32_t ulId, const std::vector<int16_t>& aValues, uint32_t ulRate = 44100)
    {
        SndSampleSpec stSample;
        stSample.ulId = ulId;
        stSample.ulRate = ulRate;
        stSample.ulDecodedLength = static_cast<uint32_t>(aValues.size());
        stSample.aData.resize(aValues.size() * 2);
        std::memcpy(stSample.aData.data(), aValues.data(), stSample.aData.size());
        stWriter.AddSample(stSample);
        return *this;
    }
    TestBank& Play(uint32_t ulEditorId, uint32_t ulResourceId, bool bLoop = false)
    {
        stWriter.AddPlayEvent(ulEditorId, ulResourceId, bLoop);
        return *this;
    }
};

// The engine on the null output with "/sound/" on a folder of the test's own:
// tests write projects and banks there and load them through the engine's
// C interface, on the game's files and streams.
class DataFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ASSERT_EQ(oxa::FileManager::MountOk, oxa::FileManager::Instance().Mount("/sound/", m_Folder.Virtual().c_str()));
    }

    void TearDown() override
    {
        EngineFixture::TearDown();
        oxa::FileManager::Instance().Unmount("/sound/");
    }

    // Writes a file under the sound folder ("/sound/<name>").
    void Write(const std::string& strName, const std::vector<uint8_t>& aBytes) const
    {
        m_Folder.WriteText(strName, std::string(aBytes.begin(), aBytes.end()));
    }

    static SndData& Data() { return SndManager::Get()->GetData(); }

    // Queues the command, commits it and synchronises until it is over (or
    // far longer than it may take); the last answer of the test.
    static int32_t LoadSet(const char* szName)
    {
        const SND_tdhBankSetRequest hSet = SND_fn_hLoadBankSetASync(szName, 1);
        SND_fn_vCommitDeferredASyncBankSetCommands();
        return Wait([&] { return SND_fn_eTestLoadBankSet(hSet); }, SND_kBankSetLoading);
    }
    static int32_t UnloadSet(const char* szName)
    {
        const SND_tdhBankSetRequest hSet = SND_fn_hUnLoadBankSetASync(szName, 1);
        SND_fn_vCommitDeferredASyncBankSetCommands();
        return Wait([&] { return SND_fn_eTestUnLoadBankSet(hSet); }, SND_kBankSetUnloading);
    }
    template <class Test>
    static int32_t Wait(Test&& test, int32_t lBusy)
    {
        int32_t lState = test();
        for (int iStep = 0; iStep < 100000 && lState == lBusy; ++iStep) {
            SND_fn_vSynchroASyncLoad();
            lState = test();
        }
        return lState;
    }

    SND_tdhSoundRequest Play(uint32_t ulEditorId)
    {
        return SND_fn_lSendSoundRequest(1, m_lType, SND_fn_hGetSoundEventHandleFromEditorId(ulEditorId), 0, 0.0f,
                                        SND_kFadeLinear, 0);
    }

    // The mono samples of the left channel of a render.
    std::vector<int16_t> RenderLeft(uint32_t ulFrames)
    {
        const std::vector<int16_t> aOut = Render(ulFrames);
        std::vector<int16_t> aLeft(ulFrames);
        for (uint32_t ulFrame = 0; ulFrame < ulFrames; ++ulFrame)
            aLeft[ulFrame] = aOut[2 * ulFrame];
        return aLeft;
    }

    oxa::test::TempFolder m_Folder{"sibbe-data"};
};
