/*
 * Checks the herds of two zone 3 nodes and the walking groups of node 030 by driving the real
 * logic objects on a described test scene. Each herd test scripts the random draws before the node
 * is entered, because entering already consumes them, then ends the second omnivore's video to
 * force the next choice and compares the videos on the three panels. The herd that hears the
 * instrument is also steered by tunes emitted on the instrument's signal. A warning flag kept in a
 * variable outlives the node, so it links one visit to the next and one herd to the other. The
 * node 030 tests depend on the node visited just before and on panels coming into view.
 */
#include "Zone3Scene.h"

#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_instrument_music.h>
#include <ozm_ai_w2/w2_z03.h>

#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kListening = "w2_z03_n071";
constexpr const char* kSeen = "w2_z03_n020";

// Sets up what both herds share; the herd nodes themselves are described only by the Enter
// helpers, so a test can vary their contents before arriving. Node w2_z03_n040 has nothing but a
// floor and serves as the place to leave to.
class HerdTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w2_z03_n040");
        ai::InitAi_w2();
        zone3::DescribeInstrumentShared(*this);
        zone3::DescribeHerdShared(*this);
        Describe(ContextTable("w2_z03_n040").Add("floor", "geometry"));
    }
    // The herd that hears the instrument, with or without it.
    ai::w2_z03_n071& EnterListening(bool withInstrument = true)
    {
        // The node has to be described before it is entered, and the returned reference is the
        // logic object of the node just entered. Without the instrument the table holds the herd
        // alone.
        ContextTable table(kListening);
        if (withInstrument)
            zone3::AddInstrument(table, InitFile(zone3::InstrumentKeys(kListening)).Text());
        zone3::AddHerd(table, "w2_z03_n071", InitFile(zone3::HerdKeys(kListening)).Text());
        Describe(table);
        Enter(kListening);
        return Logic<ai::w2_z03_n071>(zone3::In(kListening, "herd"));
    }
    ai::w2_z03_n020_070_072& EnterSeen()
    {
        ContextTable table(kSeen);
        zone3::AddHerd(table, "w2_z03_n020_070_072", InitFile(zone3::HerdKeys(kSeen)).Text());
        Describe(table);
        Enter(kSeen);
        return Logic<ai::w2_z03_n020_070_072>(zone3::In(kSeen, "herd"));
    }
    // Going to another node deactivates the herd, which is when the listening herd writes its
    // warning flag. It also makes the next entry into the same node a fresh arrival.
    void Leave() { Enter("w2_z03_n040"); }
    static bool Warned() { return Variable<bool>(zone3::kWarning); }
    static void SetWarned(bool warned) { ai::VariableSetValue(ResPtr(zone3::kWarning.c_str()), warned); }
};

TEST_F(HerdTest, BothHerdsReadTheirKeysInOrder)
{
    for (const char* node : {kListening, kSeen}) {
        // Comparing pointers is enough here, since the loop runs over the very constants it
        // compares with. The cast gives both branches the common base type.
        ai::w2_z03_omnivores& herd = node == kListening ? static_cast<ai::w2_z03_omnivores&>(EnterListening())
                                                        : EnterSeen();
        // The log starts after the entry and before the explicit read, so the comparison is about
        // that one read.
        KeyLog log;
        ReadInit(herd, InitFile(zone3::HerdKeys(node)).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(zone3::HerdKeys(node))) << node;
        Leave();
    }
}

