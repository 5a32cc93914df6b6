/*
 * Tests actor clones that ride the particles of a swarm and are culled by bounding spheres. The
 * resources a test needs are made first under fixed names. Then the settings are written out as
 * init text, queued with AddLogic and brought to life by Enter, so whatever a logic object names
 * or looks up has to be in place before that call. After it the tests put particles at chosen
 * places, run frames by hand and compare each actor's node and animation with the sphere
 * arithmetic.
 */
#include "world/SwarmWorld.h"

#include <ozm_ai_tavik/AiOrbitalActorGroups.h>
#include <ozm_ai_tavik/AiOrbitalBoundingVolumes.h>
#include <ozm_ai_tavik/AiOrbitalBugs.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <ozm_tavik/PSPositional.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/VolmActor.h>

#include <orvo/Array.h>

#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiOrbitalActorGroups;
using ai::AiOrbitalBoundingVolumes;
using ai::AiOrbitalBugs;
using ai::ResPtr;

// One entry of the points_of_orbit list. The defaults describe a point that takes its place from a
// panel while naming neither panel nor geometry, so a test spells out only what differs. The tests
// use designated initializers, which must follow the declaration order, so moving a field here
// breaks them.
struct Point {
    std::string force = "global.swarm.orbit0";
    std::string panel = "NULL";
    bool panelMarksZ = true;
    bool getPosFromPanel = true;
    std::string geometry = "NULL";
    bool getPosFromGeometry = false;
    bool geometryMarksZ = false;
};

// The init text spells booleans as words; std::to_string would turn a bool into 1 or 0.
std::string Bool(bool value) { return value ? "true" : "false"; }

// Writes the list's size first, then seven lines for each point, all under the same item prefix.
// One default point gives "points_of_orbit.size(u32, 1)" followed by
// "points_of_orbit.item[0].m_force(string, global.swarm.orbit0)" and six more. An empty vector
// gives the size line alone, with 0.
std::string PointsInit(const std::vector<Point>& points)
{
    std::string text = "points_of_orbit.size(u32, " + std::to_string(points.size()) + ")\n";
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string item = "points_of_orbit.item[" + std::to_string(i) + "].";
        const Point& p = points[i];
        text += item + "m_force(string, " + p.force + ")\n" + item + "m_panel(string, " + p.panel + ")\n" + item +
                "m_panelMarksZ(bool, " + Bool(p.panelMarksZ) + ")\n" + item + "m_getPosFromPanel(bool, " +
                Bool(p.getPosFromPanel) + ")\n" + item + "m_geometry(string, " + p.geometry + ")\n" + item +
                "m_getPosFromGeometry(bool, " + Bool(p.getPosFromGeometry) + ")\n" + item +
                "m_geometryMarksZ(bool, " + Bool(p.geometryMarksZ) + ")\n";
    }
    return text;
}

// The swarm of "global.swarm" carrying the clones of "global.crowd".
std::string BugsInit(const std::vector<Point>& points, const std::string& condition = "NULL")
{
    // Only the points and the condition vary. All other names are fixed, so a test has to create a
    // system called "swarm" and a group called "crowd" before it enters the node.
    return "m_particleSystem(string, global.swarm)\n" + PointsInit(points) +
           "m_emitter(string, global.swarm.emitter)\n"
           "m_renderer(string, global.swarm.renderer)\n"
           "m_multiActor(string, global.crowd)\n"
           "m_clip(string, global.figure.fly)\n"
           "m_isHandRepulsing(bool, false)\n"
           "m_handRepulsor(string, NULL)\n"
           "m_cursorModeStrengthAdjust(f32, 3)\n"
           "m_freeViewModeStrengthAdjust(f32, 3)\n"
           "m_depthPanelAdjust(f32, 7.5)\n"
           "m_condition(string, " + condition + ")\n";
}

