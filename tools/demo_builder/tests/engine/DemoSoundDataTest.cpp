// The demo's sound data in the real sound engine, on its paced null output:
// the project the builder wrote loads, the hall's bank set holds the music's
// event, and the hall's setting starts the music when the player arrives,
// which then plays on in real time, looping.

#include "toolarch/renderers/rmac/AudioOutput.h"

#include <ozm_snd/Instance.h>
#include <ozm_snd/Manager.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd/SoundLoader.h>

#include <base/FileManager.h>
#include <base/Loader.h>

#include <gtest/gtest.h>
#include <test_support/BuildPaths.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// The manager as the game starts it; this platform has nothing to add to the
// engine's start-up record.
class EngineManager : public snd::Manager {
public:
    using snd::Manager::Init;

protected:
    void InitSibbeStruct(_SND_tdstInitStruct*) override {}
};

class DemoSoundDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_PreviousOutput = SndAudioOutput::SetFactory(&SndAudioOutput::CreatePacedNullOutput);
        oxa::Loader::ReleaseCachedFiles();
        oxa::FileManager& files = oxa::FileManager::Instance();
        files.Unmount(snd::Manager::ms_pathAlias);
        const std::string soundFolder = std::string(test_support::BuildPath("DEMO_DATA_DIR")) + "/sound/";
        ASSERT_EQ(oxa::FileManager::MountOk,
                  files.Mount(snd::Manager::ms_pathAlias, files.NativeToVirtual(soundFolder.c_str()).c_str()));
    }
    void TearDown() override
    {
        m_Manager.DeInit();
        oxa::Loader::ReleaseCachedFiles();
        oxa::FileManager::Instance().Unmount(snd::Manager::ms_pathAlias);
        SndAudioOutput::SetFactory(m_PreviousOutput);
    }

    // Frames as the game runs them, for `milliseconds` of real time.
    void RunFor(uint32_t milliseconds)
    {
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(milliseconds)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto now = std::chrono::steady_clock::now();
            m_Manager.Sync(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count()),
                           ++m_Frame);
            last = now;
        }
    }

    EngineManager m_Manager;
    SndAudioOutput::Factory m_PreviousOutput = nullptr;
    uint32_t m_Frame = 0;
};

TEST_F(DemoSoundDataTest, TheHallsMusicStartsInTheHallAndPlaysOn)
{
    m_Manager.Init();
    ASSERT_TRUE(m_Manager.IsInitialized());
    m_Manager.GetLoader().Load("demo");
    snd::Sound* music = m_Manager.GetLoader().GetSound("hall_music");
    ASSERT_NE(nullptr, music);
    EXPECT_EQ(snd::Manager::Line0, music->GetLine()) << "the music line";

    m_Manager.ContextChange(1, 1, 10);
    EXPECT_FALSE(music->IsPlaying()) << "no music at the start node";

    // Entering the hall as the resource manager does: its bank set, then the
    // change of context.
    m_Manager.OnLoadContext(1, 1, 20, "w1_z01_n020");
    m_Manager.CommitBankSet();
    m_Manager.ContextChange(1, 1, 20);
    ASSERT_TRUE(music->IsPlaying());
    EXPECT_GT(music->GetLength(), 5.0f) << "the phrase the recipe writes";
    RunFor(400);
    ASSERT_EQ(1u, music->GetInstanceNumber());
    const snd::Instance* instance = music->GetInstance(0);
    EXPECT_TRUE(instance->IsPlaying());
    EXPECT_GT(instance->GetPosition(), 0.1f) << "the mix moves on through the music";
}

// The option pages' check boxes click as the player ticks or clears one:
// the two sounds the check box handler plays are in the data, and play on
// each page that has boxes.
TEST_F(DemoSoundDataTest, TheOptionPagesCheckBoxesClickWhenTickedAndCleared)
{
    m_Manager.Init();
    ASSERT_TRUE(m_Manager.IsInitialized());
    m_Manager.GetLoader().Load("demo");
    const struct {
        uint32_t node;
        const char* name;
    } pages[] = {{51, "w6_z06_n051"}, {61, "w6_z06_n061"}, {71, "w6_z06_n071"}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        m_Manager.OnLoadContext(6, 6, page.node, page.name);
        m_Manager.CommitBankSet();
        m_Manager.ContextChange(6, 6, page.node);
        for (const char* name : {"SFX_GL_Menu_Box_Check", "SFX_GL_Menu_Box_UnCheck"}) {
            snd::Sound* click = m_Manager.GetLoader().GetSound(name);
            ASSERT_NE(nullptr, click) << name;
            click->Play();
            EXPECT_TRUE(click->IsPlaying()) << name;
            RunFor(100);
        }
    }
}

} // namespace