// The choice's draw, then the first omnivore's; strict comparisons, a raw
// 1.0 held below 1.
TEST_F(HerdTest, EachBehaviourPlaysItsVideosOnTheThreePanels)
{
    struct Case {
        float choice;
        float first;
        ai::w2_z03_omnivores::Behaviour behaviour;
        // The index of the video playing on each omnivore's panel, first to third; -1 stands for a
        // panel where none plays.
        zone3::Playing videos;
        bool away;
    };
    using B = ai::w2_z03_omnivores::Behaviour;
    // The pairs sit on both sides of the limits: a choice of 0.32 still gives behaviour 0 while
    // 0.33 gives 1, and 0.65 gives 1 while 0.66 gives 2. Within behaviour 1 a first draw of 0.34
    // sends the omnivore away with video 5, and 0.35 keeps it there with video 3. In behaviour 2
    // both 0.0 and 1.0 end in video 2.
    for (const Case& c : {Case{0.1f, 0.2f, B::BEHAVIOUR_0, {0, 0, 4}, false},
                          Case{0.32f, 0.5f, B::BEHAVIOUR_0, {1, 0, 4}, false},
                          Case{0.33f, 0.34f, B::BEHAVIOUR_1, {5, 4, 0}, true},
                          Case{0.65f, 0.35f, B::BEHAVIOUR_1, {3, 4, 0}, false},
                          Case{0.66f, 0.0f, B::BEHAVIOUR_2, {2, 1, 1}, false},
                          Case{1.0f, 1.0f, B::BEHAVIOUR_2, {2, 1, 1}, false}}) {
        ScriptedDraws draws{c.choice, c.first};
        ai::w2_z03_n020_070_072& herd = EnterSeen();
        EXPECT_EQ(c.behaviour, herd.GetBehaviour()) << c.choice;
        EXPECT_EQ(c.videos, zone3::Videos(kSeen)) << c.choice << ", " << c.first;
        EXPECT_EQ(c.away, herd.IsOmniAway()) << c.choice << ", " << c.first;
        // Nothing left over shows that an arrival takes both draws, the choice and the first
        // omnivore's.
        EXPECT_EQ(0u, draws.Remaining());
        Leave();
    }
}

// The second omnivore paces the herd; an omnivore gone away always comes
// back at the next choice, with no draw for the choice.
TEST_F(HerdTest, TheFirstOmnivoreComesBackAfterGoingAway)
{
    ScriptedDraws draws{0.5f, 0.1f};
    ai::w2_z03_n020_070_072& herd = EnterSeen();
    ASSERT_TRUE(herd.IsOmniAway());
    // Used as a choice, 0.9 would give behaviour 2 and the videos 2, 1, 1. The result 6, 4, 0
    // shows that the single draw went elsewhere and that the other two omnivores keep the videos
    // of behaviour 1.
    draws.Add({0.9f});
    zone3::EndSecondVideo(*this, kSeen);
    EXPECT_EQ((zone3::Playing{6, 4, 0}), zone3::Videos(kSeen));
    EXPECT_FALSE(herd.IsOmniAway());
    EXPECT_EQ(0u, draws.Remaining());
    // With the omnivore back, a choice takes two draws again, and 0.9 now does select behaviour 2.
    draws.Add({0.9f, 0.9f});
    zone3::EndSecondVideo(*this, kSeen);
    EXPECT_EQ((zone3::Playing{2, 1, 1}), zone3::Videos(kSeen));
}

