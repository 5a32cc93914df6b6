// The texture-box renderer: box selection, slices, scratch buffers, the
// colour image, blend modes and masks.

#include "TextureBoxRendererFixture.h"

#include <gtest/gtest.h>

namespace tavik_texturebox_test {
namespace {

using TextureBoxRendererTest = TextureBoxRendererFixture;

TEST_F(TextureBoxRendererTest, BoxesAreSelectedByLayerAndTypeAndSkippedWhilePaused)
{
    TextureBox* first = LoadBox(2);
    TextureBox* second = LoadBox(2);
    TextureBox* mask = LoadBox(3, true);
    ASSERT_TRUE(first && second && mask);
    EXPECT_EQ(m_Renderer->GetTextureBoxes().size(), 3u);
    EXPECT_EQ(m_Renderer->GetTextureBox(tavik::Node::LAYER_NODE_TEXTURE_BOX, 2), first);
    EXPECT_TRUE(m_Renderer->HasTextureBoxToRender(tavik::Node::LAYER_NODE_LAYER_MASK, 3));
    EXPECT_FALSE(m_Renderer->HasTextureBoxToRender(tavik::Node::LAYER_NODE_TEXTURE_BOX, 3));

    first->Pause();
    EXPECT_EQ(m_Renderer->GetTextureBox(tavik::Node::LAYER_NODE_TEXTURE_BOX, 2), second);
    second->Pause();
    EXPECT_FALSE(m_Renderer->HasTextureBoxToRender(tavik::Node::LAYER_NODE_TEXTURE_BOX, 2));
    first->Resume();
    second->Resume();

    // Registration appends without a check; leaving removes every entry.
    m_Renderer->RegisterTextureBox(second);
    second->Deactivate();
    EXPECT_EQ(m_Renderer->GetTextureBoxes(), (std::vector<TextureBox*>{first, mask}));
    m_Renderer->UnRegisterTextureBox(second); // not registered: nothing
    EXPECT_EQ(m_Renderer->GetTextureBoxes().size(), 2u);
}

// With no material needing an image and no effect, the layer's box goes
// straight into the current target without depth, and there is no mask.
TEST_F(TextureBoxRendererTest, WithoutImagesTheBoxIsDrawnStraightAndNoMaskIsDrawn)
{
    ASSERT_TRUE(LoadBox(2));
    Outline();
    m_Renderer->RenderTextureBox(2, m_Camera.Get(), *m_Visitor);
    const Calls drawn = Outline();
    EXPECT_EQ(Count(drawn, "draw"), 9u);
    EXPECT_EQ(Count(drawn, "Device::SetRenderTarget"), 0u);
    EXPECT_EQ(drawn.front(), "draw 0=0 2=0");
    EXPECT_FALSE(m_Renderer->HoldsColorBuffer());

    m_Renderer->RenderLayerMask(2, m_Camera.Get());
    EXPECT_TRUE(Outline().empty());
    // Another layer has no box: nothing drawn.
    m_Renderer->RenderTextureBox(1, m_Camera.Get(), *m_Visitor);
    EXPECT_EQ(Count(Outline(), "draw"), 0u);
}

// A 6 x 6 face asks its 3 x 3 cells, then the 6 x 6 cells of those in view;
// a face sliced otherwise has no cell table: the face test alone decides.
TEST_F(TextureBoxRendererTest, SlicesAreSubmittedByTheirCellsOrByTheirFaceAlone)
{
    std::vector<std::string> pictures;
    Pictures(pictures, "day", "front", 6, 6);
    Pictures(pictures, "day", "right", 2, 2);
    Pictures(pictures, "day", "back", 2, 2);
    BoxRecord record;
    record.bundle = Bundle("{cube_mapping front_slicing(6, 6) right_slicing(2, 2) back_slicing(2, 2)}\n", pictures);
    record.components = {"day"};
    record.states = {{3, {"state_default", "1", "day"}}};
    m_Boxes.push_back(Read(record));
    ASSERT_TRUE(m_Boxes.back());
    m_Boxes.back()->Activate();

    // In view: y >= 0.4 and x >= 0.2, so the front face's right third and
    // the right face; the back face is out of view.
    oxa::Frustum frustum;
    frustum.push_back(oxa::Plane(oxa::Vector3(0.0f, 1.0f, 0.0f), oxa::Vector3(0.0f, 0.4f, 0.0f)));
    frustum.push_back(oxa::Plane(oxa::Vector3(1.0f, 0.0f, 0.0f), oxa::Vector3(0.2f, 0.0f, 0.0f)));
    tavik::CubeSliceVisibility& visibility = tavik::CubeSliceVisibility::GetInstance();
    visibility.Reset();
    visibility.Update(&frustum);
    Outline();
    m_Renderer->RenderTextureBox(2, m_Camera.Get(), *m_Visitor);
    // Six rows of the two right columns of the front, the four right slices.
    EXPECT_EQ(Count(Outline(), "draw"), 12u + 4u);
    // Six faces, the nine 3 x 3 cells of the front, the four 6 x 6 cells of
    // each of its three visible 3 x 3 cells.
    EXPECT_EQ(visibility.GetTestCount(), 6u + 9u + 12u);
}

TEST_F(TextureBoxRendererTest, ScratchBuffersAreHeldExactlyWhileNeeded)
{
    tavik::LayerExtractResource projecting;
    tavik::LayerExtractResource masking;
    {
        // A device without per-pixel projection extracts through a mask.
        Config().caps.directx.per_pixel_projected_textures = false;
        masking.Initialize({}, {});
        Config().caps.directx.per_pixel_projected_textures = true;
    }
    ASSERT_TRUE(projecting.IsProjecting());
    ASSERT_FALSE(masking.IsProjecting());
    tavik::LightmapModAddResource lightmap;
    TextureBoxRenderer& r = *m_Renderer;
    auto held = [&r] {
        std::string text;
        text += r.HoldsColorBuffer() ? "C" : "-";
        text += r.HoldsMaskBuffer() ? "M" : "-";
        text += r.HoldsLightmapBuffer() ? "L" : "-";
        return text + std::to_string(r.GetEffectBufferCount());
    };

    r.RegisterLayerExtractResource(&projecting);
    EXPECT_EQ(held(), "C--0");
    r.RegisterLayerExtractResource(&masking);
    EXPECT_EQ(held(), "CM-0");
    r.RegisterLighmapModAddNoRenderToTexResource(&lightmap);
    EXPECT_EQ(held(), "CML0");
    EXPECT_EQ(r.GetScratchRequester().m_LightmapRequest->m_Scale, 0.5f);
    r.UnRegisterLayerExtractResource(&masking);
    EXPECT_EQ(held(), "C-L0");
    r.UnRegisterLayerExtractResource(&masking); // not registered: nothing
    r.UnRegisterLayerExtractResource(&projecting);
    EXPECT_EQ(held(), "C-L0"); // the light maps still need the colour image
    r.UnRegisterLighmapModAddNoRenderToTexResource(&lightmap);
    EXPECT_EQ(held(), "---0");

    // An effect holds its own buffers and the colour image; switching gives
    // back the old effect's buffers and takes the new one's.
    r.SetEffect(TextureBoxRenderer::EFFECT_SHADOW);
    EXPECT_EQ(held(), "C--4");
    EXPECT_EQ(r.GetCurrentEffect(), r.GetShadowEffect());
    EXPECT_EQ(r.GetScratchRequester().m_EffectRequests[2]->m_Scale, 0.5f);
    EXPECT_EQ(r.GetScratchRequester().m_EffectRequests[3]->m_Scale, 0.25f);
    r.SetEffect(TextureBoxRenderer::EFFECT_PROJECTOR);
    EXPECT_EQ(r.GetCurrentEffect(), r.GetProjectorEffect());
    EXPECT_EQ(held(), "C--2");
    EXPECT_EQ(r.GetScratchRequester().m_EffectRequests[1]->m_Scale, 1.0f);
    r.RegisterLayerExtractResource(&projecting);
    // An unknown effect leaves none, and the colour image as it was.
    r.SetEffect(7);
    EXPECT_EQ(r.GetCurrentEffect(), nullptr);
    EXPECT_EQ(held(), "C--0");
    EXPECT_FALSE(r.HoldsEffectBuffer(0));
    r.SetEffect(TextureBoxRenderer::EFFECT_NONE);
    EXPECT_EQ(held(), "C--0"); // the material still needs it
    r.UnRegisterLayerExtractResource(&projecting);
    EXPECT_EQ(held(), "---0");
}

// With a colour image the layer is drawn into it (cleared transparent first)
// through the renderer's camera and copied onto the target; projecting
// layer-extract materials get the image and the camera's projection.
TEST_F(TextureBoxRendererTest, TheColourImagePathDrawsIntoTheImageAndCopiesIt)
{
    ASSERT_TRUE(LoadBox(2));
    tavik::LayerExtractResource projecting;
    m_Renderer->RegisterLayerExtractResource(&projecting);
    Manager().Refresh(); // the frame's start serves the buffers
    ASSERT_NE(m_Renderer->GetColorBuffer(), nullptr);
    Bed().GetDevice().SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    Outline();

    m_Renderer->RenderTextureBox(2, m_Camera.Get(), *m_Visitor);
    Calls drawn = Outline();
    ASSERT_GE(drawn.size(), 7u);
    EXPECT_EQ(Calls(drawn.begin(), drawn.begin() + 4),
              (Calls{"Device::SetRenderTarget texture back", "Device::SetClearColor 0 0 0 0",
                     "Device::Clear 1 texture back", "Device::SetClearColor 0 0 0 1"}));
    // Nine slices into the image, then the copy onto the target.
    const auto back = std::find(drawn.begin(), drawn.end(), "Device::SetRenderTarget back back");
    ASSERT_NE(back, drawn.end());
    EXPECT_EQ(Count(Calls(drawn.begin(), back), "draw"), 9u);
    EXPECT_EQ(Count(Calls(back, drawn.end()), "draw"), 1u);

    // The projection reaches the materials when the mask is drawn.
    m_Renderer->RenderLayerMask(2, m_Camera.Get());
    const oxa::Matrix44 expected = TextureSpaceProjection();
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(m_Renderer->GetMaskProjection().m[i], expected.m[i]) << i;

    // Light-map materials get theirs when the layer is drawn, and the render
    // method the light-map image only while the layer is.
    tavik::LightmapModAddResource lightmap;
    m_Renderer->RegisterLighmapModAddNoRenderToTexResource(&lightmap);
    Manager().Refresh();
    m_Renderer->RenderTextureBox(2, m_Camera.Get(), *m_Visitor);
    // The camera projects onto the image the layer is drawn into.
    orvo::Device& device = Bed().GetDevice();
    device.SetRenderTarget(m_Renderer->GetColorBuffer(), nullptr);
    const oxa::Matrix44 onImage = TextureSpaceProjection();
    device.SetRenderTarget(nullptr, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(m_Renderer->GetLightmapProjection().m[i], onImage.m[i]) << i;
    EXPECT_EQ(m_Method->GetLightmapRenderTarget(), nullptr);
    m_Renderer->UnRegisterLighmapModAddNoRenderToTexResource(&lightmap);
    m_Renderer->UnRegisterLayerExtractResource(&projecting);
}

// Old mask blend mode off: the colour slices' light-map effects replace what
// lies behind (ONE, ZERO), set again after a state change; back on, they
// blend (SRCALPHA, INVSRCALPHA) once.
TEST_F(TextureBoxRendererTest, BlendModesFollowTheOldMaskModeAndLayerStateChanges)
{
    ASSERT_TRUE(LoadBox(2));
    tavik::LayerExtractResource projecting;
    m_Renderer->RegisterLayerExtractResource(&projecting);
    Manager().Refresh();

    // A panel drawn into the slices: a colour task and a mask task.
    using Lightmap = ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd;
    oxa::RefPtr<Lightmap> colorEffect(static_cast<Lightmap*>(Lightmap::Create()));
    oxa::RefPtr<Lightmap> maskEffect(static_cast<Lightmap*>(Lightmap::Create()));
    colorEffect->m_texCoordId.Set(0);
    maskEffect->m_texCoordId.Set(0);
    oxa::RefPtr<nevra::Node> panel = nevra::Node::Create();
    nevra::GeometricInstanceLOD* lod = nevra::GeometricInstanceLOD::Create();
    for (auto [effect, type] : {std::pair{colorEffect.Get(), tavik::TEXTURE_BOX_SLICE_COLOR},
                                std::pair{maskEffect.Get(), tavik::TEXTURE_BOX_SLICE_MASK}}) {
        const TextureBox::Slice* slice = m_Boxes.back()->GetSlice(tavik::FACE_FRONT, 0, 0);
        oxa::RefPtr<orvo::RenderTask> task = orvo::RenderTask::Create(slice->m_MainTask->GetPrimitive(), effect,
                                                                      nullptr);
        oxa::RefPtr<orvo::ExternalDataContainer> container = orvo::ExternalDataContainer::Create();
        oxa::RefPtr<tavik::TextureBoxSliceExternalData> data = new tavik::TextureBoxSliceExternalData();
        data->SetSliceType(type);
        container->AddExternalData(data.Get());
        task->SetExternalDataContainer(container.Get());
        lod->AddRenderTask(task.Get());
    }
    nevra::GeometricInstance* instance = nevra::GeometricInstance::Create();
    instance->AddLOD(lod);
    panel->SetObject(instance);
    tavik::Node description;
    description.AddChildToLayer(2, tavik::Node::LAYER_NODE_TEXTURE_BOX, panel.Get());
    description.Activate();

    auto blend = [](Lightmap* effect) {
        return std::to_string(effect->m_outputBlendSrc.Get()) + "," + std::to_string(effect->m_outputBlendDst.Get());
    };
    auto mark = [&] {
        colorEffect->m_outputBlendSrc.Set(orvo::OUTPUTBLENDARG_DESTCOLOR);
        colorEffect->m_outputBlendDst.Set(orvo::OUTPUTBLENDARG_DESTCOLOR);
    };
    const std::string untouched = blend(maskEffect.Get());
    const std::string marked = "8,8";
    const std::string replace = "1,0";
    const std::string blended = "4,5";

    mark();
    m_Renderer->RenderTextureBox(2, m_Camera.Get(), *m_Visitor);
    EXPECT_EQ(blend(colorEffect.Get()), marked); // on, never applied: nothing

    m_Renderer->SetOldMaskBlendMode(false);
    m_Renderer->RenderTextureBox(2, m_Camera.Get(), *m_Visitor);
    EXPECT_EQ(blend(colorEffect.Get()), replace);
    mark();
    m_Renderer->RenderTextureBox(2, m_Camera.Get(), *m_Visitor);
    EXPECT_EQ(blend(colorEffect.Get()), marked);
    m_Boxes.back()->SetState("state_default", false); // tells the renderer
    m_Renderer->RenderTextureBox(2, m_Camera.Get(), *m_Visitor);
    EXPECT_EQ(blend(colorEffect.Get()), replace);

    m_Renderer->SetOldMaskBlendMode(true);
    m_Renderer->RenderTextureBox(2, m_Camera.Get(), *m_Visitor);
    EXPECT_EQ(blend(colorEffect.Get()), blended);
    mark();
    m_Renderer->RenderTextureBox(2, m_Camera.Get(), *m_Visitor);
    EXPECT_EQ(blend(colorEffect.Get()), marked);
    EXPECT_EQ(blend(maskEffect.Get()), untouched);

    description.Deactivate();
    m_Renderer->UnRegisterLayerExtractResource(&projecting);
}

// Without per-pixel projection the layer-extract materials of a mask box
// need the mask image: the mask slices are drawn into it through the render
// method, then blended into the screen colour only.
TEST_F(TextureBoxRendererTest, MaskSlicesAreDrawnIntoTheMaskImageAndBlendedThrough)
{
    Config().caps.directx.per_pixel_projected_textures = false;
    TextureBox* mask = LoadBox(2, true, TextureBox::kStateLayerExtract);
    Config().caps.directx.per_pixel_projected_textures = true;
    ASSERT_TRUE(mask);
    ASSERT_TRUE(m_Renderer->HoldsMaskBuffer());
    ASSERT_TRUE(m_Renderer->HoldsColorBuffer());
    Manager().Refresh();
    Outline();

    m_Renderer->RenderLayerMask(2, m_Camera.Get());
    const Calls drawn = Outline();
    EXPECT_TRUE(m_Method->MasksWereRendered());
    EXPECT_EQ(m_Method->GetMaskRenderTarget(), nullptr); // given back after the layer
    EXPECT_EQ(Count(drawn, "Device::SetRenderTarget texture back"), 1u);
    EXPECT_EQ(Count(drawn, "Device::Clear 1 texture back"), 1u);
    // Nine mask slices into the image, then the blend over the screen with
    // colour writes only.
    EXPECT_EQ(Count(drawn, "draw"), 10u);
    EXPECT_NE(drawn.back().find("9=0xffffff00"), std::string::npos) << drawn.back();
    ASSERT_NE(m_Renderer->GetBlendMaskEffect(), nullptr);

    // A mask box shows nothing of itself when the layer's box is drawn.
    m_Renderer->RenderTextureBox(2, m_Camera.Get(), *m_Visitor);
    const Calls layer = Outline();
    EXPECT_EQ(Count(layer, "draw"), 1u); // the copy of the (empty) colour image
}

} // namespace
} // namespace tavik_texturebox_test
