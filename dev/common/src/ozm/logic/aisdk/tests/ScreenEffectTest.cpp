/*
 * Drives the Afx functions, partly as text commands and partly as direct calls, and checks the
 * result on the effect objects of the render module. Shadow, projector and specular share one
 * texture-box renderer that runs a single effect at a time, while the other effects are objects of
 * the module with a state of their own. Functions that take a resource get a ResPtr and check its
 * class before they change anything. Some effects depend on device capabilities, which the tests
 * set in the config before enabling, and fades move on only as the tests run frames. The last
 * fixture starts without a device to show which calls fail then.
 */
#include "world/Listener.h"
#include "world/Raised.h"
#include "world/RenderWorld.h"

#include <ozm_aisdk/ScreenEffect.h>

#include <ozm_tavik/AmuletEffect.h>
#include <ozm_tavik/BlurEffect.h>
#include <ozm_tavik/DepthOfFieldEffect.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/HazeEffect.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/OverlayEffect.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/PictureEffect.h>
#include <ozm_tavik/ProjectorEffect.h>
#include <ozm_tavik/ShadowEffect.h>
#include <ozm_tavik/SpecularEffect.h>
#include <ozm_tavik/TextureBoxRenderer.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/WarpEffect.h>

#include <orvo/Texture.h>

#include <test_support/DebuggerCapture.h>

#include <functional>
#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;
using tavik::TextureBoxRenderer;

// Adds one resource of each kind the effects take, under fixed names in the global context. The
// wrong kind can then be handed to a function just as easily as the right one.
class ScreenEffectTest : public RenderWorld {
protected:
    void SetUp() override
    {
        RenderWorld::SetUp();
        // Run finds the Afx commands by their text names, so they have to be registered before a
        // test uses one.
        ai::RegisterCommandsAfx();
        m_Caster = Add(new tavik::GeometryResource(), "caster");
        m_Lights = Add(new tavik::LightsetResource(), "lights");
        m_Texture = orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 2, 2, 1, 1, orvo::ACCESS_DEFAULT, nullptr);
        // The resource wraps the same texture that m_Texture holds, so a getter that returns
        // m_Texture shows that the handle was followed down to the texture.
        Add(tavik::TextureResource::CreateResource("mask", m_Texture.Get()), "mask");
        Add(new tavik::Video(), "movie");
        m_Panel = Add(new tavik::PanelResource(), "panel");
    }

    static TextureBoxRenderer& Boxes() { return *Module().GetTBoxRenderer(); }
    static tavik::ShadowEffect& Shadow() { return *Boxes().GetShadowEffect(); }
    static tavik::ProjectorEffect& Projector() { return *Boxes().GetProjectorEffect(); }
    static tavik::DepthOfFieldEffect& DepthOfField() { return Module().GetDepthOfFieldEffect(); }
    static float Alpha(orvo::MATERIAL& material)
    {
        // Starts outside the range 0 to 1, so a read that fills in nothing cannot pass for a real
        // alpha.
        float alpha = -1.0f;
        material.m_alpha.GetData(alpha);
        return alpha;
    }

    tavik::GeometryResource* m_Caster = nullptr;
    tavik::LightsetResource* m_Lights = nullptr;
    tavik::PanelResource* m_Panel = nullptr;
    oxa::RefPtr<orvo::Texture> m_Texture;
    // The handles are built with the fixture, before SetUp has added the resources. That works
    // because a named handle is looked up only when it is used.
    ResPtr m_CasterHandle{"global.caster"};
    ResPtr m_LightsHandle{"global.lights"};
    ResPtr m_MaskHandle{"global.mask"};
    ResPtr m_MovieHandle{"global.movie"};
};

