/*
 * Drives the two kinds of layer clock directly, without an object or render tracks. SimpleLayer
 * runs one animation's clock, while SyncLayer stacks sub-layers and blends their durations and
 * instants from the bottom up. For a SyncLayer the order is to set the sub-layers, call Start,
 * then Advance, clamp or loop. The helpers build animations and records so that each test can
 * state just the times and weights it depends on.
 */
#include "TestObject.h"
#include "VolmTestSupport.h"

#include <volm/SimpleLayer.h>
#include <volm/SyncLayer.h>
#include <volm/Warp.h>

#include <gtest/gtest.h>

namespace {

using oxa::RefPtr;
using VOLM::Animation;
using VOLM::SimpleLayer;
using VOLM::SyncLayer;

class LayerTest : public volmtest::VolmTest {};

// Instants get the identifiers 0, 1, 2 and so on in list order, so two animations made here share
// identifiers for as many instants as the shorter list has.
RefPtr<Animation> LayerWithInstants(float duration, std::initializer_list<float> instants, bool delta = false)
{
    RefPtr<Animation> animation = volmtest::MakeAnimation(duration, {}, delta);
    uint16_t id = 0;
    for (float time : instants)
        animation->AddInstant(Animation::Instant{time, id++});
    return animation;
}

VOLM::LayerAnim Record(Animation* animation, float startTime)
{
    VOLM::LayerAnim la;
    la.animation = animation;
    la.startTime = startTime;
    return la;
}

VOLM::SubLayerAnim SubRecord(uint16_t subLayer, Animation* animation, float coef = 1.0f, bool adjust = true)
{
    VOLM::SubLayerAnim s;
    s.subLayer = subLayer;
    s.animation = animation;
    s.coef = coef;
    s.adjustDuration = adjust;
    return s;
}

// The interval is the whole animation, from 0 to its duration. A null animation gets an empty
// interval, which is how the tests take a sub-layer away again.
void SetSub(SyncLayer& layer, const VOLM::SubLayerAnim& s)
{
    layer.SetSubLayerAnim(s, 0.0f, s.animation ? s.animation->GetDuration() : 0.0f);
}

TEST_F(LayerTest, SimpleLayerBeforeItsFirstAnimationAnswersNothing)
{
    SimpleLayer layer;
    EXPECT_EQ(layer.GetType(), VOLM::Layer::SIMPLE);
    EXPECT_EQ(layer.GetTime(), 0.0f);
    EXPECT_EQ(layer.GetTime01(), 0.0f);
    EXPECT_EQ(layer.GetScaledTime(), 0.0f);
    EXPECT_FALSE(layer.IsDelta());
    layer.Loop();
    layer.UndoAdvance();
    layer.Advance(1.0f);
    // With no animation there is no end to reach, so ClampToEnd must report false even for a whole
    // second.
    float dt = 1.0f;
    EXPECT_FALSE(layer.ClampToEnd(dt));
    EXPECT_FALSE(layer.playing);
    EXPECT_EQ(layer.GetClock(), nullptr);
}

TEST_F(LayerTest, SimpleLayerPlaysItsAnimationsClock)
{
    const RefPtr<Animation> animation = LayerWithInstants(2.0f, {}, true);
    const VOLM::LinearWarp01 warp;
    SimpleLayer layer;
    layer.SetTimeWarping(&warp);
    // The rate is set before there is an animation, so the layer has to remember it and hand it to
    // the clock that SetLayerAnim starts.
    layer.SetTimeScaleCoef(-2.0f);
    layer.SetLayerAnim(Record(animation.Get(), 1.5f), 0.0f, 2.0f);
    // A new animation drops the earlier clip's warp but keeps the rate.
    EXPECT_EQ(layer.GetClock()->warp, nullptr);
    EXPECT_EQ(layer.GetClock()->rate, -2.0f);
    EXPECT_TRUE(layer.playing);
    EXPECT_TRUE(layer.IsDelta());
    EXPECT_EQ(layer.GetTime(), 1.5f);
    // Time 1.5 in an interval of 2 s gives 1.5 / 2 = 0.75. The scaled time divides by the rate
    // instead: 1.5 / -2 = -0.75.
    EXPECT_EQ(layer.GetTime01(), 0.75f);
    EXPECT_FLOAT_EQ(layer.GetScaledTime(), -0.75f);

    // Playing backwards, the end is time 0. The 1.5 s left at rate -2 take 0.75 s, so the step of
    // 1 s is cut to that and the layer is marked as ended. The clock itself has not moved yet,
    // which is why Advance below still starts from 1.5.
    float dt = 1.0f;
    EXPECT_TRUE(layer.ClampToEnd(dt));
    EXPECT_TRUE(layer.ended);
    EXPECT_FLOAT_EQ(dt, 0.75f);
    layer.Advance(0.5f);
    EXPECT_FLOAT_EQ(layer.GetTime(), 0.5f);
    layer.UndoAdvance();
    EXPECT_EQ(layer.GetTime(), 1.5f);
    // At a negative rate a loop restarts from the interval's upper end, 2.0, and takes back the
    // ended mark.
    layer.Loop();
    EXPECT_EQ(layer.GetTime(), 2.0f);
    EXPECT_FALSE(layer.ended);

    // Removing the animation stops the layer but leaves its last time readable, and a later
    // Advance no longer changes it.
    layer.SetLayerAnim(Record(nullptr, 0.0f), 0.0f, 0.0f);
    EXPECT_FALSE(layer.playing);
    layer.Advance(0.5f);
    EXPECT_EQ(layer.GetTime(), 2.0f);
}

// Two animations of 1 s and 2 s, their one instant at 0.5 s and 1.5 s.
class SyncLayerTest : public LayerTest {
protected:
    RefPtr<Animation> m_Short = LayerWithInstants(1.0f, {0.5f});
    RefPtr<Animation> m_Long = LayerWithInstants(2.0f, {1.5f});
};

TEST_F(SyncLayerTest, InstantsAndDurationBlendUpTheSubLayers)
{
    struct Case {
        float coef;
        bool adjust;
        float duration;
        float key;
    };
    // Instants are blended as fractions of their intervals: 0.5 / 1 = 0.5 for the short animation
    // and 1.5 / 2 = 0.75 for the long one. With a weight of 0.5 the key is 0.5 + 0.25 * 0.5 =
    // 0.625 and the duration 1 + (2 - 1) * 0.5 = 1.5.
    const Case cases[] = {
        {0.5f, true, 1.5f, 0.625f},
        {0.0f, true, 1.0f, 0.5f},
        {1.0f, true, 2.0f, 0.75f},
        // Without adjusting, the duration is that of the layers below.
        {1.0f, false, 1.0f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coef);
        SyncLayer layer(4);
        SetSub(layer, SubRecord(0, m_Short.Get()));
        SetSub(layer, SubRecord(1, m_Long.Get(), c.coef, c.adjust));
        EXPECT_FALSE(layer.playing);
        layer.Start(0.0f);
        EXPECT_TRUE(layer.playing);
        EXPECT_EQ(layer.GetUsedSubLayers(), 2);
        const VOLM::SyncBlendingInfo* top = layer.GetSubLayer(1);
        EXPECT_FLOAT_EQ(top->GetLength(), c.duration);
        ASSERT_EQ(top->keys.size(), 1u);
        EXPECT_FLOAT_EQ(top->keys[0], c.key);
        // Every animation reaches its instant at the synchronised one.
        layer.Start(c.key * c.duration);
        // In the first case the start is 0.625 * 1.5 = 0.9375 s. At that point the short animation
        // must stand at 0.5 s and the long one at 1.5 s, although neither fraction is 0.625.
        EXPECT_FLOAT_EQ(layer.GetTime01(), c.key);
        EXPECT_NEAR(layer.GetSubLayerTime(0), 0.5f, 1e-6f);
        EXPECT_NEAR(layer.GetSubLayerTime(1), 1.5f, 1e-6f);
    }
}

// A time scale of 0 stops the clock: the scaled time is the start, never a
// division by zero.
TEST_F(SyncLayerTest, AtATimeScaleOfZeroBothLayersAnswerTheStart)
{
    const RefPtr<Animation> animation = LayerWithInstants(2.0f, {}, true);
    SimpleLayer simple;
    simple.SetTimeScaleCoef(0.0f);
    simple.SetLayerAnim(Record(animation.Get(), 1.5f), 0.0f, 2.0f);
    // Makes sure the rate really is 0, since the next check would say little about the division
    // otherwise.
    ASSERT_EQ(simple.GetClock()->rate, 0.0f);
    EXPECT_EQ(simple.GetScaledTime(), simple.GetClock()->start);

    SyncLayer sync(4);
    SetSub(sync, SubRecord(0, m_Short.Get()));
    SetSub(sync, SubRecord(1, m_Long.Get(), 0.5f));
    sync.SetTimeScaleCoef(0.0f);
    sync.Start(0.4f);
    EXPECT_EQ(sync.GetScaledTime(), sync.GetSubLayer(1)->start);
}

TEST_F(SyncLayerTest, ClockMovesEveryAnimationAndEndsAtTheTop)
{
    SyncLayer layer(4);
    SetSub(layer, SubRecord(0, m_Short.Get()));
    SetSub(layer, SubRecord(1, m_Long.Get(), 0.5f));
    layer.Start(0.0f);
    // The blended duration is 1.5 s, so 0.15 s is a fraction of 0.1. The key lies at 0.625, so
    // this is 0.1 / 0.625 = 0.16 of the way to it. Each animation covers the same share of the way
    // to its own instant: 0.16 * 0.5 = 0.08 and 0.16 * 1.5 = 0.24.
    layer.Advance(0.15f);
    EXPECT_FLOAT_EQ(layer.GetTime(), 0.15f);
    EXPECT_FLOAT_EQ(layer.GetTime01(), 0.1f);
    EXPECT_FLOAT_EQ(layer.GetSubLayerTime(0), 0.08f);
    EXPECT_FLOAT_EQ(layer.GetSubLayerTime(1), 0.24f);
    EXPECT_FLOAT_EQ(layer.GetSubLayer(0)->animInfo->previousTime, 0.0f);
    layer.UndoAdvance();
    EXPECT_EQ(layer.GetSubLayerTime(1), 0.0f);

    layer.SetTimeScaleCoef(2.0f);
    layer.Start(1.4f);
    // From 1.4 to the end at 1.5 there is 0.1 left, which takes 0.05 s at rate 2. ClampToEnd
    // shortens dt to that, and the Advance after it lands on the end.
    float dt = 0.2f;
    EXPECT_TRUE(layer.ClampToEnd(dt));
    EXPECT_TRUE(layer.ended);
    EXPECT_FLOAT_EQ(dt, 0.05f);
    layer.Advance(dt);
    EXPECT_FLOAT_EQ(layer.GetTime(), 1.5f);
    EXPECT_FLOAT_EQ(layer.GetSubLayerTime(0), 1.0f);
    EXPECT_FLOAT_EQ(layer.GetScaledTime(), 0.75f);

    layer.SetTimeScaleCoef(-1.0f);
    layer.Loop();
    EXPECT_FLOAT_EQ(layer.GetTime(), 1.5f);
    // A loop moves the previous time along with the current one, so the jump does not look like
    // time that was played.
    EXPECT_EQ(layer.GetSubLayer(1)->animInfo->previousTime, layer.GetSubLayerTime(1));
    layer.SetTimeScaleCoef(1.0f);
    layer.Loop();
    EXPECT_EQ(layer.GetTime(), 0.0f);
    EXPECT_EQ(layer.GetSubLayerTime(0), 0.0f);
}

TEST_F(SyncLayerTest, WeightChangesRecomputeFromThatSubLayer)
{
    SyncLayer layer(4);
    SetSub(layer, SubRecord(0, m_Short.Get()));
    SetSub(layer, SubRecord(1, m_Long.Get(), 0.5f));
    layer.Start(0.0f);
    layer.SetSubLayerCoef(1, 1.0f);
    // Advancing by 0 moves no clock, so the new duration and key can come from the changed weight
    // alone.
    layer.Advance(0.0f);
    EXPECT_FLOAT_EQ(layer.GetSubLayer(1)->GetLength(), 2.0f);
    EXPECT_FLOAT_EQ(layer.GetSubLayer(1)->keys[0], 0.75f);

    oxa::Vector<float> coefs;
    SetSub(layer, SubRecord(1, nullptr));
    layer.GetSubLayerCoefs(coefs);
    // The list has one entry for each sub-layer the layer was made with, and an emptied one reads
    // as 0.
    ASSERT_EQ(coefs.size(), 4u);
    EXPECT_EQ(coefs[0], 1.0f);
    EXPECT_EQ(coefs[1], 0.0f);
    // With the top gone, sub-layer 0 plays alone on its own interval.
    layer.Start(0.25f);
    EXPECT_EQ(layer.GetUsedSubLayers(), 1);
    EXPECT_EQ(layer.GetTime(), 0.25f);
    EXPECT_EQ(layer.GetSubLayerTime(0), 0.25f);
}

TEST_F(SyncLayerTest, InstantsOnTheIntervalsEndsAreNotKeys)
{
    const RefPtr<Animation> edges = LayerWithInstants(1.0f, {0.0f, 0.4f, 1.0f});
    SyncLayer layer(2);
    SetSub(layer, SubRecord(0, edges.Get()));
    layer.Start(0.0f);
    // The instants at 0 and 1.0 coincide with the interval's ends, which leaves 0.4 as the single
    // inner point. With one sub-layer there is nothing to blend, so both halves of the point are
    // equal.
    const auto& points = layer.GetSubLayer(0)->instantWarp.GetPoints();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_FLOAT_EQ(points[0].First, 0.4f);
    EXPECT_FLOAT_EQ(points[0].Second, 0.4f);
}

TEST_F(SyncLayerTest, SubLayersOutOfRangeOrAbsentChangeNothing)
{
    SyncLayer layer(2);
    // A layer made with 2 sub-layers takes the indices 0 and 1, so 2 is the first one out of
    // range.
    SetSub(layer, SubRecord(2, m_Short.Get()));
    SetSub(layer, SubRecord(500, m_Short.Get()));
    layer.SetSubLayerCoef(7, 0.5f);
    EXPECT_EQ(layer.GetSubLayerTime(2), 0.0f);
    EXPECT_EQ(layer.GetSubLayer(2), nullptr);

    // Without any sub-layer: nothing moves, times are 0 and no end comes.
    layer.Start(0.5f);
    layer.SetTimeScaleCoef(2.0f);
    layer.Advance(1.0f);
    float dt = 10.0f;
    EXPECT_FALSE(layer.ClampToEnd(dt));
    EXPECT_EQ(dt, 10.0f);
    EXPECT_EQ(layer.GetTime(), 0.0f);
    EXPECT_EQ(layer.GetTime01(), 0.0f);
    EXPECT_EQ(layer.GetScaledTime(), 0.0f);
    // No sub-layer contradicts it, so an empty layer counts as delta.
    EXPECT_TRUE(layer.IsDelta());
    layer.Loop();
    layer.UndoAdvance();
}

TEST_F(SyncLayerTest, DeltaOnlyWhenEverySubLayerIs)
{
    const RefPtr<Animation> delta = LayerWithInstants(1.0f, {0.5f}, true);
    SyncLayer layer(3);
    SetSub(layer, SubRecord(0, delta.Get()));
    // Sub-layer 1 is left empty between two delta animations: a gap must not make the layer count
    // as non-delta. Filling it with an ordinary animation does.
    SetSub(layer, SubRecord(2, delta.Get()));
    layer.Start(0.0f);
    EXPECT_TRUE(layer.IsDelta());
    SetSub(layer, SubRecord(1, m_Short.Get()));
    layer.Start(0.0f);
    EXPECT_FALSE(layer.IsDelta());
}

} // namespace

