/*
 * Tests the amulet's vision effects frame by frame, in a small world built by the AmuletTest
 * fixture. A test usually creates one logic object through Start, triggers it with the manager's
 * ExecuteFlashback, advances time with Play and checks the state, the broadcast fade values and
 * the recorded sound calls. The fixture's interpolators are simple ramps, so the expected mixes
 * can be worked out by hand. Later tests cover the cinematic, the static visual source and
 * destination, and the command object.
 */
#include "world/GlobalServices.h"
#include "world/Listener.h"
#include "world/MusicState.h"
#include "world/PanelVideoWorld.h"

#include <ozm_ai_global/AiAmulet.h>
#include <ozm_ai_global/AiAmuletCinematic.h>
#include <ozm_ai_global/AiAmuletCmd.h>
#include <ozm_ai_global/AiAmuletStaticVisualDestination.h>
#include <ozm_ai_global/AiAmuletStaticVisualSource.h>
#include <ozm_ai_global/AiAmuletVoiceOver.h>
#include <ozm_ai_global/Init.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiMusicFrequency.h>
#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/AmuletEffect.h>
#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/InterpolatorVolm.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/SoundResource.h>
#include <ozm_tavik/VariableResource.h>

#include <orvo/Configuration.h>

#include <ozm_snd/Manager.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd_recorder/RecordingEngine.h>

#include <cmath>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiAmulet;
using ai::AiAmuletManager;
using ai::AiUserControls;
using ai::ResPtr;

// Each interpolator's three animations (intro, loop, outro) are ramps over
// its second of duration, from `from` to `to`.
struct Ramp {
    float from, to;
};
// Linear in milliseconds: At(kFadeRamps[1], 100) is 10 + 10 * 0.1 = 11.
float At(const Ramp& ramp, uint32_t ms) { return ramp.from + (ramp.to - ramp.from) * static_cast<float>(ms) / 1000.0f; }

// The three ranges do not overlap, so an unmixed fade value shows which animation it came from: 0
// to 1 is the intro, 10 to 20 the loop, 100 to 200 the outro.
const Ramp kFadeRamps[] = {{0.0f, 1.0f}, {10.0f, 20.0f}, {100.0f, 200.0f}};
// These join up at 0.5: the intro rises to it, the loop holds it and the outro falls from it.
const Ramp kOtherRamps[] = {{0.0f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}};

// Node w6 z01 n021 with the amulet's services in the global context (the
// manager over "global.state.amulet.is_found", the user controls and the
// options), the use count "global.state.personality_test.
// player_personality_Amulet", four animation interpolators "global.fade",
// "global.saturation", "global.blur" and "global.color" whose broadcast
// values are kept, the voice-over sound "global.voice" and the panel
// "global.p" with its videos.
class AmuletTest : public PanelVideoWorld {
protected:
    static constexpr const char* kInterpolators[] = {"fade", "saturation", "blur", "color"};

    // The base world comes first, since the variables, services and interpolators are all added to
    // it. The logic object under test is left to Start.
    void SetUp() override
    {
        PanelVideoWorld::SetUp();
        ai::InitAi_global();
        tavik::Autoloader::GetSingletonInstance()->SetEnabled(tavik::Autoloader::kSoundLoaderClass, true);
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        // Depth of field runs where the device runs pixel shaders.
        m_Shaders = orvo::Configuration::Get()->caps.opengl.pixel_shader_supported;
        orvo::Configuration::Get()->caps.opengl.pixel_shader_supported = true;
        auto* state = ResPtr("global.state").Cast<tavik::ContainerResource>();
        // Not found to begin with; Start sets the value each test wants before the node is
        // entered.
        Variable(*Group(*state, "amulet"), "is_found", ozm_base::Any(false));
        // The starting count of 5 is what later expectations build on: 6 after one effect, 7 after
        // two.
        Variable(*Group(*state, "personality_test"), "player_personality_Amulet", ozm_base::Any(uint32_t{5}));
        m_Manager = &MakeGlobalService<AiAmuletManager>(*this, "amulet_manager",
                                                        "m_resIsFound(string, global.state.amulet.is_found)\n");
        m_Manager->m_signalEndFlashback.Connect(m_EndSlot);
        Add(new ai::AiResource(AiUserControls::Create()), "user_controls");
        // Made, not activated: its first frame would read an options file.
        Add(new ai::AiResource(ai::AiOptionsManager::Create()), "options_manager");
        for (const char* name : kInterpolators)
            Animations(name, name == std::string("fade") ? kFadeRamps : kOtherRamps);
        m_Voice = std::make_unique<snd::Sound>("voice", 1, 1);
        m_Voice->Init();
        Add(new tavik::SoundResource("voice", m_Voice.get()), "voice");
        // Drops the sound calls recorded during setup, so that a test sees only its own.
        snd_test::RecordingEngine::Get().Take();
    }
    // The listeners are disconnected while the signals they listen to still exist, then the global
    // effects and the shader setting are put back. The voice goes last, because the SoundResource
    // in the world was given its raw pointer.
    void TearDown() override
    {
        for (auto& slot : m_ValueSlots)
            slot.Disconnect();
        m_EndSlot.Disconnect();
        ai::AfxAmuletDisable();
        ai::AfxDepthOfFieldDisable();
        orvo::Configuration::Get()->caps.opengl.pixel_shader_supported = m_Shaders;
        PanelVideoWorld::TearDown();
        m_Voice.reset();
    }