TEST_F(ScreenEffectTest, OneTextureBoxEffectRunsAndEveryDisableStopsWhicheverRuns)
{
    Run("AfxShadowEnable()");
    EXPECT_EQ(TextureBoxRenderer::EFFECT_SHADOW, Boxes().GetEffectType());
    EXPECT_TRUE(ai::AfxShadowIsEnable());
    Run("AfxProjectorEnable()");
    EXPECT_EQ(TextureBoxRenderer::EFFECT_PROJECTOR, Boxes().GetEffectType());
    EXPECT_FALSE(ai::AfxShadowIsEnable()) << "only the projector runs";

    // Tries all nine pairs. The disable functions do not look at which effect is running:
    // AfxSpecularDisable stops a shadow as well.
    const char* enables[] = {"AfxShadowEnable()", "AfxProjectorEnable()", "AfxSpecularEnable()"};
    const char* disables[] = {"AfxShadowDisable()", "AfxProjectorDisable()", "AfxSpecularDisable()"};
    for (const char* enable : enables) {
        for (const char* disable : disables) {
            Run(enable);
            // Without this check an enable that did nothing would let the disable after it look as
            // if it worked.
            ASSERT_NE(TextureBoxRenderer::EFFECT_NONE, Boxes().GetEffectType()) << enable;
            Run(disable);
            EXPECT_EQ(TextureBoxRenderer::EFFECT_NONE, Boxes().GetEffectType()) << enable << " " << disable;
        }
    }
}

TEST_F(ScreenEffectTest, SettingTheShadowTechniqueLeavesTheShadowRunning)
{
    // From no effect and from another effect alike.
    for (const char* before : {"AfxShadowDisable()", "AfxSpecularEnable()"}) {
        Run(before);
        // Choosing a technique also makes the shadow the running effect. A caller that only wants
        // to store the technique has a shadow switched on afterwards.
        Run("AfxShadowSetTechnique(2)");
        EXPECT_EQ(TextureBoxRenderer::EFFECT_SHADOW, Boxes().GetEffectType()) << before;
        EXPECT_TRUE(ai::AfxShadowIsEnable()) << before;
        EXPECT_EQ(tavik::ShadowEffect::TECHNIQUE_BLEND, Shadow().GetTechnique()) << before;
    }
}

