// The frame every world-4 and world-5 node class stands on, held to the
// plug-ins' rules: the connection registry's order, re-enabling and
// replacing, pause and resume, the hotspot connector, the init reader's
// order, and handler errors reported where they arise.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_live_action.h>
#include <ozm_ai_w4/w4_ring_bell.h>

#include <ozm_ai_worldkit/HotspotConnect.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/GeometryUserData.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/UserData.h>
#include <ozm_aisdk/Video.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using TwoLevels = oxa::Signal<oxa::DescArg1<void, uint32_t>, 2>;

// A bare ai::Ai whose handlers write a tag to the log, so that the order and number of calls can
// be compared as a list. It serves both as the owner of the connections and as their receiver.
class Listener : public ai::Ai {
public:
    void A(uint32_t) { log.push_back("a"); }
    void B(uint32_t) { log.push_back("b"); }
    void C(uint32_t) { log.push_back("c"); }
    void Valued(uint32_t, uint32_t value) { log.push_back("v" + std::to_string(value)); }
    // Sets handled and leaves the stop flag as it came, so a handled click proves that this slot
    // was reached.
    void Click(tavik::Resource*, bool& handled, bool&) { handled = true; }
    std::vector<std::string> Emit(TwoLevels& signal)
    {
        // Cleared first, so the returned copy holds the calls of this one emission.
        log.clear();
        signal.Emit(0u);
        return log;
    }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST(FrameRegistryTest, LaterConnectionsRunFirstInTheirLevelAndAReconnectReEnablesOnce)
{
    TwoLevels signal;
    // Declared after the signal and therefore destroyed before it, so the signal still exists
    // while the node goes away with its connections.
    Listener node;
    // C is connected first but at level 1, so it runs after the two at the default level. Within
    // that level the later connection wins: B before A, which gives b, a, c.
    node.Connect(signal, &node, &Listener::C, 1);
    node.Connect(signal, &node, &Listener::A);
    node.Connect(signal, &node, &Listener::B);
    EXPECT_EQ((Log{"b", "a", "c"}), node.Emit(signal));
    node.DisableConnection(signal, &node, &Listener::A);
    EXPECT_EQ((Log{"b", "c"}), node.Emit(signal));
    // A is put at the front of its level, not back in its old place behind B, and it is not added
    // a second time: the log goes from b, c to a, b, c.
    node.Connect(signal, &node, &Listener::A);
    EXPECT_EQ((Log{"a", "b", "c"}), node.Emit(signal)) << "re-enabled: first of its level, and once";
    node.EnableConnection(signal, &node, &Listener::A);
    EXPECT_EQ((Log{"a", "b", "c"}), node.Emit(signal)) << "enabling an enabled one moves nothing";
    // The signal and the method are the same as for A, but the receiver is another object, so
    // neither call may find the connection made for the node.
    Listener other;
    node.DisableConnection(signal, &other, &Listener::A);
    node.EnableConnection(signal, &other, &Listener::A);
    EXPECT_EQ((Log{"a", "b", "c"}), node.Emit(signal)) << "a connection never made is left alone";
}

TEST(FrameRegistryTest, PauseAndResumeKeepADisabledConnectionDisabled)
{
    TwoLevels signal;
    Listener node;
    node.Connect(signal, &node, &Listener::A);
    node.Connect(signal, &node, &Listener::B);
    // Disabled before the pause, so that resuming has to tell a connection stopped by the pause
    // from one the node had switched off itself.
    node.DisableConnection(signal, &node, &Listener::B);
    node.ResPause();
    EXPECT_EQ(Log{}, node.Emit(signal));
    node.ResResume();
    EXPECT_EQ(Log{"a"}, node.Emit(signal));
    node.DisableAll();
    EXPECT_EQ(Log{}, node.Emit(signal));
    // Unlike ResResume(), this also brings back B, which was disabled on its own earlier.
    node.EnableAll();
    Log both = node.Emit(signal);
    // Sorted because this check is about which handlers run, not about their order after
    // EnableAll().
    std::sort(both.begin(), both.end());
    EXPECT_EQ((Log{"a", "b"}), both) << "enable-all enables every one";
}

TEST(FrameRegistryTest, AValueConnectionIsReplacedNeverReEnabled)
{
    TwoLevels signal;
    Listener node;
    node.ConnectWithUserData(signal, &node, &Listener::Valued, 1u);
    EXPECT_EQ(Log{"v1"}, node.Emit(signal));
    node.DisableUserDataConnection(signal, &node, &Listener::Valued);
    // Had the disabled connection been enabled again, the log would show v1; had a second one been
    // added beside it, a later EnableAll() could bring both back. The single v2 shows the new
    // value in use.
    node.ConnectWithUserData(signal, &node, &Listener::Valued, 2u);
    EXPECT_EQ(Log{"v2"}, node.Emit(signal)) << "one slot, the new value, enabled";
    // The replacement works on an enabled connection as well: v2 does not run beside v3.
    node.ConnectWithUserData(signal, &node, &Listener::Valued, 3u);
    EXPECT_EQ(Log{"v3"}, node.Emit(signal));
}

class FrameBenchTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w4_z02_n020");
        ai::InitAi_w4();
    }
};

