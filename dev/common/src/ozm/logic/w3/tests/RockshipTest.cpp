// The rock ship's stepping, its meter, the ship's view and the developer
// keys, on the top console's node (the stepping needs a console).

#include "ConsoleScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_rockship.h>
#include <ozm_ai_w3/w3_z02_n070.h>

#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Panel.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

const std::string kShip = rockship::In(rockship::kTop, "updown");

// Drives the ship through the top console: EnterTop sets the start and Travel runs to the end of
// the move. A test that enters more than once goes to kView in between, so that the console is
// entered anew each time.
class RockshipTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        // The sounds last long enough to be counted while they play.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 600.0f;
        MakeStandardGlobal(*this, rockship::kView);
        ai::InitAi_w3();
    }

    // The top console's node entered with the ship stored at `level` and
    // the two powers given.
    ai::w3_z02_n070& EnterTop(int8_t level, int8_t top, int8_t bottom)
    {
        if (!m_described) {
            rockship::DescribePuzzle(*this, level);
            Describe(rockship::TopNode(InitFile(rockship::TopKeys()).Text()));
            Describe(ContextTable(rockship::kView));
            m_described = true;
        }
        // All three are written before Enter: the console works out its target from them on entry,
        // and a power written later doesn't change the target by itself.
        rockship::SetS8(rockship::Puzzle("rockship_level"), level);
        rockship::SetS8(rockship::Puzzle("n070_power"), top);
        rockship::SetS8(rockship::Puzzle("n230_power"), bottom);
        Enter(rockship::kTop);
        return Logic<ai::w3_z02_n070>(rockship::In(rockship::kTop, "logic"));
    }

    // Hovering in the middle is a looping video, resting at level 1 or 9 a stopped one.
    static bool Looping() { return ai::VideoGetLooping(ai::ResPtr(kShip.c_str())); }

    bool m_described = false;

    // Runs until the ship hovers or rests at its level; every frame seen
    // on the way.
    std::vector<uint32_t> Travel(ai::w3_z02_n070& console)
    {
        // The condition runs every frame, so it also serves to record the frame shown. RunUntil's
        // result is dropped: at the limit Travel returns just the same, and callers have to check
        // the level themselves.
        std::vector<uint32_t> frames;
        RunUntil(
            [&] {
                frames.push_back(rockship::ShownFrame(kShip));
                // Equal levels are not enough: the ship must also loop, as in the middle, or have
                // stopped, as at the ends.
                return console.GetRockshipShownLevel() == console.GetRockshipLevel() &&
                       (Looping() || !rockship::Playing(kShip));
            },
            2000);
        return frames;
    }
};

