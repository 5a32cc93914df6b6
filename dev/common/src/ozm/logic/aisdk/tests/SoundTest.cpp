/*
 * Drives the sound and sequence functions both directly and as text commands, against a small
 * resource tree and an engine that records its calls. Results are read back from the sound
 * objects, from the mixer, from signals or from the list of recorded engine calls. Tests that
 * compare the whole list empty it first, so that it holds nothing but their own calls. Loading of
 * sounds is a shared switch: with it on, a wrong handle raises an exception, and with it off,
 * sound calls do nothing and return defaults. Sequences ignore the switch.
 */
#include "world/BlockWorld.h"
#include "world/Listener.h"

#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Sound.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/NevraNodeResource.h>
#include <ozm_tavik/SequenceResource.h>
#include <ozm_tavik/SoundResource.h>

#include <ozm_snd/Instance.h>
#include <ozm_snd/Manager.h>
#include <ozm_snd/Sequence.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd/SoundTracer.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;

// The block world with the sound and sequence commands, the sounds "door"
// and "bell" under "shared.sound", "rain" in the global context, a
// sequence "shared.sound.sequence.theme" and a scene node "global.lamp".
// Sound loading is switched on unless a test switches it off.
class SoundTest : public BlockWorld {
protected:
    // The base class goes first, because the tree below is added to the contexts of its Manager().
    void SetUp() override
    {
        BlockWorld::SetUp();
        snd_test::RecordingEngine& engine = snd_test::RecordingEngine::Get();
        engine.eventHandle = 0x5000;
        // The length that SoundGetLength reports in the tests.
        engine.eventLength = 2.5f;
        ai::RegisterCommandsSound();
        ai::RegisterCommandsSequence();
        SoundLoading(true);

        auto* loader = tavik::ContainerResource::Create();
        loader->SetName("sound");
        loader->AddChild(Sound("door"));
        loader->AddChild(Sound("bell"));
        auto* sequences = tavik::ContainerResource::Create();
        sequences->SetName("sequence");
        // The sequence is handed over with its unique_ptr, so it belongs to the resource, unlike
        // the sounds, which m_Sounds keeps.
        auto* theme = new tavik::SequenceResource("theme", std::make_unique<snd::Sequence>("theme"));
        sequences->AddChild(theme);
        loader->AddChild(sequences);
        Manager()->GetSharedContext()->AddResource(loader);
        Manager()->GetGlobalContext()->AddResource(Sound("rain"));
        auto* lamp = new tavik::NevraNodeResource();
        lamp->SetName("lamp");
        Manager()->GetGlobalContext()->AddResource(lamp);
        // Drops the calls recorded while setting up, so that tests do not find them in their
        // lists.
        engine.Take();
    }
    void TearDown() override
    {
        BlockWorld::TearDown();
        // The resources went with the world; their sounds go after them. The
        // sound layer's trace of the sequences is kept process-wide until
        // cleared.
        m_Sounds.clear();
        snd::SoundTracerDebugOutput::GetDefault().Clear();
    }

    // The switch sits on the Autoloader singleton and outlives a test. SetUp turns it on again
    // each time, so a test may leave it off.
    static void SoundLoading(bool on)
    {
        tavik::Autoloader::GetSingletonInstance()->SetEnabled(tavik::Autoloader::kSoundLoaderClass, on);
    }
    // The resource gets a plain pointer while m_Sounds keeps the sound. The sound must therefore
    // outlive the resource, which is why TearDown clears m_Sounds only after the world is gone.
    tavik::SoundResource* Sound(const char* name)
    {
        m_Sounds.push_back(std::make_unique<snd::Sound>(name, 1, 1));
        m_Sounds.back()->Init();
        return new tavik::SoundResource(name, m_Sounds.back().get());
    }
    // Looks the path up on each call, so after a rename it needs the new path. The cast is
    // unchecked: the path must name an existing sound resource.
    snd::Sound& SoundOf(const char* path)
    {
        return *static_cast<tavik::SoundResource*>(tavik::Resource::GetResource(path))->GetSound();
    }
    static snd::Manager& Mix() { return *snd::Manager::GetSingletonInstance(); }
    static std::vector<std::string> EngineCalls(const std::string& prefix)
    {
        return snd_test::RecordingEngine::Get().CallsStartingWith(prefix);
    }
    // The engine is addressed by object type and not by line. This gives a line's type id as text,
    // for building the expected call strings.
    static std::string TypeOf(snd::Manager::SoundLine line) { return std::to_string(Mix().GetObjectTypeId(line)); }
    // Goes the way a script line goes: the text is parsed, the command is run, and its result
    // comes back as text. Exceptions pass through to the caller, and several tests expect them.
    static std::string Run(const std::string& command)
    {
        oxa::BasicString result;
        ai::CommandManager::Execute(command.c_str(), result);
        return result.c_str();
    }

