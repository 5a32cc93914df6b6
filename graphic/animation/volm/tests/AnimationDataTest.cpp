/*
 * Checks how playing layers advance: time in whole quanta, end notifications inside an advance,
 * looping, time scales, warps and the binding of tracks to elements. The fixture plays ramps whose
 * value equals their time, so the element's value shows which time was really evaluated. Callbacks
 * set on onFinished run during Animate and may loop the layer, which lets the tests follow what
 * happens to the time left over.
 */
#include "TestObject.h"
#include "VolmTestSupport.h"

#include <volm/Globals.h>
#include <volm/RenderTrackNormal.h>
#include <volm/Warp.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using oxa::RefPtr;
using volmtest::MakeAnimation;
using volmtest::Ramp;
using volmtest::TestObject;
using VOLM::Animation;

// A power of two, so the times used below are exact in a float and can be compared with EXPECT_EQ:
// 0.25 s is 32 quanta.
constexpr float kQ = 1.0f / 128.0f;

class AnimationDataTest : public volmtest::VolmTest {};

TEST_F(AnimationDataTest, TimeAdvancesInWholeQuantaCarryingTheRest)
{
    TestObject object(2);
    VOLM::AnimationData& data = object.Data();
    const float d = VOLM::Globals::GetOverSamplingDelta();
    float dt = 0.02f;
    data.ClampTime(&object, dt);
    EXPECT_FLOAT_EQ(dt, 2 * d);
    // 0.02 - 2d and 0.005 sum to just below the quantum d: nothing yet,
    // and all of it is carried.
    dt = 0.005f;
    data.ClampTime(&object, dt);
    EXPECT_EQ(dt, 0.0f);
    // This tiny step tips the carried time over one quantum, so a whole quantum comes out although
    // far less went in.
    dt = 0.0001f;
    data.ClampTime(&object, dt);
    EXPECT_FLOAT_EQ(dt, d);
}

class PlayingTest : public volmtest::VolmTest {
protected:
    PlayingTest()
    {
        VOLM::Globals::SetOverSamplingDelta(kQ);
        // The ramps below carry the same name, which is what ties them to this element.
        m_Real = m_Object.Add<VOLM::TENormal_Real>("ad real", 0.0f);
        m_Object.Data();
    }

    VOLM::AnimationData& Data() { return m_Object.Data(); }

    TestObject m_Object;
    VOLM::TENormal_Real* m_Real;
    // A real that equals the time, over 1 s and 4 s.
    RefPtr<Animation> m_Short = MakeAnimation(1.0f, {Ramp("ad real", 1.0f, 0.0f, 1.0f)});
    RefPtr<Animation> m_Long = MakeAnimation(4.0f, {Ramp("ad real", 4.0f, 0.0f, 4.0f)});
};

TEST_F(PlayingTest, EndInsideAnAdvanceStopsThereAndTheRestGoesOn)
{
    m_Object.Play(0, m_Short.Get(), 0.875f);
    m_Object.Play(1, m_Long.Get(), 0.0f, 0.0f);
    std::vector<float> timesAtEnd;
    // Slot 1's time is recorded from inside the callback, to show how far the other slots had
    // moved when slot 0 ended.
    m_Object.onFinished = [&](uint16_t) { timesAtEnd.push_back(Data().GetTime(1)); };
    m_Object.Animate(0.25f);
    EXPECT_EQ(m_Object.finished, std::vector<uint16_t>{0});
    // Notified when slot 0 reached its end, then slot 1 took the rest.
    EXPECT_EQ(timesAtEnd, std::vector<float>{0.125f});
    EXPECT_EQ(Data().GetTime(0), 1.0f);
    EXPECT_EQ(Data().GetTime(1), 0.25f);
    EXPECT_FALSE(Data().GetLayer(0)->playing);
    EXPECT_TRUE(Data().GetLayer(1)->playing);
    // The finished slot no longer moves.
    m_Object.Animate(0.25f);
    EXPECT_EQ(Data().GetTime(0), 1.0f);
    EXPECT_EQ(m_Object.finished.size(), 1u);
}

