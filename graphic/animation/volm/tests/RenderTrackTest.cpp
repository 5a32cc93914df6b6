/*
 * Runs animations through whole objects and checks what reaches the elements: blended values, root
 * motion and events. A test adds named elements, builds animations whose tracks carry the same
 * names, and plays them on layers. Animate then moves the clocks and lets each render track
 * evaluate and blend its rows. Root motion may replay a frame in sub-steps, and the fixture's
 * sampling delta makes those steps exact. Some tests work on a single render track instead, to
 * check rows and binding.
 */
#include "TestObject.h"
#include "VolmTestSupport.h"

#include <volm/Globals.h>
#include <volm/RenderTrackDisplacement.h>
#include <volm/RenderTrackNormal.h>
#include <volm/SyncLayer.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using oxa::Quaternion;
using oxa::RefPtr;
using oxa::Vector3;
using volmtest::ExpectQuatNear;
using volmtest::ExpectVec3Near;
using volmtest::MakeAnimation;
using volmtest::MakeTrack;
using volmtest::TestObject;
using VOLM::Animation;
using VOLM::Displacement;

// One quantum of 1/128 s, so that test times are exact.
constexpr float kTrackQ = 1.0f / 128.0f;

class RenderTrackTest : public volmtest::VolmTest {
protected:
    // Sets the global sampling delta to one quantum, so a frame of n quanta divides into whole
    // sub-steps in the derived fixtures too.
    RenderTrackTest() { VOLM::Globals::SetOverSamplingDelta(kTrackQ); }

    // Finds the render track by the element's address, not by its name. The pointer belongs to the
    // object's data, and the result is null when no render track was made for the element.
    const VOLM::RenderTrack* RenderTrackOf(TestObject& object, const VOLM::TransformElement* element)
    {
        for (const auto& renderTrack : object.Data().GetRenderTracks().GetRenderTracks())
            if (renderTrack->GetElement() == element)
                return renderTrack.get();
        return nullptr;
    }
};

// ---- normal blending -------------------------------------------------------

// Elements of every normal value type, and animations holding one constant
// value for each.
class NormalBlendTest : public RenderTrackTest {
protected:
    // The names must match those used in Constant(), since a track finds its element by name.
    NormalBlendTest()
    {
        m_Real = m_Object.Add<VOLM::TENormal_Real>("rt real", 0.0f);
        m_Vec = m_Object.Add<VOLM::TENormal_Vec3>("rt vec", Vector3(0, 0, 0));
        m_Quat = m_Object.Add<VOLM::TENormal_Quat>("rt quat", Quaternion::Identity);
        m_U16 = m_Object.Add<VOLM::TENormal_U16>("rt u16", uint16_t(0));
        m_Object.Data();
    }

    // One key at time 0 for each track makes the value the same at any time, so a result depends
    // on the weights and not on the clock.
    RefPtr<Animation> Constant(float real, const Vector3& vec, const Quaternion& quat, uint16_t u16,
                               bool delta = false)
    {
        return MakeAnimation(1.0f,
                             {MakeTrack<VOLM::TrackSimple_Real, float>("rt real", {{0.0f, real}}),
                              MakeTrack<VOLM::TrackSimple_Vec3, Vector3>("rt vec", {{0.0f, vec}}),
                              MakeTrack<VOLM::TrackSimple_Quat, Quaternion>("rt quat", {{0.0f, quat}}),
                              MakeTrack<VOLM::TrackSimple_U16, uint16_t>("rt u16", {{0.0f, u16}})},
                             delta);
    }

    TestObject m_Object;
    VOLM::TENormal_Real* m_Real;
    VOLM::TENormal_Vec3* m_Vec;
    VOLM::TENormal_Quat* m_Quat;
    VOLM::TENormal_U16* m_U16;
    // The rotations are declared before the animations because members are initialised in
    // declaration order, and Constant() reads them to build m_Base and m_Upper.
    const Quaternion m_AboutZ = volmtest::AxisAngle(Vector3(0, 0, 1), 1.0f);
    const Quaternion m_AboutX = volmtest::AxisAngle(Vector3(1, 0, 0), 1.0f);
    RefPtr<Animation> m_Base = Constant(1.0f, Vector3(1, 1, 1), m_AboutZ, 5);
    RefPtr<Animation> m_Upper = Constant(3.0f, Vector3(3, 3, 3), m_AboutX, 9);
};

