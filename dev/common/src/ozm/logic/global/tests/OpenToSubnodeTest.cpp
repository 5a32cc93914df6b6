/*
 * Puts the openers that lead from a panel into its sub-node through clicks and rail drags, and
 * checks the video frame shown, whether the way in is enabled, the hand shown and the game
 * variables. A test builds an init text, passes it to AddLogic and calls Enter; most then run one
 * Frame, because the start state is applied on that first frame. Clicks and rail moves are sent as
 * signals, and PlayOut carries a started video to its stop. The slide, the rails and the variables
 * are shared by the opener and the checks, so the steps inside a test depend on their order.
 */
#include "RailVideoWorld.h"

#include <ozm_ai_global/AiFullRailOpenToSubnode.h>
#include <ozm_ai_global/AiGroupRailOpenToSubnode.h>
#include <ozm_ai_global/AiOpenToSubnode.h>
#include <ozm_ai_global/AiRailOpenToSubnode.h>
#include <ozm_ai_global/Init.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/Variable.h>

namespace ai_logic_test {
namespace {

// The openers over the panel's ten-frame video "slide" (key frames "half"
// at 3, "open" at 5, "half_closed" at 7), the rails "lever" (opening) and
// "knob" (closing) with their hotspots, and the sub-node's hotspot "door".
class OpenToSubnodeTest : public RailVideoWorld {
protected:
    // The base world is set up first because m_Slide, used for the key frames below, comes from
    // it. The user controls are in place before a test adds its opener, so a grab can change their
    // contextual state and the test can read it back through m_Controls.
    void SetUp() override
    {
        RailVideoWorld::SetUp();
        ai::InitAi_global();
        m_Controls = static_cast<ai::AiUserControls*>(ai::AiUserControls::Create());
        Add(new ai::AiResource(m_Controls), "user_controls");
        Keyframe(*m_Slide, "half", 3);
        Keyframe(*m_Slide, "open", 5);
        Keyframe(*m_Slide, "half_closed", 7);
        // The tests address these two as global.state.game.can_open_to_subnode and
        // global.state.game.drawer_open. Opening is allowed by default; a test that wants it
        // forbidden switches the first one off itself.
        GameVariable("can_open_to_subnode", true);
        GameVariable("drawer_open", false);
        Square("door");
        Square("lever_grip", 60.0f);
        Square("knob_grip", 70.0f);
    }
    // A click offered to the resource's click signal; whether it was taken.
    static bool ClickOn(const char* name)
    {
        bool handled = false;
        bool stop = false;
        ai::GeometryGetSignalCursorClick(ai::ResPtr(name)).EmitUntilStopped(
            tavik::Resource::GetResource(name), handled, stop);
        // A taken click must also stop the signal, and a refused one must let it go on to other
        // listeners. Checking this here lets the callers look at the return value alone.
        EXPECT_EQ(handled, stop);
        return handled;
    }
    // The way in counts as open when the sub-node's hotspot is enabled, whatever the video shows
    // at that moment.
    static bool DoorOpen()
    {
        ai::ResPtr door("global.door");
        return ai::GeometryIsEnable(door);
    }
    static void SetVariable(const char* name, bool value) { ai::VariableSetValue(ai::ResPtr(name), value); }
    static bool Enabled(const char* name)
    {
        ai::ResPtr handle(name);
        return ai::GeometryIsEnable(handle);
    }
    static bool Variable(const char* name)
    {
        bool value = false;
        ai::VariableGetValue(ai::ResPtr(name), value);
        return value;
    }
    // Sets the node the player is said to come from, which the openers compare with m_subnodeName.
    // It has to be set before Enter, since the comparison decides the start state.
    static void CameFrom(const char* node)
    {
        ai::VariableSetValue(ai::ResPtr("global.state.game.last_node"), oxa::BasicString(node));
    }
    // Frames count from 1, so a closed panel at rest gives 1 and the key frame "open" gives 5.
    uint32_t Current() { return ai::VideoGetCurrentFrame(m_SlideHandle); }
    // The rail pulled to its last vertex, as dragging it there does.
    static void PullToEnd(tavik::RailResource& rail)
    {
        ai::ResPtr handle(&rail);
        ai::CursorRailSetControlPointPosition(handle, 1.0f);
        // The signal is emitted by hand, after the position is set, so that the opener finds the
        // rail at 1.0 when it hears of vertex 2. It reacts within this call, without a frame in
        // between.
        rail.m_SignalControlPointAtVertex.Emit(&rail, 2u, 1.0f);
    }