class OrbitalBugsTest : public SwarmWorld {
protected:
    // The base class sets up the world first. The names registered here must match the type
    // strings that the tests pass to AddLogic.
    void SetUp() override
    {
        SwarmWorld::SetUp();
        ai::Ai::RegisterCreator("AiOrbitalBugs", &AiOrbitalBugs::Create);
        ai::Ai::RegisterCreator("AiOrbitalActorGroups", &AiOrbitalActorGroups::Create);
        ai::Ai::RegisterCreator("AiOrbitalBoundingVolumes", &AiOrbitalBoundingVolumes::Create);
    }
    // The volumes of the node: one entry per (model, radius, offset).
    void Volumes(const std::vector<std::pair<std::string, float>>& entries, const oxa::Vector3& offset)
    {
        // Every entry gets the same offset, and the order of the entries is kept, which matters to
        // the tests that list a model twice. Call this before Start, because Start enters the node
        // and the spheres are looked up from there.
        std::string text = "bounding_volumes.size(u32, " + std::to_string(entries.size()) + ")\n";
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string item = "bounding_volumes.item[" + std::to_string(i) + "].";
            text += item + "m_modelName(string, " + entries[i].first + ")\n" + item + "m_boundingSphereRadius(f32, " +
                    std::to_string(entries[i].second) + ")\n" + item + "m_boundingCenterOffset(vector3, " +
                    std::to_string(offset.x) + ", " + std::to_string(offset.y) + ", " + std::to_string(offset.z) +
                    ")\n";
        }
        AddLogic("AiOrbitalBoundingVolumes", "volumes", text);
    }
    // Queues the swarm's logic and enters the node in one go, so any other logic a test wants must
    // be added earlier. The reference returned belongs to the entered node's object.
    AiOrbitalBugs& Start(const std::vector<Point>& points = {}, const std::string& condition = "NULL")
    {
        AddLogic("AiOrbitalBugs", "bugs", BugsInit(points, condition));
        Enter();
        return Object<AiOrbitalBugs>("bugs");
    }
    // An actor counts as shown only when both halves hold: its node hangs under the particle's
    // attachment and its animation runs.
    static bool Shown(const AiOrbitalBugs::Bug& bug)
    {
        return bug.m_node->GetFather() == bug.m_attachment.Get() &&
               static_cast<tavik::VolmActor*>(ResPtr(bug.m_actor).GetPtr())->IsAnimate();
    }
    // This is not the plain opposite of Shown. An actor taken off its attachment but still
    // animating is neither shown nor hidden, so the tests ask for the state they expect by name
    // instead of negating the other.
    static bool Hidden(const AiOrbitalBugs::Bug& bug)
    {
        return bug.m_node->GetFather() == nullptr &&
               !static_cast<tavik::VolmActor*>(ResPtr(bug.m_actor).GetPtr())->IsAnimate();
    }
};

TEST_F(OrbitalBugsTest, AFalseConditionOnlyHidesThePointsGeometries)
{
    tavik::GeometryParticleSystem* system = System("swarm", 2);
    Group("crowd", 2);
    BlendGeometry* mark = Square("mark");
    // The variable is set to false before Start, so the logic already finds it false when the node
    // is entered.
    auto* condition = Add(new tavik::VariableResource(), "swarm_on");
    condition->SetValue(ozm_base::Any(false));
    AiOrbitalBugs& bugs = Start({{.geometry = "global.mark", .geometryMarksZ = true}}, "global.swarm_on");

    ResPtr markHandle(mark);
    EXPECT_FALSE(ai::GeometryIsVisible(markHandle));
    ResPtr swarm(system);
    EXPECT_FALSE(ai::ParticleSystemIsRunning(swarm));
    EXPECT_EQ(-1, mark->m_Source) << "the plane marks no depth";
    Frame(16);
    EXPECT_TRUE(bugs.GetBugs().empty()) << "no culling runs";
}

