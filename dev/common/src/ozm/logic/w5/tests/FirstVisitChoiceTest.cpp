/*
 * Drives the logic of node w5_z04_n140 through the test bench and checks two global bools, the
 * first-visit flag and her mood. A test sets both bools, enters the node and then emits
 * cursor-enter signals on the hotspots by hand. The bools live in the global context, so they can
 * still be read after the node has been left. One key table serves both as the node's init text
 * and as the expected reading order.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w5/w5_z04.h>

#include <ozm_ai_tavik/AiSaveGame.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kFirstVisitNode = "w5_z04_n140";
constexpr const char* kFirstVisitAway = "w5_z04_n050";
constexpr const char* kFirstVisitFirstTime = "global.state.live_action_welkmoor.firstTime_w5_z04_n140";
constexpr const char* kFirstVisitHappy = "global.state.live_action_welkmoor.ilvanne_happy_w5_z04_n050";

// The order of the rows matters: ReadsItsKeysInOrder compares it with the order in which the logic
// reads its keys.
KeyTable ChoiceKeys()
{
    return {{"m_firstTimeInNode_variable", "string", kFirstVisitFirstTime},
            {"m_ilvanneHappy_variable", "string", kFirstVisitHappy},
            {"m_hotspots[0]", "string", "w5_z04_n140.h0"},
            {"m_hotspots[1]", "string", "w5_z04_n140.h1"},
            {"m_hotspots[2]", "string", "w5_z04_n140.h2"}};
}

class FirstVisitChoiceTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kFirstVisitAway);
        ai::CreatorRegistry::Instance().Clear();
        ai::Ai::RegisterCreator(kFirstVisitNode, &ai::w5_z04_n140::Create);
        ai::Ai::RegisterCreator("BenchNode", &BenchNode::Create);
        // The names are relative to the global context here, while the constants above carry the
        // full path with its "global." prefix. The two spellings must stay in step.
        Describe(ContextTable("global")
                     .Add("state.live_action_welkmoor.firstTime_w5_z04_n140", "variable", {{"type", "bool"}})
                     .Add("state.live_action_welkmoor.ilvanne_happy_w5_z04_n050", "variable", {{"type", "bool"}})
                     .Add("elsewhere", "geometry"));
        Describe(ContextTable(kFirstVisitAway));
        Describe(ContextTable(kFirstVisitNode)
                     .Add("h0", "geometry", {{"distance", "40"}})
                     .Add("h1", "geometry", {{"distance", "41"}})
                     .Add("h2", "geometry", {{"distance", "42"}})
                     .Add("logic", "ai", {{"class", kFirstVisitNode}, {"init", InitFile(ChoiceKeys()).Text()}}));
    }
    // Both bools are written before the node is entered, so that the activation already finds
    // them.
    void EnterWith(bool firstTime, bool happy)
    {
        ai::VariableSetValue(ResPtr(kFirstVisitFirstTime), firstTime);
        ai::VariableSetValue(ResPtr(kFirstVisitHappy), happy);
        Enter(kFirstVisitNode);
    }
    // Emits the geometry's own signal, so no cursor has to be moved and a geometry outside the
    // node, such as global.elsewhere, can be used as well.
    static void CursorEnters(const std::string& hotspot)
    {
        ResPtr geometry(hotspot.c_str());
        ai::GeometryGetSignalCursorEnter(geometry).Emit(geometry.GetPtr());
    }
    static bool Happy() { return Variable<bool>(kFirstVisitHappy); }
};

TEST_F(FirstVisitChoiceTest, ReadsItsKeysInOrder)
{
    // The log must exist before the node is entered, since the keys are read on the way in.
    KeyLog log;
    EnterWith(false, false);
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(ChoiceKeys()));
}

TEST_F(FirstVisitChoiceTest, TheFirstVisitWhileSheIsHappyLetsTheCursorRewriteHerMood)
{
    EnterWith(true, true);
    CursorEnters("w5_z04_n140.h1");
    EXPECT_FALSE(Happy());
    // Her mood is already false at this point, yet hotspot 0 still sets it: the choice does not
    // depend on the current value of the variable.
    CursorEnters("w5_z04_n140.h0");
    EXPECT_TRUE(Happy());
    CursorEnters("w5_z04_n140.h2");
    EXPECT_FALSE(Happy()) << "hotspot 0 then 2 leaves her not happy";
    CursorEnters("global.elsewhere");
    EXPECT_FALSE(Happy());
    // Every entry for the object's life keeps rewriting it.
    CursorEnters("w5_z04_n140.h0");
    EXPECT_TRUE(Happy());

    // A pause saves nothing of the node; leaving spends the first visit.
    const uint32_t saves = ai::AiSaveGame::GetInstance().GetSavePointCount();
    auto& node = Logic<ai::w5_z04_n140>("w5_z04_n140.logic");
    node.ResPause();
    EXPECT_EQ(saves + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    EXPECT_TRUE(Variable<bool>(kFirstVisitFirstTime));
    node.ResResume();
    Enter(kFirstVisitAway);
    EXPECT_FALSE(Variable<bool>(kFirstVisitFirstTime));
}

TEST_F(FirstVisitChoiceTest, OtherVisitsLeaveHerMoodAlone)
{
    struct Case {
        bool firstTime, happy;
    };
    // Not happy on the first visit: no choice, the visit spent all the same.
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        EnterWith(c.firstTime, c.happy);
        // Picks the hotspot that would change the mood if the choice were active: h1 would clear a
        // true, h0 would set a false. An unchanged value therefore proves that nothing was
        // written.
        CursorEnters(c.happy ? "w5_z04_n140.h1" : "w5_z04_n140.h0");
        EXPECT_EQ(c.happy, Happy()) << c.firstTime << c.happy;
        // Leaving spends the flag and also makes the next pass a new entry into the node.
        Enter(kFirstVisitAway);
        EXPECT_FALSE(Variable<bool>(kFirstVisitFirstTime)) << c.firstTime << c.happy;
    }
}

} // namespace
} // namespace ai_bench
