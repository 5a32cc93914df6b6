/*
 * Runs nodes 40, 50 and 100 of zone 4 one visit at a time, against a global context and a plain
 * node to leave to. The nodes share their state through global variables: node 40 records the
 * player's choice, and node 50 plays the scene that belongs to it and puts her in the garden. The
 * tests set these variables before entering, because the nodes look at them on activation. Look-at
 * ends, cursor entries and markers are sent by hand through their signals, while scenes run to
 * their end by stepping. Each visit closes by entering the plain node, which makes the node write
 * back what it keeps and lets the next entry start afresh.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include "ZoneFourKeys.h"

#include <ozm_ai_w5/w5_z04.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoMarker.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kChoiceHappy = "global.state.live_action_welkmoor.ilvanne_happy_w5_z04_n050";
constexpr const char* kFirst40 = "global.state.live_action_welkmoor.firstTime_w5_z04_n040";
constexpr const char* kFirst50 = "global.state.live_action_welkmoor.firstTime_w5_z04_n050";
constexpr const char* kFirst100 = "global.state.live_action_welkmoor.firstTime_w5_z04_n100";
constexpr const char* kChoiceInGarden = "global.state.live_action_welkmoor.ilvanne_in_garden";
constexpr const char* kCanTransit = "global.state.game.can_transit";
constexpr const char* kSeeGecko = "global.state.personality_test.player_personality_w5_z04_n050_SeeIlvenneGecko";
constexpr const char* kChoiceAway = "w5_z04_n010";

// One table serves twice: its text becomes the node's init data, and its order is the order in
// which the class has to read the keys. Moving a row therefore changes what the key test demands.
KeyTable Node100Keys()
{
    return {{"m_firstTimeInNode90_variable", "string", kFirst100},
            {"m_hotspotTo090", "string", "w5_z04_n100.h_to_w5_z04_n090"}};
}

class ChoiceScenesTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kChoiceAway);
        ai::CreatorRegistry::Instance().Clear();
        // Registered after the clear, which would otherwise drop them. A class that a described
        // node names must be in this list.
        ai::Ai::RegisterCreator("w5_z04_n040", &ai::w5_z04_n040::Create);
        ai::Ai::RegisterCreator("w5_z04_n050", &ai::w5_z04_n050::Create);
        ai::Ai::RegisterCreator("w5_z04_n100", &ai::w5_z04_n100::Create);
        ai::Ai::RegisterCreator("BenchNode", &BenchNode::Create);
        ContextTable global("global");
        // The constants carry the full name, but the table is already called "global", so the
        // first seven characters are cut: "global.state.game" would be added as "state.game".
        for (const char* name : {kChoiceHappy, kFirst40, kFirst50, kFirst100, kChoiceInGarden, kSeeGecko})
            global.Add(std::string(name).substr(std::strlen("global.")), "variable", {{"type", "bool"}});
        global.Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "true"}});
        Describe(global);
        Describe(ContextTable(kChoiceAway));
        Describe(Node40());        Describe(Node50());        Describe(ContextTable("w5_z04_n100")
                     .Add("h_to_w5_z04_n090", "geometry")
                     .Add("logic", "ai", {{"class", "w5_z04_n100"}, {"init", InitFile(Node100Keys()).Text()}}));
        ai::CursorSetPositionCenter();
    }
    static void Set(const char* variable, bool value) { ai::VariableSetValue(ResPtr(variable), value); }
    static bool Var(const char* variable) { return Variable<bool>(variable); }
    static ResPtr Res(const std::string& name) { return ResPtr(name.c_str()); }
    static bool Enabled(const std::string& name)
    {
        ResPtr geometry = Res(name);
        return ai::GeometryIsEnable(geometry);
    }
    static bool Playing(const std::string& state) { return ai::VideoIsPlaying(Res(state)); }
    // Sends the entry signal straight to its listeners without moving the cursor, so an entry can
    // be reported even on a hotspot that is switched off.
    static void CursorEnters(const std::string& hotspot)
    {
        ResPtr geometry = Res(hotspot);
        ai::GeometryGetSignalCursorEnter(geometry).Emit(geometry.GetPtr());
    }
    // The mode as a plain number, to compare with the 0 and 11 the tests expect.
    static uint32_t Mode() { return static_cast<uint32_t>(ai::AiUserControls::GetInstance().GetMode()); }
    static bool HandShown() { return ai::AiUserControls::GetInstance().IsHandShown(); }
};

TEST_F(ChoiceScenesTest, EachClassReadsItsKeysInOrder)
{
    struct Case {
        const char* node;
        KeyTable keys;
    };
    for (const Case& c : {Case{"w5_z04_n040", Node40Keys()}, Case{"w5_z04_n050", Node50Keys()},
                          Case{"w5_z04_n100", Node100Keys()}}) {
        // The log must exist before the node is entered, since the keys are read on the way in. A
        // new one for each class keeps the reads of the previous node out of the comparison, and
        // an empty list means no difference.
        KeyLog log;
        Enter(c.node);
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(c.keys)) << c.node;
        Enter(kChoiceAway);
    }
}

TEST_F(ChoiceScenesTest, NodeFortyRecordsTheLastHotspotEnteredAfterItsScene)
{
    Set(kFirst40, true);
    // The choice starts as true so that an entry on h1 taken too early would show as false.
    Set(kChoiceHappy, true);
    // Closed beforehand, so the open state expected after the scene can come only from the node.
    ai::VariableSetValue(ResPtr(kCanTransit), false);
    Enter("w5_z04_n040");
    Step();
    EXPECT_TRUE(Playing("w5_z04_n040.p_ilv.states.scene"));
    EXPECT_FALSE(Enabled("w5_z04_n040.h0") || Enabled("w5_z04_n040.h1"));
    EXPECT_FALSE(HandShown());
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookat_generic"));
    // Unlike node 50, this node leaves the mode at 0 when the look-at ends.
    EXPECT_EQ(0u, Mode());
    // Before the scene's end an entry is no choice.
    CursorEnters("w5_z04_n040.h1");
    EXPECT_TRUE(Var(kChoiceHappy));

    ASSERT_TRUE(RunUntil([] { return !Var(kFirst40); }, 100));
    EXPECT_TRUE(Enabled("w5_z04_n040.h0") && Enabled("w5_z04_n040.h1"));
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(Variable<bool>(kCanTransit));
    // Entering h0, h1 and h0 gives true, false and true: the choice stays open until the node is
    // left.
    CursorEnters("w5_z04_n040.h0");
    EXPECT_TRUE(Var(kChoiceHappy));
    CursorEnters("w5_z04_n040.h1");
    EXPECT_FALSE(Var(kChoiceHappy)) << "the last entry counts";
    CursorEnters("w5_z04_n040.h0");
    EXPECT_TRUE(Var(kChoiceHappy));
    Enter(kChoiceAway);

    // Later visits leave the choice as it is.
    Enter("w5_z04_n040");
    Step();
    EXPECT_FALSE(Playing("w5_z04_n040.p_ilv.states.scene"));
    CursorEnters("w5_z04_n040.h1");
    EXPECT_TRUE(Var(kChoiceHappy));
}

// The first visit by the choice: the happy scene with the gecko on its
// marker, or the other one; transitions wait for its end.
TEST_F(ChoiceScenesTest, NodeFiftyPlaysTheSceneOfTheChoiceThenPutsHerInTheGarden)
{
    struct Case {
        bool happy;
        const char* scene;
        const char* loop;
    };
    for (const Case& c : {Case{true, "gecko", "happy_loop"}, Case{false, "plain", "plain_loop"}}) {
        SCOPED_TRACE(c.scene);
        const std::string n = "w5_z04_n050.";
        // Everything the previous pass changed is put back, since the variables outlive the visit:
        // the first-time flag has gone false and the garden flag true.
        Set(kFirst50, true);
        Set(kChoiceInGarden, false);
        Set(kChoiceHappy, c.happy);
        Set(kSeeGecko, false);
        ai::VariableSetValue(ResPtr(kCanTransit), true);
        Enter("w5_z04_n050");
        auto& node = Logic<ai::w5_z04_n050>("w5_z04_n050.logic");
        // Taken after activation and before the look-at ends, so it is the node's own limit. The
        // scene then narrows it to −30 and must give this value back.
        const float nodeMinPitch = ai::CameraGetMinPitch();
        EXPECT_FALSE(Variable<bool>(kCanTransit));
        EXPECT_FALSE(Enabled(n + "h0") || Enabled(n + "h1") || Enabled(n + "h2"));
        // The marker is put on her video only for the happy scene; with the other choice there is
        // nothing that could start the gecko.
        EXPECT_EQ(c.happy ? 1u : 0u, node.GetMarkers().GetCount());
        Step();
        EXPECT_TRUE(Playing(n + "p_ilv.states." + c.scene));
        EXPECT_FALSE(HandShown());
        EXPECT_EQ(c.happy, node.SawGecko());
        ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookat_generic"));
        EXPECT_EQ(11u, Mode());
        EXPECT_FLOAT_EQ(-30.0f, ai::CameraGetMinPitch());

        // The gecko runs from the marker at frame 3 of the happy scene.
        ASSERT_TRUE(RunUntil([&] { return ai::VideoGetCurrentFrame(Res(n + "p_ilv.states." + c.scene)) >= 4; }, 100));
        EXPECT_EQ(c.happy, Playing(n + "p_geko.states.run"));

        ASSERT_TRUE(RunUntil([] { return !Var(kFirst50); }, 100));
        EXPECT_TRUE(Enabled(n + "h0") && Enabled(n + "h1"));
        // h2 stays off because she is now in the garden; it opens only on visits where she is
        // away.
        EXPECT_FALSE(Enabled(n + "h2"));
        EXPECT_TRUE(Var(kChoiceInGarden));
        EXPECT_TRUE(Variable<bool>(kCanTransit));
        EXPECT_TRUE(Playing(n + "p_ilv.states." + c.loop));
        EXPECT_TRUE(ai::VideoGetLooping(Res(n + "p_ilv.states." + c.loop)));
        EXPECT_FLOAT_EQ(nodeMinPitch, ai::CameraGetMinPitch());
        EXPECT_TRUE(HandShown());
        EXPECT_EQ(0u, Mode());
        Enter(kChoiceAway);
        // Read after leaving, as the node writes this variable back on deactivation.
        EXPECT_EQ(c.happy, Var(kSeeGecko));
    }
}

TEST_F(ChoiceScenesTest, NodeFiftysLaterVisitsShowHerLoopWhileSheIsInTheGarden)
{
    struct Case {
        bool happy, inGarden;
        const char* playing;
    };
    // The garden flag decides whether a loop plays and the choice decides which one. With her
    // away, the choice makes no difference and h2 is on instead.
    for (const Case& c : {Case{true, true, "happy_loop"}, Case{false, true, "plain_loop"}, Case{true, false, nullptr},
                          Case{false, false, nullptr}}) {
        SCOPED_TRACE(std::string(c.happy ? "happy" : "not happy") + (c.inGarden ? ", in the garden" : ", away"));
        Set(kFirst50, false);
        Set(kChoiceHappy, c.happy);
        Set(kChoiceInGarden, c.inGarden);
        // Written back as read on every deactivation.
        Set(kSeeGecko, true);
        Enter("w5_z04_n050");
        Step();
        // Looks at all four states, so a first-visit scene running beside the loop would also
        // fail. The null check comes first because strcmp must not be given a null pointer.
        for (const char* state : {"gecko", "happy_loop", "plain", "plain_loop"})
            EXPECT_EQ(c.playing != nullptr && std::strcmp(c.playing, state) == 0,
                      Playing(std::string("w5_z04_n050.p_ilv.states.") + state))
                << state;
        EXPECT_EQ(!c.inGarden, Enabled("w5_z04_n050.h2"));
        Enter(kChoiceAway);
        EXPECT_TRUE(Var(kSeeGecko));
    }
}

TEST_F(ChoiceScenesTest, NodeFiftyStartsTheGeckoOnlyOnItsOwnMarker)
{
    Set(kFirst50, true);
    Set(kChoiceHappy, true);
    Enter("w5_z04_n050");
    auto& node = Logic<ai::w5_z04_n050>("w5_z04_n050.logic");
    ResPtr scene = Res("w5_z04_n050.p_ilv.states.gecko");
    // One foreign marker is sent under two similar names on the signal of the right video. The
    // gecko must stay still both times, so arriving on her scene is not enough for a marker to
    // count.
    tavik::VideoMarker other;
    std::strcpy(other.m_Name, "Start_Gekos");
    ai::VideoGetSignalMarker(scene).Emit(scene.GetPtr(), &other);
    std::strcpy(other.m_Name, "start_geko");
    ai::VideoGetSignalMarker(scene).Emit(scene.GetPtr(), &other);
    EXPECT_FALSE(Playing("w5_z04_n050.p_geko.states.run"));
    // Index 0 exists because this is a first visit with the happy choice, which adds exactly one
    // marker.
    ai::VideoGetSignalMarker(scene).Emit(scene.GetPtr(), node.GetMarkers().Get(0));
    EXPECT_TRUE(Playing("w5_z04_n050.p_geko.states.run"));
    // Leaving takes the marker off her video.
    node.OnDesactivate();
    tavik::VideoMarkerList markers;
    scene.Cast<tavik::Video>()->EnumerateMarkers(markers);
    EXPECT_TRUE(markers.empty());
}

// The hotspot is read right after entering, with no step between, so it has to be switched on
// activation. Leaving at the end of each pass makes the next entry read the variable again.
TEST_F(ChoiceScenesTest, NodeHundredOpensItsWayWhenTheVariableIsFalse)
{
    for (const bool held : {true, false}) {
        Set(kFirst100, held);
        Enter("w5_z04_n100");
        EXPECT_EQ(!held, Enabled("w5_z04_n100.h_to_w5_z04_n090")) << held;
        Enter(kChoiceAway);
    }
}

} // namespace
} // namespace ai_bench
