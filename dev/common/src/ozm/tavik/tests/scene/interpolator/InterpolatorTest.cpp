/*
 * Tests interpolators that turn a running clock into values and broadcast them to connected slots.
 * The fixture drives time by emitting the engine's frame signal by hand, so a test that calls Play
 * and then RunFrames sees exactly the broadcasts of those frames, collected as strings in order.
 * Other tests skip the clock and ask for a value at a given time, directly or through the chain of
 * modifiers. The engine singleton and the frame counter are shared by the interpolators of one
 * test; the engine is destroyed after each fixture test.
 */
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/InterpolatorSinus.h>
#include <ozm_tavik/Modifier.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Linear = tavik::InterpolatorLinear<float>;

// Writes down what an interpolator broadcasts: "v=<value>" for each value,
// "finished" for the finished signal.
class InterpolatorListener {
public:
    // Both slots keep a pointer to this object, so it must stay at its address while connected.
    // The tests declare it after the interpolator, so it is destroyed first.
    explicit InterpolatorListener(tavik::Interpolator& interpolator) : m_Interpolator(&interpolator)
    {
        m_Value.Set(this, &InterpolatorListener::OnValue);
        m_Finished.Set(this, &InterpolatorListener::OnFinished);
        interpolator.InterpolatorValueSignal.Connect(m_Value);
        interpolator.InterpolatorFinishedSignal.Connect(m_Finished);
    }

    std::vector<std::string> m_Events;

private:
    void OnValue(tavik::Resource* sender, ozm_base::Any& value)
    {
        EXPECT_EQ(sender, m_Interpolator);
        const float* number = value.Get<float>();
        // A fatal assertion returns from this handler only. The test body goes on, and the missing
        // event then shows up in the comparison of m_Events.
        ASSERT_NE(number, nullptr);
        // Adding 0.5 before the cast rounds to the nearest thousandth, so a float just below 600
        // still gives "v=600". This holds for values of zero and above; a negative one would be
        // rounded the wrong way.
        m_Events.push_back("v=" + std::to_string(static_cast<int>(*number * 1000.0f + 0.5f)));
    }
    void OnFinished(tavik::Resource* sender)
    {
        EXPECT_EQ(sender, m_Interpolator);
        m_Events.push_back("finished");
    }

    tavik::Interpolator* m_Interpolator;
    tavik::Interpolator::ValueSignal::Descriptor::FunctionMember<InterpolatorListener> m_Value;
    tavik::Interpolator::FinishedSignal::Descriptor::FunctionMember<InterpolatorListener> m_Finished;
};

class InterpolatorTest : public testing::Test {
protected:
    // Runs after the test body, when the interpolators local to it are already gone, so none of
    // them outlives the engine it was driven by. The next test then starts without the state of
    // this engine.
    void TearDown() override { tavik::Engine::DestroySingletonInstance(); }

    // Engine frames of `step` ms each.
    void RunFrames(uint32_t count, uint32_t step)
    {
        // The number is raised before the emit, so the first frame of a test is 1. It goes on
        // counting over several RunFrames calls, and no frame number repeats within a test.
        for (uint32_t i = 0; i < count; ++i)
            tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(step, ++m_Frame);
    }

    uint32_t m_Frame = 0;
};

// A ramp 0 -> 1 over 1000 ms: the value in thousandths is the clock in ms.
TEST_F(InterpolatorTest, ClockAdvancesPerFrameAndEndsOrWraps)
{
    struct Case {
        bool loop;
        float warp;
        uint32_t frames;
        std::vector<std::string> expected;
        bool playingAfter;
    };
    // First row: 400, 800, then 1200 is held at the duration of 1000 and finishes, so the fifth
    // frame adds no event. Second row: 1200 wraps to 200, and reaching exactly 1000 gives 0 with
    // no finished signal. Third row: the factor divides the step, 400 / 2 = 200 ms a frame, so a
    // factor above 1 slows the clock.
    const Case cases[] = {
        {false, 1.0f, 5, {"v=400", "v=800", "v=1000", "finished"}, false},
        {true, 1.0f, 6, {"v=400", "v=800", "v=200", "v=600", "v=0", "v=400"}, true},
        {false, 2.0f, 3, {"v=200", "v=400", "v=600"}, true},
    };
    for (const Case& c : cases) {
        // A new interpolator for each case starts its clock at 0, while the engine and m_Frame
        // carry on from the case before.
        Linear interpolator(0.0f, 1.0f, 1000, c.loop);
        interpolator.TimeWarpFactor(c.warp);
        InterpolatorListener listener(interpolator);
        interpolator.Play();
        RunFrames(c.frames, 400);
        EXPECT_EQ(listener.m_Events, c.expected) << "loop " << c.loop << " warp " << c.warp;
        EXPECT_EQ(interpolator.Playing(), c.playingAfter);
    }
}

