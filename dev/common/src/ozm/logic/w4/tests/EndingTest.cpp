/*
 * Drives the ending node of zone 6 through its visits, lever pulls and endings. The fixture
 * describes the global state, enters the node, and then mostly calls the node's handlers or emits
 * the signals it listens to, in place of a player's input. Results are read back from the panels,
 * videos, geometry, variables and the journal. MakeNode must come before anything that uses
 * Node(), since it is what describes and enters the node. The two closing tests share one
 * sequence: an ending panel, a look, a fade out of the black, then a last fade that requests a
 * menu page.
 */
#include "EndingScene.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_z06_n210.h>

#include <ozm_ai_global/AiSndTransition.h>
#include <ozm_ai_global/Init.h>

#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik_test/FunctionSlot.h>
#include <ozm_tavik/Video.h>

#include <ozm_base/Any.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Ending = ai::w4_z06_n210;

class EndingTest : public Bench {
protected:
    void SetUp() override
    {
        // The bench comes up first, then the standard global context, because the descriptions
        // below add to it.
        Bench::SetUp();
        MakeStandardGlobal(*this, "w6_z01_n021");
        ai::InitAi_global();
        ai::InitAi_w4();
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        // A length of one minute outlasts the frames the tests run, so an ambient count that drops
        // to 0 means the node stopped the sounds.
        snd_test::RecordingEngine::Get().eventLength = 60.0f;
        ContextTable global("global");
        // The node writes the index of the pulled lever here, 0 or 1, so -1 can be told from both
        // and means that none was pulled.
        global.Add(ending_scene::kPulled, "variable", {{"type", "s8"}, {"value", "-1"}})
            .Add("snd_transition", "ai", {{"class", "AiSndTransition"}});
        Describe(global);
        Describe(ending_scene::EndingBlack());
        ContextTable shared("shared");
        // The class lists full names, while a context table wants names relative to its context,
        // so the leading "shared." is cut off.
        for (const char* sound : Ending::kAmbientSounds)
            shared.Add(std::string(sound).substr(std::string("shared.").size()), "sound");
        Describe(shared);
        // The lever test goes to this node to leave the ending node between its two cases.
        Describe(ContextTable("w4_z06_n200"));
        // Started last, so the journal holds nothing of the setup.
        GetJournal().Start();
    }
    void TearDown() override
    {
        GetJournal().Stop();
        Bench::TearDown();
    }

    // Sets the three variables the node's opening depends on, then enters it. They are described
    // before the node is entered, so their values are in place when it activates. On return the
    // node has already run its first frames, so what a test sees is the state after the opening.
    void MakeNode(bool firstVisit, bool dead, uint32_t finalState)
    {
        ContextTable global("global");
        global.Add(ending_scene::kFirstVisit, "variable", {{"type", "bool"}, {"value", firstVisit ? "true" : "false"}})
            .Add(ending_scene::kDead, "variable", {{"type", "bool"}, {"value", dead ? "true" : "false"}})
            .Add(ending_scene::kFinalState, "variable", {{"type", "u32"}, {"value", std::to_string(finalState)}});
        Describe(global);
        Describe(ending_scene::EndingNode());
        Go(ending_scene::kNode);
        Run(2);
    }
    // The sound transition holds a change for its fade: frames until the
    // node is there.
    void Go(const std::string& node)
    {
        // The ASSERT below ends Go alone, not its caller: when the node is not reached within 100
        // frames the test is marked failed but goes on running.
        Enter(node);
        ASSERT_TRUE(RunUntil([&] { return CurrentNode() == node; }, 100)) << node;
    }

