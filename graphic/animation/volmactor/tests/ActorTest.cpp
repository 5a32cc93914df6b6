/*
 * Runs whole actors, a small figure and a sword, against a host that writes each draw, event and
 * sound call into a log in the order received. A typical test applies a clip, calls Animate to
 * advance it, then lets DoEvents, PlaySounds or Draw pass the results on. Take returns the log and
 * empties it, so an expectation covers just what happened since the last Take. Animate works in
 * fixed steps, which is why times carry a spare half step and results a tolerance counted in
 * steps.
 */
#include "ActorTestSupport.h"
#include "RecordingHost.h"
#include "TestObject.h"
#include "VolmTestSupport.h"

#include <volmactor/Actor.h>
#include <volmactor/ActorManager.h>
#include <volmactor/Bone.h>
#include <volmactor/GraphicObject.h>
#include <volmactor/SoundTable.h>

#include <volm/Clip.h>
#include <volm/TrackLinear.h>
#include <volm/TrackSimple.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using oxa::Quaternion;
using oxa::RefPtr;
using oxa::Vector3;
using volmactortest::ExpectMatrixNear;
using volmactortest::Log;
using volmactortest::RecordingHost;
using volmactortest::RecordingRender;
using volmactortest::Translation;
using volmtest::Events;
using volmtest::ExpectVec3Near;
using volmtest::MakeAnimation;
using volmtest::MakeTrack;

using ClipRef = RefPtr<VOLM::Clip>;
using AnimRef = RefPtr<VOLM::Animation>;

// The mixer works in steps of 1/120 s.
constexpr float kStep = 1.0f / 120.0f;

// Notes the clips whose lives the mixer reports.
struct ClipLives {
    std::vector<std::string> calls;
    // Static, so that it fits a plain function pointer; the user pointer given at registration
    // comes back as the ClipLives to write into.
    static void Finished(void* user, const VOLM::Clip*) { static_cast<ClipLives*>(user)->calls.push_back("finished"); }
    static void Released(void* user, const VOLM::Clip*) { static_cast<ClipLives*>(user)->calls.push_back("released"); }
    static void Ended(void* user, const VOLM::Clip*) { static_cast<ClipLives*>(user)->calls.push_back("ended"); }
};

// Every test starts with a figure already built and an empty log. Tests that need a second actor
// build it through the same host, so its renders are numbered after the figure's two.
class ActorTest : public volmtest::VolmTest {
protected:
    ActorTest()
    {
        volmactortest::MakeFigure(figureModel);
        figure = Create(figureModel);
        // Drops whatever building the figure logged, so that the first Take of a test holds only
        // the test's own calls.
        host.Take();
    }

    std::unique_ptr<VOLMActor::Actor> Create(VOLMActor::ActorModel& model)
    {
        // The manager returns a plain pointer, which the caller then owns; the unique_ptr takes it
        // over at once.
        return std::unique_ptr<VOLMActor::Actor>(VOLMActor::ActorManager::CreateActorInstance(&host.creator, &model, 2, 2));
    }
    // A clip on layer 0 of the tracks, starting with no transition.
    ClipRef Play(VOLMActor::Actor& actor, float duration, std::initializer_list<VOLM::Track*> tracks, bool looping = true)
    {
        AnimRef animation = MakeAnimation(duration, tracks);
        ClipRef clip(VOLM::Clip::Create(0, animation.Get(), looping));
        actor.Apply(*clip, 0.0f, 0.0f, nullptr, 0.0f);
        // The caller holds on to the clip so that it can still ask about it after the mixer has
        // finished with it.
        return clip;
    }
    // A walk along x of one unit a second, with the root bone going along.
    ClipRef Walk(VOLMActor::Actor& actor, float duration, bool looping = true)
    {
        // Both tracks cover the same distance in the same time, for example 10 units in 10
        // seconds. Taking the displacement out of the root bone therefore leaves it exactly in
        // place.
        return Play(actor, duration,
                    {volmtest::Walk("displacement", duration, duration),
                     MakeTrack<VOLM::TrackLinear_Vec3, Vector3>(
                         "root p", {{0.0f, Vector3(0, 0, 0)}, {duration, Vector3(duration, 0, 0)}})},
                    looping);
    }
    // A sword of one bone shown by a rigid channel, as an accessory.
    std::unique_ptr<VOLMActor::Actor> Sword()
    {
        swordModel.SetName("Sword.mac");
        volmactortest::AddBone(swordModel, "Blade", -1, Vector3(0, 0, 2));
        volmactortest::AddEventEmitter(swordModel, "Edge", 0, {"edge fx"});
        volmactortest::AddGraphicObject(swordModel, "Mesh_Sword");
        volmactortest::AddChannel(swordModel, "Ch_Sword", {0}, {0});
        auto sword = Create(swordModel);
        host.Take();
        return sword;
    }
    // The index is the order of creation and matches the "r0", "r1" prefixes in the log: the
    // figure has 0 and 1, and a sword made next has 2.
    RecordingRender& Render(size_t index) { return *host.creator.created[index]; }
    // The translation is in the last column, so row 0, column 3 is x.
    float RootX() const { return figure->GetBone(0)->GetLocalMatrix()(0, 3); }