TEST_F(ScreenEffectTest, TextureBoxEffectValuesPassThroughAndBadHandlesChangeNothing)
{
    Run("AfxShadowSetGeometry(global.caster)");
    EXPECT_EQ(m_Caster, ai::AfxShadowGetGeometry());
    Run("AfxShadowSetLightset(global.lights)");
    EXPECT_EQ(m_Lights, Shadow().GetLightset());
    Run("AfxShadowSetIntensityOff(0.25, 0.5, 0.75)");
    float x = 0, y = 0, z = 0;
    // The names of setter and getter do not match, but this reads back the three values given to
    // AfxShadowSetIntensityOff.
    ai::AfxShadowGetLightsetOff(x, y, z);
    EXPECT_FLOAT_EQ(0.25f, x);
    EXPECT_FLOAT_EQ(0.5f, y);
    EXPECT_FLOAT_EQ(0.75f, z);
    Run("AfxShadowSetDebugMode(true)");
    EXPECT_TRUE(Shadow().IsDebugMode());
    Run("AfxShadowSetDownscaleCount(2)");
    EXPECT_EQ(2u, Shadow().GetDownscaleCount());

    // A handle of the wrong class fails before the effect is touched.
    EXPECT_TRUE(IsCastError([&] { ai::AfxShadowSetGeometry(m_LightsHandle); }));
    EXPECT_TRUE(IsCastError([&] { ai::AfxShadowSetLightset(m_CasterHandle); }));
    EXPECT_EQ(m_Caster, ai::AfxShadowGetGeometry());
    EXPECT_EQ(m_Lights, Shadow().GetLightset());

    // The projector takes angles in degrees and keeps radians.
    Run("AfxProjectorSetOrientation(10, 20)");
    oxa::Vector3 angles;
    ai::AfxProjectorGetProjectorOrientation(angles);
    // 10 degrees become about 0.1745 and 20 degrees about 0.3491. The command takes two angles,
    // and the third one reads back as 0.
    EXPECT_NEAR(10.0f * 0.017453292f, angles.x, 1e-6f);
    EXPECT_NEAR(20.0f * 0.017453292f, angles.y, 1e-6f);
    EXPECT_FLOAT_EQ(0.0f, angles.z);
    Run("AfxProjectorSetPosition(1, 2, 3)");
    oxa::Vector3 position;
    ai::AfxProjectorGetProjectorPosition(position);
    EXPECT_EQ(oxa::Vector3(1.0f, 2.0f, 3.0f), position);
    Run("AfxProjectorSetFov(45)");
    Run("AfxProjectorSetBackFaceMask(global.mask)");
    EXPECT_EQ(m_Texture.Get(), Projector().GetBackFaceMaskTexture());

    // Geometries go by name: a name that names nothing yet is kept, a
    // pointer-bound handle gives its resource's full name.
    Run("AfxProjectorAddGeometry(global.later)");
    ResPtr bound(static_cast<tavik::Resource*>(m_Caster));
    ai::AfxProjectorAddGeometry(bound);
    // Adds the same geometry a second time; the list below has it once, so a name that is already
    // there is not added again.
    ai::AfxProjectorAddGeometry(bound);
    std::vector<std::string> names;
    for (const oxa::BasicString& name : Projector().GetGeometryNames())
        names.emplace_back(name.c_str());
    EXPECT_EQ((std::vector<std::string>{"global.later", "global.caster"}), names);
    // Removing works by name too, so it does not matter that no resource called global.later was
    // ever made.
    Run("AfxProjectorRemoveGeometry(global.later)");
    EXPECT_EQ(1u, Projector().GetGeometryNames().size());
    Run("AfxProjectorRemoveAllGeometries()");
    EXPECT_TRUE(Projector().GetGeometryNames().empty());

    Run("AfxSpecularSetMaskTexture(global.mask)");
    EXPECT_EQ(m_Texture.Get(), Boxes().GetSpecularEffect()->GetMaskTexture());
    // A video without a picture yet leaves no mask.
    Run("AfxSpecularSetMaskVideo(global.movie)");
    // The mask texture was set just before, so null here means that the video replaced it and did
    // not merely fail to add a picture.
    EXPECT_EQ(nullptr, Boxes().GetSpecularEffect()->GetMaskTexture());
    EXPECT_TRUE(IsCastError([&] { ai::AfxSpecularSetMaskVideo(m_MaskHandle); }));
    EXPECT_TRUE(IsCastError([&] { ai::AfxSpecularSetMaskTexture(m_MovieHandle); }));
    // An unknown name raises the error of the lookup, before there is a class to check.
    EXPECT_THROW(Run("AfxSpecularSetLightset(global.nothing)"), oxa::Exception);
}

TEST_F(ScreenEffectTest, DepthOfFieldRunsOnlyWhereTheDeviceRunsPixelShaders)
{
    for (const bool shaders : {false, true}) {
        Config().caps.opengl.pixel_shader_supported = shaders;
        // The flag is raised before each call so that its fall can be seen. Both enable and
        // disable clear it, even when the enable is refused for want of pixel shaders.
        DepthOfField().SetTemporarelyDisabled(true);
        Run("AfxDepthOfFieldEnable()");
        EXPECT_EQ(shaders, ai::AfxDepthOfFieldIsEnabled()) << shaders;
        EXPECT_FALSE(DepthOfField().GetTemporarelyDisabled()) << shaders;
        DepthOfField().SetTemporarelyDisabled(true);
        Run("AfxDepthOfFieldDisable()");
        EXPECT_FALSE(ai::AfxDepthOfFieldIsEnabled());
        EXPECT_FALSE(DepthOfField().GetTemporarelyDisabled());
    }
    // The other build's key does not count here.
    Config().caps.opengl.pixel_shader_supported = false;
    Config().caps.directx.pixel_shader_supported = true;
    Run("AfxDepthOfFieldEnable()");
    EXPECT_FALSE(ai::AfxDepthOfFieldIsEnabled());
}

