/*
 * Tests AiCarryParticle, which holds a picked particle in the player's hand: a dummy node that is
 * placed in view from the cursor's look vector. Start adds the logics, enters the node and
 * connects the kill listener; Pick then hangs a fresh node under the dummy. From there the tests
 * drive time, cursor, node changes and clicks, and check whether the particle is kept or killed. A
 * kill empties the hand and frees the cursor, and a noisy one also emits the signal that
 * m_KillCount counts. Offerings and fires follow rules of their own, tested towards the end.
 */
#include "world/HandParticleWorld.h"
#include "world/Listener.h"

#include <ozm_ai_tavik/AiCarryParticle.h>
#include <ozm_ai_tavik/AiSoundHotspot.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/HandMath.h>
#include <ozm_ai_tavik/Init.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <nevra/Node.h>

#include <base/RefPtr.h>

#include <cmath>
#include <functional>
#include <string>

namespace ai_logic_test {
namespace {

using ai::AiCarryParticle;
using ai::AiUserControls;
using ai::ResPtr;

constexpr float kPi = 3.1415927f;

// A paths text must bring its own guide_paths.size line; an empty one is replaced by a list of
// size zero. The limit of 5 nodes is what the node counting test runs into.
std::string CarryInit(const std::string& paths, const std::string& fire = "")
{
    return "m_maxCarryNode(u32, 5)\n" + (paths.empty() ? std::string("guide_paths.size(u32, 0)\n") : paths) +
           "m_dummyInHand(string, global.hand_dummy)\n" + fire;
}

// A guide path list of one record.
std::string OnePath(const char* pickNode, uint32_t life)
{
    // The life is in milliseconds and counts only if pickNode is the node where the pick happens;
    // otherwise the default life applies.
    return "guide_paths.size(u32, 1)\n"
           "guide_paths.item[0].m_pickNode(string, " + std::string(pickNode) + ")\n"
           "guide_paths.item[0].m_guideNode(string, w6_z01_n030)\n"
           "guide_paths.item[0].m_lifeElapsedTime(u32, " + std::to_string(life) + ")\n";
}

// The carried particle with the user controls in the node, the dummy
// "global.hand_dummy", the burst system "global.pop" with its emitter, and
// the guide sounds as shared blocks that log their names.
class CarryParticleTest : public HandParticleWorld {
protected:
    void SetUp() override
    {
        HandParticleWorld::SetUp();
        PrepareHand({"snd_w4_guides_blow_bubble", "snd_w4_guides_fire_in_hand_stop"});
        Square("h_guide");
        Square("rock");
    }
    void TearDown() override
    {
        // Disconnected while the logic that owns the signal still exists, so the signal is not
        // left with a listener that goes away with the fixture.
        m_Kills.Disconnect();
        HandParticleWorld::TearDown();
    }
    // The controls are added along with the carry logic because the tests read the cursor state
    // through them. The instance is only fetched after Enter, and the listener is connected before
    // any pick, so no kill goes uncounted.
    AiCarryParticle& Start(const std::string& init)
    {
        AddLogic("AiUserControls", "user_controls", "");
        AddLogic("AiCarryParticle", "carry", init);
        Enter();
        AiCarryParticle::GetInstance().GetSignalPickedParticleKill().Connect(m_Kills);
        return AiCarryParticle::GetInstance();
    }
    // Picks a water particle `distance` along the ray, `offset` beside it.
    nevra::Node* Pick(AiCarryParticle& carry, const oxa::Vector3& offset, float distance = 4.0f,
                      AiCarryParticle::GuidePuzzleEmitterType type = AiCarryParticle::EMITTER_WATER)
    {
        oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
        node->AddChild(nevra::Node::Create());
        // The offset is relative to the point on the ray at the given distance, so the particle's
        // place is look * distance + offset.
        carry.PickParticle(type, node.Get(), 1.0f, distance, 2.0f, offset, ResPtr("global.pop"),
                           ResPtr("global.pop.emitter"), 5, 6);
        return carry.GetCarriedNode();
    }
    static nevra::Node* Dummy() { return ai::NevraNodeGetNode(ResPtr("global.hand_dummy")); }
    static oxa::Vector3 DummyPlace()
    {
        const oxa::Matrix44& local = *Dummy()->GetLocalMatrix();
        // Elements 3, 7 and 11 are the last column of the row-major matrix, which holds the
        // translation.
        return oxa::Vector3(local.m[3], local.m[7], local.m[11]);
    }
    static void Request(uint32_t world, uint32_t zone, uint32_t node, bool accepted = true)
    {
        // The signal gets a local flag, so whatever a listener might do to it is dropped and has
        // no effect on the next request.
        bool go = accepted;
        ai::ContextGetSignalRequestChange().Emit(world, zone, node, go, true);
    }
    uint32_t m_KillCount = 0;
    FunctionListener<> m_Kills{[this] { ++m_KillCount; }};
};

// Compares with a tolerance, since the place is rebuilt through an angle and does not come back
// bit for bit.
void ExpectNear(const oxa::Vector3& expected, const oxa::Vector3& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y, actual.y, 1e-4f);
    EXPECT_NEAR(expected.z, actual.z, 1e-4f);
}

TEST_F(CarryParticleTest, ThePickedPlaceIsRebuiltFromDistanceSideDistanceAndAngle)
{
    AiCarryParticle& carry = Start(CarryInit(""));
    const oxa::Vector3 look = ai::CursorGetLookAtVector();
    const oxa::Vector3 up = ai::CursorGetLookAtUpVector();
    // With look and up this gives the frame in which the angle is measured: zero along up, growing
    // towards across.
    const oxa::Vector3 across = oxa::CrossProduct(look, up);
    struct Case {
        float alongUp;
        float alongAcross;
        float angle; // expected, radians
    };
    // The expected angle is atan2(alongAcross, alongUp). For {1, -1} that is atan2(-1, 1) = -pi/4,
    // with a side distance of sqrt(2).
    const Case cases[] = {{2, 0, 0}, {0, 2, kPi / 2}, {0, -2, -kPi / 2}, {-2, 0, kPi}, {1, -1, -kPi / 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alongUp << ", " << c.alongAcross);
        const oxa::Vector3 offset = up * c.alongUp + across * c.alongAcross;
        nevra::Node* node = Pick(carry, offset);
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(Dummy(), node->GetFather());
        EXPECT_EQ(AiCarryParticle::PICK_TYPE_CARRIED, carry.GetPickType());
        EXPECT_NEAR(offset.GetLength(), carry.GetSideDistance(), 1e-5f);
        EXPECT_NEAR(std::fabs(c.angle), std::fabs(carry.GetAngle()), 1e-4f);
        // Straight down may come out as pi or -pi, which are the same direction, so the sign is
        // only compared away from that seam.
        if (std::fabs(c.angle) < kPi - 1e-3f) {
            EXPECT_NEAR(c.angle, carry.GetAngle(), 1e-4f);
        }
        // Called directly, this places the dummy at once, without running a frame.
        carry.HandleParticlePicked();
        ExpectNear(look * 4.0f + offset, DummyPlace());
        // A silent kill empties the hand, so the next case picks afresh.
        carry.KillPickedParticle(true);
    }
    // A particle on the ray has no side: no angle either (not a NaN).
    Pick(carry, oxa::Vector3(0, 0, 0));
    EXPECT_EQ(0.0f, carry.GetAngle());
    carry.HandleParticlePicked();
    ExpectNear(look * 4.0f, DummyPlace());
}

TEST_F(CarryParticleTest, TheParticleFollowsTheView)
{
    AiCarryParticle& carry = Start(CarryInit(""));
    const oxa::Vector3 up = ai::CursorGetLookAtUpVector();
    Pick(carry, up * 1.5f);
    Frame(16);
    const oxa::Vector3 before = DummyPlace();
    // Moving the cursor turns the look vector, while distance, side distance and angle stay as
    // they were at the pick.
    tavik::CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.7f, 0.6f));
    Frame(16);
    const oxa::Vector3 look = ai::CursorGetLookAtVector();
    // The look and up vectors are read after the second frame, so the expected place belongs to
    // the same view as the dummy's.
    const oxa::Vector3 expected =
        ai::hand::PlaceInView(look, ai::CursorGetLookAtUpVector(), 4.0f, 1.5f, carry.GetAngle());
    ExpectNear(expected, DummyPlace());
    // Guards against passing with a view that did not move: the dummy must have travelled a
    // visible distance.
    EXPECT_GT((before - DummyPlace()).GetLength(), 0.1f);
}

