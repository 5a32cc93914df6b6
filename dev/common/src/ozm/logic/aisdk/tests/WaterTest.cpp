/*
 * Checks the water and z-plane functions of the ai layer on real tavik resources, both as direct
 * C++ calls and as command text given to Run. SetUp builds a small scene for each test; the tests
 * write through paths such as global.water.state_default.waves and read back through the ai
 * getter, the resource pointer or both. The interaction signals and the global enabled switch
 * belong to classes, not to one scene, so they are reset before and after each test. A wrong class
 * or an unknown path must raise an exception, while a bad level or an absent render method gives a
 * warning.
 */
#include "world/LayerRecord.h"
#include "world/Listener.h"
#include "world/SceneWorld.h"

#include <ozm_aisdk/Water.h>
#include <ozm_aisdk/ZPlanes.h>

#include <ozm_tavik/OffsetProviderTextureAligned.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/WaterResource.h>
#include <ozm_tavik/WaterStateData.h>
#include <ozm_tavik/ZPlanesRenderMethod.h>
#include <ozm_tavik/ZPlanesResource.h>


#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;
using tavik::InteractiveOffsetProvider;
using tavik::TextureAlignedOffsetProvider;

// A water surface "global.water" over the layer "global.box", whose state
// "state_default" has both providers; the surface is active, so that state
// is its current one.
class WaterTest : public SceneWorld {
protected:
    void SetUp() override
    {
        SceneWorld::SetUp();
        // The switch and the signals are static, so a value or listener left by an earlier test
        // would otherwise reach this one.
        tavik::WaterResource::SetGlobalEnabledState(true);
        InteractiveOffsetProvider::ResetSignals();
        ai::RegisterCommandsWater();
        ai::RegisterCommandsZPlanes();

        Add(MakeLayer({}), "box");
        auto* state = new tavik::StateData();
        state->SetName("state_default");
        // The raw pointers are kept next to the handles so that a test can compare what the ai
        // functions report with what the object itself holds.
        m_Waves = new TextureAlignedOffsetProvider();
        m_Waves->SetName("waves");
        m_Waves->SetUsed(true);
        state->AddProvider(m_Waves);
        m_Ripples = new InteractiveOffsetProvider();
        m_Ripples->SetName("ripples");
        m_Ripples->SetUsed(true);
        state->AddProvider(m_Ripples);
        m_Water = new tavik::WaterResource();
        m_Water->CubeName("global.box");
        m_Water->AddState(state);
        Add(m_Water, "water");
        // Activation comes after the layer's name and the state are in place, because it is what
        // makes "state_default" the current state.
        m_Water->Activate();
        // The "dry" surface gets no state and is not activated, so it stands for water without a
        // current state. The panel is an existing resource of a class the water functions must
        // refuse.
        Add(new tavik::WaterResource(), "dry");
        Add(new tavik::PanelResource(), "panel");
        Add(new tavik::ZPlanesResource(), "planes");
    }
    // Runs after failed tests too, so a test that stops with the switch off does not pass that on
    // to the next one.
    void TearDown() override
    {
        InteractiveOffsetProvider::ResetSignals();
        tavik::WaterResource::SetGlobalEnabledState(true);
        SceneWorld::TearDown();
    }
    // The ripples' grid with one cell of water at (row, column).
    void GridWithWaterAt(uint32_t row, uint32_t column)
    {
        m_Ripples->Init(10.0f, 64);
        // Flags of 0 mark a cell as water. The other cells keep the flags Init gave them, which
        // exclude them from drops.
        m_Ripples->Element(row, column).flags = 0;
    }
    // Reads the planes from the resource itself, in stored order, because the depth setter is what
    // is under test. The depth is the first member of each stored pair.
    std::vector<float> Depths()
    {
        std::vector<float> depths;
        ResPtr planes("global.planes");
        for (const tavik::ZPlanesResource::Plane& plane : planes.Cast<tavik::ZPlanesResource>()->GetPlanes())
            depths.push_back(plane.first);
        return depths;
    }