    // Owns the sounds that the resources point to.
    std::vector<std::unique_ptr<snd::Sound>> m_Sounds;
    // The handles are built with the fixture, before SetUp has made the resources. That works
    // because a handle is resolved on use and not on construction.
    ResPtr m_Door{"shared.sound.door"};
    ResPtr m_Theme{"shared.sound.sequence.theme"};
};

// One handle names no resource and the other a node that is no sound. With loading on, such
// handles raise, so silence here shows that the switch is asked before the handle is looked at.
TEST_F(SoundTest, WithSoundLoadingOffNothingIsResolvedAndEveryDefaultComesBack)
{
    SoundLoading(false);
    ResPtr nothing("shared.sound.nothing");
    ResPtr lamp("global.lamp");
    EXPECT_EQ(ai::SOUND_TYPE_EVERYWHERE, ai::SoundGetType(nothing));
    EXPECT_FALSE(ai::SoundIsPlaying(nothing));
    EXPECT_FALSE(ai::SoundGetVolumeOverwrite(nothing));
    EXPECT_EQ(0.0f, ai::SoundGetLength(nothing));
    EXPECT_EQ(0.0f, ai::SoundGetCurrentPosition(nothing));
    EXPECT_NO_THROW({
        ai::SoundPlay(nothing);
        ai::SoundPlayOver(lamp);
        ai::SoundStop(nothing);
        ai::SoundStopNow(nothing);
        ai::SoundSetVolumeWithTime(nothing, -3.0f, 1.0f);
        ai::SoundSetVolumeOverwrite(nothing, true);
        ai::SoundSetPositionObject(nothing, nothing);
        ai::SoundSetPositionYaw(nothing, 90.0f);
        ai::SoundSetPositionYawRandom(nothing, 0.0f, 90.0f);
        ai::SoundResetPositionInitial(nothing);
        Run("SoundPlay(shared.sound.nothing)");
    });
    // Still unresolved after all the calls above: none of them tried to look the path up.
    EXPECT_FALSE(nothing.IsResolved());
    // Not even "shared.sound" is looked for.
    Manager()->GetSharedContext()->FindResource("sound")->SetName("renamed");
    EXPECT_NO_THROW(ai::SoundStopAll());
    // After the rename the path of m_Door leads nowhere. The play must neither raise nor start the
    // sound, which is now found under its new path.
    ai::SoundPlay(m_Door);
    EXPECT_FALSE(SoundOf("shared.renamed.door").IsPlaying());
    EXPECT_TRUE(EngineCalls("SND_fn_lSendSoundRequest").empty());

    // The wait goes straight on.
    ai::CommandBlock* block = Script("wait", "Log(before)\r\nSoundWaitSignalStop(shared.nothing)\r\nLog(after)\r\n");
    // No Frame() follows, so both lines have to be logged within Start() itself. The path in the
    // wait names nothing and must not raise either.
    block->Start();
    EXPECT_EQ((Lines{"before", "after"}), TakeLog());
}