    // Declared ahead of the models and the figure, so it is destroyed after them: the figure was
    // built through this host's creator.
    RecordingHost host;
    VOLMActor::ActorModel figureModel;
    VOLMActor::ActorModel swordModel;
    std::unique_ptr<VOLMActor::Actor> figure;
};

TEST_F(ActorTest, StartsWithItsDisplacementElement)
{
    const VOLM::TENormal_Displacement& element = figure->GetDisplacementElement();
    EXPECT_EQ(element.GetName(), "displacement");
    EXPECT_TRUE(element.ShouldBegin());
    EXPECT_TRUE(element.ShouldTerminate());
    EXPECT_EQ(element.GetNumberOfLayerValues(), 4u) << "a slot per layer of the transform interface";
    EXPECT_TRUE(figure->GetUseDisplacement());
    ExpectMatrixNear(figure->GetLocalMatrix(), oxa::Matrix44::Identity);
    EXPECT_FALSE(figure->IsHidden());
    EXPECT_EQ(figure->GetSoundTable(), nullptr);
}

TEST_F(ActorTest, RootMotionLeavesTheSkeletonForTheHost)
{
    for (bool use : {true, false}) {
        SCOPED_TRACE(use ? "displacement on" : "displacement off");
        figure->SetUseDisplacement(use);
        const ClipRef clip = Walk(*figure, 10.0f);
        for (int frame = 1; frame <= 3; ++frame) {
            // Half a second is exactly 60 steps. The extra half step keeps a rounding error from
            // losing the sixtieth.
            figure->Animate(0.5f + kStep / 2);
            Vector3 position;
            Quaternion rotation;
            figure->GetDisplacement(position, rotation);
            volmtest::ExpectQuatNear(rotation, Quaternion::Identity);
            if (use) {
                // GetDisplacement answers for the last Animate alone, so it is 0.5 in each of the
                // three frames and does not add up to 1.5.
                ExpectVec3Near(position, Vector3(0.5f, 0, 0), 1.5f * kStep);
                EXPECT_NEAR(RootX(), 0.0f, 1e-5f) << "the root bone stays in place";
            } else {
                ExpectVec3Near(position, Vector3(0, 0, 0), 0.0f);
                // Left in the skeleton, the motion does add up: 0.5, 1.0, 1.5. The tolerance grows
                // with the frame because the spare half steps add up too.
                EXPECT_NEAR(RootX(), 0.5f * frame, 1.5f * kStep * frame) << "the skeleton keeps the root motion";
            }
        }
        // Ends this pass's clip, so that the next pass plays its own walk alone.
        figure->StopAllClips(host.sounds);
    }
}

TEST_F(ActorTest, RootMotionMovesTheActorsOwnElementsBack)
{
    const ClipRef clip = Walk(*figure, 10.0f);
    figure->Animate(2.0f + kStep / 2);
    // The ground effect hangs on the actor at x = 3: it is moved back by the
    // clip's displacement, as the root bone is.
    oxa::Matrix44 ground;
    // Draw brings the global matrices up to date, so it has to come between Animate and reading
    // one.
    figure->Draw();
    figure->GetEventGlobalMatrix(1, ground);
    // After 2 seconds the effect stands near x = 3 - 2 = 1. It is compared with the element's own
    // value and not with 2, so the mixer's stepping does not enter; the next line bounds that
    // separately.
    EXPECT_NEAR(ground(0, 3), 3.0f - figure->GetDisplacementElement().GetValue().position.x, 1e-5f);
    EXPECT_NEAR(figure->GetDisplacementElement().GetValue().position.x, 2.0f, kStep);
}

