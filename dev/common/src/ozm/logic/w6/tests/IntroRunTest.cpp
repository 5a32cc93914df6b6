#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w6/Init.h>

#include <ozm_ai_tavik/AiMenuManager.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {
namespace {

// A run as the game starts it: the standard global context, the start node
// with its intro panel and two videos, entered first.
class IntroRunTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w6_z01_n030");
        ai::InitAi_w6();
        Describe(ContextTable("global").Add("sound.intro", "sound"));
        Describe(ContextTable("w6_z01_n021")
                     .Add("p_intro", "panel", {{"states", "p_intro_full:6 p_intro_end:4"}})
                     .Add("intro", "ai",
                          {{"class", "W6_Z01_N021"},
                           {"init", "m_introPanel(string, w6_z01_n021.p_intro)\n"
                                    "m_introState[0](string, w6_z01_n021.p_intro.states.p_intro_full)\n"
                                    "m_introState[1](string, w6_z01_n021.p_intro.states.p_intro_end)\n"
                                    "m_soundState[0](string, global.sound.intro)\n"
                                    "m_soundState[1](string, global.sound.intro)\n"}}));
        GetJournal().Take();
    }
};

TEST_F(IntroRunTest, ARunFromTheStartNodeReachesTheMainMenu)
{
    Enter("w6_z01_n021");
    EXPECT_TRUE(ai::AiMenuManager::GetInstance().IsInMenu());
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w6_z06_n011"; }, 200, 40));
    EXPECT_FALSE(GetJournal().Take("node w6_z06_n011 activate").empty());
}

} // namespace
} // namespace ai_bench