    static tavik::ContainerResource* Group(tavik::ContainerResource& parent, const char* name)
    {
        auto* group = tavik::ContainerResource::Create();
        group->SetName(name);
        parent.AddChild(group);
        return group;
    }
    static void Variable(tavik::ContainerResource& parent, const char* name, const ozm_base::Any& value)
    {
        auto* variable = new tavik::VariableResource();
        variable->SetName(name);
        variable->InitValue(value);
        parent.AddChild(variable);
    }
    // Builds an interpolator with intro, loop and outro in that order, so they have the indices 0,
    // 1 and 2 that the tests and StartBlend use. Its broadcast values are collected in m_Values
    // under the same name.
    void Animations(const char* name, const Ramp (&ramps)[3])
    {
        auto* interpolator = new tavik::InterpolatorVolmLinearReal();
        for (const Ramp& ramp : ramps) {
            auto* animation = new VOLM::Animation;
            auto* track = new VOLM::TrackLinear_Real;
            track->SetName("value");
            track->AddKey({0.0f, ramp.from});
            track->AddKey({1.0f, ramp.to});
            animation->AddTrack(track);
            interpolator->Add(animation);
        }
        interpolator->Duration(1000.0f);
        Add(interpolator, name);
        // An own copy of the name, captured by value, because the listener runs long after this
        // call has returned.
        const std::string key = name;
        m_ValueSlots.emplace_back([this, key](tavik::Resource*, ozm_base::Any& value) {
            const float* real = value.Get<float>();
            // A value that is not a float is recorded as -1, which lies outside every ramp and so
            // fails a comparison instead of going unnoticed.
            m_Values[key].push_back(real ? *real : -1.0f);
        });
        interpolator->InterpolatorValueSignal.Connect(m_ValueSlots.back());
    }

    // Init text shared by the amulet classes; callers append the keys of their own class. By
    // default the loop blend is due after 300 ms and lasts 200 ms. The fade name can be replaced,
    // so that a test can leave that interpolator out.
    static std::string AmuletKeys(bool looping, uint32_t beforeLoop = 300, uint32_t blendTime = 200,
                                  const char* fade = "global.fade")
    {
        return std::string("m_fadeInterpolator(string, ") + fade +
               ")\nm_saturationInterpolator(string, global.saturation)\nm_blurInterpolator(string, global.blur)\n"
               "m_vertexColorIntensityInterpolator(string, global.color)\nm_isLooping(bool, " +
               (looping ? "true" : "false") + ")\nm_timeBeforeLoop(u32, " + std::to_string(beforeLoop) +
               ")\nm_totalBlendTime(u32, " + std::to_string(blendTime) + ")\n";
    }
    // Sets the found flag before entering the node, so the object already sees it on activation. T
    // has to be the class that className creates, as the object is afterwards looked up by name as
    // a T.
    template <class T>
    T& Start(const char* className, const std::string& init, bool found = true)
    {
        m_Manager->HasBeenFound(found);
        AddLogic(className, "amulet", init);
        Enter();
        return Object<T>("amulet");
    }
    // The fade values broadcast since the last call.
    std::vector<float> TakeFade()
    {
        std::vector<float> taken;
        // The swap leaves the stored list empty, so each call starts a new measurement.
        taken.swap(m_Values["fade"]);
        return taken;
    }
    // Sends the key straight through the game input signal, without a frame, so its effect can be
    // checked at once.
    void Space()
    {
        tavik::KeyEvent key;
        key.m_Key = AiAmulet::kInterruptKey;
        ai::InputGetSignalKey(ai::INPUT_CATEGORY_GAME).Emit(key);
    }
    // Advances in frames of 100 ms plus one for the remainder: Play(250) makes frames of 100, 100
    // and 50. Tests that list fade values rely on this, since they expect one value for each
    // frame.
    void Play(uint32_t ms)
    {
        for (; ms >= 100; ms -= 100)
            Frame(100);
        if (ms)
            Frame(ms);
    }
    static bool AmuletOn() { return tavik::OrvoModuleBase::GetSingletonInstance()->GetAmuletEffect().IsEnabled(); }
    static uint32_t Tint() { return tavik::OrvoModuleBase::GetSingletonInstance()->GetAmuletEffect().GetTint().GetValue(); }
    // Reads the stored variable and not the object's own count; the two differ while the node is
    // active.
    static uint32_t UseCount()
    {
        uint32_t count = 0;
        ai::VariableGetValue(ResPtr(AiAmulet::kUseCountVariable), count);
        return count;
    }
    // The sound layer's pauses and resumes of every line but one, as
    // "pause <line> <seconds>", taken with the other calls.
    static std::vector<std::string> SoundFades()
    {
        std::vector<std::string> fades;
        for (const std::string& call : snd_test::RecordingEngine::Get().Take())
            for (const auto& [prefix, word] :
                 {std::pair<std::string, std::string>{"SND_fn_vPauseAllSoundObjectTypesButOneWithFade(", "pause "},
                  {"SND_fn_vResumeAllSoundObjectTypesButOneWithFade(", "resume "},
                  {"SND_fn_vPauseSoundObjectTypeWithFade(", "music pause "},
                  {"SND_fn_vResumeSoundObjectTypeWithFade(", "music resume "}})
                if (call.rfind(prefix, 0) == 0) {
                    const std::string rest = call.substr(prefix.size());
                    // Cuts at the second comma, which keeps the first two arguments: the text "7,
                    // 1, x)" after a pause prefix becomes "pause 7, 1".
                    fades.push_back(word + rest.substr(0, rest.find(',', rest.find(',') + 1)));
                }
        return fades;
    }
    // Asks the manager for the line's object type id, in the text form in which it appears in the
    // recorded calls.
    static std::string Line(int32_t line)
    {
        return std::to_string(snd::Manager::GetSingletonInstance()->GetObjectTypeId(snd::Manager::SoundLine(line)));
    }

