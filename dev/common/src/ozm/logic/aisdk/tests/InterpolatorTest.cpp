/*
 * Tests the ai interpolator functions and their text commands against two interpolators placed in
 * the global context. One is a linear ramp and the other plays animation tracks. Commands or
 * direct calls change the state, Frame advances the clock, and a connected Listener collects the
 * values broadcast and counts the finishes. Times are in milliseconds, and the ramp's value is a
 * tenth of its time until a test changes its range, duration or time warp, so expected values can
 * be worked out by hand.
 */
#include "world/TestWorld.h"

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/Interpolator.h>

#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/InterpolatorVolm.h>

#include <volm/TrackLinear.h>

#include <functional>
#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;

// The values one interpolator broadcast, and how often it finished.
class Listener {
public:
    // A value that is no float is stored as -1, so a wrong type shows up as a wrong number and not
    // as a null access.
    void On(tavik::Resource*, ozm_base::Any& value)
    {
        const float* number = value.Get<float>();
        m_Values.push_back(number ? *number : -1.0f);
    }
    void OnFinished(tavik::Resource*) { ++m_Finished; }

    std::vector<float> m_Values;
    uint32_t m_Finished = 0;
};

// An animation whose first track ramps from `from` at 0 s to `to` at 2 s.
VOLM::Animation* Ramp(float from, float to)
{
    // Nothing here deletes the two objects: the track is handed to the animation, and the caller
    // passes the animation on to an interpolator. Equal end values give a constant.
    auto* animation = new VOLM::Animation;
    auto* track = new VOLM::TrackLinear_Real;
    track->SetName("value");
    track->AddKey({0.0f, from});
    track->AddKey({2.0f, to});
    animation->AddTrack(track);
    return animation;
}

float ValueOf(const ozm_base::Any& value)
{
    const float* number = value.Get<float>();
    return number ? *number : -1.0f;
}

// Fixture with both interpolators ready but stopped at time 0, the listener on the ramp and the
// interpolator commands registered.
class InterpolatorTest : public TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Start();
        // Starting from a fresh command manager keeps commands registered earlier from standing in
        // for those registered on the next line.
        ai::CommandManager::DestroySingletonInstance();
        ai::RegisterCommandsInterpolator();
        tavik::Context* global = Manager()->GetGlobalContext();
        // Runs from 0 to 100 in 1000 ms, so 100 ms gives 10.
        auto* ramp = new tavik::InterpolatorLinear<float>(0.0f, 100.0f, 1000);
        ramp->SetName("ramp");
        global->AddResource(ramp);
        auto* track = new tavik::InterpolatorVolmLinearReal();
        track->SetName("track");
        track->Add(Ramp(0.0f, 20.0f));
        track->Add(Ramp(100.0f, 100.0f));
        // The keys are in seconds and this is in milliseconds: 2000 covers the whole 2 s ramp.
        track->Duration(2000.0f);
        global->AddResource(track);
        m_ValueSlot.Set(&m_Listener, &Listener::On);
        m_FinishedSlot.Set(&m_Listener, &Listener::OnFinished);
        // The handles were built from names before the resources existed, so their first use has
        // to come after both were added.
        ai::InterpolatorGetSignalValueChanged(m_Ramp).Connect(m_ValueSlot);
        ai::InterpolatorGetSignalFinished(m_Ramp).Connect(m_FinishedSlot);
        // Nothing plays yet, so this frame leaves the ramp's clock at 0.
        Frame(10);
    }
    void TearDown() override
    {
        ai::CommandManager::DestroySingletonInstance();
        TestWorld::TearDown();
    }
    // Gives the command's answer as text. Errors are not caught here: an oxa::Exception reaches
    // the test, and some tests count on that.
    std::string Run(const std::string& command)
    {
        oxa::BasicString result;
        ai::CommandManager::Execute(command.c_str(), result);
        return result.c_str();
    }
    // Asks the interpolator itself, so the check does not depend on the ai functions under test.
    float Time() { return m_Ramp.Cast<tavik::Interpolator>()->Time(); }

    ResPtr m_Ramp{"global.ramp"};
    ResPtr m_Track{"global.track"};
    Listener m_Listener;
    // Both slots point at m_Listener. They are declared after it and are therefore destroyed
    // before it.
    tavik::Interpolator::ValueSignal::Descriptor::FunctionMember<Listener> m_ValueSlot;
    tavik::Interpolator::FinishedSignal::Descriptor::FunctionMember<Listener> m_FinishedSlot;
};