TEST_F(NormalBlendTest, FullUpperLayerIsTheOnlyOneEvaluated)
{
    m_Object.Play(0, m_Base.Get());
    m_Object.Play(1, m_Upper.Get());
    m_Object.Animate(kTrackQ);
    EXPECT_EQ(m_Real->GetValue(), 3.0f);
    ExpectVec3Near(m_Vec->GetValue(), Vector3(3, 3, 3));
    ExpectQuatNear(m_Quat->GetValue(), m_AboutX);
    EXPECT_EQ(m_U16->GetValue(), 9);
    EXPECT_EQ(m_Real->GetLayerValue(1), 3.0f);
    // The base's value for this element would be 1. The slot still holding 0 shows that the
    // covered layer was not evaluated at all, rather than evaluated and then hidden.
    EXPECT_EQ(m_Real->GetLayerValue(0), 0.0f);
}

TEST_F(NormalBlendTest, PartialBaseBlendsFromTheRestValue)
{
    m_Object.Play(0, m_Base.Get(), 0.0f, 0.6f);
    m_Object.Animate(kTrackQ);
    // From the rest value 0 towards 1 at weight 0.6 gives 0.6. The switch type cannot be mixed and
    // takes the layer's 5.
    EXPECT_FLOAT_EQ(m_Real->GetValue(), 0.6f);
    ExpectVec3Near(m_Vec->GetValue(), Vector3(0.6f, 0.6f, 0.6f));
    EXPECT_EQ(m_U16->GetValue(), 5);
    m_Object.Play(1, m_Upper.Get(), 0.0f, 0.5f);
    m_Object.Animate(kTrackQ);
    // The upper layer blends over the result below it: 0.6 + (3 - 0.6) * 0.5 = 1.8. The layer
    // values keep what each animation gave before weighting, 1 and 3.
    EXPECT_FLOAT_EQ(m_Real->GetValue(), 1.8f);
    EXPECT_EQ(m_Real->GetLayerValue(0), 1.0f);
    EXPECT_EQ(m_Real->GetLayerValue(1), 3.0f);
}

TEST_F(NormalBlendTest, DeltaLayersAddAndCompose)
{
    const Quaternion half = volmtest::AxisAngle(Vector3(0, 0, 1), 0.5f);
    const RefPtr<Animation> delta = Constant(0.5f, Vector3(0.5f, 0, 0), half, 1, true);
    m_Object.Play(0, m_Base.Get());
    m_Object.Play(1, delta.Get());
    m_Object.Animate(kTrackQ);
    // A delta layer is added to the value below instead of replacing part of it: 1 + 0.5 = 1.5.
    // Rotations compose, so 1 and 0.5 radians about the same axis make 1.5.
    EXPECT_FLOAT_EQ(m_Real->GetValue(), 1.5f);
    ExpectVec3Near(m_Vec->GetValue(), Vector3(1.5f, 1, 1));
    ExpectQuatNear(m_Quat->GetValue(), volmtest::AxisAngle(Vector3(0, 0, 1), 1.5f));
    // A delta switch changes nothing.
    EXPECT_EQ(m_U16->GetValue(), 5);

    // A delta rotation inside the band around the identity changes nothing.
    const RefPtr<Animation> tiny =
        Constant(0.0f, Vector3(0, 0, 0), volmtest::AxisAngle(Vector3(0, 0, 1), 0.01f), 0, true);
    m_Object.Play(1, tiny.Get());
    m_Object.Animate(kTrackQ);
    // Compared exactly and not within a tolerance: composing even a tiny rotation could alter the
    // last bits, while skipping it leaves them alone.
    EXPECT_EQ(m_Quat->GetValue(), m_AboutZ);
}

