/*
 * Tests what becomes of a particle near the cursor's ray: ignored, readied, picked into the hand
 * or blown away. Start builds the node with four particles parked out of reach. A test then moves
 * one or two of them with Place and calls the search by hand. The outcome is read from the carry
 * and user control singletons and from the log of played sounds, so Start has to run before any of
 * these are used.
 */
#include "world/HandParticleWorld.h"
#include "world/Listener.h"

#include <ozm_ai_tavik/AiCarryParticle.h>
#include <ozm_ai_tavik/AiPickParticle.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/Init.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <nevra/Node.h>

#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiCarryParticle;
using ai::AiPickParticle;
using ai::AiUserControls;
using ai::ResPtr;

// The limits in this text are what the tests' placements are measured against: radius 0.5, reach
// 10, angle 45, turning speed 1 and a timer of 200. Changing one of them shifts the expected
// outcomes.
std::string PickInit(uint32_t type, const std::string& system = "global.bubbles")
{
    return "guidePuzzleType(u32, " + std::to_string(type) + ")\n"
           "m_particleSystem(string, " + system + ")\n"
           "m_renderer(string, " + system + ".renderer)\n"
           "m_psParticleDieInHand(string, global.pop)\n"
           "m_psParticleDieInHandEmitter(string, global.pop.emitter)\n"
           "m_psDieInHandSrcBlendMode(u32, 5)\n"
           "m_psDieInHandDestBlendMode(u32, 6)\n"
           "m_particleRadius(f32, 0.5)\n"
           "m_maxDistanceToBlowBubble(f32, 10)\n"
           "m_angleToPickBubble(f32, 45)\n"
           "m_maxVelocityToPick(f32, 1)\n"
           "m_maxVelocityWhenCarry(f32, 3)\n"
           "m_timerTick(u32, 200)\n"
           "m_fireGeometry(string, global.flame)\n";
}

// The picked particles of "global.bubbles" (four particles drawn with
// copies of "global.bead"), the carried particle and the user controls in
// the node, and the guide sounds as shared blocks that log their names.
class PickParticleTest : public HandParticleWorld {
protected:
    // The bead and the flame are made here because Start gives the bead to the renderer and the
    // init text names the flame.
    void SetUp() override
    {
        HandParticleWorld::SetUp();
        PrepareHand({"snd_w4_guides_blow_bubble", "snd_w4_guides_fire_touch_hand", "snd_w4_guides_fire_in_hand",
                     "snd_w4_guides_fire_in_hand_stop"});
        Square("bead", 0.0f);
        Square("flame", 0.0f);
    }
    // The renderer gets its reference geometry before the node is entered, and the particles are
    // emitted after. The type decides between water and fire behaviour; lifeTime makes a system
    // whose particles pass through life stages.
    AiPickParticle& Start(uint32_t type, bool lifeTime = false)
    {
        m_System = System("bubbles", 4, lifeTime);
        ResPtr renderer("global.bubbles.renderer");
        ResPtr bead("global.bead");
        ai::PSRendererSetReferenceGeometry(renderer, bead);
        AddLogic("AiUserControls", "user_controls", "");
        AddLogic("AiCarryParticle", "carry",
                 "m_maxCarryNode(u32, 5)\nguide_paths.size(u32, 0)\nm_dummyInHand(string, global.hand_dummy)\n");
        AddLogic("AiPickParticle", "pick", PickInit(type));
        Enter();
        Emit("global.bubbles", 4);
        // Out of the way until a test places them: behind the viewer.
        for (uint32_t i = 0; i < 4; ++i)
            Place(i, -1.0f, 0.0f, 0.0f);
        // Throws away whatever was logged during the setup, so a test finds only the sounds it
        // caused.
        TakeLog();
        return Object<AiPickParticle>("pick");
    }
    // Particle `index` `along` the ray, `up` above it and `across` to its
    // right.
    void Place(uint32_t index, float along, float up, float across)
    {
        const oxa::Vector3 look = ai::CursorGetLookAtVector();
        const oxa::Vector3 upward = ai::CursorGetLookAtUpVector();
        HandParticleWorld::Place(m_System, index,
                             look * along + upward * up + oxa::CrossProduct(look, upward) * across);
    }
    // Usable only once Start has entered the node that holds the carry object.
    static AiCarryParticle& Carry() { return AiCarryParticle::GetInstance(); }
    static uint32_t Live()
    {
        ResPtr bubbles("global.bubbles");
        return ai::ParticleSystemGetCurPartCount(bubbles);
    }

