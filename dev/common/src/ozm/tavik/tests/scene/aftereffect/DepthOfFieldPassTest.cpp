#include "ChainFixture.h"
#include "TexturePixels.h"
#include "ShaderProgramRecorder.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/DepthOfFieldShaders.h>
#include <ozm_tavik/TextureBox.h>
#include <ozm_tavik/TextureBoxRenderer.h>
#include <ozm_tavik/ZBoxRenderMethod.h>

#include <orvo/ResourceParameterizedFactory.h>
#include <orvo/Texture.h>

#include <algorithm>
#include <optional>

namespace tavik_chain_test {
namespace {

using tavik::DepthOfFieldEffect;

constexpr uint32_t kClassIDs[] = {tavik::EffectOutFocus::kClassID, tavik::EffectBlur::kClassID,
                                  tavik::EffectZConst::kClassID, tavik::EffectAlphaLUT::kClassID,
                                  tavik::EffectZLerp::kClassID};

class DepthOfFieldPassTest : public ChainFixture {
protected:
    void SetUp() override
    {
        ChainFixture::SetUp();
        m_BareQuads = Quads(Frame(10));
    }
    void TearDown() override
    {
        Effect().Enable(false);
        Module().GetAmuletEffect().Enable(false);
        ChainFixture::TearDown();
    }

    static uint32_t ZConstColour()
    {
        uint32_t packed = 0;
        Effect().GetZConstRenderer().GetEffect()->m_constant.Get(packed);
        return packed;
    }
    static std::pair<uint32_t, uint32_t> SizeOf(const orvo::Texture* texture)
    {
        uint16_t width = 0, height = 0, depth = 0;
        texture->GetRequestedTextureDimensions(width, height, depth);
        return {width, height};
    }
    static DepthOfFieldEffect& Effect() { return Module().GetDepthOfFieldEffect(); }
    // The node shows depth images: the depth of field has something to focus on.
    void UseDepthImages() { AddTagged(0, tavik::Node::LAYER_NODE_ZBOX, 14); }
    // The quads a frame of `ms` drew beyond those of a frame without effects.
    int EffectQuads(uint32_t ms = 10) { return Quads(Frame(ms)) - m_BareQuads; }

    // A frame's calls from its first draw on (before it, the depth images'
    // target is cleared while the effect holds it).
    static std::vector<std::string> FromFirstDraw(const std::vector<std::string>& calls)
    {
        const auto first = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
            return call.rfind("Camera::SetViewport", 0) == 0;
        });
        return {first, calls.end()};
    }
    // The chain's input is cleared whole before the scene is drawn into it.
    static bool DrewIntoTheChain(const std::vector<std::string>& calls)
    {
        return Count(calls, "Device::Clear 7 texture") != 0;
    }

    int m_BareQuads = 0;
};

TEST_F(DepthOfFieldPassTest, EnablingRegistersItsClassesAndHoldsTheDepthImage)
{
    DepthOfFieldEffect& effect = Effect();
    tavik::ZBoxRenderMethod& zbox = *Module().GetZBoxRenderMethod();
    const uint32_t requests = zbox.GetRequestCount();
    effect.Enable(true);
    for (uint32_t id : kClassIDs)
        EXPECT_TRUE(orvo::ResourceParameterizedFactory::IsRegistered(id)) << std::hex << id;
    EXPECT_EQ(zbox.GetRequestCount(), requests + 1);
    EXPECT_TRUE(effect.IsInitialised());
    EXPECT_TRUE(effect.IsResetReferences());
    EXPECT_TRUE(effect.IsCurveSelectorAlphaDirty());
    EXPECT_EQ(effect.GetPassCamera(), Module().GetCameraFull());
    EXPECT_EQ(effect.GetFocusInterpolator().Duration(), DepthOfFieldEffect::kFocusDuration);
    const struct {
        orvo::Texture* texture;
        uint32_t width, height;
    } textures[] = {{effect.GetReferenceA(), 2, 2},
                    {effect.GetReferenceB(), 2, 2},
                    {effect.GetFocusTexture(), 256, 2},
                    {effect.GetLookUpResult(), 256, 2}};
    for (const auto& t : textures) {
        ASSERT_NE(t.texture, nullptr);
        EXPECT_EQ(SizeOf(t.texture), std::make_pair(t.width, t.height));
        EXPECT_EQ(t.texture->GetAccessPermissions(), orvo::ACCESS_RENDER_TARGET);
    }
    EXPECT_EQ(effect.GetFocusTexture()->GetTextureUpdater(), effect.GetAlphaUpdater());

    effect.Enable(false);
    for (uint32_t id : kClassIDs)
        EXPECT_FALSE(orvo::ResourceParameterizedFactory::IsRegistered(id)) << std::hex << id;
    EXPECT_EQ(zbox.GetRequestCount(), requests);
    EXPECT_FALSE(effect.IsInitialised());

    // The depth image is shared with the z-planes: it stays while they still
    // ask for it after the depth of field let go.
    zbox.IncRequestCount();
    effect.Enable(true);
    EXPECT_EQ(zbox.GetRequestCount(), requests + 2);
    effect.Enable(false);
    EXPECT_EQ(zbox.GetRequestCount(), requests + 1);
    EXPECT_NE(zbox.GetRenderTarget(), nullptr);
    zbox.DecRequestCount();
    EXPECT_EQ(effect.GetReferenceA(), nullptr);
    EXPECT_EQ(effect.GetFocusTexture(), nullptr);
}

