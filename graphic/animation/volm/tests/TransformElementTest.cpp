/*
 * Checks the animatable elements: the values they keep in numbered slots, the identifiers they
 * take from their names, and the tracks they make for user input, poses and rendering. Most tests
 * build elements on the stack and hold the tracks they make in unique_ptr, so a test that stops
 * early still frees them. The linked pose tests follow a fixed order: write the slots, make the
 * track, call UpdateValue to choose slots and blend, then ask ComputeValue for the result. The
 * last two tests go through TestObject, where elements are found by identifier and gathered into
 * one animation.
 */
#include "TestObject.h"
#include "VolmTestSupport.h"

#include <volm/IdManager.h>
#include <volm/LinkedPoseTrack.h>
#include <volm/RenderTrackDisplacement.h>
#include <volm/RenderTrackEvent.h>
#include <volm/RenderTrackNormal.h>
#include <volm/TrackUser.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using oxa::BasicString;
using oxa::Quaternion;
using oxa::Vector3;
using volmtest::ExpectQuatNear;
using volmtest::ExpectVec3Near;
using volmtest::TestObject;
using VOLM::Displacement;
using VOLM::Track;
using VOLM::TransformElement;

// GoogleTest builds a new fixture for each test, so each one starts after Globals::Init and leaves
// the saved settings behind it.
class TransformElementTest : public volmtest::VolmTest {};

// Walks the nine values of the matrix in storage order, so the list is written row after row. A
// shorter list checks just the leading elements, and a list longer than nine would read past the
// matrix.
void ExpectMatrixRows(const oxa::Matrix33& m, std::initializer_list<float> rows)
{
    int i = 0;
    for (float expected : rows) {
        EXPECT_NEAR(m.m[i], expected, 1e-6f) << "element " << i;
        ++i;
    }
}

TEST_F(TransformElementTest, ValuesSlotsAndChangeFlags)
{
    VOLM::TENormal_Real real(4, 2.5f, BasicString("te value real"));
    EXPECT_EQ(real.GetType(), TransformElement::REAL);
    EXPECT_EQ(real.GetValue(), 2.5f);
    EXPECT_TRUE(real.DidChange());
    ASSERT_EQ(real.GetNumberOfLayerValues(), 4);
    for (uint16_t i = 0; i < 4; ++i)
        EXPECT_EQ(real.GetLayerValue(i), 2.5f);
    EXPECT_FALSE(real.ShouldBegin());
    EXPECT_FALSE(real.ShouldTerminate());
    EXPECT_TRUE(real.IsAnimEnable());

    real.SetLayerValue(2, 7.0f);
    EXPECT_EQ(real.GetLayerValue(2), 7.0f);
    // A slot the element was not made with is neither written nor read.
    real.SetLayerValue(4, 9.0f);
    // Slots run from 0 to 3 here, so reading slot 4 falls back to the element's value 2.5 and not
    // to the 9.0 just offered.
    EXPECT_EQ(real.GetLayerValue(4), 2.5f);

    VOLM::TENormal_Real twin(1, 0.0f, BasicString("te value real"));
    // The identifier depends on the name alone: the twin has another slot count and another value
    // and still shares it.
    EXPECT_EQ(twin.GetId(), real.GetId());
    EXPECT_EQ(twin.GetId(), VOLM::IdManager::GetIdFromString(BasicString("te value real")));

    Displacement rest{Vector3(1, 2, 3), Quaternion::Identity};
    VOLM::TENormal_Displacement displacement(2, rest, BasicString("te value disp"));
    EXPECT_EQ(displacement.GetType(), TransformElement::DISPLACEMENT);
    EXPECT_TRUE(displacement.ShouldBegin());
    EXPECT_TRUE(displacement.ShouldTerminate());
    ExpectVec3Near(displacement.GetLayerValue(1).position, rest.position);
    // The rest position is (1, 2, 3), yet the differential starts at zero, as nothing has moved
    // the element since it was made.
    ExpectVec3Near(displacement.GetDifferentialValue().position, Vector3(0, 0, 0));
}

