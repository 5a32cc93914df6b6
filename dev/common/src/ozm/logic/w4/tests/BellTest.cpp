/*
 * Tests the ringing bell against a scripted clock and scripted draws: the intervals between rings,
 * the sound that follows a ring, muting, and the calls by which other code steers it. The fixture
 * puts the bell into the shared context and connects a counting slot to its ring signal, while its
 * sounds are read from the journal as block entries. Listen turns both into lists of times, so a
 * test scripts its draws, makes the bell, listens and compares the lists.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_ring_bell.h>

#include <ozm_tavik_test/FunctionSlot.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

KeyTable BellKeys()
{
    // The times are milliseconds. The Min and Max pairs bound the drawn pauses, 4500 to 5000
    // normally and 10000 to 15000 for the long one; the sound delay is fixed at 1000.
    return {{"m_isShamanN20", "string", "global.state.mainage_general.is_shaman_n20"},
            {"m_timeBeforeRingBellMin", "u32", "4500"},
            {"m_timeBeforeRingBellMax", "u32", "5000"},
            {"m_timeBeforeRingBellLastMin", "u32", "10000"},
            {"m_timeBeforeRingBellLastMax", "u32", "15000"},
            {"m_timeBeforeStartSound", "u32", "1000"},
            {"m_commandBlock", "string", "global.bell_sound"}};
}

class BellTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w4_z03_n010");
        ai::InitAi_w4();
        Describe(ContextTable("w4_z03_n010"));
        Describe(ContextTable("w4_z02_n010"));
        GetJournal().Start();
    }
    void TearDown() override
    {
        GetJournal().Stop();
        Bench::TearDown();
    }
    // The bell as the shared context holds it, the shaman at his post or not.
    ai::w4_ring_bell& MakeBell(const std::string& init, bool shamanAtPost = true)
    {
        // The variable and the block named by the init file are described before the bell that
        // refers to them.
        ContextTable global("global");
        global.Add("state.mainage_general.is_shaman_n20", "variable",
                   {{"type", "bool"}, {"value", shamanAtPost ? "true" : "false"}})
            .Add("bell_sound", "block");
        Describe(global);
        ContextTable shared("shared");
        shared.Add("w4_ring_bell", "ai", {{"class", "w4_ring_bell"}, {"init", init}});
        Describe(shared);
        // Described in the shared context, yet looked up under the global name.
        ai::w4_ring_bell& bell = Logic<ai::w4_ring_bell>("global.w4_ring_bell");
        // Disconnected first, so the slot is tied to the bell just made and to no earlier one.
        m_Rings.Disconnect();
        bell.GetSignalRing().Connect(m_Rings);
        return bell;
    }
    // Frames of 10 ms for `ms`; the times of the rings and of the bell's
    // sounds, from the start of the run.
    void Listen(uint32_t ms, std::vector<uint32_t>& rings, std::vector<uint32_t>& sounds)
    {
        // Times count from this call, not from the start of the test. The lists are appended to
        // and not cleared, so a test that listens several times with the same lists gets running
        // totals.
        for (uint32_t t = 10; t <= ms; t += 10) {
            const size_t before = m_RingCount;
            Step(10);
            if (m_RingCount != before)
                rings.push_back(t);
            // Taking the entries also removes them, so a sound is noted in the frame it started
            // and not again in the next.
            if (!GetJournal().Take("block").empty())
                sounds.push_back(t);
        }
    }

    size_t m_RingCount = 0;
    tavik_test::FunctionSlot<> m_Rings{[this] { ++m_RingCount; }};
};

TEST_F(BellTest, ReadsItsKeysInOrder)
{
    // The bell reads its init file once while being made. The log starts after that, so it sees
    // just the explicit second read.
    ai::w4_ring_bell& bell = MakeBell(InitFile(BellKeys()).Text());
    KeyLog log;
    ReadInit(bell, InitFile(BellKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(BellKeys()));
}

// Draws scripted at both ends of each range: the fifth ring's pause is the
// long one, every sound follows its ring by the sound delay.
TEST_F(BellTest, RingsAtDrawnIntervalsWithTheLongPauseAfterEveryFifth)
{
    // A raw 0 gives the lower bound and a raw 1 the upper one. The sixth value falls on the pause
    // after the fifth ring and so picks 15000 from the long range.
    ScriptedDraws draws({0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f});
    MakeBell(InitFile(BellKeys()).Text());
    std::vector<uint32_t> rings;
    std::vector<uint32_t> sounds;
    // The seven intervals add up to 43000 ms; the extra 1200 cover the last ring's sound delay of
    // 1000 and are too short for an eighth ring.
    Listen(4500 + 5000 + 4500 + 5000 + 4500 + 15000 + 4500 + 1200, rings, sounds);
    const uint32_t expected[] = {4500, 5000, 4500, 5000, 4500, 15000, 4500};
    ASSERT_EQ(std::size(expected), rings.size());
    uint32_t previous = 0;
    for (size_t i = 0; i < rings.size(); ++i) {
        // The tolerance is two frames of 10 ms.
        EXPECT_NEAR(expected[i], rings[i] - previous, 20) << "interval " << i;
        previous = rings[i];
    }
    // Asserted, not just expected, because the loop below indexes both lists.
    ASSERT_EQ(rings.size(), sounds.size());
    for (size_t i = 0; i < rings.size(); ++i)
        EXPECT_NEAR(1000, sounds[i] - rings[i], 20) << "sound " << i;
}

TEST_F(BellTest, StaysStillWhileTheShamanIsAway)
{
    ai::w4_ring_bell& bell = MakeBell(InitFile(BellKeys()).Text(), false);
    EXPECT_FALSE(bell.GetRingTimer().IsStarted());
    // 600 frames of 10 ms are 6 s, longer than the largest normal pause of 5 s.
    Run(600, 10);
    EXPECT_EQ(0u, m_RingCount);
}

// Crossed bounds in an init file once made the count unsigned and the
// period wrap to days: the draw keeps it between them.
TEST_F(BellTest, CrossedBoundsStillGiveAPeriodBetweenThem)
{
    ai::w4_ring_bell& bell = MakeBell(
        InitFile(BellKeys()).Override("m_timeBeforeRingBellMin", "5000").Override("m_timeBeforeRingBellMax", "4500").Text());
    for (const float raw : {0.0f, 0.5f, 1.0f}) {
        ScriptedDraws draws({raw});
        // Activating again draws a new period, so one bell serves all three raw values.
        bell.OnActivate();
        EXPECT_GE(bell.GetRingTimer().GetTick(), 4500u) << raw;
        EXPECT_LE(bell.GetRingTimer().GetTick(), 5000u) << raw;
    }
}

TEST_F(BellTest, AMuteSilencesFromTheNextActivationUntilTheOneAfter)
{
    ScriptedDraws draws({0.0f, 0.0f, 0.0f, 0.0f});
    ai::w4_ring_bell& bell = MakeBell(InitFile(BellKeys()).Text());
    bell.SetMuteAtNextContext(true);
    std::vector<uint32_t> rings;
    std::vector<uint32_t> sounds;
    // One second passes without an activation, which must leave the request pending.
    Listen(1000, rings, sounds);
    EXPECT_TRUE(bell.GetMuteAtNextContext()) << "kept until an activation";
    Enter("w4_z02_n010");
    EXPECT_FALSE(bell.GetMuteAtNextContext());
    // Muting shows as the command block being replaced by the null resource; the ring timer keeps
    // running.
    EXPECT_STREQ("NULL", bell.GetCommandBlock().GetName());
    Listen(5000, rings, sounds);
    EXPECT_EQ(1u, rings.size()) << "the ring is still heard by the nodes";
    EXPECT_TRUE(sounds.empty());
    Enter("w4_z03_n010");
    EXPECT_STREQ("global.bell_sound", bell.GetCommandBlock().GetName());
    Listen(5200, rings, sounds);
    // Totals over all three calls: one ring while muted and one after, but a sound for the second
    // alone.
    EXPECT_EQ(2u, rings.size());
    EXPECT_EQ(1u, sounds.size());
}

TEST_F(BellTest, OtherNodesHurryHoldAndResumeTheRinging)
{
    ScriptedDraws draws({0.0f, 1.0f});
    ai::w4_ring_bell& bell = MakeBell(InitFile(BellKeys()).Text());
    // The count runs from 0 to 4 and wraps at the fifth ring.
    for (uint32_t expected : {1u, 2u, 3u, 4u, 0u, 1u}) {
        bell.AdvanceRingCount();
        EXPECT_EQ(expected, bell.GetRingCount());
    }
    bell.StopRinging();
    EXPECT_FALSE(bell.GetRingTimer().IsStarted());
    // 100 ms pass while stopped; the elapsed time of 0 below shows that the restart begins a fresh
    // period.
    Run(10, 10);
    bell.RestartRinging();
    EXPECT_TRUE(bell.GetRingTimer().IsStarted());
    EXPECT_EQ(0u, bell.GetRingTimer().GetElapsed());
    // Stopped again, so that it is RingSoon that is seen to start the timer.
    bell.StopRinging();
    bell.RingSoon();
    EXPECT_TRUE(bell.GetRingTimer().IsStarted());
    EXPECT_EQ(1000u, bell.GetRingTimer().GetTick()) << "a raw 1 stays at the top";
    std::vector<uint32_t> rings;
    std::vector<uint32_t> sounds;
    // Long enough for the 1000 ms tick, too short for another normal pause.
    Listen(1100, rings, sounds);
    EXPECT_EQ(1u, rings.size());
}

} // namespace
} // namespace ai_bench