// Tune 0 makes behaviour 3 once; tune 1 is the warning: behaviour 4, then
// nothing new starts, later tunes are ignored and leaving writes the flag.
// Tunes 2 to 7 leave the choice to chance.
TEST_F(HerdTest, TheListeningHerdAnswersTheStayAndTheWarningTunes)
{
    ScriptedDraws draws{0.1f, 0.2f};
    ai::w2_z03_n071& herd = EnterListening();
    ai::w2_instrument_music& instrument = Logic<ai::w2_instrument_music>(zone3::In(kListening, "w2_instrument_music"));
    EXPECT_EQ((zone3::Playing{0, 0, 4}), zone3::Videos(kListening));

    instrument.m_tuneSignal.Emit(5);
    instrument.m_tuneSignal.Emit(0);
    EXPECT_EQ(0u, herd.GetTune()) << "the later tune replaces the earlier";
    // One draw is enough, because the tune fixes the behaviour and only the first omnivore still
    // draws. The tune is used up by this choice, so the herd reports nothing heard afterwards.
    draws.Add({0.2f});
    zone3::EndSecondVideo(*this, kListening);
    EXPECT_EQ(ai::w2_z03_omnivores::BEHAVIOUR_3, herd.GetBehaviour());
    EXPECT_EQ((zone3::Playing{4, 2, 3}), zone3::Videos(kListening));
    EXPECT_EQ(ai::w2_z03_n071::kNothingHeard, herd.GetTune());

    for (const uint8_t tune : {2, 7}) {
        instrument.m_tuneSignal.Emit(tune);
        // Two draws are needed again: 0.7 is the choice and gives behaviour 2, whichever of the
        // two tunes was heard.
        draws.Add({0.7f, 0.2f});
        zone3::EndSecondVideo(*this, kListening);
        EXPECT_EQ(ai::w2_z03_omnivores::BEHAVIOUR_2, herd.GetBehaviour()) << int(tune);
    }
    EXPECT_EQ(0u, draws.Remaining());

    instrument.m_tuneSignal.Emit(1);
    draws.Add({0.2f});
    zone3::EndSecondVideo(*this, kListening);
    EXPECT_EQ(ai::w2_z03_omnivores::BEHAVIOUR_4, herd.GetBehaviour());
    EXPECT_EQ((zone3::Playing{5, 3, 2}), zone3::Videos(kListening));
    EXPECT_TRUE(herd.IsWarningSent());
    EXPECT_FALSE(Warned()) << "written at the deactivation";
    instrument.m_tuneSignal.Emit(0);
    EXPECT_EQ(ai::w2_z03_n071::kNothingHeard, herd.GetTune()) << "ignored after the warning";
    // Video 3 of the second omnivore is the one behaviour 4 has just started. Once it ends a herd
    // would normally choose again, so the further run gives it the chance to do so.
    ResPtr second(zone3::OmniVideo(kListening, 2, 3).c_str());
    ASSERT_TRUE(RunUntil([&] { return !ai::VideoIsPlaying(second); }, 100));
    Run(30);
    EXPECT_EQ((zone3::Playing{-1, -1, -1}), zone3::Videos(kListening)) << "nothing new starts";
    herd.ResPause();
    EXPECT_TRUE(Warned()) << "a pause writes the flag";
    herd.ResResume();
    // The flag is cleared by hand so that the true read after leaving can only come from the
    // deactivation, not from the earlier pause.
    SetWarned(false);
    Leave();
    EXPECT_TRUE(Warned());
}

TEST_F(HerdTest, AWarningWhileTheFirstOmnivoreIsAwayLeavesItsPanel)
{
    // 0.5 chooses behaviour 1 and 0.1 lies below its 0.35 limit, so the first omnivore goes away
    // on arrival.
    ScriptedDraws draws{0.5f, 0.1f};
    ai::w2_z03_n071& herd = EnterListening();
    ASSERT_TRUE(herd.IsOmniAway());
    Logic<ai::w2_instrument_music>(zone3::In(kListening, "w2_instrument_music")).m_tuneSignal.Emit(1);
    draws.Add({0.2f});
    zone3::EndSecondVideo(*this, kListening);
    // The other two play the videos of behaviour 4, while the first omnivore gets neither its
    // video 5 nor the coming-back video 6.
    EXPECT_EQ((zone3::Playing{-1, 3, 2}), zone3::Videos(kListening)) << "the going-away video has ended and stays";
}

// With the flag true on arrival nothing is set up; leaving writes true
// again.
TEST_F(HerdTest, AHerdWarnedAlreadyStandsStill)
{
    // The flag must be true before the node is entered, as the herd decides on arrival whether to
    // start. The empty script then shows that not one draw is taken.
    SetWarned(true);
    ScriptedDraws draws;
    EnterListening();
    EXPECT_EQ((zone3::Playing{-1, -1, -1}), zone3::Videos(kListening));
    EXPECT_EQ(0u, draws.Taken());
    // Cleared while the herd stands still, so the true found later was written by leaving. That
    // same value then keeps the herd of the other node still as well.
    SetWarned(false);
    Leave();
    EXPECT_TRUE(Warned());
    EnterSeen();
    EXPECT_EQ((zone3::Playing{-1, -1, -1}), zone3::Videos(kSeen));
}