    // Looked up at each call and not kept, because a test may leave the node and enter it again.
    static Ending& Node() { return Logic<Ending>(ending_scene::kLogic); }
    static bool Playing(const std::string& video) { return ai::VideoIsPlaying(ResPtr(video.c_str())); }
    // Gives the short name of the current state, such as "v1", or an empty string when the panel
    // has none.
    static std::string PanelState(const std::string& panel)
    {
        auto* resource = ResPtr(ending_scene::N(panel).c_str()).Cast<tavik::PanelResource>();
        tavik::Resource* state = resource->GetCurrentState();
        return state ? state->GetName() : "";
    }
    static bool Enabled(const std::string& geometry)
    {
        ResPtr handle(ending_scene::N(geometry).c_str());
        return ai::GeometryIsEnable(handle);
    }
    static bool Visible(const std::string& geometry)
    {
        ResPtr handle(ending_scene::N(geometry).c_str());
        return ai::GeometryIsVisible(handle);
    }
    // The bulbs in a layer, so that a switch shows.
    static void HangBulbs()
    {
        for (const char* bulb : Ending::kBulbNames)
            ai::NevraNodeSetLayerNodeType(ResPtr(bulb), tavik::Node::LAYER_NODE_GEOMETRY);
    }
    // The sound transition's force flag when the next change is asked for,
    // before the transition handles (and clears) it.
    void WatchForcedStop()
    {
        // Disconnected first, so that a repeated call does not leave the slot connected twice.
        m_ForcedAtRequest.Disconnect();
        ai::ContextGetSignalRequestChange().Connect(m_ForcedAtRequest);
    }
    // Stays false when no change is requested, so expecting true also shows that a request was
    // made. It is declared before the slot whose function writes it, and is therefore destroyed
    // after it.
    bool m_Forced = false;
    tavik_test::FunctionSlot<uint32_t, uint32_t, uint32_t, bool&, bool> m_ForcedAtRequest{
        [this](uint32_t, uint32_t, uint32_t, bool&, bool) {
            m_Forced = ai::AiSndTransition::GetInstance().IsForcingStop();
        }};
    // True when no bulb is left in a layer; a single bulb still in one gives false. Call HangBulbs
    // first, or bulbs that started outside a layer would count as switched.
    static bool BulbsSwitched()
    {
        for (const char* bulb : Ending::kBulbNames)
            if (ai::NevraNodeGetLayerNodeType(ResPtr(bulb)) != tavik::Node::LAYER_NODE_NONE)
                return false;
        return true;
    }
    // Emits the end of a look by name without moving the camera, so a test need not wait for the
    // turn.
    static void LookAtEnded(const char* name) { ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString(name)); }
    // Hands a value straight to the node's fade handler, so a test picks the exact values and need
    // not run the interpolator.
    static void Fade(float value)
    {
        ozm_base::Any any(value);
        Node().OnFadeValue(nullptr, any);
    }
    static float Black() { return ai::WidgetGetAlpha(ResPtr("global.ending_ui.black")); }
    uint32_t AmbientPlaying()
    {
        // Adds up the instances of the ambient sounds, so a sound started twice counts twice.
        uint32_t playing = 0;
        for (const char* sound : Ending::kAmbientSounds)
            playing += SoundInstances(sound);
        return playing;
    }
    // Frames until the video has run to its end.
    bool RunOut(const std::string& video) { return RunUntil([&] { return !Playing(video); }, 400); }
};

