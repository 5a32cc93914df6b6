/*
 * Checks how two swaying plants get their video frame rate from interpolators. A value reported by
 * an interpolator goes through FrameRate, and the result becomes the rate of the plant with the
 * same index. The calculation is tested alone first, without a bench. The fixture then enters a
 * node with two plants and sends values straight through the value-changed signal, so that each
 * result can be read back at once.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z09.h>

#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Video.h>

#include <ozm_base/Any.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kPlantsNode = "w1_z09_n010";

// Array members are read element by element, both plants before the next member. The plants get
// different rates, 5 and 30 against 2 and 10, so that a mix-up of the indices shows in the
// results.
KeyTable PlantKeys()
{
    const std::string n = std::string(kPlantsNode) + ".";
    return {{"m_plant_panel[0]", "string", n + "plant0"},
            {"m_plant_panel[1]", "string", n + "plant1"},
            {"m_plant_panel_state[0]", "string", n + "plant0.states.sway"},
            {"m_plant_panel_state[1]", "string", n + "plant1.states.sway"},
            {"m_interpolator[0]", "string", n + "speed0"},
            {"m_interpolator[1]", "string", n + "speed1"},
            {"m_maxFPS[0]", "u32", "30"},
            {"m_maxFPS[1]", "u32", "10"},
            {"m_minFPS[0]", "u32", "5"},
            {"m_minFPS[1]", "u32", "2"}};
}

TEST(PlantsFrameRateTest, MinimumPlusTheTruncatedProductHeldTo32Bits)
{
    constexpr uint32_t kLargest = std::numeric_limits<uint32_t>::max();
    struct Case {
        double value;
        uint32_t rate;
    };
    // The rate is 5 plus the whole part of 30 times the value: 0.99 gives 29.7, cut to 29, hence
    // 34. The second argument is what a value of 1 adds and not a ceiling, as 1.0 gives 35.
    // Negative values and NaN add nothing.
    for (const Case& c : {Case{0.0, 5}, Case{0.5, 20}, Case{0.99, 34}, Case{1.0, 35}, Case{-0.5, 5},
                          Case{std::nan(""), 5}, Case{-std::numeric_limits<double>::infinity(), 5},
                          Case{1e12, kLargest}, Case{std::numeric_limits<double>::infinity(), kLargest}})
        EXPECT_EQ(c.rate, ai::w1_z09_plants::FrameRate(5, 30, c.value)) << c.value;
    // The product is only 15 here, but the sum would wrap round to 11 in 32 bits; it has to stop
    // at the largest value.
    EXPECT_EQ(kLargest, ai::w1_z09_plants::FrameRate(kLargest - 3, 30, 0.5)) << "the sum too";
}

class PlantsTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z09_n020");
        ai::InitAi_w1();
    }
    ai::w1_z09_plants& EnterPlants()
    {
        ContextTable table(kPlantsNode);
        table.Add("plant0", "panel", {{"states", "sway:8"}})
            .Add("plant1", "panel", {{"states", "sway:8"}})
            .Add("speed0", "interpolator", {{"duration", "1000"}})
            .Add("speed1", "interpolator", {{"duration", "1000"}})
            .Add("logic", "ai", {{"class", "w1_z09_plants"}, {"init", InitFile(PlantKeys()).Text()}});
        Describe(table);
        Enter(kPlantsNode);
        return Logic<ai::w1_z09_plants>(std::string(kPlantsNode) + ".logic");
    }
    static uint32_t Fps(int plant)
    {
        return ai::VideoGetFPS(ResPtr(("w1_z09_n010.plant" + std::to_string(plant) + ".states.sway").c_str()));
    }
    // Takes an Any so that a test can choose the type as well as the number.
    static void Report(int plant, ozm_base::Any value)
    {
        ResPtr interpolator(("w1_z09_n010.speed" + std::to_string(plant)).c_str());
        ai::InterpolatorGetSignalValueChanged(interpolator).Emit(interpolator.GetPtr(), value);
    }
};

TEST_F(PlantsTest, ReadsItsKeysInOrder)
{
    ai::w1_z09_plants& plants = EnterPlants();
    KeyLog log;
    ReadInit(plants, InitFile(PlantKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(PlantKeys()));
}

// No step runs between a report and its check, so the interpolators' own progress cannot overwrite
// the reported value. The last check does let them run.
TEST_F(PlantsTest, EachPlantFollowsItsOwnInterpolator)
{
    EnterPlants();
    EXPECT_TRUE(ai::VideoIsPlaying(ResPtr("w1_z09_n010.plant0.states.sway")));
    Report(0, ozm_base::Any(0.5f));
    EXPECT_EQ(20u, Fps(0));
    Report(1, ozm_base::Any(0.5));
    EXPECT_EQ(7u, Fps(1)) << "2 + 0.5 x 10, from a double";
    // The report for plant 1 must leave plant 0 at its rate.
    EXPECT_EQ(20u, Fps(0));
    Report(0, ozm_base::Any(7u));
    EXPECT_EQ(5u, Fps(0)) << "a value of another type counts as 0";
    Report(0, ozm_base::Any(std::nanf("")));
    EXPECT_EQ(5u, Fps(0));
    // The interpolators run by themselves too.
    Run(30);
    EXPECT_GT(Fps(0), 5u);
}

} // namespace
} // namespace ai_bench