    // Null until Start sets it, so Place must not be called earlier.
    tavik::GeometryParticleSystem* m_System = nullptr;
};

TEST_F(PickParticleTest, WhereTheRayMeetsABubbleDecidesWhetherItIsIgnoredReadiedPickedOrBlown)
{
    enum Outcome { Nothing, Ready, Picked, Blown };
    struct Case {
        const char* name;
        float along, up, across;
        oxa::Vector3 velocity;
        Outcome outcome;
    };
    // Being 0.5 or less off the ray is a touch; between that and two radii, as at 0.7, is merely
    // near, and 1.0 is already out. A positive up puts the bubble above the ray, so the hand comes
    // from below. With up 0.3 and across 0.25 the slant is about 40 degrees, inside the 45
    // allowed. The impulse (1, 0.5, 0) has a length of about 1.12, over the limit of 1, while the
    // roll of 4 does not count.
    const Case cases[] = {
        {"behind the viewer", -3.0f, 0.3f, 0.0f, {}, Nothing},
        {"at the eye", 0.0f, 0.0f, 0.0f, {}, Nothing},
        {"too far along", 10.5f, 0.3f, 0.0f, {}, Nothing},
        {"two radii off the ray", 5.0f, 1.0f, 0.0f, {}, Nothing},
        {"near, not touched", 5.0f, 0.7f, 0.0f, {}, Ready},
        {"touched from below", 5.0f, 0.3f, 0.0f, {}, Picked},
        {"touched from below, within the angle", 5.0f, 0.3f, 0.25f, {}, Picked},
        {"exactly on the ray", 5.0f, 0.0f, 0.0f, {}, Picked},
        {"touched from above", 5.0f, -0.3f, 0.0f, {}, Blown},
        {"touched from the side", 5.0f, 0.0f, 0.3f, {}, Blown},
        {"from below while turning fast", 5.0f, 0.3f, 0.0f, {1.0f, 0.5f, 0.0f}, Blown},
        {"from below while only rolling fast", 5.0f, 0.3f, 0.0f, {0.0f, 0.0f, 4.0f}, Picked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AiPickParticle& pick = Start(AiCarryParticle::EMITTER_WATER);
        ai::OrientationAddImpulse(c.velocity);
        Place(2, c.along, c.up, c.across);
        pick.HandleParticleGrabbingBlowing();
        // A blown bubble leaves the pick type at none, just like an ignored one. Only the sound
        // checked below tells the two apart.
        const AiCarryParticle::PickType expected = c.outcome == Ready    ? AiCarryParticle::PICK_TYPE_READY
                                                   : c.outcome == Picked ? AiCarryParticle::PICK_TYPE_CARRIED
                                                                         : AiCarryParticle::PICK_TYPE_NONE;
        EXPECT_EQ(expected, Carry().GetPickType());
        EXPECT_EQ(c.outcome == Blown ? Lines{"snd_w4_guides_blow_bubble"} : Lines{}, TakeLog());
        if (c.outcome == Picked) {
            EXPECT_NEAR(5.0f, Carry().GetDistance(), 1e-3f);
            // The side distance joins both offsets: 0.3 and 0.25 give about 0.39.
            EXPECT_NEAR(std::sqrt(c.up * c.up + c.across * c.across), Carry().GetSideDistance(), 1e-3f);
            EXPECT_FALSE(pick.IsReady());
        }
        // Each case gets a fresh world. The SetUp after the last case leaves one standing for the
        // framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(PickParticleTest, APickHandsACopyOfTheParticlesNodeOnTellsAndTakesTheParticleSilently)
{
    AiPickParticle& pick = Start(AiCarryParticle::EMITTER_WATER);
    std::vector<std::pair<uint32_t, nevra::Node*>> picked;
    FunctionListener<uint32_t, nevra::Node*> listener(
        [&](uint32_t index, nevra::Node* node) { picked.emplace_back(index, node); });
    pick.GetSignalParticlePicked().Connect(listener);
    ResPtr renderer("global.bubbles.renderer");
    nevra::Node* drawn = ai::PSRendererGeometryGetGeometryNode(renderer, 1);
    ASSERT_NE(nullptr, drawn);
    // Both particles are touched from below, so distance alone decides between them.
    Place(1, 3.0f, 0.2f, 0.0f);
    Place(3, 6.0f, 0.2f, 0.0f); // behind the nearer one: not the one taken
    pick.HandleParticleGrabbingBlowing();
    ASSERT_EQ(1u, picked.size());
    EXPECT_EQ(1u, picked[0].first);
    ASSERT_NE(nullptr, picked[0].second);
    // The node handed on is not the one the renderer draws with, and it hangs under the hand.
    EXPECT_NE(drawn, picked[0].second);
    EXPECT_EQ(ai::NevraNodeGetNode(ResPtr("global.hand_dummy")), picked[0].second->GetFather());
    EXPECT_FALSE(AiUserControls::GetInstance().m_contextualCursorEnabled);
    EXPECT_TRUE(AiUserControls::GetInstance().m_contextualDirty);
    // Nothing more is searched for while a particle is carried.
    Place(3, 3.0f, 0.2f, 0.0f);
    pick.HandleParticleGrabbingBlowing();
    EXPECT_EQ(1u, picked.size());
    // The count is taken after a frame has passed: four particles were emitted and one is gone.
    Frame(16);
    EXPECT_EQ(3u, Live());
    // The signal's owner lives on until the fixture is torn down, while the listener and the
    // vector it fills are locals, so the connection is cut here.
    listener.Disconnect();
}

TEST_F(PickParticleTest, TheReadyStateEndsOneTickAfterTheLastCandidate)
{
    AiPickParticle& pick = Start(AiCarryParticle::EMITTER_WATER);
    // At 0.7 off the ray the particle is near but not touched, which readies the hand without
    // picking.
    Place(0, 5.0f, 0.7f, 0.0f);
    pick.HandleParticleGrabbingBlowing();
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_READY, Carry().GetPickType());
    EXPECT_TRUE(pick.IsReady());
    EXPECT_EQ(AiUserControls::CURSOR_STATE_NO_MISS_ANIM, AiUserControls::GetInstance().GetContextualState());
    // Still near: the timer starts again each frame.
    pick.HandleParticleGrabbingBlowing();
    EXPECT_TRUE(pick.GetReadyTimer().IsStarted());
    // With the particle moved away nothing restarts the timer. After 150 the tick of 200 has not
    // come yet; after 100 more, 250 in all, it has.
    Place(0, -1.0f, 0.0f, 0.0f);
    Frames(150);
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_READY, Carry().GetPickType());
    Frames(100);
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_NONE, Carry().GetPickType());
    EXPECT_FALSE(pick.IsReady());
    EXPECT_TRUE(AiUserControls::GetInstance().m_contextualCursorEnabled);
}

