/*
 * Plays the jacks node by hand: a test enters it with a chosen device 2, block and river, cranks a
 * handle along its rail and follows the videos until a handle can be taken again. Device 2 and the
 * block together select the jack video, and that choice decides which of the two handles is
 * enabled. Cranking to the end may move the block, which swings the traps, redirects the streams
 * and selects the next video. The results are read from the panels, the shared layer, the user
 * controls and, after leaving, the global variables.
 */
#include "IrrigationNodes.h"

#include <ozm_ai_w4/w4_z02_n200.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Controls = ai::AiUserControls;

using irrigation_nodes::jacks::JackKeys;
namespace jacks = irrigation_nodes::jacks;

class JacksAndTrapsTest : public IrrigationBench {
protected:
    // The base comes first because it creates the global context and the puzzle variables that the
    // node's logic reads.
    void SetUp() override
    {
        IrrigationBench::SetUp();
        irrigation_nodes::jacks::Shared(*this);
    }
    // The puzzle is written before entering, since the logic reads it on activation. A running
    // river means water in stream 3 alone, the stream that the block splits into 4, 5 and 6. Tests
    // that call this again leave the node first, so that the next entry activates it anew.
    ai::w4_z02_n200& EnterJacks(uint8_t device2, uint8_t block, bool river)
    {
        SetPuzzle({{0, device2, block, 0, 0}, river ? "001000000" : "000000000"});
        Describe(irrigation_nodes::jacks::Node());
        Enter("w4_z02_n200");
        return Logic<ai::w4_z02_n200>(jacks::N + "logic");
    }
    static bool On(const std::string& geometry)
    {
        ResPtr handle((jacks::N + geometry).c_str());
        return ai::GeometryIsEnable(handle);
    }
    static bool Visible(const std::string& geometry)
    {
        ResPtr handle((jacks::N + geometry).c_str());
        return ai::GeometryIsVisible(handle);
    }
    static ResPtr Rail(int h) { return ResPtr((jacks::N + "r" + std::to_string(h)).c_str()); }
    static ResPtr Video(const std::string& path) { return ResPtr((jacks::N + path).c_str()); }
    static bool Playing(const std::string& path) { return ai::VideoIsPlaying(Video(path)); }
    static Controls& Hand() { return Controls::GetInstance(); }
    // Takes the handle, cranks it to `to` and, at the end, reaches its last
    // vertex (which lets go); otherwise lets go there.
    void Crank(int h, float to, bool toEnd)
    {
        // The assertion requires a function returning void, and a failure ends Crank but not the
        // test that called it.
        ASSERT_TRUE(ClickDirect(jacks::N + "h" + std::to_string(h)).handled);
        // The position is set before letting go, so the handle is released at `to` and not at the
        // start of the rail.
        ai::CursorRailSetControlPointPosition(Rail(h), to);
        if (toEnd)
            ai::CursorGetSignalRailControlPointAtVertex(Rail(h)).Emit(Rail(h).GetPtr(), 2u, 1.0f);
        else
            ai::CursorRailRelease(Rail(h));
    }
    // A handle is disabled while its jacks move, so being enabled again marks the end of the move.
    // The result is false if that does not happen within the limit. After a block change the
    // handle to wait for may be the other one.
    bool HandleBack(int h)
    {
        return RunUntil([h] { return On("h" + std::to_string(h)); }, 300);
    }
};

TEST_F(JacksAndTrapsTest, ReadsItsKeysInOrder)
{
    KeyLog log;
    EnterJacks(0, 0, false);
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(JackKeys()));
}