TEST_F(OrbitalBugsTest, ForcesAndEmitterArePlacedAndMarkingPanelsDrawTheSwarmFirst)
{
    // The panels sit in layers 7 and 4 and both mark depth by default, so the swarm has to be
    // drawn below the lower one. From layer 6 it moves to 4 - 1 = 3; from layer 2 it is already
    // below and stays.
    struct Case {
        uint32_t systemLayer;
        uint32_t expected;
    };
    for (const Case& c : {Case{6, 3}, Case{2, 2}}) {
        SCOPED_TRACE(c.systemLayer);
        tavik::GeometryParticleSystem* system = System("swarm", 4);
        system->SetLayerIndex(c.systemLayer);
        Group("crowd", 3);
        Panel("high", 7);
        Panel("low", 4);
        BlendGeometry* plane = Square("plane");
        // The second and third points share one force. The second refuses its panel's position, so
        // the plane of the third is what decides where "orbit1" hangs.
        AiOrbitalBugs& bugs = Start({{.panel = "global.high"},
                                     {.force = "global.swarm.orbit1", .panel = "global.low", .getPosFromPanel = false},
                                     {.force = "global.swarm.orbit1",
                                      .panel = "NULL",
                                      .geometry = "global.plane",
                                      .getPosFromGeometry = true,
                                      .geometryMarksZ = true}});

        EXPECT_EQ(c.expected, system->GetLayerIndex());
        // Panels without depth providers have no depth-writing node to place
        // a force on: the plane places the second force and, last, the emitter.
        auto* orbit1 = static_cast<tavik::PSPositional*>(system->FindResourceInHolder("orbit1"));
        auto* emitter = static_cast<tavik::PSPositional*>(system->FindResourceInHolder("emitter"));
        EXPECT_EQ(plane->GetNode(), orbit1->GetNode()->GetFather());
        EXPECT_EQ(plane->GetNode(), emitter->GetNode()->GetFather());
        // The plane marks depth in the system's layer as it was.
        ResPtr planeHandle(plane);
        EXPECT_TRUE(ai::GeometryIsVisible(planeHandle));
        EXPECT_EQ(tavik::Node::LAYER_NODE_ZPLANES, plane->GetLayerNodeType());
        // These values are set because the plane marks depth; the test with a false condition
        // finds the source still at -1.
        EXPECT_EQ(0, plane->m_Source);
        EXPECT_EQ(1, plane->m_Destination);
        // The plane keeps the layer the swarm had at the start, 6 in the first case, even though
        // the swarm itself has moved to 3.
        EXPECT_EQ(c.systemLayer, plane->GetLayerIndex());

        // All particles at once, each actor hidden and frozen until a frame
        // finds it in view.
        ResPtr swarm(system);
        // The system was made for four particles but the crowd has three actors: one particle is
        // emitted for each actor, not for each free place.
        EXPECT_EQ(3u, ai::ParticleSystemGetCurPartCount(swarm));
        ASSERT_EQ(3u, bugs.GetBugs().size());
        for (const AiOrbitalBugs::Bug& bug : bugs.GetBugs())
            EXPECT_TRUE(Hidden(bug));
        // The second case creates resources with the same names, so the node is left, the first
        // set deleted and the queued logic dropped before the loop comes round again.
        Leave();
        for (const char* name : {"swarm", "crowd", "high", "low", "plane"}) {
            ResPtr handle(("global." + std::string(name)).c_str());
            handle.GetPtr();
            handle.Delete();
        }
        m_Logic.clear();
    }
}

TEST_F(OrbitalBugsTest, TheSphereAndItsOffsetGrowWithTheLargestScale)
{
    // The model is listed twice with different radii, to show that the later 9.0 does not replace
    // 0.5.
    Volumes({{"global.moth", 0.5f}, {"global.moth", 9.0f}}, oxa::Vector3(0.0f, 1.0f, 0.0f));
    tavik::GeometryParticleSystem* system = System("swarm", 1, true);
    Group("crowd", 1, "global.moth");
    AiOrbitalBugs& bugs = Start();
    ASSERT_EQ(1u, bugs.GetBugs().size());
    EXPECT_EQ(0.5f, bugs.GetActorGroups()[0].m_boundingSphereRadius) << "the first entry of a model holds";

    // The view starts 0.1 ahead of the eye, along +y: the sphere's centre
    // is 3 (the largest scale) offsets above the particle, its radius 1.5.
    struct Case {
        float y;
        bool shown;
    };
    // The sphere reaches up to y + 3 + 1.5. At -4.3 that is 0.2, past the 0.1 where the view
    // starts, so the actor shows; at -4.6 it is -0.1 and the actor hides. Going back to -4.3
    // proves that a hidden actor returns, and 10 lies well inside the view.
    for (const Case& c : {Case{-4.3f, true}, Case{-4.6f, false}, Case{-4.3f, true}, Case{10.0f, true}}) {
        Place(*system, 0, oxa::Vector3(0.0f, c.y, 0.0f), oxa::Vector3(1.0f, 3.0f, 2.0f));
        // The culling is called directly, so each case gets exactly one pass over the place just
        // set.
        bugs.OnDoFrame(16, 1);
        EXPECT_EQ(c.shown, Shown(bugs.GetBugs()[0])) << c.y;
        EXPECT_EQ(!c.shown, Hidden(bugs.GetBugs()[0])) << c.y;
    }
}

