/*
 * Plays the animals of world 5's zone 1, and the node that leaves for world 1, on a test bench
 * with scripted random draws. A key table serves twice: it becomes the init file of the logic
 * under test and is then compared with the keys that logic read. The tests enter a node, run
 * frames until named videos end, and check which panels show or play. Because draws are used up in
 * the order the videos end, the video lengths chosen here decide which animal gets which number.
 */
#include "Landings.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w5/Init.h>
#include <ozm_ai_w5/w5_z01.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kClap1 = "global.state.welkmoor_general.clap1";
constexpr const char* kClap2 = "global.state.welkmoor_general.clap2";
constexpr const char* kInStudy = "global.state.live_action_welkmoor.ilvanne_in_study";
constexpr const char* kInGarden = "global.state.live_action_welkmoor.ilvanne_in_garden";

// Holds the node under test in m_Node, so that the helpers take paths relative to it. The two
// plain nodes are a neutral place to leave to between entries, w5_z01_n030, and the target of node
// 110's transition, w1_z01_n310.
class AnimalsTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w5_z01_n030");
        ai::InitAi_w5();
        Describe(w5::LandingGlobals());
        Describe(ContextTable("global")
                     .Add("state.welkmoor_general.clap1", "variable", {{"type", "bool"}})
                     .Add("state.welkmoor_general.clap2", "variable", {{"type", "bool"}})
                     .Add("state.live_action_welkmoor.ilvanne_in_study", "variable", {{"type", "bool"}})
                     .Add("state.live_action_welkmoor.ilvanne_in_garden", "variable", {{"type", "bool"}}));
        for (const char* node : {"w5_z01_n030", "w1_z01_n310"})
            Describe(ContextTable(node).Add("node", "ai", {{"class", "BenchNode"}}));
    }
    template <class Node>
    Node& EnterNode(const std::string& node, const std::string& logicClass, const KeyTable& keys, ContextTable table)
    {
        // Set before anything else, since At, Visible, Playing and State all resolve their paths
        // against it.
        m_Node = node;
        Describe(table.Add("logic", "ai", {{"class", logicClass}, {"init", InitFile(keys).Text()}}));
        Enter(node);
        return Logic<Node>(node + ".logic");
    }
    ResPtr At(const std::string& path) const { return ResPtr((m_Node + "." + path).c_str()); }
    bool Visible(const std::string& geometry) const
    {
        ResPtr handle = At(geometry);
        return ai::GeometryIsVisible(handle);
    }
    bool Playing(const std::string& video) const { return ai::VideoIsPlaying(At(video)); }
    tavik::Resource* State(const std::string& panel) const
    {
        return At(panel).Cast<tavik::PanelResource>()->GetCurrentState();
    }
    // Frames until the video has played through.
    void PlayOut(const std::string& video)
    {
        // A fatal failure in a helper ends the helper alone: the test goes on after it, and the
        // message names the video that did not finish within 200 frames.
        ASSERT_TRUE(RunUntil([&] { return !Playing(video); }, 200)) << video;
    }

    std::string m_Node;
};

// The order matters: entries 0 to 4 are the panels, 5 to 9 their videos, 10 the longest and 11 the
// shortest absence. AbsencesBetweenTheirBounds replaces entries 10 and 11 by index.
KeyTable DragonflyKeys()
{
    const std::string n = "w5_z01_n050.";
    KeyTable keys;
    for (int k = 0; k < 5; ++k)
        keys.push_back({"m_libellule_panel[" + std::to_string(k) + "]", "string", n + "fly" + std::to_string(k)});
    for (int k = 0; k < 5; ++k)
        keys.push_back({"m_libellule_panel_state[" + std::to_string(k) + "]", "string",
                        n + "fly" + std::to_string(k) + ".states.v"});
    keys.push_back({"m_libellule_time_max", "u32", "12"});
    keys.push_back({"m_libellule_time_min", "u32", "7"});
    // Videos that play whether seen or not.
    keys.push_back({"m_libellule_panel_state_opt", "u32", "0"});
    return keys;
}