TEST_F(CarryParticleTest, EveryWayOfDyingReleasesTheHandAndTellsWhetherItWasNoisy)
{
    // Each cause gets a particle already in the hand and must kill it before returning; the checks
    // after it run without another frame.
    struct Case {
        const char* name;
        std::function<void(CarryParticleTest&, AiCarryParticle&)> cause;
        bool noisy;
    };
    const Case cases[] = {
        {"life ran out (no guide path: a second)", [](CarryParticleTest& t, AiCarryParticle&) { t.Frames(1100); },
         true},
        {"camera turned fast, on any axis",
         [](CarryParticleTest&, AiCarryParticle& carry) {
             ai::OrientationAddImpulse(oxa::Vector3(0.0f, 0.0f, 5.0f));
             carry.HandleParticlePicked();
         },
         true},
        {"cursor left the wide viewport",
         [](CarryParticleTest&, AiCarryParticle& carry) {
             tavik::CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.5f, 0.001f));
             carry.HandleParticlePicked();
         },
         true},
        {"click elsewhere",
         [](CarryParticleTest&, AiCarryParticle&) {
             ResPtr rock("global.rock");
             ai::CollisionGetSignalGeometryResourceClick().Emit(rock.GetPtr(), true, false);
         },
         true},
        {"sub-node entered", [](CarryParticleTest&, AiCarryParticle&) { Request(2, 1, 31); }, true},
        {"paused", [](CarryParticleTest&, AiCarryParticle& carry) { carry.ResPause(); }, false},
    };
    // One instance serves all cases, so each pass first undoes what an earlier cause left behind:
    // the impulse, the cursor at the edge and the pause.
    AiCarryParticle& carry = Start(CarryInit(""));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ai::OrientationReset();
        tavik::CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.5f, 0.55f));
        carry.ResResume();
        m_KillCount = 0;
        ResPtr pop("global.pop");
        // Particles of the previous burst would otherwise add to the count of 3 checked below.
        ai::ParticleSystemReset(pop);
        Pick(carry, oxa::Vector3(0.0f, 0.0f, 1.0f));
        Frame(16);
        // Taken before the cause, because the kill releases the hand and the burst has to appear
        // where the particle was last seen.
        const oxa::Vector3 place = DummyPlace();
        // Drops what the pick itself logged, so the next TakeLog shows the sounds of the kill
        // alone.
        TakeLog();
        c.cause(*this, carry);
        EXPECT_EQ(AiCarryParticle::PICK_TYPE_NONE, carry.GetPickType());
        EXPECT_EQ(0u, Dummy()->GetChildrenCount());
        // A pause kills without sound or signal, yet the hand is emptied and the burst is still
        // made.
        EXPECT_EQ(c.noisy ? 1u : 0u, m_KillCount);
        EXPECT_EQ(c.noisy ? Lines{"snd_w4_guides_blow_bubble"} : Lines{}, TakeLog());
        // The particle bursts where it was.
        EXPECT_EQ(3u, ai::ParticleSystemGetCurPartCount(pop));
        oxa::Matrix44 burst;
        ResPtr emitter("global.pop.emitter");
        ai::PSPositionalGetGlobalMatrix(emitter, burst);
        ExpectNear(place, oxa::Vector3(burst.m[3], burst.m[7], burst.m[11]));
        // The hand is free again.
        EXPECT_TRUE(AiUserControls::GetInstance().m_contextualCursorEnabled);
        // A second kill finds nothing to kill.
        carry.KillPickedParticle(false);
        // The second kill asks for noise, but with an empty hand it must not emit the signal
        // again.
        EXPECT_EQ(c.noisy ? 1u : 0u, m_KillCount);
    }
}