TEST_F(EndingTest, ReadsItsKeysInOrder)
{
    MakeNode(false, false, 0);
    // Made after MakeNode, so the reading done when the node was entered is not in the log.
    KeyLog log;
    ReadInit(Node(), InitFile(ending_scene::EndingKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(ending_scene::EndingKeys()));
}

// A first visit: the opening, the node's exits shut, the levers closed
// until the control panel is looked at; each wait of 6 s gives a reminder
// (slot 1, then slot 2 with the bulbs switched, then slot 2 again) and
// shuts the levers.
TEST_F(EndingTest, ANormalVisitOpensTheLeversAndRemindsAWaitingPlayer)
{
    MakeNode(true, false, 0);
    HangBulbs();
    EXPECT_TRUE(Playing(ending_scene::LiveState(0, 0)));
    EXPECT_TRUE(Playing(ending_scene::LiveState(1, 0)));
    EXPECT_FALSE(Variable<bool>(std::string("global.") + ending_scene::kFirstVisit)) << "cleared at the first frame";
    EXPECT_FALSE(Enabled("exit0"));
    EXPECT_FALSE(Enabled("exit1"));
    EXPECT_FALSE(Enabled("grip0"));
    EXPECT_FALSE(Visible("full"));
    EXPECT_TRUE(Visible("globe"));
    EXPECT_FLOAT_EQ(0.0f, Black());

    for (const int slot : {1, 2, 2}) {
        LookAtEnded("lookat_control_panel");
        EXPECT_TRUE(Enabled("grip0"));
        EXPECT_TRUE(Enabled("grip1"));
        EXPECT_EQ(ai::AiUserControls::GAME_MODE_SCREEN_FIXED, ai::AiUserControls::GetInstance().GetMode());
        // 370 frames of 16 ms are 5920 ms, just short of the 6 s wait. The 10 frames after the
        // timer check bring it to 6080 ms, just past it.
        Run(370, 16);
        EXPECT_TRUE(Node().GetWaitTimer().IsStarted()) << "5.9 s";
        Run(10, 16);
        EXPECT_EQ("v" + std::to_string(slot), PanelState("live0")) << slot;
        EXPECT_TRUE(Playing(ending_scene::LiveState(0, slot)));
        EXPECT_TRUE(Playing(ending_scene::LiveState(1, slot)));
        // The third round also expects true, as the bulbs stay switched after the second.
        EXPECT_EQ(slot == 2, BulbsSwitched()) << slot;
        // This is why the loop starts each round with a look: the grips have to be opened again
        // before the next wait.
        EXPECT_FALSE(Enabled("grip0")) << "shut until the next look";
    }
}

// Activated again after its first visit, the node keeps the reminder it
// gave: the next wait plays the second reminder at once.
TEST_F(EndingTest, ALaterActivationKeepsTheRemindersOfTheEarlierOne)
{
    MakeNode(true, false, 0);
    LookAtEnded("lookat_control_panel");
    // 380 frames of 16 ms are 6080 ms, enough for one reminder.
    Run(380, 16);
    EXPECT_TRUE(Node().IsReminderGiven());
    // Both calls go to the same object, with no leaving of the node, so what its members hold is
    // what carries over.
    Node().OnDesactivate();
    Node().OnActivate();
    Run(2);
    EXPECT_TRUE(Node().IsReminderGiven()) << "kept from the previous activation";
    LookAtEnded("lookat_control_panel");
    Run(380, 16);
    // A node that had forgotten the first reminder would show v1 here.
    EXPECT_EQ("v2", PanelState("live0"));
}

// Released short of the end a lever springs back and the wait starts again;
// released at exactly 0 it stays as it is, its grip on.
TEST_F(EndingTest, ALeverLetGoShortOfItsEndSpringsBack)
{
    MakeNode(true, false, 0);
    LookAtEnded("lookat_control_panel");
    bool handled = false, stop = false;
    // The last argument of the rail handlers is the lever's index, here 0.
    Node().OnRailCursorClick(nullptr, handled, stop, 0);
    EXPECT_TRUE(handled);
    EXPECT_FALSE(Node().GetWaitTimer().IsStarted());
    Node().OnRailMove(nullptr, 0.5f, 0);
    // Halfway along the rail shows the frame halfway through the range 1 to 18; the expected frame
    // comes from the same conversion function, so its rounding is not repeated here.
    EXPECT_EQ(ai::VideoPositionToFrameNumber(1, 18, 0.5f), ai::VideoGetCurrentFrame(ResPtr(ending_scene::N("lever0.states.throw").c_str())));
    Node().OnRailRelease(nullptr, 0.5f, 0);
    EXPECT_FALSE(Enabled("grip0")) << "off while it springs back";
    EXPECT_TRUE(ResPtr(ending_scene::N("lever0.states.throw").c_str()).Cast<tavik::Video>()->PlayingReverse());
    EXPECT_TRUE(Node().GetWaitTimer().IsStarted());
    // Still the value from SetUp: a lever let go too early is not recorded.
    EXPECT_EQ(-1, Variable<int8_t>(std::string("global.") + ending_scene::kPulled));
    ASSERT_TRUE(RunOut(ending_scene::N("lever0.states.throw")));
    // The grip comes back once the reversed video has ended, so a few frames are run before
    // looking.
    Run(2);
    EXPECT_TRUE(Enabled("grip0"));

    Node().OnRailCursorClick(nullptr, handled, stop, 1);
    // At 0 there is nothing to spring back from: no video plays, and so nothing would turn the
    // grip on again if the release had shut it.
    Node().OnRailRelease(nullptr, 0.0f, 1);
    EXPECT_TRUE(Enabled("grip1"));
    EXPECT_FALSE(Playing(ending_scene::N("lever1.states.throw")));
}

// A lever pulled to its last vertex lets go by itself; the release records
// it, plays its outcome and shuts both levers once the lever is back. Lever
// 0's outcome ends in the character's death, which opens the node again.
TEST_F(EndingTest, ALeverPulledToItsEndPlaysItsOutcome)
{
    // One lever with the live panel slot its outcome plays and whether the bulbs switch: lever 1
    // plays v3 and leaves them, lever 0 plays v4 and switches them.
    struct Case {
        uint32_t lever;
        int slot;
        bool bulbs;
    };
    // Lever 0 must come last, because the checks after the loop follow its outcome on to the
    // death.
    for (const Case& c : {Case{1, 3, false}, Case{0, 4, true}}) {
        // Leaves the ending node left over from the round before, so that MakeNode enters it
        // afresh. The pulled variable is not reset: the second round has to write 0 over the 1 of
        // the first.
        Go("w4_z06_n200");
        MakeNode(true, false, 0);
        HangBulbs();
        LookAtEnded("lookat_control_panel");
        bool handled = false, stop = false;
        Node().OnRailCursorClick(nullptr, handled, stop, c.lever);
        const ResPtr rail(ending_scene::N("rail" + std::to_string(c.lever)).c_str());
        // An inner vertex must not count as the end. This needs a rail of more than two vertices,
        // or vertex 1 would be the last.
        Node().OnRailVertex(nullptr, 1, 0.5f, c.lever);
        EXPECT_FALSE(Node().IsRailAtEnd()) << c.lever;
        // Vertices count from 0, so the last one is the number of vertices less one.
        Node().OnRailVertex(nullptr, ai::CursorRailGetNumberOfVertices(rail) - 1, 1.0f, c.lever);
        EXPECT_TRUE(Node().IsRailAtEnd()) << c.lever;
        Node().OnRailRelease(nullptr, 1.0f, c.lever);
        EXPECT_EQ(static_cast<int8_t>(c.lever), Variable<int8_t>(std::string("global.") + ending_scene::kPulled)) << c.lever;
        EXPECT_TRUE(Playing(ending_scene::LiveState(0, c.slot))) << c.lever;
        EXPECT_TRUE(Playing(ending_scene::LiveState(1, c.slot))) << c.lever;
        EXPECT_EQ(c.bulbs, BulbsSwitched()) << c.lever;
        EXPECT_FALSE(Node().GetWaitTimer().IsStarted());
        // The levers are shut only after the thrown lever's video has run back, so the grips are
        // checked after it.
        ASSERT_TRUE(RunOut(ending_scene::N("lever" + std::to_string(c.lever) + ".states.throw")));
        Run(2);
        EXPECT_FALSE(Enabled("grip0"));
        EXPECT_FALSE(Enabled("grip1"));
    }
    // Still in the node with lever 0 pulled: the end of v4 is what records the death and starts
    // the looping v5 on the other panel.
    ASSERT_TRUE(RunOut(ending_scene::LiveState(0, 4)));
    Run(2);
    EXPECT_TRUE(Variable<bool>(std::string("global.") + ending_scene::kDead));
    EXPECT_EQ("v5", PanelState("live1"));
    EXPECT_TRUE(ai::VideoGetLooping(ResPtr(ending_scene::LiveState(1, 5).c_str())));
    // The exits open although this was a first visit, which had kept them shut.
    EXPECT_TRUE(Enabled("exit0"));
    EXPECT_TRUE(Enabled("exit1"));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, ai::AiUserControls::GetInstance().GetMode());
}

