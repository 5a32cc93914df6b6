/*
 * Tests how AiPSBouncingPlanes turns geometries into planes that a particle system bounces on. The
 * fixture builds the system and the floor, Init and Plane write the logic's parameters as text,
 * and AddLogic followed by Enter puts the logic to work. It acts on the first frame after that, so
 * the tests that count planes read Planes() between Enter and Frame and compare with that
 * baseline. ComputePlane is also called directly, for the plane's place and normal and for
 * geometries that give none.
 */
#include "world/ParticleWorld.h"

#include <ozm_aisdk/ParticleSystem.h>

#include <string>

namespace ai_logic_test {
namespace {

using ai::AiPSBouncingPlanes;

// A floor whose first triangle is (0, 0, 0), (1, 0, 0), (0, 0, 1) and a
// system to bounce on it.
class BouncingPlanesTest : public ParticleWorld {
protected:
    void SetUp() override
    {
        ParticleWorld::SetUp();
        m_System = Geometries("leaves");
        Mesh("floor", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 1, 2, 2, 1, 3});
    }
    // The planes text must end with a newline, since the start flag is appended straight after it,
    // and it must carry its own planes.size line.
    static std::string Init(const std::string& planes, bool start)
    {
        return "m_particleSystem(string, global.leaves)\n" + planes + "m_bStartParticleSystem(bool, " +
               (start ? "true" : "false") + ")\n";
    }
    // Writes the two lines of one list entry; the index must stay below the planes.size given in
    // the same text.
    static std::string Plane(uint32_t index, const char* geometry, float loss)
    {
        const std::string item = "planes.item[" + std::to_string(index) + "].";
        return item + "m_plane(string, " + geometry + ")\n" + item + "m_speedLossFactor(f32, " +
               std::to_string(loss) + ")\n";
    }
    uint32_t Planes() { return Generic(*m_System).GetNumBounceParams(); }
    bool Running() const
    {
        ai::ResPtr system(m_System);
        return ai::ParticleSystemIsRunning(system);
    }

    tavik::GeometryParticleSystem* m_System = nullptr;
};

TEST_F(BouncingPlanesTest, ThePlanesAreAddedOnTheFirstFrameOnlyOncePerActivation)
{
    // The same floor is named twice with different losses, so a count of two shows that entries
    // are not merged by geometry. The start flag is false, which is why the system must still be
    // idle after two frames.
    AddLogic("AiPSBouncingPlanes", "bounce",
             Init("planes.size(u32, 2)\n" + Plane(0, "global.floor", 0.5f) + Plane(1, "global.floor", 0.25f), false));
    Enter();
    const uint32_t before = Planes();
    Frame(16);
    EXPECT_EQ(before + 2, Planes()) << "both planes on the first frame";
    Frame(16);
    EXPECT_EQ(before + 2, Planes()) << "and not again";
    EXPECT_FALSE(Running());
    ASSERT_EQ(2u, Object<AiPSBouncingPlanes>("bounce").GetPlanes().size());
    EXPECT_FLOAT_EQ(0.25f, Object<AiPSBouncingPlanes>("bounce").GetPlanes()[1].m_speedLossFactor);

    // Activated again, each plane is added once more.
    Object<AiPSBouncingPlanes>("bounce").OnActivate();
    Frame(16);
    EXPECT_EQ(before + 4, Planes());
}

TEST_F(BouncingPlanesTest, WithNoPlaneTheSystemIsStillStartedOnTheFirstFrame)
{
    AddLogic("AiPSBouncingPlanes", "bounce", Init("planes.size(u32, 0)\n", true));
    Enter();
    EXPECT_FALSE(Running());
    Frame(16);
    EXPECT_TRUE(Running());
}

TEST_F(BouncingPlanesTest, ThePlaneGoesThroughTheFirstTriangleByTheMatrixItsLayerTypeAsks)
{
    oxa::Plane plane;
    ai::ResPtr floor("global.floor");
    ASSERT_TRUE(AiPSBouncingPlanes::ComputePlane(floor, plane));
    // The edge to the third vertex crossed with the edge to the second, (0, 0, 1) x (1, 0, 0),
    // gives (0, 1, 0). The opposite order would point the normal down.
    EXPECT_EQ(oxa::Vector3(0, 1, 0), plane.Normal());
    EXPECT_FLOAT_EQ(0.0f, plane.DistanceTo(oxa::Vector3(0, 0, 0)));

    // Raised by 2 locally, and by 5 more above it, which only a world
    // geometry takes into account.
    oxa::Matrix44 raise = oxa::Matrix44::Identity;
    raise(1, 3) = 2.0f;
    tavik::GeometryResource* local = Mesh("local", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}, {}, raise);
    tavik::GeometryResource* world = Mesh("world", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}, {}, raise);
    world->SetLayerNodeType(tavik::Node::LAYER_NODE_GEOMETRY_WORLD);
    oxa::Matrix44 above = oxa::Matrix44::Identity;
    above(1, 3) = 5.0f;
    oxa::RefPtr<nevra::Node> layer(nevra::Node::Create());
    oxa::RefPtr<nevra::Node> father(nevra::Node::Create());
    father->SetLocalMatrix(above);
    layer->AddChild(father.Get());
    // Each geometry hangs under its own identity node below the raised father, so its height is 2
    // by its local matrix alone and 2 + 5 = 7 through the whole chain.
    for (auto* geometry : {local, world}) {
        oxa::RefPtr<nevra::Node> own(nevra::Node::Create());
        own->AddChild(geometry->GetNode());
        father->AddChild(own.Get());
    }
    struct Case {
        const char* name;
        float height;
    };
    for (const Case c : {Case{"global.local", 2.0f}, Case{"global.world", 7.0f}}) {
        ai::ResPtr geometry(c.name);
        ASSERT_TRUE(AiPSBouncingPlanes::ComputePlane(geometry, plane)) << c.name;
        // The plane is horizontal, so x = 3 and z = 4 are arbitrary: a point at the right height
        // lies on it even outside the triangle.
        EXPECT_FLOAT_EQ(0.0f, plane.DistanceTo(oxa::Vector3(3, c.height, 4))) << c.name;
    }
}

TEST_F(BouncingPlanesTest, AGeometryWithoutATriangleOrWithAFlatOneAddsNoPlane)
{
    // Three ways to have no plane: no indices at all, three points on one line whose edges have a
    // zero cross product, and indices 7 and 9 into a single vertex.
    Mesh("points", {{0, 0, 0}, {1, 0, 0}}, {});
    Mesh("line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2});
    Mesh("outside", {{0, 0, 0}}, {0, 7, 9});
    for (const char* name : {"global.points", "global.line", "global.outside"}) {
        // Cleared for each name, so the warning found below was logged in this pass.
        m_Capture.Clear();
        oxa::Plane plane;
        ai::ResPtr geometry(name);
        EXPECT_FALSE(AiPSBouncingPlanes::ComputePlane(geometry, plane)) << name;
        EXPECT_TRUE(m_Capture.Contains(name)) << "a warning names " << name;
    }
    // The flat geometry comes first, so the floor is only added if the logic goes on after a
    // rejected entry.
    AddLogic("AiPSBouncingPlanes", "bounce",
             Init("planes.size(u32, 2)\n" + Plane(0, "global.line", 0.5f) + Plane(1, "global.floor", 0.5f), false));
    Enter();
    const uint32_t before = Planes();
    Frame(16);
    EXPECT_EQ(before + 1, Planes()) << "the flat one is left out, the floor still goes in";
}

} // namespace
} // namespace ai_logic_test