TEST_F(ScreenEffectTest, DepthOfFieldSettingsFocusAndDebugModes)
{
    // Has to come before the enable, which leaves the effect off on a device without pixel
    // shaders.
    Config().caps.opengl.pixel_shader_supported = true;
    Run("AfxDepthOfFieldEnable()");
    ASSERT_TRUE(ai::AfxDepthOfFieldIsEnabled());

    Run("AfxDepthOfFieldSetBlurIntensity(3)");
    EXPECT_EQ("3", Run("AfxDepthOfFieldGetBlurIntensity()"));
    Run("AfxDepthOfFieldModifyZCurrentBegin(40)");
    EXPECT_TRUE(DepthOfField().IsConstantDepthMode());
    EXPECT_EQ(40, DepthOfField().GetConstantDepth());
    Run("AfxDepthOfFieldModifyZCurrentEnd()");
    EXPECT_FALSE(DepthOfField().IsConstantDepthMode());
    // Compares addresses: the function hands out the effect's own curve and not a copy, so changes
    // made through it reach the effect.
    EXPECT_EQ(&DepthOfField().GetEffectCurve(0), &ai::AfxDepthOfFieldGetEffectCurve(0));

    // The debug views are 0 to 2; 3 changes nothing.
    const auto debugMode = [] { return DepthOfField().GetOutFocusRenderer().GetEffect()->m_debugMode.Get(); };
    Run("AfxDepthOfFieldSetDebugMode(2)");
    EXPECT_EQ(2, debugMode());
    Run("AfxDepthOfFieldSetDebugMode(3)");
    EXPECT_EQ(2, debugMode());
    Run("AfxDepthOfFieldSetDebugMode(0)");
    EXPECT_EQ(0, debugMode());

    // The panel's depth drives the focus until the focus ends.
    Run("AfxDepthOfFieldModifyFocusBegin(global.panel)");
    m_Panel->GetSignalDepth().Emit(m_Panel, 0.2f);
    EXPECT_TRUE(DepthOfField().IsConstantDepthMode());
    // The depth from 0 to 1 is scaled by 255: 0.2 gives 51, and the 0.4 sent further down gives
    // 102.
    EXPECT_EQ(51, DepthOfField().GetConstantDepth());
    Run("AfxDepthOfFieldModifyFocusEnd()");
    // The panel still sends its depth, but after the end of the focus it must no longer switch
    // constant depth back on.
    m_Panel->GetSignalDepth().Emit(m_Panel, 0.9f);
    EXPECT_FALSE(DepthOfField().IsConstantDepthMode());

    // Something else than a panel is refused with a warning, and the focus
    // keeps following the panel it followed.
    Run("AfxDepthOfFieldModifyFocusBegin(global.panel)");
    {
        // The inner block limits the capture to this one call, so the text searched holds only
        // what the refused focus wrote.
        const oxa::test::DebuggerCapture capture;
        ai::AfxDepthOfFieldModifyFocusBegin(m_CasterHandle);
        EXPECT_TRUE(capture.Contains("global.caster is not a panel")) << capture.Text();
    }
    // The refused call must not have cut the old connection, so a new depth from the panel still
    // has to arrive.
    m_Panel->GetSignalDepth().Emit(m_Panel, 0.4f);
    EXPECT_TRUE(DepthOfField().IsConstantDepthMode());
    EXPECT_EQ(102, DepthOfField().GetConstantDepth());
    Run("AfxDepthOfFieldModifyFocusEnd()");
}