    tavik::WaterResource* m_Water = nullptr;
    TextureAlignedOffsetProvider* m_Waves = nullptr;
    InteractiveOffsetProvider* m_Ripples = nullptr;
    // These handles are constructed with the fixture, before SetUp has added a single resource, so
    // each path has to be resolved when the handle is used and not when it is built.
    ResPtr m_Handle{"global.water"};
    ResPtr m_State{"global.water.state_default"};
    ResPtr m_WavesHandle{"global.water.state_default.waves"};
    ResPtr m_RipplesHandle{"global.water.state_default.ripples"};
};

TEST_F(WaterTest, SurfaceCommandsReachTheWaterAndItsCurrentState)
{
    // The alpha calls below name the surface and the rate calls name the state, so the rest of the
    // test depends on this state being the current one.
    ASSERT_EQ(m_Water->GetState("state_default"), m_Water->GetCurrentState());
    // The two alphas get different values, so a mix-up of edge and horizon would show in the reads
    // that follow.
    Run("WaterSetReflectionAlphaAtEdge(global.water, 0.25)");
    Run("WaterSetReflectionAlphaAtHorizon(global.water, 0.75)");
    EXPECT_FLOAT_EQ(0.25f, ai::WaterGetReflectionAlphaAtEdge(m_Handle));
    EXPECT_FLOAT_EQ(0.75f, ai::WaterGetReflectionAlphaAtHorizon(m_Handle));
    Run("WaterShowMasks(global.water, true)");
    EXPECT_TRUE(m_Water->ShowMasks());

    Run("WaterStop(global.water)");
    EXPECT_FALSE(m_Water->IsStarted());
    // Stopping must do both: clear the started flag and leave the frame signal. Starting has to
    // restore both.
    EXPECT_FALSE(m_Water->IsFrameSlotConnected());
    Run("WaterStart(global.water)");
    EXPECT_TRUE(m_Water->IsStarted());
    EXPECT_TRUE(m_Water->IsFrameSlotConnected());

    Run("WaterStateSetRefreshRate(global.water.state_default, 12.5)");
    EXPECT_FLOAT_EQ(12.5f, ai::WaterStateGetRefreshRate(m_State));

    // The state has no faces: no face's flag is set or read.
    Run("WaterStateSetBilerp(global.water.state_default, 5, true)");
    EXPECT_FALSE(ai::WaterStateGetBilerp(m_State, tavik::FACE_BOTTOM));
    // 4000000000 is above the signed 32-bit maximum of 2147483647 but fits an unsigned one. The
    // command has to accept the number and return without raising.
    Run("WaterStateSetBilerp(global.water.state_default, 4000000000, true)");

    ResPtr provider = ai::WaterGetTAOffsetProvider(m_Handle);
    EXPECT_EQ(m_Waves, provider.GetPtr());
    ResPtr dry("global.dry");
    EXPECT_FALSE(ai::WaterGetTAOffsetProvider(dry).Exist()) << "no current state, no provider";
    // The second surface lies over the same layer and its state has the same name, so activation
    // makes that state current. The assertion below separates this case from "dry": here a state
    // exists, but it holds no provider.
    auto* still = new tavik::WaterResource();
    still->CubeName("global.box");
    auto* bare = new tavik::StateData();
    bare->SetName("state_default");
    still->AddState(bare);
    Add(still, "still");
    still->Activate();
    ASSERT_EQ(bare, still->GetCurrentState());
    ResPtr stillHandle("global.still");
    EXPECT_FALSE(ai::WaterGetTAOffsetProvider(stillHandle).Exist()) << "a state without waves has no provider";
}