// The death variable alone picks this opening: the final state is 0 and it is not a first visit.
TEST_F(EndingTest, DeadTheCharacterLoopsAndTheViewTurnsToHer)
{
    MakeNode(false, true, 0);
    EXPECT_FALSE(Visible("live0"));
    EXPECT_TRUE(Playing(ending_scene::LiveState(1, 5)));
    EXPECT_TRUE(ai::VideoGetLooping(ResPtr(ending_scene::LiveState(1, 5).c_str())));
    EXPECT_TRUE(Enabled("exit0")) << "not the first visit";
    // Here the look is the node's own and is run to its end, unlike those ended by LookAtEnded.
    // Free look comes back after it.
    ASSERT_TRUE(RunUntil([this] { return !GetJournal().Take("lookat lookat_dead end").empty(); }, 600));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, ai::AiUserControls::GetInstance().GetMode());
}

// With the final puzzle in state 2 (the death ignored): the state-2 video,
// a fade to black, the ending panel, the black fading out over the ending
// video and its ambient loops, and at the last fade menu 7, the loops
// stopped and the sounds told to stop at the change.
TEST_F(EndingTest, TheFinalStateEndingClosesIntoMenuSeven)
{
    // Both conditions are set to show which one wins: state 2 plays v5 on live0, where the death
    // alone would loop v5 on live1.
    MakeNode(false, true, 2);
    EXPECT_TRUE(Node().IsFinalState2());
    EXPECT_TRUE(Variable<bool>(std::string("global.") + ending_scene::kDead)) << "the variable keeps its value";
    EXPECT_FALSE(Visible("live1"));
    EXPECT_FALSE(Visible("globe"));
    EXPECT_TRUE(Playing(ending_scene::LiveState(0, 5)));
    ASSERT_TRUE(RunOut(ending_scene::LiveState(0, 5)));
    Run(2);
    EXPECT_TRUE(Node().IsEndingPending());
    Fade(0.5f);
    EXPECT_FLOAT_EQ(0.5f, Black());
    // The step needs a value above 0.99, so 0.99 itself sets the black but leaves the ending panel
    // hidden, and the 1.0 after it shows the panel.
    Fade(0.99f);
    EXPECT_FALSE(Visible("full")) << "exactly 0.99 does not step";
    Fade(1.0f);
    EXPECT_TRUE(Visible("full"));
    EXPECT_EQ("after_final", PanelState("full"));
    ASSERT_TRUE(RunUntil([this] { return !GetJournal().Take("lookat lookat_full end").empty(); }, 600));
    EXPECT_TRUE(Node().IsFadingOut());
    // 100 frames of 16 ms give the ending video 1.6 s to start after the look.
    Run(100, 16);
    EXPECT_TRUE(Playing(ending_scene::N("full.states.after_final")));
    EXPECT_TRUE(Node().IsEndingPlayed());
    EXPECT_EQ(3u, AmbientPlaying());
    // While fading out, the alpha is one less the value: 0.25 leaves 0.75.
    Fade(0.25f);
    EXPECT_FLOAT_EQ(0.75f, Black()) << "the black fades out";
    // The same full value means different things by phase: this one ends the fade out, and the
    // next one closes the ending.
    Fade(1.0f);
    EXPECT_FALSE(Visible("mask"));
    EXPECT_FALSE(Node().IsFadingOut());
    // Drops earlier entries, so the first request found below belongs to the closing. The watch is
    // set before the last fade because the flag is cleared once the transition has handled it.
    GetJournal().Take();
    WatchForcedStop();
    Fade(1.0f);
    EXPECT_EQ(0u, AmbientPlaying());
    EXPECT_TRUE(m_Forced);
    EXPECT_FALSE(ai::AiMenuManager::GetInstance().IsGameStarted());
    Run(60, 16);
    const std::vector<std::string> requests = GetJournal().Take("request");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(std::string("request ") + kMenuPages[7], requests.front());
}