TEST_F(PlayingTest, EndsOfSeveralSlotsInOneAdvance)
{
    // Slot 0 ends 0.25 s ahead, slot 1 0.125 s ahead: both are flagged in
    // the same pass, which stops at the nearer end.
    m_Object.Play(0, m_Short.Get(), 0.75f);
    m_Object.Play(1, m_Short.Get(), 0.875f);
    m_Object.Animate(0.5f);
    EXPECT_EQ(m_Object.finished, (std::vector<uint16_t>{0, 1}));
    // Slot 0 is reported as finished but stays where the pass stopped, at 0.75 + 0.125, short of
    // its own end at 1.
    EXPECT_EQ(Data().GetTime(0), 0.875f);
    EXPECT_EQ(Data().GetTime(1), 1.0f);
}

TEST_F(PlayingTest, LoopingFromTheNotificationPlaysTheRemainingTime)
{
    m_Object.onFinished = [&](uint16_t slot) { Data().LoopLayer(&m_Object, slot); };
    m_Object.Play(0, m_Short.Get(), 0.875f);
    m_Object.Animate(0.5f);
    EXPECT_EQ(m_Object.finished, std::vector<uint16_t>{0});
    // 0.125 s reach the end; the other 0.375 s are played from the start after the loop.
    EXPECT_EQ(Data().GetTime(0), 0.375f);
    EXPECT_EQ(m_Real->GetValue(), 0.375f);
    EXPECT_TRUE(Data().GetLayer(0)->playing);
}

TEST_F(PlayingTest, TimeScalesStoppedAndBackwards)
{
    m_Object.Play(0, m_Short.Get(), 0.5f);
    Data().SetTimeScaleCoef(&m_Object, 0, 0.0f);
    // With a scale of zero even a long advance moves nothing and reaches no end.
    m_Object.Animate(10.0f);
    EXPECT_EQ(Data().GetTime(0), 0.5f);
    EXPECT_TRUE(m_Object.finished.empty());

    m_Object.onFinished = [&](uint16_t slot) { Data().LoopLayer(&m_Object, slot); };
    m_Object.Play(0, m_Short.Get(), 1.0f);
    Data().SetTimeScaleCoef(&m_Object, 0, -1.0f);
    m_Object.Animate(0.25f);
    EXPECT_EQ(Data().GetTime(0), 0.75f);
    EXPECT_EQ(m_Real->GetValue(), 0.75f);
    // 0.75 s lead back to time 0, where the callback loops the layer; 0.25 s are left to play.
    m_Object.Animate(1.0f);
    EXPECT_EQ(m_Object.finished, std::vector<uint16_t>{0});
    // Rewound to the end, then 0.25 s back.
    EXPECT_EQ(Data().GetTime(0), 0.75f);

    Data().SetTimeScaleCoef(&m_Object, 0, 2.0f);
    m_Object.Animate(0.125f);
    // 0.75 + 2 * 0.125 reaches the end at 1.
    EXPECT_EQ(Data().GetTime(0), 1.0f);
    EXPECT_FLOAT_EQ(Data().GetTime01(0), 1.0f);
    // The scaled time is the layer time divided by the scale: 1 / 2.
    EXPECT_FLOAT_EQ(Data().GetScaledTime(0), 0.5f);
}

TEST_F(PlayingTest, WarpAndCoefficientsGoToTheActiveLayerOnly)
{
    VOLM::LinearWarp01 warp;
    // The pair is output first, then input: input 0.5 gives 0.25, on the segment that starts at
    // (0, 0). On an animation of 1 s that is also the time in seconds.
    warp.GetPoints().push_back(VOLM::LinearWarp01::Point{0.25f, 0.5f});
    m_Object.Play(0, m_Short.Get());
    Data().SetTimeWarping(&m_Object, 0, &warp);
    m_Object.Animate(0.5f);
    // The unwarped position still reads 0.5, while the layer time and the value follow the warp.
    EXPECT_EQ(Data().GetTime01(0), 0.5f);
    EXPECT_EQ(Data().GetTime(0), 0.25f);
    EXPECT_EQ(m_Real->GetValue(), 0.25f);
    // Installing again drops the warp.
    m_Object.Play(0, m_Short.Get(), 0.5f);
    EXPECT_EQ(Data().GetTime(0), 0.5f);

    // Slots without a layer, or out of range, are left alone.
    Data().SetLayerCoef(&m_Object, 2, 0.5f);
    Data().SetTimeScaleCoef(&m_Object, 2, 0.5f);
    Data().SetLayerCoef(&m_Object, 40, 0.5f);
    EXPECT_EQ(Data().GetLayer(2), nullptr);
    VOLM::LayerAnim outside;
    outside.layer = 40;
    outside.animation = m_Short.Get();
    Data().SetLayerAnim(&m_Object, outside);
    // Slot 0 is the one layer installed; the layer for slot 40 was not taken.
    EXPECT_EQ(Data().GetUsedLayers(), 1);
}

