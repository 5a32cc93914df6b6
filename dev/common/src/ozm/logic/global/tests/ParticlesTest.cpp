/*
 * Checks pools of cloned particle systems that burst on demand: puffs for a clicked hotspot, and
 * sparks where particles of another system die. A test writes the element list with Element, adds
 * the logic and enters the node, which creates the clones as children of the logic. A click or a
 * death signal then takes an idle clone, places its emitter and starts it. A clone that has burst
 * stays busy, so the order of the events decides which clone comes next.
 */
#include "world/ParticleWorld.h"

#include <ozm_ai_global/AiInteractiveParticles.h>
#include <ozm_ai_global/AiPSSpawnOnDeath.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/NevraNode.h>

#include <cmath>
#include <string>

namespace ai_logic_test {
namespace {

using ai::ResPtr;

::testing::AssertionResult Near(const oxa::Vector3& expected, const oxa::Vector3& actual)
{
    // The tolerance applies to the length of the difference, so small errors on several axes add
    // up against one limit.
    if ((expected - actual).GetLength() < 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}
// The axes and the translation are the columns of the matrix: the translation is the fourth, at 3,
// 7 and 11, and the Y axis the second, at 1, 5 and 9.
oxa::Vector3 Translation(const oxa::Matrix44& m) { return oxa::Vector3(m.m[3], m.m[7], m.m[11]); }
oxa::Vector3 YAxis(const oxa::Matrix44& m) { return oxa::Vector3(m.m[1], m.m[5], m.m[9]); }

// The keys of list element i of "m_particle", one a line.
std::string Element(int i, const std::string& keys)
{
    std::string text;
    const std::string scope = "m_particle.item[" + std::to_string(i) + "].";
    // Puts the scope before each line, so for element 0 "a\nb" becomes "m_particle.item[0].a" and
    // "m_particle.item[0].b", each with a line end.
    for (size_t start = 0; start < keys.size();) {
        size_t end = keys.find('\n', start);
        // The last key may come without a line end. The end is then the text's size, start moves
        // one past it and the loop stops.
        if (end == std::string::npos)
            end = keys.size();
        text += scope + keys.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return text;
}

// Puffs of "global.dust" (four particles a burst) from the square "global.h".
class InteractiveParticlesTest : public ParticleWorld {
protected:
    void SetUp() override
    {
        ParticleWorld::SetUp();
        System("dust", 4);
        Square("h");
    }
    // Enters at once, so a test that needs a further hotspot has to create it before this call.
    void Puffs(const std::string& elements)
    {
        AddLogic("AiInteractiveParticles", "puffs", elements);
        Enter();
    }
    // A clone is found by its full path: the node, the logic "puffs", then the hotspot's name with
    // the clone's number.
    static std::string Clone(int j) { return "w6_z01_n021.puffs.clone_h" + std::to_string(j); }
};

TEST_F(InteractiveParticlesTest, ClicksBurstFromIdleClonesAndBusyPoolsStillTakeTheClick)
{
    Puffs("m_particle.size(u32, 1)\n" +
          Element(0, "m_particleSystem(string, global.dust)\nm_nbrOfClones(u32, 5)\nm_hotspot(string, global.h)"));
    EXPECT_EQ((Lines{"clone_h0", "clone_h1", "clone_h2", "clone_h3", "clone_h4"}), Children("puffs"));
    for (int i = 0; i < 5; ++i) {
        bool stop = false;
        EXPECT_TRUE(ClickOn("global.h", &stop));
        EXPECT_FALSE(stop) << "other listeners still hear the click";
        EXPECT_EQ(4u, Live(Clone(i))) << i;
    }
    EXPECT_TRUE(ClickOn("global.h")) << "every clone busy: nothing emitted, the click still taken";

    // A finished clone is found from the one used last, around the pool.
    ResPtr second(Clone(2).c_str());
    ai::ParticleSystemReset(second);
    // Clone 4 was used last, and 0 and 1 are still busy, so the search wraps around and passes
    // them to reach clone 2.
    EXPECT_TRUE(ClickOn("global.h"));
    EXPECT_EQ(4u, Live(Clone(2)));

    const oxa::Vector3 look = ai::CursorGetLookAtVector();
    const oxa::Matrix44 place = EmitterMatrix(Clone(2));
    // The look vector need not have length 1, so it is scaled by 5 / length to lie five units
    // ahead.
    EXPECT_TRUE(Near(look * (5.0f / look.GetLength()), Translation(place)));
    EXPECT_TRUE(Near(-look * (1.0f / look.GetLength()), YAxis(place))) << "the emitter's Y looks back at the viewer";
}

// The first pool asks for no clones and the second names a system that does not exist. Neither
// gets a child, yet both hotspots still take their click.
TEST_F(InteractiveParticlesTest, EmptyPoolsBurstNothingAndStillTakeTheClick)
{
    Square("g");
    Puffs("m_particle.size(u32, 2)\n" +
          Element(0, "m_particleSystem(string, global.dust)\nm_nbrOfClones(u32, 0)\nm_hotspot(string, global.h)") +
          Element(1, "m_particleSystem(string, global.nothing)\nm_nbrOfClones(u32, 3)\nm_hotspot(string, global.g)"));
    EXPECT_TRUE(Children("puffs").empty());
    EXPECT_TRUE(ClickOn("global.h"));
    EXPECT_TRUE(ClickOn("global.g"));
}

TEST(InteractiveParticlesPlacement, TheEmitterFacesTheViewerFiveUnitsAhead)
{
    // The vectors have various lengths: {3, 0, 4} has length 5, so the emitter lands at (3, 0, 4)
    // itself. Straight up and straight down lie along Y, where a cross product gives no axis to
    // turn about, and the last case is just off level.
    const oxa::Vector3 cases[] = {{0, 0, 1}, {3, 0, 4}, {0, -1, 0}, {0, 2, 0}, {1, 1, 1}, {0, -1e-3f, 1}};
    for (const oxa::Vector3& look : cases) {
        const oxa::Matrix44 place = ai::AiInteractiveParticles::PlacementMatrix(look);
        const oxa::Vector3 v = look * (1.0f / look.GetLength());
        EXPECT_TRUE(Near(v * 5.0f, Translation(place))) << look.x << " " << look.y << " " << look.z;
        EXPECT_TRUE(Near(-v, YAxis(place))) << look.x << " " << look.y << " " << look.z;
    }
    // Straight down needs no turn at all.
    const oxa::Matrix44 down = ai::AiInteractiveParticles::PlacementMatrix(oxa::Vector3(0, -1, 0));
    EXPECT_TRUE(Near(oxa::Vector3(1, 0, 0), oxa::Vector3(down.m[0], down.m[4], down.m[8])));
}

// Bursts of "global.spark" (three particles) where particles of
// "global.rain" die.
class SpawnOnDeathTest : public ParticleWorld {
protected:
    void SetUp() override
    {
        ParticleWorld::SetUp();
        System("rain", 8);
        System("spark", 3);
        // The block leaves a line in the log, which shows how often it was started. The tests run
        // a frame before they read the log.
        Script("splash", "Log(splash)\n");
    }
    // Emits the death signal by hand, so no particle of the source has to die and the place is
    // exactly the one given.
    static void Die(const char* source, const oxa::Vector3& where, uint32_t particle = 0)
    {
        ResPtr handle(source);
        ai::GetSignalDeathOfParticle(handle).Emit(particle, where);
    }
    static std::string Path(const std::string& logic, const std::string& child)
    {
        return "w6_z01_n021." + logic + "." + child;
    }
};

TEST_F(SpawnOnDeathTest, DeathsStartTheBlockAndBurstFromIdleClonesAtTheDeadParticle)
{
    AddLogic("AiPSSpawnOnDeath", "spawn",
             "m_particle.size(u32, 1)\n" + Element(0, "m_psSource(string, global.rain)\n"
                                                      "m_commandBlock(string, global.splash)\n"
                                                      "m_psSpawn(string, global.spark)\nm_nbrOfClones(u32, 2)"));
    Enter();
    // The names have a part before "_clone_spark", so the test asks for the children and uses the
    // names it gets instead of building them.
    const Lines clones = Children("spawn");
    ASSERT_EQ(2u, clones.size());
    EXPECT_NE(std::string::npos, clones[0].find("_clone_spark0"));
    EXPECT_NE(std::string::npos, clones[1].find("_clone_spark1"));
    // Entering the node has started the source. Dereferencing the unique_ptr gives the call an
    // lvalue handle that lives until the statement ends.
    EXPECT_TRUE(ai::ParticleSystemIsRunning(*std::make_unique<ResPtr>("global.rain")));

    // The emitter keeps its orientation; only its position moves. (The
    // emitter takes a matrix once its system has started.)
    ResPtr first(Path("spawn", clones[0]).c_str());
    ai::ParticleSystemStart(first);
    oxa::Matrix44 turned;
    // A turn that differs from the identity, so that an emitter whose orientation was overwritten
    // would show up below.
    turned.SetRotationZ(0.5f);
    ResPtr emitter(Path("spawn", clones[0] + ".emitter").c_str());
    ai::PSPositionalSetGlobalMatrix(emitter, turned);
    Die("global.rain", oxa::Vector3(1, 2, 3));
    Frame(16);
    EXPECT_EQ(Lines{"splash"}, TakeLog());
    EXPECT_EQ(3u, Live(Path("spawn", clones[0])));
    const oxa::Matrix44 placed = EmitterMatrix(Path("spawn", clones[0]));
    EXPECT_TRUE(Near(oxa::Vector3(1, 2, 3), Translation(placed)));
    EXPECT_TRUE(Near(YAxis(turned), YAxis(placed)));

    Die("global.rain", oxa::Vector3(4, 5, 6));
    // The burst happens within the signal, so no frame is needed before counting, unlike for the
    // command block.
    EXPECT_EQ(3u, Live(Path("spawn", clones[1])));
    Die("global.rain", oxa::Vector3(7, 8, 9));
    Frame(16);
    EXPECT_EQ((Lines{"splash", "splash"}), TakeLog()) << "a death with every clone busy still starts the block";
    // The third death found no idle clone, so the second clone's emitter must still be where the
    // second death put it.
    EXPECT_TRUE(Near(oxa::Vector3(4, 5, 6), Translation(EmitterMatrix(Path("spawn", clones[1])))));

    // The clones follow the spawn system between layers.
    ResPtr spark("global.spark");
    // The layer is changed after the clones were made, so the new index has to be passed on to
    // them and not just copied at creation.
    ai::NevraNodeSetLayerIndex(spark, 3);
    for (const std::string& clone : clones)
        EXPECT_EQ(3u, ai::NevraNodeGetLayerIndex(*std::make_unique<ResPtr>(Path("spawn", clone).c_str())));
}

TEST_F(SpawnOnDeathTest, ClonesAreNamedPerElementAndMissingSpawnSystemsMakeNoPool)
{
    m_Capture.Clear();
    // Every key of every element, as the reader takes them in order.
    const auto keys = [](const char* block, const char* spawn, uint32_t clones) {
        return std::string("m_psSource(string, global.rain)\nm_commandBlock(string, ") + block +
               ")\nm_psSpawn(string, " + spawn + ")\nm_nbrOfClones(u32, " + std::to_string(clones) +
               ")\nm_cloneSrcBlendMode(u32, 5)\nm_cloneDestBlendMode(u32, 6)";
    };
    // Elements 0 and 1 ask for the same clone of the same system, so their names must be kept
    // apart. Element 2 names a spawn system that does not exist, and element 3 asks for no clones.
    AddLogic("AiPSSpawnOnDeath", "spawn",
             "m_particle.size(u32, 4)\n" + Element(0, keys("NULL", "global.spark", 1)) +
                 Element(1, keys("NULL", "global.spark", 1)) + Element(2, keys("global.splash", "global.nothing", 2)) +
                 Element(3, keys("NULL", "global.spark", 0)));
    Enter();
    const Lines clones = Children("spawn");
    ASSERT_EQ(2u, clones.size()) << "one clone each for the first two, none for the others";
    EXPECT_NE(clones[0], clones[1]);
    EXPECT_TRUE(m_Capture.Contains("global.nothing")) << m_Capture.Text();

    Die("global.rain", oxa::Vector3(1, 1, 1));
    Frame(16);
    // The four elements share one source, so a single death reaches them together. Only element 2
    // has a command block, and it runs although that element has no pool.
    EXPECT_EQ(Lines{"splash"}, TakeLog());
    for (const std::string& clone : clones)
        EXPECT_EQ(3u, Live(Path("spawn", clone)));
}

TEST_F(SpawnOnDeathTest, ThePlaneVariantRestartsASourceOnDemand)
{
    AddLogic("AiPSSpawnOnDeathPlane", "plane",
             "m_particle.size(u32, 1)\n" + Element(0, "m_psSource(string, global.rain)\n"
                                                      "m_commandBlock(string, global.splash)\n"
                                                      "m_psSpawn(string, global.spark)\n"
                                                      "m_nbrOfClones(u32, 1)\nm_cloneSrcBlendMode(u32, 99)"));
    Enter();
    auto& plane = Object<ai::AiPSSpawnOnDeathPlane>("plane");
    EXPECT_TRUE(plane.GetType()->IsInstanceOf(ai::AiPSSpawnOnDeath::GetStaticType()));
    ResPtr rain("global.rain");
    ai::ParticleSystemStop(rain);
    // Activate takes the element itself and starts its stopped source again. It must not connect
    // the death signal a second time, or one death would log two lines.
    plane.Activate(&plane.m_particle[0]);
    EXPECT_TRUE(ai::ParticleSystemIsRunning(rain));
    // Cleared after Activate, so the text checked at the end can only come from the death that
    // follows.
    m_Capture.Clear();
    Die("global.rain", oxa::Vector3(0, 0, 0));
    Frame(16);
    EXPECT_EQ(Lines{"splash"}, TakeLog()) << "connected once: one start per death";
    EXPECT_FALSE(m_Capture.Text().empty()) << "the blend numbers reach the clone, which refuses 99";

}

} // namespace
} // namespace ai_logic_test