TEST_F(ActorTest, TurningOffDisplacementResets)
{
    const ClipRef clip = Walk(*figure, 10.0f);
    figure->Animate(0.5f);
    // Switching displacement off also throws away where the actor was placed, so a caller that
    // wants to keep a position has to set it again afterwards.
    figure->SetLocalMatrix(Translation(4, 0, 0));
    figure->SetUseDisplacement(false);
    ExpectMatrixNear(figure->GetLocalMatrix(), oxa::Matrix44::Identity);
    // Starts from values that are not zero, to show that GetDisplacement writes the zero itself.
    Vector3 position(9, 9, 9);
    Quaternion rotation;
    figure->GetDisplacement(position, rotation);
    ExpectVec3Near(position, Vector3(0, 0, 0), 0.0f);
    ExpectVec3Near(figure->GetDisplacementElement().GetValue().position, Vector3(0, 0, 0), 0.0f);
    ExpectVec3Near(figure->GetDisplacementElement().GetDifferentialValue().position, Vector3(0, 0, 0), 0.0f);
}

TEST_F(ActorTest, AClipEndingInsideAnimateKeepsItsLastMotion)
{
    // Off, the frame's root motion stays zero even as a clip ends.
    for (bool use : {true, false}) {
        SCOPED_TRACE(use ? "displacement on" : "displacement off");
        figure->SetUseDisplacement(use);
        // Made anew for each pass and registered again, so that the calls of one pass do not mix
        // with those of the other.
        ClipLives lives;
        figure->RegisterClipFinishedCallback(&ClipLives::Finished, &lives);
        figure->RegisterClipReleasedCallback(&ClipLives::Released, &lives);
        figure->RegisterClipEndedCallback(&ClipLives::Ended, &lives);
        const ClipRef clip = Walk(*figure, 0.5f, false);
        figure->Animate(0.3f + kStep / 2);
        EXPECT_TRUE(lives.calls.empty());
        figure->Animate(0.3f + kStep / 2);
        // The whole list is compared, so a clip that runs out reports "finished" once and neither
        // "released" nor "ended".
        EXPECT_EQ(lives.calls, std::vector<std::string>{"finished"}) << "inside Animate";
        EXPECT_FALSE(figure->GetPlaying(*clip));
        Vector3 position;
        Quaternion rotation;
        figure->GetDisplacement(position, rotation);
        // The clip lasts 0.5 and the first frame used 0.3, so the second can move only 0.2 of its
        // own 0.3. That part must survive although the clip is already gone when it is read.
        ExpectVec3Near(position, Vector3(use ? 0.2f : 0.0f, 0, 0), 1.5f * kStep);
        figure->StopAllClips(host.sounds);
    }
}

TEST_F(ActorTest, ClipControlReachesTheMixer)
{
    AnimRef animation = MakeAnimation(4.0f, {MakeTrack<VOLM::TrackSimple_U16, uint16_t>("door lock", {{0.0f, 3}})});
    ClipRef clip(VOLM::Clip::Create(0, animation.Get(), true));
    // The short form of Apply takes no transition times, so the clip itself has to say that it
    // starts at full weight.
    clip->SetTransitionIn(0.0f);
    figure->Apply(*clip, 1.0f);
    EXPECT_TRUE(figure->GetPlaying(*clip));
    EXPECT_NEAR(figure->GetTime(*clip), 1.0f, 1e-6f);
    figure->SetTimeScale(*clip, 2.0f);
    figure->Animate(0.5f + kStep / 2);
    // Started at 1.0 and run for half a second at double speed, the clip stands at 1.0 + 0.5 * 2 =
    // 2.0, short of its loop at 4. Each step counts double as well, hence a tolerance of two
    // steps.
    EXPECT_NEAR(figure->GetTime(*clip), 2.0f, 2 * kStep);
    EXPECT_EQ(figure->GetStateTrackValue(0, figure->GetStateTrackIndex(0, "door lock")), 3u);

    ClipRef synced(VOLM::Clip::Create(0, animation.Get(), true));
    figure->ApplySync(*synced, 0.0f);
    EXPECT_TRUE(figure->GetPlaying(*synced));
    figure->SetBlending(0, 0.5f);
    figure->SwitchOff(0, 0.0f);
    figure->Animate(kStep * 2);
    figure->StopAllClips(host.sounds);
    EXPECT_FALSE(figure->GetPlaying(*synced));
    // A clip that is no longer playing answers time 0 instead of its last time.
    EXPECT_FLOAT_EQ(figure->GetTime(*synced), 0.0f);
}

