/*
 * Checks the jar whose squeeze turns on a timed warp effect: the order of its keys, the run of the
 * effect after a click, the flag it saves, and the panel that is shown only at its own node. The
 * fixture describes the variable and the nodes first, and a test calls MakeJar once the variable
 * holds what it wants, because the object takes up the saved flag as it is created. After that the
 * tests drive it by clicks, visits, a pause and a raw activation signal, and read the result from
 * the panel, the two interpolators and the warp effect.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_joyride.h>

#include <ozm_ai_tavik/AiSaveGame.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/AfterEffect.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/WarpEffect.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kJarNode = "w2_z01_n140";
constexpr const char* kActive = "global.state.dremmon_general.w2_z01_poison_active";

// The rows stand in the order the object reads them, since the key test compares its log against
// this same table. The warp base's geometry list comes first, and world 2, zone 1, node 140 spell
// kJarNode in numbers.
KeyTable PoisonKeys()
{
    return {{"m_geo.size", "u32", "1"},
            {"m_geo.item[0].m_geometry", "string", "shared.warped"},
            {"m_poisonWorld", "u32", "2"},
            {"m_poisonZone", "u32", "1"},
            {"m_poisonNode", "u32", "140"},
            {"m_poison_panel", "string", "w2_z01_n140.p_jarrepoison"},
            {"m_poison_panel_video", "string", "w2_z01_n140.p_jarrepoison.states.squeeze"},
            {"m_poisonActive_variable", "string", kActive},
            {"m_interpolator[0]", "string", "shared.i_drowsyscreen_front"},
            {"m_interpolator[1]", "string", "shared.i_drowsyscreen_back"}};
}

// The jar's object lives in the global context, so that it hears every
// context activation; its panel in the jar's node.
class PoisonTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w2_z01_n150");
        ai::InitAi_w2();
        Describe(ContextTable("global").Add("state.dremmon_general.w2_z01_poison_active", "variable",
                                            {{"type", "bool"}}));
        Describe(ContextTable(kJarNode).Add("p_jarrepoison", "panel", {{"states", "squeeze:6"}}));
        Describe(ContextTable("w2_z01_n150"));
    }
    // Describes the shared resources before the object whose init text names them, then returns
    // the live object from the global context. The front interpolator lasts 300 and the back one
    // 600, so the front ends while the back still plays, which lets a test see which of the two
    // stops the effect.
    ai::w2_poison& MakeJar()
    {
        Describe(ContextTable("shared")
                     .Add("warped", "geometry")
                     .Add("i_drowsyscreen_front", "interpolator", {{"duration", "300"}})
                     .Add("i_drowsyscreen_back", "interpolator", {{"duration", "600"}}));
        Describe(ContextTable("global").Add("poison", "ai",
                                            {{"class", "w2_poison"}, {"init", InitFile(PoisonKeys()).Text()}}));
        return Logic<ai::w2_poison>("global.poison");
    }
    static ResPtr Jar() { return ResPtr("w2_z01_n140.p_jarrepoison"); }
    static bool JarEnabled()
    {
        ResPtr jar = Jar();
        return ai::GeometryIsEnable(jar);
    }
    static bool JarVisible()
    {
        ResPtr jar = Jar();
        return ai::GeometryIsVisible(jar);
    }
    static bool Playing(const char* path)
    {
        ResPtr handle(path);
        return ai::InterpolatorIsPlaying(handle);
    }
    static bool Warping() { return tavik::OrvoModuleBase::GetSingletonInstance()->GetWarpEffect().IsEnabled(); }
};

TEST_F(PoisonTest, KeysAreReadInTheirOrderAfterTheWarpBasesList)
{
    std::unique_ptr<ai::Ai> object(ai::w2_poison::Create());
    KeyLog log;
    ReadInit(*object, InitFile(PoisonKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(PoisonKeys()));
}

TEST_F(PoisonTest, ASqueezeRunsTheWarpUntilTheFirstInterpolatorEnds)
{
    ai::w2_poison& jar = MakeJar();
    ASSERT_TRUE(Visit(*this, {kJarNode}));
    EXPECT_TRUE(JarEnabled());
    const ClickResult click = ClickDirect(kJarNode + std::string(".p_jarrepoison"));
    EXPECT_TRUE(click.handled);
    EXPECT_TRUE(click.stop);
    EXPECT_FALSE(JarEnabled());
    EXPECT_TRUE(ai::VideoIsPlaying(ResPtr("w2_z01_n140.p_jarrepoison.states.squeeze")));
    // The click has started the six-frame video; a bounded wait follows, so the test does not
    // depend on how soon after the click the effect comes on.
    ASSERT_TRUE(RunUntil([&] { return jar.IsEffectRunning(); }, 100));
    EXPECT_TRUE(Warping());
    EXPECT_TRUE(Playing("shared.i_drowsyscreen_front"));
    EXPECT_TRUE(Playing("shared.i_drowsyscreen_back"));
    EXPECT_FALSE(JarEnabled()) << "no squeeze while the effect runs";

    // A game saved now holds the running effect.
    const uint32_t points = ai::AiSaveGame::GetInstance().GetSavePointCount();
    // The pause writes the running effect into the variable and adds exactly one save point. The
    // count is compared with the one taken just before, so earlier save points do not matter.
    jar.ResPause();
    EXPECT_TRUE(Variable<bool>(kActive));
    EXPECT_EQ(points + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    jar.ResResume();

    ASSERT_TRUE(RunUntil([&] { return !jar.IsEffectRunning(); }, 100));
    EXPECT_FALSE(Warping());
    EXPECT_TRUE(JarEnabled());
    EXPECT_TRUE(Playing("shared.i_drowsyscreen_back")) << "only the first ends it";
}

TEST_F(PoisonTest, TheJarIsSetUpAtItsOwnNodeOnlyAndDisabledThereWhileTheSavedEffectRuns)
{
    // Has to come before MakeJar: the object is expected to report a running effect straight after
    // its creation, before any node is visited.
    ai::VariableSetValue(ResPtr(kActive), true);
    oxa::test::DebuggerCapture capture;
    ai::w2_poison& jar = MakeJar();
    EXPECT_TRUE(jar.IsEffectRunning());
    // Elsewhere the jar's panel is not loaded: nothing to hide, no error.
    ASSERT_TRUE(Visit(*this, {"w2_z01_n150", kJarNode}));
    EXPECT_FALSE(JarEnabled());
    EXPECT_TRUE(JarVisible());
    // Another node's activation while the jar's is loaded hides it.
    ai::ContextGetSignalActivate()(2, 1, 141);
    EXPECT_FALSE(JarVisible());
    EXPECT_FALSE(capture.Contains("p_jarrepoison")) << capture.Text();
}

} // namespace
} // namespace ai_bench