// The effect would only copy the picture: the scene goes straight to the
// back buffer through the wide camera, as with no effect enabled.
TEST_F(DepthOfFieldPassTest, ANodeWithoutDepthImagesShowsItsPictureUnchanged)
{
    AddTagged(0, tavik::Node::LAYER_NODE_PANEL, 1);
    Frame(10);
    const std::vector<std::string> bare = FromFirstDraw(Frame(10));
    ASSERT_EQ(Count(bare, "CommandRender::Execute back"), 1);
    Effect().Enable(true);
    for (int frame = 0; frame < 2; ++frame) {
        const std::vector<std::string> calls = Frame(10);
        // Neither the copy nor the curves and the mix are drawn.
        EXPECT_EQ(Quads(calls) - m_BareQuads, 0) << frame;
        EXPECT_FALSE(DrewIntoTheChain(calls)) << frame;
        EXPECT_EQ(FromFirstDraw(calls), bare) << frame;
    }
    EXPECT_TRUE(Effect().IsResetReferences());
    EXPECT_TRUE(Effect().PassesPictureThrough());
}

// The chain's buffers stay assigned while it is skipped: the frame the node
// shows depth images already focuses.
TEST_F(DepthOfFieldPassTest, ANodeGainingDepthImagesGoesThroughTheChainAtTheNextFrame)
{
    Effect().Enable(true);
    Frame(10);
    UseDepthImages();
    EXPECT_FALSE(Effect().PassesPictureThrough());
    const std::vector<std::string> calls = Frame(10);
    EXPECT_TRUE(DrewIntoTheChain(calls));
    EXPECT_EQ(Quads(calls) - m_BareQuads, 2 + 2 + 1 + 3);
    EXPECT_FALSE(Effect().IsResetReferences());
}

// A node whose depth images are its z-box (its depth layer, which the
// texture-box renderer draws into the depth image) has as much to focus on
// as one whose panels write their depth there.
TEST_F(DepthOfFieldPassTest, ANodeWhoseDepthLayerIsAZBoxGoesThroughTheChain)
{
    Effect().Enable(true);
    Frame(10);
    ASSERT_TRUE(Effect().PassesPictureThrough());
    tavik::TextureBox depthLayer;
    depthLayer.SetLayerNodeType(tavik::Node::LAYER_NODE_ZBOX);
    depthLayer.SetLayerIndex(0);
    tavik::TextureBoxRenderer* boxes = tavik::TextureBoxRenderer::Get();
    ASSERT_NE(boxes, nullptr);
    boxes->RegisterTextureBox(&depthLayer);
    EXPECT_FALSE(Effect().PassesPictureThrough());
    const std::vector<std::string> calls = Frame(10);
    EXPECT_TRUE(DrewIntoTheChain(calls));
    EXPECT_EQ(Quads(calls) - m_BareQuads, 2 + 2 + 1 + 3);
    boxes->UnRegisterTextureBox(&depthLayer);
    EXPECT_TRUE(Effect().PassesPictureThrough());
}

