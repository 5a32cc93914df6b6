/*
 * Tests three logic objects that react to the player: a click sequence that unlocks a destination,
 * geometries shown for one world at a time, and a help map that follows puzzles. Each fixture
 * creates its global resources first, so that the names in the init text have something to resolve
 * to, then adds the object with AddLogic and activates it with Enter. The tests drive the object
 * with clicks or by emitting the activate signal, and read the outcome from node requests,
 * recorded sound calls, geometry visibility or script variables.
 */
#include "world/NodeServiceWorld.h"

#include <ozm_ai_global/AiGeometryShowByWorld.h>
#include <ozm_ai_global/AiHelpMapManager.h>
#include <ozm_ai_global/easter_egg.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>

#include <string>

namespace ai_logic_test {
namespace {

using ai::ResPtr;

// The easter egg over the squares "global.g0" to "global.g7" and the sound
// "global.unlock", with the destination left at its default.
class EasterEggTest : public NodeServiceWorld {
protected:
    void SetUp() override
    {
        NodeServiceWorld::SetUp();
        for (int i = 0; i < 8; ++i)
            Square(("g" + std::to_string(i)).c_str());
        GlobalSound("unlock");
    }
    // An egg whose geometry i is "global.<names[i]>"; an empty name leaves
    // the key out.
    void Egg(const std::vector<std::string>& names, const std::string& sound = "m_sound_unlocked(string, global.unlock)\n")
    {
        // One line per entry, so "g2" at index 2 gives m_geometries[2](string, global.g2). The
        // sound text goes last and may carry further keys, such as the destination.
        std::string init;
        for (size_t i = 0; i < names.size(); ++i)
            init += "m_geometries[" + std::to_string(i) + "](string, " + (names[i].empty() ? "" : "global.") + names[i] + ")\n";
        AddLogic("easter_egg", "egg", init + sound);
        Enter();
        SoundLoading();
    }
    static void ClickAll(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            EXPECT_FALSE(ClickOn(("global." + name).c_str())) << "the egg only watches the clicks";
    }
    // Any recorded sound request counts, whichever sound it names, so this tells that something
    // played but not what.
    static bool Unlocked()
    {
        return !snd_test::RecordingEngine::Get().CallsStartingWith("SND_fn_lSendSoundRequest").empty();
    }
    // Index i holds the square the egg expects while its progress is i.
    const std::vector<std::string> m_Order{"g0", "g1", "g2", "g3", "g4", "g5", "g6", "g7"};
};

// Each click that matches the geometry at the current progress adds one, so seven clicks leave it
// at 7 with nothing requested and the eighth completes it. The init text names no destination, so
// 5/4/115 is the object's default.
TEST_F(EasterEggTest, TheEighthClickInOrderPlaysTheSoundAndRequestsTheDestination)
{
    Egg(m_Order);
    ClickAll({"g0", "g1", "g2", "g3", "g4", "g5", "g6"});
    EXPECT_TRUE(TakeRequests().empty());
    ClickAll({"g7"});
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(Lines{"5/4/115"}, TakeRequests());
    // Complete: the next click, even on geometry 0, only resets.
    ClickAll({"g0"});
    EXPECT_EQ(0u, Object<ai::easter_egg>("egg").GetProgress());
}

TEST_F(EasterEggTest, WrongClicksResetWithoutCountingAsAFirstClick)
{
    // This text replaces the default sound line as well as setting the destination, so the egg has
    // no sound to play.
    Egg(m_Order, "m_sound_unlocked(string, NULL)\nm_world_to_go(u32, 2)\nm_zone_to_go(u32, 3)\nm_node_to_go(u32, 40)\n");
    // The click on g5 comes at progress 2, where g2 is expected, and sets it back to 0. The g0
    // after it starts a new run of eight clicks that completes.
    ClickAll({"g0", "g1", "g5", "g0", "g1", "g2", "g3", "g4", "g5", "g6", "g7"});
    EXPECT_EQ(Lines{"2/3/40"}, TakeRequests()) << "a wrong click only resets";
    EXPECT_FALSE(Unlocked()) << "no sound named, none played";

    // Here g3 is the reset after the completion, the first g0 gives progress 1, and the second g0
    // is wrong because g1 is expected. No g0 follows, so g1 to g7 all miss. The earlier
    // TakeRequests emptied the list, so a request found here would be a new one.
    ClickAll({"g3", "g0", "g0", "g1", "g2", "g3", "g4", "g5", "g6", "g7"});
    EXPECT_TRUE(TakeRequests().empty()) << "after the reset that follows a completion, a second click on geometry 0 resets instead of restarting";
}

TEST_F(EasterEggTest, AMissingOrRepeatedGeometryNeverCompletes)
{
    // Index 3 has no geometry, so no click can match at progress 3: g4 is a wrong click there and
    // resets it. The two clicks after it show that counting can still start again.
    Egg({"g0", "g1", "g2", "", "g4", "g5", "g6", "g7"});
    ClickAll({"g0", "g1", "g2", "g4"});
    EXPECT_EQ(0u, Object<ai::easter_egg>("egg").GetProgress());
    ClickAll({"g0", "g1"});
    EXPECT_EQ(2u, Object<ai::easter_egg>("egg").GetProgress());
    // The first egg has to leave and be dropped before another is added under the same name.
    Leave();
    m_Logic.clear();

    // g0 twice in the sequence: connected once, one click counts once.
    Egg({"g0", "g0", "g2", "g3", "g4", "g5", "g6", "g7"});
    // With one connection per index instead of one per geometry, this single click would advance
    // the progress from 0 to 2, because index 1 expects g0 as well.
    ClickAll({"g0"});
    EXPECT_EQ(1u, Object<ai::easter_egg>("egg").GetProgress());
    ClickAll({"g0"});
    EXPECT_EQ(2u, Object<ai::easter_egg>("egg").GetProgress());
}

// Show by world over the squares "global.w<world>_<slot>" of worlds 0 to 9.
class ShowByWorldTest : public NodeServiceWorld {
protected:
    void SetUp() override
    {
        NodeServiceWorld::SetUp();
        std::string init;
        for (int world = 0; world < 10; ++world) {
            for (int slot = 0; slot < 2; ++slot) {
                const std::string name = "w" + std::to_string(world) + "_" + std::to_string(slot);
                // World 4's second slot names nothing.
                if (world != 4 || slot != 1)
                    Square(name.c_str());
                // The slot without a square gets its init line too, so "global.w4_1" is a name
                // with no resource behind it.
                init += "m_resourceName[" + std::to_string(world) + "][" + std::to_string(slot) + "](string, global." +
                        name + ")\n";
            }
        }
        AddLogic("AiGeometryShowByWorld", "show", init);
        Enter();
    }
    // The visible geometries of worlds 0 to 9.
    static std::string Visible()
    {
        // Each visible square adds its world digit, its slot digit and a space, in ascending
        // order, so world 6 with both slots gives "60 61 ". The Exist check passes over the one
        // name without a square.
        std::string visible;
        for (int world = 0; world < 10; ++world)
            for (int slot = 0; slot < 2; ++slot) {
                ResPtr handle(("global.w" + std::to_string(world) + "_" + std::to_string(slot)).c_str());
                if (handle.Exist() && ai::GeometryIsVisible(handle))
                    visible += std::to_string(world) + std::to_string(slot) + " ";
            }
        return visible;
    }
    // Emits the context's signal directly, so the object sees a node change while the test node
    // stays entered.
    static void Activated(uint32_t world, uint32_t zone = 1, uint32_t node = 10)
    {
        ai::ContextGetSignalActivate().Emit(world, zone, node);
    }
};

// The function try block turns an engine exception into a test failure that shows its reason.
TEST_F(ShowByWorldTest, OnlyTheWorldEnteredShows)
try {
    // Entering the test node (world 6) showed its two.
    EXPECT_EQ("00 01 60 61 ", Visible()) << "world 0's geometries are never touched";
    Activated(4);
    EXPECT_EQ("00 01 40 ", Visible()) << "a name that resolves to nothing is skipped";

    // Another node of the same world, and the global context, change nothing.
    ResPtr other("global.w9_0");
    // Shown by hand as a probe: if either of the next two signals ran the hiding again, 90 would
    // be missing from the result.
    ai::GeometrySetVisibility(other, true);
    Activated(4, 2, 30);
    Activated(0);
    EXPECT_EQ("00 01 40 90 ", Visible());

    Activated(12);
    EXPECT_EQ("00 01 ", Visible()) << "a world above 9 hides every world and shows none";

    // Gone with its node, it no longer follows.
    Leave();
    // The squares are global and outlast the object, so world 3 staying hidden shows that the
    // connection is gone.
    Activated(3);
    EXPECT_EQ("00 01 ", Visible());
} catch (const oxa::Exception& e) { FAIL() << e.GetReason(); }

// The help map over the global bool variables "global.visited<i>" and
// "global.completed<i>" of every puzzle.
class HelpMapTest : public NodeServiceWorld {
protected:
    void SetUp() override
    {
        NodeServiceWorld::SetUp();
        // Puzzle 7 alone starts completed, which tells a value read from its variable apart from a
        // flag left at false.
        for (int i = 0; i < 25; ++i) {
            GlobalVariable(("visited" + std::to_string(i)).c_str(), false);
            GlobalVariable(("completed" + std::to_string(i)).c_str(), i == 7);
        }
    }
    // An init file with the puzzles' variables, then `nodes` (keys of
    // m_puzzleNode) and `counts` (keys of m_puzzleNodeCount) in their places.
    static std::string Init(const std::string& nodes, const std::string& counts)
    {
        std::string init;
        for (int i = 0; i < 25; ++i)
            init += "m_puzzleVisitedRes[" + std::to_string(i) + "](string, global.visited" + std::to_string(i) + ")\n";
        for (int i = 0; i < 25; ++i)
            init += "m_puzzleCompletedRes[" + std::to_string(i) + "](string, global.completed" + std::to_string(i) +
                    ")\n";
        return init + nodes + counts;
    }
    // The last index selects the part of the address: 0 is the world, 1 the zone and 2 the node.
    static std::string Node(int puzzle, int slot, uint32_t world, uint32_t zone, uint32_t node)
    {
        const std::string key = "m_puzzleNode[" + std::to_string(puzzle) + "][" + std::to_string(slot) + "]";
        return key + "[0](u32, " + std::to_string(world) + ")\n" + key + "[1](u32, " + std::to_string(zone) + ")\n" +
               key + "[2](u32, " + std::to_string(node) + ")\n";
    }
    // The completed flags are read from their variables at activation, so Enter has to come before
    // a test queries the manager.
    ai::AiHelpMapManager& Start(const std::string& init)
    {
        AddLogic("AiHelpMapManager", "helpmap", init);
        Enter();
        return ai::AiHelpMapManager::GetInstance();
    }
    // Reads the script variable and not the manager's own answer, so a test can check that a visit
    // is written back.
    static bool VisitedVariable(int puzzle)
    {
        bool value = false;
        ai::VariableGetValue(ResPtr(("global.visited" + std::to_string(puzzle)).c_str()), value);
        return value;
    }
    static void Activated(uint32_t world, uint32_t zone, uint32_t node)
    {
        ai::ContextGetSignalActivate().Emit(world, zone, node);
    }
};

// The manager remembers two things separately: the last node that belonged to a puzzle, which
// decides what is in construction, and the last world other than 6, which selects the help map
// node. The steps below move them independently.
TEST_F(HelpMapTest, EnteringAPuzzleNodeVisitsItAndMakesItTheOneInConstruction)
{
    // Puzzle 3 holds (2, 4, 50) in its second slot; puzzle 5 shares it.
    // Puzzle 9 lists a node but counts no slot. Only the entries of
    // puzzles 3, 5 and 9 are written, so every other key takes its default.
    std::string nodes;
    // Lines are written for all 25 x 17 slots; those without a node of their own hold 0/0/0.
    for (int puzzle = 0; puzzle < 25; ++puzzle)
        for (int slot = 0; slot < 17; ++slot) {
            if (puzzle == 3 && slot == 1)
                nodes += Node(3, 1, 2, 4, 50);
            else if (puzzle == 5 && slot == 0)
                nodes += Node(5, 0, 2, 4, 50);
            else if (puzzle == 9 && slot == 0)
                nodes += Node(9, 0, 1, 1, 1);
            else
                nodes += Node(puzzle, slot, 0, 0, 0);
        }
    std::string counts;
    // Puzzle 3 needs a count of 2 because its node sits in slot 1; a count of 1 would search slot
    // 0 alone.
    for (int puzzle = 0; puzzle < 25; ++puzzle)
        counts += "m_puzzleNodeCount[" + std::to_string(puzzle) + "](u32, " +
                  (puzzle == 3 ? "2" : puzzle == 5 ? "1" : puzzle == 9 ? "0" : "0") + ")\n";
    ai::AiHelpMapManager& map = Start(Init(nodes, counts));
    EXPECT_TRUE(map.IsPuzzleCompleted(7)) << "read from its variable at activation";
    EXPECT_FALSE(map.IsPuzzleInConstruction(3)) << "no current puzzle node yet";
    uint32_t world = 0, zone = 0, node = 0;
    EXPECT_FALSE(map.GetCurrentHelpMapNode(world, zone, node)) << "the test node is in world 6";
    // The arguments are filled in even when the answer is false, with node 0 standing for no map.
    EXPECT_EQ((std::vector<uint32_t>{6, 6, 0}), (std::vector<uint32_t>{world, zone, node}));
    map.LoadCurrentHelpMap();
    EXPECT_TRUE(TakeRequests().empty());

    // Both puzzles that hold 2/4/50 are marked, so the search must not stop at the first match.
    Activated(2, 4, 50);
    for (int puzzle : {3, 5}) {
        EXPECT_TRUE(map.IsPuzzleVisited(puzzle));
        EXPECT_TRUE(VisitedVariable(puzzle));
        EXPECT_TRUE(map.IsPuzzleInConstruction(puzzle));
    }
    EXPECT_FALSE(VisitedVariable(4));
    Activated(2, 1, 10);
    EXPECT_TRUE(map.IsPuzzleInConstruction(3)) << "a node of no puzzle keeps the current one";
    // Slot 0 of puzzle 9 does hold 1/1/1, so only the count keeps it from being visited. This also
    // makes 1 the last world, which is where node 81 below comes from.
    Activated(1, 1, 1);
    EXPECT_FALSE(map.IsPuzzleVisited(9)) << "a count of 0 uses no slot";

    // World 6 moves neither the current puzzle node nor the last world.
    Activated(6, 6, 81);
    EXPECT_TRUE(map.IsPuzzleInConstruction(3));
    EXPECT_TRUE(map.GetCurrentHelpMapNode(world, zone, node));
    EXPECT_EQ((std::vector<uint32_t>{6, 6, 81}), (std::vector<uint32_t>{world, zone, node}));
    map.LoadCurrentHelpMap();
    EXPECT_EQ(Lines{"6/6/81 keep"}, TakeRequests());

    struct Case {
        uint32_t world;
        uint32_t node;
    };
    // World 5 shares node 81 with world 1. Worlds 7 and 9 have no help map, so the call answers
    // false and sets the node to 0.
    for (const Case c : {Case{5, 81}, Case{2, 82}, Case{3, 83}, Case{4, 84}, Case{7, 0}, Case{9, 0}}) {
        Activated(c.world, 1, 1);
        EXPECT_EQ(c.node != 0, map.GetCurrentHelpMapNode(world, zone, node)) << c.world;
        EXPECT_EQ(c.node, node) << c.world;
    }
}

TEST_F(HelpMapTest, CountsAreHeldToTheSlotsAndOutOfRangePuzzlesAnswerFalse)
{
    // Puzzle 0 counts 40 slots: only its 17 are searched. Its node in slot
    // 16 is found, and the count's excess reads nothing past the slots.
    std::string nodes;
    // Slot 16 is the last of the 17, so its node is found only if the whole range is searched.
    for (int puzzle = 0; puzzle < 25; ++puzzle)
        for (int slot = 0; slot < 17; ++slot)
            nodes += puzzle == 0 && slot == 16 ? Node(0, 16, 3, 2, 20) : Node(puzzle, slot, 0, 0, 0);
    std::string counts = "m_puzzleNodeCount[0](u32, 40)\n";
    // The largest 32-bit count on every other puzzle makes each search depend on the limit.
    for (int puzzle = 1; puzzle < 25; ++puzzle)
        counts += "m_puzzleNodeCount[" + std::to_string(puzzle) + "](u32, 4294967295)\n";
    ai::AiHelpMapManager& map = Start(Init(nodes, counts));
    Activated(3, 2, 20);
    EXPECT_TRUE(map.IsPuzzleVisited(0));
    EXPECT_TRUE(map.IsPuzzleInConstruction(0));
    // Valid puzzles run from 0 to 24, so 25 is the first one out of range; the last value would be
    // -1 if read as signed.
    for (uint32_t puzzle : {25u, 1000u, 4294967295u}) {
        EXPECT_FALSE(map.IsPuzzleVisited(puzzle));
        EXPECT_FALSE(map.IsPuzzleCompleted(puzzle));
        EXPECT_FALSE(map.IsPuzzleInConstruction(puzzle));
    }
}

TEST_F(HelpMapTest, AVariableThatDoesNotResolveFailsTheActivation)
{
    std::string init = Init("", "");
    // The name is 17 characters long, and with indices ending at 24 no other entry starts with it,
    // so only puzzle 3 loses its variable.
    init.replace(init.find("global.completed3"), 17, "global.nothing");
    AddLogic("AiHelpMapManager", "helpmap", init);
    Enter();
    // The failure does not leave Enter as an exception; the test sees it as captured text.
    EXPECT_TRUE(m_Capture.Contains("Resource not found")) << m_Capture.Text();
}

} // namespace
} // namespace ai_logic_test
