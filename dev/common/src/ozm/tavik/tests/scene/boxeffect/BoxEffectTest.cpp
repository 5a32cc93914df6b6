// The texture-box effects (projector, shadow, specular) over the recording
// back end, drawn through the texture-box renderer with a box of nine
// slices on layer 2.

#include "scene/texturebox/TextureBoxRendererFixture.h"
#include "ScriptedVideoSource.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/ProjectorEffect.h>
#include <ozm_tavik/ShadowEffect.h>
#include <ozm_tavik/ShadowMaterialResource.h>
#include <ozm_tavik/SpecularEffect.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoManager.h>
#include <ozm_tavik/VideoSource.h>
#include <ozm_tavik/VideoTexture.h>

#include <ozm_shaderlib/BasicColorEffects.h>
#include <ozm_shaderlib/BlurEffects.h>

#include <gtest/gtest.h>

#include <memory>

namespace tavik_texturebox_test {
namespace {

using tavik::ProjectorEffect;
using tavik::ShadowEffect;
using tavik::SpecularEffect;

class BoxEffectTest : public TextureBoxRendererFixture {
protected:
    void SetUp() override
    {
        TextureBoxRendererFixture::SetUp();
        m_Lightset = std::make_unique<tavik::LightsetResource>();
    }
    void TearDown() override
    {
        m_Renderer->SetEffect(TextureBoxRenderer::EFFECT_NONE);
        m_Lightset.reset();
        tavik::Camera::DestroySingletonInstance();
        TextureBoxRendererFixture::TearDown();
    }

    // Selects the effect, serves its buffers and draws layer 2 once; the
    // outline of what was drawn.
    Calls DrawWith(uint32_t type)
    {
        m_Renderer->SetEffect(type);
        Manager().Refresh();
        Outline();
        m_Renderer->RenderTextureBox(2, m_Camera.Get(), *m_Visitor);
        return Outline();
    }
    static const ozm_shaderlib::Effect_BlendWithMask& Blend(orvo::Effect* effect)
    {
        EXPECT_NE(effect, nullptr);
        EXPECT_EQ(effect->GetClassID(), ozm_shaderlib::Effect_BlendWithMask::kClassID);
        return static_cast<const ozm_shaderlib::Effect_BlendWithMask&>(*effect);
    }
    static bool IsColourOnly(const std::string& draw) { return draw.find("0xffffff00") != std::string::npos; }

    std::unique_ptr<tavik::LightsetResource> m_Lightset;
};

void ExpectMatrixEq(const oxa::Matrix44& actual, const oxa::Matrix44& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], 1e-5f) << i;
}

// --- Projector.

TEST_F(BoxEffectTest, ProjectorNamesAreKeptOnceAndUnknownGeometriesSkipped)
{
    ProjectorEffect& projector = *m_Renderer->GetProjectorEffect();
    projector.AddGeometry("global.lamp");
    projector.AddGeometry("global.lamp");
    projector.AddGeometry("global.shade");
    EXPECT_EQ(projector.GetGeometryNames().size(), 2u);
    // Nothing of those names is loaded: the lists stay empty.
    EXPECT_TRUE(projector.GetGeometries().empty());
    EXPECT_TRUE(projector.GetProjectorResources().empty());
    projector.RemoveGeometry("global.lamp");
    projector.RemoveGeometry("global.none");
    ASSERT_EQ(projector.GetGeometryNames().size(), 1u);
    EXPECT_EQ(projector.GetGeometryNames().front(), "global.shade");
    projector.RemoveAllGeometries();
    EXPECT_TRUE(projector.GetGeometryNames().empty());
}