// Differs from the state 2 ending in three ways: the black is full at once with no fade in, no
// ambient loops play, and the menu page is 0.
TEST_F(EndingTest, TheMaskEndingClosesIntoMenuZero)
{
    MakeNode(false, false, 0);
    ResPtr mask(ending_scene::N("mask.states.v").c_str());
    // Emitted by hand, so the mask video need not play to its end.
    ai::VideoGetSignalLastFrame(mask).Emit(mask.GetPtr());
    EXPECT_FLOAT_EQ(1.0f, Black());
    EXPECT_EQ("after_mask", PanelState("full"));
    ASSERT_TRUE(RunUntil([this] { return !GetJournal().Take("lookat lookat_full end").empty(); }, 600));
    Run(100, 16);
    EXPECT_TRUE(Playing(ending_scene::N("full.states.after_mask")));
    EXPECT_EQ(0u, AmbientPlaying());
    // Ends the fade out; the second full fade below closes the ending.
    Fade(1.0f);
    GetJournal().Take();
    WatchForcedStop();
    Fade(1.0f);
    EXPECT_TRUE(m_Forced);
    Run(60, 16);
    const std::vector<std::string> requests = GetJournal().Take("request");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(std::string("request ") + kMenuPages[0], requests.front());
}

// A fade that carries no float changes nothing, even past the top.
TEST_F(EndingTest, AFadeValueThatIsNoFloatChangesNothing)
{
    MakeNode(false, false, 0);
    ozm_base::Any text(oxa::BasicString("1.0"));
    Node().OnFadeValue(nullptr, text);
    // A 5 read as a number would be past the 0.99 step, so the black staying at 0 shows that the
    // type is checked and not just the size.
    ozm_base::Any whole(uint32_t{5});
    Node().OnFadeValue(nullptr, whole);
    EXPECT_FLOAT_EQ(0.0f, Black());
    Fade(0.5f);
    EXPECT_FLOAT_EQ(0.5f, Black()) << "the handler is still connected";
}

} // namespace
} // namespace ai_bench
