#include <ozm_tavik_test/RenderModuleFixture.h>

#include "../aftereffect/AfterEffectFixture.h"

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/AmuletEffect.h>
#include <ozm_tavik/FaceType.h>
#include <ozm_tavik/TextureBox.h>
#include <ozm_tavik/TextureBoxRenderer.h>
#include <ozm_tavik/ZBoxRenderMethod.h>

#include <nevra/NodeVisitorRenderLighted.h>

#include <base/DescArg.h>

#include <algorithm>

namespace tavik_render_test {
namespace {

using tavik::Node;

class RenderFrameTest : public RenderModuleFixture {
protected:
    void SetUp() override
    {
        RenderModuleFixture::SetUp();
        Start();
        Module().m_SignalBeforeCursor.Connect(m_BeforeCursor);
        Module().m_SignalRenderEnd.Connect(m_RenderEnd);
        Module().m_SignalFrameDrawn.Connect(m_FrameDrawn);
    }
    void TearDown() override
    {
        m_BeforeCursor.Disconnect();
        m_RenderEnd.Disconnect();
        m_FrameDrawn.Disconnect();
        RenderModuleFixture::TearDown();
    }

    // One frame; the log keeps its calls.
    void Frame()
    {
        Log().TakeCalls();
        EXPECT_TRUE(Module().DoFrame());
    }

    // The calls of the device, the draws and the module's signals.
    static Calls Outline()
    {
        Calls out;
        for (const std::string& call : Log().TakeCalls()) {
            float x = 0.0f;
            if (std::sscanf(call.c_str(), "CommandVertexShader::Execute %g", &x) == 1) {
                char tag[32];
                std::snprintf(tag, sizeof tag, "#%g", static_cast<double>(x));
                out.emplace_back(tag);
            } else if (call.rfind("Device::", 0) == 0 || call.rfind("Signal ", 0) == 0) {
                out.push_back(call);
            }
        }
        return out;
    }

    // The viewports the cameras set while the frame drew.
    static Calls Viewports()
    {
        return Log().GetCallsStartingWith("Camera::SetViewport");
    }

    void OnBeforeCursor() { Log().Record("Signal before cursor"); }
    void OnRenderEnd() { Log().Record("Signal render end"); }
    void OnFrameDrawn() { Log().Record("Signal frame drawn"); }

