// Feeds arbitrary files to the sound data's loading, from a folder of the
// run as the game's sound folder: a project, the bank its sets name, and a
// streamed sample's file. The engine runs on the null output; each bank set
// of a project that reads is loaded through the asynchronous commands, every
// event is played and mixed through the renderer's callback (streamed samples
// are filled by the synchronisation, as the game's frames fill them), and the
// set is unloaded. The data may be refused or fail to play with a report;
// anything else (a crash, a leak, a read outside a file) is a bug.
//
// Input: bytes 0-1 and 2-3 are the lengths (little-endian, cut to what
// there is) of the project ("game.prj") and of the bank (written as "a.bnk"
// and "b.bnk") that follow; the rest is the streamed file ("stream.ogg").
//
// Build and run (clang with libFuzzer), from the top of the tree:
//   CC=clang CXX=clang++ tools/build build-fuzz -DOXA_FUZZ=ON -DOXA_BUILD_TESTS=OFF -DOXA_BUILD_BENCHMARKS=OFF
//   build-fuzz/sound/sibbe/fuzz_sibbe_SndBankSetFuzz -max_total_time=300 sound/sibbe/fuzz/seeds/fuzz_sibbe_SndBankSetFuzz

#include "data/SndData.h"
#include "toolarch/managers/SndManager.h"
#include "toolarch/renderers/rmac/AudioOutput.h"
#include "toolarch/renderers/rmac/RMAC.h"

#include <sibbe/SndInterface.h>

#include <base/FileManager.h>

#include <test_support/TempFolder.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void GetInfo(SND_tdhSoundObject, intptr_t, float* pfPitch, int32_t* plPan, float* pfVolume)
{
    *pfPitch = 1.0f;
    *plPan = 64;
    *pfVolume = 0.0f;
}

// The engine of the run on the null output, the folder mounted as its sound
// folder, and a type of sound object to play events with.
class Engine {
public:
    Engine()
    {
        oxa::FileManager::Instance().Mount("/sound/", m_Folder.Virtual().c_str());
        SndAudioOutput::SetFactory(&SndAudioOutput::CreateNullOutput);
        SND_fn_eInitSound(nullptr);
        _SND_tdstAllRetSoundObject stCallbacks{};
        stCallbacks.pfnGetInfo = &GetInfo;
        m_lType = SND_fn_lAddSoundObjectType(&stCallbacks, SND_fn_lAddSoundVolumeLine());
        SND_fn_vSetMasterDirectory("/sound/");
    }
    ~Engine()
    {
        SND_fn_vDesInitSound();
        oxa::FileManager::Instance().Unmount("/sound/");
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void Write(const char* szName, const uint8_t* pData, size_t ulSize) const
    {
        m_Folder.WriteText(szName, std::string(reinterpret_cast<const char*>(pData), ulSize));
    }
    int32_t GetType() const { return m_lType; }

private:
    oxa::test::TempFolder m_Folder{"sibbe-bankset-fuzz"};
    int32_t m_lType = -1;
};

// Synchronises until the command's test leaves its busy answer, or long
// after a load of the fuzzer's small files could take.
template <class Test>
int32_t Wait(Test&& test, int32_t lBusy)
{
    int32_t lState = test();
    for (int iStep = 0; iStep < 2000 && lState == lBusy; ++iStep) {
        SND_fn_vSynchroASyncLoad();
        lState = test();
    }
    return lState;
}

void Mix()
{
    std::vector<int16_t> awOut(2 * 256);
    for (int iChunk = 0; iChunk < 8; ++iChunk) {
        SND_fn_vSynchroSound();
        RMAC::OutputCallback(nullptr, awOut.data(), 256, 0.0, RMAC::GetCurrent());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Engine engine;
    if (size < 4 || size > (1u << 20))
        return 0;
    const uint8_t* pRest = data + 4;
    const size_t ulRest = size - 4;
    const size_t ulFirstCut = std::min<size_t>(ulRest, data[0] | (data[1] << 8));
    const size_t ulSecondCut = std::min<size_t>(ulRest, ulFirstCut + (data[2] | (data[3] << 8)));
    engine.Write("game.prj", pRest, ulFirstCut);
    engine.Write("a.bnk", pRest + ulFirstCut, ulSecondCut - ulFirstCut);
    engine.Write("b.bnk", pRest + ulFirstCut, ulSecondCut - ulFirstCut);
    engine.Write("stream.ogg", pRest + ulSecondCut, ulRest - ulSecondCut);

    if (SND_fn_bInitDataLoadSnd("game") != 1)
        return 0;
    const SndProject& rProject = SndManager::Get()->GetData().GetProject();
    // The names are copied: unloading must not depend on the project's
    // tables, which another load replaces.
    std::vector<std::string> aSets;
    for (const SndProject::BankSet& rSet : rProject.GetBankSets())
        aSets.emplace_back(rSet.szName);
    std::vector<uint32_t> aEditorIds;
    for (const SndProject::Event& rEvent : rProject.GetEvents())
        aEditorIds.push_back(rEvent.ulEditorId);

    SND_tdhSoundObject hObject = 1;
    for (const std::string& strSet : aSets) {
        const SND_tdhBankSetRequest hLoad = SND_fn_hLoadBankSetASync(strSet.c_str(), 1);
        SND_fn_vCommitDeferredASyncBankSetCommands();
        Wait([&] { return SND_fn_eTestLoadBankSet(hLoad); }, SND_kBankSetLoading);
        for (const uint32_t ulEditorId : aEditorIds) {
            if (_SND_tdstBlockEvent* pEvent = SND_fn_hGetSoundEventHandleFromEditorId(ulEditorId))
                SND_fn_lSendSoundRequest(hObject++, engine.GetType(), pEvent, 0, 0.0f, SND_kFadeLinear, 0);
        }
        Mix();
        for (SND_tdhSoundObject hPlayed = 1; hPlayed < hObject; ++hPlayed)
            SND_fn_vKillSoundObject(hPlayed, engine.GetType());
        Mix();
        const SND_tdhBankSetRequest hUnload = SND_fn_hUnLoadBankSetASync(strSet.c_str(), 1);
        SND_fn_vCommitDeferredASyncBankSetCommands();
        Wait([&] { return SND_fn_eTestUnLoadBankSet(hUnload); }, SND_kBankSetUnloading);
    }
    return 0;
}