TEST_F(CarryParticleTest, TheFifthCountedNodeChangeKillsAndTheMenusWorldNeitherCountsNorKills)
{
    AiCarryParticle& carry = Start(CarryInit(""));
    // No frame runs in this test, so the life of one second cannot end the particle before the
    // count does.
    Pick(carry, oxa::Vector3(0.0f, 0.0f, 1.0f));
    // The first counted change. The next three leave the count at 1, each for a different reason.
    Request(2, 1, 10);
    Request(2, 1, 10); // the same node again: not counted
    Request(6, 1, 31); // the menus: neither counted nor killing, though a sub-node
    Request(2, 1, 20, false); // refused: not counted
    EXPECT_EQ(1, carry.GetNodeCount());
    // Three new nodes bring the count from 1 to 4, one below the limit set in CarryInit. Node 30
    // does not kill at once, unlike the sub-node 31 used elsewhere.
    Request(2, 1, 30);
    Request(2, 2, 10);
    Request(2, 2, 20);
    EXPECT_EQ(4, carry.GetNodeCount());
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_CARRIED, carry.GetPickType());
    // The menus' world did not become the last node: back to it counts.
    Request(2, 2, 20);
    EXPECT_EQ(4, carry.GetNodeCount());
    // The count reaches m_maxCarryNode, 5, and that very change kills; the count itself is not
    // reset by it.
    Request(2, 3, 10);
    EXPECT_EQ(5, carry.GetNodeCount());
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_NONE, carry.GetPickType());
    EXPECT_EQ(1u, m_KillCount);
}