TEST_F(ActorTest, EventsAndSoundsReachTheHostInOrderUntilTheNextAnimate)
{
    RefPtr<VOLMActor::SoundTable> table(new VOLMActor::SoundTable);
    // Only 5 is known to the table; the voice track also asks for 9, which is not.
    table->SetSoundID(5, 500);
    const ClipRef clip = Play(*figure, 1.0f,
                              {Events("ground b", {{0.02f, 3u}}), Events("hand fx", {{0.05f, 1u}}),
                               Events("ground a", {{0.04f, 2u}}), Events("voice", {{0.01f, 5u}, {0.03f, 9u}})});

    figure->PlaySounds(host.sounds);
    figure->Animate(0.1f);
    figure->PlaySounds(host.sounds);
    EXPECT_TRUE(host.Take().empty()) << "without a sound table nothing plays";
    // The table arrives after Animate and the frame's sounds still play: ids are looked up in
    // PlaySounds, and the earlier call without a table used nothing up.
    figure->SetSoundTable(table.Get());
    figure->DoEvents(host.events);
    figure->PlaySounds(host.sounds);
    // Events come by emitter and then by track, not by time: "ground a" at 0.04 precedes "ground
    // b" at 0.02. The unknown sound 9 still reaches the host, with the largest 32-bit number as
    // its sound id.
    EXPECT_EQ(host.Take(), (Log{"event Figure.mac 0 hand fx 1", "event Figure.mac 1 ground a 2",
                                "event Figure.mac 1 ground b 3", "play Figure.mac 0 voice 500 5",
                                "play Figure.mac 0 voice 4294967295 9"}));

    // This frame runs from 0.1 to 0.2, where no track has a key. Animate has to clear the old
    // events, or they would be delivered a second time.
    figure->Animate(0.1f);
    figure->DoEvents(host.events);
    figure->PlaySounds(host.sounds);
    EXPECT_TRUE(host.Take().empty()) << "the frame's events are gone";
}

TEST_F(ActorTest, LockedElementsPlaceEventsAndSoundsAtTheActor)
{
    figure->SetLocalMatrix(Translation(5, 0, 0));
    figure->Draw();
    oxa::Matrix44 hand;
    Vector3 mouth;
    figure->GetEventGlobalMatrix(0, hand);
    figure->GetSoundChannelPosition(0, mouth);
    // Unlocked, the places follow the skeleton: the hand is 2 up from the actor at x = 5.
    ExpectMatrixNear(hand, Translation(5, 2, 0));
    ExpectVec3Near(mouth, Vector3(5, 1, 1));
    host.Take();

    // Takes effect at once: the next queries answer with the actor's own place without a Draw in
    // between.
    figure->SetLockAnimatedDisplayElements(true);
    EXPECT_TRUE(figure->GetLockAnimatedDisplayElements());
    figure->GetEventGlobalMatrix(0, hand);
    figure->GetSoundChannelPosition(0, mouth);
    ExpectMatrixNear(hand, Translation(5, 0, 0));
    ExpectVec3Near(mouth, Vector3(5, 0, 0));

    // Locked bones ignore the clips, events still come.
    const ClipRef clip = Play(*figure, 1.0f,
                              {MakeTrack<VOLM::TrackSimple_Vec3, Vector3>("root p", {{0.0f, Vector3(0, 7, 0)}}),
                               Events("hand fx", {{0.01f, 4u}})});
    figure->Animate(0.1f);
    figure->DoEvents(host.events);
    EXPECT_EQ(host.Take(), Log{"event Figure.mac 0 hand fx 4"});
    EXPECT_EQ(figure->GetBone(0)->GetLocalMatrix()(1, 3), 0.0f);

    figure->SetLockAnimatedDisplayElements(false);
    // The clip kept playing while the bones were locked, so one Animate is enough to bring the
    // root to 7 and nothing has to be applied again.
    figure->Animate(0.1f);
    EXPECT_EQ(figure->GetBone(0)->GetLocalMatrix()(1, 3), 7.0f);
}