// Resting, a click sends it off and no second click is heard until it has
// come back after its drawn absence; the next click sends it off for good.
TEST_F(AnimalsTest, TheDragonflyFliesOffComesBackAndLeavesForGood)
{
    ContextTable table("w5_z01_n050");
    for (int k = 0; k < 5; ++k)
        table.Add("fly" + std::to_string(k), "panel", {{"states", "v:5"}});
    // Made before the node is entered, so that it is there while the logic reads its init file. An
    // empty comparison afterwards means that the keys read agree with the table.
    KeyLog log;
    auto& fly = EnterNode<ai::w5_z01_n050_libellule>("w5_z01_n050", "w5_z01_n050_libellule", DragonflyKeys(), table);
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(DragonflyKeys()));
    EXPECT_TRUE(Playing("fly0.states.v"));
    // Four times the length of the five-frame video, so a video that did not loop would have
    // stopped by now.
    Run(20);
    EXPECT_TRUE(Playing("fly0.states.v")) << "resting loops";

    // Clicks go to fly0 throughout the test, even while another panel shows the dragonfly: fly0 is
    // its hotspot in all phases. The panels follow its course: fly0 rests, fly1 flies off, fly2
    // comes back, fly3 rests again and fly4 leaves.
    const ClickResult click = ClickDirect("w5_z01_n050.fly0");
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_FALSE(Visible("fly0"));
    EXPECT_TRUE(Playing("fly1.states.v"));
    EXPECT_FALSE(ClickDirect("w5_z01_n050.fly0").handled) << "a second click before it came back";
    {
        // The absence is drawn when the fly-off video ends, not at the click, so the script has to
        // be in place while that video plays out.
        ScriptedDraws draws{0.5f};
        PlayOut("fly1.states.v");
        EXPECT_EQ(0u, draws.Remaining());
    }
    EXPECT_FALSE(Visible("fly1"));
    // 7000 + 0.5 * (12000 - 7000) = 9500: the init file gives seconds, the tick is in
    // milliseconds.
    EXPECT_EQ(9500u, fly.GetReturnTick()) << "7 s plus half of the 5 s more";
    EXPECT_TRUE(fly.IsReturnPending());
    ASSERT_TRUE(RunUntil([&] { return Playing("fly2.states.v"); }, 200, 100));
    EXPECT_TRUE(Visible("fly2"));
    ASSERT_TRUE(RunUntil([&] { return Playing("fly3.states.v"); }, 200));
    EXPECT_TRUE(Visible("fly3"));
    EXPECT_FALSE(Visible("fly2"));
    EXPECT_TRUE(Playing("fly3.states.v"));
    EXPECT_TRUE(ClickDirect("w5_z01_n050.fly0").handled);
    EXPECT_TRUE(Playing("fly4.states.v"));
    EXPECT_FALSE(Playing("fly3.states.v"));
    EXPECT_FALSE(ClickDirect("w5_z01_n050.fly0").handled) << "gone for good";
}

// Absences of the longest lengths are held to the timer's range.
TEST_F(AnimalsTest, AbsencesBetweenTheirBounds)
{
    struct Case {
        const char* min;
        const char* max;
        float raw;
        uint32_t tick;
    };
    // A draw of 0 gives the lower bound, 7000. A draw of 1 stays just under the upper one, 11999
    // and not 12000. In the last case 4294967295 seconds do not fit 32 bits as milliseconds, so
    // the tick is held at the largest value instead of wrapping round to a short absence.
    for (const Case& c : {Case{"7", "12", 0.0f, 7000u}, Case{"7", "12", 1.0f, 11999u},
                          Case{"4294967295", "4294967295", 0.5f, 4294967295u}}) {
        ContextTable table("w5_z01_n050");
        for (int k = 0; k < 5; ++k)
            table.Add("fly" + std::to_string(k), "panel", {{"states", "v:3"}});
        KeyTable keys = DragonflyKeys();
        keys[10].value = c.max;
        keys[11].value = c.min;
        auto& fly = EnterNode<ai::w5_z01_n050_libellule>("w5_z01_n050", "w5_z01_n050_libellule", keys, table);
        ClickDirect("w5_z01_n050.fly0");
        ScriptedDraws draws{c.raw};
        PlayOut("fly1.states.v");
        // One millisecond of slack below the expected tick allows for float rounding; above it
        // there is none.
        EXPECT_GE(fly.GetReturnTick(), c.tick - 1) << c.min << " " << c.raw;
        EXPECT_LE(fly.GetReturnTick(), c.tick) << c.min << " " << c.raw;
        // Leaving makes the next round a fresh entry, which reads the init file with that round's
        // bounds.
        Enter("w5_z01_n030");
    }
}