TEST_F(CarryParticleTest, TheLifeOfTheGuidePathRunsOnlyWhileANodeIsActive)
{
    // The record starts at the node the test stands in, so its 400 replaces the default life.
    AiCarryParticle& carry = Start(CarryInit(OnePath("w6_z01_n021", 400)));
    Pick(carry, oxa::Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(400u, carry.GetLifeTimer().GetTick());
    EXPECT_EQ("w6_z01_n030", std::string(carry.GetCurrentPath().m_guideNode.c_str()));
    Frames(200);
    ai::ContextGetSignalDeactivate().Emit(6, 1, 21);
    // Counted as life, 200 + 500 = 700 would be well past 400, so surviving this shows that the
    // timer stands still without an active node.
    Frames(500);
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_CARRIED, carry.GetPickType());
    ai::ContextGetSignalActivate().Emit(6, 1, 21);
    // Now 200 + 250 = 450 of active time exceeds 400 and the particle dies.
    Frames(250);
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_NONE, carry.GetPickType());
    // The death also stops the timer, so it cannot run out again on an empty hand.
    EXPECT_FALSE(carry.IsTimerArmed());
    EXPECT_FALSE(carry.GetLifeTimer().IsStarted());
    EXPECT_EQ(1u, m_KillCount);
}

TEST_F(CarryParticleTest, APickWhereNoGuidePathStartsLivesASecond)
{
    // The only record starts at another node, so its life of 400 must not be used.
    AiCarryParticle& carry = Start(CarryInit(OnePath("w2_z01_n010", 400)));
    Pick(carry, oxa::Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(AiCarryParticle::kDefaultLifeTime, carry.GetLifeTimer().GetTick());
    EXPECT_EQ(1u, carry.GetGuidePaths().size());
    // 950 is just short of the default second and 950 + 100 = 1050 just past it, which pins the
    // limit from both sides.
    Frames(950);
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_CARRIED, carry.GetPickType());
    Frames(100);
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_NONE, carry.GetPickType());
}