// Each broadcast carries the value of its own time, whatever the listeners
// did to the previous one, and an evaluation asked for from inside a
// broadcast leaves the outer value as it was for the listeners after it.
TEST_F(InterpolatorTest, EveryBroadcastCarriesItsOwnValue)
{
    Linear ramp(0.0f, 1.0f, 1000);
    // Sits in front of the other slot and does the two things that could spoil its value: it
    // evaluates again from inside the broadcast, and it overwrites the value it was handed by
    // reference.
    struct Meddler {
        Linear* ramp;
        std::vector<std::string> seen;
        int depth = 0;
        int broadcasts = 0;
        void OnValue(tavik::Resource*, ozm_base::Any& value)
        {
            const float* number = value.Get<float>();
            seen.push_back(number ? std::to_string(static_cast<int>(*number * 1000.0f + 0.5f)) : "none");
            // The nested Evaluate calls this handler again with depth at 1, which skips the block.
            // Without the guard the two would call each other without end.
            if (depth++ == 0) {
                ramp->Evaluate(500.0f); // heard by every listener, this one included
                // Only the first outer broadcast is overwritten. The second one, at 300, is left
                // alone and so shows whether the 7u has leaked into a later value.
                if (broadcasts++ == 0)
                    value = 7u; // a value of another type for the rest
            }
            --depth;
        }
    } meddler{&ramp, {}};
    tavik::Interpolator::ValueSignal::Descriptor::FunctionMember<Meddler> slot;
    slot.Set(&meddler, &Meddler::OnValue);
    std::vector<std::string> after;
    struct Reader {
        std::vector<std::string>* seen;
        void OnValue(tavik::Resource*, ozm_base::Any& value)
        {
            // Get gives null when another type is held, so asking for both types tells a replaced
            // value from an original one.
            const uint32_t* replaced = value.Get<uint32_t>();
            const float* number = value.Get<float>();
            seen->push_back(replaced   ? "u" + std::to_string(*replaced)
                            : number ? std::to_string(static_cast<int>(*number * 1000.0f + 0.5f))
                                     : "none");
        }
    } reader{&after};
    tavik::Interpolator::ValueSignal::Descriptor::FunctionMember<Reader> readerSlot;
    readerSlot.Set(&reader, &Reader::OnValue);
    // The slot connected last is called first: the meddler, then the reader.
    ramp.InterpolatorValueSignal.Connect(readerSlot);
    // Connected after the reader on purpose. In the opposite order the reader would be called
    // before the meddler had changed anything, and the test would prove nothing.
    ramp.InterpolatorValueSignal.Connect(slot);

    ramp.Evaluate(200.0f);
    ramp.Evaluate(300.0f);
    // Evaluate(200) runs as follows: the meddler sees 200 and asks for 500, the meddler and then
    // the reader see 500, the meddler writes 7u, and the reader sees u7. Evaluate(300) takes the
    // same path without the write, so the reader ends on 300 although 500 was broadcast in
    // between.
    EXPECT_EQ(meddler.seen, (std::vector<std::string>{"200", "500", "300", "500"}));
    EXPECT_EQ(after, (std::vector<std::string>{"500", "u7", "500", "300"}));
}