    AiAmuletManager* m_Manager = nullptr;
    bool m_Shaders = false;
    std::unique_ptr<snd::Sound> m_Voice;
    std::map<std::string, std::vector<float>> m_Values;
    // A list, because its elements keep their address as more are added, and the signals are
    // connected to these very objects.
    std::list<ai_test::FunctionListener<tavik::Resource*, ozm_base::Any&>> m_ValueSlots;
    int m_Ends = 0;
    // Counts the manager's end signals, so a test can tell an effect that ended once from one that
    // never ended or ended twice.
    ai_test::FunctionListener<> m_EndSlot{[this] { ++m_Ends; }};
};

// Follows a whole looping effect: intro, blend in, loop, blend out, outro and idle. Each Play is
// chosen to stop on one side of a transition, so changing a frame length or a time in the init
// text moves every expected value after it.
TEST_F(AmuletTest, ALoopingEffectCrossFadesIntoItsLoopAndOutOfItAtTheHandComputedMix)
{
    auto& amulet = Start<ai::AiAmuletVoiceOver>("AiAmuletVoiceOver",
                                                AmuletKeys(true, 300, 200) + "m_sound(string, global.voice)\n");
    EXPECT_EQ(AiAmulet::STATE_IDLE, amulet.GetEffectState());
    m_Manager->ExecuteFlashback();
    EXPECT_EQ(AiAmulet::STATE_INTRO, amulet.GetEffectState());
    EXPECT_TRUE(AmuletOn());
    EXPECT_EQ(0x3F3F3FFFu, Tint());

    // The intro is evaluated at the effect time. The loop timer passes its
    // tick in the fourth frame: the blend starts from the next.
    Play(400);
    EXPECT_EQ((std::vector<float>{At(kFadeRamps[0], 100), At(kFadeRamps[0], 200), At(kFadeRamps[0], 300),
                                  At(kFadeRamps[0], 400)}),
              TakeFade());
    EXPECT_EQ(AiAmulet::STATE_BLENDING_IN, amulet.GetEffectState());
    // Halfway, w = 0.5 mixes the intro at the effect time (500) with the
    // loop's first 100 ms; at the end of the blend (equality keeps it) the
    // loop's value is all there is.
    Play(200);
    // In numbers: 0.5 * 11 + 0.5 * 0.5 = 5.75 halfway, then 12 from the loop alone.
    EXPECT_EQ((std::vector<float>{0.5f * At(kFadeRamps[1], 100) + 0.5f * At(kFadeRamps[0], 500),
                                  At(kFadeRamps[1], 200)}),
              TakeFade());
    EXPECT_EQ(AiAmulet::STATE_BLENDING_IN, amulet.GetEffectState());
    // Past the blend time the loop runs on from the blend's time.
    Play(100);
    EXPECT_EQ(AiAmulet::STATE_LOOPING, amulet.GetEffectState());
    EXPECT_EQ(1u, amulet.GetCurrentAnimation());
    // The third blend frame brings the blend's time to 300, past its 200, and the loop takes that
    // time over. This frame changes the state and broadcasts no fade value.
    EXPECT_EQ(300u, amulet.GetEffectTime());
    EXPECT_EQ((std::vector<float>{}), TakeFade());
    Play(100);
    // One frame later the loop is at 400 ms: 10 + 10 * 0.4 = 14.
    EXPECT_EQ((std::vector<float>{At(kFadeRamps[1], 400)}), TakeFade());

    // The voice-over ends: blend out to the outro.
    ai::SoundGetSignalStop(amulet.GetSound()).Emit(amulet.GetSound().GetPtr());
    EXPECT_EQ(AiAmulet::STATE_BLENDING_OUT, amulet.GetEffectState());
    Play(100);
    // The loop has gone on to 500 ms while the outro is at 100: 0.5 * 110 + 0.5 * 15 = 62.5.
    EXPECT_EQ((std::vector<float>{0.5f * At(kFadeRamps[2], 100) + 0.5f * At(kFadeRamps[1], 500)}), TakeFade());
    // Two frames are needed: at 200 the blend time is only equalled, at 300 it is passed.
    Play(200);
    EXPECT_EQ(AiAmulet::STATE_OUTRO, amulet.GetEffectState());
    // The outro plays by itself from the blend's time to the end of its
    // second, then the effect ends.
    EXPECT_TRUE(ai::InterpolatorIsPlaying(amulet.GetFadeInterpolator()));
    // The outro goes on from 300 ms, so 700 ms remain and 800 is enough to finish it.
    Play(800);
    EXPECT_EQ(AiAmulet::STATE_IDLE, amulet.GetEffectState());
    EXPECT_FALSE(AmuletOn());
    EXPECT_EQ(1, m_Ends);
    // One effect on top of the stored 5.
    EXPECT_EQ(6u, amulet.GetUseCount());
    EXPECT_EQ("", m_Capture.Text());
}