TEST_F(WaterTest, WrongClassesAndTheGlobalSwitch)
{
    ResPtr panel("global.panel");
    // Written out instead of EXPECT_THROW because the reason text is checked as well. ADD_FAILURE
    // covers the case where the call returns normally.
    try {
        ai::WaterStart(panel);
        ADD_FAILURE();
    } catch (const oxa::Exception& error) {
        EXPECT_NE(std::string::npos, std::string(error.GetReason()).find("is not a base class of"));
    }
    // Three kinds of bad target: a surface where a provider is needed, a provider of the other
    // kind, and a path that leads to no resource.
    EXPECT_THROW(Run("WaterTAOffsetProviderSetHorizon(global.water, 1)"), oxa::Exception);
    EXPECT_THROW(Run("WaterInteractiveSetViscosity(global.water.state_default.waves, 1)"), oxa::Exception);
    EXPECT_THROW(Run("WaterStart(global.nowhere)"), oxa::Exception);

    EXPECT_EQ("true", Run("WaterGetGlobalEnabledState()"));
    Run("WaterSetGlobalEnabledState(false)");
    EXPECT_FALSE(tavik::WaterResource::GetGlobalEnabledState());
    EXPECT_EQ("false", Run("WaterGetGlobalEnabledState()"));
    // Switched off, the surface stays in its state when the layer changes.
    tavik::StateData* const before = m_Water->GetCurrentState();
    // The surface needs a state with the name that is announced. Without it there would be nothing
    // to change to, and the check below would hold even with the switch on.
    auto* night = new tavik::StateData();
    night->SetName("state_night");
    m_Water->AddState(night);
    m_Water->OnStateChanged(nullptr, "state_night");
    EXPECT_EQ(before, m_Water->GetCurrentState());
    ai::WaterSetGlobalEnabledState(true);
    EXPECT_TRUE(ai::WaterGetGlobalEnabledState());
}

TEST_F(WaterTest, TextureAlignedValuesAndSideLevels)
{
    using Getter = float (*)(ResPtr&);
    // Each case pairs a setter command with the ai getter and with a direct read of the provider.
    // The direct read is a std::function because its lambda captures, which a plain function
    // pointer cannot hold.
    struct Case {
        const char* command;
        Getter get;
        std::function<float()> stored;
    };
    const Case cases[] = {
        {"WaterTAOffsetProviderSetHorizon", &ai::WaterTAOffsetProviderGetHorizon, [&] { return m_Waves->Horizon(); }},
        {"WaterTAOffsetProviderSetAmplitude", &ai::WaterTAOffsetProviderGetAmplitude,
         [&] { return m_Waves->Amplitude(); }},
        {"WaterTAOffsetProviderSetFrequency", &ai::WaterTAOffsetProviderGetFrequency,
         [&] { return m_Waves->Frequency(); }},
        {"WaterTAOffsetProviderSetCycleTime", &ai::WaterTAOffsetProviderGetCycleTime,
         [&] { return m_Waves->CycleTime(); }},
        {"WaterTAOffsetProviderSetBottomCenterAmplitudeFactor",
         &ai::WaterTAOffsetProviderGetBottomCenterAmplitudeFactor,
         [&] { return m_Waves->GetBottomCenterAmplitudeFactor(); }},
        {"WaterTAOffsetProviderSetBottomEdgeAmplitudeFactor", &ai::WaterTAOffsetProviderGetBottomEdgeAmplitudeFactor,
         [&] { return m_Waves->GetBottomEdgeAmplitudeFactor(); }},
    };
    float value = 1.5f;
    for (const Case& c : cases) {
        // The values run from 2.5 to 7.5 in steps of 1, so no case can pass on a number left by
        // the one before. Halves are exact in binary and survive the trip through std::to_string.
        value += 1.0f;
        Run(std::string(c.command) + "(global.water.state_default.waves, " + std::to_string(value) + ")");
        EXPECT_FLOAT_EQ(value, c.stored()) << c.command;
        EXPECT_FLOAT_EQ(value, c.get(m_WavesHandle)) << c.command;
    }

    // Levels 4 and 0 are the two ends of the valid range.
    Run("WaterTAOffsetProviderSetLevelAmplitudeFactor(global.water.state_default.waves, 4, 0.125)");
    Run("WaterTAOffsetProviderSetLevelFrequencyFactor(global.water.state_default.waves, 0, 3)");
    EXPECT_FLOAT_EQ(0.125f, ai::WaterTAOffsetProviderGetLevelAmplitudeFactor(m_WavesHandle, 4));
    EXPECT_FLOAT_EQ(3.0f, ai::WaterTAOffsetProviderGetLevelFrequencyFactor(m_WavesHandle, 0));

    // A level past the five is refused with one warning and changes nothing.
    const uint32_t levels[] = {5, 4294967295u};
    for (const uint32_t level : levels) {
        const std::string at = std::to_string(level);
        // Messages add up in the capture, so it is cleared before each group whose count is
        // checked.
        m_Capture.Clear();
        Run("WaterTAOffsetProviderSetLevelAmplitudeFactor(global.water.state_default.waves, " + at + ", 9)");
        EXPECT_EQ(1u, m_Capture.MessageCount()) << level;
        EXPECT_TRUE(m_Capture.Contains("there is no level " + at)) << m_Capture.Text();
        m_Capture.Clear();
        Run("WaterTAOffsetProviderSetLevelFrequencyFactor(global.water.state_default.waves, " + at + ", 9)");
        EXPECT_EQ(1u, m_Capture.MessageCount()) << level;
        m_Capture.Clear();
        // The getters refuse a bad level too: each answers 0 and warns once, which gives the two
        // messages counted below.
        EXPECT_EQ(0.0f, ai::WaterTAOffsetProviderGetLevelAmplitudeFactor(m_WavesHandle, level));
        EXPECT_EQ(0.0f, ai::WaterTAOffsetProviderGetLevelFrequencyFactor(m_WavesHandle, level));
        EXPECT_EQ(2u, m_Capture.MessageCount()) << level;
    }
    // 9 was sent only with refused levels, so finding it in a real level would mean that a bad
    // index had been wrapped or clamped into range.
    for (uint32_t level = 0; level < TextureAlignedOffsetProvider::kLevelCount; ++level) {
        EXPECT_NE(9.0f, m_Waves->GetSideLevelAmplitudeFactor(level));
        EXPECT_NE(9.0f, m_Waves->GetSideLevelFrequencyFactor(level));
    }
}

