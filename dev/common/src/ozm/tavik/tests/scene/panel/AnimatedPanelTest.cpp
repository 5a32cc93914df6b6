/*
 * Checks panels whose geometry swings around a pivot: rotation, the two skews, and panels that
 * stay still. Make loads a panel from description text into the fixture's context; SetState then
 * starts the animation, and frames reach it through OnDoFrame directly or through the engine's
 * signal. A frame advances the phase angle by its time and the frequency, and the tests read the
 * outcome from that angle and from the matrix of the pivot node.
 */
#include "scene/panel/PanelFixture.h"

#include <ozm_tavik/AnimatedPanel.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/ResourceLoader.h>

#include <nevra/Node.h>

#include <orvo/Array.h>
#include <orvo/EditablePrimitive.h>
#include <orvo/RenderTask.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using tavik::AnimPanelResource;
using tavik_panel_test::PanelFixture;

namespace {

// The panel is 2 wide and 1 high at distance 2, a single flat cell, so its half sizes are 1 and
// 0.5; the pivot test counts on these numbers.
std::string Description(const std::string& animation)
{
    return "{panel distance(f32, 2) width(f32, 2) height(f32, 1) nx(u32, 1) ny(u32, 1) spherised(bool, false) "
           "{resource_holder:states}} {anim_panel " +
           animation + "}";
}

oxa::Vector3 FirstVertex(tavik::PanelResource& panel)
{
    auto* primitive = dynamic_cast<orvo::EditablePrimitive*>(panel.GetRenderTask()->GetPrimitive());
    return primitive->GetArrayVertexPos()->GetArray()[0];
}

} // namespace

class AnimatedPanelTest : public PanelFixture {
protected:
    AnimPanelResource* Make(const std::string& animation)
    {
        auto* panel = new AnimPanelResource();
        // Each its own name: the context holds one resource per name.
        panel->SetName(("sway" + std::to_string(m_Made++)).c_str());
        m_Context->AddResource(panel);
        tavik_test::Description text(Description(animation));
        panel->LoadParameters(text.File(), nullptr);
        return panel;
    }

    int m_Made = 0;
};

TEST_F(AnimatedPanelTest, PivotMovesTheGeometryButNotThePanel)
{
    AnimPanelResource* still = Make("type(string, none)");
    EXPECT_EQ(AnimPanelResource::ANIMATION_NONE, still->GetAnimationType());
    const oxa::Vector3 plain = FirstVertex(*still);
    AnimPanelResource* rotating = Make("type(string, rotate) f(f32, 1) angles(-10, 10) pivot(1, 1) phase(f32, 0)");
    EXPECT_EQ(AnimPanelResource::ANIMATION_ROTATE, rotating->GetAnimationType());
    const oxa::Vector3 moved = FirstVertex(*rotating);
    // A pivot of 1 stands for half the size, so the vertices shift by 2 / 2 = 1 and 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(plain.x - 1.0f, moved.x);
    EXPECT_FLOAT_EQ(plain.z - 0.5f, moved.z);
    // The panel's own matrix takes up the opposite shift, 1 in x and 0.5 in z, besides the
    // distance of 2 in y, so the picture stays where it was.
    rotating->SetOrientation(0.0f, 0.0f);
    oxa::Vector3 placed;
    rotating->GetLocalMatrix().GetTranslation(placed);
    EXPECT_FLOAT_EQ(1.0f, placed.x);
    EXPECT_FLOAT_EQ(2.0f, placed.y);
    EXPECT_FLOAT_EQ(0.5f, placed.z);
}

TEST_F(AnimatedPanelTest, RotationStaysBetweenItsAnglesAndStartsAtThePhase)
{
    AnimPanelResource* panel = Make("type(string, rotate) f(f32, 0.5) angles(-10, 10) pivot(0, 0) phase(f32, 0)");
    panel->SetState(static_cast<tavik::Resource*>(nullptr));
    EXPECT_TRUE(panel->HasFrameSlot());
    EXPECT_FLOAT_EQ(0.0f, panel->GetPhaseAngle());
    panel->OnDoFrame(0, 1);
    // c = 2 at phase 0: the middle of the range.
    EXPECT_NEAR(1.0f, (*panel->GetPivotNode()->GetLocalMatrix())(0, 0), 1e-6f);
    // 200 steps of 37 ms are 7.4 s, or 3.7 cycles at 0.5 a second, so both ends of the range are
    // passed.
    for (uint32_t step = 0; step < 200; ++step) {
        panel->OnDoFrame(37, step);
        const float angle = std::asin((*panel->GetPivotNode()->GetLocalMatrix())(0, 2)) * 57.29578f;
        EXPECT_LE(std::fabs(angle), 10.0f + 1e-3f);
    }
}