// Checks the order as well as the lengths of the fades: sounds first and music second, over 1
// second on the way out and 4 on the way back.
TEST_F(AmuletTest, SoundsAndMusicFadeOutAsTheEffectStartsAndBackAsItLeavesItsLoop)
{
    ai_music_test::AddMusicState({"calm"});
    // The single node entry names world 6, zone 1, node 21, the fixture's own node, so this music
    // applies where the amulet is.
    auto& music = MakeGlobalService<ai::AiMusicFrequency>(
        *this, "music",
        "m_minMusicTime(u32, 1000)\nm_maxMusicTime(u32, 600000)\nm_fadeTime(u32, 2000)\nm_blankMinTime(u32, 1000)\n"
        "m_forceTime(u32, 500)\nm_exceptionTime(u32, 5000)\n"
        "m_sequencePlayingName(string, global.state.game.sequencePlaying)\n"
        "m_sequenceFamillyName(string, global.state.game.sequenceFamilly)\n"
        "m_node.size(u32, 1)\nm_node.item[0].m_world(u32, 6)\nm_node.item[0].m_zone(u32, 1)\n"
        "m_node.item[0].m_node(u32, 21)\nm_node.item[0].m_variable.size(u32, 1)\n"
        "m_node.item[0].m_variable.item[0].m_variable(string, NULL)\n"
        "m_node.item[0].m_variable.item[0].m_state(bool, false)\n"
        "m_node.item[0].m_variable.item[0].m_newState(bool, false)\n"
        "m_node.item[0].m_variable.item[0].m_sound.size(u32, 1)\n"
        "m_node.item[0].m_variable.item[0].m_sound.item[0].m_familly(string, day)\n"
        "m_node.item[0].m_variable.item[0].m_sound.item[0].m_sound(string, shared.sound.sequence.calm)\n");
    auto& amulet = Start<ai::AiAmuletVoiceOver>("AiAmuletVoiceOver",
                                                AmuletKeys(true, 300, 200) + "m_sound(string, global.voice)\n");
    Play(600);
    // Without a running sequence there would be no music to pause, and the expectations below
    // would mean nothing.
    ASSERT_TRUE(music.GetCurrentSequence().Exist());
    // Discards the calls made while the music started.
    SoundFades();

    m_Manager->ExecuteFlashback();
    EXPECT_EQ((std::vector<std::string>{"pause " + Line(5) + ", 1", "music pause " + Line(0) + ", 1"}), SoundFades());
    EXPECT_EQ(1, music.GetPauseCount());
    Play(700);
    ASSERT_EQ(AiAmulet::STATE_LOOPING, amulet.GetEffectState());
    EXPECT_EQ((std::vector<std::string>{}), SoundFades());
    // Starts the blend to animation 2, the outro, directly; the voice plays no part in this test.
    amulet.StartBlend(2);
    EXPECT_EQ((std::vector<std::string>{"resume " + Line(5) + ", 4", "music resume " + Line(0) + ", 4"}),
              SoundFades());
    EXPECT_EQ(0, music.GetPauseCount());
}

// With m_isLooping false there are no blends: the interpolators play their first animation
// through, and the effect ends with them.
TEST_F(AmuletTest, AOneShotEffectPlaysItsInterpolatorsOnceAndEnds)
{
    auto& amulet = Start<ai::AiAmuletVoiceOver>("AiAmuletVoiceOver", AmuletKeys(false));
    m_Manager->ExecuteFlashback();
    EXPECT_EQ(AiAmulet::STATE_ONE_SHOT, amulet.GetEffectState());
    Play(500);
    const std::vector<float> fades = TakeFade();
    ASSERT_FALSE(fades.empty());
    // Only the last value is compared, since the number of broadcasts is not what matters here. At
    // 500 ms the intro stands at 0.5.
    EXPECT_FLOAT_EQ(At(kFadeRamps[0], 500), fades.back()) << "the intro, played by the interpolator";
    // Space in a one-shot effect changes nothing.
    Space();
    // 500 + 600 ms passes the intro's full second.
    Play(600);
    EXPECT_EQ(AiAmulet::STATE_IDLE, amulet.GetEffectState());
    EXPECT_FALSE(AmuletOn());
    EXPECT_EQ(1, m_Ends);
}