TEST_F(ScreenEffectTest, HazeNeedsFourTextureStages)
{
    for (const uint32_t stages : {3u, 4u}) {
        // Switches the haze off first, so that the state checked below comes from this round's
        // enable and not from an earlier one.
        Run("AfxHazeDisable()");
        Config().caps.min_max.max_texture_stages = stages;
        Run("AfxHazeEnable()");
        EXPECT_EQ(stages >= 4, Module().GetHazeEffect().IsEnabled()) << stages;
    }
    Run("AfxHazeSetAdditive(0.5)");
    Run("AfxHazeSetOpacity(0.25)");
    EXPECT_FLOAT_EQ(0.5f, Module().GetHazeEffect().GetAdditive());
    EXPECT_FLOAT_EQ(0.25f, Module().GetHazeEffect().GetOpacity());
}

TEST_F(ScreenEffectTest, PassValuesSetWhileDisabledAreLost)
{
    tavik::AmuletEffect& amulet = Module().GetAmuletEffect();
    tavik::PictureEffect& picture = Module().GetPictureEffect();
    Run("AfxAmuletEnable()");
    Run("AfxPictureEnable()");
    // The starting values are read from the materials instead of being written out as numbers, so
    // the test holds whatever the defaults are.
    const float amuletDefault = Alpha(amulet.GetFadeEffect()->m_material);
    const float pictureDefault = Alpha(picture.GetEffect()->m_material);
    Run("AfxAmuletDisable()");
    Run("AfxPictureDisable()");
    Run("AfxAmuletSetFadeFactor(0.125)");
    Run("AfxPictureSetFade(0.125)");
    Run("AfxAmuletEnable()");
    Run("AfxPictureEnable()");
    // The 0.125 set while the effects were off has not been kept: enabling brings the default
    // back. A caller therefore has to enable first and set the value afterwards.
    EXPECT_FLOAT_EQ(amuletDefault, Alpha(amulet.GetFadeEffect()->m_material));
    EXPECT_FLOAT_EQ(pictureDefault, Alpha(picture.GetEffect()->m_material));
    // The counterpart to the lost value: the same number set while the effect is enabled does
    // reach the material.
    Run("AfxPictureSetFade(0.125)");
    EXPECT_FLOAT_EQ(0.125f, Alpha(picture.GetEffect()->m_material));

    // The amulet scales its values and clamps the products to 0..1.
    Run("AfxAmuletSetFadeFactorScale(0.5)");
    Run("AfxAmuletSetFadeFactor(1)");
    EXPECT_FLOAT_EQ(0.5f, Alpha(amulet.GetFadeEffect()->m_material));
    // 4 times the scale of 0.5 is 2, which is clamped to 1. The factor of 1 before it gave 0.5 and
    // needed no clamping.
    Run("AfxAmuletSetFadeFactor(4)");
    EXPECT_FLOAT_EQ(1.0f, Alpha(amulet.GetFadeEffect()->m_material));

    // The tint goes through only while the amulet modifies colour.
    Run("AfxAmuletSetVertexColorScale(0.5)");
    const oxa::ColorPacked before = amulet.GetTint();
    Run("AfxAmuletIsModifyingColor(false)");
    ai::AfxAmuletSetVertexColor(0, oxa::ColorPacked(255, 128, 0, 255));
    EXPECT_EQ(before.GetValue(), amulet.GetTint().GetValue());
    Run("AfxAmuletIsModifyingColor(true)");
    ai::AfxAmuletSetVertexColor(0, oxa::ColorPacked(255, 128, 0, 255));
    // With a scale of 0.5, red 255 becomes 127.5 and is cut to 0x7F, green 128 becomes 0x40 and
    // blue stays 0. Alpha is not scaled and stays 0xFF in the lowest byte.
    EXPECT_EQ(0x7F4000FFu, amulet.GetTint().GetValue());

    Run("AfxMotionBlurSetSamplingFreq(30)");
    EXPECT_FLOAT_EQ(30.0f, Module().GetBlurEffect().GetSamplingFreq());
    Run("AfxMotionBlurEnable()");
    EXPECT_TRUE(Module().GetBlurEffect().IsEnabled());
    Run("AfxMotionBlurDisable()");
    EXPECT_FALSE(Module().GetBlurEffect().IsEnabled());
}

