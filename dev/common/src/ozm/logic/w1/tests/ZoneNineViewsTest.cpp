/*
 * Enters nodes of zone nine with three global flags set beforehand and checks what each node then
 * shows. EnterView does the set-up: it writes the flags, describes the resources, enters the node
 * and hands back its logic object. The tests then read visibility, blend alpha, fader limits and
 * the panel's current state. The key tables serve twice, as the init text a node is entered with
 * and as the list its key reads are compared with. Passes of a loop end by entering w1_z09_n030,
 * so that the next EnterView is a new arrival.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z09.h>

#include <ozm_ai_tavik/AiGeometryFader.h>
#include <ozm_ai_tavik/AiSaveGame.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/PanelResource.h>

#include <test_support/DebuggerCapture.h>

#include "GlowFaderInit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

// SetUp describes these three variables in the context "global", there without the "global."
// prefix. The two spellings have to be changed together.
constexpr const char* kZoneNineViewsLamp40 = "global.state.welkmoor_general.z09_n040_lamp_open";
constexpr const char* kZoneNineViewsLamp60 = "global.state.welkmoor_general.z09_n060_lamp_open";
constexpr const char* kZoneNineViewsOnFloor = "global.state.welkmoor_general.necklace_on_ground";

std::string In(const std::string& node, const std::string& name) { return node + "." + name; }

// The order of the rows counts, since ReadKeysInOrder compares the node's reads with this table.
// Here the lamp 60 beam is a pair of geometries, and the fader goes with the pair.
KeyTable FadedBeamNodeKeys()
{
    const std::string n = "w1_z09_n010.";
    return {{"m_lamp60Open_variable", "string", kZoneNineViewsLamp60},
            {"m_lamp60geo[0]", "string", n + "beam"},
            {"m_lamp60geo[1]", "string", n + "beam_glow"},
            {"m_lamp60faders_name", "string", n + "beam_fader"}};
}

// Nodes 020 and 070 share this table and differ only in the path prefix. Each beam is a single
// geometry without a fader, and the one fader named belongs to the necklace.
KeyTable ViewKeys(const std::string& node)
{
    const std::string n = node + ".";
    return {{"m_lamp40Open_variable", "string", kZoneNineViewsLamp40},
            {"m_lamp60Open_variable", "string", kZoneNineViewsLamp60},
            {"m_lamp40geo", "string", n + "beam40"},
            {"m_lamp60geo", "string", n + "beam60"},
            {"m_necklace_panel", "string", n + "necklace"},
            {"m_necklace_panel_state", "string", n + "necklace.states.visible"},
            {"m_necklaceOnGround_variable", "string", kZoneNineViewsOnFloor},
            {"m_necklacefader_name", "string", n + "necklace_fader"}};
}

KeyTable LampKeys(bool day)
{
    const std::string n = "w1_z09_n040.";
    KeyTable keys = {{"m_day", "bool", day ? "true" : "false"},
                     {"m_lampclick_panel", "string", n + "lamp"},
                     {"m_lampclick_cmdblk", "string", n + "on_click"}};
    // By day the table ends after three keys, so a day node is told of no necklace, beam or fader.
    // The click test relies on this when it expects these to stay untouched.
    if (!day)
        keys.insert(keys.end(), {{"m_necklace_panel", "string", n + "necklace"},
                                 {"m_necklace_panel_state", "string", n + "necklace.states.visible"},
                                 {"m_necklaceOnGround_variable", "string", kZoneNineViewsOnFloor},
                                 {"m_lamp40Open_variable", "string", kZoneNineViewsLamp40},
                                 {"m_lamp40geo[0]", "string", n + "beam"},
                                 {"m_lamp40geo[1]", "string", n + "beam_glow"},
                                 {"m_lamp40faders_name", "string", n + "beam_fader"}});
    return keys;
}

KeyTable Node50Keys()
{
    const std::string n = "w1_z09_n050.";
    return {{"m_lamp40Open_variable", "string", kZoneNineViewsLamp40},
            {"m_lamp40geo", "string", n + "beam40"},
            {"m_necklace_panel", "string", n + "necklace"},
            {"m_necklace_panel_state", "string", n + "necklace.states.visible"},
            {"m_necklaceOnGround_variable", "string", kZoneNineViewsOnFloor}};
}

class ZoneNineViewsTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        // The standard node w1_z09_n030 is where the tests go to leave a view. The flags described
        // below get their values in EnterView, anew for each visit.
        MakeStandardGlobal(*this, "w1_z09_n030");
        ai::InitAi_w1();
        Describe(ContextTable("global")
                     .Add("state.welkmoor_general.z09_n040_lamp_open", "variable", {{"type", "bool"}})
                     .Add("state.welkmoor_general.z09_n060_lamp_open", "variable", {{"type", "bool"}})
                     .Add("state.welkmoor_general.necklace_on_ground", "variable", {{"type", "bool"}}));
    }

    // Tests fill this by position: {false, on, false} sets lamp60 alone. As all fields are bool, a
    // changed order would still compile and quietly test other flags.
    struct Flags {
        bool lamp40 = false;
        bool lamp60 = false;
        bool onFloor = false;
    };

    // Enters the node with its class, init keys and the resources every
    // view node may name; faders only when asked.
    template <class Node>
    Node& EnterView(const std::string& node, const KeyTable& keys, const Flags& flags, bool faders = true)
    {
        // The flags are written before the node is entered, because the tests check what it makes
        // of them on arrival.
        ai::VariableSetValue(ResPtr(kZoneNineViewsLamp40), flags.lamp40);
        ai::VariableSetValue(ResPtr(kZoneNineViewsLamp60), flags.lamp60);
        ai::VariableSetValue(ResPtr(kZoneNineViewsOnFloor), flags.onFloor);
        ContextTable table(node);
        table.Add("necklace", "panel", {{"states", "visible:2"}})
            .Add("lamp", "geometry", {{"distance", "300"}})
            .Add("on_click", "block")
            .Add("glow", "geometry", {{"distance", "600"}})
            .Add("necklace_glow", "geometry", {{"distance", "650"}});
        // All four beams are described whichever node is entered; a node uses those that its keys
        // name.
        for (const char* beam : {"beam", "beam_glow", "beam40", "beam60"})
            table.Add(beam, "geometry", {{"distance", "400"}});
        // Without faders the keys still name them, so the node looks for a resource that does not
        // exist. The missing-fader test is built on that.
        if (faders) {
            // The fader's init text names "glow", not "beam_glow". The alpha checked on beam_glow
            // is therefore read from a geometry other than the fader's own.
            table.Add("beam_fader", "ai", {{"class", "AiGeometryFader"}, {"init", FaderInit(In(node, "glow"))}});
            table.Add("necklace_fader", "ai",
                      {{"class", "AiGeometryFader"}, {"init", FaderInit(In(node, "necklace_glow"))}});
        }
        // The logic's class has the same name as the node, so `node` must be a class name too. The
        // template argument only sets the type of the reference returned, and ai::Ai will do where
        // no member of the derived class is needed.
        table.Add("logic", "ai", {{"class", node}, {"init", InitFile(keys).Text()}});
        Describe(table);
        Enter(node);
        return Logic<Node>(In(node, "logic"));
    }
    static bool Visible(const std::string& geometry)
    {
        ResPtr handle(geometry.c_str());
        return ai::GeometryIsVisible(handle);
    }
    static float Alpha(const std::string& geometry)
    {
        ResPtr handle(geometry.c_str());
        return ai::GeometryGetBlendAlpha(handle);
    }
    static ai::AiGeometryFader& Fader(const std::string& path) { return Logic<ai::AiGeometryFader>(path); }
    static bool AmuletShown(const std::string& node)
    {
        // The panel counts as shown when its current state is the very resource at states.visible,
        // compared by address. The cast result is used at once, so the node must have been
        // described by EnterView first.
        return ResPtr(In(node, "necklace").c_str()).Cast<tavik::PanelResource>()->GetCurrentState() ==
               ResPtr(In(node, "necklace.states.visible").c_str()).GetPtr();
    }
    // The faded beam as a lamp's flag says: shown with its glow and the
    // fader's limits, or hidden with all at 0.
    static void ExpectFadedBeam(const std::string& node, bool on, const std::string& what)
    {
        EXPECT_EQ(on, Visible(In(node, "beam"))) << what;
        EXPECT_FLOAT_EQ(on ? 1.0f : 0.0f, Alpha(In(node, "beam_glow"))) << what;
        // 0.25 and 0.75 are the limits of a fader whose light is on. The necklace's fader is
        // checked against the same pair.
        EXPECT_FLOAT_EQ(on ? 0.25f : 0.0f, Fader(In(node, "beam_fader")).AlphaMin()) << what;
        EXPECT_FLOAT_EQ(on ? 0.75f : 0.0f, Fader(In(node, "beam_fader")).AlphaMax()) << what;
    }
};

TEST_F(ZoneNineViewsTest, ReadKeysInOrder)
{
    struct Case {
        std::string node;
        KeyTable keys;
    };
    // Node 040 stands here twice because its night table has seven more keys than its day table.
    const Case cases[] = {{"w1_z09_n010", FadedBeamNodeKeys()}, {"w1_z09_n020", ViewKeys("w1_z09_n020")},
                          {"w1_z09_n070", ViewKeys("w1_z09_n070")}, {"w1_z09_n040", LampKeys(false)},
                          {"w1_z09_n040", LampKeys(true)},         {"w1_z09_n050", Node50Keys()}};
    for (const Case& c : cases) {
        ai::Ai& node = EnterView<ai::Ai>(c.node, c.keys, {});
        // The log starts after the node was entered, so it records just the second reading, which
        // ReadInit makes on the live object.
        KeyLog log;
        ReadInit(node, InitFile(c.keys).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(c.keys)) << c.node;
        Enter("w1_z09_n030");
    }
}

TEST_F(ZoneNineViewsTest, NodeTenFadesLampSixtysBeamByItsFlag)
{
    // Only the lamp 60 flag changes between the passes, so a node that went by lamp 40 would fail
    // the first one.
    for (const bool on : {true, false}) {
        EnterView<ai::w1_z09_n010>("w1_z09_n010", FadedBeamNodeKeys(), {false, on, false});
        ExpectFadedBeam("w1_z09_n010", on, on ? "on" : "off");
        Enter("w1_z09_n030");
    }
}

TEST_F(ZoneNineViewsTest, NodesTwentyAndSeventyShowBeamsAndTheAmuletByTheirFlags)
{
    // Over the three sets each flag is seen both true and false. In the first two the lamps
    // differ, so beams mixed up with each other would be noticed.
    for (const char* node : {"w1_z09_n020", "w1_z09_n070"})
        for (const Flags& f : {Flags{true, false, true}, Flags{false, true, false}, Flags{true, true, false}}) {
            // std::to_string turns a bool into 0 or 1: node 020 with the first set gives
            // "w1_z09_n020 101".
            const std::string what = std::string(node) + " " + std::to_string(f.lamp40) +
                                     std::to_string(f.lamp60) + std::to_string(f.onFloor);
            EnterView<ai::Ai>(node, ViewKeys(node), f);
            EXPECT_EQ(f.lamp40, Visible(In(node, "beam40"))) << what;
            EXPECT_EQ(f.lamp60, Visible(In(node, "beam60"))) << what;
            EXPECT_EQ(f.onFloor, AmuletShown(node)) << what;
            // Not on the floor, the amulet's glow goes out.
            EXPECT_FLOAT_EQ(f.onFloor ? 0.75f : 0.0f, Fader(In(node, "necklace_fader")).AlphaMax()) << what;
            EXPECT_FLOAT_EQ(f.onFloor ? 0.25f : 0.0f, Fader(In(node, "necklace_fader")).AlphaMin()) << what;
            EXPECT_EQ(f.onFloor, Variable<bool>(kZoneNineViewsOnFloor)) << what << ": the flag is left as it is";
            Enter("w1_z09_n030");
        }
}

TEST_F(ZoneNineViewsTest, NodeFiftyShowsLampFortysBeamAndTheAmulet)
{
    // Node 050 has no key for lamp 60, so that flag stays false in both passes.
    for (const Flags& f : {Flags{true, false, true}, Flags{false, false, false}}) {
        EnterView<ai::w1_z09_n050>("w1_z09_n050", Node50Keys(), f);
        EXPECT_EQ(f.lamp40, Visible("w1_z09_n050.beam40"));
        EXPECT_EQ(f.onFloor, AmuletShown("w1_z09_n050"));
        Enter("w1_z09_n030");
    }
}

TEST_F(ZoneNineViewsTest, LampFortysClickStartsItsBlockAndByNightTheBeamFollows)
{
    for (const bool day : {false, true}) {
        const std::string what = day ? "day" : "night";
        // The necklace flag is true in both passes, yet by day the amulet is expected hidden, as
        // the day keys do not name it. Lamp 40 starts off, so that the click has something to
        // change.
        ai::w1_z09_n040& node = EnterView<ai::w1_z09_n040>("w1_z09_n040", LampKeys(day), {false, false, true});
        EXPECT_EQ(!day, AmuletShown("w1_z09_n040")) << what;
        // The day pass compares with this value later, instead of assuming how an untouched beam
        // starts out.
        const bool before = Visible("w1_z09_n040.beam");
        if (!day)
            ExpectFadedBeam("w1_z09_n040", false, what);
        // As the click's block would.
        ai::VariableSetValue(ResPtr(kZoneNineViewsLamp40), true);
        // Emptying the journal first leaves only what the click causes for the check below. The
        // bench's block has no commands of its own, which is why the flag was set by hand.
        GetJournal().Take();
        const ClickResult click = ClickDirect("w1_z09_n040.lamp");
        EXPECT_TRUE(click.handled && click.stop) << what;
        EXPECT_EQ(std::vector<std::string>{"block on_click"}, GetJournal().Take("block")) << what;
        // No frames are run between the click and these checks, so the beam must have followed
        // within the click itself.
        if (!day) {
            EXPECT_TRUE(node.IsLamp40On());
            ExpectFadedBeam("w1_z09_n040", true, what);
        } else {
            EXPECT_EQ(before, Visible("w1_z09_n040.beam")) << "by day the beam is left alone";
        }
        // Earlier visits may have added save points, so the count is compared with its value just
        // before ResPause, which must add exactly one.
        const uint32_t saves = ai::AiSaveGame::GetInstance().GetSavePointCount();
        node.ResPause();
        EXPECT_EQ(saves + 1, ai::AiSaveGame::GetInstance().GetSavePointCount()) << what;
        Enter("w1_z09_n030");
    }
}

TEST_F(ZoneNineViewsTest, AMissingFaderIsReportedAndTheBeamStillShown)
{
    oxa::test::DebuggerCapture capture;
    // The last argument leaves out both faders. The report must name the missing path, and the
    // beam and its glow must come on all the same.
    EnterView<ai::w1_z09_n010>("w1_z09_n010", FadedBeamNodeKeys(), {false, true, false}, false);
    EXPECT_TRUE(capture.Contains("w1_z09_n010.beam_fader"));
    EXPECT_TRUE(Visible("w1_z09_n010.beam"));
    EXPECT_FLOAT_EQ(1.0f, Alpha("w1_z09_n010.beam_glow"));
    Enter("w1_z09_n030");
    // The necklace is off the floor here, the case in which node 020 would set its fader's limits
    // to 0. The capture still runs from the first visit, but this path differs from that one.
    EnterView<ai::Ai>("w1_z09_n020", ViewKeys("w1_z09_n020"), {true, true, false}, false);
    EXPECT_TRUE(capture.Contains("w1_z09_n020.necklace_fader"));
    EXPECT_TRUE(Visible("w1_z09_n020.beam40"));
}

} // namespace
} // namespace ai_bench