TEST_F(TransformElementTest, RotationMatrices)
{
    VOLM::TENormal_Quat quat(2, Quaternion::Identity, BasicString("te matrix quat"));
    EXPECT_EQ(quat.GetType(), TransformElement::QUAT);
    const float h = std::sqrt(0.5f);
    // A turn of 90 degrees about z has sine and cosine of the half angle equal to h. The first row
    // then starts with 1 - 2hh = 0 and -2hh = -1, and the second row with 2hh = 1.
    quat.SetValue(Quaternion(0, 0, h, h));
    ExpectMatrixRows(quat.GetValueMatrix(), {0, -1, 0, 1, 0, 0, 0, 0, 1});

    VOLM::TENormal_ConstQuat identity(Quaternion::Identity, BasicString("te matrix const"));
    EXPECT_EQ(identity.GetType(), TransformElement::CONST_QUAT);
    // Unlike the real element above, which reports a change straight after construction, a
    // constant reports none and has no layer slots.
    EXPECT_FALSE(identity.DidChange());
    EXPECT_EQ(identity.GetNumberOfLayerValues(), 0);
    ExpectMatrixRows(identity.GetValueMatrix(), {1, 0, 0, 0, 1, 0, 0, 0, 1});

    // The constant computes its matrix once, from the construction value.
    VOLM::TENormal_ConstQuat turned(Quaternion(0, 0, h, h), BasicString("te matrix const turned"));
    ExpectMatrixRows(turned.GetValueMatrix(), {0, -1, 0, 1, 0, 0, 0, 0, 1});
    // A constant cannot be driven, so these three makers return null and callers must check for
    // it. Its linked pose track is the exception, tested further down.
    EXPECT_EQ(turned.CreateUserTrack(), nullptr);
    EXPECT_EQ(turned.CreateRenderTrack(), nullptr);
    EXPECT_EQ(turned.CreatePoseTrack(Quaternion::Identity), nullptr);
}

TEST_F(TransformElementTest, TrackMakersNameTheirTracksLikeTheElement)
{
    const Displacement rest{Vector3(0, 0, 0), Quaternion::Identity};
    VOLM::TENormal_U16 u16(2, 3, BasicString("te make u16"));
    VOLM::TENormal_Real real(2, 1.0f, BasicString("te make real"));
    VOLM::TENormal_Vec3 vec3(2, Vector3(1, 2, 3), BasicString("te make vec3"));
    VOLM::TENormal_Quat quat(2, Quaternion::Identity, BasicString("te make quat"));
    VOLM::TENormal_Displacement disp(2, rest, BasicString("te make disp"));
    VOLM::TEEvent event(BasicString("te make event"));

    struct Case {
        TransformElement* element;
        // The type expected from CreateUserTrack. The displacement row expects the composite type,
        // because its user track wraps a USER_VEC3 and a USER_QUAT track instead of having a user
        // code of its own.
        Track::Type user;
        Track::Type pose;
    };
    const Case cases[] = {
        {&u16, Track::USER_U16, Track::SIMPLE_U16},
        {&real, Track::USER_REAL, Track::SIMPLE_REAL},
        {&vec3, Track::USER_VEC3, Track::SIMPLE_VEC3},
        {&quat, Track::USER_QUAT, Track::SIMPLE_QUAT},
        {&disp, Track::DISPLACEMENT, Track::DISPLACEMENT},
    };
    for (const Case& c : cases) {
        // All rows share the same checks, so the trace adds the element's name to a failure
        // message.
        SCOPED_TRACE(c.element->GetName().c_str());
        std::unique_ptr<Track> user(c.element->CreateUserTrack());
        std::unique_ptr<Track> linked(c.element->CreateLinkedPoseTrack());
        std::unique_ptr<VOLM::RenderTrack> render(c.element->CreateRenderTrack());
        // Stops the test before the lines below dereference a null track.
        ASSERT_TRUE(user && linked && render);
        EXPECT_EQ(user->GetType(), c.user);
        EXPECT_EQ(linked->GetType(), Track::LINKED_POSE);
        for (const Track* track : {user.get(), linked.get()}) {
            EXPECT_EQ(track->GetName(), c.element->GetName());
            EXPECT_EQ(track->GetId(), c.element->GetId());
        }
        // The render track points back to its element, so the element must outlive it. Here the
        // track dies at the end of each pass.
        EXPECT_EQ(render->GetElement(), c.element);
        EXPECT_FALSE(render->IsActive());
    }

    std::unique_ptr<Track> pose(u16.CreatePoseTrack(7));
    auto* simple = dynamic_cast<VOLM::TrackSimple_U16*>(pose.get());
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->GetName(), u16.GetName());
    // The pose is a single key holding the argument 7, not the element's own value 3.
    ASSERT_EQ(simple->GetKeyCount(), 1);
    EXPECT_EQ(simple->GetKey(0)->Time.GetStored(), 0x7FFF);
    EXPECT_EQ(simple->GetKey(0)->Value, 7);

    std::unique_ptr<Track> quatPose(quat.CreatePoseTrack(Quaternion(0, 1, 0, 0)));
    Quaternion q;
    uint16_t hint = Track::kNoKeyHint;
    // With one key the result is the same at any time, so 5.0 still gives the pose value. The hint
    // starts as "no key known", since there was no earlier search.
    static_cast<VOLM::TrackSimple_Quat&>(*quatPose).ComputeValue(q, 5.0f, hint);
    ExpectQuatNear(q, Quaternion(0, 1, 0, 0));

    std::unique_ptr<Track> dispPose(disp.CreatePoseTrack(Displacement{Vector3(4, 5, 6), Quaternion(1, 0, 0, 0)}));
    auto& displacement = static_cast<VOLM::TrackDisplacement&>(*dispPose);
    EXPECT_EQ(displacement.GetName(), disp.GetName());
    // Only the composite carries the element's name and identifier; the two tracks inside it stay
    // unnamed, so they cannot be matched to an element on their own.
    for (const Track* part : {static_cast<const Track*>(displacement.GetPositionTrack()),
                              static_cast<const Track*>(displacement.GetRotationTrack())}) {
        EXPECT_TRUE(part->GetName().empty());
        EXPECT_EQ(part->GetId(), Track::kUnnamedId);
    }
    EXPECT_EQ(static_cast<const VOLM::TrackSimple_Vec3*>(displacement.GetPositionTrack())->GetKey(0)->Time, 0.0f);
    Displacement value{};
    uint16_t h1 = Track::kNoKeyHint, h2 = Track::kNoKeyHint;
    displacement.ComputeValue(value, 1.0f, h1, h2);
    ExpectVec3Near(value.position, Vector3(4, 5, 6));
    ExpectQuatNear(value.rotation, Quaternion(1, 0, 0, 0));

    std::unique_ptr<Track> dispUser(disp.CreateUserTrack());
    auto& userDisp = static_cast<VOLM::TrackDisplacement&>(*dispUser);
    EXPECT_EQ(userDisp.GetPositionTrack()->GetType(), Track::USER_VEC3);
    EXPECT_EQ(userDisp.GetRotationTrack()->GetType(), Track::USER_QUAT);

    EXPECT_EQ(event.GetType(), TransformElement::EVENT);
    EXPECT_EQ(event.CreateUserTrack(), nullptr);
    EXPECT_EQ(event.CreateLinkedPoseTrack(), nullptr);
    std::unique_ptr<VOLM::RenderTrack> eventRender(event.CreateRenderTrack());
    // The cast gives null both for a missing track and for one of another class, so this one check
    // covers both.
    EXPECT_NE(dynamic_cast<VOLM::RenderTrackEvent*>(eventRender.get()), nullptr);
}

