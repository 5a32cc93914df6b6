/*
 * Plays the explosion room's state sequence on a test bench: introduction, look-around, prompt,
 * explosion, switch-off, drawer and free exits, or the other ending when the puzzle was solved
 * beforehand. EnterRoom saves a state and a completion flag in global variables, describes a node
 * holding the room and its sound device, and enters it. Tests then run frames until a state or a
 * journal line appears. Two plain tests cover the static helpers for yaw differences and slider
 * frames. Variables that influence activation, such as the last node or the slider position, must
 * be set before EnterRoom.
 */
#include "SoundDeviceFixture.h"

#include <ozm_ai_all/w5_z02_n030.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Video.h>

#include <ozm_snd/VirtualPanning.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Room = ai::w5_z02_n030;

constexpr const char* kExplosionRoomNode = "w5_z02_n030";
constexpr const char* kExplosionRoomStatus = "global.state.sound_puzzle.explosion_status";
constexpr const char* kExplosionRoomCompleted = "global.state.sound_puzzle.completed";
constexpr const char* kEnable = "global.state.sound_puzzle.enable";
constexpr const char* kSoundPuzzleFirstTime = "global.state.sound_puzzle.first_time_n030";
constexpr const char* kExplosionRoomSlider = "global.state.sound_puzzle.slider_position";
constexpr const char* kPersonality =
    "global.state.personality_test.player_personality_w5_z02_n030_DoneSoundPuzzle";

// Names lack the "global." prefix because SetUp adds them to the global table as entries, and the
// test that reads them back puts it in front. The order matters too: the expected power array is
// matched to this list by index.
const char* const kPowerPuzzle[] = {
    "state.power_puzzle.clap1_open", "state.power_puzzle.clap2_open", "state.power_puzzle.row1_on",
    "state.power_puzzle.row2_on",    "state.power_puzzle.row3_on",    "state.power_puzzle.row4_on",
    "state.power_puzzle.row5_on",    "state.power_puzzle.row6_on",    "state.welkmoor_general.electricity_on"};

// Qualifies a name with the room's node, for example "p1" becomes "w5_z02_n030.p1".
std::string In(const std::string& name) { return std::string(kExplosionRoomNode) + "." + name; }

