/*
 * Checks the two extra copies of a panel's plane that carry its depth: one draws the converted
 * depth as a constant colour in the z-box layer, the other lies at the adjusted distance in the
 * z-planes layer. The order of set-up matters: Enter makes the current context, AddZLayer puts the
 * texture box into it, and activating the panel lets its depth manager find that box. Setting a
 * state then selects the provider of the same name and updates the copies. The tests read the
 * results back from the copies' nodes, render tasks and effects.
 */
#include "scene/panel/PanelContextFixture.h"

#include <ozm_tavik/DepthOfFieldEffect.h>
#include <ozm_tavik/ZBoxRenderMethod.h>
#include <ozm_tavik/ZPlanesRenderMethod.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>

#include <gtest/gtest.h>

#include <memory>

namespace tavik_panel_test {
namespace {

using ozm_shaderlib::Effect_ConstantColor;
using tavik::DepthProviderAnimate;
using tavik::DepthProviderConstant;
using tavik::PanelResource;

// Render task 0 of level 0 of the plane under the pivot of a panel node.
orvo::RenderTask* PlaneTask(nevra::Node* root)
{
    // Root, pivot, plane: two steps down. Nothing is checked on the way, so the root must be a
    // built copy and not null.
    nevra::Node* plane = root->GetChild(0)->GetChild(0);
    return plane->GetObject()->GetGeometricInstance()->GetLOD(0)->GetRenderTask(0);
}

// Reads the flag on the plane's own geometric instance, so hiding a panel must reach down to the
// copy's plane to count here.
bool IsShown(nevra::Node* root)
{
    return root->GetChild(0)->GetChild(0)->GetObject()->GetGeometricInstance()->GetIsVisible();
}

void ExpectMatrixNear(const oxa::Matrix44& expected, const oxa::Matrix44& actual)
{
    // The tolerance absorbs the rounding that rotations by sine and cosine bring in; exact
    // comparison would be too strict.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.m[i], actual.m[i], 1e-4f) << "element " << i;
}

class PanelDepthCopiesTest : public PanelContextFixture {
protected:
    // A panel of the current context at distance 2 showing "picture", whose
    // depth provider gives 60.
    PanelResource* DepthPanel()
    {
        PanelResource* panel = MakePanel("p");
        m_Picture = AddTexture(panel, "picture");
        // The provider is found by the state's name, so this has to equal the name of the texture.
        panel->GetDepthProviders().Store("picture", std::make_unique<DepthProviderConstant>(60.0f));
        return panel;
    }
    // The cast is unchecked: call it only while the z-texture copy exists and its first task
    // carries the constant colour effect.
    static Effect_ConstantColor& ZTextureEffect(PanelResource* panel)
    {
        return *static_cast<Effect_ConstantColor*>(PlaneTask(panel->GetDepthProviders().GetZTextureNode())->GetEffect());
    }