TEST_F(BoxEffectTest, ProjectorMatricesAreRebuiltOncePerDirtyPeriod)
{
    ProjectorEffect& projector = *m_Renderer->GetProjectorEffect();
    m_Renderer->SetEffect(TextureBoxRenderer::EFFECT_PROJECTOR);
    projector.SetProjectorPosition(oxa::Vector3(1.0f, 2.0f, 3.0f));
    projector.SetProjectorOrientation(oxa::Vector3(90.0f, 180.0f, 45.0f));
    oxa::Vector3 orientation;
    projector.GetProjectorOrientation(orientation);
    EXPECT_FLOAT_EQ(orientation.x, 90.0f * 0.017453292f);
    EXPECT_FLOAT_EQ(orientation.y, 180.0f * 0.017453292f);

    // The view: T(-position), then Rz(-heading), then Rx(-pitch).
    oxa::Matrix44 t, rz, rx;
    t.SetTranslation(oxa::Vector3(-1.0f, -2.0f, -3.0f));
    rz.SetRotationZ(-orientation.y);
    rx.SetRotationX(-orientation.x);
    ExpectMatrixEq(projector.GetProjectorView(), rx * rz * t);
    EXPECT_TRUE(projector.AreMatricesDirty());

    tavik::Camera& camera = *tavik::Camera::GetSingletonInstance();
    camera.SetYaw(30.0f);
    projector.BuildMatrices();
    EXPECT_FALSE(projector.AreMatricesDirty());
    const oxa::Matrix44 toTexture = projector.GetProjectorProjection() * tavik::Camera::GetUserToOrvo();
    const oxa::Matrix44 a = projector.GetProjectorView() * camera.GetTransformationMatrix();
    ExpectMatrixEq(projector.GetStage0Matrix(), toTexture * a);
    oxa::Matrix44 turn, offset;
    turn.SetRotationY(1.5707964f);
    offset.SetTranslation(oxa::Vector3(30.0f, 0.0f, 0.0f));
    ExpectMatrixEq(projector.GetStage1Matrix(), toTexture * offset * turn * a);

    // A camera that moves without telling keeps the matrices of the period;
    // its orientation signal starts a new one.
    const oxa::Matrix44 before = projector.GetStage0Matrix();
    camera.SetYaw(75.0f);
    projector.BuildMatrices();
    ExpectMatrixEq(projector.GetStage0Matrix(), before);
    camera.SignalOrientationChanged.Emit(0.0f, 75.0f);
    EXPECT_TRUE(projector.AreMatricesDirty());
    projector.BuildMatrices();
    ExpectMatrixEq(projector.GetStage0Matrix(),
                   toTexture * projector.GetProjectorView() * camera.GetTransformationMatrix());

    // De-initialised, the projector no longer follows the camera.
    m_Renderer->SetEffect(TextureBoxRenderer::EFFECT_NONE);
    camera.SignalOrientationChanged.Emit(0.0f, 10.0f);
    EXPECT_FALSE(projector.AreMatricesDirty());
}