TEST_F(NormalBlendTest, NearZeroWeightsAreSkippedAndSwitchesFlipAtHalf)
{
    m_Object.Play(0, m_Base.Get());
    m_Object.Play(1, m_Upper.Get(), 0.0f, 0.00005f);
    m_Object.Animate(kTrackQ);
    EXPECT_EQ(m_Real->GetValue(), 1.0f);
    // The slot keeps its initial 0 instead of the animation's 3, so the layer was skipped before
    // its evaluation.
    EXPECT_EQ(m_Real->GetLayerValue(1), 0.0f);

    struct Case {
        float weight;
        uint16_t expected;
    };
    // The weight 0.5 itself already selects the upper layer, so the limit is inclusive, and 0.49
    // falls back to the base.
    for (const Case c : {Case{0.5f, 9}, Case{0.49f, 5}}) {
        m_Object.Data().SetLayerCoef(&m_Object, 1, c.weight);
        m_Object.Animate(kTrackQ);
        EXPECT_EQ(m_U16->GetValue(), c.expected) << c.weight;
    }
}

TEST_F(NormalBlendTest, UnboundElementsKeepTheirLastValueAsRest)
{
    // This animation has a track for the vector alone, so playing it on layer 0 unbinds the other
    // three elements.
    const RefPtr<Animation> other = MakeAnimation(1.0f, {MakeTrack<VOLM::TrackSimple_Vec3, Vector3>(
                                                          "rt vec", {{0.0f, Vector3(7, 7, 7)}})});
    m_Object.Play(0, m_Base.Get());
    m_Object.Animate(kTrackQ);
    m_Object.Play(0, other.Get());
    m_Object.Animate(kTrackQ);
    const auto* renderTrack = static_cast<const VOLM::RenderTrackNormal<float>*>(RenderTrackOf(m_Object, m_Real));
    EXPECT_FALSE(renderTrack->IsActive());
    // Losing its last track turns the element's current value, 1, into the rest value. The
    // half-weighted layer played below then blends from it: 1 + (3 - 1) * 0.5 = 2, where the
    // initial 0 would have given 1.5.
    EXPECT_EQ(renderTrack->GetRestValue(), 1.0f);
    EXPECT_EQ(m_Real->GetValue(), 1.0f);
    ExpectVec3Near(m_Vec->GetValue(), Vector3(7, 7, 7));

    m_Object.Play(1, m_Upper.Get(), 0.0f, 0.5f);
    m_Object.Animate(kTrackQ);
    EXPECT_FLOAT_EQ(m_Real->GetValue(), 2.0f);
}

TEST_F(NormalBlendTest, SyncSubLayersBlendByTheirWeights)
{
    VOLM::AnimationData& data = m_Object.Data();
    VOLM::SubLayerAnim s;
    s.animation = m_Base.Get();
    data.SetSubLayerAnim(&m_Object, s);
    // The same record is filled again for the second sub-layer, so fields not assigned here keep
    // what the first call used.
    s.subLayer = 1;
    s.animation = m_Upper.Get();
    s.coef = 0.5f;
    data.SetSubLayerAnim(&m_Object, s);
    // The sub-layers are set first, then SetLayer starts the layer at 0.25 s with full weight.
    data.SetLayer(&m_Object, 0, 0.25f, 1.0f);
    m_Object.Animate(kTrackQ);
    EXPECT_FLOAT_EQ(m_Real->GetValue(), 2.0f);
    EXPECT_EQ(m_U16->GetValue(), 9);
    EXPECT_FLOAT_EQ(data.GetTime(0), 0.25f + kTrackQ);
    // Both animations last 1 s and have no instants, so a sub-layer's time is equal to that of the
    // layer.
    EXPECT_FLOAT_EQ(data.GetTime(0, 1), 0.25f + kTrackQ);

    // Changing the weight during play is enough, without a new start: 1 + (3 - 1) * 0.25 = 1.5.
    data.SetSubLayerCoef(&m_Object, 0, 1, 0.25f);
    m_Object.Animate(kTrackQ);
    EXPECT_FLOAT_EQ(m_Real->GetValue(), 1.5f);
    oxa::Vector<float> coefs;
    data.GetSubLayerCoefs(&m_Object, 0, coefs);
    ASSERT_EQ(coefs.size(), 4u);
    EXPECT_EQ(coefs[1], 0.25f);
}

// ---- rows and binding ------------------------------------------------------