// Another effect alters the picture: the chain runs, the copy included.
TEST_F(DepthOfFieldPassTest, AnotherEffectBesideItRunsTheChain)
{
    Module().GetAmuletEffect().Enable(true);
    Frame(10);
    const int amulet = EffectQuads();
    Effect().Enable(true);
    Frame(10);
    const std::vector<std::string> calls = Frame(10);
    EXPECT_TRUE(DrewIntoTheChain(calls));
    EXPECT_EQ(Quads(calls) - m_BareQuads, amulet + 1);
    EXPECT_TRUE(Effect().PassesPictureThrough());
    EXPECT_TRUE(Manager().ChangesPicture());
}

// A resolution the options apply resets the device; the first frame at the
// new size already draws the scene into the chain's input, which the copy
// shows (without it the copy shows the default texture).
TEST_F(DepthOfFieldPassTest, TheFirstFrameAfterANewResolutionDrawsThroughTheChain)
{
    Effect().Enable(true);
    Frame(10);
    Module().GetDevice()->ResetDevice(640, 480);
    Module().OnResolutionChanged(640, 480);
    Frame(10);
    orvo::Texture* scene = Manager().GetInitialRenderTarget();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(SizeOf(scene).first, 640u);
}

// The picture lands in the same place with or without depth images: on a
// letterboxed screen, into the wide viewport of the back buffer (without
// them the scene itself is drawn there, with them the mix).
TEST_F(DepthOfFieldPassTest, ThePictureWithAndWithoutDepthImagesLandsInTheSameViewport)
{
    AddTagged(0, tavik::Node::LAYER_NODE_PANEL, 1);
    tavik::Camera::GetSingletonInstance()->SetWideViewport(tavik::Camera::Viewport(0.0f, 0.125f, 1.0f, 0.75f));
    const auto lastViewport = [](const std::vector<std::string>& calls) {
        std::string viewport;
        for (const std::string& call : calls)
            if (call.rfind("Camera::SetViewport", 0) == 0)
                viewport = call;
        return viewport;
    };
    Effect().Enable(true);
    Frame(10);
    const std::string without = lastViewport(Frame(10));
    Effect().Enable(false);
    UseDepthImages();
    Effect().Enable(true);
    Frame(10);
    const std::string mix = lastViewport(Frame(10));
    ASSERT_FALSE(mix.empty());
    EXPECT_EQ(without, mix);
}

// The first frame samples both references and writes the depth ramp; then
// each frame blurs, moves the focus, looks the weights up and mixes.
TEST_F(DepthOfFieldPassTest, TheFirstFrameSamplesBothReferencesAndLaterFramesOnlyMix)
{
    UseDepthImages();
    Effect().Enable(true);
    // Blur twice, reference A and B, the ramp, the focus, the look-up, the mix.
    EXPECT_EQ(EffectQuads(), 2 + 2 + 1 + 3);
    EXPECT_FALSE(Effect().IsResetReferences());
    EXPECT_FALSE(Effect().IsCurveSelectorAlphaDirty());
    EXPECT_TRUE(Effect().GetFocusInterpolator().IsPlaying());
    EXPECT_EQ(EffectQuads(), 2 + 3);

    // Blur passes by intensity; none outside 1 to 3, the mix still drawn.
    const struct {
        uint32_t intensity;
        int quads;
    } cases[] = {{0, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 3}};
    for (const auto& c : cases) {
        Effect().SetBlurIntensity(static_cast<tavik::BlurIntensity>(c.intensity));
        EXPECT_EQ(EffectQuads(), c.quads) << c.intensity;
    }
}

TEST_F(DepthOfFieldPassTest, AFinishedMoveSwapsTheReferencesAndSamplesTheNextTarget)
{
    UseDepthImages();
    DepthOfFieldEffect& effect = Effect();
    effect.Enable(true);
    effect.SetBlurIntensity(tavik::BLUR_INTENSITY_LOW);
    EffectQuads();
    orvo::Texture* a = effect.GetReferenceA();
    orvo::Texture* b = effect.GetReferenceB();
    // Mixing only while the move runs (its first lasts 240 ms).
    EXPECT_EQ(EffectQuads(100), 4);
    EXPECT_EQ(effect.GetReferenceA(), a);
    int frames = 0;
    while (effect.GetReferenceA() == a && frames++ < 10)
        EffectQuads(100);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(effect.GetReferenceA(), b);
    EXPECT_EQ(effect.GetReferenceB(), a);
    EXPECT_TRUE(effect.IsResampleTarget());
    EXPECT_TRUE(effect.GetFocusInterpolator().IsPlaying());
    // The next frame samples the target once more from the sampling point.
    EXPECT_EQ(EffectQuads(), 5);
    EXPECT_FALSE(effect.IsResampleTarget());
    EXPECT_EQ(ZConstColour(), 0u);
}