// The order of the entries is part of the expectation: the same table writes the room's init text
// and is compared with the keys the room asks for. A new key must go where the room reads it.
KeyTable RoomKeys()
{
    KeyTable keys = {{"m_firstTimeInNode", "string", kSoundPuzzleFirstTime},
                     {"m_soundPuzzleEnable", "string", kEnable},
                     {"m_soundPuzzleCompleted", "string", kExplosionRoomCompleted},
                     {"m_statusVariable", "string", kExplosionRoomStatus}};
    for (int i = 0; i < 4; ++i)
        keys.push_back({"m_hotspots[" + std::to_string(i) + "]", "string", In("h" + std::to_string(i))});
    keys.insert(keys.end(), {{"m_oderinPanel", "string", In("p1")},
                             {"m_oderinPanel2", "string", In("p2")},
                             {"m_oderinPanel3", "string", In("p3")},
                             {"m_oderinPanel4", "string", In("p4")},
                             {"m_oderinVideoIntro", "string", In("p1.states.intro")},
                             {"m_explosion", "string", In("boom")}});
    // Entry 0 is the same video as m_oderinVideoIntro above. One test overrides that key alone to
    // make the two differ.
    const char* const videos[6] = {"p1.states.intro", "p2.states.prompt", "p2.states.blast",
                                   "p2.states.solved", "p4.states.drawer", "p3.states.last"};
    for (int i = 0; i < 6; ++i)
        keys.push_back({"m_oderinVideos[" + std::to_string(i) + "]", "string", In(videos[i])});
    // Several values are tied to checks elsewhere. The introduction marker at 300 fits the intro
    // state of 400 in EnterRoom and leaves time for the opening look-at and the intro wait, while
    // the markers at 5 come early in short videos. The shutdown position 0.5 is the slider value
    // expected after the switch-off, and the back panel states name the displays that SetUp
    // creates.
    keys.insert(keys.end(), {{"m_soundDeviceRes", "string", In("device")},
                             {"m_soundDevice_volumeMultiplier", "f32", "1"},
                             {"m_soundDevice_panDelta", "f32", "64"},
                             {"m_soundDevice_panNoAngle", "f32", "0"},
                             {"m_soundDevice_volNoAttenuationAngle", "f32", "0"},
                             {"m_soundDevice_volFadeAngle", "f32", "0"},
                             {"m_soundDevice_volAttenuationMax", "f32", "0"},
                             {"m_signalFrontPannels[0]", "string", In("f0")},
                             {"m_signalFrontPannels[1]", "string", In("f1")},
                             {"m_signalFrontPannelsState[0]", "string", In("f0.states.s")},
                             {"m_signalFrontPannelsState[1]", "string", In("f1.states.s")},
                             {"m_signalBackPannels[0]", "string", In("b0")},
                             {"m_signalBackPannels[1]", "string", In("b1")},
                             {"m_signalBackPannelsState[0]", "string", "global.displays.front"},
                             {"m_signalBackPannelsState[1]", "string", "global.displays.back"},
                             {"m_sliderPannel", "string", In("slider")},
                             {"m_sliderVideo", "string", In("slider.states.pos")},
                             {"m_sliderRail", "string", In("rail")},
                             {"m_sliderPositionVariable", "string", kExplosionRoomSlider},
                             {"m_sliderShutdownPosition", "f32", "0.5"},
                             {"m_sliderShutdownSpeed", "f32", "1"},
                             {"m_inactivityReactionTime", "u32", "10000"},
                             {"m_lookAtSpeedFactor", "f32", "0.5"},
                             {"m_liveActionMinPitch", "f32", "30"},
                             {"m_explosionMarker", "u32", "5"},
                             {"m_explosionCompletedMarker", "u32", "5"},
                             {"m_lookAtTiroirMarker", "u32", "5"},
                             {"m_introLookAtMarker", "u32", "300"},
                             {"m_promptLookAtMarker", "u32", "5"},
                             {"m_disableSFX", "string", In("sfx_off")},
                             {"m_offSFX", "string", In("off")},
                             {"m_lookAtTiroirPitch", "f32", "-11"},
                             {"m_lookAtTiroirYaw", "f32", "202"},
                             {"m_lookAtTiroirspeed", "f32", "0.6"},
                             {"m_introWaitTime", "u32", "2000"}});
    return keys;
}

class ExplosionRoomTest : public SoundDeviceTest {
protected:
    // Prepares what the room shares with the rest of the game. The status gets no value here
    // because EnterRoom writes it. The last node is w5_z02_n020, which makes an entry count as an
    // ordinary arrival; tests of a resume replace it with "none".
    void SetUp() override
    {
        SoundDeviceTest::SetUp();
        ContextTable global("global");
        global.Add("state.sound_puzzle.explosion_status", "variable", {{"type", "u32"}})
            .Add("state.sound_puzzle.completed", "variable", {{"type", "bool"}, {"value", "false"}})
            .Add("state.sound_puzzle.enable", "variable", {{"type", "bool"}, {"value", "true"}})
            .Add("state.sound_puzzle.first_time_n030", "variable", {{"type", "bool"}, {"value", "true"}})
            .Add("state.sound_puzzle.slider_position", "variable", {{"type", "f32"}, {"value", "0.25"}})
            .Add("state.personality_test.player_personality_w5_z02_n030_DoneSoundPuzzle", "variable",
                 {{"type", "bool"}, {"value", "false"}})
            .Add("state.game.last_node", "variable", {{"type", "string"}, {"value", "w5_z02_n020"}})
            .Add("state.game.can_open_to_subnode", "variable", {{"type", "bool"}, {"value", "false"}});
        for (const char* variable : kPowerPuzzle)
            global.Add(variable, "variable", {{"type", "bool"}, {"value", "false"}});
        Describe(global);
        AddDisplay("front", 16, 8);
        AddDisplay("back", 16, 8);
        // Describes the exit nodes so that they exist as contexts. Two-digit numbers are padded:
        // 50 becomes "w5_z02_n050", while 130 becomes "w5_z02_n130".
        for (uint32_t node : {130u, 140u, 50u})
            Describe(ContextTable("w5_z02_n" + std::string(node < 100 ? "0" : "") + std::to_string(node)));
    }