// Without the instrument's logic object the herd is told and goes on by
// chance alone.
TEST_F(HerdTest, TheListeningHerdWithoutTheInstrumentRunsByChance)
{
    // The capture has to exist before the entry, because the message about the absent instrument
    // comes while the node is being entered.
    oxa::test::DebuggerCapture capture;
    ScriptedDraws draws{0.9f, 0.2f};
    ai::w2_z03_n071& herd = EnterListening(false);
    EXPECT_TRUE(capture.Contains("w2_instrument_music")) << capture.Text();
    EXPECT_EQ(ai::w2_z03_omnivores::BEHAVIOUR_2, herd.GetBehaviour());
    // 0.1 chooses behaviour 0 and 0.9 its video 1 for the first omnivore, the same outcome as 0.32
    // with 0.5 in the table of behaviours.
    draws.Add({0.1f, 0.9f});
    zone3::EndSecondVideo(*this, kListening);
    EXPECT_EQ((zone3::Playing{1, 0, 4}), zone3::Videos(kListening));
}

// --- Node 030 -------------------------------------------------------------------------

class Node030Test : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w2_z03_n040");
        ai::InitAi_w2();
        zone3::DescribeNode030Shared(*this);
        ContextTable table(zone3::kNode030);
        zone3::AddNode030(table);
        Describe(table);
        // Three nodes to arrive from: w2_z03_n040 sets omni_a moving, w2_z03_n020 sets omni_b, and
        // w2_z03_n050 sets neither.
        for (const char* node : {"w2_z03_n040", "w2_z03_n020", "w2_z03_n050"})
            Describe(ContextTable(node).Add("floor", "geometry"));
    }
    // A group counts as walking while the video of its walk state plays.
    static bool Walking(const char* group) { return ai::VideoIsPlaying(ResPtr(zone3::In(zone3::kNode030, std::string(group) + ".states.walk").c_str())); }
};

TEST_F(Node030Test, ReadsItsKeysInOrder)
{
    ASSERT_TRUE(Visit(*this, {"w2_z03_n050", zone3::kNode030}));
    KeyLog log;
    ReadInit(Logic<ai::w2_z03_n030>(zone3::In(zone3::kNode030, "logic")), InitFile(zone3::Node030Keys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(zone3::Node030Keys()));
}

// The group of the node the player came from moves once, the first time its
// panel comes into view.
TEST_F(Node030Test, TheGroupOfTheNodeCameFromMovesOnceInView)
{
    struct Case {
        const char* from;
        const char* group;
        const char* other;
    };
    for (const Case& c : {Case{"w2_z03_n040", "omni_a", "omni_b"}, Case{"w2_z03_n020", "omni_b", "omni_a"}}) {
        ASSERT_TRUE(Visit(*this, {c.from, zone3::kNode030}));
        // The other group's panel is shown first, to prove that coming into view is not enough
        // without the matching origin.
        PanelEntersView(zone3::In(zone3::kNode030, c.other));
        EXPECT_FALSE(Walking(c.other)) << c.from;
        EXPECT_FALSE(Walking(c.group)) << "set, not started";
        PanelEntersView(zone3::In(zone3::kNode030, c.group));
        EXPECT_TRUE(Walking(c.group)) << c.from;
        // The video is stopped by hand; otherwise it might still be playing from the first view
        // and a second start could not be told apart.
        ai::VideoStop(ResPtr(zone3::In(zone3::kNode030, std::string(c.group) + ".states.walk").c_str()));
        PanelEntersView(zone3::In(zone3::kNode030, c.group));
        EXPECT_FALSE(Walking(c.group)) << "once per arrival";
    }
}

TEST_F(Node030Test, NothingMovesFromElsewhereOrOnceThePuzzleIsResolved)
{
    ASSERT_TRUE(Visit(*this, {"w2_z03_n050", zone3::kNode030}));
    PanelEntersView(zone3::In(zone3::kNode030, "omni_a"));
    PanelEntersView(zone3::In(zone3::kNode030, "omni_b"));
    EXPECT_FALSE(Walking("omni_a"));
    EXPECT_FALSE(Walking("omni_b"));
    // The variable is set only after the first half, which therefore depends on the origin alone.
    // Arriving from w2_z03_n040 would normally move omni_a, so its standing still now is due to
    // the resolved puzzle.
    ai::VariableSetValue(ResPtr((std::string(zone3::kComm1) + "resolved").c_str()), true);
    ASSERT_TRUE(Visit(*this, {"w2_z03_n040", zone3::kNode030}));
    PanelEntersView(zone3::In(zone3::kNode030, "omni_a"));
    EXPECT_FALSE(Walking("omni_a"));
}

} // namespace
} // namespace ai_bench
