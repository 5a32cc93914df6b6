#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_z03_chest.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>

#include <orvo/RenderTask.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Chest = ai::w3_z03_n050;
using CloseUp = ai::w3_z03_n053;
using UC = ai::AiUserControls;

constexpr const char* kChest = "w3_z03_n050";
constexpr const char* kCloseUp = "w3_z03_n053";
constexpr const char* kChestElsewhere = "w3_z03_n010";
constexpr const char* kBolt = "global.state.w3_chest.bolt";
// The lid's video: 40 frames, open from frame 39 on (its key frame).
constexpr uint32_t kLidOpenFrame = 39;

std::string In(const char* node, const std::string& path) { return std::string(node) + "." + path; }
ResPtr At(const char* node, const std::string& path) { return ResPtr(In(node, path).c_str()); }

// A member's elements under "<key>[i]", naming "<node>.<prefix><i><suffix>".
void AddArray(KeyTable& keys, const std::string& key, int count, const char* node, const std::string& prefix,
              const std::string& suffix = "")
{
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        keys.push_back({key + "[" + n + "]", "string", In(node, prefix + n + suffix)});
    }
}

// Both tables in their readers' order.
KeyTable ChestKeys()
{
    KeyTable keys = {{"m_last_node_variable", "string", "global.state.game.last_node"},
                     {"m_boulon_position_variable", "string", kBolt}};
    AddArray(keys, "m_rail", 2, kChest, "rail");
    AddArray(keys, "m_rail_hotspot", 3, kChest, "h");
    AddArray(keys, "m_panel", 2, kChest, "p");
    AddArray(keys, "m_panel_state", 2, kChest, "p", ".states.move");
    keys.push_back({"m_panel_state_kf", "string", In(kChest, "kf_open")});
    AddArray(keys, "m_panel_inside_chest", 3, kChest, "in");
    AddArray(keys, "m_panel_states_inside_chest", 3, kChest, "in", ".states.s");
    keys.push_back({"m_h_to_w3_z03_n053", "string", In(kChest, "to_closeup")});
    keys.push_back({"m_chest_fps", "u32", "30"});
    keys.push_back({"m_default_layer", "u32", "5"});
    return keys;
}

KeyTable CloseUpKeys()
{
    KeyTable keys = {{"m_boulon_position_variable", "string", kBolt}};
    AddArray(keys, "m_rail", 2, kCloseUp, "rail");
    AddArray(keys, "m_rail_hotspot", 2, kCloseUp, "h");
    AddArray(keys, "m_panel", 2, kCloseUp, "p");
    AddArray(keys, "m_panel_state", 2, kCloseUp, "p", ".states.move");
    const KeyTable rest = {{"m_indice_panel", "string", In(kCloseUp, "clue")},
                           {"m_indice_panel_state", "string", In(kCloseUp, "clue.states.s")},
                           {"m_default_layer_index", "u32", "3"},
                           {"m_equation_terms[0]", "f32", "0.5"},
                           {"m_equation_terms[1]", "f32", "0.25"},
                           {"m_equation_terms[2]", "f32", "0.125"},
                           {"m_equation_terms[3]", "f32", "0.1"}};
    keys.insert(keys.end(), rest.begin(), rest.end());
    return keys;
}

class ChestTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kChestElsewhere);
        ai::InitAi_w3();
        Describe(ContextTable("global").Add("state.w3_chest.bolt", "variable", {{"type", "f32"}}));
        Describe(ContextTable(kChestElsewhere).Add("node", "ai", {{"class", "BenchNode"}}));
        Describe(ContextTable(kChest)
                     .Add("rail0", "rail")
                     .Add("rail1", "rail")
                     .Add("h0", "geometry")
                     .Add("h1", "geometry")
                     .Add("h2", "geometry")
                     .Add("p0", "panel", {{"states", "move:20"}})
                     .Add("p1", "panel", {{"states", "move:40"}})
                     .Add("kf_open", "variable", {{"type", "u32"}, {"value", std::to_string(kLidOpenFrame)}})
                     .Add("in0", "panel", {{"states", "s:21"}})
                     .Add("in1", "panel", {{"states", "s:10"}})
                     .Add("in2", "panel", {{"states", "s:10"}})
                     .Add("to_closeup", "geometry")
                     .Add("logic", "ai", {{"class", kChest}, {"init", InitFile(ChestKeys()).Text()}}));
        Describe(ContextTable(kCloseUp)
                     .Add("rail0", "rail")
                     .Add("rail1", "rail")
                     .Add("h0", "geometry")
                     .Add("h1", "geometry")
                     .Add("p0", "panel", {{"states", "move:20"}})
                     .Add("p1", "panel", {{"states", "move:20"}})
                     .Add("clue", "panel", {{"states", "s:10"}})
                     .Add("logic", "ai", {{"class", kCloseUp}, {"init", InitFile(CloseUpKeys()).Text()}}));
    }
    Chest& EnterChestFrom(const char* from)
    {
        Enter(from);
        Enter(kChest);
        return Logic<Chest>(In(kChest, "logic"));
    }
    CloseUp& EnterCloseUp(float bolt)
    {
        Enter(kChestElsewhere);
        ai::VariableSetValue(ResPtr(kBolt), bolt);
        Enter(kCloseUp);
        return Logic<CloseUp>(In(kCloseUp, "logic"));
    }
    static bool Enabled(const char* node, const std::string& geometry)
    {
        ResPtr handle = At(node, geometry);
        return ai::GeometryIsEnable(handle);
    }
    static uint32_t Frame(const char* node, const std::string& video)
    {
        return ai::VideoGetCurrentFrame(At(node, video));
    }
    static float RangeHigh(const char* node, const std::string& rail)
    {
        float low = -1.0f, high = -1.0f;
        ai::CursorRailGetRange(At(node, rail), low, high);
        return high;
    }
    // The drawing priorities of the panel's render tasks, depth first.
    static std::vector<int32_t> Priorities(const char* node, const std::string& panel)
    {
        std::vector<int32_t> found;
        const std::function<void(nevra::Node*)> walk = [&](nevra::Node* at) {
            if (nevra::Object* object = at->GetObject())
                if (nevra::GeometricInstance* instance = object->GetGeometricInstance())
                    for (uint32_t l = 0; l < instance->GetNumberOfLOD(); ++l)
                        for (uint32_t t = 0; t < instance->GetLOD(l)->GetNumberOfRenderTask(); ++t)
                            found.push_back(instance->GetLOD(l)->GetRenderTask(t)->GetTransparencyPriority());
            for (uint32_t c = 0; c < at->GetChildrenCount(); ++c)
                walk(at->GetChild(c));
        };
        walk(At(node, panel).Cast<tavik::PanelResource>()->GetNode());
        return found;
    }
    // The rail back at its start, its video following.
    bool SlidesBack(const char* node, const std::string& rail)
    {
        return RunUntil([&] { return ai::CursorRailGetControlPointPosition(At(node, rail)) <= 0.0f; }, 300);
    }
    static uint32_t AskToLeave()
    {
        uint32_t world = 3, zone = 3, node = 10, counter = 0;
        UC::GetInstance().m_signalExitSubnode.Emit(world, zone, node, counter);
        return counter;
    }
};