TEST_F(ActorTest, DrawsItsChannelsUnlessHidden)
{
    figure->SetLocalMatrix(Translation(1, 0, 0));
    figure->Draw();
    EXPECT_EQ(host.Take(), (Log{"r0: skinned Mesh_Body 3", "r1: solid Mesh_Arm"}));
    // Drawn by the arm bone.
    ExpectMatrixNear(Render(1).lastWorld, Translation(1, 1, 0));
    // Stops the test here if the count is wrong, since the next line reads the third matrix.
    ASSERT_EQ(Render(0).lastMatrices.size(), 3u);
    ExpectMatrixNear(Render(0).lastMatrices[2], Translation(1, 2, 0));
    EXPECT_EQ(Render(0).lastIds,
              (std::vector<unsigned long>{figure->GetBone(0)->GetId(), figure->GetBone(1)->GetId(),
                                          figure->GetBone(2)->GetId()}));

    // Hiding is passed to the renders right away and does not wait for the next Draw.
    figure->Hide();
    EXPECT_EQ(host.Take(), (Log{"r0: hide", "r1: hide"}));
    figure->SetLocalMatrix(Translation(8, 0, 0));
    figure->Draw();
    EXPECT_TRUE(host.Take().empty()) << "hidden: no channel draws";
    ExpectMatrixNear(figure->GetGlobalMatrix(), Translation(8, 0, 0));
    // Only the actor's own matrix was refreshed.
    ExpectMatrixNear(figure->GetBone(0)->GetGlobalMatrix(), Translation(1, 0, 0));

    figure->Show();
    figure->Draw();
    EXPECT_EQ(host.Take(), (Log{"r0: skinned Mesh_Body 3", "r1: solid Mesh_Arm"}));
    // The bones catch up with the move made while hidden: from x = 1 straight to 8.
    ExpectMatrixNear(figure->GetBone(0)->GetGlobalMatrix(), Translation(8, 0, 0));
}

TEST_F(ActorTest, AccessoriesRideOnBonesAndAreShownByTheirFather)
{
    std::unique_ptr<VOLMActor::Actor> sword = Sword();
    VOLMActor::HierarchyElement* hand = figure->GetBone(2);
    figure->AttachTo(hand, sword.get());
    figure->AttachTo(hand, sword.get());
    EXPECT_EQ(std::distance(figure->GetBeginAccessory(), figure->GetEndAccessory()), 1) << "attached once";
    EXPECT_EQ(hand->GetChildren().size(), 2u);
    EXPECT_EQ(sword->GetFather(), hand);

    // The father animates, handles and draws its accessories after itself.
    const ClipRef edge = Play(*sword, 1.0f, {Events("edge fx", {{0.01f, 6u}})});
    const ClipRef clip = Play(*figure, 1.0f, {Events("hand fx", {{0.01f, 1u}})});
    sword->Hide();
    figure->SetLocalMatrix(Translation(1, 0, 0));
    figure->Animate(0.1f);
    figure->DoEvents(host.events);
    figure->Draw();
    EXPECT_EQ(host.Take(), (Log{"r2: hide", "event Figure.mac 0 hand fx 1", "event Sword.mac 0 edge fx 6",
                                "r0: skinned Mesh_Body 3", "r1: solid Mesh_Arm", "r2: solid Mesh_Sword"}));
    EXPECT_FALSE(sword->IsHidden()) << "shown by its father's draw";
    // The actor's x = 1, the hand's y = 2 and the blade's own z = 2 add up.
    ExpectMatrixNear(Render(2).lastWorld, Translation(1, 2, 2));

    // Hiding the father hides what it carries.
    figure->Hide();
    EXPECT_EQ(host.Take(), (Log{"r0: hide", "r1: hide", "r2: hide"}));
    figure->Show();

    // Taken off but kept: hidden at every draw of the father.
    figure->Detach(sword.get(), false);
    EXPECT_EQ(sword->GetFather(), nullptr);
    EXPECT_EQ(figure->GetBeginAccessory(), figure->GetEndAccessory());
    ASSERT_EQ(std::distance(figure->GetBeginDetachedAccessory(), figure->GetEndDetachedAccessory()), 1);
    figure->Draw();
    EXPECT_EQ(host.Take(), (Log{"r0: skinned Mesh_Body 3", "r1: solid Mesh_Arm", "r2: hide"}));
    EXPECT_TRUE(sword->IsHidden());

    // Attaching again takes it out of the detached list; a null parent
    // puts it back there.
    figure->AttachTo(hand, sword.get());
    EXPECT_EQ(figure->GetBeginDetachedAccessory(), figure->GetEndDetachedAccessory());
    figure->AttachTo(nullptr, sword.get());
    EXPECT_EQ(sword->GetFather(), nullptr);
    EXPECT_EQ(figure->GetBeginAccessory(), figure->GetEndAccessory());
    EXPECT_EQ(std::distance(figure->GetBeginDetachedAccessory(), figure->GetEndDetachedAccessory()), 1);

    figure->Detach(sword.get(), true);
    EXPECT_EQ(figure->GetBeginAccessory(), figure->GetEndAccessory());
    EXPECT_EQ(figure->GetBeginDetachedAccessory(), figure->GetEndDetachedAccessory()) << "forgotten";
}