TEST_F(JacksAndTrapsTest, EachChariotAndBlockShowsItsJackVideosAndHandle)
{
    // Rows are device 2, columns the block. The 18 pairs share 16 videos: 4 serves (0, 2) and (3,
    // 2), 7 serves (2, 0) and (5, 0).
    const uint32_t table[6][3] = {{15, 11, 4}, {14, 1, 12}, {7, 10, 13}, {5, 6, 4}, {8, 0, 9}, {7, 3, 2}};
    for (uint8_t device2 = 0; device2 < 6; ++device2) {
        for (uint8_t block = 0; block < 3; ++block) {
            const std::string name = "device 2 at " + std::to_string(device2) + ", block " + std::to_string(block);
            ai::w4_z02_n200& jacks = EnterJacks(device2, block, false);
            const uint32_t video = table[device2][block];
            EXPECT_EQ(video, jacks.GetJackVideo()) << name;
            EXPECT_EQ(Res(jacks::N + "jack1.states.v" + std::to_string(video)), Shown(jacks::N + "jack1")) << name;
            EXPECT_EQ(Res(jacks::N + "jack3.states.v" + std::to_string(video)), Shown(jacks::N + "jack3")) << name;
            // The second jack has still pictures for device 2 at 0 to 2, shifted by two: 0 shows
            // still2, 1 shows still0 and 2 shows still1.
            const std::string jack2 =
                device2 <= 2 ? "still" + std::to_string((device2 + 2) % 3) : "v" + std::to_string(video);
            EXPECT_EQ(Res(jacks::N + "jack2.states." + jack2), Shown(jacks::N + "jack2")) << name;
            // The second handle belongs to the nine videos of the first three rows. The pairs (3,
            // 2) and (5, 0) use it as well because they share videos 4 and 7 with those rows.
            const bool second = device2 <= 2 || (device2 == 3 && block == 2) || (device2 == 5 && block == 0);
            EXPECT_EQ(second, jacks.UsesSecondHandle()) << name;
            EXPECT_EQ(!second, On("h0")) << name;
            EXPECT_EQ(second, On("h1")) << name;
            Enter("w4_z02_n020");
        }
    }
}

TEST_F(JacksAndTrapsTest, APairOutsideTheTableKeepsTheJackVideoChosenLast)
{
    ai::w4_z02_n200& fresh = EnterJacks(3, 7, false);
    EXPECT_EQ(0u, fresh.GetJackVideo()) << "the first video before any was chosen";
    Enter("w4_z02_n020");
    ai::w4_z02_n200& jacks = EnterJacks(0, 0, false);
    // Block 7 has no column in the table, so the choice below finds nothing and keeps video 15
    // from the pair (0, 0).
    jacks.ShowBlockState(7);
    jacks.ChooseJackVideo();
    EXPECT_EQ(15u, jacks.GetJackVideo());
}

TEST_F(JacksAndTrapsTest, TheFirstHandleSwingsTheTrapsAndSplitsTheRunningRiver)
{
    // Device 2 at 3 moves the block upwards, 0 to 1 to 2, through the jack videos 5, 6 and 4. The
    // first two use the first handle and video 4 the second.
    ai::w4_z02_n200& jacks = EnterJacks(3, 0, true);
    Crank(0, 0.5f, false);
    ASSERT_TRUE(HandleBack(0)) << "let go half-way: the jacks run back";
    EXPECT_EQ(1u, ai::VideoGetCurrentFrame(Video("jack1.states.v5")));
    EXPECT_EQ(0u, jacks.GetBlockState());
    // Cranked to the end: block 0 to 1, the traps swing with the hand away.
    Crank(0, 1.0f, true);
    EXPECT_FALSE(ai::CursorRailIsGrabbed(Rail(0)));
    EXPECT_FALSE(On("h0"));
    EXPECT_TRUE(Playing("trap_r.states.t1"));
    EXPECT_EQ(Res(jacks::N + "trap_l.states.t1"), Shown(jacks::N + "trap_l"));
    EXPECT_EQ(Controls::GAME_MODE_STATIC, Hand().GetMode());
    EXPECT_FALSE(Hand().IsHandShown());
    // The layer already shows all three branches wet while the traps are still swinging; the
    // effects are checked once the hand is back.
    EXPECT_EQ("state_r3on_r4on_r5on_r6on", LayerState("shared.layer_n200"));
    ASSERT_TRUE(RunUntil([&] { return Hand().IsHandShown(); }, 300));
    EXPECT_EQ(Controls::GAME_MODE_FREE_LOOK, Hand().GetMode());
    EXPECT_EQ(1u, jacks.GetDevice2BlockState());
    EXPECT_TRUE(Visible("r4_fx") && Visible("r6_fx"));
    EXPECT_EQ(Res(jacks::N + "river.states.loop"), Shown(jacks::N + "river"));
    ASSERT_TRUE(HandleBack(0));
    EXPECT_EQ(6u, jacks.GetJackVideo());
    // Block 1 to 2: the right branch drains first, then the traps swing,
    // and the second handle takes over.
    Crank(0, 1.0f, true);
    // Looping is switched off and the rate raised so that the river runs out quickly. The traps
    // wait for that end, and the rate is back at 15 once they swing.
    EXPECT_FALSE(ai::VideoGetLooping(Video("river.states.loop")));
    EXPECT_EQ(90u, ai::VideoGetFPS(Video("river.states.loop")));
    EXPECT_FALSE(Playing("trap_r.states.t0"));
    EXPECT_EQ("state_r3on_r4on_r5on_r6off", LayerState("shared.layer_n200"));
    ASSERT_TRUE(RunUntil([] { return Playing("trap_r.states.t0"); }, 200));
    EXPECT_EQ(Res(jacks::N + "river.states.r0"), Shown(jacks::N + "river"));
    EXPECT_EQ(15u, ai::VideoGetFPS(Video("river.states.loop")));
    ASSERT_TRUE(HandleBack(1));
    EXPECT_FALSE(On("h0"));
    EXPECT_TRUE(jacks.UsesSecondHandle());
    // The handle's return and the new block state are awaited separately, so the test does not
    // depend on which comes first.
    ASSERT_TRUE(RunUntil([&] { return jacks.GetDevice2BlockState() == 2u; }, 300));
    EXPECT_TRUE(Visible("r4_fx"));
    EXPECT_FALSE(Visible("r6_fx"));
    Enter("w4_z02_n020");
    EXPECT_EQ(2u, ReadPuzzle().devices[kBlock]);
    // Block 2 leaves stream 6 dry and feeds 4 and 5; stream 4 feeds 7 and 8, and 9 as well because
    // device 1 is at 0. Streams 1 and 2 stay dry since device 3 is not touched.
    EXPECT_EQ("001110111", ReadPuzzle().streams);
}

