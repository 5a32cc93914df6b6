#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w6/Init.h>

#include <ozm_ai_tavik/AiMenuManager.h>

#include "world/StartNode.h"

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
        ai_menu_test::DescribeStartNode(*this);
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