TEST_F(InterpolatorTest, PlayPauseAndStopDriveTheClockWithoutResettingIt)
{
    Run("InterpolatorPlay(global.ramp)");
    Frame(100);
    EXPECT_FLOAT_EQ(100.0f, Time());
    // One frame of playing broadcasts one value.
    ASSERT_EQ(1u, m_Listener.m_Values.size());
    EXPECT_FLOAT_EQ(10.0f, m_Listener.m_Values.back());

    // A pause keeps the playing flag; a second play does not resume it, a
    // second pause does.
    Run("InterpolatorPause(global.ramp)");
    EXPECT_TRUE(ai::InterpolatorIsPlaying(m_Ramp));
    Run("InterpolatorPlay(global.ramp)");
    Frame(100);
    EXPECT_FLOAT_EQ(100.0f, Time());
    Run("InterpolatorPause(global.ramp)");
    Frame(100);
    // The clock stood at 100 through the paused frame, and the second pause let it run for one
    // more.
    EXPECT_FLOAT_EQ(200.0f, Time());

    // Stop keeps the time, signals no end, and play continues from there.
    Run("InterpolatorStop(global.ramp)");
    EXPECT_FALSE(ai::InterpolatorIsPlaying(m_Ramp));
    Frame(100);
    EXPECT_FLOAT_EQ(200.0f, Time());
    EXPECT_EQ(0u, m_Listener.m_Finished);
    Run("InterpolatorPlay(global.ramp)");
    Frame(100);
    EXPECT_FLOAT_EQ(300.0f, Time());
}

TEST_F(InterpolatorTest, ARunFinishesAtItsWarpedDurationAndPlayAloneDoesNotRestartIt)
{
    Run("InterpolatorSetTimeWarp(global.ramp, 2)");
    EXPECT_FLOAT_EQ(2.0f, std::stof(Run("InterpolatorGetTimeWarp(global.ramp)")));
    Run("InterpolatorPlay(global.ramp)");
    // A warp of 2 stretches the 1000 ms run to 2000 ms, which is 20 frames of 100 ms. After 19 of
    // them it must not have finished yet.
    for (int i = 0; i < 19; ++i)
        Frame(100);
    EXPECT_EQ(0u, m_Listener.m_Finished);
    Frame(100);
    EXPECT_EQ(1u, m_Listener.m_Finished) << "2000 ms of frames at warp 2";
    EXPECT_FALSE(ai::InterpolatorIsPlaying(m_Ramp));
    EXPECT_FLOAT_EQ(100.0f, m_Listener.m_Values.back());

    // Played again without a reset, it finishes on the next frame.
    m_Listener.m_Values.clear();
    Run("InterpolatorPlay(global.ramp)");
    Frame(100);
    // The clock still stands at the end, so the only value sent is the end value again, followed
    // by another finish.
    EXPECT_EQ(std::vector<float>{100.0f}, m_Listener.m_Values);
    EXPECT_EQ(2u, m_Listener.m_Finished);

    // Reset then play runs from the start.
    Run("InterpolatorReset(global.ramp)");
    EXPECT_FLOAT_EQ(0.0f, Time());
    Run("InterpolatorSetTimeWarp(global.ramp, 1)");
    Run("InterpolatorLoop(global.ramp, true)");
    Run("InterpolatorPlay(global.ramp)");
    Frame(100);
    EXPECT_FLOAT_EQ(10.0f, m_Listener.m_Values.back());
    for (int i = 0; i < 10; ++i)
        Frame(100);
    // One frame before the loop and ten in it make 1100 ms, which wraps at 1000 to 100. The finish
    // count stays at 2 because wrapping is not an end.
    EXPECT_FLOAT_EQ(100.0f, Time()) << "a looping run wraps around";
    EXPECT_EQ(2u, m_Listener.m_Finished);
}