    oxa::DescArg0<void>::FunctionMember<RenderFrameTest> m_BeforeCursor{this, &RenderFrameTest::OnBeforeCursor};
    oxa::DescArg0<void>::FunctionMember<RenderFrameTest> m_RenderEnd{this, &RenderFrameTest::OnRenderEnd};
    oxa::DescArg0<void>::FunctionMember<RenderFrameTest> m_FrameDrawn{this, &RenderFrameTest::OnFrameDrawn};
};

TEST_F(RenderFrameTest, AnEmptySceneIsClearedPassesTheFullViewportAndIsPresented)
{
    Frame();
    EXPECT_EQ(Outline(), (Calls{"Device::BeginRendering", "Device::SetClearColor 0 0 0 1", "Device::Clear 7 back back",
                                "Device::SetRenderTarget back back", "Signal before cursor", "Signal frame drawn",
                                "Device::EndRendering", "Device::SwapBuffers", "Signal render end"}));
}

// Layers far to near, in each the node types in their fixed order, each with
// its render states held for its own step only (and flushed at its end, or
// the steps' draws would be sorted together); unused and disabled layers are
// skipped; the projector first, the full-viewport node after the signal and
// before the one that tells the picture is whole.
TEST_F(RenderFrameTest, LayersFromFiveDownToZeroTypeByTypeWithTheirStates)
{
    AddTagged(0, Node::LAYER_NODE_PROJECTOR, 15);
    AddTagged(0, Node::LAYER_NODE_FULL_VIEWPORT, 16);
    for (uint32_t type : {0u, 3u, 4u, 5u, 6u, 7u, 8u, 9u})
        AddTagged(5, Node::LayerNodeType(type), 50.0f + static_cast<float>(type));
    AddTagged(3, Node::LAYER_NODE_GEOMETRY_WORLD, 36); // type 6 alone: reached through type 5
    AddTagged(4, Node::LAYER_NODE_PANEL, 40);
    Node::EnableRootLayer(4, false);
    AddTagged(0, Node::LAYER_NODE_GEOMETRY, 5);
    AddTagged(0, Node::LAYER_NODE_PANEL, 1);

    Frame();
    const Calls calls = Log().GetCalls();
    EXPECT_EQ(DrawsAndStates(), (Calls{
                                    "#15 ZEnable 0 ZWrite 0",
                                    "#53 ZWrite 1 ZEnable 1 ColorMask 0",
                                    "#56 lit ColorMask 4294967295",
                                    "#55 lit",
                                    "#54 Cull 0",
                                    "#57 Cull 1 Lighting 0 ZWrite 0",
                                    "#50 Lighting 1 ZEnable 0",
                                    "#59 ZEnable 1",
                                    "#58",
                                    "#36 lit ZWrite 1",
                                    "#5 lit",
                                    "#1 ZEnable 0 ZWrite 0",
                                    "#16 lit",
                                }));
    for (const std::string& call : calls)
        Log().Record("%s", call.c_str());
    EXPECT_EQ(Outline(), (Calls{"Device::BeginRendering", "Device::SetClearColor 0 0 0 1", "Device::Clear 7 back back",
                                "#15", "#53", "#56", "#55", "#54", "#57", "#50", "#59", "#58", "#36", "#5", "#1",
                                "Device::SetRenderTarget back back", "Signal before cursor",
                                "Device::Clear 6 back back", "#16", "Signal frame drawn", "Device::EndRendering",
                                "Device::SwapBuffers", "Signal render end"}));
    // The lights gathered for the frame are let go at its end.
    EXPECT_EQ(Module().GetSceneVisitor()->GetNumberOfCollectedLights(), 0u);

    // A disabled layer comes back when enabled; a layer emptied is skipped.
    Node::EnableRootLayer(4, true);
    Frame();
    EXPECT_EQ(Draws(), (Calls{"#15", "#53", "#56", "#55", "#54", "#57", "#50", "#59", "#58", "#40", "#36", "#5", "#1",
                              "#16"}));
}

TEST_F(RenderFrameTest, OnlyTheUnlitPassesOfTypesSevenAndEightIgnoreTheFrustum)
{
    // Far to the side of the view, out of the node camera's frustum.
    AddTagged(2, Node::LAYER_NODE_PANEL, 2000);
    AddTagged(2, Node::LAYER_NODE_GEOMETRY, 2005);
    AddTagged(2, Node::LAYER_NODE_RESERVED_4, 2004);
    AddTagged(2, Node::LAYER_NODE_RESERVED_7, 2007);
    AddTagged(2, Node::LAYER_NODE_OVERLAY, 2008);
    AddTagged(2, Node::LAYER_NODE_OVERLAY_WORLD, 2009);
    AddTagged(2, Node::LAYER_NODE_PANEL, 20);
    Frame();
    EXPECT_EQ(Draws(), (Calls{"#2007", "#20", "#2009", "#2008"}));
}

TEST_F(RenderFrameTest, AnActiveAfterEffectTakesTheSceneThroughTheFullCameraIntoItsTarget)
{
    AddTagged(1, Node::LAYER_NODE_PANEL, 10);
    // Straight to the back buffer through the letter-boxed wide camera.
    Frame();
    const Calls direct = Viewports();
    EXPECT_EQ(Outline(), (Calls{"Device::BeginRendering", "Device::SetClearColor 0 0 0 1", "Device::Clear 7 back back",
                                "#10", "Device::SetRenderTarget back back", "Signal before cursor",
                                "Signal frame drawn", "Device::EndRendering", "Device::SwapBuffers",
                                "Signal render end"}));
    EXPECT_EQ(direct, (Calls{"Camera::SetViewport 0 44 800 450"}));

    // An enabled effect of the chain: the scene goes into its input buffer
    // through the full camera, and the chain runs before the full viewport.
    tavik_test::CountingEffect effect;
    tavik::AfterEffectManager::GetSingletonInstance()->AddEffect(&effect);
    effect.Enable(true);
    Frame();
    const Calls post = Viewports();
    EXPECT_EQ(Outline(),
              (Calls{"Device::BeginRendering", "Device::SetClearColor 0 0 0 1", "Device::Clear 7 back back",
                     "Device::SetRenderTarget texture back", "Device::Clear 7 texture back", "#10",
                     "Device::SetRenderTarget back back", "Signal before cursor", "Signal frame drawn",
                     "Device::EndRendering", "Device::SwapBuffers", "Signal render end"}));
    // The whole of the target, not the band: the chain's buffers are the wide
    // viewport's share of the screen (800 x 450), as power-of-two textures.
    EXPECT_EQ(post, (Calls{"Camera::SetViewport 0 0 1024 512"}));
    ASSERT_EQ(effect.m_renders.size(), 1u);
    EXPECT_NE(effect.m_renders[0].in, nullptr);
    EXPECT_EQ(effect.m_renders[0].in, tavik::AfterEffectManager::GetSingletonInstance()->GetInitialRenderTarget());

    // Disabled again: back to the direct path, the chain untouched.
    effect.Enable(false);
    Frame();
    EXPECT_EQ(Viewports(), direct);
    EXPECT_EQ(Log().GetCallsStartingWith("Device::SetRenderTarget texture").size(), 0u);
    EXPECT_EQ(effect.m_renders.size(), 1u);
}

TEST_F(RenderFrameTest, PendingDepthBoxesHaveTheirTargetClearedBeforeTheLayers)
{
    AddTagged(0, Node::LAYER_NODE_PANEL, 3);
    tavik::ZBoxRenderMethod* zbox = Module().GetZBoxRenderMethod();
    zbox->IncRequestCount();
    Frame();
    const Calls outline = Outline();
    const Calls expected = {"Device::BeginRendering", "Device::SetClearColor 0 0 0 1", "Device::Clear 7 back back",
                            "Device::SetRenderTarget texture back", "Device::SetClearColor 0 0 0 0",
                            "Device::Clear 1 texture back"};
    ASSERT_GE(outline.size(), expected.size() + 2);
    EXPECT_EQ(Calls(outline.begin(), outline.begin() + static_cast<long>(expected.size())), expected);
    // Back on the back buffer with the frame's clear colour before the draws.
    EXPECT_EQ(std::count(outline.begin(), outline.end(), "#3"), 1);
    zbox->DecRequestCount();
}

// Each layer's texture box, with the layer's texture-box nodes, is drawn
// before the layer's other nodes; a layer with a box is drawn even when no
// node uses it, unless it is disabled; the z-box comes before every layer.
// The cube-slice visibility follows the node camera, frame by frame.
TEST_F(RenderFrameTest, TextureBoxesZBoxesAndTheSliceVisibilityTakeTheirPlaceInTheFrame)
{
    tavik::TextureBoxRenderer* renderer = Module().GetTBoxRenderer();
    ASSERT_NE(renderer, nullptr);
    tavik::TextureBox boxes[3];
    const std::pair<Node::LayerNodeType, uint32_t> places[] = {
        {Node::LAYER_NODE_TEXTURE_BOX, 3}, {Node::LAYER_NODE_TEXTURE_BOX, 4}, {Node::LAYER_NODE_ZBOX, 0}};
    for (size_t i = 0; i < 3; ++i) {
        boxes[i].SetLayerNodeType(places[i].first);
        boxes[i].SetLayerIndex(places[i].second);
        renderer->RegisterTextureBox(&boxes[i]);
    }
    AddTagged(3, Node::LAYER_NODE_PANEL, 30);
    AddTagged(3, Node::LAYER_NODE_TEXTURE_BOX, 31);
    AddTagged(1, Node::LAYER_NODE_TEXTURE_BOX, 11); // no box: its nodes all the same
    AddTagged(0, Node::LAYER_NODE_ZBOX, 14);
    AddTagged(4, Node::LAYER_NODE_TEXTURE_BOX, 41);
    Node::EnableRootLayer(4, false);

    Frame();
    const Calls drawn = DrawsAndStates();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].substr(0, 3), "#31");
    EXPECT_NE(drawn[0].find("ZEnable 0"), std::string::npos);
    EXPECT_EQ(drawn[1].substr(0, 3), "#30");
    EXPECT_EQ(drawn[2].substr(0, 3), "#11");
    tavik::CubeSliceVisibility& visibility = tavik::CubeSliceVisibility::GetInstance();
    EXPECT_TRUE(visibility.IsFaceVisible(tavik::FACE_FRONT));
    EXPECT_FALSE(visibility.IsFaceVisible(tavik::FACE_BACK));

    // Requested depth images bring the z-box and its nodes first.
    Module().GetZBoxRenderMethod()->IncRequestCount();
    Frame();
    EXPECT_EQ(Draws(), (Calls{"#14", "#31", "#30", "#11"}));
    Module().GetZBoxRenderMethod()->DecRequestCount();
    for (tavik::TextureBox& box : boxes)
        renderer->UnRegisterTextureBox(&box);
}

} // namespace
} // namespace tavik_render_test