TEST_F(RockshipTest, LevelIsTopPlusSevenMinusBottomHeldToTheShipsRange)
{
    struct Case {
        int8_t top, bottom, level;
    };
    // 4 + 7 - 0 = 11 is held to 9, and 0 + 7 - 7 = 0 to 1. The last two cases fix that the sum
    // wraps to eight bits before it is held: 127 + 7 + 128 = 262 becomes 262 - 256 = 6, and -128 +
    // 7 - 127 = -248 becomes -248 + 256 = 8.
    const Case cases[] = {{3, 3, 7}, {4, 0, 9}, {0, 7, 1}, {2, 7, 2}, {0, 0, 7}, {127, -128, 6}, {-128, 127, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(c.level, ai::w3_LC_RC_base::RockshipLevel(c.top, c.bottom)) << int(c.top) << " " << int(c.bottom);
}

TEST_F(RockshipTest, MeterKeyFramesCountFromTheBottomUpAndFromTheTopDown)
{
    // Indexed by level. Going up the key frame is level - 1, so 1 gives 0 and 9 gives 8; going
    // down it is 17 - level, so 9 gives 8 and 1 gives 16. The two runs meet at 8, and level 0
    // gives 0 in both.
    const uint32_t up[] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    const uint32_t down[] = {0, 16, 15, 14, 13, 12, 11, 10, 9, 8};
    for (int8_t level = 0; level <= 9; ++level) {
        EXPECT_EQ(up[level], ai::w3_LC_RC_base::MeterKeyFrameIndex(level, true)) << int(level);
        EXPECT_EQ(down[level], ai::w3_LC_RC_base::MeterKeyFrameIndex(level, false)) << int(level);
    }
    // Checked downwards, where 0 can't be mistaken for a held level: holding -1 to 1 would give
    // 16, and holding 10 to 9 would give 8.
    for (int8_t level : {int8_t(-1), int8_t(10), int8_t(-128)})
        EXPECT_EQ(0u, ai::w3_LC_RC_base::MeterKeyFrameIndex(level, false)) << int(level);
}

TEST_F(RockshipTest, ShipAtItsLevelHoversInTheMiddleAndRestsAtTheEnds)
{
    struct Case {
        int8_t level, top, bottom;
        bool hovers;
    };
    // The powers agree with the stored level, so the ship has no way to go: 3 + 7 - 3 = 7, 4 + 7 -
    // 0 is held to 9, and 0 + 7 - 7 is held to 1.
    for (const Case& c : {Case{7, 3, 3, true}, Case{9, 4, 0, false}, Case{1, 0, 7, false}}) {
        ai::w3_z02_n070& console = EnterTop(c.level, c.top, c.bottom);
        EXPECT_EQ(c.level, console.GetRockshipShownLevel());
        EXPECT_EQ(c.hovers, Looping()) << int(c.level);
        EXPECT_EQ(c.hovers, rockship::Playing(kShip)) << int(c.level);
        // Clears the hovering loop before the next case, which expects a still ship and must not
        // find the flags of this one.
        ai::VideoStop(ai::ResPtr(kShip.c_str()));
        ai::VideoSetLooping(ai::ResPtr(kShip.c_str()), false);
        Enter(rockship::kView);
    }
}

TEST_F(RockshipTest, ArrivalSoundsAlsoWhenTheShipHadNowhereToGo)
{
    EnterTop(7, 3, 3);
    EXPECT_EQ(1u, SoundInstances(rockship::Sound("SFX_CV_Magnet")));
    EXPECT_EQ(0u, SoundInstances(rockship::Sound("SFX_CV_big_Condenseur")));
}

// Level 1 to 3 passes the dock: the first segment stops where a docking
// spin would begin, the next starts where an undocking spin ends, and no
// spin plays between.
TEST_F(RockshipTest, ShipPassesLevelTwoWithoutDocking)
{
    ai::w3_z02_n070& console = EnterTop(1, 3, 7);
    EXPECT_EQ(3, console.GetRockshipLevel());
    bool everDocked = false;
    std::vector<uint32_t> frames;
    RunUntil(
        [&] {
            // Gathered over all frames, since a docking on the way would be over by the time the
            // ship hovers at 3.
            everDocked = everDocked || console.IsRockshipDocked();
            frames.push_back(rockship::ShownFrame(kShip));
            return console.GetRockshipShownLevel() == 3 && Looping();
        },
        2000);
    EXPECT_FALSE(everDocked);
    // The two bounds themselves are allowed, as the ship stops at one and goes on from the other.
    for (uint32_t frame : frames)
        EXPECT_FALSE(frame > rockship::kSpinInBeginUp && frame < rockship::kSpinOutEndUp) << frame;
    EXPECT_FALSE(console.IsRockshipGoingDown());
}

TEST_F(RockshipTest, DockedShipSpinsOutBeforeItClimbs)
{
    // The target is 4 + 7 - 7 = 4, so the ship has to leave the dock at 2. It no longer counts as
    // docked while the spin out plays, though its shown level is still 2.
    ai::w3_z02_n070& console = EnterTop(2, 4, 7);
    EXPECT_TRUE(rockship::Playing(kShip));
    EXPECT_FALSE(console.IsRockshipDocked());
    // The spin out, between its two key frames.
    EXPECT_LE(rockship::kSpinOutBeginUp, rockship::ShownFrame(kShip));
    EXPECT_GE(rockship::kSpinOutEndUp, rockship::ShownFrame(kShip));
    EXPECT_EQ(2, console.GetRockshipShownLevel());
    Travel(console);
    EXPECT_EQ(4, console.GetRockshipShownLevel());
    EXPECT_TRUE(Looping());
    EXPECT_FALSE(console.IsRockshipDocked());
}

TEST_F(RockshipTest, ShipComingDownDocksAndHoversAtTheDock)
{
    // The target is 2 + 7 - 7 = 2, so the ship comes down from 4 to the dock.
    ai::w3_z02_n070& console = EnterTop(4, 2, 7);
    std::vector<uint32_t> frames = Travel(console);
    EXPECT_TRUE(console.IsRockshipDocked());
    EXPECT_TRUE(console.IsRockshipGoingDown());
    EXPECT_EQ(2, console.GetRockshipShownLevel());
    EXPECT_TRUE(Looping());
    // The docking spin played on the way.
    bool spun = false;
    for (uint32_t frame : frames)
        spun = spun || (frame > rockship::kSpinInBeginDown && frame <= rockship::kSpinInEndDown);
    EXPECT_TRUE(spun);
}

// A new level while the ship hovers lets the pass finish before the move.
TEST_F(RockshipTest, TargetChangeWhileHoveringWaitsForThePassToEnd)
{
    ai::w3_z02_n070& console = EnterTop(7, 0, 0);
    ASSERT_TRUE(Looping());
    Run(3);
    rockship::SetS8(rockship::Puzzle("n070_power"), 1);
    // The key makes the console work out the level anew from the powers: 1 + 7 - 0 = 8, not the
    // digit's 5.
    Key(ai::INPUT_CATEGORY_ALWAYS, 5);
    EXPECT_FALSE(Looping());
    EXPECT_TRUE(rockship::Playing(kShip));
    EXPECT_EQ(7, console.GetRockshipShownLevel());
    EXPECT_EQ(8, console.GetRockshipLevel());
    Travel(console);
    EXPECT_EQ(8, console.GetRockshipShownLevel());
    EXPECT_TRUE(Looping());
}

// Keys 1 to 9 make the console step the ship; the step takes its level from
// the two powers again, so only a ship that must move moves.
TEST_F(RockshipTest, DigitKeysStepTheShipOthersAreIgnored)
{
    ai::w3_z02_n070& console = EnterTop(7, 0, 0);
    // The powers now ask for 0 + 7 - 2 = 5, but the target stays 7 until a digit key from 1 to 9
    // is pressed. The 9 then leads to 5, not to 9.
    rockship::SetS8(rockship::Puzzle("n230_power"), 2);
    for (uint32_t key : {0u, 10u, 36u})
        Key(ai::INPUT_CATEGORY_ALWAYS, key);
    EXPECT_EQ(7, console.GetRockshipLevel());
    Key(ai::INPUT_CATEGORY_ALWAYS, 9);
    EXPECT_EQ(5, console.GetRockshipLevel());
    Travel(console);
    EXPECT_EQ(5, console.GetRockshipShownLevel());
}

// A stored level outside 1..9 once indexed past the position key frames.
TEST_F(RockshipTest, StoredLevelOutsideTheRangeIsHeldBeforeUse)
{
    struct Case {
        int8_t stored;
        uint32_t firstFrame;
    };
    // Held to 1 the ship rests where it is; held to 9 it sets off from 9.
    for (const Case& c : {Case{0, rockship::PosUp(1)}, Case{-100, rockship::PosUp(1)}, Case{12, rockship::PosDown(9)}}) {
        // The target is 0 + 7 - 7 = 0, held to 1. Stored 0 and -100 count as 1, so there is no
        // move; 12 counts as 9 and the ship goes down from there.
        ai::w3_z02_n070& console = EnterTop(c.stored, 0, 7);
        EXPECT_LE(c.firstFrame, rockship::ShownFrame(kShip)) << int(c.stored);
        EXPECT_GE(c.firstFrame + 2, rockship::ShownFrame(kShip)) << int(c.stored);
        Travel(console);
        EXPECT_EQ(1, console.GetRockshipShownLevel()) << int(c.stored);
        Enter(rockship::kView);
    }
}

TEST_F(RockshipTest, MeterPlaysFromTheShownLevelToTheNewOne)
{
    // 4 + 7 - 0 is held to 9. The meter level is the new one at once, while the video still has to
    // play up to key frame 9 - 1 = 8.
    ai::w3_z02_n070& console = EnterTop(7, 4, 0);
    EXPECT_EQ(9, console.GetMeterLevel());
    const std::string meter = rockship::In(rockship::kTop, "meter_video");
    RunUntil([&] { return !rockship::Playing(meter); }, 200);
    EXPECT_EQ(rockship::MeterFrame(8), rockship::ShownFrame(meter));
    Travel(console);
    // Down from 9 to 1.
    rockship::SetS8(rockship::Puzzle("n070_power"), 0);
    rockship::SetS8(rockship::Puzzle("n230_power"), 7);
    // 0 + 7 - 7 is held to 1, and downwards the meter ends at key frame 17 - 1 = 16. That the
    // digit is also 1 doesn't matter: the level comes from the powers.
    Key(ai::INPUT_CATEGORY_ALWAYS, 1);
    EXPECT_EQ(1, console.GetMeterLevel());
    RunUntil([&] { return !rockship::Playing(meter); }, 200);
    EXPECT_EQ(rockship::MeterFrame(16), rockship::ShownFrame(meter));
}

// --- The ship's view -------------------------------------------------------------

class RockshipViewTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, rockship::kDebug);
        ai::InitAi_w3();
        rockship::DescribePuzzle(*this, 1);
    }

    // The key index counts from 0 and the video names from 1, so index 2, which hiddenAtThree sets
    // to NULL, is level 3. Without bridge both bridge keys are left out.
    KeyTable ViewKeys(bool bridge, bool hiddenAtThree = false)
    {
        KeyTable keys = {{"m_rockship_panel", "string", rockship::In(rockship::kView, "ship")}};
        for (uint32_t i = 0; i < 9; ++i)
            keys.push_back({rockship::Indexed("m_RockShipState", i), "string",
                            hiddenAtThree && i == 2 ? "NULL" : rockship::In(rockship::kView, "level" + std::to_string(i + 1))});
        keys.push_back({"m_rockship_level", "string", rockship::Puzzle("rockship_level")});
        if (bridge) {
            keys.push_back({"m_bridgePanel", "string", rockship::In(rockship::kView, "bridge")});
            keys.push_back({"m_bridgePanelState", "string", rockship::In(rockship::kView, "bridge_up")});
        }
        return keys;
    }
    // Describes the bridge whether or not the keys name it, so a test can check that a view
    // without bridge keys leaves it alone.
    void EnterView(const KeyTable& keys)
    {
        ContextTable table(rockship::kView);
        table.Add("ship", "panel").Add("bridge", "panel").Add("bridge_up", "video", {{"frames", "3"}});
        for (uint32_t i = 1; i <= 9; ++i)
            table.Add("level" + std::to_string(i), "video", {{"frames", "6"}});
        table.Add("logic", "ai", {{"class", "w3_rockship"}, {"init", InitFile(keys).Text()}});
        Describe(table);
        Enter(rockship::kView);
    }
    static bool Visible(const std::string& name)
    {
        ai::ResPtr handle(rockship::In(rockship::kView, name).c_str());
        return ai::GeometryIsVisible(handle);
    }
};