TEST_F(InterpolatorTest, DurationsAndTimesAreWholeUnsignedMilliseconds)
{
    struct Case {
        const char* set;
        float duration;
        const char* answer;
    };
    // A duration of 0 becomes 1. The value 3000000000 is above the signed 32-bit limit of
    // 2147483647, so a signed conversion on the way would spoil it; a float holds it exactly.
    const Case cases[] = {
        {"InterpolatorSetDuration(global.ramp, 0)", 1.0f, "1"},
        {"InterpolatorSetDuration(global.ramp, 2500)", 2500.0f, "2500"},
        {"InterpolatorSetDuration(global.ramp, 3000000000)", 3000000000.0f, "3000000000"},
    };
    for (const Case& c : cases) {
        Run(c.set);
        EXPECT_FLOAT_EQ(c.duration, m_Ramp.Cast<tavik::Interpolator>()->Duration()) << c.set;
        EXPECT_EQ(c.answer, Run("InterpolatorGetDuration(global.ramp)")) << c.set;
    }
    m_Ramp.Cast<tavik::Interpolator>()->Duration(1500.7f);
    // The fraction is dropped, not rounded: 1500.7 reads back as 1500.
    EXPECT_EQ(1500u, ai::InterpolatorGetDuration(m_Ramp));

    ai::InterpolatorSetTime(m_Ramp, 3000000000u);
    EXPECT_FLOAT_EQ(3000000000.0f, Time());
    EXPECT_TRUE(m_Listener.m_Values.empty()) << "setting the time computes nothing";
}

TEST_F(InterpolatorTest, EvaluationsReadTheValueWithOrWithoutBroadcasting)
{
    // The clock is set away from 500 so that an evaluation which moves it would be seen.
    ai::InterpolatorSetTime(m_Ramp, 100);
    Run("InterpolatorEvaluate(global.ramp, 500)");
    EXPECT_EQ(std::vector<float>{50.0f}, m_Listener.m_Values);
    EXPECT_FLOAT_EQ(100.0f, Time()) << "the clock stays";

    // The instant evaluation reads through the time warp and broadcasts
    // nothing; the time warp is not applied by the broadcasting one.
    ai::InterpolatorSetTimeWarp(m_Ramp, 2.0f);
    ozm_base::Any value;
    ai::InterpolatorEvaluateInstant(m_Ramp, 500, value);
    // Time 500 divided by the warp of 2 is 250, which gives 25.
    EXPECT_FLOAT_EQ(25.0f, ValueOf(value));
    ai::InterpolatorEvaluate(m_Ramp, 500);
    EXPECT_EQ((std::vector<float>{50.0f, 50.0f}), m_Listener.m_Values);

    // A forced value reaches the listeners as it is.
    ozm_base::Any forced(7.5f);
    ai::InterpolatorForceValue(m_Ramp, forced);
    EXPECT_FLOAT_EQ(7.5f, m_Listener.m_Values.back());
    EXPECT_FLOAT_EQ(100.0f, Time());

    // The current value is an animation interpolator's only.
    ai::InterpolatorSetTime(m_Track, 1000);
    ai::InterpolatorGetCurrentValue(m_Track, value);
    // 1000 ms is halfway along the first animation's ramp from 0 to 20.
    EXPECT_FLOAT_EQ(10.0f, ValueOf(value));
    // The ramp is the wrong kind for this call, so it throws where it might have left the old
    // value standing.
    EXPECT_THROW(ai::InterpolatorGetCurrentValue(m_Ramp, value), oxa::Exception);
}