TEST_F(BoxEffectTest, ProjectorDrawsLitOnThenLitOffAndBlendsOrDrawsOnceWithoutPerPixelProjection)
{
    ASSERT_TRUE(LoadBox(2));
    ProjectorEffect& projector = *m_Renderer->GetProjectorEffect();
    projector.SetLightset(m_Lightset.get());
    projector.SetIntensityOn(oxa::Vector3(1.0f, 0.9f, 0.8f));
    projector.SetIntensityOff(oxa::Vector3(0.1f, 0.2f, 0.3f));

    Config().caps.directx.per_pixel_projected_textures = true;
    Calls drawn = DrawWith(TextureBoxRenderer::EFFECT_PROJECTOR);
    ASSERT_TRUE(projector.IsPerPixelProjection());
    // Lit on into scratch 0, scratch 1 cleared (no geometry), lit off on the
    // target, the blend colour only; then the renderer's copy.
    EXPECT_EQ(Count(drawn, "draw"), 9u + 9u + 1u + 1u);
    EXPECT_EQ(Count(drawn, "Device::SetRenderTarget"), 5u);
    EXPECT_EQ(Count(drawn, "Device::Clear 1"), 3u);
    std::vector<std::string> draws;
    for (const std::string& call : drawn)
        if (call.rfind("draw", 0) == 0)
            draws.push_back(call);
    ASSERT_EQ(draws.size(), 20u);
    EXPECT_TRUE(IsColourOnly(draws[18])) << draws[18];
    EXPECT_EQ(m_Lightset->GetIntensity(), oxa::Vector3(0.1f, 0.2f, 0.3f));
    const auto& blend = Blend(projector.GetBlendEffect());
    EXPECT_NE(blend.m_colorTexture.Get(), nullptr);
    EXPECT_NE(blend.m_maskTexture.Get(), blend.m_colorTexture.Get());

    m_Renderer->SetEffect(TextureBoxRenderer::EFFECT_NONE);
    Config().caps.directx.per_pixel_projected_textures = false;
    drawn = DrawWith(TextureBoxRenderer::EFFECT_PROJECTOR);
    EXPECT_FALSE(projector.IsPerPixelProjection());
    EXPECT_EQ(Count(drawn, "draw"), 9u + 1u);
    EXPECT_EQ(Count(drawn, "Device::SetRenderTarget"), 2u);
    EXPECT_EQ(m_Lightset->GetIntensity(), oxa::Vector3(1.0f, 0.9f, 0.8f));
}

// Before the manager serves the buffers (it does as the frame starts) an
// effect has no textures to draw into: the box is drawn plain.
TEST_F(BoxEffectTest, EffectsWithoutServedBuffersDrawTheBoxPlain)
{
    ASSERT_TRUE(LoadBox(2));
    Config().caps.directx.per_pixel_projected_textures = true;
    struct Case {
        uint32_t type;
        size_t draws;
    };
    // The specular effect never draws the box itself.
    for (const Case& c : {Case{TextureBoxRenderer::EFFECT_SHADOW, 9u}, Case{TextureBoxRenderer::EFFECT_PROJECTOR, 9u},
                          Case{TextureBoxRenderer::EFFECT_SPECULAR, 0u}}) {
        SCOPED_TRACE(c.type);
        m_Renderer->SetEffect(c.type);
        ASSERT_FALSE(m_Renderer->GetScratchRequester().m_EffectTextures[0]);
        Outline();
        m_Renderer->RenderTextureBox(2, m_Camera.Get(), *m_Visitor);
        const Calls drawn = Outline();
        EXPECT_EQ(Count(drawn, "draw"), c.draws);
        EXPECT_EQ(Count(drawn, "Device::Clear"), 0u);
        m_Renderer->SetEffect(TextureBoxRenderer::EFFECT_NONE);
    }
}

// --- Shadow.

TEST_F(BoxEffectTest, ShadowConstantsPackEachChannelTruncatedRedHigh)
{
    ShadowEffect& shadow = *m_Renderer->GetShadowEffect();
    struct Case {
        oxa::Vector3 on, off;
        float offConstant;
        uint32_t difference, blur, offPacked;
    };
    const Case cases[] = {
        {{1, 1, 1}, {0.2f, 0.2f, 0.2f}, 0.8f, 0xCCCCCCFFu, 0xCCCCCC54u, 0xCCCCCCFFu},
        {{1, 1, 1}, {0, 0, 0}, 1.0f, 0xFFFFFFFFu, 0xFFFFFF54u, 0xFFFFFFFFu},
        // Below zero clamps to 0; a channel each.
        {{0.5f, 1, 0}, {0.75f, 0, 0}, 0.25f, 0x00FF00FFu, 0x00FF0054u, 0x3FFFFFFFu},
    };
    for (const Case& c : cases) {
        shadow.SetIntensityOn(c.on);
        shadow.SetIntensityOff(c.off);
        EXPECT_FLOAT_EQ(shadow.GetCstOff().r, c.offConstant);
        EXPECT_FLOAT_EQ(shadow.GetCstOff().a, 1.0f);
        EXPECT_EQ(shadow.GetCstDiff().GetValue(), c.difference);
        EXPECT_EQ(shadow.GetCstBlur().GetValue(), c.blur);
        EXPECT_EQ(shadow.GetConstantColorPacked()->GetValue(), c.offPacked);
    }
}