    // Null until DepthPanel has run. The texture sits in the panel's states container; this is
    // only a pointer to it.
    tavik::TextureResource* m_Picture = nullptr;
};

TEST_F(PanelDepthCopiesTest, TheDepthConvertsThroughTheContextsTextureBox)
{
    Enter(0);
    ASSERT_NE(AddZLayer(10.0f, 110.0f, 2.0f), nullptr);
    PanelResource* panel = DepthPanel();
    panel->Activate();
    EXPECT_TRUE(panel->GetDepthProviders().IsValid());
    // The cast picks the overload that changes the panel's state; the one for textures only shows
    // the picture and would leave the depth alone.
    panel->SetState(static_cast<tavik::Resource*>(m_Picture));
    // Depth 60 is halfway between 10 and 110; with exponent 2 that gives 1 - 0.5 x 0.5 = 0.75, and
    // 0.75 x 255 cut off is 191.
    EXPECT_FLOAT_EQ(panel->GetDepthProviders().ConvertDepthForZLayer(60.0f), 0.75f);
    EXPECT_EQ(panel->GetCurrentDOFDepthValue(), 191u);
    panel->Deactivate();
}

TEST_F(PanelDepthCopiesTest, WithoutADepthLayerTheManagerDoesNothing)
{
    Enter(0);
    PanelResource* panel = DepthPanel();
    panel->Activate();
    tavik::DepthProviderManager& depth = panel->GetDepthProviders();
    EXPECT_FALSE(depth.IsValid());
    // A provider for "picture" is stored, yet without a layer it is not even selected, and asking
    // for the z-buffer copy below makes no node.
    panel->SetState(static_cast<tavik::Resource*>(m_Picture));
    panel->EnableDepthPanelZBufferWrite(true);
    EXPECT_EQ(depth.GetCurrentProvider(), nullptr);
    EXPECT_EQ(depth.GetZTextureNode(), nullptr);
    EXPECT_EQ(panel->GetDepthPanelZBufferWriteNode(), nullptr);
    EXPECT_FALSE(depth.IsRenderingToZTexture());
    EXPECT_EQ(panel->GetCurrentDOFDepthValue(), 0u);

    // The layer found at the next context activation makes it valid.
    AddZLayer(10.0f, 110.0f, 1.0f);
    // The numbers are those of NodeId(), the node Enter made current and the context the new box
    // was added to.
    depth.ActivateContext(1, 2, 3);
    EXPECT_TRUE(depth.IsValid());
    panel->Deactivate();
}

TEST_F(PanelDepthCopiesTest, TheZTextureCopyDrawsTheDepthAsAConstantColourInTheZBoxLayer)
{
    Enter(0);
    AddZLayer(10.0f, 110.0f, 1.0f);
    PanelResource* panel = DepthPanel();
    panel->Activate();
    tavik::DepthProviderManager& depth = panel->GetDepthProviders();
    EXPECT_TRUE(depth.IsRenderingToZTexture());
    nevra::Node* copy = depth.GetZTextureNode();
    ASSERT_NE(copy, nullptr);
    // Its own tasks, all through the z-box pass, hung on the z-box layer.
    EXPECT_EQ(Current().GetNode()->GetLayerNode(0, tavik::Node::LAYER_NODE_ZBOX), copy->GetFather());
    orvo::RenderTask* task = PlaneTask(copy);
    EXPECT_NE(task, panel->GetRenderTask());
    nevra::GeometricInstanceLOD* lod = copy->GetChild(0)->GetChild(0)->GetObject()->GetGeometricInstance()->GetLOD(0);
    ASSERT_EQ(lod->GetNumberOfRenderTask(), 2u);
    for (uint32_t t = 0; t < 2; ++t)
        EXPECT_EQ(lod->GetRenderTask(t)->GetRenderMethod(), Module().GetZBoxRenderMethod()) << t;
    ASSERT_NE(task->GetEffect(), nullptr);
    EXPECT_EQ(task->GetEffect()->GetClassID(), Effect_ConstantColor::kClassID);
    // The two tasks must not share an effect: each needs parameters of its own.
    EXPECT_NE(lod->GetRenderTask(1)->GetEffect(), task->GetEffect());
    // The priority comes from the manager's scale and distance, which only
    // the z-buffer copy's placement stores: 1 x 1 x 100 at first.
    EXPECT_EQ(task->GetTransparencyPriority(), 100);

    // A state change gives the copy the picture (for its alpha) and the
    // converted depth as its colour.
    panel->SetState(static_cast<tavik::Resource*>(m_Picture));
    Effect_ConstantColor& effect = ZTextureEffect(panel);
    EXPECT_EQ(effect.m_sourceTexture.Get(), m_Picture->Get());
    float value = 0.0f;
    effect.m_value.GetData(value);
    EXPECT_FLOAT_EQ(value, 0.5f);

    // The copy follows the panel's placement and visibility.
    panel->SetOrientation(30.0f, 90.0f);
    // The matrices are compared as they stand, so this copy lies exactly where the panel does,
    // unlike the z-buffer copy, which is moved and scaled.
    ExpectMatrixNear(*panel->GetNode()->GetLocalMatrix(), *copy->GetLocalMatrix());
    panel->Visible(false);
    EXPECT_FALSE(IsShown(copy));
    panel->Visible(true);
    EXPECT_TRUE(IsShown(copy));

    // Deactivation keeps it; disabling takes it from its layer.
    panel->Deactivate();
    EXPECT_NE(copy->GetFather(), nullptr);
    // This reference keeps the node alive after the manager lets go of it, so that its missing
    // father can still be asked for.
    oxa::RefPtr<nevra::Node> kept(copy);
    depth.EnableRenderToZTexture(false, panel);
    EXPECT_EQ(kept->GetFather(), nullptr);
    EXPECT_EQ(depth.GetZTextureNode(), nullptr);
    EXPECT_FALSE(depth.IsRenderingToZTexture());
}

TEST_F(PanelDepthCopiesTest, AnAnimatedDepthRefreshesTheZTextureValueFrameByFrame)
{
    Enter(0);
    AddZLayer(10.0f, 110.0f, 1.0f);
    PanelResource* panel = MakePanel("p");
    tavik::Video* video = new tavik::Video();
    video->SetName("clip");
    panel->GetStatesContainer()->AddChild(video);
    auto provider = std::make_unique<DepthProviderAnimate>();
    // With a key for each of the three frames nothing is filled in between: the table is 60, 35,
    // 110, which converts to 0.5, 0.75 and 0.
    provider->Fill(3, {{1, 60.0f}, {2, 35.0f}, {3, 110.0f}});
    panel->GetDepthProviders().Store("clip", std::move(provider));
    panel->Activate();
    tavik::OrvoModuleBase::GetSingletonInstance()->GetDepthOfFieldEffect().Enable(true);
    panel->SetState(static_cast<tavik::Resource*>(video));
    // Taken once, before the loop: the updates must write into this same effect, not put a new one
    // in its place.
    Effect_ConstantColor& effect = ZTextureEffect(panel);
    // The frames are out of order on purpose of the check: Update has to look up the frame it is
    // given, not step to the next one.
    const std::pair<uint32_t, float> frames[] = {{2, 0.75f}, {3, 0.0f}, {1, 0.5f}};
    for (const auto& [frame, expected] : frames) {
        panel->GetDepthProviders().Update(frame);
        // A value outside 0..1, so a read that delivers nothing cannot pass for the expected 0 of
        // frame 3.
        float value = -1.0f;
        effect.m_value.GetData(value);
        EXPECT_FLOAT_EQ(value, expected) << frame;
    }
    panel->Deactivate();
}

TEST_F(PanelDepthCopiesTest, TheZBufferCopyLiesAtTheAdjustedDepthTurnedLikeThePanel)
{
    Enter(0);
    AddZLayer(10.0f, 110.0f, 1.0f);
    PanelResource* panel = DepthPanel();
    panel->Activate();
    panel->SetState(static_cast<tavik::Resource*>(m_Picture));
    panel->SetDepthPanelZBufferWriteAdjust(0.5f);
    panel->EnableDepthPanelZBufferWrite(true);
    nevra::Node* copy = panel->GetDepthPanelZBufferWriteNode();
    ASSERT_NE(copy, nullptr);
    // This copy goes into the layer of the panel itself, whereas the z-texture copy hangs in layer
    // 0.
    EXPECT_EQ(Current().GetNode()->GetLayerNode(panel->GetLayerIndex(), tavik::Node::LAYER_NODE_ZPLANES),
              copy->GetFather());
    orvo::RenderTask* task = PlaneTask(copy);
    EXPECT_EQ(task->GetRenderMethod(), Module().GetZPlanesRenderMethod());
    EXPECT_EQ(task->GetEffect()->GetClassID(), tavik::Effect_ZPlanes::kClassID);

    // Depth 60 x 0.5 at a panel distance of 2 and scale 1: s = 15; the
    // translation (0, 30, 0) keeps its second row, the other rows scale.
    oxa::Matrix44 expected = oxa::Matrix44::Identity;
    // The adjusted depth is 60 x 0.5 = 30, and 30 / 2 = 15 enlarges the plane as much as it is
    // moved away, so it covers the same part of the view. Element 5 stays 1, since the second row
    // is not scaled; element 7 is the last of that row and holds the translation.
    expected.m[0] = 15.0f;
    expected.m[10] = 15.0f;
    expected.m[7] = 30.0f;
    ExpectMatrixNear(expected, *copy->GetLocalMatrix());

    // Turned with the panel: the rotation of its orientation on the left.
    panel->SetOrientation(0.0f, 90.0f);
    oxa::Quaternion orientation;
    panel->GetOrientation(orientation);
    oxa::Matrix44 rotation;
    orientation.GetMatrix(rotation);
    // The order of the product matters: with the rotation on the left the translation of 30 is
    // turned too, so the copy swings round with the panel. The other way round it would turn on
    // the spot.
    ExpectMatrixNear(rotation * expected, *copy->GetLocalMatrix());
    panel->Visible(false);
    EXPECT_FALSE(IsShown(copy));
    panel->Visible(true);

    // Held for the same reason as above: disabling may release the last other reference to the
    // node.
    oxa::RefPtr<nevra::Node> kept(copy);
    panel->EnableDepthPanelZBufferWrite(false);
    EXPECT_EQ(kept->GetFather(), nullptr);
    EXPECT_EQ(panel->GetDepthPanelZBufferWriteNode(), nullptr);
    panel->Deactivate();
}

} // namespace
} // namespace tavik_panel_test