    // Enters the room with the state and the completion saved before.
    Room& EnterRoom(uint32_t state, bool completed = false, const InitFile& init = InitFile(RoomKeys()))
    {
        // Both variables are written before Enter because the room takes its starting state from
        // them when it is activated.
        ai::VariableSetValue(ResPtr(kExplosionRoomStatus), state);
        ai::VariableSetValue(ResPtr(kExplosionRoomCompleted), completed);
        // The room is listed before the device, and the key-order test relies on the room's init
        // being read first. The slider's 41 frames give the frame numbers that the slider checks
        // expect.
        Describe(ContextTable(kExplosionRoomNode)
                     .Add("p1", "panel", {{"states", "intro:400 opening:10"}})
                     .Add("p2", "panel", {{"states", "prompt:20 blast:20 solved:20"}})
                     .Add("p3", "panel", {{"states", "last:30"}})
                     .Add("p4", "panel", {{"states", "drawer:20"}})
                     .Add("f0", "panel", {{"states", "s:1"}})
                     .Add("f1", "panel", {{"states", "s:1"}})
                     .Add("b0", "panel", {{"states", "s:1"}})
                     .Add("b1", "panel", {{"states", "s:1"}})
                     .Add("slider", "panel", {{"states", "pos:41"}})
                     .Add("rail", "rail")
                     .Add("h0", "geometry")
                     .Add("h1", "geometry")
                     .Add("h2", "geometry")
                     .Add("h3", "geometry", {{"distance", "40"}})
                     .Add("boom", "block")
                     .Add("sfx_off", "block")
                     .Add("off", "block")
                     .Add("room", "ai", {{"class", "w5_z02_n030"}, {"init", init.Text()}})
                     .Add("device", "ai", {{"class", "SoundDevice"}, {"init", InitFile(DeviceKeys()).Text()}}));
        Enter(kExplosionRoomNode);
        // The node owns the object, so use the reference only until another node is entered.
        return Logic<Room>(In("room"));
    }
    static ai::SoundDevice& Device() { return Logic<ai::SoundDevice>(In("device")); }

    // Frames until the room's state is `state`.
    bool RunToState(Room& room, uint32_t state, uint32_t budget = 2000)
    {
        // Gives up after the budget of frames and returns false, so callers should assert the
        // result before relying on the state.
        return RunUntil([&] { return room.GetState() == state; }, budget);
    }
    bool RunToLine(const std::string& line, uint32_t budget = 2000)
    {
        // Lines already in the journal count as well. Callers that need a new event empty the
        // journal first, otherwise an earlier match would end the wait at once.
        return RunUntil(
            [&] {
                const std::vector<std::string> lines = GetJournal().Take(line);
                return !lines.empty();
            },
            budget);
    }
    // Turns the view with a look-at of a name the room ignores.
    void Look(float yaw, float pitch)
    {
        // Drops look-at lines from before, so the wait below cannot be satisfied by an earlier
        // probe.
        GetJournal().Take("lookat");
        ai::OrientationLookAt("probe", yaw, pitch, 20.0f, nullptr);
        EXPECT_TRUE(RunToLine("lookat probe end"));
    }
    // Returns the mode as a plain number, which the tests compare with 0 for normal control and 11
    // for the intro wait.
    static uint32_t Mode() { return Logic<ai::AiUserControls>("global.user_controls").GetMode(); }
    static bool Visible(const std::string& panel)
    {
        ResPtr handle(In(panel).c_str());
        return ai::GeometryIsVisible(handle);
    }
};

