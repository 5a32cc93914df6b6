/*
 * Checks the interpolators that sample VOLM animation tracks: which animation is read, how one
 * blends into another, what a clone shares, and what comes out when there is nothing to sample.
 * The tests feed short ramps to an interpolator, evaluate it at times in milliseconds through
 * ValueAt and compare the numbers. Evaluation changes state: it sets the start of a blend and
 * later ends it, so the order of the calls in a test matters.
 */
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InterpolatorVolm.h>

#include <volm/TrackLinear.h>
#include <volm/TrackSimple.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using tavik::InterpolatorVolm;
using tavik::InterpolatorVolmLinearReal;

// An animation whose first track is a linear ramp from `from` at 0 s to
// `to` at 2 s.
VOLM::Animation* Ramp(float from, float to)
{
    auto* animation = new VOLM::Animation;
    auto* track = new VOLM::TrackLinear_Real;
    track->SetName("value");
    // Key times are seconds, while the tests evaluate in milliseconds: Ramp(0, 20) climbs 10 per
    // second, so 500 ms gives 5.
    track->AddKey({0.0f, from});
    track->AddKey({2.0f, to});
    animation->AddTrack(track);
    return animation;
}

// Yields -1 when the evaluation left no float in the Any; the ramps here stay at 0 or above, so -1
// cannot be mistaken for a sample.
float ValueAt(tavik::Interpolator& interpolator, float ms)
{
    ozm_base::Any value;
    interpolator.Evaluate(ms, value);
    const float* number = value.Get<float>();
    return number ? *number : -1.0f;
}

class InterpolatorVolmTest : public testing::Test {
protected:
    void TearDown() override { tavik::Engine::DestroySingletonInstance(); }
};

TEST_F(InterpolatorVolmTest, SamplesTheFirstTrackOfTheCurrentAnimation)
{
    InterpolatorVolmLinearReal interpolator;
    interpolator.Add(Ramp(0.0f, 20.0f));
    interpolator.Add(Ramp(100.0f, 100.0f));
    EXPECT_EQ(interpolator.AnimationCount(), 2u);
    EXPECT_EQ(interpolator.GetType()->GetName(), std::string("tavik::InterpolatorVolm"));
    EXPECT_FLOAT_EQ(ValueAt(interpolator, 500.0f), 5.0f);
    EXPECT_FLOAT_EQ(ValueAt(interpolator, 1000.9f), 10.0f) << "whole milliseconds";
    interpolator.CurrentAnimation(1);
    EXPECT_EQ(interpolator.KeyHint(), 0u);
    EXPECT_FLOAT_EQ(ValueAt(interpolator, 500.0f), 100.0f);
}

TEST_F(InterpolatorVolmTest, BlendsToAnotherAnimationAndSignalsTheEnd)
{
    InterpolatorVolmLinearReal interpolator;
    interpolator.Add(Ramp(0.0f, 0.0f));
    interpolator.Add(Ramp(10.0f, 10.0f));
    int finished = 0;
    struct Counter {
        int* count;
        void On(tavik::Resource*) { ++*count; }
    } counter{&finished};
    InterpolatorVolm::FinishedSignal::Descriptor::FunctionMember<Counter> slot;
    slot.Set(&counter, &Counter::On);
    interpolator.InterpolatorBlendFinishedSignal.Connect(slot);

    // BlendTo only arms the blend; the first evaluation after it sets the start, here 1000 ms. The
    // weight is elapsed time over 500 ms: 1250 gives 0.5 and the value 5, 1600 gives 1.2 and the
    // value 12.
    interpolator.BlendTo(1, 500);
    EXPECT_TRUE(interpolator.BlendEnabled());
    EXPECT_FLOAT_EQ(ValueAt(interpolator, 1000.0f), 0.0f) << "the blend starts here";
    EXPECT_TRUE(interpolator.Blending());
    EXPECT_FLOAT_EQ(ValueAt(interpolator, 1250.0f), 5.0f);
    EXPECT_FLOAT_EQ(ValueAt(interpolator, 1500.0f), 10.0f);
    // At 1500 ms the weight is exactly 1 and the blend is still open; the index moves and the
    // signal fires on an evaluation past the end.
    EXPECT_EQ(interpolator.CurrentAnimation(), 0u);
    EXPECT_EQ(finished, 0);
    EXPECT_FLOAT_EQ(ValueAt(interpolator, 1600.0f), 12.0f) << "the weight is not clamped";
    EXPECT_EQ(interpolator.CurrentAnimation(), 1u);
    EXPECT_FALSE(interpolator.Blending());
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(ValueAt(interpolator, 1700.0f), 10.0f);

    interpolator.BlendTo(0, 0);
    EXPECT_EQ(interpolator.BlendDuration(), 1u);
}

TEST_F(InterpolatorVolmTest, ClonesShareTheAnimationsBeyondTheSource)
{
    auto source = std::make_unique<InterpolatorVolmLinearReal>();
    source->Add(Ramp(0.0f, 20.0f));
    source->Duration(3000.0f);
    source->Loop(true);
    std::unique_ptr<tavik::Interpolator> clone(source->Clone());
    auto& copy = static_cast<InterpolatorVolm&>(*clone);
    EXPECT_EQ(copy.AnimationCount(), 0u) << "the count is not copied";
    EXPECT_EQ(&copy.Animations(), &source->Animations());
    EXPECT_EQ(copy.Animations().RefCount(), 2);
    EXPECT_TRUE(copy.Loop());
    EXPECT_EQ(copy.Duration(), 3000.0f);
    source.reset();
    // The clone samples 10 with its source gone and its own count at 0, so evaluation goes by the
    // shared list and not by that count.
    EXPECT_FLOAT_EQ(ValueAt(copy, 1000.0f), 10.0f);
}

TEST_F(InterpolatorVolmTest, AnIndexPastTheAnimationsEvaluatesNothingAndIsReportedOnce)
{
    InterpolatorVolmLinearReal interpolator;
    interpolator.Add(Ramp(0.0f, 20.0f));
    interpolator.CurrentAnimation(1);
    oxa::test::DebuggerCapture capture;
    EXPECT_EQ(ValueAt(interpolator, 500.0f), -1.0f);
    EXPECT_EQ(ValueAt(interpolator, 600.0f), -1.0f);
    EXPECT_EQ(capture.MessageCount(), 1u);
    EXPECT_TRUE(capture.Contains("The current index (1)"));
}

TEST_F(InterpolatorVolmTest, ATrackOfAnotherValueTypeIsNotSampled)
{
    tavik::InterpolatorVolmSimpleVec3 interpolator;
    interpolator.Add(Ramp(0.0f, 20.0f));
    EXPECT_EQ(interpolator.Track(0), nullptr);
    ozm_base::Any value;
    // Without a usable track the result is still a Vector3, of zero, whereas an index past the
    // animations leaves no value at all.
    interpolator.Evaluate(500.0f, value);
    const oxa::Vector3* vector = value.Get<oxa::Vector3>();
    ASSERT_NE(vector, nullptr);
    EXPECT_EQ(vector->x, 0.0f);
}

TEST_F(InterpolatorVolmTest, ResetClearsTimeAndKeyHint)
{
    InterpolatorVolmLinearReal interpolator;
    interpolator.Add(Ramp(0.0f, 20.0f));
    interpolator.SetTime(700);
    ValueAt(interpolator, 1500.0f);
    interpolator.Reset();
    EXPECT_EQ(interpolator.Time(), 0.0f);
    EXPECT_EQ(interpolator.KeyHint(), 0u);
}

} // namespace