// An interruption is held back twice here: first until the intro has blended into the loop, then
// until the voice has started. Each waiting step has its own flag, checked in turn.
TEST_F(AmuletTest, SpaceInTheIntroWaitsForTheLoopAndStopsTheVoiceOnceItHasStarted)
{
    auto& amulet = Start<ai::AiAmuletVoiceOver>("AiAmuletVoiceOver",
                                                AmuletKeys(true, 300, 200) + "m_sound(string, global.voice)\n");
    m_Manager->ExecuteFlashback();
    Play(100);
    Space();
    EXPECT_TRUE(amulet.IsInterruptPending());
    EXPECT_EQ(AiAmulet::STATE_INTRO, amulet.GetEffectState());
    // Brings the effect to 400 ms, where the blend begins just as it would without the key.
    Play(300);
    EXPECT_EQ(AiAmulet::STATE_BLENDING_IN, amulet.GetEffectState());
    Play(300);
    // In the loop: the voice has not started yet, so its stop waits.
    EXPECT_EQ(AiAmulet::STATE_LOOPING, amulet.GetEffectState());
    EXPECT_TRUE(amulet.IsStopPending());

    // Starting the voice does not stop it at once: the pending stop is carried out in the next
    // frame, so the sound is still playing in the check below.
    ai::SoundPlay(amulet.GetSound());
    ASSERT_TRUE(amulet.IsSoundStarted());
    ASSERT_TRUE(m_Voice->IsPlaying());
    Play(100);
    EXPECT_FALSE(m_Voice->IsPlaying()) << "stopped on the first frame after it started";
}

// One interruption is accepted for each effect. The flag has to be cleared when the effect ends,
// or the second run of the lambda would find its key ignored.
TEST_F(AmuletTest, OnlyTheFirstSpaceOfAnEffectCountsAndTheNextEffectTakesOneAgain)
{
    auto& amulet = Start<ai::AiAmuletVoiceOver>("AiAmuletVoiceOver",
                                                AmuletKeys(true, 300, 200) + "m_sound(string, global.voice)\n");
    // No effect, no interruption.
    Space();
    EXPECT_FALSE(amulet.IsInterrupted());

    // A started voice stops at the space, which leads the effect out of
    // its loop.
    const auto spaceInTheLoop = [&] {
        m_Manager->ExecuteFlashback();
        // Played before the loop is reached, so that the key finds a voice to stop and does not
        // leave a stop pending.
        ai::SoundPlay(amulet.GetSound());
        Play(700);
        // A failed assertion in a lambda leaves only the lambda; the test body goes on after it.
        ASSERT_EQ(AiAmulet::STATE_LOOPING, amulet.GetEffectState());
        Space();
        EXPECT_TRUE(amulet.IsInterrupted());
        EXPECT_FALSE(m_Voice->IsPlaying());
        EXPECT_EQ(AiAmulet::STATE_BLENDING_OUT, amulet.GetEffectState());
    };
    spaceInTheLoop();
    // Covers the blend out and the rest of the outro, which together take the outro's time from 0
    // past 1000 ms.
    Play(1300);
    ASSERT_EQ(AiAmulet::STATE_IDLE, amulet.GetEffectState());
    EXPECT_FALSE(amulet.IsInterrupted());

    spaceInTheLoop();
    // The voice is started again during the blend out. If the second key were accepted, it would
    // stop this voice too.
    ai::SoundPlay(amulet.GetSound());
    Space();
    EXPECT_TRUE(m_Voice->IsPlaying()) << "the second space of the effect";
}

// The stop and finished signals belong to shared resources and can arrive while the amulet is
// idle. They must neither end an effect nor leave a blend behind for the next one.
TEST_F(AmuletTest, TheVoiceAndTheFadeEndingOutsideAnEffectChangeNothingOfTheNext)
{
    auto& amulet = Start<ai::AiAmuletVoiceOver>("AiAmuletVoiceOver",
                                                AmuletKeys(true, 300, 200) + "m_sound(string, global.voice)\n");
    // Other logic plays the voice and the fade while no vision runs.
    ai::SoundGetSignalStop(amulet.GetSound()).Emit(amulet.GetSound().GetPtr());
    ai::InterpolatorGetSignalFinished(amulet.GetFadeInterpolator()).Emit(amulet.GetFadeInterpolator().GetPtr());
    EXPECT_EQ(AiAmulet::STATE_IDLE, amulet.GetEffectState());
    EXPECT_EQ(0, m_Ends);

    m_Manager->ExecuteFlashback();
    Play(100);
    // The first frame gives 0.1, the intro at 100 ms. A blend left over from the earlier signals
    // would mix in another ramp and change it.
    EXPECT_EQ((std::vector<float>{At(kFadeRamps[0], 100)}), TakeFade()) << "the intro itself, not a blend";
}

// Enters the node with the amulet not yet found, then finds it while the node is active. The visit
// is announced at that moment, not on entering, and only then does a flashback start an effect.
TEST_F(AmuletTest, ANodeIsReadyOnlyOnceTheAmuletHasBeenFound)
{
    std::vector<bool> visits;
    ai_test::FunctionListener<bool> visit{[&visits](bool first) { visits.push_back(first); }};
    m_Manager->m_signalVisitNode.Connect(visit);
    auto& amulet = Start<ai::AiAmuletVoiceOver>("AiAmuletVoiceOver", AmuletKeys(false), false);
    m_Manager->ExecuteFlashback();
    EXPECT_EQ(AiAmulet::STATE_IDLE, amulet.GetEffectState());
    EXPECT_TRUE(visits.empty());

    m_Manager->HasBeenFound(true);
    EXPECT_EQ(1u, visits.size());
    m_Manager->ExecuteFlashback();
    EXPECT_EQ(AiAmulet::STATE_ONE_SHOT, amulet.GetEffectState());
    // The listener is local and the manager outlives the test body, so it has to be disconnected
    // before it goes out of scope.
    visit.Disconnect();
}