TEST(ExplosionRoomRulesTest, YawsAreComparedTheShortWayRound)
{
    struct Case {
        float a, b, difference;
    };
    for (const Case& c : {Case{0.5f, 334.2f, 26.3f}, Case{334.2f, 0.5f, -26.3f}, Case{100.0f, 334.2f, 125.8f},
                          Case{10.0f, 190.0f, 180.0f}, Case{190.0f, 10.0f, 180.0f}, Case{-350.0f, 20.0f, -10.0f},
                          Case{720.0f, 0.0f, 0.0f}})
        EXPECT_NEAR(c.difference, Room::YawDifference(c.a, c.b), 1e-3f) << c.a << " - " << c.b;
}

// Positions are clamped to 0..1 and scaled over last - 1, with 1 as the lowest frame: for 41
// frames, 0.5 gives 20 and 7.0 gives 40. Not a number counts as 0, and a video of 0 or 1 frames
// still gives frame 1.
TEST(ExplosionRoomRulesTest, ASavedSliderPositionShowsAFrameOfTheVideo)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        uint32_t last;
        float position;
        uint32_t frame;
    };
    for (const Case& c : {Case{41, 0.0f, 1}, Case{41, 0.5f, 20}, Case{41, 1.0f, 40}, Case{41, -2.0f, 1},
                          Case{41, 7.0f, 40}, Case{41, nan, 1}, Case{1, 0.5f, 1}, Case{0, 1.0f, 1}})
        EXPECT_EQ(c.frame, Room::SliderFrame(c.last, c.position)) << c.position << " of " << c.last;
}

TEST_F(ExplosionRoomTest, ReadsItsKeysInOrderAndPlacesTheDeviceSound)
{
    // Created before the room is entered, since the keys are read during entry.
    KeyLog log;
    Room& room = EnterRoom(Room::STATE_INTRODUCTION);
    // The room reads first, then the device of its node.
    const KeyTable keys = RoomKeys();
    // At least, not exactly, because the device's keys follow the room's in the same log.
    // Asserting here also keeps the indexing below within bounds.
    ASSERT_GE(log.GetAsked().size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].key, log.GetAsked()[i].key) << i;
        EXPECT_TRUE(log.GetAsked()[i].matched) << keys[i].key;
    }
    // One marker for each of the five keys ending in Marker: explosion, completed explosion,
    // drawer, introduction and prompt.
    EXPECT_EQ(5u, room.GetMarkers().GetCount());
    ASSERT_NE(nullptr, room.GetPanning());
    EXPECT_NE(nullptr, Device().GetFrontTexture()) << "the back panels' states are the displays";
    // The saved position 0.25 over 41 - 1 = 40 steps gives frame 10.
    EXPECT_EQ(10u, ai::VideoGetCurrentFrame(ResPtr(In("slider.states.pos").c_str()))) << "0.25 of 40 frames";
}