TEST_F(WaterTest, InteractiveValuesKeepTheirUnits)
{
    m_Ripples->Init(10.0f, 64);
    Run("WaterInteractiveSetViscosity(global.water.state_default.ripples, 0.5)");
    EXPECT_FLOAT_EQ(0.5f, ai::WaterInteractiveGetViscosity(m_RipplesHandle));
    // Whole 1/256 units, truncated toward zero.
    Run("WaterInteractiveSetViscosity(global.water.state_default.ripples, -0.00390)");
    // -0.00390 * 256 is -0.9984, which truncates to 0 units. Rounding or flooring would give -1
    // unit, read back as -0.00390625.
    EXPECT_EQ(0.0f, ai::WaterInteractiveGetViscosity(m_RipplesHandle));
    Run("WaterInteractiveSetStableThreshold(global.water.state_default.ripples, 2.5)");
    // The threshold is kept as a whole number, not in 1/256 units: 2.5 would be exactly 640 such
    // units and would come back unchanged.
    EXPECT_EQ(2.0f, ai::WaterInteractiveGetStableThreshold(m_RipplesHandle));
    Run("WaterInteractiveSetDropVelocity(global.water.state_default.ripples, 3.3)");
    // 3.3 * 256 is 844.8, stored as 844 units, so the getter returns 3.296875 and not 3.3.
    EXPECT_FLOAT_EQ(844.0f / 256.0f, ai::WaterInteractiveGetDropVelocity(m_RipplesHandle));

    Run("WaterInteractiveSetNormalAdjust(global.water.state_default.ripples, 1.75)");
    EXPECT_FLOAT_EQ(1.75f, ai::WaterInteractiveGetNormalAdjust(m_RipplesHandle));
    Run("WaterInteractiveSetFrequency(global.water.state_default.ripples, 40)");
    EXPECT_FLOAT_EQ(40.0f, ai::WaterInteractiveGetFrequency(m_RipplesHandle));
    ASSERT_NE(nullptr, m_Ripples->GetTimer());
    // 1000 / 40 = 25, so setting the frequency must also update the timer that already exists.
    EXPECT_EQ(25u, m_Ripples->GetTimer()->GetTick()) << "the period follows the frequency";
    Run("WaterInteractiveSetUpdateRepeats(global.water.state_default.ripples, 3)");
    EXPECT_EQ(3u, ai::WaterInteractiveGetUpdateRepeats(m_RipplesHandle));
    Run("WaterInteractiveSetShadingAdjust(global.water.state_default.ripples, 0.125)");
    EXPECT_FLOAT_EQ(0.125f, ai::WaterInteractiveGetShadingAdjust(m_RipplesHandle));
    // Both entries fit 100 * (1 + n * 0.125) for the first argument n: 2 gives 125, and -10 gives
    // -25, which is held at 0.
    EXPECT_EQ(125, m_Ripples->ShadingEntry(2, 100)) << "the table follows the adjust at once";
    EXPECT_EQ(0, m_Ripples->ShadingEntry(-10, 100));
    Run("WaterInteractiveSetMaxDropRadius(global.water.state_default.ripples, 0.75)");
    EXPECT_FLOAT_EQ(0.75f, ai::WaterInteractiveGetMaxDropRadius(m_RipplesHandle));
}