TEST_F(InterpolatorTest, StopKeepsTheTimeAndPlayContinuesFromIt)
{
    Linear interpolator(0.0f, 1.0f, 1000);
    InterpolatorListener listener(interpolator);
    interpolator.Play();
    RunFrames(1, 300);
    interpolator.Play(); // already playing: nothing changes
    RunFrames(1, 300);
    interpolator.Stop();
    // These frames must leave no event and must not move the clock. The next value after Play is
    // therefore 900, that is 600 + 300, and not 1500 held at 1000.
    RunFrames(2, 300);
    EXPECT_FALSE(interpolator.Playing());
    interpolator.Play();
    RunFrames(2, 300);
    // Finished, then played again without a reset: the end value again, and
    // it stops on that frame.
    interpolator.Play();
    // The first frame repeats the end value and the finished signal; the second is silent, because
    // the interpolator has stopped again.
    RunFrames(2, 300);

    const std::vector<std::string> expected{"v=300", "v=600", "v=900", "v=1000", "finished", "v=1000", "finished"};
    EXPECT_EQ(listener.m_Events, expected);

    interpolator.Reset();
    EXPECT_EQ(interpolator.Time(), 0.0f);
}

TEST_F(InterpolatorTest, PausesOfTheLogicOutliveAContextPause)
{
    Linear interpolator(0.0f, 1.0f, 1000);
    InterpolatorListener listener(interpolator);
    interpolator.Play();

    // There are two sources of pause here: Paused(bool), set by the logic, and ResPause with
    // ResResume, set by the context. Paused() reports true for either one. Frames sent during a
    // pause are lost to the clock, which is why the next value is 100 and not 200.
    interpolator.Paused(true);
    RunFrames(1, 100);
    interpolator.Paused(false);
    RunFrames(1, 100); // 100

    interpolator.ResPause();
    EXPECT_TRUE(interpolator.Paused());
    RunFrames(1, 100);
    interpolator.ResResume();
    EXPECT_FALSE(interpolator.Paused());
    RunFrames(1, 100); // 200

    interpolator.Paused(true);
    interpolator.ResPause();
    // The resume lifts the context's pause only. The logic's own pause was set before it and still
    // holds, so the following frame adds no event.
    interpolator.ResResume();
    EXPECT_TRUE(interpolator.Paused());
    RunFrames(1, 100);

    // Stopped during a context pause: the resume does not restart the clock.
    interpolator.Paused(false);
    interpolator.ResPause();
    interpolator.Stop();
    interpolator.ResResume();
    RunFrames(1, 100);
    EXPECT_FALSE(interpolator.Playing());

    const std::vector<std::string> expected{"v=100", "v=200"};
    EXPECT_EQ(listener.m_Events, expected);
}

TEST_F(InterpolatorTest, EvaluatesAtItsTimeAndForcesValuesAsTheyAre)
{
    Linear interpolator(2.0f, 4.0f, 1000);
    interpolator.SetTime(500);
    ozm_base::Any value;
    // Evaluates at the interpolator's own time: halfway from 2 to 4 is 3. The overload without
    // arguments used below broadcasts the value of that same time instead of returning it.
    interpolator.Evaluate(value);
    ASSERT_NE(value.Get<float>(), nullptr);
    EXPECT_FLOAT_EQ(*value.Get<float>(), 3.0f);
    EXPECT_FLOAT_EQ(interpolator.ValueAt(1000.0f), 4.0f);

    InterpolatorListener listener(interpolator);
    interpolator.Evaluate();
    ozm_base::Any forced(0.125f);
    // 0.125 lies outside the range 2 to 4 and still arrives unchanged: a forced value is neither
    // clamped nor interpolated.
    interpolator.ForceValue(forced);
    const std::vector<std::string> expected{"v=3000", "v=125"};
    EXPECT_EQ(listener.m_Events, expected);

    // A duration of 0 is raised to 1 ms, the smallest one kept.
    interpolator.Duration(0.0f);
    EXPECT_EQ(interpolator.Duration(), 1.0f);
}

TEST_F(InterpolatorTest, CloneCopiesTheSettingsButNotTheClock)
{
    Linear interpolator(2.0f, 4.0f, 800, true);
    interpolator.TimeWarpFactor(2.0f);
    interpolator.Paused(true);
    interpolator.Play();
    // Moves the source's clock to 100 / 2 = 50 ms, so that the clone's time of 0 and its stopped
    // state are seen to differ from the source.
    RunFrames(1, 100);

    std::unique_ptr<tavik::Interpolator> clone(interpolator.Clone());
    ASSERT_TRUE(clone->IsInstanceOf(Linear::GetStaticType()));
    auto& linear = static_cast<Linear&>(*clone);
    EXPECT_EQ(linear.Start(), 2.0f);
    EXPECT_EQ(linear.End(), 4.0f);
    EXPECT_EQ(linear.Duration(), 800.0f);
    EXPECT_TRUE(linear.Loop());
    EXPECT_FALSE(linear.Paused()); // Play unpaused the source
    EXPECT_EQ(linear.TimeWarpFactor(), 2.0f);
    EXPECT_FALSE(linear.Playing());
    EXPECT_EQ(linear.Time(), 0.0f);
}