TEST_F(ExplosionRoomTest, AnUnsolvedVisitRunsFromTheIntroductionToTheExits)
{
    Room& room = EnterRoom(Room::STATE_INTRODUCTION);
    Step();
    EXPECT_FALSE(room.AreHotspotsEnabled());
    EXPECT_TRUE(Visible("p1"));
    EXPECT_FALSE(Visible("p2"));
    // The introduction's marker turns the view to the character; the end of
    // that look-at lets the player look around.
    // The look-at that opens the introduction ends before its marker; the
    // intro wait then keeps the clicks off.
    ASSERT_TRUE(RunToLine("lookat freelook end"));
    EXPECT_EQ(uint32_t{Room::STATE_INTRODUCTION}, room.GetState());
    // The timer starts when the opening look-at has ended, and the mode changes to 11 later, so
    // the two are checked in that order.
    EXPECT_TRUE(room.GetIntroTimer().IsStarted());
    ASSERT_TRUE(RunUntil([&] { return Mode() == 11u; }, 200));
    ASSERT_TRUE(RunToState(room, Room::STATE_LOOK_AROUND));
    // The new state is already in the saved variable while the player is still in the room, so
    // saving does not wait for the deactivation.
    EXPECT_EQ(2u, Variable<uint32_t>(kExplosionRoomStatus));
    EXPECT_TRUE(room.AreHotspotsEnabled());
    EXPECT_EQ(0u, Mode());

    // 0.5° lies within 40° of 334.2° the short way round: nothing moves on.
    Look(0.5f, 2.8f);
    // Confirms that the view really moved. Without it, a look-at that did nothing would also leave
    // the state unchanged and the next check would prove little.
    EXPECT_NEAR(0.5f, ai::CameraGetYaw(), 1.0f);
    Run(5);
    EXPECT_EQ(uint32_t{Room::STATE_LOOK_AROUND}, room.GetState());
    // Looking away brings the prompt.
    Look(100.0f, 2.8f);
    // 100 is 125.8 degrees from 334.2 the short way round, well beyond the limit of 40, so the
    // room moves on during the look-at itself.
    EXPECT_EQ(uint32_t{Room::STATE_PROMPT}, room.GetState());
    EXPECT_TRUE(Visible("p2"));
    EXPECT_FALSE(Visible("p1"));

    // The prompt, then the reaction time, then the explosion with its blocks.
    GetJournal().Take();
    // The budget has to cover the prompt video and the whole reaction time of 10000 set in
    // RoomKeys.
    ASSERT_TRUE(RunToState(room, Room::STATE_EXPLOSION, 1500));
    EXPECT_FALSE(room.AreHotspotsEnabled());
    ASSERT_TRUE(RunToLine("block boom"));
    ASSERT_TRUE(RunToState(room, Room::STATE_SWITCHED_OFF));
    EXPECT_TRUE(Variable<bool>(kPowerVariable)) << "the device is switched off";
    EXPECT_TRUE(Variable<bool>(kFlatVariable));
    // The slider started at 0.25, so reading 0.5 shows that the shutdown moved it to
    // m_sliderShutdownPosition and saved the result.
    EXPECT_FLOAT_EQ(0.5f, Variable<float>(kExplosionRoomSlider));
    EXPECT_FALSE(Variable<bool>(kEnable));
    // Matched by index with kPowerPuzzle: both claps, row 1 and row 5 end up true, the other rows
    // and the electricity false. All of them start false, so the true entries are the ones that
    // prove a write.
    const bool power[] = {true, true, true, false, false, false, true, false, false};
    for (size_t i = 0; i < std::size(kPowerPuzzle); ++i)
        EXPECT_EQ(power[i], Variable<bool>(std::string("global.") + kPowerPuzzle[i])) << kPowerPuzzle[i];
    EXPECT_TRUE(Visible("p4"));

    // The drawer: its marker turns the view, the drawer video's end closes
    // the sequence and the last video's end frees the exits.
    ASSERT_TRUE(RunToLine("lookat tiroir end"));
    EXPECT_TRUE(Visible("p3"));
    ASSERT_TRUE(RunToState(room, Room::STATE_OVER));
    EXPECT_TRUE(Variable<bool>(kExplosionRoomCompleted));
    // Reaching the last state is not enough to leave: the hotspots return later, when the last
    // video has ended.
    ASSERT_TRUE(RunUntil([&] { return room.AreHotspotsEnabled(); }, 2000));
    EXPECT_EQ(0u, Mode());
    EXPECT_TRUE(Variable<bool>("global.state.game.can_open_to_subnode"));
    GetJournal().Take();
    const ClickResult click = ClickDirect(In("h1"));
    EXPECT_TRUE(click.handled);
    EXPECT_TRUE(click.stop);
    // The click is answered at once, but the journal is read after a further frame. Comparing the
    // full list also rules out a second request.
    Step();
    EXPECT_EQ(std::vector<std::string>{"request w5_z02_n140"}, GetJournal().Take("request"));
}

