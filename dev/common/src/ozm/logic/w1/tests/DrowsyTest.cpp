/*
 * Checks a warp effect that a node switches on together with an interpolator and switches off when
 * that interpolator ends or the node is left. EnterWarp builds a node with the same logic class
 * under a chosen name, with or without a geometry and a timer, so each test varies one condition.
 * The effect belongs to the module singleton and not to the node, so tests look at it through
 * Effect() and TearDown clears it.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z01.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Interpolator.h>

#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/WarpEffect.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kDrowsy = "w1_z01_n310";

// The size comes first, then one row for each item, then the interpolator. With a count of 0 the
// list shrinks to a size of 0 followed directly by the interpolator. Every item names the same
// warp geometry of the node.
KeyTable DrowsyKeys(const std::string& node, uint32_t geometries, const std::string& interpolator)
{
    KeyTable keys = {{"m_geo.size", "u32", std::to_string(geometries)}};
    for (uint32_t i = 0; i < geometries; ++i)
        keys.push_back({"m_geo.item[" + std::to_string(i) + "].m_geometry", "string", node + ".warp"});
    keys.push_back({"m_interpolator", "string", interpolator});
    return keys;
}

class DrowsyTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z01_n300");
        ai::InitAi_w1();
        // A plain node without warp logic, to which a test can go in order to leave the warp node.
        Describe(ContextTable("w1_z01_n300").Add("node", "ai", {{"class", "BenchNode"}}));
    }
    void TearDown() override
    {
        // The effect is reached through a singleton, so a warp left on could carry over into the
        // next test. It is cleared before the bench itself is taken down.
        Effect().Enable(false);
        Effect().RemoveAllGeometry();
        Bench::TearDown();
    }
    // The node with one warp geometry (or none) and the interpolator named
    // `interpolator` ("NULL" for none, else the node's own "timer").
    void EnterWarp(const std::string& node, uint32_t geometries, bool interpolator = true)
    {
        const std::string timer = interpolator ? node + ".timer" : "NULL";
        Describe(ContextTable(node)
                     .Add("warp", "geometry")
                     .Add("timer", "interpolator", {{"duration", "200"}})
                     .Add("logic", "ai",
                          {{"class", "w1_z01_drowsy"}, {"init", InitFile(DrowsyKeys(node, geometries, timer)).Text()}}));
        Enter(node);
    }
    static tavik::WarpEffect& Effect() { return tavik::OrvoModuleBase::GetSingletonInstance()->GetWarpEffect(); }
    static bool Playing(const std::string& node)
    {
        ResPtr timer((node + ".timer").c_str());
        return ai::InterpolatorIsPlaying(timer);
    }
};

TEST_F(DrowsyTest, TheWarpRunsWhileTheInterpolatorRunsOnce)
{
    KeyLog log;
    EnterWarp(kDrowsy, 1);
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(DrowsyKeys(kDrowsy, 1, std::string(kDrowsy) + ".timer")));
    EXPECT_TRUE(Effect().IsEnabled());
    EXPECT_EQ(1u, Effect().GetGeometryCount());
    ResPtr warp((std::string(kDrowsy) + ".warp").c_str());
    // The geometry given to the effect is hidden as an ordinary geometry while the warp is on.
    EXPECT_FALSE(ai::GeometryIsVisible(warp));
    EXPECT_TRUE(Playing(kDrowsy));
    // The warp must end by itself, without leaving the node, and the interpolator must not have
    // started again by then.
    ASSERT_TRUE(RunUntil([] { return !Effect().IsEnabled(); }, 100));
    EXPECT_FALSE(Playing(kDrowsy));
}

TEST_F(DrowsyTest, WithoutAnInterpolatorTheWarpStaysOnUntilTheNodeIsLeft)
{
    EnterWarp(kDrowsy, 1, false);
    // Nothing ends the warp without a timer, so 50 frames pass without change. Leaving the node
    // must then both disable the effect and take its geometry out.
    Run(50);
    EXPECT_TRUE(Effect().IsEnabled());
    Enter("w1_z01_n300");
    EXPECT_FALSE(Effect().IsEnabled());
    EXPECT_EQ(0u, Effect().GetGeometryCount());
}

TEST_F(DrowsyTest, WithoutWarpGeometriesOnlyTheInterpolatorRuns)
{
    EnterWarp(kDrowsy, 0);
    EXPECT_FALSE(Effect().IsEnabled());
    EXPECT_TRUE(Playing(kDrowsy));
}

TEST_F(DrowsyTest, AnotherNodeDoesNothingAtAll)
{
    // The class, the keys and the geometry are set up as in the first test, and just the node's
    // name differs. The geometry staying visible and the count of 0 show that activation left the
    // scene untouched.
    EnterWarp("w1_z01_n320", 1);
    EXPECT_FALSE(Effect().IsEnabled());
    EXPECT_EQ(0u, Effect().GetGeometryCount()) << "not even the base's activation";
    ResPtr warp("w1_z01_n320.warp");
    EXPECT_TRUE(ai::GeometryIsVisible(warp));
    EXPECT_FALSE(Playing("w1_z01_n320"));
}

} // namespace
} // namespace ai_bench