// Two effects are started and the first runs to its end, while the second is still going when the
// node is left. Both count, so the variable goes from 5 to 7, and it does so only on leaving.
TEST_F(AmuletTest, TheUseCountIsReadOnActivationAndWrittenOnDeactivation)
{
    auto& amulet = Start<ai::AiAmuletVoiceOver>("AiAmuletVoiceOver", AmuletKeys(false));
    EXPECT_EQ(5u, amulet.GetUseCount());
    int exits = 0;
    ai_test::FunctionListener<> exit{[&exits] { ++exits; }};
    m_Manager->m_signalExitNode.Connect(exit);
    m_Manager->ExecuteFlashback();
    // 1100 ms ends the one-shot effect, so the next flashback finds the amulet idle again.
    Play(1100);
    m_Manager->ExecuteFlashback();
    EXPECT_EQ(5u, UseCount()) << "kept in the object while the node is active";
    Leave();
    EXPECT_EQ(7u, UseCount());
    EXPECT_EQ(1, exits);
    exit.Disconnect();
}

// The setting is remembered at the start of each effect and given back at its end. The second half
// starts with it off, to show that the end restores the old value and does not simply switch it
// on.
TEST_F(AmuletTest, DepthOfFieldIsOffDuringTheEffectAndBackAfterIt)
{
    auto& amulet = Start<ai::AiAmuletVoiceOver>("AiAmuletVoiceOver", AmuletKeys(false));
    ai::AfxDepthOfFieldEnable();
    m_Manager->ExecuteFlashback();
    EXPECT_FALSE(ai::AfxDepthOfFieldIsEnabled());
    Play(1100);
    EXPECT_TRUE(ai::AfxDepthOfFieldIsEnabled());

    ai::AfxDepthOfFieldDisable();
    m_Manager->ExecuteFlashback();
    Play(1100);
    EXPECT_FALSE(ai::AfxDepthOfFieldIsEnabled()) << "off before: off after";
    EXPECT_EQ(AiAmulet::STATE_IDLE, amulet.GetEffectState());
}

TEST_F(AmuletTest, TheVertexColourIntensityTintsWithItsLowByteAndOtherValuesAreIgnored)
{
    auto& amulet = Start<ai::AiAmuletVoiceOver>("AiAmuletVoiceOver", AmuletKeys(false));
    m_Manager->ExecuteFlashback();
    // Stopped so that its own broadcasts cannot change the tint between the hand-made ones.
    ai::InterpolatorStop(amulet.GetVertexColorIntensityInterpolator());
    struct Case {
        ozm_base::Any value;
        uint32_t tint;
    };
    // The order matters: the ignored uint16_t expects the tint of the case before it. The tint is
    // the value times 255, cut to its low byte and repeated in the three upper bytes: 2.0 gives
    // 510, which is 0x1FE, so 0xFE.
    const Case cases[] = {
        {ozm_base::Any(0.5f), 0x7F7F7FFFu},          // 127.5 truncated
        {ozm_base::Any(1.0), 0xFFFFFFFFu},           // a double is taken too
        {ozm_base::Any(uint16_t{3}), 0xFFFFFFFFu},   // not a real number: ignored
        {ozm_base::Any(2.0f), 0xFEFEFEFFu},          // 510: its low byte
        {ozm_base::Any(NAN), 0x000000FFu},           // no integer at all
        {ozm_base::Any(1.0e30f), 0x000000FFu},
    };
    tavik::Resource* color = amulet.GetVertexColorIntensityInterpolator().GetPtr();
    for (const Case& c : cases) {
        // A copy, because the cases are const and the signal takes a reference that listeners may
        // write to.
        ozm_base::Any value = c.value;
        ai::InterpolatorGetSignalValueChanged(amulet.GetVertexColorIntensityInterpolator()).Emit(color, value);
        EXPECT_EQ(c.tint, Tint()) << value.GetTypeName();
    }
}

// The name "---" matches no resource. The effect's clock comes from the fade interpolator, so
// without one it stays at 0, while the effect itself still starts and reports nothing.
TEST_F(AmuletTest, AMissingFadeInterpolatorLeavesTheEffectTimeAtZero)
{
    auto& amulet = Start<ai::AiAmuletVoiceOver>("AiAmuletVoiceOver", AmuletKeys(true, 300, 200, "---"));
    m_Manager->ExecuteFlashback();
    Play(200);
    EXPECT_EQ(0u, amulet.GetEffectTime());
    EXPECT_EQ(AiAmulet::STATE_INTRO, amulet.GetEffectState());
    // The other three still run, at the effect time.
    EXPECT_EQ((std::vector<float>{0.0f, 0.0f}), m_Values["saturation"]);
    EXPECT_EQ("", m_Capture.Text());
}