TEST_F(RenderTrackTest, RowsGrowEmptyAndCompact)
{
    VOLM::TENormal_Real element(4, 2.0f, oxa::BasicString("rt rows"));
    VOLM::RenderTrackNormal_Real renderTrack(&element);
    std::unique_ptr<VOLM::Track> track(volmtest::Ramp("rt rows", 1.0f, 0.0f, 1.0f));
    // Binding row 2, sub-layer 1 makes rows 0 to 2 exist and gives row 2 two entries. The rows and
    // the entry below it stay empty.
    renderTrack.SetLayerTrack(2, 1, track.get());
    EXPECT_TRUE(renderTrack.IsActive());
    EXPECT_EQ(renderTrack.GetUsedRows(), 3);
    EXPECT_EQ(renderTrack.GetRowSize(2), 2u);
    EXPECT_EQ(renderTrack.GetRowSize(0), 0u);

    // Setting an empty place to null must not make it grow, and Compact must not drop the empty
    // rows below one still in use.
    renderTrack.SetLayerTrack(0, 0, nullptr);
    renderTrack.Compact(3);
    EXPECT_TRUE(renderTrack.IsActive());
    EXPECT_EQ(renderTrack.GetUsedRows(), 3);
    EXPECT_EQ(renderTrack.GetRowSize(0), 0u);

    // The value is changed while a track is bound, so the rest value read later shows whether it
    // is taken from the element at the moment the last row goes. It is 5, not the initial 2.
    element.SetValue(5.0f);
    renderTrack.ClearLayer(2);
    renderTrack.Compact(3);
    EXPECT_FALSE(renderTrack.IsActive());
    EXPECT_EQ(renderTrack.GetUsedRows(), 0);
    EXPECT_EQ(renderTrack.GetRestValue(), 5.0f);

    // A track of another value type under the element's name binds nothing.
    std::unique_ptr<VOLM::Track> vector(MakeTrack<VOLM::TrackSimple_Vec3, Vector3>("rt rows", {}));
    renderTrack.SetLayerTrack(0, 0, vector.get());
    renderTrack.Compact(1);
    EXPECT_FALSE(renderTrack.IsActive());
}