// The second index picks what a bird does: 0 idles, 1 fidgets, 2 flies away. The twelve panels
// come first, then their twelve videos in the same order.
KeyTable BirdKeys()
{
    const std::string n = "w5_z01_n140.";
    KeyTable keys;
    for (const char* key : {"m_piaf_panel", "m_piaf_panel_state"})
        for (int b = 0; b < 4; ++b)
            for (int v = 0; v < 3; ++v) {
                const std::string panel = n + "bird" + std::to_string(b) + "_" + std::to_string(v);
                keys.push_back({std::string(key) + "[" + std::to_string(b) + "][" + std::to_string(v) + "]", "string",
                                std::string(key) == "m_piaf_panel" ? panel : panel + ".states.v"});
            }
    keys.push_back({"m_clap_stateVariable[0]", "string", kClap1});
    keys.push_back({"m_clap_stateVariable[1]", "string", kClap2});
    keys.push_back({"m_min_time", "u32", "15"});
    keys.push_back({"m_max_time", "u32", "25"});
    keys.push_back({"m_piaf_state_opt", "u32", "3"});
    return keys;
}

// Bird b idles for 4 + 2b frames, so that the birds end their idle videos
// one after the other; fidgets and flights last 20 frames.
ContextTable BirdTable()
{
    ContextTable table("w5_z01_n140");
    for (int b = 0; b < 4; ++b)
        for (int v = 0; v < 3; ++v)
            table.Add("bird" + std::to_string(b) + "_" + std::to_string(v), "panel",
                      {{"states", "v:" + std::to_string(v == 0 ? 4 + 2 * b : 20)}});
    return table;
}

// With a clap open a bird fidgets or, by chance (below 0.3), flies away;
// with both shut every idle video ends in a flight, no draw taken; the
// absence is drawn between the two lengths and the bird comes back idle.
TEST_F(AnimalsTest, BirdsFidgetOrFlyByTheClaps)
{
    // One open clap is enough for the birds to stay. It is set before the node is entered, so the
    // first idle videos already end under it.
    ai::VariableSetValue(ResPtr(kClap1), true);
    KeyLog log;
    auto& birds = EnterNode<ai::w5_z01_n140_piaf>("w5_z01_n140", "w5_z01_n140_piaf", BirdKeys(), BirdTable());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(BirdKeys()));
    EXPECT_FALSE(birds.AreClapsClosed());
    {
        // Birds 0 to 3 end their idle videos in order: 0.2 flies, 0.5
        // fidgets, 0.29 flies, 0.3 fidgets.
        ScriptedDraws draws{0.2f, 0.5f, 0.29f, 0.3f};
        // The idle videos last 4, 6, 8 and 10 frames, so waiting for bird 3 uses up all four
        // draws. The fidgets and flights begun meanwhile last 20 frames and are still playing for
        // the checks below.
        PlayOut("bird3_0.states.v");
        EXPECT_EQ(0u, draws.Remaining());
    }
    EXPECT_TRUE(Playing("bird0_2.states.v"));
    EXPECT_TRUE(Playing("bird1_1.states.v"));
    EXPECT_TRUE(Playing("bird2_2.states.v"));
    EXPECT_TRUE(Playing("bird3_1.states.v"));
    EXPECT_FALSE(Visible("bird0_0"));
    {
        // Bird 0's flight ends first, then bird 1's fidget (again), then
        // bird 2's flight.
        ScriptedDraws draws{0.0f, 0.5f, 0.5f};
        PlayOut("bird2_2.states.v");
    }
    EXPECT_FALSE(Visible("bird0_2"));
    // Absences lie between 15000 and 25000. Bird 0 drew 0.0 and gets 15000; bird 2 drew 0.5 and
    // gets 15000 + 0.5 * 10000 = 20000. The 0.5 between them went to bird 1, for which it means
    // another fidget.
    EXPECT_EQ(15000u, birds.GetAbsenceTick(0));
    EXPECT_EQ(20000u, birds.GetAbsenceTick(2));
    ASSERT_TRUE(RunUntil([&] { return Playing("bird0_0.states.v"); }, 200, 100));
    EXPECT_TRUE(Visible("bird0_0"));

    // Both claps shut: the next idle end is a flight, without a draw.
    ai::VariableSetValue(ResPtr(kClap1), false);
    // An empty script: Taken stays at 0 if the flight follows from the shut claps alone.
    ScriptedDraws none;
    PlayOut("bird0_0.states.v");
    EXPECT_TRUE(birds.AreClapsClosed());
    EXPECT_TRUE(Playing("bird0_2.states.v"));
    EXPECT_EQ(0u, none.Taken());
}