TEST_F(DepthOfFieldPassTest, AnImposedOrPanelDepthIsTheTargetOfTheNextMove)
{
    UseDepthImages();
    DepthOfFieldEffect& effect = Effect();
    effect.Enable(true);
    const struct {
        bool panel;
        uint8_t depth;
        uint32_t constant;
    } cases[] = {{false, 200, 0xC8C8C8C8u}, {true, 127, 0x7F7F7F7Fu}};
    for (const auto& c : cases) {
        if (c.panel)
            effect.OnFocusChanged(nullptr, 0.5f);
        else
            effect.ModifyCurrentZBegin(c.depth);
        // Frames until the move ends and the target is sampled again.
        for (int i = 0; i < 6 && ZConstColour() != c.constant; ++i)
            Frame(100);
        EXPECT_EQ(ZConstColour(), c.constant) << c.panel;
        effect.ModifyFocusEnd();
        EXPECT_FALSE(effect.IsConstantDepthMode());
    }
}

TEST_F(DepthOfFieldPassTest, RecreatedTexturesAndActivatedCurvesWriteTheCurveArrayAgain)
{
    UseDepthImages();
    DepthOfFieldEffect& effect = Effect();
    effect.RecreateTextures(); // not initialised: nothing
    effect.Enable(true);
    EffectQuads();
    orvo::Texture* array = effect.GetAlphaLUTRenderer().GetGenerator().GetCurveArrayTexture();
    ASSERT_NE(array, nullptr);
    const uint8_t active = effect.GetAlphaLUTRenderer().GetGenerator().GetActiveCurve();
    EXPECT_EQ(tavik_test::ReadTexel(*array, 128, 128), 0xFFFFFFFFu);

    // A flat curve written by recreation, with the ramp drawn again.
    tavik::EffectCurve& curve = effect.GetEffectCurve(active);
    curve.Resize(1);
    curve.SetPoint(0, 0, 64);
    effect.RecreateTextures();
    EXPECT_TRUE(effect.IsCurveSelectorAlphaDirty());
    EXPECT_EQ(tavik_test::ReadTexel(*array, 128, 128), 64u * 0x010101u + 0xFF000000u);
    EXPECT_EQ(EffectQuads(), 2 + 1 + 3);

    // Activation of another curve writes it at once.
    tavik::EffectCurve other = tavik::AlphaLUTRenderer::AlphaFunctionGenerator::DefaultCurve();
    effect.ActivateCurve(effect.AddEffectCurve(other));
    EXPECT_EQ(tavik_test::ReadTexel(*array, 128, 128), 0xFFFFFFFFu);

    // The rendering core refilling the focus texture marks the ramp too.
    EffectQuads();
    EXPECT_FALSE(effect.IsCurveSelectorAlphaDirty());
    effect.GetAlphaUpdater()->Update(effect.GetFocusTexture());
    EXPECT_TRUE(effect.IsCurveSelectorAlphaDirty());
}

