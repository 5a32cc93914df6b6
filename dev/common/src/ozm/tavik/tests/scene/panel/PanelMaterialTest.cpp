// Materials drawing panels: the base material shows the panel through the
// geometry render method; a light-mapped panel on the slice layer is drawn
// into the texture box's slice, any other in one pass as a panel.

#include "scene/panel/PanelFixture.h"

#include <ozm_tavik/BlenderResource.h>
#include <ozm_tavik/GeometryRenderMethod.h>
#include <ozm_tavik/LightmapModAddResource.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/TextureBoxSliceExternalData.h>

#include <orvo/RenderTask.h>

#include <gtest/gtest.h>

namespace tavik_panel_test {
namespace {

class PanelMaterialTest : public PanelFixture {
protected:
    // Gives the slice type attached to a task, or -1 when the task carries no slice data, so a
    // missing attachment fails the comparison instead of being dereferenced.
    static int TypeOf(const orvo::RenderTask* task)
    {
        const tavik::TextureBoxSliceExternalData* data = tavik::TextureBoxSliceExternalData::Of(task);
        return data ? static_cast<int>(data->GetSliceType()) : -1;
    }
};

TEST_F(PanelMaterialTest, AMaterialShowsThePanelWithItsEffectOnThePanelLayerType)
{
    tavik::PanelResource* panel = MakePanel("panel");
    tavik::Resource* base = AddTexture(panel, "base");
    auto* material = static_cast<tavik::BlenderResource*>(tavik::BlenderResource::CreateResource());
    panel->GetStatesContainer()->AddChild(material);
    material->Initialize({base}, {});
    // Starts from the other layer type, so the check for LAYER_NODE_PANEL below shows a change
    // made by SetPanel and not a default.
    panel->SetLayerNodeType(tavik::Node::LAYER_NODE_TEXTURE_BOX);

    material->SetPanel(panel);
    EXPECT_EQ(panel->GetLayerNodeType(), tavik::Node::LAYER_NODE_PANEL);
    EXPECT_EQ(panel->GetRenderTask()->GetEffect(), material->GetEffect());
    EXPECT_TRUE(panel->GetRenderTask()->IsVisible());
    EXPECT_FALSE(panel->GetLightmapRenderTask()->IsVisible());
    material->SetPanel(nullptr); // nothing to draw
}

TEST_F(PanelMaterialTest, ALightMappedPanelOnTheSliceLayerIsDrawnIntoTheSlice)
{
    tavik::PanelResource* panel = MakePanel("panel");
    tavik::Resource* base = AddTexture(panel, "base");
    tavik::Resource* darken = AddTexture(panel, "darken");
    auto* lightset = new tavik::LightsetResource();
    lightset->SetName("set");
    panel->GetStatesContainer()->AddChild(lightset);
    auto* material = static_cast<tavik::LightmapModAddResource*>(tavik::LightmapModAddResource::CreateResource());
    panel->GetStatesContainer()->AddChild(material);
    material->TextureModCount(1);
    // The request alone does not choose the slice. It stays set for the whole test, yet on layer 2
    // below IsRenderToTexture() ends up false.
    material->SetRequestingReduceRenderToTexture(true);
    material->SetSources({base, darken}, {lightset});

    // Both pointers are taken once and used again after the second SetPanel, so the test relies on
    // the panel keeping its render tasks when the drawing mode changes.
    orvo::RenderTask* main = panel->GetRenderTask();
    orvo::RenderTask* second = panel->GetLightmapRenderTask();
    // The index must be set before SetPanel, which picks the drawing mode from it. The qualified
    // name calls the base class version directly, without virtual dispatch.
    panel->tavik::NevraNodeResource::SetLayerIndex(4);
    material->SetPanel(panel);
    EXPECT_TRUE(material->IsPanelMaterial());
    EXPECT_TRUE(material->IsRenderToTexture());
    EXPECT_EQ(panel->GetLayerNodeType(), tavik::Node::LAYER_NODE_TEXTURE_BOX);
    // In the slice both tasks work: the main one draws the projected effect as the panel part, the
    // second one the cumulative effect as the lightmap part.
    EXPECT_EQ(TypeOf(main), tavik::TEXTURE_BOX_SLICE_PANEL);
    EXPECT_EQ(main->GetEffect(), material->GetProjectedEffect());
    EXPECT_EQ(TypeOf(second), tavik::TEXTURE_BOX_SLICE_LIGHTMAP);
    EXPECT_EQ(second->GetEffect(), material->GetCumulativeEffect());
    EXPECT_TRUE(main->IsVisible());
    EXPECT_TRUE(second->IsVisible());

    // Elsewhere: one pass, as a panel.
    panel->tavik::NevraNodeResource::SetLayerIndex(2);
    // The same pair is passed again because the mode is chosen in SetPanel. This call must also
    // undo the first one: layer type, main effect and the second task's visibility.
    material->SetPanel(panel);
    EXPECT_FALSE(material->IsRenderToTexture());
    EXPECT_EQ(panel->GetLayerNodeType(), tavik::Node::LAYER_NODE_PANEL);
    EXPECT_EQ(main->GetEffect(), material->GetOnePassEffect());
    EXPECT_TRUE(main->IsVisible());
    EXPECT_FALSE(second->IsVisible());
}

} // namespace
} // namespace tavik_panel_test
