/*
 * Tests the node where Brennock speaks, the node that shows him from afar, the horn and the key
 * node. Three story flags decide what happens: whether he is there, whether the key puzzle is won
 * and whether this is the first time; a fourth, the begun test, is an outcome the speech sets. A
 * test writes them with Story before entering a node, since the nodes act on them when entered.
 * Several tests call the deactivation directly, to check what the logic itself gives back before
 * another node is entered.
 */
#include "Zone5Scene.h"

#include <ozm_ai_testbench/ScriptedDraws.h>

#include <ozm_ai_w4/w4_z05_brennock.h>

#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_aisdk/Camera.h>

#include <limits>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Controls = ai::AiUserControls;

class BrennockTest : public zone5::Zone5Bench {
protected:
    void SetUp() override
    {
        Zone5Bench::SetUp();
        // A field of view different from the speech's 71, so a test can tell whether the speech
        // has changed it.
        ai::CameraSetFOV(60.0f);
    }
    static void Story(bool here, bool keyWon, bool firstTime)
    {
        Set(zone5::kHere, here);
        Set(zone5::kKeyWon, keyWon);
        Set(zone5::kFirstTime, firstTime);
        // Cleared each time, so a true value later on was set by the node under test.
        Set(zone5::kTestBegun, false);
    }
    static ai::w4_z05_horn& Horn() { return Logic<ai::w4_z05_horn>("w4_z05_n030.horn"); }
    // Enters node 130 and runs its first frame, with the node's limits and
    // a mode of its own to give back.
    void StartSpeech(float& minPitch, float& maxPitch)
    {
        // The pitch limits are read after entering but before the first frame, so they are the
        // node's own and not the speech's. The mode is also set in between, which makes it the one
        // the speech has to restore. Emptying the journal last leaves just the first frame's
        // entries in it.
        Enter("w4_z05_n130");
        minPitch = ai::CameraGetMinPitch();
        maxPitch = ai::CameraGetMaxPitch();
        SetMode(Controls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
        GetJournal().Take();
        Step();
    }
};

TEST_F(BrennockTest, EachClassReadsItsKeysInOrder)
{
    // The objects below are local and belong to no node; the player stays away while they read
    // their keys.
    Enter(zone5::kAway);
    ai::w4_z05_n130 speech;
    ai::w4_z05_n030 afar;
    ai::w4_z05_horn horn;
    struct Case {
        ai::Ai& object;
        KeyTable keys;
    };
    for (const Case& c : {Case{speech, zone5::Node130Keys()}, Case{afar, zone5::Node30Keys()}, Case{horn, zone5::HornKeys()}}) {
        // A new log for each case, so one object's reads don't mix with the next one's.
        KeyLog log;
        ReadInit(c.object, InitFile(c.keys).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(c.keys)) << c.keys.front().key;
    }
}

// Unless the key puzzle is won and Brennock waits there, his nodes and the
// horn change nothing.
TEST_F(BrennockTest, WithoutTheWonKeyOrBrennockNothingHappens)
{
    struct Case {
        bool here, keyWon;
    };
    // The three combinations with a flag missing; both flags set is the case of the other tests.
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.here ? "here" : "away") + (c.keyWon ? ", key won" : ""));
        Story(c.here, c.keyWon, true);
        Enter("w4_z05_n130");
        Run(3);
        EXPECT_EQ(nullptr, Shown(std::string(zone5::N130) + "brennock"));
        EXPECT_TRUE(On(std::string(zone5::N130) + "h_to_w4_z05_n030") && On(std::string(zone5::N130) + "h_to_w4_z05_n131"));
        EXPECT_TRUE(Hand().IsHandShown());
        EXPECT_FALSE(Variable<bool>(zone5::kTestBegun));
        Enter("w4_z05_n030");
        EXPECT_EQ(nullptr, Shown("w4_z05_n030.brennock"));
        EXPECT_FALSE(Horn().GetTimer().IsStarted());
        // The call returns the sounds started since the previous call, so the result is dropped
        // here to begin counting from zero.
        SoundsStarted();
        // 200 frames of 100 ms are 20 s, at least twice as long as any interval the horn draws.
        Run(200, 100);
        EXPECT_EQ(0u, SoundsStarted());
        Enter(zone5::kAway);
        // Still true: a visit on which nothing happens must not use up the first time.
        EXPECT_TRUE(Variable<bool>(zone5::kFirstTime));
    }
}

