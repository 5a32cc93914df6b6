/*
 * Checks a lightning logic that plays a strike video on a panel, hides the panel, waits a random
 * time between two bounds and strikes again. EnterNode builds the node with the given bounds and
 * activates it, while a scripted draw fixes the random share so that the wait can be predicted.
 * The wait is checked twice, once on the timer and once by counting frames until the next strike.
 * The conversion from seconds to timer ticks is also tested alone at its limits.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_z12_n010.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/LightsetResource.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Lightning = ai::w3_z12_n010;

constexpr const char* kLightningNode = "w3_z12_n010";
const std::string kLightningAt = std::string(kLightningNode) + ".";

class LightningTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w3_z12_n020");
        ai::InitAi_w3();
        Describe(ContextTable("w3_z12_n020").Add("node", "ai", {{"class", "BenchNode"}}));
        // Has to be in the global context under this name, because the init text in EnterNode
        // refers to global.ls_lightning.
        Place(*Manager()->GetGlobalContext(), "ls_lightning", new tavik::LightsetResource());
    }
    // Describes the node anew with these bounds, given in seconds, and enters it; the first strike
    // is already playing on return.
    Lightning& EnterNode(uint32_t min, uint32_t max)
    {
        Describe(ContextTable(kLightningNode)
                     .Add("flash", "panel", {{"states", "strike:10"}})
                     .Add("glow", "interpolator", {{"duration", "100"}})
                     .Add("logic", "ai",
                          {{"class", kLightningNode},
                           {"init",
                            InitFile({{"m_lightning_panel", "string", kLightningAt + "flash"},
                                      {"m_lightning_panel_state", "string", kLightningAt + "flash.states.strike"},
                                      {"m_light_set", "string", "global.ls_lightning"},
                                      {"m_interpolator", "string", kLightningAt + "glow"},
                                      {"m_min_time", "u32", std::to_string(min)},
                                      {"m_max_time", "u32", std::to_string(max)},
                                      // Played whether seen or not.
                                      {"m_lightning_panel_state_opt", "u32", "0"}})
                                .Text()}}));
        Enter(kLightningNode);
        return Logic<Lightning>(kLightningAt + "logic");
    }
    // Static, and looks the state up by path on each call, so the captureless lambdas given to
    // RunUntil can use it.
    static bool Striking() { return ai::VideoIsPlaying(ResPtr((kLightningAt + "flash.states.strike").c_str())); }
    static bool PanelShown()
    {
        ResPtr panel((kLightningAt + "flash").c_str());
        return ai::GeometryIsVisible(panel);
    }
};

// The first flash comes at activation; after it the panel hides and the
// wait is the drawn share of the bounds, in whole milliseconds; the timer
// then flashes again.
TEST_F(LightningTest, FlashesAtOnceThenWaitsTheDrawnDelay)
{
    // The expected tick is min + raw * (max - min) in milliseconds: 10 + 0.5 * 10 = 15 s gives
    // 15000. A raw draw of 1 stays just short of the upper bound, hence 19999, and equal bounds
    // give 7000 whatever is drawn.
    struct Case {
        uint32_t min, max;
        float raw;
        uint32_t tick;
    };
    for (const Case& c : {Case{10, 20, 0.5f, 15000}, Case{10, 20, 0.0f, 10000}, Case{10, 20, 1.0f, 19999},
                          Case{7, 7, 0.3f, 7000}}) {
        ScriptedDraws draws{c.raw};
        // Leaves the lightning node before it is described again, so each row gets a fresh
        // activation.
        Enter("w3_z12_n020");
        Lightning& node = EnterNode(c.min, c.max);
        EXPECT_TRUE(Striking()) << c.tick;
        ASSERT_TRUE(RunUntil([] { return !Striking(); }, 100));
        EXPECT_FALSE(PanelShown()) << c.tick;
        EXPECT_TRUE(node.GetTimer().IsStarted());
        EXPECT_NEAR(static_cast<double>(c.tick), node.GetTimer().GetTick(), 1.0) << c.raw;
        EXPECT_EQ(0u, draws.Remaining());
        uint32_t waited = 0;
        // The predicate adds one 20 ms frame per call. The limit of 1200 frames is 24000 ms, above
        // the longest wait of 19999; the tolerance below is three frames.
        ASSERT_TRUE(RunUntil([&] { waited += 20; return Striking(); }, 1200, 20)) << c.tick;
        EXPECT_NEAR(static_cast<double>(c.tick), waited, 60.0);
        EXPECT_TRUE(PanelShown());
    }
}

// Seconds become whole milliseconds, the fraction dropped; a delay the
// timer cannot hold is held to what it can.
TEST_F(LightningTest, DelaysTruncateToWholeMilliseconds)
{
    // 12.3456 s is 12345.6 ms, and the .6 is dropped, not rounded up.
    EXPECT_EQ(12345u, Lightning::DelayTicks(12.3456f));
    EXPECT_EQ(0u, Lightning::DelayTicks(-1.0f));
    // NaN fails every ordered comparison and, like a negative or too large value, has no defined
    // conversion to an unsigned integer, so it needs a result of its own.
    EXPECT_EQ(0u, Lightning::DelayTicks(std::nanf("")));
    // 5.0e9 s is 5.0e12 ms, far above the 4294967295 that 32 bits can hold.
    EXPECT_EQ(std::numeric_limits<uint32_t>::max(), Lightning::DelayTicks(5.0e9f));
}

} // namespace
} // namespace ai_bench
