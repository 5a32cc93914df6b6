/*
 * Checks that bones and emitters start at the pose or value their model gives, register their
 * animated parts with a transform object, and then follow the clips played on it. A test fills a
 * model and constructs the node from it and the object, which registers the names. It then plays a
 * clip and animates the object before the node, since the node's Animate picks up what the object
 * has just computed. The state emitter has no such second step and is read straight after the
 * object. Clip tracks meet their targets by name, so the strings in models and clips must agree.
 */
#include "ActorTestSupport.h"
#include "TestObject.h"
#include "VolmTestSupport.h"

#include <volmactor/Bone.h>
#include <volmactor/EventEmitter.h>
#include <volmactor/SoundEmitter.h>
#include <volmactor/StateEmitter.h>

#include <volm/IdManager.h>
#include <volm/TrackLinear.h>
#include <volm/TrackSimple.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using oxa::Quaternion;
using oxa::Vector3;
using volmactortest::ExpectMatrixNear;
using volmactortest::S;
using volmtest::AxisAngle;
using volmtest::MakeAnimation;
using volmtest::MakeTrack;
using volmtest::TestObject;

// The framework builds a new fixture for each test, so names registered with the object in one
// test cannot show up in another.
class SkeletonTest : public volmtest::VolmTest {
protected:
    // The names registered with the object.
    std::set<std::string> Registered() const
    {
        // A set makes the comparisons independent of registration order, but it also hides a name
        // that was registered twice.
        std::set<std::string> names;
        for (auto it = object.TEBegin(); it != object.TEEnd(); ++it)
            names.insert(VOLM::TransformInterface::GetTEName(it).c_str());
        return names;
    }

    TestObject object{4};
};

// [R × S p; 0 0 0 1].
oxa::Matrix44 Pose(const Quaternion& rotation, const Vector3& scale, const Vector3& position)
{
    // The scale stands on the right of the product, so it stretches the columns of the rotation:
    // with scale (1, 3, 1) the middle column becomes three times as long.
    oxa::Matrix33 r;
    rotation.GetMatrix(r);
    const oxa::Matrix33 s(scale.x, 0, 0, 0, scale.y, 0, 0, 0, scale.z);
    oxa::Matrix44 pose(r * s);
    pose(0, 3) = position.x;
    pose(1, 3) = position.y;
    pose(2, 3) = position.z;
    return pose;
}

// The same pose is given once as constants and once as animated values. Both must yield the same
// matrix before any clip runs, and they differ just in what gets registered.
TEST_F(SkeletonTest, BoneStartsAtItsRestPoseAndRegistersOnlyWhatIsAnimated)
{
    const Quaternion turn = AxisAngle(Vector3(0, 0, 1), 1.5707964f);
    // A quarter turn with an uneven scale exposes a wrong order of the product: R × S has its 2 in
    // the second row of the first column, S × R in the first row of the second.
    const Vector3 position(1, 2, 3), scale(2, 1, 1);
    struct Case {
        bool animated;
        std::set<std::string> registered;
    };
    // An animated scale counts as two entries, its value and its orientation, which makes four
    // names for three setters.
    for (const Case& c : {Case{false, {}}, Case{true, {"Arm pos", "Arm rot", "Arm scl", "Arm sclo"}}}) {
        SCOPED_TRACE(c.animated ? "animated" : "constant");
        // A separate object per case keeps the names of one case out of the next.
        TestObject ti(4);
        VOLMActor::BoneModel model;
        model.SetName("Body_L_Arm");
        if (c.animated) {
            model.SetAnimPosition(position, "Arm pos");
            model.SetAnimRotation(turn, "Arm rot");
            model.SetAnimScale(scale, "Arm scl", Quaternion::Identity, "Arm sclo");
        } else {
            model.SetConstPosition(position);
            model.SetConstRotation(turn);
            model.SetConstScale(scale, Quaternion::Identity);
        }
        const VOLMActor::Bone bone(model, ti);
        ExpectMatrixNear(bone.GetLocalMatrix(), Pose(turn, scale, position));
        std::set<std::string> names;
        for (auto it = ti.TEBegin(); it != ti.TEEnd(); ++it)
            names.insert(VOLM::TransformInterface::GetTEName(it).c_str());
        EXPECT_EQ(names, c.registered);
        EXPECT_EQ(bone.GetName(), "Arm") << "the part after the last underscore";
        EXPECT_EQ(bone.GetId(), VOLM::IdManager::GetIdFromString("Arm"));
    }
}

