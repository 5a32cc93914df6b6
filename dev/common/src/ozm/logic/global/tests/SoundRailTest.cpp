/*
 * Emits the cursor and video signals an AiSoundRail listens to, then checks which sounds it starts
 * and at what volume. The fixture builds a lever rail, a scripted clip and three sounds; Start
 * makes the object from init text, activates it and runs one frame. From there a test plays the
 * player and the video through Grab, MoveTo, Release and ShowFrame, so no real playback is needed.
 * Results are read from GetCurrentVolume, IsSilenced and the sounds' instance numbers. The sounds
 * belong to the fixture and outlive an object that is replaced within a test.
 */
#include "FlowWorld.h"
#include "ScriptedVideoSource.h"
#include "world/Rails.h"

#include <ozm_ai_global/AiSoundRail.h>
#include <ozm_ai_global/Init.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/PanelOptimizer.h>
#include <ozm_tavik/SoundResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoManager.h>

#include <ozm_snd/Instance.h>
#include <ozm_snd/Manager.h>
#include <ozm_snd/Sound.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiSoundRail;

// A lever: the rail "global.lever", a video "global.clip" of ten frames,
// the looping sound "global.loop" over frames 2 to 8, the one-shot "click"
// at frame 3 forwards and "clack" at frame 3 backwards, and the shared
// tuning (play over past 50 %, fades of 0.2 and 0.3, a window of 100 ms).
class SoundRailTest : public FlowWorld {
protected:
    // The scripted source goes in before the world and the clip exist, and TearDown takes it out
    // again only after the world is gone. The tuning variables are added before Enter, so they are
    // in place when the node is entered.
    void SetUp() override
    {
        tavik::VideoSource::Install(&m_Source);
        FlowWorld::SetUp();
        ai::InitAi_global();
        tavik::Autoloader::GetSingletonInstance()->SetEnabled(tavik::Autoloader::kSoundLoaderClass, true);
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        // 1.5 of 2.5 is 0.6, which lies between the two limits, 50 and 70, that the restart test
        // compares.
        snd_test::RecordingEngine::Get().eventLength = 2.5f; // heard at 1.5: 60 % through
        m_Rail = ai_test::AddRail(*this, "lever");
        // A fatal failure leaves SetUp here and gtest then skips the test body, so no test runs
        // with a null rail or clip.
        ASSERT_NE(nullptr, m_Rail);
        m_Clip = new tavik::Video();
        m_Clip->SetName("clip");
        m_Clip->FileName("clips/clip.bik");
        Manager()->GetGlobalContext()->AddResource(m_Clip);
        // This step decides whether the rail reacts at all: the mute test at the end adds a video
        // without it, and neither moves nor frames have an effect there.
        m_Clip->Initialize();
        m_Clip->FrameRate(25.0f);
        for (const char* name : {"loop", "click", "clack"})
            AddSound(name);
        StateVariable("soundrail.m_beforePlayOver", ozm_base::Any(uint32_t(50)));
        StateVariable("soundrail.m_fadeInValue", ozm_base::Any(0.2f));
        StateVariable("soundrail.m_fadeOutValue", ozm_base::Any(0.3f));
        StateVariable("soundrail.m_timeCheckDistance", ozm_base::Any(uint32_t(100)));
        Enter();
    }
    // The rail object goes first, while the rail, clip and signals it was activated on still
    // exist. The sounds go last, because the resources in the world were given their raw
    // addresses.
    void TearDown() override
    {
        m_Object.reset();
        FlowWorld::TearDown();
        tavik::VideoSource::Install(nullptr);
        tavik::VideoManager::DestroySingletonInstance();
        tavik::PanelOptimizer::DestroySingletonInstance();
        m_Sounds.clear();
    }
    void AddSound(const char* name)
    {
        // Held by pointer so that a growing vector leaves the sounds where they are; the
        // SoundResource below receives the raw address.
        m_Sounds.push_back(std::make_unique<snd::Sound>(name, 1, 1));
        m_Sounds.back()->Init();
        Add(new tavik::SoundResource(name, m_Sounds.back().get()), name);
    }
    // Throws on an unknown name, which gtest reports as a failure of the test, since there is no
    // sound a reference could name.
    snd::Sound& SoundNamed(const std::string& name)
    {
        for (auto& sound : m_Sounds)
            if (name == sound->GetName())
                return *sound;
        throw std::runtime_error(name);
    }
    uint32_t Plays(const char* name) { return SoundNamed(name).GetInstanceNumber(); }