TEST_F(BoxEffectTest, ShadowTechniquesFollowCapabilitiesAndMaterials)
{
    struct Case {
        bool perPixel;
        uint32_t stages, preferred;
    };
    for (const Case& c : {Case{false, 8, 2}, Case{true, 3, 1}, Case{true, 4, 0}}) {
        Config().caps.directx.per_pixel_projected_textures = c.perPixel;
        Config().caps.min_max.max_texture_stages = c.stages;
        EXPECT_EQ(ShadowEffect::PreferredTechnique(), c.preferred);
        EXPECT_EQ(ShadowEffect().GetPreferedTechnique(), c.preferred);
    }

    // Technique 1 preferred; without materials the effect runs 2 whatever
    // was requested, and only 2 is accepted.
    Config().caps.directx.per_pixel_projected_textures = true;
    Config().caps.min_max.max_texture_stages = 3;
    // The effects are made with the renderer: made again on this device.
    m_Renderer->Shutdown();
    m_Renderer->Init();
    ShadowEffect& shadow = *m_Renderer->GetShadowEffect();
    m_Renderer->SetEffect(TextureBoxRenderer::EFFECT_SHADOW);
    EXPECT_EQ(shadow.GetCurrentTechnique(), 2u);
    EXPECT_EQ(m_Renderer->GetEffectBufferCount(), 4u);
    shadow.SetTechnique(4);
    EXPECT_EQ(shadow.GetPreferedTechnique(), ShadowEffect().GetPreferedTechnique());

    // The first material switches to the requested technique, and the
    // renderer lends the three buffers it counts.
    tavik::ShadowMaterialResource material;
    shadow.RegisterMaterial(&material);
    EXPECT_EQ(shadow.GetCurrentTechnique(), 1u);
    EXPECT_EQ(m_Renderer->GetEffectBufferCount(), 3u);
    EXPECT_EQ(m_Renderer->GetScratchRequester().m_EffectRequests[0]->m_Scale, 1.0f);
    EXPECT_EQ(m_Renderer->GetScratchRequester().m_EffectRequests[2]->m_Scale, 0.25f);
    // The second blur colours the mask for the materials.
    const auto* first = static_cast<ozm_shaderlib::Effect_HazeBlur*>(shadow.GetBlurEffect(0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->m_resultInColor.Get());
    EXPECT_EQ(first->m_constant.Get(), &shadow.GetCstBlur());

    // Below the preferred technique is refused; 4 is set up, and back to 2
    // the renderer lends four buffers again.
    shadow.SetTechnique(0);
    EXPECT_EQ(shadow.GetCurrentTechnique(), 1u);
    shadow.SetTechnique(4);
    EXPECT_EQ(shadow.GetCurrentTechnique(), 4u);
    EXPECT_NE(shadow.GetSecondEffect(), nullptr);
    EXPECT_NE(shadow.GetTechnique4Camera(), nullptr);
    shadow.SetTechnique(2);
    EXPECT_EQ(shadow.GetCurrentTechnique(), 2u);
    EXPECT_EQ(m_Renderer->GetEffectBufferCount(), 4u);
    shadow.UnregisterMaterial(&material);

    m_Renderer->SetEffect(TextureBoxRenderer::EFFECT_NONE);
    EXPECT_FALSE(shadow.IsInitialized());
}

TEST_F(BoxEffectTest, ShadowBlendDrawsTheMaskPassesThenLitAndUnlitThroughTheBlurredMask)
{
    ASSERT_TRUE(LoadBox(2));
    ShadowEffect& shadow = *m_Renderer->GetShadowEffect();
    shadow.SetLightset(m_Lightset.get());
    shadow.SetIntensityOff(oxa::Vector3(0.25f, 0.25f, 0.25f));
    const Calls drawn = DrawWith(TextureBoxRenderer::EFFECT_SHADOW);
    ASSERT_EQ(shadow.GetCurrentTechnique(), 2u);
    // No caster: two blur quads, the box lit on and lit off, the blend, the
    // renderer's copy.
    EXPECT_EQ(Count(drawn, "draw"), 2u + 9u + 9u + 1u + 1u);
    EXPECT_EQ(m_Lightset->GetIntensity(), oxa::Vector3(0.25f, 0.25f, 0.25f));

    // Blur pass matrices from the source size: scratch 1 (full) for the
    // first blur.
    const auto* blur = static_cast<ozm_shaderlib::Effect_HazeBlur*>(shadow.GetBlurEffect(0));
    ASSERT_NE(blur, nullptr);
    const orvo::Texture* source = blur->m_texture.Get();
    ASSERT_NE(source, nullptr);
    uint16_t w = 0, h = 0, d = 0;
    source->GetTextureDimensions(w, h, d);
    oxa::Matrix44 first = blur->m_matrix[0].Get();
    EXPECT_FLOAT_EQ(first.m[3], -1.0f / w);
    EXPECT_FLOAT_EQ(first.m[7], -1.0f / h);
    EXPECT_FLOAT_EQ(blur->m_matrix[1].Get().m[7], 1.0f / h);
    EXPECT_FLOAT_EQ(blur->m_matrix[2].Get().m[3], 1.0f / w);
    const auto& blend = Blend(shadow.GetBlendEffect());
    const auto* second = static_cast<ozm_shaderlib::Effect_HazeBlur*>(shadow.GetBlurEffect(1));
    EXPECT_NE(blend.m_maskTexture.Get(), second->m_texture.Get());

    // Selecting another effect gives the lightset its intensity back.
    m_Renderer->SetEffect(TextureBoxRenderer::EFFECT_NONE);
    EXPECT_EQ(m_Lightset->GetIntensity(), oxa::Vector3(1.0f, 1.0f, 1.0f));
}

// Technique 1: the blurred mask and the projected light map go to the
// materials once each, the projection when the frustum changes, and the
// render method draws into the light map only while the box is drawn.
TEST_F(BoxEffectTest, ShadowProjectedTechniquesHandTheMaskAndLightmapToTheMaterials)
{
    Config().caps.directx.per_pixel_projected_textures = true;
    Config().caps.min_max.max_texture_stages = 3;
    m_Renderer->Shutdown();
    m_Renderer->Init();
    ASSERT_TRUE(LoadBox(2));
    ShadowEffect& shadow = *m_Renderer->GetShadowEffect();
    tavik::ShadowMaterialResource material;
    shadow.RegisterMaterial(&material);
    const Calls drawn = DrawWith(TextureBoxRenderer::EFFECT_SHADOW);
    ASSERT_EQ(shadow.GetCurrentTechnique(), 1u);
    // The blur quads (the second, colouring, in two passes), the box once,
    // the renderer's copy.
    EXPECT_EQ(Count(drawn, "draw"), 1u + 2u + 9u + 1u);
    const auto& scratch = m_Renderer->GetScratchRequester().m_EffectTextures;
    EXPECT_EQ(shadow.GetCurrentMask(), scratch[2]);
    EXPECT_EQ(shadow.GetCurrentLightmap(), scratch[1]);
    EXPECT_EQ(m_Method->GetLightmapRenderTarget(), nullptr);
    // The camera's projection onto the image the layer is drawn into.
    orvo::Device& device = Bed().GetDevice();
    device.SetRenderTarget(m_Renderer->GetColorBuffer(), nullptr);
    const oxa::Matrix44 onImage = TextureSpaceProjection();
    device.SetRenderTarget(nullptr, nullptr);
    ExpectMatrixEq(shadow.GetProjection(), onImage);
    shadow.UnregisterMaterial(&material);
}

TEST_F(BoxEffectTest, ADestroyedCasterOrLightsetIsForgotten)
{
    ShadowEffect& shadow = *m_Renderer->GetShadowEffect();
    auto caster = std::make_unique<tavik::GeometryResource>();
    auto lightset = std::make_unique<tavik::LightsetResource>();
    lightset->SetIntensity(oxa::Vector3(0.5f, 0.5f, 0.5f));
    shadow.SetGeometry(caster.get());
    shadow.SetLightset(lightset.get());
    EXPECT_EQ(caster->GetLayerNodeType(), tavik::Node::LAYER_NODE_NONE);
    EXPECT_EQ(shadow.GetGeometry(), caster.get());
    caster.reset();
    lightset.reset();
    EXPECT_EQ(shadow.GetGeometry(), nullptr);
    EXPECT_EQ(shadow.GetLightset(), nullptr);

    // A lightset replaced gets its saved intensity back.
    shadow.SetLightset(m_Lightset.get());
    m_Lightset->SetIntensity(oxa::Vector3(0.0f, 0.0f, 0.0f));
    tavik::LightsetResource other;
    shadow.SetLightset(&other);
    EXPECT_EQ(m_Lightset->GetIntensity(), oxa::Vector3(1.0f, 1.0f, 1.0f));
    shadow.SetLightset(nullptr);
}

// --- Specular.

TEST_F(BoxEffectTest, SpecularLaysTheLitLayerOverThroughItsMaskTextureOrVideo)
{
    ASSERT_TRUE(LoadBox(2));
    SpecularEffect& specular = *m_Renderer->GetSpecularEffect();
    specular.SetLightset(m_Lightset.get());
    specular.SetIntensityOff(oxa::Vector3(0.5f, 0.5f, 0.5f));
    Calls drawn = DrawWith(TextureBoxRenderer::EFFECT_SPECULAR);
    // Any texture does as the mask: the renderer's colour image.
    orvo::Texture* mask = m_Renderer->GetColorBuffer();
    ASSERT_NE(mask, nullptr);
    specular.SetMaskTexture(mask);
    m_Renderer->RenderTextureBox(2, m_Camera.Get(), *m_Visitor);
    drawn = Outline();
    EXPECT_EQ(m_Renderer->GetEffectBufferCount(), 1u);
    // The box itself is not drawn by the effect: the blend and the copy.
    EXPECT_EQ(Count(drawn, "draw"), 2u);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(Count(drawn, "Device::SetRenderTarget"), 4u);
    const auto& blend = Blend(specular.GetBlendEffect());
    EXPECT_EQ(blend.m_maskTexture.Get(), mask);
    EXPECT_EQ(blend.m_colorTexture.Get(), m_Renderer->GetScratchRequester().m_EffectTextures[0]);
    EXPECT_EQ(m_Lightset->GetIntensity(), oxa::Vector3(0.5f, 0.5f, 0.5f));

    tavik_test::ScriptedSource source;
    tavik::VideoSource::Install(&source);
    {
        tavik::Video video;
        video.SetName("clip");
        video.Codec().Open(&video);
        ASSERT_NE(video.Texture(), nullptr);
        specular.SetMaskVideo(&video);
        EXPECT_EQ(specular.GetMaskTexture(), video.Texture()->Texture()->Get());
        m_Renderer->RenderTextureBox(2, m_Camera.Get(), *m_Visitor);
        EXPECT_EQ(Blend(specular.GetBlendEffect()).m_maskTexture.Get(), video.Texture()->Texture()->Get());
        specular.SetMaskVideo(nullptr);
        EXPECT_EQ(specular.GetMaskTexture(), nullptr);
        video.Codec().Close();
    }
    tavik::VideoSource::Install(nullptr);
    tavik::VideoManager::DestroySingletonInstance();
}

} // namespace
} // namespace tavik_texturebox_test
