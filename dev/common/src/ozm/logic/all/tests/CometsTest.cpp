/*
 * Checks the comet logic from its keys to its impacts: a source emits comets at drawn intervals,
 * turns the node inside their meshes along the path, and a comet crossing the plane sets off a
 * burst from a pool of cloned impact systems. The tests first make the scene, then enter the node,
 * because the keys name the scene's resources. Random draws are scripted before the node is
 * entered, as activation already takes one to set the first interval. Orientation and ImpactMatrix
 * are also checked alone against matrices worked by hand, then seen again through the running
 * engine.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/Probes.h>
#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include "CometScene.h"
#include "world/ParticleEngine.h"

#include <ozm_ai_all/Init.h>
#include <ozm_ai_all/w3_comets.h>

#include <ozm_ai_global/CloneNumber.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <ozm_tavik/NodeVisitorFindNodeFromPath.h>
#include <ozm_tavik/ParticleSystemBase.h>

#include <selk/ParticleSystem.h>

#include <nevra/Node.h>

#include <base/Matrix44.h>
#include <base/Vector3.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using ai::w3_comets;
using oxa::Matrix44;
using oxa::Vector3;

constexpr const char* kCometsNode = "w3_z05_n010";
const std::string kCometsAt = std::string(kCometsNode) + ".";

// Compares element by element with an absolute tolerance. A NaN in the result fails too, since no
// comparison with NaN holds.
void ExpectCometMatrixNear(const Matrix44& expected, const Matrix44& actual, const std::string& what)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(expected(row, column), actual(row, column), 1e-5f)
                << what << " [" << row << "][" << column << "]";
}

// The matrix whose first three columns are x, y and z.
Matrix44 Columns(const Vector3& x, const Vector3& y, const Vector3& z)
{
    // The fourth row and column stay those of the identity, so the result carries no shift.
    Matrix44 m = Matrix44::Identity;
    for (int row = 0; row < 3; ++row) {
        m(row, 0) = (&x.x)[row];
        m(row, 1) = (&y.x)[row];
        m(row, 2) = (&z.x)[row];
    }
    return m;
}

// One comet source on "global.sky" drawn with the copies of "global.comet",
// impacts from clones of "global.impact".
class CometsTest : public Bench {
protected:
    void SetUp() override
    {
        ai_logic_test::StartParticleEngine();
        Bench::SetUp();
        MakeStandardGlobal(*this, kCometsNode);
        ai::InitAi_all();
        // Clone names contain a running number that outlives a single object; starting it afresh
        // keeps the names independent of the tests that ran before.
        ai::ResetCloneNumbers();
    }
    void TearDown() override
    {
        // The bench goes down before the engine, the reverse of the order in SetUp.
        Bench::TearDown();
        ai_logic_test::StopParticleEngine();
    }

    // The scene's one source and a pool of `clones`, the source's keys
    // (without their scopes) overridden.
    static std::string Init(uint32_t clones = 1, const std::vector<std::pair<std::string, std::string>>& source = {},
                            const std::string& spawn = "global.impact")
    {
        // Overrides are applied to the finished key table, so a test states only what differs from
        // the scene's usual source.
        InitFile file(ai_all_test::CometKeys(1, spawn, clones));
        for (const auto& [key, value] : source)
            file.Override("comet_controls.item[0]." + key, value);
        return file.Text();
    }

    w3_comets& EnterNode(const std::string& init)
    {
        Describe(ContextTable(kCometsNode).Add("comets", "ai", {{"class", "w3_comets"}, {"init", init}}));
        Enter(kCometsNode);
        return Logic<w3_comets>(kCometsAt + "comets");
    }

    static uint32_t Live(const char* system) { return LiveParticles(system); }
    // The turned node inside the mesh of particle slot i.
    static nevra::Node* Target(uint32_t i)
    {
        ResPtr renderer("global.sky.renderer");
        nevra::Node* slot = ai::PSRendererGeometryGetGeometryNode(renderer, i);
        // Null means the renderer has no node for this slot. Null also comes back when the slot's
        // model holds no node of that name, which a test below relies on.
        if (!slot)
            return nullptr;
        tavik::NodeVisitorFindNodeFromPath find("dummy");
        slot->Accept(&find);
        return find.GetNode();
    }
    static selk::ParticleSystem& Engine(ResPtr handle)
    {
        return *handle.Cast<tavik::ParticleSystemBase>()->GetSelkBaseParticleSystem();
    }
    // Where an impact was placed and how it was turned: the global matrix of the clone's emitter,
    // with the position in the fourth column.
    static Matrix44 EmitterMatrix(ResPtr clone)
    {
        ResPtr emitter;
        clone.Child(emitter, "emitter");
        Matrix44 m;
        ai::PSPositionalGetGlobalMatrix(emitter, m);
        return m;
    }
};

TEST_F(CometsTest, KeysAndDefaultsAndTheImpactPoolsNames)
{
    ai_all_test::MakeCometScene(*this);
    {
        // Every key, in the order of the table, for two sources.
        const KeyTable keys = ai_all_test::CometKeys(2, "global.impact", 2);
        // Created before the read, so that it can record the keys as they are asked for and
        // compare them with the table.
        KeyLog log;
        w3_comets read;
        ReadInit(read, InitFile(keys).Text());
        EXPECT_TRUE(log.Compare(keys).empty()) << testing::PrintToString(log.Compare(keys));
        EXPECT_EQ(2u, read.GetCometControls().size());
    }

    // A source of its system and meshes alone takes every default.
    w3_comets first;
    // No impact system is named here, so the pool has to stay empty even though the default size
    // is one.
    ReadInit(first, "comet_controls.size(u32, 1)\n"
                    "comet_controls.item[0].m_particleSystem(string, global.sky)\n"
                    "comet_controls.item[0].m_multiGeometry(string, global.meshes)\n");
    ASSERT_EQ(1u, first.GetCometControls().size());
    const w3_comets::CometControl& control = first.GetCometControls()[0];
    EXPECT_EQ("dummy", std::string(control.GetNodeToTargetName().c_str()));
    EXPECT_EQ("comet_fire", std::string(control.GetFireMaterial().c_str()));
    EXPECT_EQ("comet_glow", std::string(control.GetGlowMaterial().c_str()));
    EXPECT_EQ(-4.0f, control.GetScrollFireU());
    EXPECT_EQ(0.0f, control.GetScrollFireV());
    EXPECT_EQ(-2.0f, control.GetScrollGlowU());
    EXPECT_EQ(2.0f, control.GetScrollGlowV());
    EXPECT_EQ(4.0f, control.GetIntervalMin());
    EXPECT_EQ(5.0f, control.GetIntervalMax());
    EXPECT_EQ(1u, first.GetNbrOfClones());
    EXPECT_TRUE(first.GetClones().empty()) << "no impact system named";

    // The pool's default size; its clones are children of the logic
    // resource, named by the object's number.
    ai::ResetCloneNumbers();
    w3_comets& node = EnterNode(InitFile(ai_all_test::CometKeys()).Omit("m_nbrOfClones").Text());
    ASSERT_EQ(1u, node.GetClones().size());
    ResPtr clone = node.GetClones()[0].system;
    // The leading digit is the object's number and the last one the clone's index in its pool, so
    // the second object's second clone below is "2clone_impact1".
    EXPECT_EQ(kCometsAt + "comets.1clone_impact0", std::string(clone.GetName()));
    // A second object's pool takes the next number.
    w3_comets second;
    ReadInit(second, Init(2));
    ASSERT_EQ(2u, second.GetClones().size());
    ResPtr other = second.GetClones()[1].system;
    EXPECT_STREQ("2clone_impact1", other.GetShortName());

    // Nothing listed: an idle node with no pool either.
    w3_comets idle;
    ReadInit(idle, "");
    EXPECT_TRUE(idle.GetCometControls().empty());
    EXPECT_TRUE(idle.GetClones().empty());
}

TEST_F(CometsTest, ActivationGivesTheMeshesToTheRendererAndArmsTheTimer)
{
    // Four meshes for three particle slots: the fourth is disabled, unused.
    ai_all_test::MakeCometScene(*this, {4, 3, 4});
    // Consumed by activation for the first interval, so it must be in place before the node is
    // entered.
    ScriptedDraws draws({0.25f});
    w3_comets& node =
        EnterNode(Init(1, {{"m_scrollFireU", "-3"}, {"m_intervalMin", "2"}, {"m_intervalMax", "6"}}));
    const ai::Timer* timer = node.GetCometControls()[0].GetTimer();
    ASSERT_NE(nullptr, timer);
    EXPECT_EQ(3000u, timer->GetTick()) << "2 + 0.25 * (6 - 2) seconds";
    EXPECT_TRUE(timer->IsStarted());

    ResPtr sky("global.sky");
    EXPECT_TRUE(ai::ParticleSystemIsRunning(sky)) << "the comets must fly";
    // With its own particle management off, the engine neither adds nor times comets by itself;
    // the count stays 0 until the logic's timer runs out.
    EXPECT_FALSE(Engine(sky).IsParticleManagementEnabled());
    EXPECT_EQ(0u, Live("global.sky"));
    EXPECT_EQ(tavik::Node::LayerNodeType(8), ai::NevraNodeGetLayerNodeType(sky));
    for (uint32_t i = 0; i < 4; ++i) {
        const std::string mesh = "global.meshes." + std::to_string(i);
        ResPtr handle(mesh.c_str());
        // The meshes are disabled where they stand, also the used ones, because those are shown
        // through the renderer's slots.
        EXPECT_FALSE(ai::GeometryIsEnable(handle)) << mesh;
        const auto* fire = UvScroll(mesh + ".comet_layer0", 0);
        const auto* glow = UvScroll(mesh + ".comet_layer1", 1);
        ASSERT_NE(nullptr, fire);
        ASSERT_NE(nullptr, glow);
        // Only the first three meshes have a slot. The fourth keeps a scroll speed of zero, which
        // shows that the speeds are set on used meshes alone.
        const bool used = i < 3;
        EXPECT_EQ(used ? Vector3(-3, 0, 0) : Vector3(0, 0, 0), fire->m_ScrollSpeed) << mesh;
        EXPECT_EQ(used ? Vector3(-2, 2, 0) : Vector3(0, 0, 0), glow->m_ScrollSpeed) << mesh;
        ResPtr renderer("global.sky.renderer");
        nevra::Node* slot = ai::PSRendererGeometryGetGeometryNode(renderer, i);
        if (used) {
            ASSERT_NE(nullptr, slot);
            // The slot holds the mesh's own node, not a copy, so turning the node in the slot
            // turns the mesh itself.
            EXPECT_EQ(ai::NevraNodeGetNode(handle), slot->GetChild(0)) << mesh;
            ASSERT_NE(nullptr, Target(i));
        }
    }
}

TEST_F(CometsTest, FewerMeshesThanSlotsSetOnlyThoseSlots)
{
    ai_all_test::MakeCometScene(*this, {2, 3, 4});
    EnterNode(Init());
    for (uint32_t i = 0; i < 2; ++i)
        EXPECT_NE(nullptr, Target(i)) << i;
    // With two meshes for three slots, the last slot gets none, and the search for "dummy" finds
    // nothing there.
    EXPECT_EQ(nullptr, Target(2)) << "the renderer's own model stays";
}

TEST_F(CometsTest, OneCometEveryDrawnIntervalUntilDeactivation)
{
    ai_all_test::MakeCometScene(*this);
    // Activation's period (u 0.5 of [0.1, 0.3) s: 200 ms), then the period
    // after each comet: 100 ms, then 300 ms less a rounding.
    ScriptedDraws draws({0.5f, 0.0f, 1.0f});
    w3_comets& node = EnterNode(Init(1, {{"m_intervalMin", "0.1"}, {"m_intervalMax", "0.3"}}));
    // Asks for the timer anew on each call, because deactivation drops it and activation makes
    // another. It must not be called while the node is inactive.
    const auto tick = [&] { return node.GetCometControls()[0].GetTimer()->GetTick(); };
    EXPECT_EQ(200u, tick());
    Run(12); // 192 ms
    EXPECT_EQ(0u, Live("global.sky"));
    // The thirteenth step reaches 208 ms and passes the period of 200 ms.
    Step();
    EXPECT_EQ(1u, Live("global.sky"));
    EXPECT_EQ(100u, tick());
    // The 8 ms by which the first period was overrun are not carried over: with them these six
    // steps would reach 104 ms and a second comet would already be out.
    Run(6); // 96 ms
    EXPECT_EQ(1u, Live("global.sky"));
    Step();
    EXPECT_EQ(2u, Live("global.sky"));
    EXPECT_EQ(299u, tick()) << "a raw 1 is held below the bound";

    node.OnDesactivate();
    EXPECT_EQ(nullptr, node.GetCometControls()[0].GetTimer());
    // 640 ms, more than twice the last period of 299 ms, so a timer still alive would have shown
    // itself.
    Run(40);
    EXPECT_EQ(2u, Live("global.sky")) << "no comet after deactivation";

    // A second activation arms a fresh timer and starts the pool again.
    draws.Add({0.0f});
    node.OnActivate();
    ASSERT_NE(nullptr, node.GetCometControls()[0].GetTimer());
    EXPECT_EQ(100u, tick());
    EXPECT_EQ(0u, node.GetNextClone());
    Run(7);
    EXPECT_EQ(3u, Live("global.sky"));
}

TEST_F(CometsTest, EachCometTurnsAlongItsPath)
{
    struct Case {
        const char* what;
        Vector3 position;
        Vector3 velocity;
        // False where no direction can be found; the matrix passed in then has to come back
        // unchanged.
        bool turned;
        Matrix44 expected;
    };
    // A turn that equals none of the expected results, so a matrix left alone can be told from one
    // that was written.
    const Matrix44 before = Columns({0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    // X back along the tail, Y towards the system's origin across the path,
    // Z = X x Y.
    const Case cases[] = {
        {"along +x, the origin above", {0, -5, 0}, {1, 0, 0}, true, Columns({-1, 0, 0}, {0, 1, 0}, {0, 0, -1})},
        {"along +x, the origin ahead and above", {-3, -4, 0}, {2, 0, 0}, true,
         Columns({-1, 0, 0}, {0, 1, 0}, {0, 0, -1})},
        {"along -z", {3, 0, 0}, {0, 0, -2}, true, Columns({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})},
        {"upward", {0, 0, 4}, {0, 3, 0}, true, Columns({0, -1, 0}, {0, 0, -1}, {1, 0, 0})},
        {"at rest", {1, 2, 3}, {0, 0, 0}, false, before},
        {"at the origin", {0, 0, 0}, {1, 0, 0}, false, before},
        {"moving through the origin", {2, 0, 0}, {-1, 0, 0}, false, before},
    };
    for (const Case& c : cases) {
        Matrix44 out = before;
        // Y is the direction to the origin with its part along the path taken out. From (-3, -4,
        // 0) the origin lies at (3, 4, 0); without the 3 along +x this leaves (0, 4, 0), hence Y =
        // (0, 1, 0). From (2, 0, 0) moving along -x nothing is left, so there is no turn.
        EXPECT_EQ(c.turned, w3_comets::CometControl::Orientation(c.position, c.velocity, out)) << c.what;
        ExpectCometMatrixNear(c.expected, out, c.what);
    }

    // On the bench: three comets of the table, each slot's node turned or,
    // without a direction, left as it was (never a matrix of NaN).
    ai_all_test::MakeCometScene(*this);
    // Gives a first interval of 4.99 seconds, so the timer adds no comet of its own to the three
    // emitted by hand.
    ScriptedDraws draws({0.99f});
    EnterNode(Init());
    ResPtr sky("global.sky");
    ai::ParticleSystemEmit(sky, 3);
    // Upward, at rest and at the origin. Their results stay the same if a comet moves on along its
    // path during the step, so it does not matter whether the turn is taken before or after that
    // movement.
    const Case* shown[] = {&cases[3], &cases[4], &cases[5]};
    for (uint32_t i = 0; i < 3; ++i) {
        ai_all_test::SetParticle("global.sky", i, shown[i]->position, shown[i]->velocity);
        ASSERT_NE(nullptr, Target(i));
        // Set after the particles are placed and before the step, so that the step alone decides
        // what is found afterwards.
        Target(i)->SetLocalMatrix(before);
    }
    Step();
    for (uint32_t i = 0; i < 3; ++i)
        ExpectCometMatrixNear(shown[i]->expected, *Target(i)->GetLocalMatrix(), shown[i]->what);
}

TEST_F(CometsTest, TheImpactTurnsTheEmittersYAxisBackAlongThePath)
{
    const float h = std::sqrt(0.5f);
    struct Case {
        const char* what;
        Vector3 velocity;
        // Its second column is the reversed, normalised velocity: (5, 0, 0) gives (-1, 0, 0), and
        // (0, -1, -1) gives (0, h, h).
        Matrix44 turn;
    };
    const Case cases[] = {
        {"falling straight down", {0, -3, 0}, Matrix44::Identity},
        // Kept as it has always been: the unnormalised axis leaves -I.
        {"upward", {0, 2, 0}, Columns({-1, 0, 0}, {0, -1, 0}, {0, 0, -1})},
        {"along +x", {5, 0, 0}, Columns({0, 1, 0}, {-1, 0, 0}, {0, 0, 1})},
        {"down and along -z", {0, -1, -1}, Columns({1, 0, 0}, {0, h, h}, {0, -h, h})},
    };
    const Vector3 at(1, 2, 3);
    for (const Case& c : cases) {
        Matrix44 expected = c.turn;
        expected(0, 3) = at.x;
        expected(1, 3) = at.y;
        expected(2, 3) = at.z;
        ExpectCometMatrixNear(expected, w3_comets::ImpactMatrix(at, c.velocity), c.what);
    }
    // No velocity at all: no direction, and no NaN either.
    const Matrix44 still = w3_comets::ImpactMatrix(at, Vector3(0, 0, 0));
    for (float value : still.m)
        EXPECT_FALSE(std::isnan(value));
}

TEST_F(CometsTest, ImpactsTakeTheNextFreeCloneAndAreDroppedWhenAllAreBusy)
{
    ai_all_test::MakeCometScene(*this);
    w3_comets& node = EnterNode(Init(3));
    ASSERT_EQ(3u, node.GetClones().size());
    const auto live = [&](uint32_t k) {
        ResPtr clone = node.GetClones()[k].system;
        return ai::ParticleSystemGetCurPartCount(clone);
    };
    const Vector3 down(0, -1, 0);
    for (uint32_t k = 0; k < 3; ++k) {
        node.SpawnAtImpact(Vector3(static_cast<float>(k), 0, 0), down);
        // Four is the scene's default count for the impact system. The burst is out as soon as the
        // call returns, without a step.
        EXPECT_EQ(4u, live(k)) << "clone " << k << " bursts its whole count";
        // The index is that of the clone last taken, and the next search starts there: for the
        // second impact it finds clone 0 busy and moves on to 1.
        EXPECT_EQ(k, node.GetNextClone());
        ResPtr clone = node.GetClones()[k].system;
        EXPECT_TRUE(ai::ParticleSystemIsRunning(clone));
        EXPECT_FALSE(Engine(clone).IsParticleManagementEnabled());
        EXPECT_EQ(static_cast<float>(k), EmitterMatrix(clone)(0, 3));
    }
    node.SpawnAtImpact(Vector3(9, 0, 0), down);
    EXPECT_EQ(2u, node.GetNextClone()) << "all busy: dropped";
    // The dropped impact must not move a burst already showing, so clone 2 still stands at x = 2
    // and not at 9.
    EXPECT_EQ(2.0f, EmitterMatrix(node.GetClones()[2].system)(0, 3));

    // Clone 1 frees first while the search starts at 2: 2, 0, then 1.
    ResPtr freed = node.GetClones()[1].system;
    // Emptying the clone is what makes it free again; a clone counts as busy while it has live
    // particles.
    ai::ParticleSystemReset(freed);
    node.SpawnAtImpact(Vector3(7, 0, 0), down);
    EXPECT_EQ(1u, node.GetNextClone());
    EXPECT_EQ(4u, live(1));
    EXPECT_EQ(7.0f, EmitterMatrix(node.GetClones()[1].system)(0, 3));
    // Clone 0 was passed over on the way because its burst is still live, so its emitter has not
    // moved.
    EXPECT_EQ(0.0f, EmitterMatrix(node.GetClones()[0].system)(0, 3));
}

TEST_F(CometsTest, ACometStrikingThePlaneBurstsAnImpactWhereItStruck)
{
    ai_all_test::MakeCometScene(*this);
    // The first draw gives a period of 50 ms, the second one of about 99 seconds, so a single
    // comet flies during the test.
    ScriptedDraws draws({0.0f, 0.99f});
    w3_comets& node = EnterNode(Init(2, {{"m_intervalMin", "0.05"}, {"m_intervalMax", "100"}}));
    ASSERT_TRUE(RunUntil([] { return Live("global.sky") == 1; }, 10));
    // Placed only once the comet is live, since SetParticle ignores a particle the system does not
    // hold. From 0.5 above the plane it falls straight down to y = 0.
    ai_all_test::SetParticle("global.sky", 0, Vector3(2, 0.5f, 0), Vector3(0, -3, 0));
    ResPtr first = node.GetClones()[0].system;
    ASSERT_TRUE(RunUntil([&] { return ai::ParticleSystemGetCurPartCount(first) > 0; }, 30));
    const Matrix44 placed = EmitterMatrix(first);
    Matrix44 turn = placed;
    // Takes the shift out, so that the turn can be compared by itself; the position is checked
    // separately below.
    turn(0, 3) = turn(1, 3) = turn(2, 3) = 0.0f;
    ExpectCometMatrixNear(Matrix44::Identity, turn, "falling straight down");
    EXPECT_FLOAT_EQ(2.0f, placed(0, 3));
    EXPECT_GE(placed(1, 3), 0.0f) << "where it was before crossing";
    EXPECT_LT(placed(1, 3), 0.5f);
    EXPECT_EQ(0.0f, placed(2, 3));
    ResPtr second = node.GetClones()[1].system;
    // One crossing makes one burst: the second clone has to stay empty.
    EXPECT_EQ(0u, ai::ParticleSystemGetCurPartCount(second));
}

TEST_F(CometsTest, WithoutTheImpactSystemCometsStrikeToNoEffect)
{
    ai_all_test::MakeCometScene(*this);
    ScriptedDraws draws({0.0f, 0.99f});
    w3_comets& node =
        EnterNode(Init(3, {{"m_intervalMin", "0.05"}, {"m_intervalMax", "100"}}, "global.no_such_system"));
    // Three clones were asked for, but with no system to copy the pool stays empty instead of
    // holding unusable entries.
    EXPECT_TRUE(node.GetClones().empty());
    ASSERT_TRUE(RunUntil([] { return Live("global.sky") == 1; }, 10));
    ai_all_test::SetParticle("global.sky", 0, Vector3(0, 0.2f, 1), Vector3(0, -3, 0));
    // Called directly as well, because a search through an empty pool has to end without touching
    // a clone.
    node.SpawnAtImpact(Vector3(0, 0, 0), Vector3(0, -1, 0));
    Run(10);
    // The plane only signals a crossing and does not kill, so the comet outlives it when no impact
    // can be shown.
    EXPECT_EQ(1u, Live("global.sky")) << "the comet flies on";
    EXPECT_EQ(0u, Live("global.impact"));
}

} // namespace
} // namespace ai_bench