TEST_F(WaterTest, DropsLandOnWaterCellsOnly)
{
    GridWithWaterAt(4, 8);
    // (u, v) = (8.5 / 16, 4.5 / 16): the water cell; the cell beside it is
    // excluded, and points off the grid take nothing.
    ai::WaterInteractiveOffsetProviderDrop(m_RipplesHandle, 8.5f / 16.0f, 4.5f / 16.0f, 2.0f);
    // A strength of 2 is stored as 2 * 256 = 512 velocity units, and the drop also ends the stable
    // condition of the grid.
    EXPECT_EQ(512, m_Ripples->Element(4, 8).velocity);
    EXPECT_FALSE(m_Ripples->IsStable());
    // The first point is the centre of column 9 in row 4. The second shows that u = 1 is already
    // outside. The third is just below 0, where -0.01 * 16 = -0.16 would truncate to column 0 if
    // the sign were not checked first.
    const float off[][2] = {{9.5f / 16.0f, 4.5f / 16.0f}, {1.0f, 0.0f}, {-0.01f, 0.5f}};
    for (const auto& point : off)
        ai::WaterInteractiveOffsetProviderDrop(m_RipplesHandle, point[0], point[1], 2.0f);
    EXPECT_EQ(0, m_Ripples->Element(4, 9).velocity);
    EXPECT_EQ(512, m_Ripples->Element(4, 8).velocity);
}