TEST_F(RockshipViewTest, FollowsTheLevelWithItsStateLoopingInTheMiddleOnly)
{
    EnterView(ViewKeys(true));
    EXPECT_FALSE(rockship::Playing(rockship::In(rockship::kView, "level1")));
    for (int8_t level : {int8_t(5), int8_t(9), int8_t(2)}) {
        // No frame is run between this write and the checks, so the view has to react to the
        // change of the variable itself.
        rockship::SetS8(rockship::Puzzle("rockship_level"), level);
        const std::string state = rockship::In(rockship::kView, "level" + std::to_string(level));
        EXPECT_EQ(level != 9, rockship::Playing(state)) << int(level);
        EXPECT_EQ(level != 9, ai::VideoGetLooping(ai::ResPtr(state.c_str()))) << int(level);
        EXPECT_EQ(level == 2, Visible("bridge")) << int(level);
    }
    EXPECT_EQ(2, Logic<ai::w3_rockship>(rockship::In(rockship::kView, "logic")).GetLevel());
}

TEST_F(RockshipViewTest, NullStateHidesTheShipAndNoBridgeIsTouched)
{
    EnterView(ViewKeys(false, true));
    ai::ResPtr bridge(rockship::In(rockship::kView, "bridge").c_str());
    // Hidden by hand first: at level 2 a view with bridge keys shows the bridge, so it would turn
    // visible below if this view touched it.
    ai::GeometrySetVisibility(bridge, false);
    rockship::SetS8(rockship::Puzzle("rockship_level"), 3);
    EXPECT_FALSE(Visible("ship"));
    rockship::SetS8(rockship::Puzzle("rockship_level"), 2);
    EXPECT_FALSE(Visible("bridge"));
}