TEST_F(PickParticleTest, AFadedHandOrAPlayingHandAnimationTakesNothing)
{
    AiPickParticle& pick = Start(AiCarryParticle::EMITTER_WATER);
    // This place would be picked by a free hand, so the hidden cursor is the only thing that
    // prevents it.
    Place(0, 5.0f, 0.3f, 0.0f);
    AiUserControls& controls = AiUserControls::GetInstance();
    controls.m_cursorFadeState = AiUserControls::CURSOR_HIDDEN;
    pick.HandleParticleGrabbingBlowing();
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_NONE, Carry().GetPickType());
    controls.m_cursorFadeState = AiUserControls::CURSOR_SHOWN;
    controls.m_actionPlaying = true;
    // Particle 1 is touched from above and can be blown, while particle 0 still waits where it
    // could be picked. One search with the action playing thus shows both sides.
    Place(1, 5.0f, -0.3f, 0.0f);
    pick.HandleParticleGrabbingBlowing();
    // The search still blows, but neither readies nor picks.
    EXPECT_EQ(Lines{"snd_w4_guides_blow_bubble"}, TakeLog());
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_NONE, Carry().GetPickType());
    controls.m_actionPlaying = false;
}

TEST_F(PickParticleTest, OnlyLivingParticlesAreSearchedWhenTheSystemHasALifeTime)
{
    AiPickParticle& pick = Start(AiCarryParticle::EMITTER_WATER, true);
    Place(0, 5.0f, 0.3f, 0.0f);
    pick.HandleParticleGrabbingBlowing(); // still being born
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_NONE, Carry().GetPickType());
    ResPtr bubbles("global.bubbles");
    EXPECT_EQ(ai::ConstPaticuleLifeStage::Birth, ai::ParticleSystemGetLifeStage(bubbles, 0));
    // The effects engine moves the system on: the particle grows up.
    m_System->GetSelkParticleSystem()->Update(0.3f);
    ASSERT_EQ(ai::ConstPaticuleLifeStage::Life, ai::ParticleSystemGetLifeStage(bubbles, 0));
    // Put back under the ray, since the update may have moved it.
    Place(0, 5.0f, 0.3f, 0.0f);
    pick.HandleParticleGrabbingBlowing();
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_CARRIED, Carry().GetPickType());
}