    // Read for the state that a grab or a release leaves behind: 5 for a vertical drag, 6 for a
    // sideways one, 4 after a release.
    ai::AiUserControls* m_Controls = nullptr;
};

// One "name(type, value)" line per member. The key frame is addressed below its video, so
// "slide.open" is the key frame set at frame 5 in SetUp.
const char* const kPanelInit = "m_panel(string, global.p)\nm_video(string, global.p.states.slide)\n"
                               "m_videoKeyframeOpen(string, global.p.states.slide.open)\n"
                               "m_subnodeHotspot(string, global.door)\nm_subnodeName(string, w6_z01_n031)\n";

// Follows the plain opener through one visit: no answer before the first frame, a refused click
// while opening is forbidden, one accepted click, and the video stopping at the open key frame
// instead of its last frame.
TEST_F(OpenToSubnodeTest, AClickOnThePanelPlaysTheOpeningAndThenOpensTheWayIn)
{
    AddLogic("AiOpenToSubnode", "drawer", kPanelInit);
    Enter();
    EXPECT_FALSE(DoorOpen());
    EXPECT_FALSE(ClickOn("global.p")) << "the click waits for the first frame";
    Frame(16);
    EXPECT_EQ(m_Slide, m_Panel->GetCurrentState());
    EXPECT_EQ(1u, Current());
    EXPECT_EQ(ai::CollisionPrecision(2), ai::GeometryGetCollisionPrecision(ai::ResPtr("global.p")));

    // Forbidden: the click goes on, and nothing plays.
    SetVariable("global.state.game.can_open_to_subnode", false);
    EXPECT_FALSE(ClickOn("global.p"));
    EXPECT_FALSE(m_Slide->Playing());
    SetVariable("global.state.game.can_open_to_subnode", true);

    EXPECT_TRUE(ClickOn("global.p"));
    EXPECT_TRUE(m_Slide->Playing());
    // The opening already runs, so a second click is refused and cannot start it over.
    EXPECT_FALSE(ClickOn("global.p")) << "one opening";
    PlayOut(*m_Slide);
    EXPECT_EQ(5u, Current());
    EXPECT_TRUE(Object<ai::AiOpenToSubnode>("drawer").IsOpened());
    EXPECT_TRUE(DoorOpen());

    // Leaving opens the way again for the next node, whatever it was.
    SetVariable("global.state.game.can_open_to_subnode", false);
    // Called directly, without leaving the node, so that the change of the variable is the work of
    // this call alone.
    Object<ai::AiOpenToSubnode>("drawer").OnDesactivate();
    EXPECT_TRUE(Variable("global.state.game.can_open_to_subnode"));
}

// The last node equals m_subnodeName, so the first frame starts the closing part of the video. It
// runs to the last frame, after which the opener is neither closing nor opened and a click opens
// it as on a first visit.
TEST_F(OpenToSubnodeTest, BackFromTheSubnodeTheClosingPlaysAndAClickOpensAgain)
{
    CameFrom("w6_z01_n031");
    AddLogic("AiOpenToSubnode", "drawer", kPanelInit);
    Enter();
    Frame(16);
    auto& drawer = Object<ai::AiOpenToSubnode>("drawer");
    EXPECT_TRUE(drawer.IsClosing());
    EXPECT_TRUE(m_Slide->Playing());
    // Clicks are refused while the closing still plays.
    EXPECT_FALSE(ClickOn("global.p"));
    PlayOut(*m_Slide);
    EXPECT_EQ(ai::VideoGetLastFrame(m_SlideHandle), Current());
    EXPECT_FALSE(drawer.IsClosing());
    EXPECT_FALSE(drawer.IsOpened());
    EXPECT_FALSE(DoorOpen());
    EXPECT_TRUE(ClickOn("global.p"));
    PlayOut(*m_Slide);
    EXPECT_TRUE(DoorOpen());
}

TEST_F(OpenToSubnodeTest, TheLastNodeIsComparedExactly)
{
    // Near misses of w6_z01_n031: a change of case, a trailing blank or one missing character is
    // enough to keep the closing from starting.
    for (const char* last : {"W6_Z01_N031", "w6_z01_n031 ", "", "w6_z01_n03"}) {
        CameFrom(last);
        AddLogic("AiOpenToSubnode", "drawer", kPanelInit);
        Enter();
        Frame(16);
        EXPECT_FALSE(Object<ai::AiOpenToSubnode>("drawer").IsClosing()) << '"' << last << '"';
        Leave();
    }
}

std::string RailInit(bool closingRail, bool openKeyframe, const char* extra = "")
{
    // Without a closing rail both the second hotspot and the second rail are NULL, so the two
    // always go together. Without an open key frame its value stays empty and the video has no
    // stop before its end. The extra text goes last and has to bring its own line end. A false
    // m_isHorizontalGrab asks for the vertical hand, state 5.
    return std::string("m_panel(string, global.p)\nm_video(string, global.p.states.slide)\n") +
           "m_videoKeyframeOpen(string, " + (openKeyframe ? "global.p.states.slide.open" : "") + ")\n" +
           "m_videoKeyframeHalfOpened(string, global.p.states.slide.half)\n" +
           "m_videoKeyframeHalfClosed(string, global.p.states.slide.half_closed)\n" +
           "m_subnodeHotspot(string, global.door)\n" +
           "m_railHotspot[0](string, global.lever_grip)\n" +
           "m_railHotspot[1](string, " + (closingRail ? "global.knob_grip" : "NULL") + ")\n" +
           "m_rail[0](string, global.lever)\n" + "m_rail[1](string, " + (closingRail ? "global.knob" : "NULL") +
           ")\n" + "m_subnodeName(string, w6_z01_n031)\nm_returnSpeed(f32, 0.5)\nm_isHorizontalGrab(bool, false)\n" +
           extra;
}

// Goes through a whole cycle with two rails. Each rail covers one stretch of the video by hand, 1
// to 3 for opening and 5 to 7 for closing, and reaching its end lets the video play the remaining
// stretch by itself. The grips take turns: at rest just one of them is enabled.
TEST_F(OpenToSubnodeTest, TheOpeningRailDrivesTheVideoAndItsEndPlaysTheRestThenTheClosingRailClosesIt)
{
    AddLogic("AiRailOpenToSubnode", "lid", RailInit(true, true));
    Enter();
    Frame(16);
    auto& lid = Object<ai::AiRailOpenToSubnode>("lid");
    ai::ResPtr leverGrip("global.lever_grip");
    ai::ResPtr knobGrip("global.knob_grip");
    EXPECT_TRUE(ai::GeometryIsEnable(leverGrip));
    EXPECT_FALSE(ai::GeometryIsEnable(knobGrip));
    EXPECT_FALSE(DoorOpen());

    // Forbidden: the click goes on, but the way in is shut all the same.
    SetVariable("global.state.game.can_open_to_subnode", false);
    EXPECT_FALSE(ClickOn("global.lever_grip"));
    EXPECT_FALSE(ai::CursorRailIsGrabbed(m_LeverHandle));
    SetVariable("global.state.game.can_open_to_subnode", true);

    EXPECT_TRUE(ClickOn("global.lever_grip"));
    EXPECT_TRUE(ai::CursorRailIsGrabbed(m_LeverHandle));
    EXPECT_EQ(5u, m_Controls->GetContextualState()) << "the vertical drag's hand";
    ai::CursorRailSetControlPointPosition(m_LeverHandle, 0.5f);
    EXPECT_EQ(2u, Current()) << "half of frames 1 to 3";

    // Let go early: back to 0 and still closed.
    ai::CursorRailRelease(m_LeverHandle);
    // End is where the rail is heading, so this checks that the way back to 0 has begun without
    // waiting for it to arrive.
    EXPECT_FLOAT_EQ(0.0f, m_Lever->GetInterpolator().End());
    EXPECT_FALSE(lid.IsOpened());
    EXPECT_FALSE(DoorOpen());

    // No frame has run since the release, so this click grabs the rail while it is still on its
    // way back.
    EXPECT_TRUE(ClickOn("global.lever_grip"));
    PullToEnd(*m_Lever);
    EXPECT_FALSE(ai::CursorRailIsGrabbed(m_LeverHandle)) << "released at its last vertex";
    EXPECT_FALSE(ai::GeometryIsEnable(leverGrip));
    EXPECT_TRUE(m_Slide->Playing());
    PlayOut(*m_Slide);
    EXPECT_EQ(5u, Current()) << "played on to the open key frame";
    EXPECT_TRUE(lid.IsOpened());
    EXPECT_TRUE(DoorOpen());
    EXPECT_TRUE(ai::GeometryIsEnable(knobGrip));
    EXPECT_FALSE(ai::GeometryIsEnable(leverGrip));

    // The closing rail drives frames 5 to 7, then the rest plays.
    EXPECT_TRUE(ClickOn("global.knob_grip"));
    EXPECT_FALSE(DoorOpen()) << "shut while the rail moves";
    ai::CursorRailSetControlPointPosition(m_KnobHandle, 0.5f);
    // The rail's half maps to 5 + 0.5 * (7 - 5) = 6.
    EXPECT_EQ(6u, Current());
    PullToEnd(*m_Knob);
    PlayOut(*m_Slide);
    EXPECT_FALSE(lid.IsOpened());
    EXPECT_FALSE(DoorOpen());
    EXPECT_TRUE(ai::GeometryIsEnable(leverGrip));
    EXPECT_FALSE(ai::GeometryIsEnable(knobGrip));

    lid.OnDesactivate();
    EXPECT_TRUE(Variable("global.state.game.can_open_to_subnode"));
}

// Two things are left out at once, the closing rail and the open key frame. The rail's last vertex
// still starts the rest of the video, and the opening grip is disabled afterwards although no
// other grip takes its place.
TEST_F(OpenToSubnodeTest, OneRailWithoutAnOpenKeyFramePlaysToTheEndAndCannotBeClosed)
{
    AddLogic("AiRailOpenToSubnode", "lid", RailInit(false, false));
    Enter();
    Frame(16);
    EXPECT_TRUE(ClickOn("global.lever_grip"));
    PullToEnd(*m_Lever);
    PlayOut(*m_Slide);
    EXPECT_EQ(ai::VideoGetLastFrame(m_SlideHandle), Current()) << "no open key frame: to the video's end";
    EXPECT_TRUE(Object<ai::AiRailOpenToSubnode>("lid").IsOpened());
    EXPECT_TRUE(DoorOpen());
    EXPECT_FALSE(Enabled("global.lever_grip")) << "nothing left to drag";
}

TEST_F(OpenToSubnodeTest, TheRailClassesStartOpenComingBackAndTheGroupAlsoByItsVariable)
{
    struct Case {
        const char* logicClass;
        const char* cameFrom;
        bool groupOpen;
        bool startsOpen;
    };
    // Rows two and four differ only in the class: the variable opens the group opener and leaves
    // the plain rail opener closed. Rows four and five differ only in the variable. Coming back
    // from the sub-node opens both classes even with the variable off.
    const Case cases[] = {
        {"AiRailOpenToSubnode", "w6_z01_n031", false, true},
        {"AiRailOpenToSubnode", "w6_z01_n020", true, false},
        {"AiGroupRailOpenToSubnode", "w6_z01_n031", false, true},
        {"AiGroupRailOpenToSubnode", "w6_z01_n020", true, true},
        {"AiGroupRailOpenToSubnode", "w6_z01_n020", false, false},
    };
    for (const Case& c : cases) {
        CameFrom(c.cameFrom);
        SetVariable("global.state.game.drawer_open", c.groupOpen);
        // Drops the logic of the round before, as the next one is added under the same name,
        // "lid".
        m_Logic.clear();
        AddLogic(c.logicClass, "lid", RailInit(false, true, "m_railOpen(string, global.state.game.drawer_open)\n"));
        Enter();
        Frame(16);
        const std::string label = std::string(c.logicClass) + " from " + c.cameFrom;
        EXPECT_EQ(c.startsOpen, DoorOpen()) << label;
        // An opener that starts open has its opening grip disabled, since there is nothing left to
        // pull.
        EXPECT_EQ(!c.startsOpen, Enabled("global.lever_grip")) << label;
        if (c.startsOpen) {
            EXPECT_EQ(5u, Current()) << "one rail: the panel shows the open frame; " << label;
        }
        Leave();
    }
}

TEST_F(OpenToSubnodeTest, EveryOpenerAnswersTheGrabOfAnyRail)
{
    AddLogic("AiRailOpenToSubnode", "lid", RailInit(false, true));
    Enter();
    // RailInit(false, true) gives this opener no closing rail, so the knob is foreign to it. The
    // grab still sets the hand, and does so before a first frame has run.
    ai::CursorRailGrab(m_KnobHandle, true);
    EXPECT_EQ(5u, m_Controls->GetContextualState());
}

std::string FullRailInit()
{
    // There is one rail and no key frame here, because the rail covers the whole video by itself.
    // m_open names the variable that keeps the state between visits, and a true m_isHorizontalGrab
    // asks for the sideways hand, state 6.
    return "m_panel(string, global.p)\nm_video(string, global.p.states.slide)\nm_subnodeHotspot(string, global.door)\n"
           "m_railHotspot(string, global.lever_grip)\nm_rail(string, global.lever)\n"
           "m_subnodeName(string, w6_z01_n031)\nm_isHorizontalGrab(bool, true)\n"
           "m_open(string, global.state.game.drawer_open)\n";
}

TEST_F(OpenToSubnodeTest, TheFullRailSnapsToItsNearerEndAndKeepsTheStateInItsVariable)
{
    AddLogic("AiFullRailOpenToSubnode", "cover", FullRailInit());
    Enter();
    Frame(16);
    auto& cover = Object<ai::AiFullRailOpenToSubnode>("cover");
    EXPECT_FALSE(DoorOpen());
    EXPECT_TRUE(ClickOn("global.lever_grip"));
    EXPECT_EQ(6u, m_Controls->GetContextualState()) << "the sideways drag's hand";
    // The rail's end maps to the frame before the last one: with a last frame of 10, position 1.0
    // shows 9.
    const uint32_t last = ai::VideoGetLastFrame(m_SlideHandle) - 1;
    ai::CursorRailSetControlPointPosition(m_LeverHandle, 1.0f);
    EXPECT_EQ(last, Current());

    struct Case {
        float at;
        bool open;      // after the release
        float target;   // where the rail is sent; -1 when it stays
    };
    // The order of the cases counts. A release at exactly 0.5 keeps the state of the case before
    // and sends the rail nowhere, so 0.5 stays open after 0.7 and stays closed after 0.3.
    for (const Case c : {Case{0.7f, true, 1.0f}, Case{0.5f, true, -1.0f}, Case{0.3f, false, 0.0f},
                         Case{0.5f, false, -1.0f}, Case{0.9f, true, 1.0f}}) {
        // Lets the rail finish the way the previous case sent it on; otherwise that movement would
        // disturb the new position and the check that the rail stays. The limit of 100 frames
        // keeps a rail that never settles from hanging the test.
        for (int i = 0; i < 100 && ai::CursorRailIsMoving(m_LeverHandle); ++i)
            Frame(40);
        ai::CursorRailSetControlPointPosition(m_LeverHandle, c.at);
        // The position travels with the signal, and the opener decides from it in this call: the
        // hand, the door and the variable are checked without a frame in between.
        m_Lever->m_SignalReleased.Emit(m_Lever, c.at);
        EXPECT_EQ(4u, m_Controls->GetContextualState());
        EXPECT_EQ(c.open, cover.IsOpened()) << c.at;
        EXPECT_EQ(c.open, DoorOpen()) << c.at;
        EXPECT_EQ(c.open, Variable("global.state.game.drawer_open")) << c.at;
        if (c.target >= 0.0f)
            EXPECT_FLOAT_EQ(c.target, m_Lever->GetInterpolator().End()) << c.at;
        else
            EXPECT_FALSE(ai::CursorRailIsMoving(m_LeverHandle)) << c.at;
    }

    // Forbidden: the click goes on.
    SetVariable("global.state.game.can_open_to_subnode", false);
    // The loop only emitted the released signal, so the rail itself is let go here before the
    // refused click is tried.
    ai::CursorRailRelease(m_LeverHandle);
    EXPECT_FALSE(ClickOn("global.lever_grip"));
    cover.OnDesactivate();
    EXPECT_TRUE(Variable("global.state.game.can_open_to_subnode"));
}

TEST_F(OpenToSubnodeTest, TheFullRailStartsOpenFromItsVariable)
{
    SetVariable("global.state.game.drawer_open", true);
    AddLogic("AiFullRailOpenToSubnode", "cover", FullRailInit());
    ai::ResPtr door("global.door");
    // Shut by hand, so that the checks below tell apart what Enter leaves alone and what the first
    // frame opens.
    ai::GeometryEnable(door, false);
    Enter();
    EXPECT_FALSE(DoorOpen()) << "the way in waits for the first frame";
    Frame(16);
    EXPECT_TRUE(Object<ai::AiFullRailOpenToSubnode>("cover").IsOpened());
    EXPECT_TRUE(DoorOpen());
    // Rail and video have to agree at the start, or the first drag would make the picture jump:
    // 1.0 on the rail goes with the frame before the last.
    EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetControlPointPosition(m_LeverHandle));
    EXPECT_EQ(ai::VideoGetLastFrame(m_SlideHandle) - 1, Current());
}

} // namespace
} // namespace ai_logic_test