TEST_F(DepthOfFieldPassTest, TheSamplingPointFollowsTheCursorClampedJustBeyondTheEdges)
{
    DepthOfFieldEffect& effect = Effect();
    tavik::ZRefRenderer& zref = effect.GetZRefRenderer();
    // Only while enabled.
    effect.ModifyUVSamplingBegin(0.2f, 0.3f);
    EXPECT_EQ(zref.GetSamplingU(), 0.5f);
    effect.Enable(true);
    EXPECT_EQ(zref.GetSamplingU(), 0.5f);
    EXPECT_EQ(zref.GetSamplingV(), 0.5f);

    tavik::Camera& camera = *tavik::Camera::GetSingletonInstance();
    const struct {
        float wide, sampled;
    } cases[] = {{1.00005f, 1.00005f}, {1.0002f, 1.0f}, {0.00005f, 0.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        oxa::Vector2 full;
        camera.WideViewportToFullViewport(full, oxa::Vector2(c.wide, 0.5f));
        zref.OnCursorPos(full);
        EXPECT_NEAR(zref.GetSamplingU(), c.sampled, 1e-5f) << c.wide;
    }
    // The cursor manager's moves reach it.
    oxa::Vector2 full;
    camera.WideViewportToFullViewport(full, oxa::Vector2(0.75f, 0.5f));
    tavik::CCursorManager::GetSingletonInstance()->SetPosition(full);
    EXPECT_NEAR(zref.GetSamplingU(), 0.75f, 1e-5f);

    const float u = zref.GetSamplingU();
    effect.ModifyUVSamplingBegin(0.2f, 0.3f);
    EXPECT_EQ(zref.GetSamplingU(), 0.2f);
    EXPECT_EQ(zref.GetSamplingV(), 0.3f);
    effect.ModifyUVSamplingEnd();
    EXPECT_EQ(zref.GetSamplingU(), u);
}

TEST_F(DepthOfFieldPassTest, TheDebugModeReachesTheMix)
{
    DepthOfFieldEffect& effect = Effect();
    effect.Enable(true);
    for (tavik::DepthOfFieldDebugMode mode :
         {tavik::DEPTH_OF_FIELD_DEBUG_1, tavik::DEPTH_OF_FIELD_DEBUG_2, tavik::DEPTH_OF_FIELD_DEBUG_NONE}) {
        effect.SetDebugMode(mode);
        EXPECT_EQ(effect.GetOutFocusRenderer().GetEffect()->m_debugMode.Get(), static_cast<int32_t>(mode));
    }
}

// The Windows branch loads the three program files through the shader
// loader; without a file, or without the capability, the passes take the
// default shader.
TEST_F(DepthOfFieldPassTest, TheWindowsBranchLoadsItsProgramFilesOrTakesTheDefaultShader)
{
    UseDepthImages();
    ozm_shaderlib::SetShaderProgramBranch(ozm_shaderlib::ShaderProgramBranch::Windows);
    orvo::Configuration::Get()->caps.directx.pixel_shader_supported = true;
    std::optional<ozm_shaderlib_test::ShaderProgramRecorder> recorder(std::in_place);
    auto asked = [&](const char* file) {
        return std::count(recorder->m_files.begin(), recorder->m_files.end(), file);
    };
    auto begun = [&] { return std::count(recorder->m_calls.begin(), recorder->m_calls.end(), "ASMBegin token"); };

    DepthOfFieldEffect& effect = Effect();
    effect.Enable(true);
    Frame(10);
    for (const char* file : {"/common/shader/ps_blur.asm", "/common/shader/ps_alphalut.asm",
                             "/common/shader/ps_outfocus.asm"})
        EXPECT_GE(asked(file), 1) << file;
    EXPECT_GE(begun(), 3);
    // The blur's four samplers, the look-up's two and the mix's four.
    EXPECT_GE(std::count(recorder->m_calls.begin(), recorder->m_calls.end(), "ASMSamplerBegin 3"), 2);

    // The debug views compile the mix again with their own files.
    effect.SetDebugMode(tavik::DEPTH_OF_FIELD_DEBUG_1);
    Frame(10);
    EXPECT_EQ(asked("/common/shader/ps_outfocus_dbg1.asm"), 1);
    effect.SetDebugMode(tavik::DEPTH_OF_FIELD_DEBUG_2);
    Frame(10);
    EXPECT_EQ(asked("/common/shader/ps_outfocus_dbg2.asm"), 1);

    // Missing files, then a device without programs: the default shader.
    for (bool missing : {true, false}) {
        effect.Enable(false);
        recorder->m_calls.clear();
        recorder->m_files.clear();
        recorder->m_failLoads = missing;
        orvo::Configuration::Get()->caps.directx.pixel_shader_supported = missing;
        effect.Enable(true);
        Frame(10);
        EXPECT_FALSE(recorder->m_files.empty()) << missing;
        EXPECT_EQ(begun(), 0) << missing;
        EXPECT_TRUE(recorder->m_calls.empty()) << missing;
    }
    effect.Enable(false);
    recorder.reset();
    ozm_shaderlib::SetShaderProgramBranch(ozm_shaderlib::ShaderProgramBranch::Mac);
}

} // namespace
} // namespace tavik_chain_test