TEST_F(CarryParticleTest, ClicksOnNavigationOrGuideHotspotsOrWithoutTheFirstFlagKeepTheParticle)
{
    AiCarryParticle& carry = Start(CarryInit(""));
    Pick(carry, oxa::Vector3(0.0f, 0.0f, 1.0f));
    ResPtr guide("global.h_guide");
    ResPtr rock("global.rock");
    EXPECT_TRUE(AiCarryParticle::IsGuideHotspot(guide));
    EXPECT_FALSE(AiCarryParticle::IsGuideHotspot(rock));
    ResPtr pop("global.pop");
    // A resource that is no hotspot at all must be answered with false as well.
    EXPECT_FALSE(AiCarryParticle::IsGuideHotspot(pop));
    // Neither click kills: the first hits a guide, the second hits the rock with its first flag
    // false. The rock clicked with that flag true, further down, does.
    ai::CollisionGetSignalGeometryResourceClick().Emit(guide.GetPtr(), true, false);
    ai::CollisionGetSignalGeometryResourceClick().Emit(rock.GetPtr(), false, false);
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_CARRIED, carry.GetPickType());
    bool forced = false;
    // The flag is raised only while the signal is being emitted, so it has to be read from inside
    // a listener; after the kill it is already down again.
    FunctionListener<> seen([&] { forced = carry.GetForceNotToLookAtGuide(); });
    carry.GetSignalPickedParticleKill().Connect(seen);
    ai::CollisionGetSignalGeometryResourceClick().Emit(rock.GetPtr(), true, false);
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_NONE, carry.GetPickType());
    // The guides learn of the kill while they are to flee without a look.
    EXPECT_TRUE(forced);
    EXPECT_FALSE(carry.GetForceNotToLookAtGuide());
    // The listener refers to a local variable and must be off the signal before the test returns.
    seen.Disconnect();
}

TEST_F(CarryParticleTest, AnOfferingSurvivesAPauseAndLeavesTheHandWithoutItsHandlers)
{
    AiCarryParticle& carry = Start(CarryInit(""));
    Pick(carry, oxa::Vector3(0.0f, 0.0f, 1.0f));
    // The offering is the hand dummy, not the node picked into it, so whoever receives it gets the
    // whole content of the hand.
    ResPtr offering = carry.GetOffrand();
    EXPECT_STREQ("global.hand_dummy", offering.GetName());
    // Without this mode the pause below would kill the particle, as the paused case above shows.
    carry.EnableGiveOffrandMode(true);
    carry.ResPause();
    carry.ResResume();
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_CARRIED, carry.GetPickType());
    EXPECT_EQ(AiUserControls::CURSOR_STATE_NO_MISS_ANIM, AiUserControls::GetInstance().GetContextualState());

    // Takes the handlers off but leaves the particle in the hand: the cursor is free although the
    // pick type is still carried.
    carry.DisableCarryHandling();
    EXPECT_TRUE(AiUserControls::GetInstance().m_contextualCursorEnabled);
    // No frame, no life and no node change touches it now.
    const oxa::Vector3 place = DummyPlace();
    // Each of the next three steps would kill a handled particle: the cursor at the edge, 1500 of
    // time against a life of one second, and a sub-node.
    tavik::CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.5f, 0.001f));
    Frames(1500);
    Request(2, 1, 31);
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_CARRIED, carry.GetPickType());
    ExpectNear(place, DummyPlace());
    EXPECT_EQ(1u, Dummy()->GetChildrenCount());
    // Releasing empties the hand without a kill, so the listener has heard nothing by the end.
    carry.ReleaseOffrand();
    EXPECT_EQ(0u, Dummy()->GetChildrenCount());
    EXPECT_EQ(0u, m_KillCount);
}

TEST_F(CarryParticleTest, ASoundHotspotClickTakesTheHandOutOfItsReadyStateOnly)
{
    AiCarryParticle& carry = Start(CarryInit(""));
    // The ready state is set by hand, with no particle picked; the cursor only follows once
    // UpdateCursor is called.
    carry.SetPickType(AiCarryParticle::PICK_TYPE_READY);
    carry.UpdateCursor();
    EXPECT_EQ(AiUserControls::CURSOR_STATE_NO_MISS_ANIM, AiUserControls::GetInstance().GetContextualState());
    ai::AiSoundHotspot::s_signalSoundHotspotClick.Emit(ResPtr("NULL"));
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_NONE, carry.GetPickType());
    // Forced off, so that the check after UpdateCursor proves the update switched it on and did
    // not merely find it so.
    AiUserControls::GetInstance().m_contextualCursorEnabled = false;
    carry.UpdateCursor();
    EXPECT_TRUE(AiUserControls::GetInstance().m_contextualCursorEnabled);
    EXPECT_TRUE(AiUserControls::GetInstance().m_contextualDirty);
    Pick(carry, oxa::Vector3(0.0f, 0.0f, 1.0f));
    // The same click that ended the ready state must leave a carried particle alone.
    ai::AiSoundHotspot::s_signalSoundHotspotClick.Emit(ResPtr("NULL"));
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_CARRIED, carry.GetPickType());
}