TEST_F(InterpolatorTest, KindsAreCheckedAndDriven)
{
    ai::InterpolatorLinearF32ValueBegin(m_Ramp, 10.0f);
    ai::InterpolatorLinearF32ValueEnd(m_Ramp, 20.0f);
    ai::InterpolatorEvaluate(m_Ramp, 500);
    // Halfway between the new ends 10 and 20. Both setters take effect without a reset or a play.
    EXPECT_FLOAT_EQ(15.0f, m_Listener.m_Values.back());

    EXPECT_EQ(2u, ai::InterpolatorVolmAnimCount(m_Track));
    Run("InterpolatorVolmCurrentAnim(global.track, 1)");
    ozm_base::Any value;
    ai::InterpolatorGetCurrentValue(m_Track, value);
    // The second animation is 100 throughout, so the value tells which animation is current at any
    // time within it.
    EXPECT_FLOAT_EQ(100.0f, ValueOf(value));

    Run("InterpolatorVolmCurrentAnim(global.track, 0)");
    Run("InterpolatorVolmBlendTo(global.track, 1, 0)");
    const auto* track = m_Track.Cast<tavik::InterpolatorVolm>();
    EXPECT_TRUE(track->BlendEnabled());
    EXPECT_EQ(1u, track->BlendDestination());
    EXPECT_EQ(1u, track->BlendDuration()) << "0 ms is taken as 1";

    // The wrong kind raises the cast error, an unknown name the lookup's.
    using Call = std::function<void()>;
    const Call wrongKind[] = {
        [&] { ai::InterpolatorVolmAnimCount(m_Ramp); },
        [&] { ai::InterpolatorVolmCurrentAnim(m_Ramp, 0); },
        [&] { ai::InterpolatorVolmBlendTo(m_Ramp, 0, 1); },
        [&] { ai::InterpolatorLinearF32ValueBegin(m_Track, 1.0f); },
        [&] { ai::InterpolatorLinearF32ValueEnd(m_Track, 1.0f); },
        [&] { ResPtr state("global.state"); ai::InterpolatorPlay(state); },
    };
    for (const Call& call : wrongKind) {
        try {
            call();
            // Records a failure without leaving the loop, so the remaining calls are still tried.
            ADD_FAILURE() << "no cast error";
        } catch (const oxa::Exception& error) {
            // rfind with position 0 returns 0 only if the text begins with the prefix; what
            // follows it is left open.
            EXPECT_EQ(0u, std::string(error.GetReason()).rfind("ResPtr::Cast Error: ", 0));
        }
    }
    try {
        Run("InterpolatorPlay(global.none)");
        ADD_FAILURE();
    } catch (const oxa::Exception& error) {
        EXPECT_STREQ("Resource not found: global.none", error.GetReason());
    }
}

TEST_F(InterpolatorTest, ACloneIsAnUnnamedStoppedDuplicateKeptByTheSdk)
{
    // Duration, looping and playing are set first to see which of them a copy takes over: the
    // first two carry across, playing does not.
    ai::InterpolatorSetDuration(m_Ramp, 400);
    ai::InterpolatorLoop(m_Ramp, true);
    ai::InterpolatorPlay(m_Ramp);
    ResPtr clone = ai::InterpolatorClone(m_Ramp);
    ASSERT_TRUE(clone.IsResolved());
    // A clone has no name to look up, so its handle must hold the pointer itself.
    EXPECT_TRUE(clone.IsPointerBound());
    EXPECT_NE(m_Ramp.GetPtr(), clone.GetPtr());
    EXPECT_EQ(m_Ramp.GetClass(), clone.GetClass());
    EXPECT_EQ(400u, ai::InterpolatorGetDuration(clone));
    EXPECT_FALSE(ai::InterpolatorIsPlaying(clone));
    EXPECT_TRUE(clone.Cast<tavik::Interpolator>()->Loop());
    ai::InterpolatorEvaluate(clone, 200);
    EXPECT_TRUE(m_Listener.m_Values.empty()) << "the clone has listeners of its own";

    // A playing clone outlives the world it was made in.
    ai::InterpolatorPlay(clone);
    // The test ends without stopping the clone, so the world is taken down while it still plays.
    Frame(100);
    EXPECT_FLOAT_EQ(100.0f, clone.Cast<tavik::Interpolator>()->Time());
}

TEST_F(InterpolatorTest, EveryCommandIsRegistered)
{
    const char* const names[] = {"InterpolatorPlay",        "InterpolatorPause",           "InterpolatorStop",
                                 "InterpolatorLoop",        "InterpolatorSetDuration",     "InterpolatorGetDuration",
                                 "InterpolatorSetTimeWarp", "InterpolatorGetTimeWarp",     "InterpolatorEvaluate",
                                 "InterpolatorVolmCurrentAnim", "InterpolatorVolmBlendTo", "InterpolatorReset"};
    // Looks only for the names; what the commands do is checked in the tests above.
    for (const char* name : names)
        EXPECT_NE(nullptr, ai::CommandManager::Find(name)) << name;
}

} // namespace
} // namespace ai_test