    static constexpr const char* kInit = "m_soundLooping.m_startFrame(u32, 2)\n"
                                         "m_soundLooping.m_endFrame(u32, 8)\n"
                                         "m_soundLooping.m_sound(string, global.loop)\n"
                                         "m_hotspotRail(string, NULL)\n"
                                         "m_rail(string, global.lever)\n"
                                         "m_video(string, global.clip)\n"
                                         "m_deplacementTolerence(f32, 0.04)\n"
                                         "m_distanceVolumeMax(f32, 0.08)\n"
                                         "m_volumeMinSlow(f32, -20)\n"
                                         "m_nbFrameMaxVolume(u32, 10)\n"
                                         "m_forward.size(u32, 1)\n"
                                         "m_forward.item[0].m_frame(u32, 3)\n"
                                         "m_forward.item[0].m_sound(string, global.click)\n"
                                         "m_backward.size(u32, 1)\n"
                                         "m_backward.item[0].m_frame(u32, 3)\n"
                                         "m_backward.item[0].m_sound(string, global.clack)\n";

    // The reference returned is good until m_Object is reset or Start is called again, as both
    // destroy the object behind it.
    AiSoundRail& Start(const std::string& init = kInit)
    {
        m_Object = Make<AiSoundRail>(init);
        m_Object->OnActivate();
        Step(16); // the first frame
        return *m_Object;
    }
    void Grab() { ai::CursorGetSignalGrabRail().Emit(m_Rail); }
    // Emits the change signal with the new position; the helper itself does not touch the control
    // point stored in the rail.
    void MoveTo(float position) { ai::CursorGetSignalRailControlPointChanged(ai::ResPtr("global.lever")).Emit(m_Rail, position); }
    void Release(float position) { ai::CursorGetSignalRailReleased(ai::ResPtr("global.lever")).Emit(m_Rail, position); }
    void ShowFrame(uint32_t frame) { ai::VideoGetSignalFrameChange(ai::ResPtr("global.clip")).Emit(m_Clip, frame); }
    // The engine hears what was started.
    static void Hear() { snd::Manager::GetSingletonInstance()->Sync(10, 1); }

    tavik_test::ScriptedSource m_Source;
    tavik::RailResource* m_Rail = nullptr;
    tavik::Video* m_Clip = nullptr;
    std::vector<std::unique_ptr<snd::Sound>> m_Sounds;
    std::unique_ptr<AiSoundRail> m_Object;
};

TEST_F(SoundRailTest, TheVolumeLawsStayWithinSilenceAndFullVolume)
{
    const AiSoundRail& rail = Start();
    struct Case {
        float distance;
        float volume;
    };
    // The values fit half of the 20 dB range times log10 of the way from 0.04 to 0.08. A distance
    // of 0.06 is halfway, so 10 * log10(0.5) = -3.0103, and 0.0404 is a hundredth of the way, so
    // -20. At 0.0401 the law would give about -26 and the configured minimum of -20 holds it.
    const Case drags[] = {
        {0.09f, 0.0f}, {0.08f, 0.0f}, {0.06f, -3.0103f}, {0.0404f, -20.0f}, {0.0401f, -20.0f},
    };
    for (const Case& c : drags)
        EXPECT_NEAR(c.volume, rail.DragVolume(c.distance), 1e-3f) << c.distance;
    struct Run {
        uint32_t frames;
        float volume;
    };
    // The same law over m_nbFrameMaxVolume: 5 of 10 frames give -3.0103 and 1 of 10 gives -10.
    // Zero frames have no logarithm and count as silence, -96, which is below the configured -20.
    const Run runs[] = {{11, 0.0f}, {10, 0.0f}, {5, -3.0103f}, {1, -10.0f}, {0, -96.0f}};
    for (const Run& c : runs)
        EXPECT_NEAR(c.volume, rail.RunVolume(c.frames), 1e-3f) << c.frames;

    // A quietest volume beyond silence is held to it.
    std::string loud = kInit;
    loud.replace(loud.find("-20"), 3, "-400");
    // Destroys the first object before the second is built, so the two never listen side by side.
    // The reference rail is dead from here on.
    m_Object.reset();
    const AiSoundRail& deep = Start(loud);
    EXPECT_FLOAT_EQ(-96.0f, deep.DragVolume(0.0401f));
    EXPECT_FLOAT_EQ(-96.0f, deep.RunVolume(1));
    EXPECT_FLOAT_EQ(-400.0f, deep.GetVolumeMinSlow()) << "as configured";
}