TEST_F(RenderTrackTest, BindingWalksTracksAndElementsTogether)
{
    TestObject object(2);
    auto* a = object.Add<VOLM::TENormal_Real>("rt bind a", 0.0f);
    auto* b = object.Add<VOLM::TENormal_Real>("rt bind b", 0.0f);
    auto* c = object.Add<VOLM::TENormal_Real>("rt bind c", 0.0f);
    auto* constant = object.Own(std::make_unique<VOLM::TENormal_ConstQuat>(Quaternion::Identity,
                                                                          oxa::BasicString("rt bind const")));
    object.AddElement(constant);
    // The constant rotation makes no render track and is left out.
    EXPECT_EQ(object.Data().GetRenderTracks().GetRenderTracks().size(), 3u);

    // The tracks are listed in another order than the elements, with a name in between that no
    // element has. Binding has to reach both a and c despite that, and leave b inactive.
    const RefPtr<Animation> animation = MakeAnimation(
        1.0f, {volmtest::Ramp("rt bind c", 1.0f, 0.0f, 1.0f), volmtest::Ramp("rt bind none", 1.0f, 0.0f, 1.0f),
               volmtest::Ramp("rt bind a", 1.0f, 0.0f, 1.0f)});
    object.Play(1, animation.Get(), 0.5f);
    EXPECT_TRUE(RenderTrackOf(object, a)->IsActive());
    EXPECT_FALSE(RenderTrackOf(object, b)->IsActive());
    EXPECT_TRUE(RenderTrackOf(object, c)->IsActive());
    // A frame of no time still evaluates. The layer starts at 0.5 s and the ramps go from 0 to 1
    // in 1 s, so both elements read 0.5.
    object.Animate(0.0f);
    EXPECT_FLOAT_EQ(a->GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(c->GetValue(), 0.5f);
    EXPECT_EQ(b->GetValue(), 0.0f);
}

// ---- root motion -----------------------------------------------------------

class DisplacementTest : public RenderTrackTest {
protected:
    DisplacementTest()
    {
        m_Disp = m_Object.Add<VOLM::TENormal_Displacement>(
            "rt disp", Displacement{Vector3(0, 0, 0), Quaternion::Identity});
        m_Object.Data();
    }

    // Tells how many times the last rendering evaluated the root motion, which is how the tests
    // see whether a frame was split into sub-steps.
    uint32_t Passes()
    {
        return static_cast<const VOLM::RenderTrackDisplacement*>(RenderTrackOf(m_Object, m_Disp))
            ->GetLastPassCount();
    }

    TestObject m_Object;
    VOLM::TENormal_Displacement* m_Disp;
    // The two walks cover 1 and 2 units along x in the same second, so blending them at half
    // weight gives a speed of 1.5.
    RefPtr<Animation> m_Slow = MakeAnimation(1.0f, {volmtest::Walk("rt disp", 1.0f, 1.0f)});
    RefPtr<Animation> m_Fast = MakeAnimation(1.0f, {volmtest::Walk("rt disp", 1.0f, 2.0f)});
};

TEST_F(DisplacementTest, OneLayerMovesInOnePass)
{
    m_Object.Play(0, m_Slow.Get(), 0.25f);
    // Starting sets the pose without any motion.
    ExpectVec3Near(m_Disp->GetValue().position, Vector3(0.25f, 0, 0));
    ExpectVec3Near(m_Disp->GetDifferentialValue().position, Vector3(0, 0, 0));
    m_Object.Animate(0.25f);
    // With one layer there is no blend that changes on the way, so the difference between the two
    // ends of the frame is enough.
    EXPECT_EQ(Passes(), 1u);
    ExpectVec3Near(m_Disp->GetValue().position, Vector3(0.5f, 0, 0));
    ExpectVec3Near(m_Disp->GetDifferentialValue().position, Vector3(0.25f, 0, 0));
    ExpectQuatNear(m_Disp->GetDifferentialValue().rotation, Quaternion::Identity);
}

TEST_F(DisplacementTest, MotionIsTakenInThePreviousPosesFrame)
{
    // Turned a quarter about z, walking along its own x.
    const Quaternion quarter = volmtest::AxisAngle(Vector3(0, 0, 1), 1.5707964f);
    auto* track = new VOLM::TrackDisplacement;
    track->SetName(oxa::BasicString("rt disp"));
    // The position moves along y while the pose is turned a quarter about z, so y is the direction
    // of the pose's own x axis. Half a second therefore reads as 0.5 along x, not along y.
    track->SetTracks(MakeTrack<VOLM::TrackLinear_Vec3, Vector3>(
                         "", {{0.0f, Vector3(0, 0, 0)}, {1.0f, Vector3(0, 1, 0)}}),
                     MakeTrack<VOLM::TrackLinear_Quat, Quaternion>("", {{0.0f, quarter}, {1.0f, quarter}}));
    const RefPtr<Animation> turned = MakeAnimation(1.0f, {track});
    m_Object.Play(0, turned.Get());
    m_Object.Animate(0.5f);
    ExpectVec3Near(m_Disp->GetDifferentialValue().position, Vector3(0.5f, 0, 0));
}

TEST_F(DisplacementTest, BlendedLayersReplayTheFrameInSubSteps)
{
    m_Object.Play(0, m_Slow.Get());
    m_Object.Play(1, m_Fast.Get(), 0.0f, 0.5f);
    m_Object.Animate(6 * kTrackQ);
    // 6 quanta are within the limit of 10 samples, so each quantum gets its own pass.
    EXPECT_EQ(Passes(), 6u);
    ExpectVec3Near(m_Disp->GetDifferentialValue().position, Vector3(1.5f * 6 * kTrackQ, 0, 0));
    // The replay moves the clocks back and forth, yet after the frame they must have advanced by
    // its length just once.
    EXPECT_FLOAT_EQ(m_Object.Data().GetTime(0), 6 * kTrackQ);
    EXPECT_FLOAT_EQ(m_Object.Data().GetTime(1), 6 * kTrackQ);

    // 24 quanta above 10 samples: sub-steps of floor(2.4) = 2 quanta.
    m_Object.Animate(24 * kTrackQ);
    // 24 quanta in steps of 2 make 12 passes, which is more than the 10 samples because the step
    // is rounded down.
    EXPECT_EQ(Passes(), 12u);
    ExpectVec3Near(m_Disp->GetDifferentialValue().position, Vector3(1.5f * 24 * kTrackQ, 0, 0), 1e-4f);
    EXPECT_FLOAT_EQ(m_Object.Data().GetTime(1), 30 * kTrackQ);

    // However long the frame, fewer passes than twice the samples.
    const RefPtr<Animation> longSlow = MakeAnimation(100.0f, {volmtest::Walk("rt disp", 100.0f, 100.0f)});
    const RefPtr<Animation> longFast = MakeAnimation(100.0f, {volmtest::Walk("rt disp", 100.0f, 200.0f)});
    m_Object.Play(0, longSlow.Get());
    m_Object.Play(1, longFast.Get(), 0.0f, 0.5f);
    // The worst case is 19 quanta: floor(1.9) gives steps of 1 and so 19 passes, just under 20.
    // The frames add up to 5050 quanta, about 39.5 s, so the animations of 100 s do not end during
    // the loop.
    for (int quanta = 1; quanta <= 100; ++quanta) {
        m_Object.Animate(quanta * kTrackQ);
        EXPECT_LT(Passes(), 2u * VOLM::Globals::GetMaxNumberOfSamples()) << quanta;
        ExpectVec3Near(m_Disp->GetDifferentialValue().position, Vector3(1.5f * quanta * kTrackQ, 0, 0), 1e-3f);
    }
}

TEST_F(DisplacementTest, LayerEndingInsideTheFrameKeepsItsLastMotion)
{
    // Starting at 0.875 leaves 0.125 s for a frame of 0.25 s. The motion must be the part actually
    // walked, 0.125, and not 0 because the layer has stopped.
    m_Object.Play(0, m_Slow.Get(), 0.875f);
    m_Object.Animate(0.25f);
    EXPECT_EQ(m_Object.finished, std::vector<uint16_t>{0});
    ExpectVec3Near(m_Disp->GetValue().position, Vector3(1, 0, 0));
    ExpectVec3Near(m_Disp->GetDifferentialValue().position, Vector3(0.125f, 0, 0));
}

// ---- events ----------------------------------------------------------------

class EventRenderTest : public RenderTrackTest {
protected:
    EventRenderTest()
    {
        m_Events = m_Object.AddEvent("rt events");
        m_Object.Data();
    }

    // The values and ages stored since the last call.
    std::vector<std::pair<uint32_t, float>> Take()
    {
        std::vector<std::pair<uint32_t, float>> out;
        for (uint16_t i = 0; i < m_Events->GetNumberOfEvents(); ++i)
            out.emplace_back(m_Events->GetEvent(i).key->Value, m_Events->GetEvent(i).time);
        // Clearing here makes the next call return just what was fired in between. The values are
        // copied out first, as they are read through the stored events.
        m_Events->ClearEvents();
        return out;
    }

    TestObject m_Object;
    VOLM::TEEvent* m_Events;
    RefPtr<Animation> m_Animation =
        MakeAnimation(1.0f, {volmtest::Events("rt events", {{0.25f, 1}, {0.5f, 2}, {0.75f, 3}})});
};

using Fired = std::vector<std::pair<uint32_t, float>>;

TEST_F(EventRenderTest, EventsFireOnceEachWayWithTheirAge)
{
    m_Object.Play(0, m_Animation.Get());
    // Starting a layer evaluates it but plays no time, so no event is due.
    EXPECT_EQ(Take(), Fired{});
    // 40 quanta are 0.3125 s, so the key at 0.25 is 0.0625 s old at the end of the frame. The next
    // 32 quanta reach 0.5625, which is 0.0625 past the key at 0.5.
    m_Object.Animate(40 * kTrackQ);
    EXPECT_EQ(Take(), (Fired{{1, 0.0625f}}));
    m_Object.Animate(32 * kTrackQ);
    EXPECT_EQ(Take(), (Fired{{2, 0.0625f}}));
    m_Object.Animate(kTrackQ);
    EXPECT_EQ(Take(), Fired{});

    // Going backwards, the keys fire in the order they are met, 2 before 1. Half a second is 64
    // quanta, which leads from 73 to 9, and the ages come out negative.
    m_Object.Data().SetTimeScaleCoef(&m_Object, 0, -1.0f);
    m_Object.Animate(0.5f);
    // From 73 quanta back to 9: the age counts from the later end.
    EXPECT_EQ(Take(), (Fired{{2, 9 * kTrackQ - 0.5f}, {1, 9 * kTrackQ - 0.25f}}));
}

TEST_F(EventRenderTest, LoopingResetsTheHint)
{
    // The callback loops the layer from within Animate, so the time left over in the frame is
    // played from the beginning instead of being lost.
    m_Object.onFinished = [&](uint16_t slot) { m_Object.Data().LoopLayer(&m_Object, slot); };
    m_Object.Play(0, m_Animation.Get(), 0.625f);
    // To the end (the key at 0.75), then round again up to 0.375: the first
    // key fires again although the hint had passed it.
    m_Object.Animate(0.75f);
    EXPECT_EQ(m_Object.finished, std::vector<uint16_t>{0});
    // The first age is measured at the end of the animation, 1 - 0.75 = 0.25, and the second at
    // the end of the frame, 0.375 - 0.25 = 0.125.
    EXPECT_EQ(Take(), (Fired{{3, 0.25f}, {1, 0.125f}}));
    EXPECT_FLOAT_EQ(m_Object.Data().GetTime(0), 0.375f);
}

} // namespace