// The node is a parameter because two nodes have a gecko: node 160, where it is tested by itself,
// and node 110, whose own keys come on top.
KeyTable GeckoKeys(const std::string& node)
{
    return {{"m_GeckoPanel", "string", node + ".gecko"},
            {"m_GeckoWaitVideo", "string", node + ".gecko.states.wait"},
            {"m_GeckoFuitVideo", "string", node + ".gecko.states.flee"},
            {"m_GeckoHereRandom", "f32", "0.5"}};
}

ContextTable GeckoTable(const std::string& node)
{
    return ContextTable(node).Add("gecko", "panel", {{"states", "wait:4 flee:4"}});
}

// Present when the draw falls below the chance, waiting in a loop and
// fleeing at a click; absent otherwise, with no hotspot and no state set.
TEST_F(AnimalsTest, TheGeckoIsThereByChanceAndFlees)
{
    {
        // Presence is decided on entry, and 0.49 is just below the chance of 0.5. The draw of
        // exactly 0.5 further down must count as absent, which pins the comparison as strictly
        // below.
        ScriptedDraws draws{0.49f};
        KeyLog log;
        auto& gecko = EnterNode<ai::w5_z01_n160>("w5_z01_n160", "w5_z01_n160", GeckoKeys("w5_z01_n160"),
                                                 GeckoTable("w5_z01_n160"));
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(GeckoKeys("w5_z01_n160")));
        EXPECT_TRUE(gecko.IsGeckoHere());
    }
    EXPECT_EQ(At("gecko.states.wait").GetPtr(), State("gecko"));
    const ClickResult click = ClickDirect("w5_z01_n160.gecko");
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_EQ(At("gecko.states.flee").GetPtr(), State("gecko"));
    EXPECT_TRUE(Playing("gecko.states.flee"));
    ResPtr panel = At("gecko");
    // A fleeing gecko no longer takes clicks, so the flight can't be started twice.
    EXPECT_FALSE(ai::GeometryIsEnable(panel));

    // The node is left first, so that the second entry builds its logic anew and draws again.
    Enter("w5_z01_n030");
    ScriptedDraws draws{0.5f};
    auto& absent = EnterNode<ai::w5_z01_n160>("w5_z01_n160", "w5_z01_n160", GeckoKeys("w5_z01_n160"),
                                              GeckoTable("w5_z01_n160"));
    EXPECT_FALSE(absent.IsGeckoHere());
    EXPECT_EQ(nullptr, State("gecko"));
    EXPECT_FALSE(ClickDirect("w5_z01_n160.gecko").handled);
}