// An actor never carries itself, directly or through what it carries
// (attached or kept detached): the attachment is refused with a warning.
TEST_F(ActorTest, AnActorIsNotAttachedToItselfOrToWhatItCarries)
{
    std::unique_ptr<VOLMActor::Actor> sword = Sword();
    VOLMActor::HierarchyElement* hand = figure->GetBone(2);
    figure->AttachTo(hand, sword.get());
    // Counted with the sword on the hand, so after the detach in the second pass one child fewer
    // is expected.
    const size_t handChildren = hand->GetChildren().size();
    // The first pass tries with the sword attached, the second with it merely kept in the detached
    // list. Both count as carrying, so the same attachments are refused.
    for (const bool detached : {false, true}) {
        if (detached)
            figure->Detach(sword.get(), false);
        oxa::test::DebuggerCapture capture;
        // Three ways to close a circle: the figure on its own hand, the figure on a bone of the
        // sword it carries, and the figure put into the sword's detached list by a null parent.
        // Each is worth one warning.
        figure->AttachTo(hand, figure.get());
        sword->AttachTo(sword->GetBone(0), figure.get());
        sword->AttachTo(nullptr, figure.get());
        EXPECT_EQ(capture.MessageCount(), 3u) << detached;
        EXPECT_TRUE(capture.Contains("Figure")) << capture.Text();
        EXPECT_EQ(figure->GetFather(), nullptr) << detached;
        EXPECT_EQ(sword->GetBeginAccessory(), sword->GetEndAccessory()) << detached;
        EXPECT_EQ(sword->GetBeginDetachedAccessory(), sword->GetEndDetachedAccessory()) << detached;
        EXPECT_EQ(std::distance(figure->GetBeginAccessory(), figure->GetEndAccessory()), detached ? 0 : 1);
    }
    EXPECT_EQ(hand->GetChildren().size(), handChildren - 1) << "the sword is off the hand, kept";
    // The frame still ends.
    figure->Animate(0.1f);
    figure->Draw();
}

TEST_F(ActorTest, AnAccessoryOutlivesItsFather)
{
    std::unique_ptr<VOLMActor::Actor> sword = Sword();
    figure->AttachTo(figure->GetBone(2), sword.get());
    // The dying figure has to clear the sword's father; otherwise the sword would go on pointing
    // at a destroyed bone and follow it in its next Draw.
    figure.reset();
    EXPECT_EQ(sword->GetFather(), nullptr);
    sword->Draw();
    EXPECT_EQ(host.Take(), Log{"r2: solid Mesh_Sword"});
}

TEST_F(ActorTest, StopAllClipsStopsTheMotionAndTheSounds)
{
    const ClipRef clip = Walk(*figure, 10.0f);
    figure->Animate(0.5f);
    figure->StopAllClips(host.sounds);
    EXPECT_FALSE(figure->GetPlaying(*clip));
    // The host is told to stop the sound emitter even though no sound was ever started on it.
    EXPECT_EQ(host.Take(), Log{"stop Figure.mac 0"});
    Vector3 position(1, 1, 1);
    Quaternion rotation;
    figure->GetDisplacement(position, rotation);
    ExpectVec3Near(position, Vector3(0, 0, 0), 0.0f);
    ExpectVec3Near(figure->GetDisplacementElement().GetDifferentialValue().position, Vector3(0, 0, 0), 0.0f);
}