TEST_F(WaterTest, InteractionSignalsTellTheProviderAndMayRefuseTheClick)
{
    GridWithWaterAt(4, 8);
    // 6.75 is 1728 whole units and is stored exactly, yet the start signal is expected to carry
    // 6.000000, so the fraction is lost on the way to the listener.
    ai::WaterInteractiveSetDropVelocity(m_RipplesHandle, 6.75f);
    std::vector<std::string> heard;
    // The start listener captures this by reference, so changing it between the clicks changes the
    // answer without connecting again.
    bool allow = false;
    FunctionListener<tavik::Resource*, bool&, float&> start(
        [&](tavik::Resource* provider, bool& permit, float& velocity) {
            // The permission is noted before it is overwritten, which shows that it arrives as
            // true: a click is allowed unless a listener refuses it.
            heard.push_back(std::string("start ") + provider->GetName() + " " + std::to_string(velocity) +
                            (permit ? " allowed" : ""));
            permit = allow;
        });
    FunctionListener<tavik::Resource*> move(
        [&](tavik::Resource* provider) { heard.push_back(std::string("move ") + provider->GetName()); });
    FunctionListener<tavik::Resource*> end(
        [&](tavik::Resource* provider) { heard.push_back(std::string("end ") + provider->GetName()); });
    ai::WaterGetSignalStartOfInteraction().Connect(start);
    ai::WaterGetSignalInteractionMove().Connect(move);
    ai::WaterGetSignalEndOfInteraction().Connect(end);

    const float u = 8.5f / 16.0f;
    const float v = 4.5f / 16.0f;
    bool handled = false;
    // The refused click must leave no trace: not handled, no velocity in the cell and no
    // interaction begun.
    m_Ripples->OnCursorClickAt(u, v, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(0, m_Ripples->Element(4, 8).velocity) << "a refused click makes no drop";
    EXPECT_FALSE(m_Ripples->IsInteracting());

    allow = true;
    m_Ripples->OnCursorClickAt(u, v, handled);
    EXPECT_TRUE(handled);
    EXPECT_NE(0, m_Ripples->Element(4, 8).velocity);
    // A frame at the clicked point is a move. The next one, at (0, 0), is over a cell that is
    // still excluded, and it ends the interaction.
    m_Ripples->OnCursorFrameAt(u, v);
    m_Ripples->OnCursorFrameAt(0.0f, 0.0f);
    EXPECT_EQ((std::vector<std::string>{"start ripples 6.000000 allowed", "start ripples 6.000000 allowed",
                                        "move ripples", "end ripples"}),
              heard);
}

TEST_F(WaterTest, ZPlaneDepthsKeepThosePastZeroInOrder)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ResPtr planes("global.planes");
    // Zero and negative depths are dropped and the rest close up, so five arguments leave three
    // planes.
    ai::ZPlanesSetDepths(planes, 10.0f, 0.0f, 30.0f, -1.0f, 50.0f);
    EXPECT_EQ((std::vector<float>{10.0f, 30.0f, 50.0f}), Depths());
    // NaN compares false with everything and -0.0 equals 0, so a "greater than zero" test drops
    // them all. 5 before 0.5 shows that the depths are not sorted, and the earlier three planes
    // are replaced, not added to.
    ai::ZPlanesSetDepths(planes, nan, 5.0f, nan, 0.5f, -0.0f);
    EXPECT_EQ((std::vector<float>{5.0f, 0.5f}), Depths());
    // With no depth above zero the call still replaces the list, which makes it the way to remove
    // the planes.
    Run("ZPlanesSetDepths(global.planes, 0, 0, 0, 0, 0)");
    EXPECT_TRUE(Depths().empty());
    Run("ZPlanesSetDepths(global.planes, 1, 2, 3, 4, 5)");
    EXPECT_EQ((std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f, 5.0f}), Depths());
    EXPECT_THROW(Run("ZPlanesSetDepths(global.water, 1, 2, 3, 4, 5)"), oxa::Exception);
}

TEST_F(WaterTest, ZPlanesShowNeedsTheRenderMethod)
{
    // Before the device is ready there is no render method: one warning.
    m_Capture.Clear();
    Run("ZPlanesShow(true)");
    EXPECT_EQ(1u, m_Capture.MessageCount());
    EXPECT_TRUE(m_Capture.Contains("before the rendering device is ready"));

    // The render method exists only once the render module has started, so the same command that
    // just warned must now take effect.
    ASSERT_TRUE(StartRenderModule());
    const tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstance();
    ASSERT_NE(nullptr, module->GetZPlanesRenderMethod());
    Run("ZPlanesShow(true)");
    EXPECT_TRUE(module->GetZPlanesRenderMethod()->IsShowingPlanes());
    ai::ZPlanesShow(false);
    EXPECT_FALSE(module->GetZPlanesRenderMethod()->IsShowingPlanes());
}

} // namespace
} // namespace ai_test