TEST_F(SkeletonTest, BoneFollowsItsClipsWithScaleUnlessLocked)
{
    VOLMActor::BoneModel model;
    model.SetName("Leg");
    model.SetAnimPosition(Vector3(0, 0, 0), "leg p");
    model.SetAnimRotation(Quaternion::Identity, "leg r");
    model.SetAnimScale(Vector3(1, 1, 1), "leg s", Quaternion::Identity, "leg so");
    VOLMActor::Bone bone(model, object);

    const Quaternion turn = AxisAngle(Vector3(1, 0, 0), 0.8f);
    // Single keys at time 0 hold one value for the whole clip. There is no track for "leg so", so
    // the scale orientation stays at identity.
    auto animation = MakeAnimation(
        1.0f, {MakeTrack<VOLM::TrackSimple_Vec3, Vector3>("leg p", {{0.0f, Vector3(4, 5, 6)}}),
               MakeTrack<VOLM::TrackSimple_Quat, Quaternion>("leg r", {{0.0f, turn}}),
               MakeTrack<VOLM::TrackSimple_Vec3, Vector3>("leg s", {{0.0f, Vector3(1, 3, 1)}})});

    // Locked before the first Animate, the bone must stay at its identity rest pose although the
    // object already plays the clip.
    bone.SetLocked(true);
    object.Play(0, animation.Get());
    object.Animate(0.1f);
    bone.Animate();
    ExpectMatrixNear(bone.GetLocalMatrix(), oxa::Matrix44::Identity);

    // Play is not called again: the clip started under the lock goes on, and the bone takes up its
    // values at its next Animate.
    bone.SetLocked(false);
    object.Animate(0.1f);
    bone.Animate();
    ExpectMatrixNear(bone.GetLocalMatrix(), Pose(turn, Vector3(1, 3, 1), Vector3(4, 5, 6)));

    // The root motion of the actor moves the local matrix: m × L.
    bone.MultLocalMatrix(volmactortest::Translation(-4, 0, 0));
    // Just the position changes, 4 - 4 = 0 in x; rotation and scale stay as the clip set them.
    ExpectMatrixNear(bone.GetLocalMatrix(), Pose(turn, Vector3(1, 3, 1), Vector3(0, 5, 6)));
}

TEST_F(SkeletonTest, EventEmitterCollectsItsTracksEventsEvenWhenLocked)
{
    VOLMActor::EventEmitterModel model;
    model.SetName("Hand_Fx");
    model.SetAnimPosition(Vector3(1, 0, 0), "fx p");
    // A constant rotation has no name, so it is absent from the registered set checked below.
    model.SetConstRotation(AxisAngle(Vector3(0, 1, 0), 0.3f));
    model.AddTrack("Fx_fire");
    model.AddTrack("Fx_smoke");
    VOLMActor::EventEmitter emitter(model, object);
    EXPECT_EQ(emitter.GetName(), "Fx");
    EXPECT_EQ(Registered(), (std::set<std::string>{"fx p", "Fx_fire", "Fx_smoke"})) << "track names unfiltered";
    ExpectMatrixNear(emitter.GetLocalMatrix(), Pose(AxisAngle(Vector3(0, 1, 0), 0.3f), Vector3(1, 1, 1),
                                                    Vector3(1, 0, 0)));

    // The event at 0.05 falls inside the first step of 0.1. The clip has no "Fx_fire" track, so
    // that list must stay empty.
    auto animation = MakeAnimation(1.0f, {MakeTrack<VOLM::TrackSimple_Vec3, Vector3>("fx p", {{0.0f, Vector3(9, 9, 9)}}),
                                          volmtest::Events("Fx_smoke", {{0.05f, 7u}})});
    emitter.SetLocked(true);
    object.Play(0, animation.Get());
    object.Animate(0.1f);
    emitter.Animate();
    EXPECT_EQ(emitter.GetLocalMatrix()(0, 3), 1.0f) << "the position is frozen";
    // The list is held by reference and follows the order of the AddTrack calls: 0 is "Fx_fire", 1
    // is "Fx_smoke". The same reference shows the effect of ClearEvents further down.
    const VOLMActor::EventElementList& events = emitter.GetEventElements();
    ASSERT_EQ(events.GetCount(), 2u);
    EXPECT_EQ(events.Get(0).GetNumberOfEvents(), 0u);
    ASSERT_EQ(events.Get(1).GetNumberOfEvents(), 1u) << "events keep coming while locked";
    EXPECT_EQ(events.Get(1).GetEvent(0).key->Value, 7u);
    emitter.ClearEvents();
    EXPECT_EQ(events.Get(1).GetNumberOfEvents(), 0u);
}