// The first visit: the speech opens the test; the view is held on him from
// the first frame, pinned to the scene's pitch once the look-at ends, and
// given back at the marker, which also ends the first time.
TEST_F(BrennockTest, TheFirstSpeechOpensTheTestAndHoldsTheViewUntilItsMarker)
{
    Story(true, true, true);
    float minPitch = 0.0f, maxPitch = 0.0f;
    StartSpeech(minPitch, maxPitch);
    const auto& node = Logic<ai::w4_z05_n130>("w4_z05_n130.logic");
    EXPECT_TRUE(Variable<bool>(zone5::kTestBegun));
    EXPECT_TRUE(Playing(std::string(zone5::N130) + "brennock.states.speech"));
    EXPECT_TRUE(ai::VideoGetLooping(ResPtr("w4_z05_n130.brennock.states.idle")));
    EXPECT_FALSE(On(std::string(zone5::N130) + "h_to_w4_z05_n030"));
    EXPECT_FALSE(On(std::string(zone5::N130) + "h_to_w4_z05_n131"));
    // The marker whose passing ends the hold on the view.
    EXPECT_EQ(1u, node.GetLiveAction().GetMarkers().GetCount());
    EXPECT_FALSE(Hand().IsHandShown());
    EXPECT_EQ(Controls::GAME_MODE_STATIC, Mode());
    EXPECT_FLOAT_EQ(71.0f, ai::CameraGetFOV());
    EXPECT_EQ(std::vector<std::string>{"lookat LookAt start"}, GetJournal().Take("lookat"));

    // The mode changes from static to clickable when the look-at is over. From then on both pitch
    // limits have the same value, which fixes the pitch.
    ASSERT_TRUE(RunUntil([] { return Mode() == Controls::GAME_MODE_FREE_LOOK_CLICKABLE; }, 300));
    EXPECT_FLOAT_EQ(zone5::kBrennockPitch, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(zone5::kBrennockPitch, ai::CameraGetMaxPitch());
    // Read just before the wait, so the marker must account for exactly one save point.
    const uint32_t saves = Saves();
    ASSERT_TRUE(RunUntil([] { return !Variable<bool>(zone5::kFirstTime); }, 2000, 200)) << "the marker";
    // The hold ends late in the speech, not when the look-at does.
    EXPECT_GE(ai::VideoGetCurrentFrame(ResPtr("w4_z05_n130.brennock.states.speech")), 2900u);
    EXPECT_FLOAT_EQ(minPitch, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(maxPitch, ai::CameraGetMaxPitch());
    EXPECT_TRUE(Hand().IsHandShown());
    EXPECT_EQ(Controls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL, Mode());
    EXPECT_EQ(saves + 1, Saves());
    EXPECT_TRUE(On(std::string(zone5::N130) + "h_to_w4_z05_n030"));
    // Only the way to node 30 opens again; the one to node 131 stays shut, as on later visits.
    EXPECT_FALSE(On(std::string(zone5::N130) + "h_to_w4_z05_n131"));
    ASSERT_TRUE(RunUntil([] { return Playing("w4_z05_n130.brennock.states.idle"); }, 100, 200));
    EXPECT_EQ(Res(std::string(zone5::N130) + "brennock.states.idle"), Shown(std::string(zone5::N130) + "brennock"));
    // Called directly, so the field of view is checked before another node can set its own.
    Logic<ai::w4_z05_n130>("w4_z05_n130.logic").OnDesactivate();
    EXPECT_FLOAT_EQ(71.0f, ai::CameraGetFOV()) << "the speech's field of view is not given back";
    Enter(zone5::kAway);
    EXPECT_TRUE(Variable<bool>(zone5::kTestBegun));
}

TEST_F(BrennockTest, LaterVisitsShowOnlyTheIdleLoop)
{
    // Differs from the first visit in the last flag alone.
    Story(true, true, false);
    Enter("w4_z05_n130");
    Run(3);
    EXPECT_TRUE(Playing(std::string(zone5::N130) + "brennock.states.idle"));
    EXPECT_TRUE(ai::VideoGetLooping(ResPtr("w4_z05_n130.brennock.states.idle")));
    EXPECT_FALSE(Playing(std::string(zone5::N130) + "brennock.states.speech"));
    EXPECT_FALSE(On(std::string(zone5::N130) + "h_to_w4_z05_n131"));
    EXPECT_TRUE(On(std::string(zone5::N130) + "h_to_w4_z05_n030"));
    EXPECT_TRUE(Hand().IsHandShown());
    EXPECT_FALSE(Variable<bool>(zone5::kTestBegun)) << "opened by the first speech only";
    EXPECT_FLOAT_EQ(60.0f, ai::CameraGetFOV());
}

// Leaving during the speech gives the mode, hand and pitch limits back; the
// speech plays again on the next visit, the test stays opened.
TEST_F(BrennockTest, LeavingDuringTheSpeechGivesTheViewBackAndKeepsItForLater)
{
    Story(true, true, true);
    float minPitch = 0.0f, maxPitch = 0.0f;
    StartSpeech(minPitch, maxPitch);
    ASSERT_TRUE(RunUntil([] { return Mode() == Controls::GAME_MODE_FREE_LOOK_CLICKABLE; }, 300));
    auto& node = Logic<ai::w4_z05_n130>("w4_z05_n130.logic");
    // Called while the speech still plays and its marker is still waiting, so the checks below see
    // what the deactivation itself restores.
    node.OnDesactivate();
    EXPECT_FLOAT_EQ(minPitch, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(maxPitch, ai::CameraGetMaxPitch());
    EXPECT_TRUE(Hand().IsHandShown());
    EXPECT_EQ(Controls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL, Mode());
    // The marker must go too: if it stayed, it could still end the first time after the player had
    // left.
    EXPECT_EQ(0u, node.GetLiveAction().GetMarkers().GetCount());
    Enter(zone5::kAway);
    EXPECT_TRUE(Variable<bool>(zone5::kFirstTime));
    EXPECT_TRUE(Variable<bool>(zone5::kTestBegun));
    // The first time was never ended, so this visit starts the speech once more.
    Enter("w4_z05_n130");
    EXPECT_TRUE(Playing(std::string(zone5::N130) + "brennock.states.speech")) << "again";
}

TEST_F(BrennockTest, APauseTakesTheSavePoint)
{
    Story(true, true, true);
    Enter("w4_z05_n130");
    auto& node = Logic<ai::w4_z05_n130>("w4_z05_n130.logic");
    const uint32_t saves = Saves();
    // Paused before any frame has run, so the first frame's work is still to be done. Pausing
    // takes the save point that the marker takes otherwise.
    node.ResPause();
    EXPECT_EQ(saves + 1, Saves());
    Run(3);
    EXPECT_TRUE(Hand().IsHandShown()) << "the first frame waits for the resume";
    node.ResResume();
    // A single frame after the resume is enough to hide the hand.
    Step();
    EXPECT_FALSE(Hand().IsHandShown());
}

// While he waits, node 30 shows him from afar and the horn sounds one tick
// after activation, then after each drawn interval.
TEST_F(BrennockTest, FromAfarHeWaitsAndTheHornSoundsAtDrawnIntervals)
{
    Story(true, true, false);
    // The intervals lie between 5000 and 10000 ms: 0.5 gives 7500, 1.0 gives 9999 and 0.0 gives
    // 5000.
    ScriptedDraws draws{0.5f, 1.0f, 0.0f};
    Enter("w4_z05_n030");
    EXPECT_TRUE(Playing("w4_z05_n030.brennock.states.wait"));
    EXPECT_TRUE(ai::VideoGetLooping(ResPtr("w4_z05_n030.brennock.states.wait")));
    const ai::w4_z05_horn& horn = Horn();
    ASSERT_TRUE(horn.GetTimer().IsStarted());
    // The first tick is fixed and uses no draw.
    EXPECT_EQ(1000u, horn.GetTimer().GetTick());
    SoundsStarted();
    // 900 ms, just short of the first tick; the two frames after it reach 1100 and pass it.
    Run(9, 100);
    EXPECT_EQ(0u, SoundsStarted());
    Run(2, 100);
    EXPECT_EQ(1u, SoundsStarted()) << "one tick after activation";
    EXPECT_EQ(7500u, horn.GetTimer().GetTick());
    // The horn sounded at 1000 ms, so 100 ms of the interval are already gone: 73 more frames make
    // 7400, and the next three pass 7500.
    Run(73, 100);
    EXPECT_EQ(0u, SoundsStarted());
    Run(3, 100);
    EXPECT_EQ(1u, SoundsStarted()) << "after 7.5 s";
    EXPECT_EQ(9999u, horn.GetTimer().GetTick()) << "a raw 1 stays below the maximum";
    // 10100 ms are enough for the interval of 9999 and too few for the one of 5000 that follows.
    Run(101, 100);
    EXPECT_EQ(1u, SoundsStarted());
    EXPECT_EQ(5000u, horn.GetTimer().GetTick());
    // Three sounds, three draws: an interval is drawn when the horn sounds and at no other time
    // here.
    EXPECT_EQ(0u, draws.Remaining());
    // Nothing of the horn stops its timer.
    Logic<ai::w4_z05_horn>("w4_z05_n030.horn").OnDesactivate();
    EXPECT_TRUE(horn.GetTimer().IsStarted());
}

TEST_F(BrennockTest, AnIntervalIsWholeMillisecondsWithinTheTimersRange)
{
    struct Case {
        float drawn;
        uint32_t ticks;
    };
    // Fractions are cut off, so 7500.9 gives 7500 and 0.4 gives 0. Negative values and NaN give 0,
    // and a value too large gives the highest uint32_t. The limits matter because C++ leaves the
    // conversion of a float outside the integer's range undefined.
    for (const Case& c : {Case{7500.9f, 7500u}, Case{0.4f, 0u}, Case{-3.0f, 0u},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0u},
                          Case{1e12f, std::numeric_limits<uint32_t>::max()}})
        EXPECT_EQ(c.ticks, ai::w4_z05_horn::IntervalTicks(c.drawn)) << c.drawn;
}

TEST_F(BrennockTest, TheKeyNodeIsTheKeyPuzzleThatGivesTheHandBackOnLeaving)
{
    Enter(zone5::kAway);
    ai::w4_z05_n121 key;
    // The cast succeeds only if the node's class derives from the key puzzle.
    EXPECT_NE(nullptr, dynamic_cast<ai::Age_Key*>(&key));
    // Hidden first, so the hand shown at the end can only come from the deactivation.
    ai::FadeHand(false);
    ASSERT_FALSE(Hand().IsHandShown());
    key.OnDesactivate();
    EXPECT_TRUE(Hand().IsHandShown());
}

} // namespace
} // namespace ai_bench