TEST_F(ActorTest, ResolvesTheSoundsThatAnAnimationCanPlay)
{
    // 7 stands on an event track and a state track as well as on the voice, but only the voice
    // belongs to a sound emitter, so 700 is resolved once. 9 is missing from the table and is left
    // out here, unlike in PlaySounds.
    AnimRef animation = MakeAnimation(1.0f, {Events("voice", {{0.1f, 5u}, {0.2f, 9u}, {0.3f, 7u}}),
                                             Events("hand fx", {{0.1f, 7u}}),
                                             MakeTrack<VOLM::TrackSimple_U16, uint16_t>("door open", {{0.0f, 7}})});
    figure->ResolveResourcesForAnimation(host.sounds, animation.Get());
    EXPECT_TRUE(host.Take().empty()) << "without a sound table";

    RefPtr<VOLMActor::SoundTable> table(new VOLMActor::SoundTable);
    table->SetSoundID(5, 500);
    table->SetSoundID(7, 700);
    figure->SetSoundTable(table.Get());
    // A null animation is accepted and resolves nothing.
    figure->ResolveResourcesForAnimation(host.sounds, nullptr);
    figure->ResolveResourcesForAnimation(host.sounds, animation.Get());
    EXPECT_EQ(host.Take(), (Log{"resolve 500", "resolve 700"})) << "the voice's known sounds only";
}

TEST_F(ActorTest, CopyFromTakesOverSettingsAndAccessories)
{
    VOLMActor::ActorModel model;
    volmactortest::MakeFigure(model);
    std::unique_ptr<VOLMActor::Actor> other = Create(model);
    std::unique_ptr<VOLMActor::Actor> sword = Sword();
    std::unique_ptr<VOLMActor::Actor> shield = Sword();
    other->AttachTo(other->GetBone(1), sword.get());
    // The shield was never attached; a null parent puts it straight into the detached list, so
    // both lists have something to hand over.
    other->AttachTo(nullptr, shield.get());
    ClipLives lives;
    other->RegisterClipFinishedCallback(&ClipLives::Finished, &lives);
    other->RegisterClipEndedCallback(&ClipLives::Ended, &lives);
    other->SetUseDisplacement(false);
    other->SetLocalMatrix(Translation(0, 3, 0));

    figure->CopyFrom(other.get());
    ExpectMatrixNear(figure->GetLocalMatrix(), Translation(0, 3, 0));
    EXPECT_FALSE(figure->GetUseDisplacement());
    EXPECT_EQ(*figure->GetBeginAccessory(), sword.get());
    EXPECT_EQ(*figure->GetBeginDetachedAccessory(), shield.get());
    // The accessories are moved, not shared: the source ends with both lists empty.
    EXPECT_EQ(other->GetBeginAccessory(), other->GetEndAccessory());
    EXPECT_EQ(other->GetBeginDetachedAccessory(), other->GetEndDetachedAccessory());
    EXPECT_EQ(sword->GetFather(), other->GetBone(1)) << "accessories keep their fathers";

    VOLM::AnimationMixer::Callback callback = nullptr;
    void* user = nullptr;
    figure->GetMixer().GetClipFinishedCallback(callback, user);
    EXPECT_EQ(callback, &ClipLives::Finished);
    EXPECT_EQ(user, &lives);
    figure->GetMixer().GetClipEndedCallback(callback, user);
    EXPECT_EQ(callback, &ClipLives::Ended);
    figure->GetMixer().GetClipReleasedCallback(callback, user);
    // The variable still holds the callback of the query before, so null shows that the getter
    // overwrites it and that a callback never registered stays unset.
    EXPECT_EQ(callback, nullptr);
}

