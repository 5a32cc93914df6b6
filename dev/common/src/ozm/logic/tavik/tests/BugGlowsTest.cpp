/*
 * Tests AiBugGlows, which takes the glow sprite out of each bug of a swarm, hangs it in an overlay
 * layer and shows it at the bug's target node, facing the camera. SetUp builds the bugs with their
 * glow and tail nodes, and the glows are collected during Enter, so a test that wants a defective
 * bug has to change it before that. Each Frame then updates visibility from the number of live
 * particles and from whether the bug is still in the scene. OnDesactivate empties the list and
 * takes the glows out of the layer.
 */
#include "world/ParticleWorld.h"

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <ozm_tavik/VariableResource.h>

#include <nevra/NodeVisitorFindNode.h>

#include <cmath>
#include <string>

namespace ai_logic_test {
namespace {

using ai::AiBugGlows;

// A swarm "global.bugs" of five actors hanging under a scene node, each with
// a glow sprite "glow" and a node "tail" 10 above its origin, and a system
// "global.swarm" whose live particles say how many bugs fly.
class BugGlowsTest : public ParticleWorld {
protected:
    void SetUp() override
    {
        ParticleWorld::SetUp();
        tavik::Context& global = *Manager()->GetGlobalContext();
        swarm_test::Group(global, swarm_test::Figure(global), "bugs", kBugs, "global.figure");
        m_Scene = nevra::Node::Create();
        for (uint32_t i = 0; i < kBugs; ++i) {
            nevra::Node* bug = Bug(i);
            // The clone is detached from any father it already has, so that m_Scene is its only
            // one and removing it from there really takes it out of the scene.
            if (nevra::Node* father = bug->GetFather())
                father->RemoveChild(bug);
            m_Scene->AddChild(bug);
            oxa::RefPtr<nevra::Node> glow = MeshNode({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
            glow->SetName("glow");
            bug->AddChild(glow.Get());
            oxa::RefPtr<nevra::Node> tail(nevra::Node::Create());
            tail->SetName("tail");
            oxa::Matrix44 up = oxa::Matrix44::Identity;
            // Row 1, column 3 is the y translation, so the target lies at (0, 10, 0) in the bug.
            up(1, 3) = 10.0f;
            tail->SetLocalMatrix(up);
            bug->AddChild(tail.Get());
        }
        m_Swarm = Geometries("swarm");
        auto* condition = new tavik::VariableResource();
        condition->InitValue(ozm_base::Any(false));
        Add(condition, "glows_off");
    }
    // Passing "NULL" for the condition leaves the glows enabled, and for the system lets every
    // attached bug glow whatever the particle count.
    static std::string Init(const char* condition = "NULL", const char* system = "global.swarm")
    {
        return std::string("m_multiActor(string, global.bugs)\nm_glowNodeName(string, glow)\n"
                           "m_targetNodeName(string, tail)\nm_glowSize(f32, 2)\n"
                           "m_glowDistanceFromTarget(f32, 0.01)\nm_condition(string, ") +
               condition + ")\nm_particleSystem(string, " + system + ")\n";
    }
    static nevra::Node* Bug(uint32_t i)
    {
        return ai::NevraNodeGetNode(ai::ResPtr(ai::AnimGetActor(ai::ResPtr("global.bugs"), i)));
    }
    static AiBugGlows& Glows() { return Object<AiBugGlows>("glows"); }
    // May be null: a bug that lacks a node keeps an empty entry, so that index i still means clone
    // i.
    static nevra::Node* Glow(uint32_t i) { return Glows().GetGlows()[i].m_glow.Get(); }
    // Reads the visibility of the first render task of the first level of detail. The node must
    // not be null and must carry an object, as nothing is checked on the way.
    static bool Shown(const nevra::Node* glow)
    {
        return glow->GetObject()->GetGeometricInstance()->GetLOD(0)->GetRenderTask(0)->IsVisible();
    }
    static nevra::Node* LightLayer(uint32_t layer)
    {
        return ai::ContextGetCurrentNode().GetLayerNode(layer, tavik::Node::LAYER_NODE_OVERLAY);
    }
    // Counts add up over calls: the tests expect Emit(3) followed by Emit(2) to leave five live
    // particles, one for each bug.
    void Emit(uint32_t count) const
    {
        ai::ResPtr system(m_Swarm);
        ai::ParticleSystemStart(system);
        ai::ParticleSystemEmit(system, count);
    }

    static constexpr uint32_t kBugs = 5;
    oxa::RefPtr<nevra::Node> m_Scene;
    tavik::GeometryParticleSystem* m_Swarm = nullptr;
};

TEST_F(BugGlowsTest, AFalseConditionLeavesTheGlowsInTheirClones)
{
    AddLogic("AiBugGlows", "glows", Init("global.glows_off"));
    Enter();
    EXPECT_FALSE(Glows().IsEnabled());
    EXPECT_TRUE(Glows().GetGlows().empty());
    // The visitor keeps the node it found, so the same pointer can be asked for its father after
    // the deactivation below.
    nevra::NodeVisitorFindNode find("glow", 0);
    Bug(0)->Accept(&find);
    EXPECT_NE(nullptr, find.GetNode()) << "still in the bug";
    Glows().OnDesactivate();
    EXPECT_EQ(Bug(0), find.GetNode()->GetFather());
}

TEST_F(BugGlowsTest, GlowsMoveToTheLightLayerAndShowForLiveParticlesOfAttachedBugs)
{
    AddLogic("AiBugGlows", "glows", Init());
    Enter();
    ASSERT_EQ(kBugs, Glows().GetGlows().size());
    const uint32_t layer = ai::NevraNodeGetLayerIndex(ai::ResPtr(m_Swarm));
    // The test moves the system to layer 2 later on; starting there would make that change prove
    // nothing.
    ASSERT_NE(2u, layer);
    EXPECT_EQ(layer, Glows().GetLayerIndex()) << "the system's layer";
    for (uint32_t i = 0; i < kBugs; ++i)
        EXPECT_EQ(LightLayer(layer), Glow(i)->GetFather()) << i;

    Emit(3);
    m_Scene->RemoveChild(Bug(1));
    Frame(16);
    // Three live particles light the bugs with index 0 to 2, and bug 1 is out of the scene. Its
    // share is not passed on, so bug 3 stays dark instead of glowing in its place.
    const bool shown[] = {true, false, true, false, false};
    for (uint32_t i = 0; i < kBugs; ++i)
        EXPECT_EQ(shown[i], Shown(Glow(i))) << i;
    Emit(2);
    Frame(16);
    // With 3 + 2 = 5 live particles each index is covered, and only the detached bug 1 is dark.
    const bool later[] = {true, false, true, true, true};
    for (uint32_t i = 0; i < kBugs; ++i)
        EXPECT_EQ(later[i], Shown(Glow(i))) << i << ": a bug out of the scene stays dark";

    // The system's layer changes: the glows follow in the same frame.
    ai::NevraNodeSetLayerIndex(ai::ResPtr(m_Swarm), 2);
    Frame(16);
    EXPECT_EQ(2u, Glows().GetLayerIndex());
    for (uint32_t i = 0; i < kBugs; ++i)
        EXPECT_EQ(LightLayer(2), Glow(i)->GetFather()) << i;

    Glows().OnDesactivate();
    EXPECT_TRUE(Glows().GetGlows().empty());
    EXPECT_EQ(0u, LightLayer(2)->GetChildrenCount()) << "the glows leave the scene";
}

TEST_F(BugGlowsTest, AGlowFacesTheCameraAtItsTargetPulledTowardsTheOrigin)
{
    AddLogic("AiBugGlows", "glows", Init("NULL", "NULL"));
    Enter();
    tavik::Camera::GetSingletonInstance()->SetYaw(30.0f);
    tavik::Camera::GetSingletonInstance()->SetPitch(10.0f);
    Frame(16);
    Frame(16);
    ASSERT_NE(oxa::Matrix44::Identity, ai::CameraGetTransformationMatrix()) << "a turned camera";
    ASSERT_TRUE(Shown(Glow(4))) << "without a system every attached bug glows";
    oxa::Matrix44 scale;
    scale.SetScale(oxa::Vector3(2, 2, 2));
    oxa::Matrix44 facing;
    // A quarter turn about x stands the sprite up, as its mesh lies flat in the xz plane.
    facing.SetRotationX(1.5707964f);
    oxa::Matrix44 place;
    // The target is 10 from the origin and the glow is pulled back by m_glowDistanceFromTarget,
    // 0.01, which leaves 9.99.
    place.SetTranslation(oxa::Vector3(0, 9.99f, 0));
    // The factors apply from right to left: size, quarter turn, camera rotation, then the move to
    // the target. Moving the translation further right would turn or scale the position too.
    ExpectMatrixNear(place * ai::CameraGetTransformationMatrix() * facing * scale, *Glow(4)->GetLocalMatrix());
}

TEST_F(BugGlowsTest, ABugWithoutItsNodesGetsNoGlowAndATargetAtTheOriginKeepsItsGlowThere)
{
    nevra::NodeVisitorFindNode tail("tail", 0);
    Bug(1)->Accept(&tail);
    Bug(1)->RemoveChild(tail.GetNode());
    nevra::NodeVisitorFindNode origin("tail", 0);
    Bug(2)->Accept(&origin);
    // A target at the origin has no direction to be pulled along; normalising that zero vector
    // would put NaN into the matrix, which the checks at the end look for.
    origin.GetNode()->SetLocalMatrix(oxa::Matrix44::Identity);
    AddLogic("AiBugGlows", "glows", Init("NULL", "NULL"));
    Enter();
    EXPECT_TRUE(m_Capture.Contains("gets no glow"));
    ASSERT_EQ(kBugs, Glows().GetGlows().size()) << "one entry per clone, in clone order";
    EXPECT_EQ(nullptr, Glow(1));
    nevra::NodeVisitorFindNode left("glow", 0);
    Bug(1)->Accept(&left);
    ASSERT_NE(nullptr, left.GetNode());
    EXPECT_FALSE(Shown(left.GetNode())) << "left hidden in its bug";
    Frame(16);
    oxa::Vector3 at;
    Glow(2)->GetLocalMatrix()->GetTranslation(at);
    EXPECT_EQ(oxa::Vector3(0, 0, 0), at);
    EXPECT_TRUE(std::isfinite(Glow(2)->GetLocalMatrix()->m[0]));
    // A complete bug glows as usual beside the two odd ones.
    EXPECT_TRUE(Shown(Glow(3)));
}

} // namespace
} // namespace ai_logic_test
