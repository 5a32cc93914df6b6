/*
 * Plays a key puzzle by clicking squares and emitting the rail's signals by hand, then reads back
 * its warming count, its videos, the win variable and the node change it requests. SetUp builds
 * the resources that the init text names, so Start, which adds the key and enters the context, has
 * to come after it. A drag is a click on the key, some vertices and a release. Video ends are
 * played out by hand, so a test decides when the puzzle passes from one stage to the next.
 */
#include "world/NodeServiceWorld.h"
#include "world/Rails.h"

#include <ozm_ai_global/Age_Key.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Variable.h>

#include <string>

namespace ai_logic_test {
namespace {

using ai::ResPtr;

// A world node class as the worlds build theirs: the key puzzle with a
// deactivation of its own.
class TestKey : public ai::Age_Key {
public:
    static ai::Ai* Create() { return ai::CreateLogic<TestKey>(); }
    void OnDesactivate() override { ++ms_deactivations; }
    // Static, so the count can still be read once Leave has deactivated the object. It carries
    // over between tests and must be zeroed before use.
    static inline int ms_deactivations = 0;
};

// The key on the rail "global.warming" grabbed through the square
// "global.key", the face "global.face", the fake hotspot "global.fake", the
// videos "global.win", "global.wait" and "global.reset", and the win
// variable "global.key_won"; the user controls stand in the global context.
class KeyPuzzleTest : public NodeServiceWorld {
protected:
    void SetUp() override
    {
        NodeServiceWorld::SetUp();
        // Start asks for the logic by this name, so the creator has to be registered first.
        ai::Ai::RegisterCreator("TestKey", &TestKey::Create);
        m_Rail = ai_test::AddRail(*this, "warming");
        ASSERT_NE(nullptr, m_Rail);
        Square("key");
        Square("face");
        Square("fake");
        m_Win = GlobalVideo("win");
        m_Wait = GlobalVideo("wait");
        m_Reset = GlobalVideo("reset");
        GlobalVariable("key_won", false);
        ai::Ai* controls = ai::AiUserControls::Create();
        ai::InitStruct none(nullptr);
        controls->OnLoadInitStruct(none);
        Add(new ai::AiResource(controls), "user_controls")->Activate();
    }
    // `warmings` is the number of good drags needed before the win video starts. The three
    // m_prevNode values, 6, 1 and 30, come back as the "6/1/30" request once the puzzle is solved.
    TestKey& Start(uint32_t warmings = 2)
    {
        AddLogic("TestKey", "key",
                 "m_AgeKeyWinState(string, global.key_won)\nm_nbrWarming(u32, " + std::to_string(warmings) +
                     ")\nm_WarmingHotspot(string, global.key)\nm_WarmingRail(string, global.warming)\n"
                     "m_FaceHotspot(string, global.face)\nm_maxToleranceAngle(u32, 30)\n"
                     "m_luminouReset_panel(string, )\nm_luminouReset_panel_video(string, global.reset)\n"
                     "m_luminouWin1_panel(string, )\nm_luminouWin1_panel_video(string, global.win)\n"
                     "m_luminouWait_panel(string, )\nm_luminouWait_panel_video(string, global.wait)\n"
                     "m_prevNode[0](u32, 6)\nm_prevNode[1](u32, 1)\nm_prevNode[2](u32, 30)\n"
                     "m_railSensibility(f32, 0.7)\nm_FakeRailHotspot(string, global.fake)\n");
        Enter();
        return Object<TestKey>("key");
    }
    void Vertex(uint32_t vertex) { ai::CursorGetSignalRailControlPointAtVertex(ResPtr(m_Rail)).Emit(m_Rail, vertex, 0.0f); }
    void Release() { ai::CursorGetSignalRailReleased(ResPtr(m_Rail)).Emit(m_Rail, 0.0f); }
    void Busted() { ai::CursorGetSignalRailBustedMaxAngle(ResPtr(m_Rail)).Emit(m_Rail); }
    // One drag along the given vertices, released at the last.
    void Drag(std::initializer_list<uint32_t> vertices)
    {
        // The click must come first because it grabs the rail; the vertices only mean something
        // during a grab.
        EXPECT_TRUE(ClickOn("global.key"));
        for (uint32_t v : vertices)
            Vertex(v);
        Release();
    }
    // Emits the exit signal for node 6/1/30 and returns the refusal count as the listeners left
    // it. Starting from 3, an unsolved key brings it down to 0 and a solved one raises it to 4.
    static uint32_t ExitRefusals(uint32_t before)
    {
        uint32_t world = 6, zone = 1, node = 30, refusals = before;
        ai::AiUserControls::GetInstance().m_signalExitSubnode.Emit(world, zone, node, refusals);
        return refusals;
    }
    static bool Won()
    {
        bool won = false;
        ai::VariableGetValue(ResPtr("global.key_won"), won);
        return won;
    }