TEST_F(SoundTest, OneSoundPlaysStopsAndReportsItsState)
{
    ai::SoundSetVolumeOverwrite(m_Door, true);
    EXPECT_TRUE(ai::SoundGetVolumeOverwrite(m_Door));
    // This is the event length given to the recording engine in SetUp.
    EXPECT_FLOAT_EQ(2.5f, ai::SoundGetLength(m_Door));
    EXPECT_EQ(ai::SOUND_TYPE_EVERYWHERE, ai::SoundGetType(m_Door));
    SoundOf("shared.sound.door").SetSoundType(snd::Sound::kPlaced);
    EXPECT_EQ(ai::SOUND_TYPE_PLACED, ai::SoundGetType(m_Door));
    SoundOf("shared.sound.door").SetSoundType(snd::Sound::kEverywhere);

    // Not playing: no position, and a volume move reaches nothing.
    EXPECT_FALSE(ai::SoundIsPlaying(m_Door));
    EXPECT_EQ(0.0f, ai::SoundGetCurrentPosition(m_Door));
    // There is no instance yet to take the volume. The call must simply pass without raising.
    ai::SoundSetVolumeWithTime(m_Door, -6.0f, 1.0f);

    uint32_t played = 0;
    FunctionListener<tavik::Resource*> onPlay([&](tavik::Resource*) { ++played; });
    // Connected before the play, so that the signal sent by the command is counted.
    ai::SoundGetSignalPlay(m_Door).Connect(onPlay);
    Run("SoundPlay(shared.sound.door)");
    snd::Sound& door = SoundOf("shared.sound.door");
    ASSERT_TRUE(door.IsPlaying());
    EXPECT_EQ(1u, played);
    // Compares addresses: the function must hand out the resource's own signal, as listeners
    // connected to a copy would never be called.
    EXPECT_EQ(&static_cast<tavik::SoundResource*>(m_Door.GetPtr())->SignalLoop, &ai::SoundGetSignalLoop(m_Door));
    // Started but not yet heard by the engine's first frame.
    EXPECT_FALSE(ai::SoundIsPlaying(m_Door));
    // The sound layer already counted the door as playing, but the function reports it only after
    // this sync.
    Mix().Sync(10, 1);
    EXPECT_TRUE(ai::SoundIsPlaying(m_Door));
    EXPECT_FLOAT_EQ(1.5f, ai::SoundGetCurrentPosition(m_Door)); // the recording engine's position
    // With a time of 0 the volume is there at once and can be read without another sync.
    ai::SoundSetVolumeWithTime(m_Door, -6.0f, 0.0f);
    EXPECT_FLOAT_EQ(-6.0f, door.GetInstance(0)->GetVolumeAi());

    // A second play keeps one instance, a play-over adds one.
    Run("SoundPlay(shared.sound.door)");
    EXPECT_EQ(1u, door.GetInstanceNumber());
    Run("SoundPlayOver(shared.sound.door)");
    EXPECT_EQ(2u, door.GetInstanceNumber());
    // Ends both instances, the one from the play and the one added by the play-over.
    Run("SoundStopNow(shared.sound.door)");
    EXPECT_FALSE(door.IsPlaying());
    Run("SoundPlay(shared.sound.door)");
    Run("SoundStop(shared.sound.door)");
    EXPECT_FALSE(door.IsPlaying()); // no fade-out set: at once
}

// The orientation node tells which placement is in force. Placing by object sets it, while placing
// by yaw or resetting clears it, so the two kinds of placement never hold together.
TEST_F(SoundTest, SoundsArePlacedByYawOrByANode)
{
    auto* door = static_cast<tavik::SoundResource*>(m_Door.GetPtr());
    Run("SoundSetPositionObject(shared.sound.door, global.lamp)");
    EXPECT_EQ(tavik::Resource::GetResource("global.lamp"), door->GetOrientationNode());
    Run("SoundSetPositionYaw(shared.sound.door, 90)");
    EXPECT_EQ(nullptr, door->GetOrientationNode());
    // Sets the node again, since the yaw has just cleared it and the reset would otherwise have
    // nothing to clear.
    Run("SoundSetPositionObject(shared.sound.door, global.lamp)");
    Run("SoundResetPositionInitial(shared.sound.door)");
    EXPECT_EQ(nullptr, door->GetOrientationNode());
    Run("SoundSetPositionYawRandom(shared.sound.door, 10, 20)");

    // The node handle is converted strictly, as is the sound's.
    EXPECT_THROW(Run("SoundSetPositionObject(shared.sound.door, shared.sound.bell)"), oxa::Exception);
    EXPECT_THROW(Run("SoundSetPositionYaw(global.lamp, 90)"), oxa::Exception);
    ResPtr nothing("shared.sound.nothing");
    // The same call on the same kind of handle returns false when loading is off.
    EXPECT_THROW(ai::SoundIsPlaying(nothing), oxa::Exception);
}