TEST_F(TransformElementTest, EventElementKeepsEventsInOrder)
{
    VOLM::TEEvent event(BasicString("te events"));
    EXPECT_TRUE(event.ShouldTerminate());
    oxa::RefPtr<VOLM::KeyEvent> key(new VOLM::KeyEvent(0.5f, 9));
    // The same key object is stored twelve times at rising times; the repeats stay separate
    // entries and are not merged.
    for (int i = 0; i < 12; ++i)
        event.StoreEvent(float(i), key.Get());
    ASSERT_EQ(event.GetNumberOfEvents(), 12);
    for (uint16_t i = 0; i < 12; ++i)
        EXPECT_EQ(event.GetEvent(i).time, float(i));
    // One reference is held by the local pointer and one by each of the twelve stored events,
    // which makes 13. ClearEvents must give back its twelve and leave 1.
    EXPECT_EQ(key->GetRefCount(), 13);
    event.ClearEvents();
    EXPECT_EQ(event.GetNumberOfEvents(), 0);
    EXPECT_EQ(key->GetRefCount(), 1);
}

TEST_F(TransformElementTest, LinkedPoseTracksCaptureSlotsAndBlends)
{
    // Mixer layer 1 owns value slots 2 and 3.
    VOLM::TENormal_U16 u16(4, 0, BasicString("te linked u16"));
    VOLM::TENormal_Real real(4, 0.0f, BasicString("te linked real"));
    VOLM::TENormal_Quat quat(4, Quaternion::Identity, BasicString("te linked quat"));
    VOLM::TENormal_Displacement disp(4, Displacement{Vector3(0, 0, 0), Quaternion::Identity},
                                     BasicString("te linked disp"));
    // Layer n uses slots 2n and 2n + 1. The slots are filled before the tracks are made, and slots
    // 0 and 1 keep the construction value.
    u16.SetLayerValue(2, 10);
    u16.SetLayerValue(3, 20);
    real.SetLayerValue(2, 1.0f);
    real.SetLayerValue(3, 3.0f);
    const Quaternion quarter = volmtest::AxisAngle(Vector3(0, 0, 1), 1.0f);
    // The opposite sign of the same rotation: the blend takes the shorter arc.
    quat.SetLayerValue(3, -quarter);
    disp.SetLayerValue(2, Displacement{Vector3(2, 0, 0), Quaternion::Identity});
    disp.SetLayerValue(3, Displacement{Vector3(4, 0, 0), quarter});

    std::unique_ptr<Track> u16Track(u16.CreateLinkedPoseTrack());
    auto& u16Pose = static_cast<VOLM::LinkedPoseTrack_U16&>(*u16Track);
    uint16_t hint = 0, value = 0;
    // Before the first UpdateValue the pose gives 0, although slots 2 and 3 already hold 10 and
    // 20.
    u16Pose.ComputeValue(value, 0.0f, hint);
    EXPECT_EQ(value, 0);
    // Whole numbers are not mixed: a weight below one half gives the first slot of the pair, and
    // 0.5 itself already gives the second.
    u16Pose.UpdateValue(uint8_t(1), 0.49f);
    u16Pose.ComputeValue(value, 3.0f, hint);
    EXPECT_EQ(value, 10);
    u16Pose.UpdateValue(uint8_t(1), 0.5f);
    u16Pose.ComputeValue(value, 3.0f, hint);
    EXPECT_EQ(value, 20);
    // The type of the second argument decides its meaning: a float is a blend weight between the
    // two slots, a uint8_t picks one of them. Here layer 1 and slot 0 of the pair give slot 2,
    // which holds 10.
    u16Pose.UpdateValue(uint8_t(1), uint8_t(0));
    u16Pose.ComputeValue(value, 3.0f, hint);
    EXPECT_EQ(value, 10);

    std::unique_ptr<Track> realTrack(real.CreateLinkedPoseTrack());
    auto& realPose = static_cast<VOLM::LinkedPoseTrack_Real&>(*realTrack);
    // A quarter of the way from 1.0 to 3.0 is 1.0 + 0.25 * 2.0 = 1.5. The time passed to
    // ComputeValue below plays no part.
    realPose.UpdateValue(uint8_t(1), 0.25f);
    float r = 0.0f;
    realPose.ComputeValue(r, 100.0f, hint);
    EXPECT_FLOAT_EQ(r, 1.5f);

    std::unique_ptr<Track> quatTrack(quat.CreateLinkedPoseTrack());
    auto& quatPose = static_cast<VOLM::LinkedPoseTrack_Quat&>(*quatTrack);
    // Slot 2 was never written and is still the identity, so half way to an angle of 1.0 is 0.5.
    // The comparison is by component, so the sign of the result is checked as well.
    quatPose.UpdateValue(uint8_t(1), 0.5f);
    Quaternion q;
    quatPose.ComputeValue(q, 0.0f, hint);
    ExpectQuatNear(q, volmtest::AxisAngle(Vector3(0, 0, 1), 0.5f));

    std::unique_ptr<Track> dispTrack(disp.CreateLinkedPoseTrack());
    auto& dispPose = static_cast<VOLM::LinkedPoseTrack_Disp&>(*dispTrack);
    Displacement d{};
    uint16_t h2 = 0;
    dispPose.ComputeValue(d, 0.0f, hint, h2);
    ExpectVec3Near(d.position, Vector3(0, 0, 0));
    ExpectQuatNear(d.rotation, Quaternion::Identity);
    dispPose.UpdateValue(uint8_t(1), 0.5f);
    // Position and rotation share one weight: x is half way between 2 and 4, and the angle half
    // way between 0 and 1.0.
    dispPose.ComputeValue(d, 7.0f, hint, h2);
    ExpectVec3Near(d.position, Vector3(3, 0, 0));
    ExpectQuatNear(d.rotation, volmtest::AxisAngle(Vector3(0, 0, 1), 0.5f));
    dispPose.UpdateValue(uint8_t(1), uint8_t(1));
    dispPose.ComputeValue(d, 7.0f, hint, h2);
    ExpectVec3Near(d.position, Vector3(4, 0, 0));
    // Unlike the composite made by CreatePoseTrack, this one holds no part tracks, so code that
    // walks the parts must expect null.
    EXPECT_EQ(dispPose.GetPositionTrack(), nullptr);
    EXPECT_EQ(dispPose.GetRotationTrack(), nullptr);
}

