/*
 * Checks AiPSEmitActors, which hangs the clones of an actor group on the geometry nodes of a
 * particle system and can push the particles along the cursor ray. A test first creates the
 * system, the group and any dummy or condition, because Start adds the logic and enters the node,
 * and activation looks those names up. Assignments are then compared with the scene graph and with
 * the clip times. The hand test runs frames by hand, with game mode, cursor position and turning
 * speed set through objects shared by the whole engine.
 */
#include "world/SwarmWorld.h"

#include <ozm_ai_tavik/AiPSEmitActors.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/PSPositional.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/VolmActor.h>

#include <base/Line3D.h>
#include <base/RandomUniform.h>

#include <volmactor/Actor.h>

#include <memory>
#include <string>

namespace ai_logic_test {
namespace {

using ai::AiPSEmitActors;
using ai::AiUserControls;
using ai::ResPtr;

// The init values that vary between tests. "NULL" stands for no resource, so the defaults give a
// carrier without dummy or condition and with the hand's push switched off.
struct EmitKeys {
    std::string dummy = "NULL";
    std::string condition = "NULL";
    bool repulsing = false;
};

// The carrier of "global.swarm" and the clones of "global.crowd".
std::string EmitInit(const EmitKeys& keys = {})
{
    // The two strength factors differ, 2 for the cursor modes and 5 for the free-view modes, so a
    // test can tell from the strength which one was applied.
    return "m_particleSystem(string, global.swarm)\n"
           "m_emitter(string, global.swarm.emitter)\n"
           "m_emitterDummy(string, " + keys.dummy + ")\n"
           "m_renderer(string, global.swarm.renderer)\n"
           "m_multiActor(string, global.crowd)\n"
           "m_clip(string, global.figure.fly)\n"
           "m_isHandRepulsing(bool, " + std::string(keys.repulsing ? "true" : "false") + ")\n"
           "m_handRepulsor(string, global.swarm.push)\n"
           "m_cursorModeStrengthAdjust(f32, 2)\n"
           "m_freeViewModeStrengthAdjust(f32, 5)\n"
           "m_condition(string, " + keys.condition + ")\n";
}

class EmitActorsTest : public SwarmWorld {
protected:
    void SetUp() override
    {
        SwarmWorld::SetUp();
        // The creator has to be known before Start, where AddLogic names the class by this string.
        ai::Ai::RegisterCreator("AiPSEmitActors", &AiPSEmitActors::Create);
    }
    AiPSEmitActors& Start(const EmitKeys& keys = {})
    {
        AddLogic("AiPSEmitActors", "carrier", EmitInit(keys));
        Enter();
        return Object<AiPSEmitActors>("carrier");
    }
    // The cast is unchecked, so the index must be one of the group's clones.
    static tavik::VolmActor* Clone(tavik::VolmMultiActor* group, uint32_t index)
    {
        return static_cast<tavik::VolmActor*>(ai::AnimGetActor(ResPtr(group), index));
    }
};

TEST_F(EmitActorsTest, ParticlesCarryClonesFromTheFirstOnAndTheOthersStayDetached)
{
    tavik::GeometryParticleSystem* system = System("swarm", 2);
    // Two particles against five clones: clones 0 and 1 are carried, and 2 to 4 must be left
    // without a father.
    tavik::VolmMultiActor* crowd = Group("crowd", 5);
    Square("perch");
    AiPSEmitActors& carrier = Start({.dummy = "global.perch"});

    ResPtr swarm(system);
    EXPECT_TRUE(ai::ParticleSystemIsRunning(swarm));
    EXPECT_EQ(5u, carrier.GetActorTotal());
    ASSERT_EQ(2u, carrier.GetCarriedCount());
    ResPtr renderer("global.swarm.renderer");
    for (uint32_t i = 0; i < 5; ++i) {
        nevra::Node* node = Clone(crowd, i)->GetNode();
        if (i < 2) {
            EXPECT_EQ(ai::PSRendererGeometryGetGeometryNode(renderer, i), node->GetFather()) << i;
            EXPECT_EQ(Clone(crowd, i), carrier.GetCarriedActor(i));
            EXPECT_TRUE(Clone(crowd, i)->IsAnimate()) << i;
        } else {
            EXPECT_EQ(nullptr, node->GetFather()) << i;
        }
    }
    EXPECT_TRUE(ai::AnimClipGetLooping(ResPtr(m_Clip))) << "the group's clip loops";
    // Each clone starts its clip at a point drawn in turn from a generator
    // seeded with the frame of the activation.
    oxa::RandomUniform draws(0);
    // The test rebuilds the sequence from the same seed. No frame may run between Start and this
    // line, or the frame number would differ from the one used at activation.
    draws.Randomize(ai::EngineGetCurrentFrameNumber());
    // Draws are consumed in clone order, so the loop has to run from 0 upwards. Each draw is
    // scaled by 2 to give the time in the clip.
    for (uint32_t i = 0; i < 2; ++i)
        EXPECT_FLOAT_EQ(draws.Random() * 2.0f, Clone(crowd, i)->GetActor()->GetTime(*m_Clip->GetClip())) << i;
    // Index 2 is the first past the carried clones and gives null.
    EXPECT_EQ(nullptr, carrier.GetCarriedActor(2));
    EXPECT_TRUE(static_cast<tavik::PSPositional*>(system->FindResourceInHolder("emitter"))->IsFollowing())
        << "the emitter follows its dummy";
}

TEST_F(EmitActorsTest, ASecondActivationHandsTheClonesOutAgainFromTheStart)
{
    System("swarm", 3);
    tavik::VolmMultiActor* crowd = Group("crowd", 3);
    AiPSEmitActors& carrier = Start();
    // Activated again without a deactivation between. The assignments must be rebuilt and not
    // appended: three entries, where appending would give six.
    carrier.OnActivate();
    ASSERT_EQ(3u, carrier.GetCarriedCount());
    ASSERT_EQ(3u, carrier.GetActorAssignments().size()) << "one entry per particle";
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(Clone(crowd, i), carrier.GetCarriedActor(i)) << i;
}

TEST_F(EmitActorsTest, AFalseConditionLeavesTheSystemAndTheActorsAlone)
{
    tavik::GeometryParticleSystem* system = System("swarm", 2);
    Group("crowd", 2);
    // The variable exists and is false before Start, because the condition is read during
    // activation.
    auto* condition = Add(new tavik::VariableResource(), "swarm_on");
    condition->SetValue(ozm_base::Any(false));
    AiPSEmitActors& carrier = Start({.condition = "global.swarm_on"});

    EXPECT_FALSE(carrier.IsEnabled());
    ResPtr swarm(system);
    EXPECT_FALSE(ai::ParticleSystemIsRunning(swarm));
    EXPECT_EQ(0u, carrier.GetCarriedCount());
    EXPECT_TRUE(carrier.GetActorAssignments().empty());
    EXPECT_FALSE(ai::AnimClipGetLooping(ResPtr(m_Clip)));
    EXPECT_EQ(0u, carrier.GetActorGroups()[0].m_cloneCount) << "the groups were not set up";
}

TEST_F(EmitActorsTest, TheHandPushesAlongTheCursorRayByGameModeAndTurningSpeed)
{
    System("swarm", 2);
    Group("crowd", 2);
    AiPSEmitActors& carrier = Start({.repulsing = true});
    // The carrier is never handed this object, yet its push follows the mode set on it. It has to
    // stay alive for as long as the frames below run.
    std::unique_ptr<ai::Ai> controls(AiUserControls::Create());
    ResPtr push("global.swarm.push");

    // Off the middle, so that the ray is not the identity's axis.
    tavik::CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.8f, 0.3f));
    // The expected direction is computed here from the same cursor position that is restored
    // before the frames in the loop, so it can be compared with the repulsor's matrix at the end.
    oxa::Segment3D ray;
    ASSERT_TRUE(ai::CursorCreateRayFromPosition(ray));
    oxa::Vector3 direction = ray.Direction();
    direction.Normalize();