// Volumes are held between -96.3 and 0: -120 becomes -96.3, 3 becomes 0, and -20.5 passes
// unchanged.
TEST_F(SoundTest, LineVolumesAreClampedAndMusicAlsoSetsLineNine)
{
    struct Case {
        const char* command;
        float given;
        snd::Manager::SoundLine line;
        float expected;
    };
    // The order matters for the effects line, which is set twice. The second case leaves it at 0,
    // and the checks after the loop build on that.
    const Case cases[] = {
        {"SoundSetVolumeSFX", -120.0f, snd::Manager::Line2, -96.3f},
        {"SoundSetVolumeSFX", 3.0f, snd::Manager::Line2, 0.0f},
        {"SoundSetVolumeAmbiance", -20.5f, snd::Manager::Line1, -20.5f},
        {"SoundSetVolumeVideo", -96.3f, snd::Manager::Line3, -96.3f},
        {"SoundSetVolumeMusic", -10.0f, snd::Manager::Line0, -10.0f},
    };
    for (const Case& c : cases) {
        Run(std::string(c.command) + "(" + std::to_string(c.given) + ")");
        EXPECT_FLOAT_EQ(c.expected, Mix().GetVolume(c.line)) << c.command << " " << c.given;
    }
    EXPECT_FLOAT_EQ(-10.0f, Mix().GetVolume(snd::Manager::Line9));
    EXPECT_EQ("-10", Run("SoundGetVolumeMusic()"));
    // Compared as a number, because -96.3 has no exact float form and its text could carry extra
    // digits. Values such as -20.5 are exact and can be compared as text.
    EXPECT_FLOAT_EQ(-96.3f, std::stof(Run("SoundGetVolumeVideo()")));
    EXPECT_EQ("-20.5", Run("SoundGetVolumeAmbiance()"));
    EXPECT_EQ("0", Run("SoundGetVolumeSFX()"));

    Run("SoundSetVolume(5)");
    EXPECT_EQ("0", Run("SoundGetVolume()"));
    Run("SoundSetVolume(-200)");
    EXPECT_FLOAT_EQ(-96.3f, ai::SoundGetVolume());
    Run("SoundSetVolume(-3)");

    // A volume that is not a number never reaches the mixer.
    snd_test::RecordingEngine::Get().Take();
    // Clears the captured log, so that the command names found below can only come from the NaN
    // calls.
    m_Capture.Clear();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Every ordered comparison with a NaN is false, so clamping by comparison alone might let it
    // through. The direct call and the text command are both tried.
    ai::SoundSetVolumeMusic(nan);
    Run("SoundSetVolumeSFX(nan)");
    ai::SoundSetVolume(nan);
    // All volumes are still those set before: -10 on both music lines, 0 for effects and -3 for
    // the master.
    EXPECT_FLOAT_EQ(-10.0f, Mix().GetVolume(snd::Manager::Line0));
    EXPECT_FLOAT_EQ(-10.0f, Mix().GetVolume(snd::Manager::Line9));
    EXPECT_FLOAT_EQ(0.0f, Mix().GetVolume(snd::Manager::Line2));
    EXPECT_FLOAT_EQ(-3.0f, ai::SoundGetVolume());
    EXPECT_TRUE(EngineCalls("SND_fn_vSetSoundVolumeLine").empty());
    EXPECT_TRUE(m_Capture.Contains("SoundSetVolumeMusic")) << m_Capture.Text();
    EXPECT_TRUE(m_Capture.Contains("SoundSetVolumeSFX"));
}