TEST_F(PlayingTest, QueriesOfSlotsWithoutALayerAnswerZero)
{
    EXPECT_EQ(Data().GetTime(0), 0.0f);
    EXPECT_EQ(Data().GetTime01(3), 0.0f);
    EXPECT_EQ(Data().GetScaledTime(100), 0.0f);
    EXPECT_EQ(Data().GetTime(1, 2), 0.0f);
    oxa::Vector<float> coefs;
    Data().GetSubLayerCoefs(&m_Object, 0, coefs);
    EXPECT_TRUE(coefs.empty());
    // Looping an empty slot must not start anything that could later report an end.
    Data().LoopLayer(&m_Object, 2);
    m_Object.Animate(0.5f);
    EXPECT_TRUE(m_Object.finished.empty());
}

TEST_F(PlayingTest, ReinstallingTheRunningAnimationKeepsItsBindings)
{
    // An object of its own with a single element, so the list holds exactly one render track to
    // watch.
    TestObject object(2);
    auto* real = object.Add<VOLM::TENormal_Real>("ad real", 0.0f);
    object.Data();
    object.Play(0, m_Short.Get());
    object.Animate(0.25f);
    const auto& list = object.Data().GetRenderTracks().GetRenderTracks();
    ASSERT_EQ(list.size(), 1u);
    const auto& renderTrack = static_cast<const VOLM::RenderTrackNormal<float>&>(*list[0]);
    object.Play(0, m_Short.Get(), 0.5f);
    // Still one entry: playing the same animation again must not bind its track a second time.
    EXPECT_EQ(renderTrack.GetRowSize(0), 1u);
    // An advance of zero moves no time but still evaluates, so the element takes the value at the
    // new start, 0.5.
    object.Animate(0.0f);
    EXPECT_EQ(real->GetValue(), 0.5f);

    // Another animation that does not animate the element unbinds it.
    const RefPtr<Animation> unrelated = MakeAnimation(1.0f, {Ramp("ad unrelated", 1.0f, 0.0f, 1.0f)});
    object.Play(0, unrelated.Get());
    // The row is emptied by Play itself, while the render track is checked for being inactive
    // after the next advance. The element keeps its last value.
    EXPECT_EQ(renderTrack.GetRowSize(0), 0u);
    object.Animate(0.25f);
    EXPECT_FALSE(renderTrack.IsActive());
    EXPECT_EQ(real->GetValue(), 0.5f);

    // Stopping the slot with no animation.
    object.Play(0, nullptr);
    EXPECT_FALSE(object.Data().GetLayer(0)->playing);
}

} // namespace

namespace {

// With a length of zero, looping uses up no time and the end is reached again at once. The test
// needs Animate to return and the notifications to stay within one more than the layer count.
TEST_F(PlayingTest, LoopingALayerOfNoLengthDoesNotSpin)
{
    const RefPtr<Animation> empty = MakeAnimation(0.0f, {Ramp("ad real", 0.0f, 2.0f, 2.0f)});
    m_Object.onFinished = [&](uint16_t slot) { Data().LoopLayer(&m_Object, slot); };
    m_Object.Play(0, empty.Get());
    m_Object.Play(1, m_Long.Get(), 0.0f, 0.0f);
    m_Object.Animate(0.25f);
    EXPECT_FALSE(m_Object.finished.empty());
    EXPECT_LE(m_Object.finished.size(), size_t(Data().GetLayerCount()) + 1);
    EXPECT_EQ(Data().GetTime(0), 0.0f);
    // Even without length, the layer is evaluated and gives the ramp's constant value.
    EXPECT_EQ(m_Real->GetValue(), 2.0f);
}

} // namespace
