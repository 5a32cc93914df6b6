#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/ScriptedDraws.h>

#include <ozm_ai_worldkit/Draw.h>

#include <ozm_aisdk/Util.h>

#include <gtest/gtest.h>

namespace ai_bench {
namespace {

class DrawScriptTest : public Bench {};

TEST_F(DrawScriptTest, ScriptedValuesGoToEachGeneratorInTurnThenTheGeneratorsTakeOver)
{
    oxa::RandomUniform own(5), twin(5);
    {
        ScriptedDraws draws{0.5f, 1.0f};
        draws.Add({0.25f});
        EXPECT_EQ(2u, ai::DrawIndex(4));
        EXPECT_EQ(3u, ai::DrawIndex(own, 4));
        EXPECT_EQ(5001, ai::DrawWhole(5000, 5003));
        EXPECT_EQ(0u, draws.Remaining());
        // Past the script the generator draws.
        EXPECT_EQ(twin.Random(), ai::DrawUnit(own));
        EXPECT_EQ(4u, draws.Taken());
        EXPECT_EQ(2u, draws.TakenFromShared());
    }
    // The script's end hands the draws back.
    EXPECT_EQ(twin.Random(), ai::DrawUnit(own));
}

// A hook a test left set goes with its test: the bench starts each without.
TEST_F(DrawScriptTest, EveryTestStartsWithoutAHook)
{
    ai::SetDrawHook([](oxa::RandomUniform&) { return 0.5f; });
    EXPECT_EQ(0.5f, ai::DrawUnit());
}

TEST_F(DrawScriptTest, EveryTestStartsWithoutAHookAfterOneLeftSet)
{
    oxa::RandomUniform own(9), twin(9);
    EXPECT_EQ(twin.Random(), ai::DrawUnit(own));
}

} // namespace
} // namespace ai_bench