// The fades on all lines, or on all but one, take milliseconds, so 2000 reaches the engine as 2
// and 250 as 0.25. The music fades already take seconds, and their 2 and 3 arrive unchanged.
TEST_F(SoundTest, FadesReachTheSoundLayerInSecondsWhateverTheirUnitHere)
{
    snd_test::RecordingEngine::Get().Take();
    ai::SoundPauseAllWithFade(2000);
    ai::SoundPauseMusicWithFade(2);
    ai::SoundResumeAllWithFade(500);
    ai::SoundResumeMusicWithFade(3);
    ai::SoundPauseAllButOneTypeWithFade(1, 1500);
    ai::SoundResumeAllButOneTypeWithFade(2, 250);
    // Each fade also carries the linear curve as its last argument.
    const std::string curve = std::to_string(SND_kFadeLinear);
    // The whole list is compared, so an extra call, a missing one or another order fails as well.
    EXPECT_EQ((std::vector<std::string>{
                  "SND_fn_vPauseAllSoundObjectTypesWithFade(2, " + curve + ")",
                  "SND_fn_vPauseSoundObjectTypeWithFade(" + TypeOf(snd::Manager::Line0) + ", 2, " + curve + ")",
                  "SND_fn_vResumeAllSoundObjectTypesWithFade(0.5, " + curve + ")",
                  "SND_fn_vResumeSoundObjectTypeWithFade(" + TypeOf(snd::Manager::Line0) + ", 3, " + curve + ")",
                  "SND_fn_vPauseAllSoundObjectTypesButOneWithFade(" + TypeOf(snd::Manager::Line1) + ", 1.5, " +
                      curve + ")",
                  "SND_fn_vResumeAllSoundObjectTypesButOneWithFade(" + TypeOf(snd::Manager::Line2) + ", 0.25, " +
                      curve + ")",
              }),
              snd_test::RecordingEngine::Get().Take());
}

TEST_F(SoundTest, LinesPauseAndResumeByNumberAndByName)
{
    snd_test::RecordingEngine::Get().Take();
    Run("SoundPause(1)");
    Run("SoundResume(3)");
    ai::SoundPauseMusic();
    ai::SoundResumeAmbiance();
    ai::SoundPauseSFX();
    Run("SoundPauseAll()");
    Run("SoundResumeAll()");
    // A number past the lines reaches no line.
    Run("SoundPause(12)");
    EXPECT_EQ((std::vector<std::string>{
                  "SND_fn_vPauseSoundObjectType(" + TypeOf(snd::Manager::Line1) + ")",
                  "SND_fn_vResumeSoundObjectType(" + TypeOf(snd::Manager::Line3) + ")",
                  "SND_fn_vPauseSoundObjectType(" + TypeOf(snd::Manager::Line0) + ")",
                  "SND_fn_vResumeSoundObjectType(" + TypeOf(snd::Manager::Line1) + ")",
                  "SND_fn_vPauseSoundObjectType(" + TypeOf(snd::Manager::Line2) + ")",
                  "SND_fn_vPauseAllSoundObjectTypes()",
                  "SND_fn_vResumeAllSoundObjectTypes()",
                  "SND_fn_vPauseSoundObjectType(-1)",
              }),
              snd_test::RecordingEngine::Get().Take());
}

TEST_F(SoundTest, EngineSettingsAndTheComingContextReachTheManager)
{
    Run("SoundSetDopplerFactor(2.5)");
    EXPECT_EQ("2.5", Run("SoundGetDopplerFactor()"));
    snd_test::RecordingEngine::Get().Take();
    Run("SoundSetDefaultRollOff(3, 40)");
    ai::SoundSetAudioModeStereo();
    ai::SoundSetAudioModeMono();
    const std::vector<std::string> calls = snd_test::RecordingEngine::Get().Take();
    ASSERT_FALSE(calls.empty());
    // Searches for the two values instead of the full call, and wants them exactly once. The audio
    // mode calls came later, so they are checked from the end of the list.
    EXPECT_EQ(1u, std::count_if(calls.begin(), calls.end(),
                                [](const std::string& call) { return call.find("3, 40") != std::string::npos; }))
        << calls.front();
    EXPECT_EQ("SND_bSetAudioMode(" + std::to_string(SND_C_AUDIO_MODE_STEREO) + ")", calls[calls.size() - 2]);
    EXPECT_EQ("SND_bSetAudioMode(" + std::to_string(SND_C_AUDIO_MODE_MONO) + ")", calls.back());

    // The three numbers together form the context that the manager then holds as current.
    ai::SoundStopNextNode(6, 1, 30);
    EXPECT_EQ(snd::Context(6, 1, 30), Mix().GetCurrentContext());
}

