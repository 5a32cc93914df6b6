/*
 * Checks how AiSoundWater turns camera movement during a water interaction into one of three
 * looping choices: slow, medium or fast. A test loads the logic with Water, opens the interaction
 * with Stir, sets a velocity with Turning and advances with Step, after which Playing names what
 * is heard. Play slots on the sound resources count starts, which tells a sound that was kept from
 * one that was restarted. Movement is summed over frames and judged at a later choice, so the
 * number of steps between calls matters.
 */
#include "world/LogicWorld.h"

#include <ozm_ai_global/Init.h>

#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Water.h>

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/SoundResource.h>

#include <ozm_snd/Sound.h>

#include <memory>
#include <utility>

namespace ai_logic_test {
namespace {

class WaterSoundTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        ai::InitAi_global();
        // The recording engine outlives the fixture, so its previous handle is kept here for
        // TearDown to put back.
        m_EventHandle = std::exchange(snd_test::RecordingEngine::Get().eventHandle, 0x5000);
        for (const char* sound : {"slow", "medium", "fast"}) {
            m_Sounds.push_back(std::make_unique<snd::Sound>(sound, 1, 1));
            m_Sounds.back()->Init();
            Add(new tavik::SoundResource(sound, m_Sounds.back().get()), sound);
            ai::ResPtr handle((std::string("global.") + sound).c_str());
            Connect(ai::SoundGetSignalPlay(handle));
        }
        tavik::Autoloader::GetSingletonInstance()->SetEnabled(tavik::Autoloader::kSoundLoaderClass, true);
        // Without inertia the view keeps the velocity it is given.
        ai::OrientationSetInertiaLevel(0.0f);
    }
    void TearDown() override
    {
        // The slots point into this fixture and are connected to signals of the sound resources,
        // so they go before the world does. The sounds go after it, because the resources were
        // built on raw pointers to them.
        m_PlaySlots.clear();
        LogicWorld::TearDown();
        m_Sounds.clear();
        snd_test::RecordingEngine::Get().eventHandle = m_EventHandle;
    }
    void Connect(tavik::SoundResource::SoundSignal& signal)
    {
        m_PlaySlots.push_back(std::make_unique<PlaySlot>(this, &WaterSoundTest::OnPlay));
        signal.Connect(*m_PlaySlots.back());
    }
    void OnPlay(tavik::Resource*) { ++m_Plays; }

    // A choice every frame unless the init says otherwise.
    void Water(const std::string& init = "m_timeBeforeStartNewSound(u32, 0)\n")
    {
        // The caller's text replaces the default interval line instead of adding to it, so an init
        // passed in has to give m_timeBeforeStartNewSound itself. The thresholds of 400 and 900
        // stay the same for every test.
        AddLogic("AiSoundWater", "water",
                 "m_soundWaterMin(string, global.slow)\nm_soundWaterMid(string, global.medium)\n"
                 "m_soundWaterMax(string, global.fast)\nm_velocityMid(float, 400)\nm_velocityMax(float, 900)\n" +
                     init);
        Enter();
    }
    static void Stir()
    {
        // The signal takes these two by reference, so they need to be variables; the test ignores
        // what comes back in them.
        bool allowed = true;
        float drop = 0.0f;
        ai::WaterGetSignalStartOfInteraction().Emit(nullptr, allowed, drop);
    }
    static void StopStirring() { ai::WaterGetSignalEndOfInteraction().Emit(nullptr); }
    static void Turning(float x, float y)
    {
        // The reset drops the earlier velocity, so successive calls replace each other instead of
        // adding up.
        ai::OrientationReset();
        ai::OrientationAddImpulse(oxa::Vector3(x, y, 1000.0f));
    }
    // The frame, then the sound engine hears what started.
    void Step()
    {
        Frame(16);
        snd::Manager::GetSingletonInstance()->Sync(10, 1);
    }
    std::string Playing() const
    {
        // Names are joined with a space, so two sounds at once would read "slow medium" and fail a
        // comparison with a single name.
        std::string playing;
        for (const auto& sound : m_Sounds)
            if (sound->IsPlaying())
                playing += (playing.empty() ? "" : " ") + std::string(sound->GetName());
        return playing;
    }

    using PlaySlot = tavik::SoundResource::SoundSignal::Descriptor::FunctionMember<WaterSoundTest>;
    std::vector<std::unique_ptr<snd::Sound>> m_Sounds;
    std::vector<std::unique_ptr<PlaySlot>> m_PlaySlots;
    decltype(snd_test::RecordingEngine::eventHandle) m_EventHandle{};
    int m_Plays = 0;
};

TEST_F(WaterSoundTest, TheMovementSumPicksTheSound)
{
    Water();
    Stir();
    struct Case {
        float x;
        float y;
        const char* playing;
    };
    // The sum takes absolute values: 200 and -199 give 399, just under 400, so slow; -100 and 300
    // give exactly 400, so medium. 899 is still medium and 900 is fast, while 0.5 shows that any
    // movement above zero in this table is enough for slow.
    const Case cases[] = {{200, -199, "slow"}, {-100, 300, "medium"}, {0, 899, "medium"},
                          {900, 0, "fast"},    {0, 0, ""},            {0.5f, 0, "slow"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Turning(c.x, c.y);
        Step(); // summed
        Step(); // chosen
        EXPECT_EQ(c.playing, Playing());
    }
}

TEST_F(WaterSoundTest, ASoundChosenAgainIsNotRestartedAndLeavingCutsIt)
{
    Water();
    Stir();
    Turning(100, 0);
    Step();
    Step();
    ASSERT_EQ("slow", Playing());
    EXPECT_EQ(1, m_Plays);
    Step();
    Step();
    EXPECT_EQ("slow", Playing());
    EXPECT_EQ(1, m_Plays) << "kept, not restarted";

    StopStirring();
    Step();
    EXPECT_EQ("", Playing());
    Step();
    Step();
    EXPECT_EQ("", Playing()) << "no choice until the next interaction";
    EXPECT_EQ(1, m_Plays);
}

TEST_F(WaterSoundTest, ChoicesComeAtTheIntervalWithTheFirstOnTheNextFrame)
{
    Water("m_timeBeforeStartNewSound(u32, 100)\n");
    Turning(30, 0);
    Step();
    Stir();
    Step();
    EXPECT_EQ("", Playing()) << "the first choice sums nothing yet";
    // 16 ms frames: the next choice comes on the seventh frame, over the six
    // frames summed since.
    for (int i = 0; i < 6; ++i)
        Step();
    EXPECT_EQ("", Playing());
    Step();
    EXPECT_EQ("slow", Playing());
    // The frame of that choice still summed: one more slow choice, then
    // stillness stops every sound.
    Turning(0, 0);
    // Seven frames of 16 ms make 112 ms, the first total to reach the 100 ms interval; six make
    // only 96.
    for (int i = 0; i < 7; ++i)
        Step();
    EXPECT_EQ("slow", Playing());
    for (int i = 0; i < 7; ++i)
        Step();
    EXPECT_EQ("", Playing());
}

} // namespace
} // namespace ai_logic_test