TEST_F(JacksAndTrapsTest, AtTheOtherEndTheTrapsSwingBackOnADryRiver)
{
    // Device 2 at 5 moves the block downwards, 2 to 1 to 0, with trap videos t2 and t3. The jack
    // videos are 2, 3 and then 7, which hands over to the second handle.
    ai::w4_z02_n200& jacks = EnterJacks(5, 2, false);
    EXPECT_FALSE(jacks.UsesSecondHandle());
    Crank(0, 1.0f, true);
    EXPECT_TRUE(Playing("trap_r.states.t2"));
    EXPECT_TRUE(Hand().IsHandShown()) << "the hand stays on a dry river";
    EXPECT_NE(Controls::GAME_MODE_STATIC, Hand().GetMode());
    ASSERT_TRUE(RunUntil([&] { return jacks.GetDevice2BlockState() == 1u; }, 300));
    ASSERT_TRUE(HandleBack(0));
    Crank(0, 1.0f, true);
    EXPECT_TRUE(Playing("trap_r.states.t3"));
    ASSERT_TRUE(HandleBack(1));
    ASSERT_TRUE(RunUntil([&] { return jacks.GetDevice2BlockState() == 0u; }, 300));
    EXPECT_FALSE(jacks.GetRuisseauState(4));
}

TEST_F(JacksAndTrapsTest, HandlesThatOnlyCrankTheJacksLeaveTheBlock)
{
    struct Case {
        uint8_t device2;
        uint8_t block;
        int handle;
    };
    // Device 2 at 4 cranks the first handle, at 0 the second; a bad save's
    // block has no trap move either, and its handle still comes back.
    for (const Case& c : {Case{4, 1, 0}, Case{0, 2, 1}, Case{3, 7, 0}}) {
        // The pair is named in each message because the same checks run for all three cases.
        const std::string name = "device 2 at " + std::to_string(c.device2) + ", block " + std::to_string(c.block);
        ai::w4_z02_n200& jacks = EnterJacks(c.device2, c.block, true);
        Crank(c.handle, 1.0f, true);
        EXPECT_FALSE(On("h" + std::to_string(c.handle))) << name;
        // The video number is asked from the logic, as block 7 has no entry in the table.
        EXPECT_TRUE(Playing("jack1.states.v" + std::to_string(jacks.GetJackVideo()))) << name;
        ASSERT_TRUE(HandleBack(c.handle)) << name;
        EXPECT_EQ(c.block, jacks.GetDevice2BlockState()) << name;
        EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(Rail(c.handle))) << name;
        Enter("w4_z02_n020");
    }
}

// The position is left alone here, which Crank would change, and nothing is run between the
// release and the check.
TEST_F(JacksAndTrapsTest, AHandleLetGoUnmovedIsFreeAgainAtOnce)
{
    EnterJacks(4, 0, false);
    ASSERT_TRUE(ClickDirect(jacks::N + "h0").handled);
    ai::CursorRailRelease(Rail(0));
    EXPECT_TRUE(On("h0"));
}

} // namespace
} // namespace ai_bench