namespace {

TEST_F(RenderTrackTest, OnlyTheElementsOwnSlotsAreWritten)
{
    // The object's data has four slots; these elements were made with one
    // and with none.
    TestObject object(4);
    auto* narrow = object.Own(std::make_unique<VOLM::TENormal_Real>(1, 0.0f, oxa::BasicString("rt narrow")));
    auto* root = object.Own(std::make_unique<VOLM::TENormal_Displacement>(
        0, Displacement{Vector3(0, 0, 0), Quaternion::Identity}, oxa::BasicString("rt narrow disp")));
    object.AddElement(narrow);
    object.AddElement(root);
    const RefPtr<Animation> animation =
        MakeAnimation(1.0f, {volmtest::Ramp("rt narrow", 1.0f, 0.0f, 1.0f), volmtest::Walk("rt narrow disp", 1.0f, 1.0f)});
    // Slot 3 is valid for the object but lies past the slots of both elements. The final values
    // must arrive all the same, while the layer value that the narrow element does have stays at
    // 0.
    object.Play(3, animation.Get());
    object.Animate(0.5f);
    EXPECT_EQ(narrow->GetValue(), 0.5f);
    EXPECT_EQ(narrow->GetLayerValue(0), 0.0f);
    ExpectVec3Near(root->GetValue().position, Vector3(0.5f, 0, 0));
}

TEST_F(RenderTrackTest, DisabledElementsAreLeftAlone)
{
    TestObject object(2);
    auto* real = object.Add<VOLM::TENormal_Real>("rt disabled", 0.0f);
    const RefPtr<Animation> animation = MakeAnimation(1.0f, {volmtest::Ramp("rt disabled", 1.0f, 0.0f, 1.0f)});
    object.Data();
    // Disabling comes after the data exists, so the setting has to be looked at during rendering
    // and not just when the render tracks are made.
    real->SetAnimEnable(false);
    object.Play(0, animation.Get());
    object.Animate(0.5f);
    EXPECT_EQ(real->GetValue(), 0.0f);
    real->SetAnimEnable(true);
    object.Animate(0.25f);
    // The clock kept running while the element was disabled: 0.5 + 0.25 = 0.75. Once enabled, the
    // element joins at the current time.
    EXPECT_EQ(real->GetValue(), 0.75f);
}

TEST_F(RenderTrackTest, SyncLayersFireEverySubLayersEventsAndBlendTheirMotion)
{
    TestObject object(2);
    auto* events = object.AddEvent("rt sync events");
    auto* root = object.Add<VOLM::TENormal_Displacement>("rt sync disp",
                                                         Displacement{Vector3(0, 0, 0), Quaternion::Identity});
    VOLM::AnimationData& data = object.Data();
    const RefPtr<Animation> slow = MakeAnimation(
        1.0f, {volmtest::Walk("rt sync disp", 1.0f, 1.0f), volmtest::Events("rt sync events", {{0.25f, 1}})});
    const RefPtr<Animation> fast = MakeAnimation(
        1.0f, {volmtest::Walk("rt sync disp", 1.0f, 3.0f), volmtest::Events("rt sync events", {{0.25f, 2}})});
    VOLM::SubLayerAnim s;
    s.animation = slow.Get();
    data.SetSubLayerAnim(&object, s);
    s.subLayer = 1;
    s.animation = fast.Get();
    // At weight 0 the second sub-layer adds nothing to the motion, but its event still fires,
    // after that of sub-layer 0.
    s.coef = 0.0f;
    data.SetSubLayerAnim(&object, s);
    // Past the maximum: ignored.
    s.subLayer = 9;
    data.SetSubLayerAnim(&object, s);
    data.SetLayer(&object, 0, 0.0f, 1.0f);
    object.Animate(0.5f);
    ASSERT_EQ(events->GetNumberOfEvents(), 2);
    EXPECT_EQ(events->GetEvent(0).key->Value, 1u);
    EXPECT_EQ(events->GetEvent(1).key->Value, 2u);
    ExpectVec3Near(root->GetDifferentialValue().position, Vector3(0.5f, 0, 0));

    data.SetSubLayerCoef(&object, 0, 1, 0.5f);
    object.Animate(0.25f);
    // The blended speed is now 1 + (3 - 1) * 0.5 = 2, so a quarter of a second moves 0.5. The
    // wider tolerance allows for the rounding of the sub-steps added together.
    ExpectVec3Near(root->GetDifferentialValue().position, Vector3(0.5f, 0, 0), 1e-4f);
    EXPECT_EQ(data.GetTime(0, 9), 0.0f);
}

} // namespace