// A mix weight is a time divided by the blend's length, which with a length of 0 could become 0 /
// 0. The blend has to be finished before any such division is used.
TEST_F(AmuletTest, ABlendOfNoLengthEndsOnItsFirstFrameWithoutAMix)
{
    auto& amulet = Start<ai::AiAmuletVoiceOver>("AiAmuletVoiceOver", AmuletKeys(true, 300, 0));
    m_Manager->ExecuteFlashback();
    Play(100);
    // Blends to animation 1, the loop, without waiting for the 300 ms timer.
    amulet.StartBlend(1);
    // Empties the list, so that only values from the frame below are examined.
    TakeFade();
    // Emitted directly and not through Frame, so the test sets both arguments itself.
    ai::EngineGetSignalDoFrame().Emit(0, 1);
    EXPECT_EQ(AiAmulet::STATE_LOOPING, amulet.GetEffectState());
    EXPECT_EQ(1u, amulet.GetCurrentAnimation());
    // A NaN would not show in the state checks above, so the values are tested one by one. A frame
    // that broadcasts nothing passes too.
    for (float value : TakeFade())
        EXPECT_FALSE(std::isnan(value));
}

// --- The vision classes -------------------------------------------------------

class AmuletCinematicTest : public AmuletTest {
protected:
    // Names only the video, a state of the panel "global.p"; the panel itself is found from it, as
    // the first test below checks.
    ai::AiAmuletCinematic& StartCinematic(bool looping)
    {
        return Start<ai::AiAmuletCinematic>("AiAmuletCinematic",
                                            AmuletKeys(looping) + "m_video(string, global.p.states.slide)\n");
    }
};