// Kept as the room has it: only video 0's marker ends the introduction, and
// the introduction video's own end is not watched.
TEST_F(ExplosionRoomTest, AnIntroductionVideoOtherThanVideoZeroNeverEndsTheIntroduction)
{
    // The override separates the intro video from entry 0 of the video list, which still names
    // p1.states.intro. Its marker is therefore not reached while the other video plays.
    Room& room = EnterRoom(Room::STATE_INTRODUCTION, false,
                           InitFile(RoomKeys()).Override("m_oderinVideoIntro", In("p1.states.opening")));
    GetJournal().Take();
    // Far longer than the 10 frames of the opening video, so the state is checked well after that
    // video could have ended.
    Run(300);
    EXPECT_EQ(uint32_t{Room::STATE_INTRODUCTION}, room.GetState());
    for (const std::string& line : GetJournal().Take("lookat"))
        EXPECT_EQ(std::string::npos, line.find("other")) << line;
}

TEST_F(ExplosionRoomTest, AResumedLookAroundBringsTheHotspotsBackAndSkipsOneWatchFrame)
{
    // A last node of "none" makes the entry a resume. The view is turned away before entry, 125.8
    // degrees off, so the skipped frame is what holds the state back.
    ai::VariableSetValue(ResPtr("global.state.game.last_node"), oxa::BasicString("none"));
    Look(100.0f, 2.8f);
    Room& room = EnterRoom(Room::STATE_LOOK_AROUND);
    ASSERT_TRUE(room.IsJustResumed());
    // Waits for the flag to clear rather than for a fixed number of frames. The state is then
    // checked on that very frame, and the single step after it brings the prompt.
    ASSERT_TRUE(RunUntil([&] { return room.AreHotspotsEnabled() && !room.IsJustResumed(); }, 10));
    EXPECT_EQ(uint32_t{Room::STATE_LOOK_AROUND}, room.GetState()) << "the frame after the resume is skipped";
    Step();
    EXPECT_EQ(uint32_t{Room::STATE_PROMPT}, room.GetState());
}

TEST_F(ExplosionRoomTest, AnExitClickedBeforeTheEndIsTakenAndLeadsNowhere)
{
    ai::VariableSetValue(ResPtr("global.state.game.last_node"), oxa::BasicString("none"));
    // Facing the character keeps the room in its look-around, because a view turned away would
    // start the prompt and disable the hotspots.
    Look(334.2f, 2.8f);
    Room& room = EnterRoom(Room::STATE_LOOK_AROUND);
    Step();
    ASSERT_TRUE(room.AreHotspotsEnabled());
    GetJournal().Take();
    // The exit consumes the click even though it may not lead anywhere yet: handled and stop are
    // set, but no request follows.
    const ClickResult click = ClickDirect(In("h0"));
    EXPECT_TRUE(click.handled);
    EXPECT_TRUE(click.stop);
    Step();
    EXPECT_TRUE(GetJournal().Take("request").empty());
    EXPECT_FALSE(Variable<bool>("global.state.game.can_open_to_subnode"));
}

// SetUp's last node is not "none", so this is an ordinary arrival. The saved look-around is not
// replayed and the first frame goes to the prompt with the hotspots off.
TEST_F(ExplosionRoomTest, WithoutAResumeALookAroundMovesStraightOn)
{
    Room& room = EnterRoom(Room::STATE_LOOK_AROUND);
    Step();
    EXPECT_EQ(uint32_t{Room::STATE_PROMPT}, room.GetState());
    EXPECT_FALSE(room.AreHotspotsEnabled());
}