    tavik::RailResource* m_Rail = nullptr;
    tavik::Video* m_Win = nullptr;
    tavik::Video* m_Wait = nullptr;
    tavik::Video* m_Reset = nullptr;
};

TEST_F(KeyPuzzleTest, WarmingsCountOnlyWhenReleasedAtTheEnd)
{
    // Four warmings are asked for and no case gets past two, so the win sequence never starts and
    // disturbs the count.
    TestKey& key = Start(4);
    EXPECT_TRUE(ClickOn("global.key"));
    EXPECT_TRUE(ai::CursorRailIsGrabbed(ResPtr(m_Rail))) << "a click on the key grabs its rail";
    for (uint32_t v : {1u, 2u, 3u})
        Vertex(v);
    Release();
    EXPECT_EQ(1u, key.GetWarmingsDone());

    // `before` and `after` are the vertices passed on either side of an optional bust. `warmings`
    // is the total expected, including the good warming made ahead of each case.
    struct Case {
        const char* what;
        std::vector<uint32_t> before;
        bool busted;
        std::vector<uint32_t> after;
        uint32_t warmings;
    };
    // Vertex 3 is the end. Going back from it or releasing early also loses the earlier warming,
    // hence 0. A bust between the ends only voids the current drag, hence 1: the vertex 3 that
    // follows earns nothing. A bust at either end does no harm, and a repeated vertex 3 counts
    // once, hence 2.
    const Case cases[] = {
        {"back from the end to vertex 2", {1, 2, 3}, false, {2}, 0},
        {"released early", {1, 2}, false, {}, 0},
        {"off the rail between the ends", {1, 2}, true, {3}, 1},
        {"off the rail at the start", {}, true, {1, 2, 3}, 2},
        {"off the rail at the end", {1, 2, 3}, true, {}, 2},
        {"through the end and on", {1, 2, 3, 3}, false, {}, 2},
    };
    for (const Case& c : cases) {
        // One good warming first, then the case.
        key.Reset();
        Drag({1, 2, 3});
        EXPECT_TRUE(ClickOn("global.key"));
        for (uint32_t v : c.before)
            Vertex(v);
        if (c.busted)
            Busted();
        for (uint32_t v : c.after)
            Vertex(v);
        Release();
        EXPECT_EQ(c.warmings, key.GetWarmingsDone()) << c.what;
    }
}

TEST_F(KeyPuzzleTest, TheLastWarmingOpensAClickWindowThatSolvesThePuzzle)
{
    TestKey& key = Start(2);
    EXPECT_FALSE(ClickOn("global.face")) << "the face waits for the warmings";
    bool stop = false;
    EXPECT_TRUE(ClickOn("global.fake", &stop)) << "the fake hotspot swallows the clicks near the rail";
    EXPECT_TRUE(stop);
    Drag({1, 2, 3});
    Drag({1, 2, 3});
    EXPECT_TRUE(m_Win->Playing());
    EXPECT_FALSE(ClickOn("global.key")) << "the key rests while the panels play";
    PlayOut(*m_Win);
    EXPECT_TRUE(m_Wait->Playing());
    EXPECT_EQ(0u, ExitRefusals(3)) << "unsolved, the exit goes ahead whatever the others said";

    // This click lands while the wait video plays, which is the only time the face accepts one.
    EXPECT_TRUE(ClickOn("global.face"));
    EXPECT_TRUE(Won());
    EXPECT_EQ(Lines{"6/1/30"}, TakeRequests());
    EXPECT_EQ(4u, ExitRefusals(3)) << "solved, the exit gives way to the change";
    EXPECT_FALSE(ClickOn("global.face")) << "one click solves";
    (void)key;
}

TEST_F(KeyPuzzleTest, AMissedWindowResetsAndASolvedPuzzleStaysInert)
{
    TestKey& key = Start(1);
    Drag({1, 2, 3});
    PlayOut(*m_Win);
    PlayOut(*m_Wait);
    EXPECT_TRUE(m_Reset->Playing());
    EXPECT_FALSE(ClickOn("global.face")) << "the window closed with the wait video";
    PlayOut(*m_Reset);
    EXPECT_EQ(0u, key.GetWarmingsDone());
    EXPECT_TRUE(ClickOn("global.key")) << "back to the start";
    // Ends the grab begun by the click above. No vertex was passed, so nothing is won.
    Release();
    EXPECT_FALSE(Won());

    TestKey::ms_deactivations = 0;
    Leave();
    EXPECT_EQ(1, TestKey::ms_deactivations) << "the derived class's own deactivation runs";
    m_Logic.clear();
    // Set before Start, so that the key finds the puzzle already solved when its context is
    // entered.
    ai::VariableSetValue(ResPtr("global.key_won"), true);
    Start(1);
    for (const char* hotspot : {"global.key", "global.face", "global.fake"})
        EXPECT_FALSE(ClickOn(hotspot)) << hotspot;
    for (uint32_t v : {1u, 2u, 3u})
        Vertex(v);
    Release();
    // With one warming required, the full drag above would have started this video on an unsolved
    // key.
    EXPECT_FALSE(m_Win->Playing());
}

} // namespace
} // namespace ai_logic_test