KeyTable Node110Keys()
{
    KeyTable keys = {{"m_ilvanneInStudy_variable", "string", kInStudy},
                     {"m_ilvanneInGarden_variable", "string", kInGarden},
                     {"m_clap1Open_variable", "string", kClap1},
                     {"m_clap2Open_variable", "string", kClap2},
                     {"m_TransitionPanel", "string", "w5_z01_n110.exit"},
                     {"m_TransitionVideo", "string", "w5_z01_n110.exit.states.go"},
                     {"m_TransitionSpeed", "f32", "0.5"}};
    // Node 110 reads the gecko's keys as well as its own, and the comparison in the test needs
    // both sets.
    for (const InitKey& key : GeckoKeys("w5_z01_n110"))
        keys.push_back(key);
    return keys;
}

// Node 110 moves the character from the garden to the study; with both
// claps shut it leaves for world 1 on its first frame when transitions are
// allowed, with one open it stays.
TEST_F(AnimalsTest, NodeOneTenLeavesForWorldOneWhileBothClapsAreShut)
{
    struct Case {
        bool clap2;
        bool canTransit;
        bool leaves;
    };
    Describe(ContextTable("shared").Add("global_sun_glare", "geometry"));
    // Clap 1 is not set in this test, so clap 2 alone decides whether both are shut. The cases are
    // an open clap, shut claps without leave to transit, and shut claps with it.
    for (const Case& c : {Case{true, true, false}, Case{false, false, false}, Case{false, true, true}}) {
        const std::string what = std::to_string(c.clap2) + std::to_string(c.canTransit);
        ai::VariableSetValue(ResPtr(kClap2), c.clap2);
        ai::VariableSetValue(ResPtr("global.state.game.can_transit"), c.canTransit);
        // Set again in each round, because the entry itself swaps the two flags and the checks
        // below would otherwise pass on the values left by the round before.
        ai::VariableSetValue(ResPtr(kInGarden), true);
        ai::VariableSetValue(ResPtr(kInStudy), false);
        KeyLog log;
        auto& node = EnterNode<ai::w5_z01_n110>("w5_z01_n110", "w5_z01_n110", Node110Keys(),
                                               GeckoTable("w5_z01_n110").Add("exit", "panel", {{"states", "go:4"}}));
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(Node110Keys())) << what;
        EXPECT_TRUE(Variable<bool>(kInStudy)) << what;
        EXPECT_FALSE(Variable<bool>(kInGarden)) << what;
        // The result of the wait is not checked here: if the node never leaves, the comparison of
        // the current node below fails and names the case. The cases that stay run 100 frames to
        // give a wrong departure time to show.
        if (c.leaves)
            RunUntil([] { return CurrentNode() != "w5_z01_n110"; }, 400);
        else
            Run(100, 50);
        EXPECT_EQ(c.leaves ? "w1_z01_n310" : "w5_z01_n110", CurrentNode()) << what;
        ResPtr glare("shared.global_sun_glare");
        // The glare follows the claps and not the departure: it is hidden in the second case too,
        // where the node stays. It belongs to the shared context, so it can still be asked after
        // the node was left.
        EXPECT_EQ(c.clap2, ai::GeometryIsVisible(glare)) << what;
        if (!c.leaves) {
            // With the claps shut the transition is made even when it may not run yet; with one
            // open there is none. The node's logic is asked only in the rounds that stay, as the
            // reference belongs to the node that was entered.
            EXPECT_EQ(c.clap2, node.CurrentTransition() == nullptr) << what;
        }
        Enter("w5_z01_n030");
    }
}

// Without the shared sun glare (a context that lacks it) the node still
// leaves for world 1 instead of failing before its transition is made.
TEST_F(AnimalsTest, NodeOneTenLeavesWithoutTheSunGlare)
{
    // The shared context is not described here, which is the point of the test. The claps and
    // can_transit are not set either, so the departure relies on their starting values in the
    // fixture.
    EnterNode<ai::w5_z01_n110>("w5_z01_n110", "w5_z01_n110", Node110Keys(),
                               GeckoTable("w5_z01_n110").Add("exit", "panel", {{"states", "go:4"}}));
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w1_z01_n310"; }, 400));
}

} // namespace
} // namespace ai_bench