TEST_F(AnimatedPanelTest, SkewsAndStillPanels)
{
    AnimPanelResource* skew = Make("type(string, skewh) f(f32, 0) angles(0, 0) pivot(0, 1) phase(f32, 0.25)");
    skew->SetState(static_cast<tavik::Resource*>(nullptr));
    skew->OnDoFrame(1000, 1);
    EXPECT_FLOAT_EQ(0.0f, (*skew->GetPivotNode()->GetLocalMatrix())(0, 2)) << "angles 0: no motion";
    EXPECT_FLOAT_EQ(0.0f, skew->GetPhaseAngle()) << "frequency 0 keeps the start angle";
    AnimPanelResource* vertical = Make("type(string, skewv) f(f32, 1) angles(10, 20) pivot(1, 0) phase(f32, 0)");
    vertical->SetState(static_cast<tavik::Resource*>(nullptr));
    vertical->OnDoFrame(0, 1);
    // The skew is interpolated between tangents, not angles: tan 10 degrees is 0.1763, range is
    // (0.3640 - 0.1763) / 4 = 0.0469, and c = 2 gives 0.2701, where tan 15 degrees would be
    // 0.2679.
    const float base = std::tan(10.0f * 0.017453292f);
    const float range = (std::tan(20.0f * 0.017453292f) - base) * 0.25f;
    EXPECT_NEAR(2.0f * range + base, (*vertical->GetPivotNode()->GetLocalMatrix())(2, 0), 1e-6f);

    // A type name that matches no animation gives a still panel: it takes no frame slot, and even
    // a direct frame leaves the pivot matrix at identity.
    AnimPanelResource* still = Make("type(string, wobble) f(f32, 1)");
    still->SetState(static_cast<tavik::Resource*>(nullptr));
    EXPECT_FALSE(still->HasFrameSlot());
    still->OnDoFrame(100, 1);
    EXPECT_EQ(oxa::Matrix44::Identity, *still->GetPivotNode()->GetLocalMatrix());
}

TEST_F(AnimatedPanelTest, OneFrameSlotRunsWhileThePanelIsActive)
{
    AnimPanelResource* panel = Make("type(string, rotate) f(f32, 1) angles(-10, 10) pivot(0, 0) phase(f32, 0)");
    panel->Activate();
    panel->SetState(static_cast<tavik::Resource*>(nullptr));
    // If this second call connected another slot, one signal would step the phase twice and give
    // pi instead of pi / 2 below.
    panel->SetState(static_cast<tavik::Resource*>(nullptr));
    tavik::Engine* engine = tavik::Engine::GetSingletonInstance();
    // A quarter second at one cycle a second: a quarter turn of the curve,
    // once, whatever the number of state changes.
    engine->SignalDoFrame.Emit(250, 1);
    EXPECT_NEAR(0.5f * 3.14159265f, panel->GetPhaseAngle(), 1e-5f);

    panel->Deactivate();
    engine->SignalDoFrame.Emit(250, 2);
    EXPECT_NEAR(0.5f * 3.14159265f, panel->GetPhaseAngle(), 1e-5f) << "paused while inactive";
    panel->Activate();
    // The frame missed while inactive is not made up: pi / 2 was held, and this frame adds another
    // pi / 2.
    engine->SignalDoFrame.Emit(250, 3);
    EXPECT_NEAR(3.14159265f, panel->GetPhaseAngle(), 1e-5f);

    // A new state restarts the curve at its phase.
    panel->SetState(static_cast<tavik::Resource*>(nullptr));
    EXPECT_FLOAT_EQ(0.0f, panel->GetPhaseAngle());
    panel->Deactivate();
}

TEST_F(AnimatedPanelTest, RegisteredByClassAndTypeName)
{
    tavik::ResourceLoader& loader = tavik::ResourceLoader::Instance();
    EXPECT_NE(nullptr, loader.FindBinaryFactory(28));
    EXPECT_NE(nullptr, loader.FindTextFactory("anim_panel"));
}