// A level outside the nine (the developer keys write any digit, a save may
// hold anything) shows the nearest level.
TEST_F(RockshipViewTest, LevelOutsideTheRangeShowsTheNearest)
{
    EnterView(ViewKeys(true));
    rockship::SetS8(rockship::Puzzle("rockship_level"), 0);
    EXPECT_EQ(1, Logic<ai::w3_rockship>(rockship::In(rockship::kView, "logic")).GetLevel());
    rockship::SetS8(rockship::Puzzle("rockship_level"), 40);
    EXPECT_EQ(9, Logic<ai::w3_rockship>(rockship::In(rockship::kView, "logic")).GetLevel());
}

TEST_F(RockshipViewTest, InactiveViewIgnoresChangesAndShowsTheLevelOnReturn)
{
    EnterView(ViewKeys(true));
    Describe(ContextTable(rockship::kDebug));
    Enter(rockship::kDebug);
    // Written while another node is current; on return the view has to pick up 6 from the
    // variable, as no further change comes.
    rockship::SetS8(rockship::Puzzle("rockship_level"), 6);
    Enter(rockship::kView);
    EXPECT_TRUE(rockship::Playing(rockship::In(rockship::kView, "level6")));
}

// --- The developer keys ----------------------------------------------------------

TEST_F(RockshipViewTest, DeveloperKeysSetTheLevelAndStepThePowers)
{
    Describe(ContextTable(rockship::kDebug).Add("logic", "ai", {{"class", "w3_debug"}}));
    Enter(rockship::kDebug);
    struct Case {
        uint32_t key;
        const char* variable;
        int8_t before, after;
    };
    // A digit sets the level outright. The other keys step one power and hold it to its range: 0
    // to 4 for n070, 0 to 7 for n230 and at most 34 for z04n130, which both 36 and 37 step up.
    // From -5 a step up gives -4, which is held to 0. Key 11 changes nothing.
    const Case cases[] = {
        {7, "rockship_level", 1, 7},  {32, "n070_power", 3, 4},    {32, "n070_power", 4, 4},
        {26, "n070_power", 0, 0},     {26, "n070_power", 2, 1},    {28, "n230_power", 6, 7},
        {28, "n230_power", 7, 7},     {10, "n230_power", 0, 0},    {37, "z04n130_power", 10, 11},
        {36, "z04n130_power", 10, 11}, {36, "z04n130_power", 34, 34}, {32, "n070_power", -5, 0},
        {11, "n070_power", 2, 2},
    };
    for (const Case& c : cases) {
        rockship::SetS8(rockship::Puzzle(c.variable), c.before);
        Key(ai::INPUT_CATEGORY_ALWAYS, c.key);
        EXPECT_EQ(c.after, rockship::S8(rockship::Puzzle(c.variable))) << c.key << " " << c.variable << " " << int(c.before);
    }
    // Five presses of W from 0 stop at the top console's 4.
    rockship::SetS8(rockship::Puzzle("n070_power"), 0);
    for (int i = 0; i < 5; ++i)
        Key(ai::INPUT_CATEGORY_ALWAYS, 32);
    EXPECT_EQ(4, rockship::S8(rockship::Puzzle("n070_power")));
    // Away from the node the keys do nothing.
    Describe(ContextTable(rockship::kView));
    Enter(rockship::kView);
    Key(ai::INPUT_CATEGORY_ALWAYS, 3);
    // The 7 is left from the first case, the only one to write the level; a key 3 that still
    // worked would have made it 3.
    EXPECT_EQ(7, rockship::S8(rockship::Puzzle("rockship_level")));
}

} // namespace
} // namespace ai_bench