TEST_F(InterpolatorTest, UnpausingAStoppedInterpolatorRunsItsClockWithoutPlaying)
{
    Linear interpolator(0.0f, 1.0f, 1000);
    InterpolatorListener listener(interpolator);
    interpolator.Play();
    interpolator.Stop(); // the slot stays connected, disabled
    // Unpausing enables the slot again whether or not the interpolator is playing, so the frame
    // advances the clock to 100 while Playing() stays false. This differs from ResResume, which
    // leaves a stopped interpolator still.
    interpolator.Paused(false);
    RunFrames(1, 100);
    EXPECT_FALSE(interpolator.Playing());
    const std::vector<std::string> expected{"v=100"};
    EXPECT_EQ(listener.m_Events, expected);
}

// The value of a ramp 0 -> 1 at `time` through the interpolator's chain.
float ChainedValue(tavik::Interpolator& interpolator, float time)
{
    ozm_base::Any value;
    interpolator.Evaluate(time, value);
    const float* number = value.Get<float>();
    // -1000 lies far from the values expected in these tests, so a missing or wrongly typed result
    // fails the comparison instead of dereferencing null.
    return number ? *number : -1000.0f;
}

TEST_F(InterpolatorTest, TheChainRunsInOrderAndStopsAtAClamp)
{
    Linear interpolator(0.0f, 1.0f, 1000);
    // AddModifier takes ownership of the raw pointers. The test keeps them only to switch, compare
    // and remove modifiers while the interpolator lives.
    auto* add = new tavik::ModifierAdd<float>(1.0f);
    auto* multiply = new tavik::ModifierMultiply<float>(3.0f);
    interpolator.AddModifier(add);
    // A null modifier is ignored and does not count, hence the 2 below.
    interpolator.AddModifier(nullptr);
    interpolator.AddModifier(multiply);
    EXPECT_EQ(interpolator.ModifierCount(), 2);
    EXPECT_FLOAT_EQ(ChainedValue(interpolator, 500.0f), 4.5f); // (0.5 + 1) * 3, not 0.5 * 3 + 1

    // A disabled modifier keeps its place but is passed over: 0.5 * 3 = 1.5.
    add->Enabled(false);
    EXPECT_FLOAT_EQ(ChainedValue(interpolator, 500.0f), 1.5f);
    add->Enabled(true);

    // Broadcasts carry the chained value; ForceValue does not pass the chain.
    InterpolatorListener listener(interpolator);
    interpolator.Evaluate(0.0f);
    ozm_base::Any forced(0.25f);
    interpolator.ForceValue(forced);
    const std::vector<std::string> expected{"v=3000", "v=250"};
    EXPECT_EQ(listener.m_Events, expected);

    // A clamp ends the chain: the modifier behind it has no effect.
    auto* clamp = new tavik::ModifierClamp<float>(0.0f, 2.0f);
    auto* late = new tavik::ModifierAdd<float>(100.0f);
    interpolator.AddModifier(clamp);
    interpolator.AddModifier(late);
    // (0.5 + 1) * 3 = 4.5 is clamped to 2. Had the last modifier run, the result would be 102.
    EXPECT_FLOAT_EQ(ChainedValue(interpolator, 500.0f), 2.0f);

    // Removed modifiers are the caller's again; their links stay as they were.
    interpolator.RemoveModifier(late);
    EXPECT_EQ(interpolator.ModifierCount(), 3);
    // After the removal the interpolator no longer deletes the modifier, so the test has to; the
    // unique_ptr does it at the end.
    std::unique_ptr<tavik::Modifier> removed(late);
    interpolator.RemoveModifier(add);
    std::unique_ptr<tavik::Modifier> removedAdd(add);
    ASSERT_EQ(interpolator.ModifierCount(), 2);
    EXPECT_EQ(*interpolator.Begin(), multiply);
    // With the add gone the chain is multiply, then clamp: 0.5 * 3 = 1.5, which is below the
    // clamp's upper bound of 2.
    EXPECT_FLOAT_EQ(ChainedValue(interpolator, 500.0f), 1.5f);
}