TEST_F(ActorTest, FindsItsPartsByNameAndPlace)
{
    EXPECT_EQ(figure->GetBoneIndex("Hand"), 2u);
    // Bones are known by the name without its prefix, so the full name finds nothing; the same
    // goes for "State_Door" below.
    EXPECT_EQ(figure->GetBoneIndex("Body_Hand"), VOLMActor::Actor::INVALID_INDEX) << "filtered names";
    EXPECT_EQ(figure->GetBoneIndex(*figure->GetBone(1)), 1u);
    // The actor can be passed where a bone is expected, but it is not one of its own bones.
    EXPECT_EQ(figure->GetBoneIndex(*figure), VOLMActor::Actor::INVALID_INDEX);
    EXPECT_FALSE(figure->IsAnchor(*figure->GetBone(0)));
    VOLMActor::ActorModel model;
    volmactortest::MakeFigure(model);
    // A bone is an anchor when no channel uses it, so taking the channels away turns the root into
    // one.
    model.GetChannelModels().clear();
    std::unique_ptr<VOLMActor::Actor> bare = Create(model);
    EXPECT_TRUE(bare->IsAnchor(*bare->GetBone(0)));
    EXPECT_EQ(figure->GetStateEmitterIndex("Door"), 0u);
    EXPECT_EQ(figure->GetStateEmitterIndex("State_Door"), VOLMActor::Actor::INVALID_INDEX);
    EXPECT_EQ(figure->GetStateTrackIndex(0, "door open"), 0u) << "the first of two";
    EXPECT_EQ(figure->GetStateTrackIndex(0, "door lock"), 1u);
    EXPECT_EQ(figure->GetStateTrackIndex(0, "door shut"), VOLMActor::Actor::INVALID_INDEX);
    // No clip has played yet, and a state track without one reads 0.
    EXPECT_EQ(figure->GetStateTrackValue(0, 1), 0u);

    std::vector<std::string> names;
    for (auto it = figure->TEBegin(); it != figure->TEEnd(); ++it)
        names.push_back(VOLMActor::Actor::GetName(it).c_str());
    EXPECT_EQ(names.size(), 10u);
}

TEST_F(ActorTest, IndicesOutOfRangeAnswerNothing)
{
    // 2 is the first index past the end of the figure's channels and graphic objects. It has three
    // bones, which is why GetBone is asked for i + 1.
    const unsigned long past[] = {2, 3, 1000, VOLMActor::Actor::INVALID_INDEX};
    const oxa::Matrix44 untouched = Translation(4, 4, 4);
    for (unsigned long i : past) {
        SCOPED_TRACE(i);
        EXPECT_EQ(figure->GetChannelName(i), "");
        EXPECT_EQ(figure->GetGeometricRender(i), nullptr);
        figure->SetChannelGeometric(i, nullptr);
        EXPECT_EQ(figure->GetEventEmitterName(i), "");
        EXPECT_EQ(figure->GetSoundEmitterName(i), "");
        EXPECT_EQ(figure->GetStateEmitterName(i), "");
        EXPECT_EQ(figure->GetBone(i + 1), nullptr);
        EXPECT_EQ(figure->GetGraphicObject(i), nullptr);
        // An index out of range must leave the caller's matrix and position as they were, so both
        // start from values that a reset to zero or identity would change.
        oxa::Matrix44 matrix = untouched;
        figure->GetEventGlobalMatrix(i, matrix);
        ExpectMatrixNear(matrix, untouched);
        Vector3 position(4, 4, 4);
        figure->GetSoundChannelPosition(i, position);
        ExpectVec3Near(position, Vector3(4, 4, 4), 0.0f);
        EXPECT_EQ(figure->GetStateTrackIndex(i, "door open"), VOLMActor::Actor::INVALID_INDEX);
        EXPECT_EQ(figure->GetStateTrackValue(i, 0), 0u);
        EXPECT_EQ(figure->GetStateTrackValue(0, i + 1), 0u);
    }
    // In range, the channel's shown graphic object takes the geometry.
    oxa::RefPtr<VOLMActor::GeometricObject> geometry(new volmactortest::NamedGeometry("new"));
    // The geometry set through the channel lands in the graphic object the channel shows, which is
    // where it is read back.
    figure->SetChannelGeometric(1, geometry.Get());
    EXPECT_EQ(figure->GetGraphicObject(1)->GetGeometric(), geometry.Get());
    EXPECT_EQ(figure->GetGeometricRender(1), &Render(1));
}

} // namespace