TEST_F(OrbitalBugsTest, AnUnknownModelTakesASphereOf1000AndAStoppedSystemHidesEveryActor)
{
    // The list knows only the moth while the crowd is made of beetles, so the lookup misses and
    // the fallback radius applies.
    Volumes({{"global.moth", 0.5f}}, oxa::Vector3(0.0f, 0.0f, 0.0f));
    tavik::GeometryParticleSystem* system = System("swarm", 2);
    Group("crowd", 2, "global.beetle");
    AiOrbitalBugs& bugs = Start();
    EXPECT_EQ(AiOrbitalBoundingVolumes::kUnknownModelRadius, bugs.GetActorGroups()[0].m_boundingSphereRadius);
    ASSERT_EQ(2u, bugs.GetBugs().size());

    // With a radius of 1000 and no offset, the first sphere reaches to -899 + 1000 = 101, in view,
    // and the second only to -1101 + 1000 = -101, behind the viewer.
    Place(*system, 0, oxa::Vector3(0.0f, -899.0f, 0.0f));
    Place(*system, 1, oxa::Vector3(0.0f, -1101.0f, 0.0f));
    bugs.OnDoFrame(16, 1);
    EXPECT_TRUE(Shown(bugs.GetBugs()[0]));
    EXPECT_TRUE(Hidden(bugs.GetBugs()[1]));
    bugs.OnDoFrame(16, 2);
    EXPECT_TRUE(Hidden(bugs.GetBugs()[1])) << "out of view it stays frozen";

    ResPtr swarm(system);
    // Particle 0 has not been moved and its sphere would still be in view, so only the stopped
    // system can explain that its actor hides.
    ai::ParticleSystemStop(swarm);
    bugs.OnDoFrame(16, 3);
    EXPECT_TRUE(Hidden(bugs.GetBugs()[0]));
    EXPECT_TRUE(Hidden(bugs.GetBugs()[1]));
}