TEST_F(ScreenEffectTest, GrabTypesAndTheDisableThatKeepsTheType)
{
    tavik::GrabEffect& grab = Module().GetGrabEffect();
    Run("AfxGrabEnable()");
    EXPECT_TRUE(grab.IsEnabled());
    EXPECT_EQ(tavik::GrabEffect::GRAB_CHAIN, grab.GetGrabType());
    // The grab was enabled just before, so picking the end-of-frame type through this function
    // leaves it switched off.
    ai::AfxGrabEnableSpecific(tavik::GrabEffect::GRAB_END_OF_FRAME);
    EXPECT_FALSE(grab.IsEnabled());
    for (const ai::AfxGrabType type : {tavik::GrabEffect::GRAB_FULL_VIEWPORT, tavik::GrabEffect::GRAB_CHAIN}) {
        ai::AfxGrabEnableSpecific(type);
        // Switches the grab on directly, whatever the type did to it, so that the disable below
        // has something to stop.
        grab.Enable(true);
        Run("AfxGrabDisable()");
        EXPECT_FALSE(grab.IsEnabled()) << type;
        // The disable changes only the enabled state; the type chosen before it is kept for a
        // later enable.
        EXPECT_EQ(type, grab.GetGrabType());
    }
    EXPECT_EQ(&grab.GetSignalGrab(), &ai::AfxGrabGetSignalGrab());
}

TEST_F(ScreenEffectTest, LensTelescopeWarpAndOverlayTakeGeometriesOnly)
{
    using Setter = void (*)(ResPtr&);
    // All eight setters share one signature, which lets a table of plain function pointers cover
    // them. Each gets the wrong class first and then the right one.
    for (const Setter set : {&ai::AfxLensSetLensGeometry, &ai::AfxLensSetHighlightGeometry,
                             &ai::AfxLensSetSnapshotGeometry, &ai::AfxTelescopeSetLensGeometry,
                             &ai::AfxTelescopeSetHighlightGeometry, &ai::AfxTelescopeSetMoonEffectGeometry,
                             &ai::AfxWarpAddGeometry, &ai::AfxOverlaySetGeometry}) {
        EXPECT_TRUE(IsCastError([&] { set(m_LightsHandle); }));
        set(m_CasterHandle);
    }
    // The warp setter was called twice, but the call with the lights failed before it added
    // anything, so only the caster counts.
    EXPECT_EQ(1u, Module().GetWarpEffect().GetGeometryCount());
    ai::AfxWarpRemoveAllGeometry();
    EXPECT_EQ(0u, Module().GetWarpEffect().GetGeometryCount());
    ai::AfxTelescopeResetPointers();

    ai::AfxLensSetCameraDistance(0.5f);
    EXPECT_FLOAT_EQ(0.5f, Module().GetLensEffect().GetCameraDistance());
    ai::AfxOverlaySetOpacity(0.75f);
    EXPECT_FLOAT_EQ(0.75f, Module().GetOverlayEffect().GetOpacity());
    Run("AfxOverlayEnable()");
    EXPECT_TRUE(Module().GetOverlayEffect().IsEnabled());
    Run("AfxOverlayDisable()");
    EXPECT_FALSE(Module().GetOverlayEffect().IsEnabled());
    ai::AfxWarpEnable();
    EXPECT_TRUE(Module().GetWarpEffect().IsEnabled());
    ai::AfxWarpDisable();

    // A lens fade runs on the engine's frames, in seconds, and signals its end.
    uint32_t ends = 0;
    FunctionListener<> listener([&] { ++ends; });
    ai::AfxLensGetSignalEndOfFade().Connect(listener);
    ai::AfxLensEnable();
    ai::AfxLensFade(0.15f, 1.0f);
    // The fade lasts 0.15 seconds and one frame of 100 milliseconds covers only part of it. Were
    // the 0.15 taken as milliseconds, the fade would be over here.
    Frame(100);
    EXPECT_TRUE(Module().GetLensEffect().IsFading());
    Frame(100);
    Frame(100);
    EXPECT_FALSE(Module().GetLensEffect().IsFading());
    // Three frames make 300 milliseconds, well past the end, yet the end is signalled only once.
    EXPECT_EQ(1u, ends);
    ai::AfxLensDisable();
    EXPECT_FALSE(Module().GetLensEffect().IsEnabled());
}