namespace {

TEST_F(DisplacementTest, StartingALayerLeavesTheOtherClocksWhereTheyAre)
{
    m_Object.Play(0, m_Slow.Get());
    m_Object.Play(1, m_Fast.Get(), 0.0f, 0.5f);
    m_Object.Animate(6 * kTrackQ);
    // A start renders with no time: there is nothing to replay, and the
    // blended layers must not be taken back by their last sub-step.
    m_Object.Play(2, m_Slow.Get(), 0.5f, 0.0f);
    // Compared exactly, since a start on layer 2 has no reason to touch these clocks, not even by
    // moving them back and forth again.
    EXPECT_EQ(m_Object.Data().GetTime(0), 6 * kTrackQ);
    EXPECT_EQ(m_Object.Data().GetTime(1), 6 * kTrackQ);
    ExpectVec3Near(m_Disp->GetDifferentialValue().position, Vector3(0, 0, 0));
}

} // namespace

namespace {

TEST_F(EventRenderTest, StartingAnotherLayerRepeatsNoEvent)
{
    m_Object.Play(0, m_Animation.Get());
    m_Object.Animate(40 * kTrackQ);
    EXPECT_EQ(Take(), (Fired{{1, 0.0625f}}));
    // An event track without keys binds the same element and fires nothing, so any event taken
    // below would have to be a repeat from layer 0.
    const RefPtr<Animation> quiet = MakeAnimation(1.0f, {volmtest::Events("rt events", {})});
    m_Object.Play(1, quiet.Get());
    m_Object.Data().LoopLayer(&m_Object, 1);
    EXPECT_EQ(Take(), Fired{});
    // Layer 0 goes on from 40 to 72 quanta as if nothing had happened, and the key at 0.5 fires
    // once with its age of 0.0625.
    m_Object.Animate(32 * kTrackQ);
    EXPECT_EQ(Take(), (Fired{{2, 0.0625f}}));
}

} // namespace

namespace {

TEST_F(DisplacementTest, AnEntrysFirstEvaluationMovesNothing)
{
    // Without the start's evaluation, the first frame has no previous value
    // to measure from: it gives no motion rather than one from a zero
    // rotation.
    m_Disp->SetShouldBegin(false);
    m_Object.Play(0, m_Slow.Get(), 0.25f);
    m_Object.Animate(0.25f);
    // The pose is right from the first frame, 0.25 + 0.25 = 0.5, and just the motion is held back.
    // That evaluation then serves as the previous value, so the second frame gives the full 0.25.
    ExpectVec3Near(m_Disp->GetValue().position, Vector3(0.5f, 0, 0));
    ExpectVec3Near(m_Disp->GetDifferentialValue().position, Vector3(0, 0, 0));
    ExpectQuatNear(m_Disp->GetDifferentialValue().rotation, Quaternion::Identity);
    m_Object.Animate(0.25f);
    ExpectVec3Near(m_Disp->GetDifferentialValue().position, Vector3(0.25f, 0, 0));
}

} // namespace