TEST_F(InterpolatorTest, EvaluateInstantReadsThroughTheWarpAndAppliesTheChainTwice)
{
    Linear interpolator(0.0f, 1.0f, 1000);
    interpolator.TimeWarpFactor(2.0f);
    ozm_base::Any value;
    // The given time is divided by the warp factor first: 1000 / 2 = 500 ms, halfway up the ramp.
    interpolator.EvaluateInstant(1000.0f, value);
    EXPECT_FLOAT_EQ(*value.Get<float>(), 0.5f);

    interpolator.AddModifier(new tavik::ModifierAdd<float>(1.0f));
    interpolator.AddModifier(new tavik::ModifierMultiply<float>(2.0f));
    // One pass through the chain would give (0.5 + 1) * 2 = 3; the second pass starts from that 3
    // and gives 8.
    interpolator.EvaluateInstant(1000.0f, value);
    // ((0.5 + 1) * 2 + 1) * 2
    EXPECT_FLOAT_EQ(*value.Get<float>(), 8.0f);
}

TEST_F(InterpolatorTest, ClonesCarryTheirOwnModifiersInOrder)
{
    // Declared outside the block so that the clone outlives its source. Modifiers shared with the
    // source, and not copied, would be gone by the time the chain is evaluated. In reverse order
    // the result would be 0.5 * 3 + 1 = 2.5 and not 4.5.
    std::unique_ptr<tavik::Interpolator> clone;
    {
        Linear interpolator(0.0f, 1.0f, 1000);
        interpolator.AddModifier(new tavik::ModifierAdd<float>(1.0f));
        interpolator.AddModifier(new tavik::ModifierMultiply<float>(3.0f));
        clone.reset(interpolator.Clone());
    }
    ASSERT_EQ(clone->ModifierCount(), 2);
    EXPECT_FLOAT_EQ(ChainedValue(*clone, 500.0f), 4.5f);

    tavik::InterpolatorSinus<float> sinus(10.0f, 1.0f, 1000);
    sinus.Offset(1.0f);
    sinus.AddModifier(new tavik::ModifierAdd<float>(1.0f));
    std::unique_ptr<tavik::Interpolator> sinusClone(sinus.Clone());
    ASSERT_TRUE(sinusClone->IsInstanceOf(tavik::InterpolatorSinus<float>::GetStaticType()));
    // With its default offset this wave stands at 5 at time 0. Offset 1 lifts it to 10 and the
    // modifier adds 1; a clone that lost the offset would give 6.
    EXPECT_FLOAT_EQ(ChainedValue(*sinusClone, 0.0f), 11.0f);
}

TEST(InterpolatorKinds, LinearValuesOfEveryType)
{
    tavik::InterpolatorLinear<double> ramp(2.0, 4.0, 1000);
    EXPECT_DOUBLE_EQ(ramp.ValueAt(500.0f), 3.0);
    // Through 32-bit floats: a start beyond a float's precision is narrowed.
    tavik::InterpolatorLinear<double> fine(0.1, 0.1, 1000);
    EXPECT_EQ(fine.ValueAt(0.0f), static_cast<double>(0.1f));

    tavik::InterpolatorLinear<oxa::Vector3> vector(oxa::Vector3(0, 2, 4), oxa::Vector3(2, 2, 0), 1000);
    ozm_base::Any value;
    vector.Evaluate(250.0f, value);
    ASSERT_NE(value.Get<oxa::Vector3>(), nullptr);
    // Each component runs on its own. At a quarter of the time, 0 to 2 gives 0.5, 2 to 2 stays 2,
    // and 4 to 0 gives 3.
    EXPECT_EQ(*value.Get<oxa::Vector3>(), oxa::Vector3(0.5f, 2.0f, 3.0f));

    tavik::InterpolatorLinear<oxa::Vector2> plane(oxa::Vector2(0, 1), oxa::Vector2(4, -1), 1000);
    plane.Evaluate(500.0f, value);
    ASSERT_NE(value.Get<oxa::Vector2>(), nullptr);
    EXPECT_EQ(*value.Get<oxa::Vector2>(), oxa::Vector2(2.0f, 0.0f));
}