// Each camera value is given a different number beforehand, so a limit or an angle that is
// restored from the wrong place shows up. The control mode and depth of field are likewise set to
// values that the effect has to give back.
TEST_F(AmuletCinematicTest, TheVideoIsShownOnItsPanelWithTheCameraTurnedToItAndAllComesBack)
{
    ai::CameraSetMinPitch(-20.0f);
    ai::CameraSetMaxPitch(30.0f);
    ai::CameraSetStartYaw(10.0f);
    ai::CameraSetEndYaw(50.0f);
    ai::CameraSetPitch(5.0f);
    ai::CameraSetYaw(40.0f);
    AiUserControls::GetInstance().SetMode(AiUserControls::GAME_MODE_SCREEN);
    ai::AfxDepthOfFieldEnable();
    auto& amulet = StartCinematic(true);
    EXPECT_STREQ("global.p", amulet.Panel().GetName());

    m_Manager->ExecuteFlashback();
    EXPECT_EQ(m_Slide, m_Panel->GetCurrentState());
    EXPECT_TRUE(m_Slide->Playing());
    // The pitch limits are opened fully, so that the camera can be turned to the panel wherever it
    // lies.
    EXPECT_FLOAT_EQ(-90.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(90.0f, ai::CameraGetMaxPitch());
    EXPECT_FLOAT_EQ(ai::PanelGetPitch(amulet.Panel()), ai::CameraGetPitch());
    EXPECT_FLOAT_EQ(ai::PanelGetYaw(amulet.Panel()), ai::CameraGetYaw());
    EXPECT_FALSE(ai::AfxDepthOfFieldIsEnabled());

    Play(700);
    ASSERT_EQ(AiAmulet::STATE_LOOPING, amulet.GetEffectState());
    // The video's last frame does here what the voice's stop does for the voice-over: it leads the
    // effect out of its loop.
    ai::VideoGetSignalLastFrame(amulet.Video()).Emit(m_Slide);
    EXPECT_EQ(AiAmulet::STATE_BLENDING_OUT, amulet.GetEffectState());
    // Long enough for the blend out and the outro; the panel, camera and controls are checked only
    // once the state is idle.
    Play(1100);
    EXPECT_EQ(AiAmulet::STATE_IDLE, amulet.GetEffectState());
    EXPECT_FALSE(ai::GeometryIsVisible(amulet.Panel()));
    EXPECT_FLOAT_EQ(-20.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(30.0f, ai::CameraGetMaxPitch());
    EXPECT_FLOAT_EQ(10.0f, ai::CameraGetStartYaw());
    EXPECT_FLOAT_EQ(50.0f, ai::CameraGetEndYaw());
    EXPECT_FLOAT_EQ(5.0f, ai::CameraGetPitch());
    EXPECT_FLOAT_EQ(40.0f, ai::CameraGetYaw());
    EXPECT_EQ(AiUserControls::GAME_MODE_SCREEN, AiUserControls::GetInstance().GetMode());
    EXPECT_TRUE(ai::AfxDepthOfFieldIsEnabled());
    EXPECT_FALSE(AmuletOn());
}

// The video plays from the start of the effect, so the key stops it at once and, unlike a voice
// that has not started, leaves nothing pending.
TEST_F(AmuletCinematicTest, InterruptingTheLoopStopsTheVideoAndBlendsOut)
{
    auto& amulet = StartCinematic(true);
    m_Manager->ExecuteFlashback();
    Play(700);
    ASSERT_EQ(AiAmulet::STATE_LOOPING, amulet.GetEffectState());
    Space();
    EXPECT_FALSE(m_Slide->Playing());
    EXPECT_EQ(AiAmulet::STATE_BLENDING_OUT, amulet.GetEffectState());
}

// The source needs no interpolator keys, as it only sends the player on. The last node is read
// before and after the move, because a vision must not look like a visit: other logic compares
// that name to tell where the player came from.
TEST_F(AmuletTest, TheSourceTakesThePlayerToItsDestinationWithoutUpdatingTheLastNode)
{
    auto& source = Start<ai::AiAmuletStaticVisualSource>(
        "AiAmuletStaticVisualSource", "m_world(u32, 6)\nm_zone(u32, 1)\nm_node(u32, 30)\n");
    uint32_t world = 0, zone = 0, node = 0;
    source.GetDestinationNode(world, zone, node);
    EXPECT_EQ((std::vector<uint32_t>{6, 1, 30}), (std::vector<uint32_t>{world, zone, node}));
    EXPECT_FALSE(m_Manager->IsInAmulet());
    oxa::BasicString lastBefore;
    ai::ContextGetLastNode(lastBefore);

    m_Manager->ExecuteFlashback();
    EXPECT_TRUE(m_Manager->IsInAmulet());
    // The context is read only after this update, which carries out the requested change of node.
    Manager()->Update();
    ai::ContextGetCurrent(world, zone, node);
    EXPECT_EQ((std::vector<uint32_t>{6, 1, 30}), (std::vector<uint32_t>{world, zone, node}));
    oxa::BasicString lastAfter;
    ai::ContextGetLastNode(lastAfter);
    EXPECT_STREQ(lastBefore.c_str(), lastAfter.c_str());
}

// Entering the node starts the effect, with no flashback asked of the manager. Until it ends the
// player cannot leave; then he is sent to node 30 and depth of field comes back on.
TEST_F(AmuletTest, TheDestinationPlaysAtOnceKeepsThePlayerAndTakesHimBack)
{
    ai::AfxDepthOfFieldEnable();
    int exits = 0;
    ai_test::FunctionListener<> exit{[&exits] { ++exits; }};
    m_Manager->m_signalExitNode.Connect(exit);
    auto& destination = Start<ai::AiAmuletStaticVisualDestination>(
        "AiAmuletStaticVisualDestination",
        AmuletKeys(false) + "m_sound(string, global.voice)\nm_world(u32, 6)\nm_zone(u32, 1)\nm_node(u32, 30)\n");
    EXPECT_EQ(AiAmulet::STATE_ONE_SHOT, destination.GetEffectState());
    EXPECT_FALSE(ai::AfxDepthOfFieldIsEnabled());
    Play(100);
    EXPECT_EQ(AiUserControls::GAME_MODE_STATIC, AiUserControls::GetInstance().GetMode());

    uint32_t world = 6, zone = 1, node = 40, refusals = 0;
    // The last argument counts refusals: it goes from 0 to 1 while the vision runs, and has to
    // stay 0 once it is over.
    AiUserControls::GetInstance().m_signalExitSubnode.Emit(world, zone, node, refusals);
    EXPECT_EQ(1u, refusals);

    std::vector<bool> dofAtEnd;
    // Samples the setting inside the end signal itself, as a later check could not tell whether it
    // was given back before or after that moment.
    ai_test::FunctionListener<> end{[&dofAtEnd] { dofAtEnd.push_back(ai::AfxDepthOfFieldIsEnabled()); }};
    m_Manager->m_signalEndFlashback.Connect(end);
    // With the 100 ms above this makes 1100, past the one-shot's second.
    Play(1000);
    Manager()->Update();
    EXPECT_EQ(std::vector<bool>{false}, dofAtEnd) << "given back only at the next node";
    ai::ContextGetCurrent(world, zone, node);
    EXPECT_EQ((std::vector<uint32_t>{6, 1, 30}), (std::vector<uint32_t>{world, zone, node}));
    EXPECT_TRUE(ai::AfxDepthOfFieldIsEnabled());
    EXPECT_FALSE(AmuletOn());
    EXPECT_EQ(0, exits) << "the destination does not leave the node with the manager";
    // The visit leaves the stored use count at its initial 5.
    EXPECT_EQ(5u, UseCount());

    refusals = 0;
    AiUserControls::GetInstance().m_signalExitSubnode.Emit(world, zone, node, refusals);
    EXPECT_EQ(0u, refusals) << "after the vision";
    exit.Disconnect();
    end.Disconnect();
}

// Uses the manager alone, with no effect in the node: the start and end signals are enough to run
// the blocks. The second object names no blocks, to check that it neither starts anything nor
// reports an error.
TEST_F(AmuletTest, TheCommandObjectStartsItsBlocksAsTheFlashbackStartsAndEnds)
{
    Script("begin", "Log(begin)\n");
    Script("end", "Log(end)\n");
    AddLogic("AiAmuletCmd", "blocks", "m_beginAmulet(string, global.begin)\nm_endAmulet(string, global.end)\n");
    AddLogic("AiAmuletCmd", "defaults", "");
    Enter();
    m_Manager->ExecuteFlashback();
    // A started block runs in a frame, so one has to pass before its log line can be read.
    Frame(16);
    EXPECT_EQ((ai_test::Lines{"begin"}), TakeLog());
    m_Manager->EndFlashback();
    Frame(16);
    EXPECT_EQ((ai_test::Lines{"end"}), TakeLog());
    EXPECT_EQ("", m_Capture.Text()) << "missing blocks are not started";
}

} // namespace
} // namespace ai_logic_test