TEST_F(ChestTest, BothNodesReadTheirKeysInOrder)
{
    Chest& chest = EnterChestFrom(kChestElsewhere);
    KeyLog log;
    ReadInit(chest, InitFile(ChestKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(ChestKeys()));
    CloseUp& closeUp = EnterCloseUp(0.0f);
    log.Clear();
    ReadInit(closeUp, InitFile(CloseUpKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(CloseUpKeys()));
}

// Arriving from anywhere but the close-up shows the lid closed and the way
// in shut, even after the lid was left open; the lid dragged to its end
// opens the way, and let go short of it falls back and shuts the way again.
TEST_F(ChestTest, TheLidOpensTheWayOnlyAtTheEndOfItsTravel)
{
    Chest& chest = EnterChestFrom(kChestElsewhere);
    EXPECT_FALSE(chest.IsChestOpen());
    EXPECT_FALSE(Enabled(kChest, "to_closeup"));
    EXPECT_EQ(1u, Frame(kChest, "p1.states.move"));
    EXPECT_EQ(30u, ai::VideoGetFPS(At(kChest, "p1.states.move")));
    EXPECT_EQ(5u, ai::NevraNodeGetLayerIndex(At(kChest, "p1")));

    ASSERT_TRUE(ClickDirect(In(kChest, "h1")).handled);
    Drag(In(kChest, "rail1"), 1.0f);
    EXPECT_EQ(39u, Frame(kChest, "p1.states.move"));
    EXPECT_TRUE(chest.IsChestOpen());
    EXPECT_TRUE(Enabled(kChest, "to_closeup"));

    Drag(In(kChest, "rail1"), 0.5f);
    EXPECT_FALSE(chest.IsChestOpen());
    EXPECT_FALSE(Enabled(kChest, "to_closeup"));
    ASSERT_TRUE(SlidesBack(kChest, "rail1"));
    EXPECT_EQ(1u, Frame(kChest, "p1.states.move"));

    Drag(In(kChest, "rail1"), 1.0f);
    ASSERT_TRUE(Enabled(kChest, "to_closeup"));
    Chest& again = EnterChestFrom(kChestElsewhere);
    EXPECT_FALSE(again.IsChestOpen());
    EXPECT_FALSE(Enabled(kChest, "to_closeup"));
    EXPECT_EQ(1u, Frame(kChest, "p1.states.move"));
}

// Element 0 springs back from anywhere but its start; both element 0's
// hotspots grab its rail.
TEST_F(ChestTest, TheFirstElementSpringsBack)
{
    EnterChestFrom(kChestElsewhere);
    for (const char* hotspot : {"h0", "h2"}) {
        ASSERT_TRUE(ClickDirect(In(kChest, hotspot)).handled) << hotspot;
        Drag(In(kChest, "rail0"), 1.0f);
        EXPECT_EQ(19u, Frame(kChest, "p0.states.move")) << hotspot;
        ASSERT_TRUE(SlidesBack(kChest, "rail0")) << hotspot;
        EXPECT_EQ(1u, Frame(kChest, "p0.states.move")) << hotspot;
    }
    EXPECT_FALSE(Enabled(kChest, "to_closeup"));
}

// Back from the close-up the lid stands open at its key frame with its rail
// at the last vertex, and the bolt inside stands where it was left.
TEST_F(ChestTest, ComingBackFromTheCloseUpShowsTheChestOpenWithTheBolt)
{
    ai::VariableSetValue(ResPtr(kBolt), 0.5f);
    Chest& chest = EnterChestFrom(kCloseUp);
    EXPECT_TRUE(chest.IsChestOpen());
    EXPECT_EQ(kLidOpenFrame, Frame(kChest, "p1.states.move"));
    EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetControlPointPosition(At(kChest, "rail1")));
    EXPECT_FLOAT_EQ(0.5f, chest.GetBoltPosition());
    EXPECT_EQ(11u, Frame(kChest, "in0.states.s"));
}

// Element 1's travel is bounded by t0 b^3 + t1 b^2 + t2 b + t3 of the bolt's
// position b, and wholly free past 0.98; the inner door is drawn in front of
// the bolt until the bolt is clear; a bolt moved and let go sets the new
// bound, and leaving writes where the bolt stands.
TEST_F(ChestTest, TheBoltLimitsTheInnerDoor)
{
    struct Case {
        float bolt;
        float limit;
    };
    const Case cases[] = {{0.0f, 0.1f}, {0.5f, 0.5f * 0.125f + 0.25f * 0.25f + 0.125f * 0.5f + 0.1f},
                          {0.98f, 0.5f * 0.98f * 0.98f * 0.98f + 0.25f * 0.98f * 0.98f + 0.125f * 0.98f + 0.1f},
                          {0.99f, 1.0f}};
    for (const Case& c : cases) {
        CloseUp& closeUp = EnterCloseUp(c.bolt);
        EXPECT_NEAR(c.limit, closeUp.Limit(c.bolt), 1e-5) << c.bolt;
        EXPECT_NEAR(std::min(c.limit, 1.0f), RangeHigh(kCloseUp, "rail1"), 1e-5) << c.bolt;
        EXPECT_FLOAT_EQ(c.bolt, ai::CursorRailGetControlPointPosition(At(kCloseUp, "rail0"))) << c.bolt;
    }

    CloseUp& closeUp = EnterCloseUp(0.0f);
    ASSERT_TRUE(ClickDirect(In(kCloseUp, "h0")).handled);
    Drag(In(kCloseUp, "rail0"), 0.5f, false);
    ASSERT_FALSE(Priorities(kCloseUp, "p1").empty());
    for (int32_t priority : Priorities(kCloseUp, "p1"))
        EXPECT_EQ(CloseUp::kFrontPriority, priority);
    for (int32_t priority : Priorities(kCloseUp, "p0"))
        EXPECT_EQ(CloseUp::kBackPriority, priority);
    Drag(In(kCloseUp, "rail0"), 1.0f);
    for (int32_t priority : Priorities(kCloseUp, "p1"))
        EXPECT_EQ(CloseUp::kBackPriority, priority);
    for (int32_t priority : Priorities(kCloseUp, "p0"))
        EXPECT_EQ(CloseUp::kFrontPriority, priority);
    EXPECT_FLOAT_EQ(1.0f, closeUp.GetBoltPosition());
    EXPECT_EQ(19u, Frame(kCloseUp, "p0.states.move"));
    EXPECT_FLOAT_EQ(1.0f, RangeHigh(kCloseUp, "rail1"));
    Enter(kChestElsewhere);
    EXPECT_FLOAT_EQ(1.0f, Variable<float>(kBolt));
}

// A saved bolt position outside [0, 1] or NaN is held to the range (NaN as
// 0) with a warning, in both nodes, before it places a control point, a
// frame or a bound.
TEST_F(ChestTest, ASavedBoltPositionIsHeldToTheRail)
{
    struct Case {
        float saved;
        float held;
    };
    const Case cases[] = {{1.7f, 1.0f}, {-0.5f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const Case& c : cases) {
        oxa::test::DebuggerCapture capture;
        CloseUp& closeUp = EnterCloseUp(c.saved);
        EXPECT_FLOAT_EQ(c.held, closeUp.GetBoltPosition()) << c.saved;
        EXPECT_FLOAT_EQ(c.held, ai::CursorRailGetControlPointPosition(At(kCloseUp, "rail0"))) << c.saved;
        EXPECT_NEAR(closeUp.Limit(c.held), RangeHigh(kCloseUp, "rail1"), 1e-5) << c.saved;
        EXPECT_TRUE(capture.Contains("outside [0, 1]")) << capture.Text();

        Enter(kChestElsewhere);
        ai::VariableSetValue(ResPtr(kBolt), c.saved);
        Enter(kChest);
        EXPECT_FLOAT_EQ(c.held, Logic<Chest>(In(kChest, "logic")).GetBoltPosition()) << c.saved;
        EXPECT_EQ(c.held > 0.5f ? 20u : 1u, Frame(kChest, "in0.states.s")) << c.saved;
    }
}

// Element 1 let go short of its end plays back closed with its hotspot off
// and the bolt's off while it is handled; both come back at the end, and
// the player stays.
TEST_F(ChestTest, TheInnerDoorLetGoShortOfItsEndPlaysClosed)
{
    CloseUp& closeUp = EnterCloseUp(1.0f);
    EXPECT_EQ(5u, ai::NevraNodeGetLayerIndex(At(kCloseUp, "clue"))) << "the clue two layers past the index";
    ASSERT_TRUE(ClickDirect(In(kCloseUp, "h1")).handled);
    EXPECT_FALSE(Enabled(kCloseUp, "h0"));
    Drag(In(kCloseUp, "rail1"), 0.5f);
    EXPECT_FALSE(closeUp.IsInsideOpen());
    EXPECT_TRUE(ai::VideoIsPlaying(At(kCloseUp, "p1.states.move")));
    EXPECT_FALSE(Enabled(kCloseUp, "h1"));
    EXPECT_EQ(0u, AskToLeave());
    ASSERT_TRUE(RunUntil([] { return !ai::VideoIsPlaying(At(kCloseUp, "p1.states.move")); }, 200));
    EXPECT_TRUE(Enabled(kCloseUp, "h0"));
    EXPECT_TRUE(Enabled(kCloseUp, "h1"));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(At(kCloseUp, "rail1")));
    Run(5);
    EXPECT_EQ(kCloseUp, CurrentNode());
}

// With element 1 open, the request to leave is refused once and turned into
// its closing (the hand hidden, the view still); a second request while it
// plays is refused without starting it again; then the player goes back to
// the chest, which shows open.
TEST_F(ChestTest, LeavingWithTheDoorOpenClosesItFirstThenReturnsToTheChest)
{
    CloseUp& closeUp = EnterCloseUp(1.0f);
    ASSERT_TRUE(ClickDirect(In(kCloseUp, "h1")).handled);
    Drag(In(kCloseUp, "rail1"), 1.0f);
    ASSERT_TRUE(closeUp.IsInsideOpen());
    EXPECT_FALSE(ai::VideoIsPlaying(At(kCloseUp, "p1.states.move")));

    EXPECT_EQ(1u, AskToLeave());
    EXPECT_EQ(UC::GAME_MODE_STATIC, UC::GetInstance().GetMode());
    EXPECT_TRUE(ai::VideoIsPlaying(At(kCloseUp, "p1.states.move")));
    Step();
    const uint32_t frame = Frame(kCloseUp, "p1.states.move");
    EXPECT_EQ(1u, AskToLeave());
    EXPECT_LE(Frame(kCloseUp, "p1.states.move"), frame);
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == kChest; }, 200));
    EXPECT_TRUE(Logic<Chest>(In(kChest, "logic")).IsChestOpen());
    EXPECT_FLOAT_EQ(1.0f, Variable<float>(kBolt));
}

} // namespace
} // namespace ai_bench