TEST(InterpolatorKinds, SinusSwingsBetweenZeroAndTheAmplitude)
{
    // Expected values at 0, 250, 500 and 750 ms: the wave starts at half the amplitude, rises to
    // the full one, and falls back through half to zero.
    const float quarters[] = {5.0f, 10.0f, 5.0f, 0.0f};
    tavik::InterpolatorSinus<float> wave(10.0f, 1.0f, 1000);
    tavik::InterpolatorSinus<double> precise(10.0, 1.0, 1000);
    tavik::InterpolatorSinus<oxa::Vector3> vector(oxa::Vector3(10, 20, 0), oxa::Vector3(1, 1, 1), 1000);
    for (int i = 0; i < 4; ++i) {
        const float time = 250.0f * static_cast<float>(i);
        EXPECT_NEAR(wave.ValueAt(time), quarters[i], 1e-5f) << time;
        EXPECT_NEAR(precise.ValueAt(time), quarters[i], 1e-5) << time;
        const oxa::Vector3 v = vector.ValueAt(time);
        EXPECT_NEAR(v.x, quarters[i], 1e-5f);
        EXPECT_NEAR(v.y, 2.0f * quarters[i], 1e-5f);
        // An amplitude of 0 gives exactly 0, so no tolerance is needed.
        EXPECT_EQ(v.z, 0.0f);
    }
    // Two periods over the duration.
    tavik::InterpolatorSinus<float> fast(10.0f, 2.0f, 1000);
    // At frequency 2 a period takes 500 ms, so the peak comes after a quarter of that, at 125 ms.
    EXPECT_NEAR(fast.ValueAt(125.0f), 10.0f, 1e-5f);
}

TEST(InterpolatorKinds, TypeRecordsAndDescriptions)
{
    // The names spell the element type in the library's own way, such as oxaF32 for float, and are
    // compared as text.
    const std::pair<const ozm_base::Class*, const char*> records[] = {
        {&tavik::InterpolatorLinear<uint8_t>::ms_class, "tavik::InterpolatorLinear<oxaU8>"},
        {&tavik::InterpolatorLinear<int32_t>::ms_class, "tavik::InterpolatorLinear<oxaS32>"},
        {tavik::InterpolatorLinear<float>::GetStaticType(), "tavik::InterpolatorLinear<oxaF32>"},
        {tavik::InterpolatorLinear<double>::GetStaticType(), "tavik::InterpolatorLinear<oxaF64>"},
        {tavik::InterpolatorLinear<oxa::Vector3>::GetStaticType(), "tavik::InterpolatorLinear<oxa::Vector3>"},
        {tavik::InterpolatorLinear<oxa::Vector2>::GetStaticType(), "tavik::InterpolatorLinear<oxa::Vector2>"},
        {&tavik::InterpolatorSinus<uint16_t>::ms_class, "tavik::InterpolatorSinus<oxaU16>"},
        {tavik::InterpolatorSinus<float>::GetStaticType(), "tavik::InterpolatorSinus<oxaF32>"},
        {tavik::InterpolatorSinus<double>::GetStaticType(), "tavik::InterpolatorSinus<oxaF64>"},
        {tavik::InterpolatorSinus<oxa::Vector3>::GetStaticType(), "tavik::InterpolatorSinus<oxa::Vector3>"},
    };
    for (const auto& [record, name] : records)
        EXPECT_STREQ(record->GetName(), name);

    tavik::InterpolatorLinear<double> ramp(0.0, 1.0, 1500, true);
    ramp.SetName("door");
    ramp.TimeWarpFactor(0.5f);
    // The decimal separator stays "." whatever the locale.
    const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    oxa::BasicString text;
    ramp.ToString(text);
    if (previous)
        std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(text, "Name( door ) Duration( 1500.000000 ) Loop( 1 ) Paused( 0 ) TimeWarpFactor( 0.500000 )\n");

    // A long name is cut at the line's 256 bytes.
    tavik::InterpolatorLinear<float> named(0.0f, 1.0f, 1);
    named.SetName(std::string(400, 'n').c_str());
    named.ToString(text);
    // 255 characters and the terminator fill the 256 bytes. The size also shows that ToString
    // replaces the text of the earlier call and does not append to it.
    EXPECT_EQ(text.size(), 255u);
}

} // namespace