TEST_F(OrbitalBugsTest, TheVolumesKeepTheFirstEntryOfAModelAndAnEmptyListKnowsNone)
{
    Volumes({{"global.moth", 0.5f}, {"global.beetle", 2.0f}, {"global.moth", 9.0f}}, oxa::Vector3(1.0f, 2.0f, 3.0f));
    // Added after "volumes" on purpose: the object created last becomes the instance, which the
    // end of the test relies on.
    AddLogic("AiOrbitalBoundingVolumes", "none", "bounding_volumes.size(u32, 0)\n");
    Enter();
    const auto& volumes = Object<AiOrbitalBoundingVolumes>("volumes");
    // Three entries but two models, as the second moth entry is dropped.
    EXPECT_EQ(2u, volumes.GetVolumeCount());
    struct Case {
        const char* model;
        float radius;
        oxa::Vector3 offset;
    };
    // Names are compared with their case, so "global.Moth" is as unknown as a name that was never
    // listed. An unknown name yields the radius 1000 and a zero offset.
    const Case cases[] = {
        {"global.moth", 0.5f, {1.0f, 2.0f, 3.0f}},
        {"global.beetle", 2.0f, {1.0f, 2.0f, 3.0f}},
        {"global.Moth", 1000.0f, {0.0f, 0.0f, 0.0f}},
        {"", 1000.0f, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        float radius = 0.0f;
        // The outputs start at values that no case expects, so a lookup that left one of them
        // untouched on a miss would fail here.
        oxa::Vector3 offset(-1.0f, -1.0f, -1.0f);
        volumes.GetBoundingVolume(c.model, radius, offset);
        EXPECT_EQ(c.radius, radius) << c.model;
        EXPECT_EQ(c.offset, offset) << c.model;
    }
    // The later object is the instance, and it knows no model.
    const auto& none = Object<AiOrbitalBoundingVolumes>("none");
    EXPECT_EQ(&none, &AiOrbitalBoundingVolumes::GetInstance());
    EXPECT_EQ(0u, none.GetVolumeCount());
    float radius = 0.0f;
    oxa::Vector3 offset(-1.0f, -1.0f, -1.0f);
    // The static lookup goes through the instance, so the moth comes out unknown although the
    // other object in the node has an entry for it.
    AiOrbitalBoundingVolumes::FindBoundingVolume("global.moth", radius, offset);
    EXPECT_EQ(1000.0f, radius);
    EXPECT_EQ(oxa::Vector3(0.0f, 0.0f, 0.0f), offset);
}

TEST_F(OrbitalBugsTest, DeactivationLeavesTheSystemAndTheCullingRunning)
{
    tavik::GeometryParticleSystem* system = System("swarm", 1);
    Group("crowd", 1);
    AiOrbitalBugs& bugs = Start();
    // At 50 ahead the particle is in view, so the actor is shown before the deactivation and a
    // later change can be noticed.
    Place(*system, 0, oxa::Vector3(0.0f, 50.0f, 0.0f));
    bugs.OnDoFrame(16, 1);
    ASSERT_TRUE(Shown(bugs.GetBugs()[0]));

    bugs.OnDesactivate();
    ResPtr swarm(system);
    EXPECT_TRUE(ai::ParticleSystemIsRunning(swarm));
    // Stopping the system gives the culling something to react to. The frame comes from the engine
    // and not from a direct call, so the actor hides only if the logic is still connected after
    // its deactivation.
    ai::ParticleSystemStop(swarm);
    Frame(16);
    EXPECT_TRUE(Hidden(bugs.GetBugs()[0])) << "the engine's frame still reaches the culling";
}

TEST_F(OrbitalBugsTest, WithoutTheVolumesObjectEveryModelIsUnknown)
{
    System("swarm", 1);
    Group("crowd", 1);
    AiOrbitalBugs& bugs = Start();
    // No volumes were queued, so there is no instance to ask. The lookup must then fall back to
    // the unknown radius instead of requiring the object.
    EXPECT_FALSE(AiOrbitalBoundingVolumes::HasInstance());
    EXPECT_EQ(AiOrbitalBoundingVolumes::kUnknownModelRadius, bugs.GetActorGroups()[0].m_boundingSphereRadius);
}

TEST_F(OrbitalBugsTest, TheVisualDrawsTheTwelveEdgesOfEachSphereBox)
{
    tavik::GeometryParticleSystem* system = System("swarm", 1);
    Group("crowd", 1);
    AiOrbitalBugs& bugs = Start();
    ASSERT_EQ(1u, bugs.GetBugs().size());
    const AiOrbitalBugs::Bug& bug = bugs.GetBugs()[0];
    // The box is expected next to the attachment, under the same father. The children are counted
    // before InitVisual so that one bug can be seen to add exactly one node.
    nevra::Node* above = bug.m_attachment->GetFather();
    ASSERT_NE(nullptr, above);
    const uint32_t children = above->GetChildrenCount();
    bugs.InitVisual();
    EXPECT_TRUE(bugs.IsVisualShown());
    EXPECT_EQ(children + 1, above->GetChildrenCount()) << "the box hangs beside the particles";
    ASSERT_TRUE(bug.m_boxVertices);
    ASSERT_EQ(AiOrbitalBugs::kBoxVertexCount, bug.m_boxVertices->GetNumberOfElements());

    // The vertices are written by the frame, so the particle is placed first and the array is read
    // afterwards.
    Place(*system, 0, oxa::Vector3(1.0f, 50.0f, 2.0f));
    bugs.OnDoFrame(16, 1);
    // Without a volumes object the half side of the box is 1000 and its centre is the particle
    // itself.
    const float h = AiOrbitalBoundingVolumes::kUnknownModelRadius;
    const oxa::Vector3* v = bug.m_boxVertices->GetArray();
    using V = oxa::Vector3;
    // The top face from (-,-) round to (-,-), the bottom face, then the
    // edges between them.
    const V expected[] = {
        {1 - h, 50 - h, 2 + h}, {1 - h, 50 + h, 2 + h}, {1 - h, 50 + h, 2 + h}, {1 + h, 50 + h, 2 + h},
        {1 + h, 50 + h, 2 + h}, {1 + h, 50 - h, 2 + h}, {1 + h, 50 - h, 2 + h}, {1 - h, 50 - h, 2 + h},
        {1 - h, 50 - h, 2 - h}, {1 - h, 50 + h, 2 - h}, {1 - h, 50 + h, 2 - h}, {1 + h, 50 + h, 2 - h},
        {1 + h, 50 + h, 2 - h}, {1 + h, 50 - h, 2 - h}, {1 + h, 50 - h, 2 - h}, {1 - h, 50 - h, 2 - h},
        {1 - h, 50 - h, 2 + h}, {1 - h, 50 - h, 2 - h}, {1 - h, 50 + h, 2 + h}, {1 - h, 50 + h, 2 - h},
        {1 + h, 50 + h, 2 + h}, {1 + h, 50 + h, 2 - h}, {1 + h, 50 - h, 2 + h}, {1 + h, 50 - h, 2 - h},
    };
    for (uint32_t i = 0; i < AiOrbitalBugs::kBoxVertexCount; ++i)
        EXPECT_EQ(expected[i], v[i]) << i;
}

TEST_F(OrbitalBugsTest, ActorGroupsTakeTurnsAndAlwaysOrbitTheVertical)
{
    tavik::GeometryParticleSystem* system = System("swarm", 10);
    Group("moths", 3);
    Group("beetles", 1);
    // This logic takes a list of groups in place of a single actor and clip, so its text is
    // written out here, with an empty list of points.
    AddLogic("AiOrbitalActorGroups", "groups",
             "m_particleSystem(string, global.swarm)\n" + PointsInit({}) +
                 "m_emitter(string, global.swarm.emitter)\n"
                 "m_renderer(string, global.swarm.renderer)\n"
                 "m_isHandRepulsing(bool, false)\n"
                 "m_handRepulsor(string, NULL)\n"
                 "m_cursorModeStrengthAdjust(f32, 3)\n"
                 "m_freeViewModeStrengthAdjust(f32, 3)\n"
                 "m_depthPanelAdjust(f32, 10)\n"
                 "m_condition(string, NULL)\n"
                 "actor_groups.size(u32, 2)\n"
                 "actor_groups.item[0].m_multiActor(string, global.moths)\n"
                 "actor_groups.item[0].m_clip(string, global.figure.fly)\n"
                 "actor_groups.item[1].m_multiActor(string, global.beetles)\n"
                 "actor_groups.item[1].m_clip(string, global.figure.fly)\n"
                 "m_isRotationAxisFixed(bool, false)\n"
                 "m_rotationAxis(vector3, 1, 0, 0)\n");
    Enter();
    auto& groups = Object<AiOrbitalActorGroups>("groups");
    // The object reports the two axis keys just as the text gave them; that they do not steer the
    // particles is checked at the end.
    EXPECT_FALSE(groups.IsRotationAxisFixed());
    EXPECT_EQ(oxa::Vector3(1.0f, 0.0f, 0.0f), groups.GetRotationAxis());

    // The swarm has room for ten particles, but only the 3 + 1 actors can be carried.
    ASSERT_EQ(4u, groups.GetCarriedCount());
    // Pairs of group and actor. The groups take turns: moth 0, beetle 0, then moth 1. The beetles
    // are used up by then, so the last particle goes to moth 2.
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {{0, 0}, {1, 0}, {0, 1}, {0, 2}};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(expected[i].first, groups.GetActorAssignments()[i].group) << i;
        EXPECT_EQ(expected[i].second, groups.GetActorAssignments()[i].actor) << i;
    }
    EXPECT_FALSE(system->GetSelkBaseParticleSystem()->IsParticleManagementEnabled());
    // Every particle emitted orbits the vertical, whatever the keys said.
    auto* orbits = system->GetSelkBaseParticleSystem()->GetInterface<selk::IOrbitalData>();
    ASSERT_NE(nullptr, orbits);
    // The axis is read from the effects engine's own particle data, one entry for each carried
    // actor, and is z for all of them although the text asked for x.
    const selk::ParticleData<selk::OrbitalData>& data = orbits->GetData();
    ASSERT_EQ(4u, data.m_Count);
    for (uint32_t i = 0; i < data.m_Count; ++i)
        EXPECT_EQ(oxa::Vector3(0.0f, 0.0f, 1.0f), data[i].m_Axis) << i;
}

} // namespace
} // namespace ai_logic_test