TEST_F(SkeletonTest, SoundEmitterHasAPositionOnlyAndKnowsItsTracks)
{
    VOLMActor::BaseEmitterModel model;
    model.SetName("Mouth");
    model.SetAnimPosition(Vector3(0, 1, 0), "mouth p");
    model.AddTrack("Voice");
    VOLMActor::SoundEmitter emitter(model, object);
    ExpectMatrixNear(emitter.GetLocalMatrix(), volmactortest::Translation(0, 1, 0));
    EXPECT_TRUE(emitter.ContainsTrack(static_cast<unsigned short>(VOLM::IdManager::GetIdFromString("Voice"))));
    // The position's name is registered with the object too, but ContainsTrack answers just for
    // names given through AddTrack.
    EXPECT_FALSE(emitter.ContainsTrack(static_cast<unsigned short>(VOLM::IdManager::GetIdFromString("mouth p"))));

    auto animation = MakeAnimation(1.0f, {MakeTrack<VOLM::TrackSimple_Vec3, Vector3>("mouth p", {{0.0f, Vector3(2, 0, 0)}})});
    object.Play(0, animation.Get());
    object.Animate(0.1f);
    emitter.Animate();
    ExpectMatrixNear(emitter.GetLocalMatrix(), volmactortest::Translation(2, 0, 0));
    emitter.SetLocked(true);
    // The handle to this clip is a temporary that ends with the statement, so the Animate below
    // relies on the object holding the clip itself.
    object.Play(0, MakeAnimation(1.0f, {MakeTrack<VOLM::TrackSimple_Vec3, Vector3>("mouth p", {{0.0f, Vector3(5, 0, 0)}})}).Get());
    object.Animate(0.1f);
    emitter.Animate();
    // The lock keeps the last computed position, 2 from the first clip, and neither returns to the
    // rest pose at 0 nor follows the new clip to 5.
    EXPECT_EQ(emitter.GetLocalMatrix()(0, 3), 2.0f);
}

TEST_F(SkeletonTest, StateEmitterValuesStartAtZeroAndFollowClips)
{
    VOLMActor::BaseTrackContainerModel model;
    model.SetName("Door_State");
    model.AddTrack("Door_open");
    model.AddTrack("Door_lock");
    const VOLMActor::StateEmitter state(model, object);
    EXPECT_EQ(state.GetName(), "State");
    EXPECT_TRUE(state.IsNamed("State"));
    // Names are compared after shortening, so the model's full name no longer matches.
    EXPECT_FALSE(state.IsNamed("Door_State"));
    ASSERT_EQ(state.GetTrackCount(), 2u);
    EXPECT_EQ(state.GetTrackName(1), "Door_lock");
    EXPECT_EQ(state.GetTrackValue(0), 0u);
    EXPECT_EQ(state.GetTrackValue(1), 0u);

    // Just the second track is driven; the first has to keep its starting 0.
    auto animation = MakeAnimation(1.0f, {MakeTrack<VOLM::TrackSimple_U16, uint16_t>("Door_lock", {{0.0f, uint16_t{3}}})});
    object.Play(0, animation.Get());
    object.Animate(0.1f);
    EXPECT_EQ(state.GetTrackValue(1), 3u);
    EXPECT_EQ(state.GetTrackValue(0), 0u);
}

} // namespace