// The stop covers what lies under "shared.sound", so the rain in the global context plays on. That
// container also holds the container of sequences, which the stop has to pass over without
// raising.
TEST_F(SoundTest, StopAllStopsOnlyTheSharedSounds)
{
    for (const char* name : {"SoundPlay(shared.sound.door)", "SoundPlay(shared.sound.bell)", "SoundPlay(global.rain)"})
        Run(name);
    std::vector<std::string> stopped;
    FunctionListener<tavik::Resource*> onStop([&](tavik::Resource* sound) { stopped.emplace_back(sound->GetName()); });
    FunctionListener<tavik::Resource*> onBellStop([&](tavik::Resource* sound) { stopped.emplace_back(sound->GetName()); });
    ai::SoundGetSignalStop(m_Door).Connect(onStop);
    ResPtr bell("shared.sound.bell");
    ai::SoundGetSignalStop(bell).Connect(onBellStop);
    Run("SoundStopAll()");
    // The door was played and connected first, yet the bell stops first: the order comes from the
    // names and not from the plays.
    EXPECT_EQ((std::vector<std::string>{"bell", "door"}), stopped); // in name order
    EXPECT_FALSE(SoundOf("shared.sound.door").IsPlaying());
    EXPECT_TRUE(SoundOf("global.rain").IsPlaying());

    // Without "shared.sound" there is nothing to stop from: not found.
    Manager()->GetSharedContext()->FindResource("sound")->SetName("renamed");
    // With loading on, the missing container raises; with it off, the same call does nothing.
    EXPECT_THROW(ai::SoundStopAll(), oxa::Exception);
}

TEST_F(SoundTest, ABlockWaitsForTheSoundsNextStop)
{
    Run("SoundPlay(shared.sound.door)");
    ai::CommandBlock* block =
        Script("wait", "Log(before)\r\nSoundWaitSignalStop(shared.sound.door)\r\nLog(after)\r\n");
    block->Start();
    // The block has logged its first line and now stays at the wait, however many frames pass.
    Frame(10);
    EXPECT_EQ((Lines{"before"}), TakeLog());
    Run("SoundPlayOver(shared.sound.bell)");
    // Another sound's stop must not release the block, so the log stays empty after the next
    // frame.
    Run("SoundStopNow(shared.sound.bell)");
    Frame(10);
    EXPECT_TRUE(TakeLog().empty());
    // The door's own stop releases the wait, and the rest of the block has run by the end of the
    // following frame.
    Run("SoundStopNow(shared.sound.door)");
    Frame(10);
    EXPECT_EQ((Lines{"after"}), TakeLog());

    // Outside a block the wait fails; a missing sound raises before.
    EXPECT_THROW(Run("SoundWaitSignalStop(shared.sound.door)"), oxa::Exception);
    EXPECT_THROW(Run("SoundWaitSignalStop(shared.sound.nothing)"), oxa::Exception);
}

// Loading is off for the whole test and the sequence calls must work all the same.
TEST_F(SoundTest, SequencesPlayPauseAndStopWhateverTheSwitchSays)
{
    SoundLoading(false);
    // The reference stays usable throughout, because the resource owns the sequence and remains in
    // the tree.
    snd::Sequence& theme = *static_cast<tavik::SequenceResource*>(m_Theme.GetPtr())->GetSequence();
    Run("SequencePlay(shared.sound.sequence.theme)");
    EXPECT_EQ(snd::Sequence::kPlaying, theme.GetState());
    ai::SequencePause(m_Theme);
    EXPECT_TRUE(theme.IsPaused());
    ai::SequenceResume(m_Theme);
    EXPECT_FALSE(theme.IsPaused());
    Run("SequenceSetVolumeAi(shared.sound.sequence.theme, -12, 500)");
    // Half a second has not passed, so the volume is still moving toward -12.
    EXPECT_TRUE(theme.IsGliding());
    Run("SequenceStop(shared.sound.sequence.theme)");
    EXPECT_EQ(snd::Sequence::kStopped, theme.GetState());
    ai::SequencePlay(m_Theme);
    oxa::BasicString family("strings");
    ai::SequenceStopForceFade(m_Theme, family, 1.0f, 2.0f);
    // The state is already stopped right after the call, without waiting for the fade times passed
    // to it.
    EXPECT_EQ(snd::Sequence::kStopped, theme.GetState());
    EXPECT_EQ(&theme.GetEndedSignal(), &ai::SequenceGetSignalFinish(m_Theme));

    // Sequence handles are strict, with sound on or off.
    EXPECT_THROW(Run("SequencePlay(shared.sound.door)"), oxa::Exception);
    EXPECT_THROW(Run("SequenceStop(shared.sound.sequence.nothing)"), oxa::Exception);
}

} // namespace
} // namespace ai_test
