/*
 * Runs the node logic ai::w1_z06_n020 on the test bench: a lever is clicked, taken over by a
 * cursor rail, pulled and let go, and the effect on the chamber is read back. The fixture
 * describes a small context whose panels, rail and key frames bear the names found in the init
 * text, enters it and hands the test the live logic object. Time moves when a test calls Step, Run
 * or RunUntil, and the lever and chamber movements take several updates. Two global variables, the
 * stored open flag and the last node, carry state into an entry, and leaving or pausing the node
 * writes the flag back.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z06.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

// One string serves as context name, as prefix of the resource paths and as class of the ai
// resource, so the three stay in step.
constexpr const char* kChamberLeverNode = "w1_z06_n020";
constexpr const char* kChamberLeverOpen = "global.state.welkmoor_general.z06_linking_chamber_opened";
constexpr const char* kChamberLeverLastNode = "global.state.game.last_node";
// Lever video A's key frames: grab from F00 to F01, the rail between F01
// and F11, the way back up from F11 to F10.
constexpr uint32_t kF00 = 1;
constexpr uint32_t kF01 = 5;
// All four key frames have to fit in the 30 frames that EnterNode gives the lever's state a.
constexpr uint32_t kF10 = 25;
constexpr uint32_t kF11 = 20;

// Rows hold key, type and value text. Their order matters, because ReadsItsKeysInOrder compares it
// with the order in which the logic reads: a new key belongs at the place where it is read. Values
// starting with the node name must match a resource that EnterNode adds.
KeyTable LeverKeys()
{
    const std::string n = std::string(kChamberLeverNode) + ".";
    return {{"m_lever_panel", "string", n + "lever"},
            {"m_lever_panel_state[0]", "string", n + "lever.states.a"},
            {"m_lever_panel_state[1]", "string", n + "lever.states.b"},
            {"m_lever_panel_state_kf[0][0]", "string", n + "kf00"},
            {"m_lever_panel_state_kf[0][1]", "string", n + "kf01"},
            {"m_lever_panel_state_kf[1][0]", "string", n + "kf10"},
            {"m_lever_panel_state_kf[1][1]", "string", n + "kf11"},
            {"m_linking_chamber_panel", "string", n + "chamber"},
            {"m_linking_chamber_panel_state[0]", "string", n + "chamber.states.c0"},
            {"m_linking_chamber_panel_state[1]", "string", n + "chamber.states.c1"},
            {"m_lever_rail", "string", n + "rail"},
            {"m_lever_hotspot", "string", n + "grab"},
            {"m_linking_chamber_openedVariable", "string", kChamberLeverOpen},
            {"m_last_node_variable", "string", kChamberLeverLastNode},
            {"m_h_to_w1_z06_n010", "string", n + "to_n010"}};
}

class ChamberLeverTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z06_n040");
        ai::InitAi_w1();
        Describe(ContextTable("global").Add("state.welkmoor_general.z06_linking_chamber_opened", "variable",
                                            {{"type", "bool"}}));
    }

    // Describes the node anew and returns the logic of this entry, so a test that enters again
    // takes the new reference rather than keeping the old one. The defaults stand for a closed
    // chamber reached from node 40.
    ai::w1_z06_n020& EnterNode(bool open = false, const std::string& lastNode = "w1_z06_n040")
    {
        // Both variables are written before Enter, since the logic decides from them on entry
        // whether the chamber is open.
        ai::VariableSetValue(ResPtr(kChamberLeverOpen), open);
        ai::VariableSetValue(ResPtr(kChamberLeverLastNode), oxa::BasicString(lastNode.c_str()));
        ContextTable table(kChamberLeverNode);
        table.Add("lever", "panel", {{"states", "a:30 b:6"}})
            .Add("chamber", "panel", {{"states", "c0:8 c1:8"}})
            .Add("kf00", "variable", {{"value", std::to_string(kF00)}})
            .Add("kf01", "variable", {{"value", std::to_string(kF01)}})
            .Add("kf10", "variable", {{"value", std::to_string(kF10)}})
            .Add("kf11", "variable", {{"value", std::to_string(kF11)}})
            .Add("rail", "rail")
            .Add("grab", "geometry", {{"distance", "300"}})
            .Add("to_n010", "geometry", {{"distance", "500"}})
            .Add("logic", "ai", {{"class", kChamberLeverNode}, {"init", InitFile(LeverKeys()).Text()}});
        Describe(table);
        Enter(kChamberLeverNode);
        return Logic<ai::w1_z06_n020>(std::string(kChamberLeverNode) + ".logic");
    }
    static ResPtr At(const std::string& name) { return ResPtr((std::string(kChamberLeverNode) + "." + name).c_str()); }
    static bool On(const std::string& name)
    {
        ResPtr geometry = At(name);
        return ai::GeometryIsEnable(geometry);
    }
    // Follows state a, which shows the grab, the pull and a return from a short pull. After a full
    // pull the lever comes back in state b, where this number says nothing about the lever.
    static uint32_t Frame() { return ai::VideoGetCurrentFrame(At("lever.states.a")); }
    static bool Playing(const std::string& video) { return ai::VideoIsPlaying(At(video)); }
    static uint32_t Mode() { return ai::AiUserControls::GetInstance().GetMode(); }
    static float RangeMin()
    {
        // Starting from -1 makes a call that wrote nothing visible: the tests expect 0 or 0.95, so
        // an untouched value fails.
        float min = -1.0f;
        float max = -1.0f;
        ai::CursorRailGetRange(At("rail"), min, max);
        return min;
    }

    // Clicks the lever and lets its grab movement end: the rail holds it.
    void Grab(const ai::w1_z06_n020& node)
    {
        // A failed ASSERT returns from this helper alone, and the calling test goes on. The macros
        // also need a function returning void.
        ASSERT_TRUE(ClickDirect(std::string(kChamberLeverNode) + ".grab").handled);
        ASSERT_TRUE(RunUntil([&] { return node.IsLeverHeld(); }, 100));
    }
    // Lets go through the mouse button, for the time when the grab movement still runs and the
    // rail does not hold the lever yet. PullTo lets go through the rail instead.
    void Release()
    {
        MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_LEFT, tavik::MouseEvent::STATE_RELEASED);
    }
    // Pulls the lever the rail holds to the position and lets go there.
    void PullTo(float position)
    {
        // The Step between placing and releasing gives the logic one update with the lever still
        // held at the new position.
        ai::CursorRailSetControlPointPosition(At("rail"), position);
        Step();
        ai::CursorRailRelease(At("rail"));
    }
    // Stage 0 alone is not enough: after a release short of the bottom the stage is 0 at once,
    // while the lever is still returning and its hotspot is off.
    void SettleUp(const ai::w1_z06_n020& node)
    {
        ASSERT_TRUE(RunUntil([&] { return node.LeverStage() == 0 && !node.IsLeverReturning() && On("grab"); },
                             200));
    }
};

TEST_F(ChamberLeverTest, ReadsItsKeysInOrder)
{
    ai::w1_z06_n020& node = EnterNode();
    // The log is created after the entry, which reads the keys too, so that it records the
    // explicit ReadInit below.
    KeyLog log;
    ReadInit(node, InitFile(LeverKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(LeverKeys()));
}

TEST_F(ChamberLeverTest, PullingToTheBottomOpensThenClosesTheChamber)
{
    ai::w1_z06_n020& node = EnterNode();
    EXPECT_FALSE(On("to_n010"));
    ASSERT_TRUE(ClickDirect(std::string(kChamberLeverNode) + ".grab").handled);
    EXPECT_EQ(4u, Mode());
    ASSERT_TRUE(RunUntil([&] { return node.IsLeverHeld(); }, 100));
    EXPECT_EQ(kF01, Frame()) << "the grab movement ends at the rail's start";
    PullTo(1.0f);
    EXPECT_EQ(1u, node.LeverStage());
    EXPECT_TRUE(Playing("chamber.states.c0"));
    EXPECT_FALSE(On("grab"));
    // With the range starting at 0.95 the control point is confined to the bottom of the rail. The
    // start goes back to 0 once the lever is up, which the second pull needs.
    EXPECT_FLOAT_EQ(0.95f, RangeMin());
    ASSERT_TRUE(RunUntil([&] { return node.IsChamberOpen(); }, 200));
    EXPECT_TRUE(On("to_n010"));
    EXPECT_TRUE(Playing("lever.states.b")) << "the lever comes back up";
    SettleUp(node);
    EXPECT_FLOAT_EQ(0.0f, RangeMin());

    // The second pull closes it; the way back to node 10 goes at once.
    Grab(node);
    PullTo(1.0f);
    // The same pull plays c0 on a closed chamber and c1 on an open one.
    EXPECT_TRUE(Playing("chamber.states.c1"));
    EXPECT_FALSE(On("to_n010"));
    ASSERT_TRUE(RunUntil([&] { return !node.IsChamberOpen(); }, 200));
    SettleUp(node);
    EXPECT_FALSE(On("to_n010"));
    // The variable is read after leaving, because leaving the node is what stores the chamber's
    // state.
    Enter("w1_z06_n040");
    EXPECT_FALSE(Variable<bool>(kChamberLeverOpen));
}

TEST_F(ChamberLeverTest, AReleaseShortOfTheBottomSendsTheLeverBackUp)
{
    struct Case {
        float position;
        // Highest frame allowed once the lever is back. The rail spans frames 5 to 20, so position
        // 0.5 is 5 + 0.5 * 15 = 12.5, rounded up to 13.
        uint32_t from;
        const char* what;
    };
    // At the rail's start the lever plays back from F01; anywhere else from
    // where it was let go; both to the top.
    for (const Case& c : {Case{0.0f, kF01, "at F01"}, Case{0.5f, 13, "half way"}}) {
        ai::w1_z06_n020& node = EnterNode();
        Grab(node);
        PullTo(c.position);
        EXPECT_EQ(0u, node.LeverStage()) << c.what;
        EXPECT_TRUE(node.IsLeverReturning()) << c.what;
        EXPECT_FALSE(On("grab")) << c.what;
        EXPECT_TRUE(Playing("lever.states.a")) << c.what;
        EXPECT_FALSE(Playing("chamber.states.c0")) << c.what;
        SettleUp(node);
        EXPECT_LE(Frame(), c.from) << c.what;
        EXPECT_FALSE(node.IsLeverHeld()) << c.what;
        EXPECT_FALSE(node.IsChamberOpen()) << c.what;
        EXPECT_TRUE(ClickDirect(std::string(kChamberLeverNode) + ".grab").handled) << "clickable again: " << c.what;
        Enter("w1_z06_n040");
    }
}

TEST_F(ChamberLeverTest, LettingGoDuringTheGrabMovementReturnsTheLever)
{
    ai::w1_z06_n020& node = EnterNode();
    ASSERT_TRUE(ClickDirect(std::string(kChamberLeverNode) + ".grab").handled);
    EXPECT_FALSE(ClickDirect(std::string(kChamberLeverNode) + ".grab").handled) << "one click until the lever is back";
    Run(4);
    // Makes sure the video has left its first frame; otherwise the release would fall into the
    // case at the end of this test, where nothing has to play back.
    ASSERT_GT(Frame(), kF00);
    Release();
    EXPECT_EQ(0u, Mode());
    EXPECT_TRUE(node.IsLeverReturning());
    SettleUp(node);
    EXPECT_EQ(kF00, Frame());
    EXPECT_FALSE(node.IsLeverHeld());

    // Let go before the video moved: clickable again at once.
    ASSERT_TRUE(ClickDirect(std::string(kChamberLeverNode) + ".grab").handled);
    // No update runs between click and release, so the video still stands on its first frame.
    Release();
    EXPECT_FALSE(node.IsLeverReturning());
    EXPECT_TRUE(On("grab"));
    EXPECT_TRUE(ClickDirect(std::string(kChamberLeverNode) + ".grab").handled);
}

TEST_F(ChamberLeverTest, ArrivingFromTheRoomFindsTheChamberOpen)
{
    struct Case {
        bool stored;
        const char* lastNode;
        bool open;
    };
    // Open means that the flag was stored or that the last node is exactly node 10. The last case
    // starts with node 10's full name and has one more digit, so a comparison of the beginning
    // alone would fail here.
    for (const Case& c : {Case{false, "w1_z06_n010", true}, Case{false, "w1_z06_n040", false},
                          Case{true, "w1_z06_n040", true}, Case{false, "w1_z06_n0100", false}}) {
        ai::w1_z06_n020& node = EnterNode(c.stored, c.lastNode);
        EXPECT_EQ(c.open, node.IsChamberOpen()) << c.lastNode;
        EXPECT_EQ(c.open, On("to_n010")) << c.lastNode;
        Enter("w1_z06_n040");
        // Arriving from node 10 also changes what is stored: the flag went in as false and comes
        // out as true.
        EXPECT_EQ(c.open, Variable<bool>(kChamberLeverOpen)) << c.lastNode;
    }
}

TEST_F(ChamberLeverTest, LeavingWhileTheChamberMovesStoresItsNewState)
{
    ai::w1_z06_n020& node = EnterNode();
    Grab(node);
    PullTo(1.0f);
    // The opening video must still be running here, otherwise the test would merely repeat the
    // case of a finished movement. What gets stored is the state the chamber is moving to.
    ASSERT_TRUE(Playing("chamber.states.c0"));
    Enter("w1_z06_n040");
    EXPECT_TRUE(Variable<bool>(kChamberLeverOpen));
}

TEST_F(ChamberLeverTest, PauseStoresTheChamberAndUpdatesTheSavePoint)
{
    ai::w1_z06_n020& node = EnterNode(true);
    const uint32_t before = ai::AiSaveGame::GetInstance().GetSavePointCount();
    // Overwriting the variable behind the logic's back means that the true read below can come
    // from nothing but the pause.
    ai::VariableSetValue(ResPtr(kChamberLeverOpen), false);
    node.ResPause();
    EXPECT_TRUE(Variable<bool>(kChamberLeverOpen));
    EXPECT_EQ(before + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
}

} // namespace
} // namespace ai_bench