TEST_F(SoundRailTest, DraggingPlaysTheLoopAtTheDragVolumeAndHoldingStillSilencesIt)
{
    AiSoundRail& rail = Start();
    const float from = ai::CursorRailGetControlPointPosition(ai::ResPtr("global.lever"));
    Grab();
    MoveTo(from + 0.06f);
    Step(16);
    EXPECT_NEAR(-3.0103f, rail.GetCurrentVolume(), 1e-3f);
    ShowFrame(2);
    EXPECT_EQ(1u, Plays("loop"));
    EXPECT_FALSE(rail.IsSilenced());
    Hear();
    ShowFrame(3);
    EXPECT_EQ(1u, Plays("loop")) << "started once";
    EXPECT_EQ(1u, Plays("click"));
    // Still for longer than the window: the moves leave it, the loop fades.
    for (int i = 0; i < 8; ++i)
        Step(16);
    // Eight steps of 16 ms make 128 ms, past the window of 100 ms set in m_timeCheckDistance.
    EXPECT_TRUE(rail.IsSilenced());
    EXPECT_NEAR(-3.0103f, rail.GetCurrentVolume(), 1e-3f) << "holding still keeps the volume";
    // Fast moves play at full volume.
    MoveTo(from + 0.3f);
    Step(16);
    EXPECT_FLOAT_EQ(0.0f, rail.GetCurrentVolume());
    // Outside the range the loop fades out.
    ShowFrame(4);
    // Frame 4 was inside the loop's range of 2 to 8, so this step crosses its end.
    ShowFrame(9);
    EXPECT_TRUE(rail.IsSilenced());
}

// There is no Grab in this test: one-shots follow the frames alone. Each ShowFrame is compared
// with the frame shown before it, so what counts is whether frame 3 was passed and in which
// direction.
TEST_F(SoundRailTest, OneShotsPlayOnceForwardsAndBackwardsButNotOnAWrap)
{
    Start();
    ShowFrame(2);
    ShowFrame(3);
    EXPECT_EQ(1u, Plays("click"));
    ShowFrame(3);
    ShowFrame(4);
    EXPECT_EQ(1u, Plays("click")) << "the frame seen last is not played again";
    ShowFrame(2);
    EXPECT_EQ(1u, Plays("clack"));
    EXPECT_EQ(1u, Plays("click"));
    ShowFrame(ai::VideoGetLastFrame(ai::ResPtr("global.clip")));
    EXPECT_EQ(2u, Plays("click")) << "a jump forwards plays what it passes";
    // Going from the last frame to 1 also passes frame 3 downwards, but it is how a looping video
    // starts over, so clack stays at one.
    ShowFrame(1);
    EXPECT_EQ(1u, Plays("clack")) << "a restart from the last frame is no move back";
}