TEST_F(ExplosionRoomTest, ArrivingWithThePuzzleSolved)
{
    // Over already: the device goes off again and the exits are free at once.
    Room& over = EnterRoom(Room::STATE_OVER, true);
    Step();
    EXPECT_TRUE(over.AreHotspotsEnabled());
    EXPECT_TRUE(Variable<bool>("global.state.game.can_open_to_subnode"));
    EXPECT_TRUE(Variable<bool>(kPowerVariable));
    EXPECT_EQ(uint32_t{Room::STATE_OVER}, over.GetState());
    Enter("w5_z02_n020");

    // Otherwise the other ending plays, and it remembers the player's way.
    Room& solved = EnterRoom(Room::STATE_PROMPT, true);
    Step();
    EXPECT_EQ(uint32_t{Room::STATE_SOLVED_ENDING}, solved.GetState());
    EXPECT_EQ(5u, Variable<uint32_t>(kExplosionRoomStatus));
    EXPECT_TRUE(solved.GetPersonality());
    EXPECT_TRUE(Visible("p2"));
    GetJournal().Take();
    ASSERT_TRUE(RunToLine("block boom"));
    ASSERT_TRUE(RunToState(solved, Room::STATE_SWITCHED_OFF));
    Enter("w5_z02_n020");
    // The room's own flag was seen during the visit, while the global variable is read after
    // leaving, when the choice must have been saved for later nodes.
    EXPECT_TRUE(Variable<bool>(kPersonality));
}

TEST_F(ExplosionRoomTest, LeavingWritesTheStateAndLetsTheDeviceGo)
{
    // Set before entry because the slider video is placed during activation.
    ai::VariableSetValue(ResPtr(kExplosionRoomSlider), std::numeric_limits<float>::quiet_NaN());
    Room& room = EnterRoom(Room::STATE_SWITCHED_OFF);
    EXPECT_EQ(1u, ai::VideoGetCurrentFrame(ResPtr(In("slider.states.pos").c_str()))) << "not a number reads 0";
    Step();
    EXPECT_EQ(uint32_t{Room::STATE_SWITCHED_OFF}, room.GetState());
    ai::SoundDevice& device = Device();
    // Overwrites the saved state so that the 6 expected below can come only from the deactivation
    // and not from an earlier write.
    ai::VariableSetValue(ResPtr(kExplosionRoomStatus), 0u);
    // Called directly while the node is still current, so the room and the device remain available
    // for inspection afterwards.
    room.OnDesactivate();
    EXPECT_EQ(6u, Variable<uint32_t>(kExplosionRoomStatus));
    EXPECT_FALSE(Variable<bool>(kSoundPuzzleFirstTime));
    EXPECT_EQ(0u, room.GetMarkers().GetCount()) << "taken off their videos and freed";
    EXPECT_EQ(nullptr, room.GetPanning());
    // The device takes its front texture from the displays the room gave it, so a null texture
    // shows that the room has withdrawn them.
    EXPECT_EQ(nullptr, device.GetFrontTexture());
}

TEST_F(ExplosionRoomTest, AnActivationThatFailsLeavesTheDeviceWithoutTheRoomsPanning)
{
    // The slider panel names nothing: the activation fails, the node keeps
    // the room's object inactive, and the room, never deactivated, is freed
    // with its panning when the node goes.
    oxa::test::DebuggerCapture capture;
    EnterRoom(Room::STATE_SWITCHED_OFF, false, InitFile(RoomKeys()).Override("m_sliderPannel", In("missing")));
    EXPECT_TRUE(capture.Contains("\"" + In("room") + "\" failed to activate")) << capture.Text();
    // Looked up by name as the general AiResource, which is all that is needed to read the
    // failed-activation flag.
    auto* room = dynamic_cast<ai::AiResource*>(tavik::Resource::GetResource(In("room").c_str()));
    ASSERT_NE(nullptr, room) << "the node keeps the object";
    EXPECT_TRUE(room->HasFailedActivation());
    ai::SoundDevice& device = Device();
    EXPECT_EQ(1.0f, device.GetPanningMultiplier());
    Run(3); // the device's refills read the panning it holds
    // No expectation follows the node change: getting through it and the three frames after it is
    // the check.
    Enter("w5_z02_n020");
    Run(3);
}

} // namespace
} // namespace ai_bench