TEST_F(TransformElementTest, LinkedPoseOfASlotlessElementCapturesItsValue)
{
    const Quaternion turned = volmtest::AxisAngle(Vector3(1, 0, 0), 0.3f);
    VOLM::TENormal_ConstQuat constant(turned, BasicString("te linked const"));
    std::unique_ptr<Track> track(constant.CreateLinkedPoseTrack());
    auto& pose = static_cast<VOLM::LinkedPoseTrack_Quat&>(*track);
    // Layer 3 would mean slots 6 and 7, but a constant has none. Both forms of UpdateValue must
    // therefore leave the captured construction value in place.
    pose.UpdateValue(uint8_t(3), uint8_t(1));
    Quaternion q;
    uint16_t hint = 0;
    pose.ComputeValue(q, 0.0f, hint);
    ExpectQuatNear(q, turned);
    pose.UpdateValue(uint8_t(3), 0.7f);
    pose.ComputeValue(q, 0.0f, hint);
    ExpectQuatNear(q, turned);
}

TEST_F(TransformElementTest, InterfaceKeysElementsByTheLow16Bits)
{
    TestObject object(2);
    auto* first = object.Add<VOLM::TENormal_Real>("te key first", 1.0f);
    EXPECT_EQ(object.GetElement(static_cast<uint16_t>(first->GetId())), first);
    EXPECT_EQ(object.GetElement(static_cast<uint16_t>(first->GetId() + 1)), nullptr);

    // Number names until one's identifier agrees with the first's in its
    // low 16 bits.
    const uint32_t wanted = first->GetId() + 0x10000;
    std::string name;
    for (uint32_t i = 0;; ++i) {
        name = "te key spill " + std::to_string(i);
        // New names get rising identifiers, so the loop ends after at most about 65,536 of them.
        // Testing for "at least" ends it even if the wanted number was passed, and the assertion
        // below then reports that.
        if (VOLM::IdManager::GetIdFromString(BasicString(name.c_str())) >= wanted)
            break;
    }
    ASSERT_EQ(VOLM::IdManager::GetIdFromString(BasicString(name.c_str())), wanted);
    auto* second = object.Add<VOLM::TENormal_Real>(name, 2.0f);
    // The later element takes over the shared key, so the first can no longer be found and the
    // object counts one element, not two.
    EXPECT_EQ(object.GetElement(static_cast<uint16_t>(first->GetId())), second);
    EXPECT_EQ(std::distance(object.TEBegin(), object.TEEnd()), 1);
    EXPECT_EQ(VOLM::TransformInterface::GetTEName(object.TEBegin()), second->GetName());
}