// The enter and leave connections live in the node's registry: what the
// node disables, the hand stops following. An existing user data is kept.
TEST_F(FrameBenchTest, TheHotspotConnectorFollowsTheCursorThroughTheNodesRegistry)
{
    ContextTable node("w4_z02_n050");
    node.Add("spot", "geometry");
    Describe(node);
    Describe(ContextTable("w4_z02_n020"));
    Enter("w4_z02_n050");
    ResPtr spot("w4_z02_n050.spot");
    ai::AiUserControls& controls = ai::AiUserControls::GetInstance();
    Listener listener;
    ai::ConnectHotspot(listener, spot, &Listener::Click, 4);
    // The hotspot was described without user data, so this object comes from the first
    // ConnectHotspot(). The pointer is kept to show that the second call changes the cursor state
    // from 4 to 9 in the same object.
    ozm_base::Object* const data = ai::UserDataHolderGetUserData(spot);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(4u, static_cast<ai::GeometryUserData*>(data)->GetContextualCursorState());
    ai::ConnectHotspot(listener, spot, &Listener::Click, 9);
    EXPECT_EQ(data, ai::UserDataHolderGetUserData(spot)) << "the user data is reused";
    EXPECT_EQ(9u, static_cast<ai::GeometryUserData*>(data)->GetContextualCursorState());

    // Counts by resource pointer and does not stop at the first match, so a hotspot entered twice
    // would show as 2. The connector was called twice above, and one enter must still give 1.
    auto under = [&controls, &spot] {
        const auto& resources = controls.GetResourcesUnderCursor();
        return std::count_if(resources.begin(), resources.end(),
                             [&spot](const ResPtr& r) { return ResPtr(r).GetPtr() == spot.GetPtr(); });
    };
    ai::GeometryGetSignalCursorEnter(spot).Emit(spot.GetPtr());
    EXPECT_EQ(1, under());
    ai::GeometryGetSignalCursorLeave(spot).Emit(spot.GetPtr());
    EXPECT_EQ(0, under());
    // The leave before this emptied the list, so an entry found after the next enter could come
    // only from a connection that is still active.
    listener.DisableAll();
    ai::GeometryGetSignalCursorEnter(spot).Emit(spot.GetPtr());
    EXPECT_EQ(0, under()) << "disabled with the node";
    // Brings the click connection back along with the cursor ones, so that the click below can
    // reach Listener::Click.
    listener.EnableAll();
    EXPECT_TRUE(ClickDirect("w4_z02_n050.spot").handled);
    // The widget and the neither cases are the user controls' own tests;
    // here the connector's fallback without the service takes the click.
}