TEST_F(ScreenEffectTest, TheCrossFaderFadesPausesAndSignalsItsEnd)
{
    uint32_t finished = 0;
    FunctionListener<> listener([&] { ++finished; });
    ai::AfxCrossFaderGetSignalFadeFinished().Connect(listener);
    // This time is in milliseconds, unlike the seconds that AfxLensFade takes.
    ai::AfxCrossFaderSetFadingTime(150.0f);
    ai::AfxCrossFaderSetSourceTexture(m_Texture.Get());
    ai::AfxCrossFaderStartFade();
    tavik::CrossFader& fader = Module().GetCrossFader();
    EXPECT_TRUE(fader.IsFading());
    Frame(100);
    ai::AfxCrossFaderPauseFade();
    // 100 of the 150 milliseconds have passed before the pause. If paused frames counted, the fade
    // would end in this one; instead the single frame after the pause brings the total to 200 and
    // finishes it.
    Frame(100);
    Frame(100);
    EXPECT_TRUE(fader.IsFading()) << "paused";
    EXPECT_EQ(0u, finished);
    ai::AfxCrossFaderUnpauseFade();
    Frame(100);
    EXPECT_FALSE(fader.IsFading());
    EXPECT_EQ(1u, finished);
}

// The engine starts the module's device-independent side before it has a
// device: the after effects are there, the texture-box effects not yet.
class ScreenEffectWithoutDeviceTest : public RenderWorld {
protected:
    // googletest runs the constructor before SetUp, so the flag is in place before the setup of
    // the base begins.
    ScreenEffectWithoutDeviceTest() { m_StartDevice = false; }
};

// This fixture derives from RenderWorld directly and registers no Afx commands, so the functions
// are called as C++ and not as text.
TEST_F(ScreenEffectWithoutDeviceTest, EffectsNotMadeYetRaiseAndChangeNothing)
{
    ai::AfxHazeSetOpacity(0.5f);
    EXPECT_FLOAT_EQ(0.5f, Module().GetHazeEffect().GetOpacity());
    // Makes sure the precondition holds: the renderer itself is there, but its shadow effect is
    // not.
    ASSERT_EQ(nullptr, Module().GetTBoxRenderer()->GetShadowEffect());
    // An enable, a setter and a plain query behave alike. The query raises an error as well and
    // does not answer false.
    const std::vector<std::function<void()>> calls = {
        [] { ai::AfxShadowEnable(); },
        [] { ai::AfxProjectorSetFov(30.0f); },
        [] { (void)ai::AfxShadowIsEnable(); },
    };
    for (const auto& call : calls)
        EXPECT_NE(std::string::npos, Raised(call).find("no device"));
    // The failed enable must not have marked the shadow as the running effect on its way to the
    // error.
    EXPECT_EQ(TextureBoxRenderer::EFFECT_NONE, Module().GetTBoxRenderer()->GetEffectType());

    // With the module shut down the after effects are gone too.
    Module().DeInitDeviceIndependent();
    EXPECT_THROW(ai::AfxAmuletEnable(), oxa::Exception);
    EXPECT_THROW(ai::AfxCrossFaderStartFade(), oxa::Exception);
}

} // namespace
} // namespace ai_test