TEST_F(TransformElementTest, LinkedPoseAnimationHoldsEveryElementThatMakesOne)
{
    TestObject events(2);
    events.AddEvent("te pose only events");
    std::unique_ptr<VOLM::Animation> none(events.CreateLinkedPose());
    // An object whose elements make no linked pose still yields an animation, just an empty one.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetNumberOfTracks(), 0);

    TestObject object(2);
    auto* b = object.Add<VOLM::TENormal_Vec3>("te pose b", Vector3(0, 0, 0));
    auto* a = object.Add<VOLM::TENormal_Real>("te pose a", 0.0f);
    object.AddEvent("te pose events");
    object.Add<VOLM::TENormal_Displacement>("te pose disp", Displacement{Vector3(0, 0, 0), Quaternion::Identity});
    std::unique_ptr<VOLM::Animation> pose(object.CreateLinkedPose());
    // Four elements were added, but the event element makes no linked pose track.
    ASSERT_EQ(pose->GetNumberOfTracks(), 3);
    EXPECT_TRUE(pose->GetName().empty());
    uint32_t previous = 0;
    for (auto it = pose->TrackBegin(); it != pose->TrackEnd(); ++it) {
        EXPECT_EQ((*it)->GetType(), Track::LINKED_POSE);
        // Tracks come in rising identifier order, not in the order the elements were added.
        // Starting from 0 also admits a first identifier of 0.
        EXPECT_GE((*it)->GetId(), previous);
        previous = (*it)->GetId();
    }
    // The displacement is left out of the minimum because its name is first asked for after these
    // two, which gives it a larger identifier.
    EXPECT_EQ((*pose->TrackBegin())->GetId(), std::min(a->GetId(), b->GetId()));
}

} // namespace