TEST_F(FrameBenchTest, InitFilesAreReadStrictlyInOrder)
{
    ContextTable shared("shared");
    // Described without init text: the values under test come from the ReadInit() calls in the
    // loop. The bell is described in "shared" but looked up under "global".
    shared.Add("w4_ring_bell", "ai", {{"class", "w4_ring_bell"}});
    Describe(ContextTable("global").Add("state.mainage_general.is_shaman_n20", "variable", {{"type", "bool"}}));
    Describe(shared);
    ai::w4_ring_bell& bell = Logic<ai::w4_ring_bell>("global.w4_ring_bell");
    const KeyTable keys = {{"m_isShamanN20", "string", "global.state.mainage_general.is_shaman_n20"},
                           {"m_timeBeforeRingBellMin", "u32", "100"},
                           {"m_timeBeforeRingBellMax", "u32", "200"},
                           {"m_timeBeforeRingBellLastMin", "u32", "300"},
                           {"m_timeBeforeRingBellLastMax", "u32", "400"},
                           {"m_timeBeforeStartSound", "u32", "50"},
                           {"m_commandBlock", "string", "global.bell"}};
    // The minimum and maximum are the limits allowed for the ring timer's tick, and the block is
    // the name the command block must end up with.
    struct Case {
        std::string text;
        uint32_t minimum, maximum;
        std::string block;
    };
    // In the swapped case the minimum meets the entry of the maximum and falls back to 4500, then
    // the maximum meets the entry of the minimum and falls back to 5000. In the short case the
    // minimum is read as 7 and the maximum stays at 5000, so the tick may lie anywhere between 7
    // and 5000.
    const Case cases[] = {
        {InitFile(keys).Text(), 100, 200, "global.bell"},
        // Swapped: each entry at the cursor has another key, so both take
        // their defaults, and everything after them still reads.
        {InitFile(keys).Swap("m_timeBeforeRingBellMin", "m_timeBeforeRingBellMax").Text(), 4500, 5000, "global.bell"},
        // Short: the members after the end keep their defaults.
        {"m_isShamanN20(string, global.state.mainage_general.is_shaman_n20)\nm_timeBeforeRingBellMin(u32, 7)\n", 7,
         5000, "NULL"},
        // A text entry of three parameters (its type and two values) gives
        // the two values joined by one comma.
        {InitFile(keys).Override("m_commandBlock", "global, bell").Text(), 100, 200, "global,bell"},
    };
    for (const Case& c : cases) {
        // One bell serves all the cases, so a read must also reset what the text leaves out: the
        // short case expects "NULL" although the cases before it read "global.bell".
        ReadInit(bell, c.text);
        // Must follow the read, since the tick checked below has to lie within the limits just
        // read. It is a value from a range, so the test checks bounds and not one number.
        bell.OnActivate();
        EXPECT_GE(bell.GetRingTimer().GetTick(), c.minimum) << c.text;
        EXPECT_LE(bell.GetRingTimer().GetTick(), c.maximum) << c.text;
        EXPECT_STREQ(c.block.c_str(), bell.GetCommandBlock().GetName()) << c.text;
    }
}

// A name that resolves to nothing fails the handler that uses it: reported
// under the class, the emission and the run go on.
TEST_F(FrameBenchTest, AHandlerErrorIsReportedAtItsSlotAndTheRunGoesOn)
{
    // Set up before anything can fail, so that it catches the reports made during the run.
    oxa::test::DebuggerCapture capture;
    Describe(ContextTable("global").Add("state.live_action_main_age.ilvanne_dead", "variable", {{"type", "bool"}}));
    ContextTable node("w4_z02_n050");
    node.Add("seen", "variable", {{"type", "bool"}, {"value", "true"}})
        .Add("p", "panel", {{"states", "a:4"}})
        .Add("logic", "ai", {{"class", "w4_live_action"}, {"init", "m_firstTimeInNodeVariable(string, w4_z02_n050.seen)\n"}});
    Describe(node);
    Enter("w4_z02_n050");
    auto& scene = Logic<ai::w4_live_action>("w4_z02_n050.logic");
    scene.AddScene(ResPtr("w4_z02_n050.p"), ResPtr("w4_z02_n050.p.states.a"));
    // The node has no child of this name, yet adding it raises nothing; the error comes when the
    // hotspot is used.
    scene.AddHotspot(ResPtr("w4_z02_n050.nowhere"));
    scene.ReadySequence();
    // Called from the test itself, with no signal slot around it, so the exception arrives here.
    // During the run below the same error must end up as a report and not leave Run().
    EXPECT_THROW(scene.StartSequence(ai::w4_live_action::MODE_PLAIN), oxa::Exception) << "a direct call raises";
    Run(20);
    EXPECT_TRUE(capture.Contains("Resource not found: w4_z02_n050.nowhere")) << capture.Text();
    EXPECT_EQ("w4_z02_n050", CurrentNode());
    // A few more frames after the report: an exception leaving the loop now would fail the test.
    Run(5);
}

} // namespace
} // namespace ai_bench