namespace {

TEST_F(SyncLayerTest, AnimationsWithDifferentInstantsSynchroniseWhatTheyShare)
{
    // From a file, the sub-layers may hold different numbers of instants
    // inside their intervals.
    const RefPtr<Animation> two = LayerWithInstants(1.0f, {0.25f, 0.75f});
    SyncLayer layer(2);
    SetSub(layer, SubRecord(0, two.Get()));
    SetSub(layer, SubRecord(1, m_Long.Get(), 0.5f));
    layer.Start(0.0f);
    // One side has two inner instants and the other has one, so a single key can be synchronised.
    // The weight changes that follow must keep to that shared count.
    EXPECT_EQ(layer.GetSubLayer(1)->keys.size(), 1u);
    layer.SetSubLayerCoef(0, 1.0f);
    layer.Advance(0.5f);
    layer.SetSubLayerCoef(1, 1.0f);
    layer.Advance(0.5f);
    EXPECT_FLOAT_EQ(layer.GetSubLayer(1)->keys[0], 0.75f);
    // Alone again, the first keeps both its instants.
    SetSub(layer, SubRecord(1, nullptr));
    layer.Start(0.0f);
    EXPECT_EQ(layer.GetSubLayer(0)->keys.size(), 2u);
    EXPECT_EQ(layer.GetSubLayer(0)->instantWarp.GetPoints()[1].Second, 0.75f);
}

} // namespace