TEST_F(SoundRailTest, APlayingSoundIsRestartedOnlyPastThePlayOverPercentage)
{
    for (const auto& [percentage, plays] : {std::pair{50u, 2u}, {70u, 1u}}) {
        ai::VariableSetValue(ai::ResPtr("global.state.soundrail.m_beforePlayOver"), percentage);
        // The sound outlives the rail object, so an instance left from the first pass would still
        // be playing in the second and change its result.
        SoundNamed("click").Stop();
        Start();
        ShowFrame(2);
        ShowFrame(3);
        Hear(); // heard 60 % through
        // Steps back over frame 3, which sounds clack, so that the next ShowFrame(3) is a forward
        // pass again.
        ShowFrame(2);
        const uint32_t before = Plays("click");
        ShowFrame(3);
        // The play already contained in before is added back by the + 1. At 60 % heard, a limit of
        // 50 allows the restart, two plays, and a limit of 70 refuses it, one play. Taking the
        // difference keeps the first pass out of the second.
        EXPECT_EQ(plays, Plays("click") - before + 1) << percentage;
        m_Object.reset();
    }
}

TEST_F(SoundRailTest, TheRunAfterReleaseTakesItsVolumeFromTheFramesLeft)
{
    AiSoundRail& rail = Start();
    Grab();
    MoveTo(0.2f);
    Step(16);
    Release(0.2f);
    EXPECT_FLOAT_EQ(0.0f, rail.GetCurrentVolume());
    // From frame 2 to frame 7 leaves five of the ten frames of m_nbFrameMaxVolume, the halfway
    // value of the run law.
    ai::VideoPlay(ai::ResPtr("global.clip"), 2, 7);
    ShowFrame(2);
    EXPECT_NEAR(-3.0103f, rail.GetCurrentVolume(), 1e-3f) << "five frames to run";
    // The end of the movement silences the loop.
    ai::CursorGetSignalMoveToFinished(ai::ResPtr("global.lever")).Emit(m_Rail);
    EXPECT_FLOAT_EQ(-96.0f, rail.GetCurrentVolume());
}

TEST_F(SoundRailTest, BlockedFrameChangesAreHeardOnlyDuringADrag)
{
    Start();
    m_Object->BlockFrameChange(false);
    ShowFrame(2);
    ShowFrame(3);
    EXPECT_EQ(0u, Plays("click")) << "even unblocked, the handler stays off until a grab";
    Grab();
    ShowFrame(4);
    // The way from 4 back to 2 passes frame 3 with the handler switched on by the grab.
    ShowFrame(2);
    EXPECT_EQ(1u, Plays("clack"));
}

TEST_F(SoundRailTest, TheCommandActsOnSoundRailsOnly)
{
    // SetUp has already entered the node, so the object is added now and the node entered again to
    // create it under the name the command uses.
    AddLogic("AiSoundRail", "lever_sound", kInit);
    Enter();
    EXPECT_EQ("", CommandError("AiSoundRailBlockFrameChange(w6_z01_n021.lever_sound, true)"));
    EXPECT_NE(std::string::npos,
              CommandError("AiSoundRailBlockFrameChange(w6_z01_n021.lever_sound, yes)").find("oxaBool string"));
    EXPECT_NE("", CommandError("AiSoundRailBlockFrameChange(w6_z01_n021.door, true)")) << "a test logic object";
}

TEST_F(SoundRailTest, WithoutAnInitialisedVideoTheObjectStaysMute)
{
    auto* raw = new tavik::Video();
    raw->SetName("raw");
    Manager()->GetGlobalContext()->AddResource(raw);
    std::string init = kInit;
    // 11 is the length of global.clip, and the key m_video is the one place where that name
    // occurs.
    init.replace(init.find("global.clip"), 11, "global.raw");
    Start(init);
    Grab();
    MoveTo(0.3f);
    Step(16);
    EXPECT_FLOAT_EQ(0.0f, m_Object->GetCurrentVolume());
    // ShowFrame is tied to global.clip, so the signal of the raw video is emitted by hand. Frame 3
    // would sound click and lies in the loop's range if the rail were listening.
    ai::VideoGetSignalFrameChange(ai::ResPtr("global.raw")).Emit(raw, 3);
    EXPECT_EQ(0u, Plays("click"));
    EXPECT_EQ(0u, Plays("loop"));
}

} // namespace
} // namespace ai_logic_test