TEST_F(PickParticleTest, AFireNeverBlowsNorReadiesAndPicksItsFixedGeometryAtAFixedPlace)
{
    AiPickParticle& pick = Start(AiCarryParticle::EMITTER_FIRE);
    // For water the first place would blow the bubble and the second would ready the hand. For
    // fire neither happens.
    Place(0, 5.0f, -0.3f, 0.0f); // from above
    Place(1, 4.0f, 0.7f, 0.0f);  // near
    pick.HandleParticleGrabbingBlowing();
    EXPECT_EQ(Lines{}, TakeLog());
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_NONE, Carry().GetPickType());
    EXPECT_FALSE(pick.GetReadyTimer().IsStarted());

    // Set by hand, because the search has just been shown to leave the type at none for a fire.
    Carry().SetPickType(AiCarryParticle::PICK_TYPE_READY);
    Place(1, 4.0f, 0.2f, 0.0f);
    pick.HandleParticleGrabbingBlowing();
    ASSERT_EQ(AiCarryParticle::PICK_TYPE_CARRIED, Carry().GetPickType());
    EXPECT_EQ(AiCarryParticle::EMITTER_FIRE, Carry().GetGuidePuzzleEmitterType());
    // The distances are fixed values and not the 4.0 and 0.2 at which the particle was placed.
    EXPECT_EQ(AiPickParticle::kFirePickDistance, Carry().GetDistance());
    EXPECT_NEAR(0.1f, Carry().GetSideDistance(), 1e-6f);
    nevra::Node* carried = Carry().GetCarriedNode();
    ASSERT_NE(nullptr, carried);
    ASSERT_EQ(1u, carried->GetChildrenCount());
    // The carried node holds the flame geometry's own node as its only child, not a copy and not
    // the bead that the particles are drawn with.
    EXPECT_EQ(ai::NevraNodeGetNode(ResPtr("global.flame")), carried->GetChild(0));
    // The order of the two sounds is checked too. The extra parentheses keep the macro from
    // splitting its arguments at the comma inside the braces.
    EXPECT_EQ((Lines{"snd_w4_guides_fire_touch_hand", "snd_w4_guides_fire_in_hand"}), TakeLog());
}

} // namespace
} // namespace ai_logic_test