    struct Case {
        AiUserControls::GameMode mode;
        float factor;
    };
    // The factors come from the init text: 5 where the view turns freely, 2 in the two screen
    // modes, and 0 where the hand must not push at all.
    const Case cases[] = {
        {AiUserControls::GAME_MODE_FREE_LOOK, 5.0f},
        {AiUserControls::GAME_MODE_FREE_LOOK_DREAM_WORLD, 5.0f},
        {AiUserControls::GAME_MODE_PICTURE_DEVICE, 5.0f},
        {AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE, 5.0f},
        {AiUserControls::GAME_MODE_SCREEN, 2.0f},
        {AiUserControls::GAME_MODE_SCREEN_FIXED, 2.0f},
        {AiUserControls::GAME_MODE_LOOK_AT, 0.0f},
        {AiUserControls::GAME_MODE_STATIC, 0.0f},
        {AiUserControls::GAME_MODE_OBJECT_INTERACTION, 0.0f},
    };
    for (const Case& c : cases) {
        // A centred cursor lets a free-look mode take effect at once
        // instead of turning the view to the cursor first.
        ai::CursorSetPositionCenter();
        static_cast<AiUserControls&>(*controls).SetMode(c.mode);
        ASSERT_EQ(c.mode, static_cast<AiUserControls&>(*controls).GetMode());
        // Centring the cursor above changed the ray, so the position is put back before the
        // carrier's frame.
        tavik::CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.8f, 0.3f));
        // With the turning speed at zero the strength is 0 whatever the mode's factor, which also
        // clears the strength left by the previous case.
        ai::OrientationReset();
        carrier.OnDoFrame(16, 1);
        EXPECT_EQ(0.0f, ai::PSFRayRepulsorGetStrength(push)) << "a still view pushes nothing, mode " << c.mode;
        ai::OrientationAddImpulse(oxa::Vector3(3.0f, 4.0f, 0.0f));
        oxa::Vector3 velocity;
        ai::OrientationGetVelocity(velocity);
        // Guards the check below: with a velocity near zero, a factor of 0, 2 or 5 would give
        // almost the same strength. At a speed of 5, for instance, they give 0, 10 and 25.
        ASSERT_GT(velocity.GetLength(), 1.0f);
        carrier.OnDoFrame(16, 1);
        EXPECT_NEAR(c.factor * velocity.GetLength(), ai::PSFRayRepulsorGetStrength(push), 1e-4f) << c.mode;
    }
    // Elements 1, 5 and 9 form the matrix's second column, so the ray becomes the repulsor's y
    // axis. Elements 3, 7 and 11 would hold a translation.
    oxa::Matrix44 matrix;
    ai::PSPositionalGetGlobalMatrix(push, matrix);
    EXPECT_NEAR(direction.x, matrix.m[1], 1e-5f);
    EXPECT_NEAR(direction.y, matrix.m[5], 1e-5f);
    EXPECT_NEAR(direction.z, matrix.m[9], 1e-5f);
    EXPECT_EQ(1.0f, matrix.m[0]);
    EXPECT_EQ(0.0f, matrix.m[3]) << "no translation";
    // The orientation is not owned by the fixture, so the last impulse is taken out again here.
    ai::OrientationReset();
}

} // namespace
} // namespace ai_logic_test