// The fire's smoke and flames "global.smoke" and "global.fire" with their
// emitter dummies "global.smoke_dummy" and "global.fire_dummy".
TEST_F(CarryParticleTest, AFireIsCarriedWithItsSmokeAndAlwaysSaysItWentOut)
{
    System("smoke", 2);
    System("fire", 2);
    Square("smoke_dummy", 0.0f);
    Square("fire_dummy", 0.0f);
    AiCarryParticle& carry =
        Start(CarryInit("", "m_psSmokeInHand(string, global.smoke)\n"
                            "m_psSmokeEmitterInHand(string, global.smoke.emitter)\n"
                            "m_smokeEmitterDummy(string, global.smoke_dummy)\n"
                            "m_psFireInHand(string, global.fire)\n"
                            "m_psFireEmitterInHand(string, global.fire.emitter)\n"
                            "m_fireEmitterDummy(string, global.fire_dummy)\n"));
    ResPtr smoke("global.smoke");
    ResPtr fire("global.fire");
    // Both kinds of kill run on the same instance, so the second pass also shows that the fire can
    // be picked again after it was taken apart.
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "noisy");
        m_KillCount = 0;
        TakeLog();
        Pick(carry, oxa::Vector3(0.0f, 0.0f, 0.1f), 15.0f, AiCarryParticle::EMITTER_FIRE);
        // Both systems are started by the pick itself; no frame has run yet.
        EXPECT_TRUE(ai::ParticleSystemIsRunning(smoke));
        EXPECT_TRUE(ai::ParticleSystemIsRunning(fire));
        EXPECT_EQ(AiCarryParticle::EMITTER_FIRE, carry.GetGuidePuzzleEmitterType());
        // The carried node, both emitter dummies and the fire hang in the hand.
        EXPECT_EQ(4u, Dummy()->GetChildrenCount());
        carry.KillPickedParticle(silent);
        EXPECT_EQ(0u, Dummy()->GetChildrenCount());
        // The stop sound is expected for the silent kill too, unlike the bubble's sound, while the
        // signal still depends on the flag.
        EXPECT_EQ(Lines{"snd_w4_guides_fire_in_hand_stop"}, TakeLog());
        EXPECT_EQ(silent ? 0u : 1u, m_KillCount);
        // No bubble burst for a fire.
        ResPtr pop("global.pop");
        EXPECT_EQ(0u, ai::ParticleSystemGetCurPartCount(pop));
    }
}

} // namespace
} // namespace ai_logic_test

namespace ai_logic_test {
namespace {

// Hanging the dummy under itself would close a loop in the node tree, and a walk through its
// children or fathers would never end.
TEST_F(CarryParticleTest, AFirePartNamedAsTheHandItselfIsNotHungUnderIt)
{
    System("smoke", 2);
    AiCarryParticle& carry = Start(CarryInit("", "m_psSmokeInHand(string, global.smoke)\n"
                                                 "m_psSmokeEmitterInHand(string, global.smoke.emitter)\n"
                                                 "m_smokeEmitterDummy(string, global.hand_dummy)\n"));
    Pick(carry, oxa::Vector3(0.0f, 0.0f, 0.1f), 15.0f, AiCarryParticle::EMITTER_FIRE);
    // Only the carried node is in the hand: the smoke's dummy is skipped for being the hand
    // itself, and no fire is set here.
    ASSERT_EQ(1u, Dummy()->GetChildrenCount());
    EXPECT_NE(Dummy(), Dummy()->GetChild(0));
    EXPECT_NE(Dummy(), Dummy()->GetFather());
    // The kill has to cope with the skipped part as well and still leave the hand empty.
    carry.KillPickedParticle(true);
    EXPECT_EQ(0u, Dummy()->GetChildrenCount());
}

} // namespace
} // namespace ai_logic_test
