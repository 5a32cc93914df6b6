/*
 * Switches and tunes the full-screen and texture-box effects of the rendering module. Each call
 * fetches its effect anew through Module or BoxRenderer, which throw while the effects do not
 * exist, so no pointer kept here can outlive a restart of the module. Shadow, projector and
 * specular share the texture-box renderer, which is told to run one of them or none; the other
 * effects have their own switch. Handles are cast to the resource type an effect needs just before
 * use. RegisterCommandsAfx makes part of the functions callable by name.
 */
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Warning.h>

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/AmuletEffect.h>
#include <ozm_tavik/BlurEffect.h>
#include <ozm_tavik/DepthOfFieldEffect.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/HazeEffect.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/OverlayEffect.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/PictureEffect.h>
#include <ozm_tavik/ProjectorEffect.h>
#include <ozm_tavik/RenderCapabilities.h>
#include <ozm_tavik/ShadowEffect.h>
#include <ozm_tavik/SpecularEffect.h>
#include <ozm_tavik/TelescopeEffect.h>
#include <ozm_tavik/TextureBoxRenderer.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/WarpEffect.h>

#include <orvo/Configuration.h>

#include <base/Exception.h>

namespace ai {

namespace {

using tavik::TextureBoxRenderer;

// The module makes its effects in its device-independent start and deletes
// them in its device-dependent shutdown, together with the after-effect
// chain they run in: while the chain is started, they are there.
tavik::OrvoModuleBase& Module()
{
    // Asks for the module through the creating call, so having the module does not show that it
    // was started. The after-effect chain is what tells that.
    tavik::OrvoModuleBase* const module = tavik::OrvoModuleBase::CreateSingletonInstance();
    const tavik::AfterEffectManager* const chain = tavik::AfterEffectManager::GetSingletonInstanceFast();
    // A missing chain and one that is not initialised are treated alike. The accessors below hand
    // out references, so the throw is what keeps a call from reaching effects that are not there.
    if (!chain || !chain->IsInitialized())
        throw oxa::Exception("The rendering module has not started: it has no screen effects yet");
    return *module;
}

// The texture-box renderer makes its three effects when the module gets a
// device.
TextureBoxRenderer& BoxRenderer()
{
    // Module() comes first, so a module that has not started is reported as such and not as a
    // missing device.
    TextureBoxRenderer* const renderer = Module().GetTBoxRenderer();
    // The three effects are made together, so finding the shadow effect stands for all of them,
    // and the three accessors below need no test of their own.
    if (!renderer || !renderer->GetShadowEffect())
        throw oxa::Exception("The rendering module has no device: it has no texture-box effects yet");
    return *renderer;
}

// These accessors need a device. The ones that use Module() directly, such as DepthOfField, need
// only the started chain.
tavik::ShadowEffect& Shadow() { return *BoxRenderer().GetShadowEffect(); }
tavik::ProjectorEffect& Projector() { return *BoxRenderer().GetProjectorEffect(); }
tavik::SpecularEffect& Specular() { return *BoxRenderer().GetSpecularEffect(); }
tavik::DepthOfFieldEffect& DepthOfField() { return Module().GetDepthOfFieldEffect(); }
tavik::AmuletEffect& Amulet() { return Module().GetAmuletEffect(); }
tavik::LensEffect& Lens() { return Module().GetLensEffect(); }
tavik::TelescopeEffect& Telescope() { return Module().GetTelescopeEffect(); }

// The renderer takes one effect type at a time, so choosing one replaces whichever was chosen
// before.
void SetBoxEffect(uint32_t type) { BoxRenderer().SetEffect(type); }

// The results are passed on, or in TextureOf used, without a test; each handle must name a
// resource of the type it is cast to.
tavik::GeometryResource* GeometryOf(ResPtr& handle) { return handle.Cast<tavik::GeometryResource>(); }
tavik::LightsetResource* LightsetOf(ResPtr& handle) { return handle.Cast<tavik::LightsetResource>(); }
orvo::Texture* TextureOf(ResPtr& handle) { return handle.Cast<tavik::TextureResource>()->Get(); }

} // namespace

// --- Texture-box effects.

void AfxShadowEnable() { SetBoxEffect(TextureBoxRenderer::EFFECT_SHADOW); }
// Takes the place of the shadow or specular effect if one of them was running.
void AfxProjectorEnable() { SetBoxEffect(TextureBoxRenderer::EFFECT_PROJECTOR); }
void AfxSpecularEnable() { SetBoxEffect(TextureBoxRenderer::EFFECT_SPECULAR); }
// All three disable functions do the same: they set the renderer to no effect, whichever one is
// running. AfxShadowDisable therefore also ends a running projector effect. When switching from
// one effect to another, call the new effect's enable function last, or on its own.
void AfxShadowDisable() { SetBoxEffect(TextureBoxRenderer::EFFECT_NONE); }
void AfxProjectorDisable() { SetBoxEffect(TextureBoxRenderer::EFFECT_NONE); }
void AfxSpecularDisable() { SetBoxEffect(TextureBoxRenderer::EFFECT_NONE); }

// The shadow effect is started exactly while it is the renderer's running
// effect.
bool AfxShadowIsEnable() { return Shadow().IsInitialized(); }

// Geometry, lightset and intensities are set on the shadow effect alone. The projector and
// specular effects have setters of their own, and values given here do not reach them.
void AfxShadowSetGeometry(ResPtr& geometry) { Shadow().SetGeometry(GeometryOf(geometry)); }

tavik::Resource* AfxShadowGetGeometry() { return Shadow().GetGeometry(); }

void AfxShadowSetLightset(ResPtr& lightset) { Shadow().SetLightset(LightsetOf(lightset)); }

// The three numbers become the parts of one vector, in the order given.
void AfxShadowSetIntensityOn(float x, float y, float z) { Shadow().SetIntensityOn(oxa::Vector3(x, y, z)); }
void AfxShadowSetIntensityOff(float x, float y, float z) { Shadow().SetIntensityOff(oxa::Vector3(x, y, z)); }

// Gives the intensity that AfxShadowSetIntensityOff sets, not a lightset, despite the name.
void AfxShadowGetLightsetOff(float& x, float& y, float& z)
{
    // The effect fills a vector, which is then split into the three separate outputs.
    oxa::Vector3 intensity;
    Shadow().GetIntensityOff(intensity);
    x = intensity.x;
    y = intensity.y;
    z = intensity.z;
}

void AfxShadowSetDownscaleCount(uint32_t count) { Shadow().SetDownscaleCount(count); }

void AfxShadowSetDebugMode(bool debug) { Shadow().SetDebugMode(debug); }

// Changes the technique with the effect stopped, so that it starts again with the new one. The
// call always ends with shadow as the running effect, even if the projector, the specular effect
// or nothing was running before; calling it is thus also a way of enabling shadow.
void AfxShadowSetTechnique(uint32_t technique)
{
    TextureBoxRenderer& renderer = BoxRenderer();
    // Must come before the technique is set: without it the change would be made on an effect that
    // may be running.
    renderer.SetEffect(TextureBoxRenderer::EFFECT_NONE);
    renderer.GetShadowEffect()->SetTechnique(technique);
    // Needed even if shadow was already running, since the first step stopped it.
    renderer.SetEffect(TextureBoxRenderer::EFFECT_SHADOW);
}

void AfxShadowSetMaxNbBlurStages(int32_t stages) { Shadow().SetMaxNbBlurStages(stages); }

// The projector is given the geometry's name and not the resource. The handle is not cast here, so
// its type is not tested by this call.
void AfxProjectorAddGeometry(ResPtr& geometry) { Projector().AddGeometry(oxa::BasicString(geometry.GetName())); }

// Removes by name, so the handle must give the same name as the one used to add the geometry.
void AfxProjectorRemoveGeometry(ResPtr& geometry)
{
    Projector().RemoveGeometry(oxa::BasicString(geometry.GetName()));
}
void AfxProjectorRemoveAllGeometries() { Projector().RemoveAllGeometries(); }

void AfxProjectorSetLightset(ResPtr& lightset) { Projector().SetLightset(LightsetOf(lightset)); }

void AfxProjectorSetIntensityOn(float x, float y, float z) { Projector().SetIntensityOn(oxa::Vector3(x, y, z)); }
void AfxProjectorSetIntensityOff(float x, float y, float z) { Projector().SetIntensityOff(oxa::Vector3(x, y, z)); }
void AfxProjectorSetPosition(float x, float y, float z) { Projector().SetProjectorPosition(oxa::Vector3(x, y, z)); }

// The orientation is a vector of pitch, heading and a third angle held at 0; there is no way to
// set that third angle through this call.
void AfxProjectorSetOrientation(float pitch, float heading)
{
    Projector().SetProjectorOrientation(oxa::Vector3(pitch, heading, 0.0f));
}

void AfxProjectorSetFov(float fieldOfView) { Projector().SetProjectorFov(fieldOfView); }
void AfxProjectorGetProjectorPosition(oxa::Vector3& position) { Projector().GetProjectorPosition(position); }

void AfxProjectorGetProjectorOrientation(oxa::Vector3& orientation)
{
    Projector().GetProjectorOrientation(orientation);
}

// Passes the texture its resource holds at the time of the call, not the resource.
void AfxProjectorSetBackFaceMask(ResPtr& texture) { Projector().SetBackFaceMaskTexture(TextureOf(texture)); }

void AfxSpecularSetMaskTexture(ResPtr& texture) { Specular().SetMaskTexture(TextureOf(texture)); }

// Passes the video resource itself, unlike AfxSpecularSetMaskTexture, which passes the texture
// inside its resource.
void AfxSpecularSetMaskVideo(ResPtr& video) { Specular().SetMaskVideo(video.Cast<tavik::Video>()); }

void AfxSpecularSetLightset(ResPtr& lightset) { Specular().SetLightset(LightsetOf(lightset)); }

void AfxSpecularSetIntensityOn(float x, float y, float z) { Specular().SetIntensityOn(oxa::Vector3(x, y, z)); }
void AfxSpecularSetIntensityOff(float x, float y, float z) { Specular().SetIntensityOff(oxa::Vector3(x, y, z)); }

// --- Depth of field.

void AfxDepthOfFieldEnable()
{
    // Fetched before the capability test, so a module that has not started throws even where the
    // effect could not be enabled.
    tavik::DepthOfFieldEffect& effect = DepthOfField();
    // Clears a temporary disabling in any case, even if the test below then leaves the effect
    // unswitched.
    effect.SetTemporarelyDisabled(false);
    // Without a configuration, or without pixel shader support, the effect is not switched on and
    // no warning is given. AfxDepthOfFieldIsEnabled tells afterwards whether it is on.
    const orvo::Configuration* const configuration = orvo::Configuration::Get();
    if (configuration && tavik::render::ArePixelShadersSupported(*configuration))
        effect.Enable(true);
}

// Also clears the temporary disabling, so that the lasting switch alone decides the state after
// this call.
void AfxDepthOfFieldDisable()
{
    tavik::DepthOfFieldEffect& effect = DepthOfField();
    effect.SetTemporarelyDisabled(false);
    effect.Enable(false);
}

bool AfxDepthOfFieldIsEnabled() { return DepthOfField().IsEnabled(); }
void AfxDepthOfFieldModifyUVSamplingBegin(float u, float v) { DepthOfField().ModifyUVSamplingBegin(u, v); }
void AfxDepthOfFieldModifyUVSamplingEnd() { DepthOfField().ModifyUVSamplingEnd(); }

// The number is cast straight to BlurIntensity, so callers must use the numbering of that enum;
// nothing is refused here.
void AfxDepthOfFieldSetBlurIntensity(uint32_t intensity)
{
    DepthOfField().SetBlurIntensity(static_cast<tavik::BlurIntensity>(intensity));
}

uint32_t AfxDepthOfFieldGetBlurIntensity() { return DepthOfField().GetBlurIntensity(); }
// Returns a reference, not a copy. The same kind of index then selects the curve in
// AfxDepthOfFieldActivateEffectCurve; getting a curve does not activate it.
tavik::EffectCurve& AfxDepthOfFieldGetEffectCurve(uint8_t index) { return DepthOfField().GetEffectCurve(index); }
void AfxDepthOfFieldActivateEffectCurve(uint8_t index) { DepthOfField().ActivateCurve(index); }
// The begin and end calls for depth, like those for UV sampling and focus, are meant to be used in
// pairs; the end call takes no argument.
void AfxDepthOfFieldModifyZCurrentBegin(uint8_t depth) { DepthOfField().ModifyCurrentZBegin(depth); }
void AfxDepthOfFieldModifyZCurrentEnd() { DepthOfField().ModifyCurrentZEnd(); }

// A mode above DEPTH_OF_FIELD_DEBUG_2 is ignored without a warning and the earlier mode stays.
void AfxDepthOfFieldSetDebugMode(uint8_t mode)
{
    // Fetched before the mode is tested, so the call throws without a started module even for a
    // mode it would ignore.
    tavik::DepthOfFieldEffect& effect = DepthOfField();
    if (mode <= tavik::DEPTH_OF_FIELD_DEBUG_2)
        effect.SetDebugMode(static_cast<tavik::DepthOfFieldDebugMode>(mode));
}

void AfxDepthOfFieldModifyFocusBegin(ResPtr& panel)
{
    // Only a panel has a depth to follow: anything else leaves the focus
    // where it is.
    if (!panel.IsInstanceOf(tavik::PanelResource::GetStaticType())) {
        // This path returns before DepthOfField() is asked for, so a wrong handle gives the
        // warning even while the rendering module has not started.
        AI_WARNING("AfxDepthOfFieldModifyFocusBegin: %s is not a panel; the focus does not change", panel.GetName());
        return;
    }
    // The type was tested above, so the cast is to the type the handle is known to have.
    tavik::PanelResource* const focus = panel.Cast<tavik::PanelResource>();
    tavik::DepthOfFieldEffect& effect = DepthOfField();
    // Connects the panel's depth signal to the effect, so the focus is driven by later depth
    // signals and not by a value passed here. The connection is kept in the effect's own set of
    // focus connections, and AfxDepthOfFieldModifyFocusEnd is the matching end call.
    effect.GetFocusConnections().Connect(focus->GetSignalDepth(), &effect, &tavik::DepthOfFieldEffect::OnFocusChanged,
                                         0);
}

void AfxDepthOfFieldModifyFocusEnd() { DepthOfField().ModifyFocusEnd(); }

// --- After effects with few operations.

void AfxMotionBlurEnable() { Module().GetBlurEffect().Enable(true); }
// Switches the effect only; alpha and sampling frequency are separate settings that this call does
// not touch.
void AfxMotionBlurDisable() { Module().GetBlurEffect().Enable(false); }
void AfxMotionBlurSetAlpha(float alpha) { Module().GetBlurEffect().SetAlpha(alpha); }
void AfxMotionBlurSetSamplingFreq(float frequency) { Module().GetBlurEffect().SetSamplingFreq(frequency); }

void AfxAmuletEnable() { Amulet().Enable(true); }
void AfxAmuletDisable() { Amulet().Enable(false); }
// The colour is set for one vertex, chosen by index, while AfxAmuletSetVertexColorScale takes no
// index.
void AfxAmuletSetVertexColor(uint32_t index, const oxa::ColorPacked& color) { Amulet().SetVertexColor(index, color); }
void AfxAmuletSetSaturation(float saturation) { Amulet().SetSaturation(saturation); }
void AfxAmuletSetFadeFactor(float factor) { Amulet().SetFadeFactor(factor); }
void AfxAmuletSetBlurAlpha(float alpha) { Amulet().SetBlurAlpha(alpha); }
void AfxAmuletSetNumberOfBlurPasses(uint32_t count) { Amulet().SetNumberOfBlurPasses(count); }
// The scale functions are settings apart from the values they are named after:
// AfxAmuletSetSaturationScale, for example, does not overwrite what AfxAmuletSetSaturation set
// through its own call.
void AfxAmuletSetVertexColorScale(float scale) { Amulet().SetColorScale(scale); }
void AfxAmuletSetSaturationScale(float scale) { Amulet().SetSaturationScale(scale); }
void AfxAmuletSetFadeFactorScale(float scale) { Amulet().SetFadeScale(scale); }
void AfxAmuletSetBlurAlphaScale(float scale) { Amulet().SetBlurScale(scale); }
// Sets a flag and returns nothing, although the name reads like a question.
void AfxAmuletIsModifyingColor(bool modifying) { Amulet().IsModifyingColor(modifying); }

void AfxPictureEnable() { Module().GetPictureEffect().Enable(true); }
void AfxPictureDisable() { Module().GetPictureEffect().Enable(false); }
void AfxPictureSetFade(float fade) { Module().GetPictureEffect().SetFade(fade); }
void AfxPictureSetIntensity(float intensity) { Module().GetPictureEffect().SetIntensity(intensity); }

// Enables the grab with the fixed type GRAB_CHAIN; AfxGrabEnableSpecific lets the caller choose
// the type. AfxGrabDisable serves for both.
void AfxGrabEnable() { Module().GetGrabEffect().EnableGrab(tavik::GrabEffect::GRAB_CHAIN); }
void AfxGrabEnableSpecific(AfxGrabType type) { Module().GetGrabEffect().EnableGrab(type); }
void AfxGrabDisable() { Module().GetGrabEffect().Enable(false); }
// The reference is to a signal of the grab effect, so it must not be kept beyond the life of the
// effect.
tavik::GrabEffect::GrabSignal& AfxGrabGetSignalGrab() { return Module().GetGrabEffect().GetSignalGrab(); }

void AfxLensEnable() { Lens().Enable(true); }
void AfxLensDisable() { Lens().Enable(false); }
void AfxLensSetCameraDistance(float distance) { Lens().SetCameraDistance(distance); }
// Duration comes first, then amount; both are floats, so swapped arguments still compile.
// AfxLensGetSignalEndOfFade gives the signal for the end of the fade.
void AfxLensFade(float duration, float amount) { Lens().Fade(duration, amount); }
tavik::LensEffectBase::EndOfFadeSignal& AfxLensGetSignalEndOfFade() { return Lens().GetSignalEndOfFade(); }

// The lens effect takes three separate geometries, for lens, highlight and snapshot. Each setter
// replaces its own one and leaves the other two alone.
void AfxLensSetLensGeometry(ResPtr& geometry) { Lens().SetLensGeometry(GeometryOf(geometry)); }

void AfxLensSetHighlightGeometry(ResPtr& geometry) { Lens().SetHighlightGeometry(GeometryOf(geometry)); }

void AfxLensSetSnapshotGeometry(ResPtr& geometry) { Lens().SetSnapshotGeometry(GeometryOf(geometry)); }

void AfxTelescopeEnable() { Telescope().Enable(true); }
void AfxTelescopeDisable() { Telescope().Enable(false); }
void AfxTelescopeSetCameraDistance(float distance) { Telescope().SetCameraDistance(distance); }
void AfxTelescopeResetPointers() { Telescope().ResetPointers(); }

// As with the lens effect, each of the three geometries has its own setter; the telescope takes a
// moon effect geometry in place of the snapshot.
void AfxTelescopeSetLensGeometry(ResPtr& geometry) { Telescope().SetLensGeometry(GeometryOf(geometry)); }

void AfxTelescopeSetHighlightGeometry(ResPtr& geometry) { Telescope().SetHighlightGeometry(GeometryOf(geometry)); }

void AfxTelescopeSetMoonEffectGeometry(ResPtr& geometry) { Telescope().SetMoonEffectGeometry(GeometryOf(geometry)); }

void AfxWarpEnable() { Module().GetWarpEffect().Enable(true); }
void AfxWarpDisable() { Module().GetWarpEffect().Enable(false); }

// Adds to the geometries the effect already has. The functions here offer no way to take out a
// single one: to drop one, call AfxWarpRemoveAllGeometry and add the others again.
void AfxWarpAddGeometry(ResPtr& geometry) { Module().GetWarpEffect().AddGeometry(GeometryOf(geometry)); }

void AfxWarpRemoveAllGeometry() { Module().GetWarpEffect().RemoveAllGeometry(); }

void AfxOverlayEnable() { Module().GetOverlayEffect().Enable(true); }
void AfxOverlayDisable() { Module().GetOverlayEffect().Enable(false); }
void AfxOverlaySetOpacity(float opacity) { Module().GetOverlayEffect().SetOpacity(opacity); }
void AfxOverlayTranslate(float distance) { Module().GetOverlayEffect().Translate(distance); }

// Sets one geometry, where the warp effect above collects several.
void AfxOverlaySetGeometry(ResPtr& geometry) { Module().GetOverlayEffect().SetOverlayGeometry(GeometryOf(geometry)); }

// Haze is switched on only where the device reports at least four texture stages.
void AfxHazeEnable()
{
    // Fetched first, so the call throws without a started module before any capability is looked
    // at.
    tavik::HazeEffect& haze = Module().GetHazeEffect();
    const orvo::Configuration* const configuration = orvo::Configuration::Get();
    // A device that reports 4 or 8 stages passes; with 3, or with no configuration, the call
    // leaves the effect as it was and gives no warning.
    if (configuration && configuration->caps.min_max.max_texture_stages >= 4)
        haze.Enable(true);
}

void AfxHazeDisable() { Module().GetHazeEffect().Enable(false); }
void AfxHazeSetAdditive(float additive) { Module().GetHazeEffect().SetAdditive(additive); }
void AfxHazeSetOpacity(float opacity) { Module().GetHazeEffect().SetOpacity(opacity); }

// --- The cross-fader.

void AfxCrossFaderSetFadingTime(float milliseconds) { Module().GetCrossFader().SetInterpolationTime(milliseconds); }
// Takes a bare texture pointer and not a resource handle, and takes no reference to it here, so
// the caller must see to the texture's lifetime.
void AfxCrossFaderSetSourceTexture(orvo::Texture* texture) { Module().GetCrossFader().SetSourceTexture(texture); }
// The fading time and the source texture are set by calls of their own and are not arguments here,
// so set them before starting the fade.
void AfxCrossFaderStartFade() { Module().GetCrossFader().StartFade(); }
void AfxCrossFaderPauseFade() { Module().GetCrossFader().PauseFade(); }
void AfxCrossFaderUnpauseFade() { Module().GetCrossFader().UnpauseFade(); }

// The signal is a member of the cross-fader, so the reference must not be kept longer than the
// fader lives.
tavik::CrossFader::FadeFinishedSignal& AfxCrossFaderGetSignalFadeFinished()
{
    return Module().GetCrossFader().m_SignalFadeFinished;
}

// Only stores function pointers under their names; no effect is fetched, so this can run before
// the rendering module has started. The throw in Module then comes when a command is called too
// early. Lens, telescope, warp and cross-fader functions are not registered here.
void RegisterCommandsAfx()
{
    CommandManager::AddCommand(MakeCommand("AfxSpecularEnable", &AfxSpecularEnable));
    CommandManager::AddCommand(MakeCommand("AfxSpecularDisable", &AfxSpecularDisable));
    CommandManager::AddCommand(MakeCommand("AfxSpecularSetMaskTexture", &AfxSpecularSetMaskTexture));
    CommandManager::AddCommand(MakeCommand("AfxSpecularSetMaskVideo", &AfxSpecularSetMaskVideo));
    CommandManager::AddCommand(MakeCommand("AfxSpecularSetLightset", &AfxSpecularSetLightset));
    CommandManager::AddCommand(MakeCommand("AfxSpecularSetIntensityOn", &AfxSpecularSetIntensityOn));
    CommandManager::AddCommand(MakeCommand("AfxSpecularSetIntensityOff", &AfxSpecularSetIntensityOff));
    CommandManager::AddCommand(MakeCommand("AfxMotionBlurEnable", &AfxMotionBlurEnable));
    CommandManager::AddCommand(MakeCommand("AfxMotionBlurDisable", &AfxMotionBlurDisable));
    CommandManager::AddCommand(MakeCommand("AfxMotionBlurSetAlpha", &AfxMotionBlurSetAlpha));
    CommandManager::AddCommand(MakeCommand("AfxMotionBlurSetSamplingFreq", &AfxMotionBlurSetSamplingFreq));
    CommandManager::AddCommand(MakeCommand("AfxAmuletEnable", &AfxAmuletEnable));
    CommandManager::AddCommand(MakeCommand("AfxAmuletDisable", &AfxAmuletDisable));
    CommandManager::AddCommand(MakeCommand("AfxAmuletSetSaturation", &AfxAmuletSetSaturation));
    CommandManager::AddCommand(MakeCommand("AfxAmuletSetFadeFactor", &AfxAmuletSetFadeFactor));
    CommandManager::AddCommand(MakeCommand("AfxAmuletSetBlurAlpha", &AfxAmuletSetBlurAlpha));
    CommandManager::AddCommand(MakeCommand("AfxAmuletSetNumberOfBlurPasses", &AfxAmuletSetNumberOfBlurPasses));
    CommandManager::AddCommand(MakeCommand("AfxAmuletSetVertexColorScale", &AfxAmuletSetVertexColorScale));
    CommandManager::AddCommand(MakeCommand("AfxAmuletSetSaturationScale", &AfxAmuletSetSaturationScale));
    CommandManager::AddCommand(MakeCommand("AfxAmuletSetFadeFactorScale", &AfxAmuletSetFadeFactorScale));
    CommandManager::AddCommand(MakeCommand("AfxAmuletSetBlurAlphaScale", &AfxAmuletSetBlurAlphaScale));
    CommandManager::AddCommand(MakeCommand("AfxAmuletIsModifyingColor", &AfxAmuletIsModifyingColor));
    CommandManager::AddCommand(MakeCommand("AfxPictureEnable", &AfxPictureEnable));
    CommandManager::AddCommand(MakeCommand("AfxPictureDisable", &AfxPictureDisable));
    CommandManager::AddCommand(MakeCommand("AfxPictureSetFade", &AfxPictureSetFade));
    CommandManager::AddCommand(MakeCommand("AfxPictureSetIntensity", &AfxPictureSetIntensity));
    CommandManager::AddCommand(MakeCommand("AfxGrabEnable", &AfxGrabEnable));
    CommandManager::AddCommand(MakeCommand("AfxGrabDisable", &AfxGrabDisable));
    CommandManager::AddCommand(MakeCommand("AfxShadowEnable", &AfxShadowEnable));
    CommandManager::AddCommand(MakeCommand("AfxShadowDisable", &AfxShadowDisable));
    CommandManager::AddCommand(MakeCommand("AfxShadowSetDownscaleCount", &AfxShadowSetDownscaleCount));
    CommandManager::AddCommand(MakeCommand("AfxShadowSetDebugMode", &AfxShadowSetDebugMode));
    CommandManager::AddCommand(MakeCommand("AfxShadowSetGeometry", &AfxShadowSetGeometry));
    CommandManager::AddCommand(MakeCommand("AfxShadowSetLightset", &AfxShadowSetLightset));
    CommandManager::AddCommand(MakeCommand("AfxShadowSetIntensityOn", &AfxShadowSetIntensityOn));
    CommandManager::AddCommand(MakeCommand("AfxShadowSetIntensityOff", &AfxShadowSetIntensityOff));
    // Running this command also makes shadow the active texture-box effect, so a script needs no
    // AfxShadowEnable after it.
    CommandManager::AddCommand(MakeCommand("AfxShadowSetTechnique", &AfxShadowSetTechnique));
    CommandManager::AddCommand(MakeCommand("AfxShadowSetMaxNbBlurStages", &AfxShadowSetMaxNbBlurStages));
    CommandManager::AddCommand(MakeCommand("AfxProjectorEnable", &AfxProjectorEnable));
    CommandManager::AddCommand(MakeCommand("AfxProjectorDisable", &AfxProjectorDisable));
    CommandManager::AddCommand(MakeCommand("AfxProjectorAddGeometry", &AfxProjectorAddGeometry));
    CommandManager::AddCommand(MakeCommand("AfxProjectorRemoveGeometry", &AfxProjectorRemoveGeometry));
    CommandManager::AddCommand(MakeCommand("AfxProjectorRemoveAllGeometries", &AfxProjectorRemoveAllGeometries));
    CommandManager::AddCommand(MakeCommand("AfxProjectorSetLightset", &AfxProjectorSetLightset));
    CommandManager::AddCommand(MakeCommand("AfxProjectorSetIntensityOn", &AfxProjectorSetIntensityOn));
    CommandManager::AddCommand(MakeCommand("AfxProjectorSetIntensityOff", &AfxProjectorSetIntensityOff));
    CommandManager::AddCommand(MakeCommand("AfxProjectorSetPosition", &AfxProjectorSetPosition));
    CommandManager::AddCommand(MakeCommand("AfxProjectorSetOrientation", &AfxProjectorSetOrientation));
    CommandManager::AddCommand(MakeCommand("AfxProjectorSetFov", &AfxProjectorSetFov));
    CommandManager::AddCommand(MakeCommand("AfxProjectorSetBackFaceMask", &AfxProjectorSetBackFaceMask));
    CommandManager::AddCommand(MakeCommand("AfxDepthOfFieldEnable", &AfxDepthOfFieldEnable));
    CommandManager::AddCommand(MakeCommand("AfxDepthOfFieldDisable", &AfxDepthOfFieldDisable));
    CommandManager::AddCommand(
        MakeCommand("AfxDepthOfFieldModifyUVSamplingBegin", &AfxDepthOfFieldModifyUVSamplingBegin));
    CommandManager::AddCommand(MakeCommand("AfxDepthOfFieldModifyUVSamplingEnd", &AfxDepthOfFieldModifyUVSamplingEnd));
    CommandManager::AddCommand(MakeCommand("AfxDepthOfFieldSetBlurIntensity", &AfxDepthOfFieldSetBlurIntensity));
    // The only command in this list whose function returns a value.
    CommandManager::AddCommand(MakeCommand("AfxDepthOfFieldGetBlurIntensity", &AfxDepthOfFieldGetBlurIntensity));
    CommandManager::AddCommand(MakeCommand("AfxDepthOfFieldActivateEffectCurve", &AfxDepthOfFieldActivateEffectCurve));
    CommandManager::AddCommand(MakeCommand("AfxDepthOfFieldModifyZCurrentBegin", &AfxDepthOfFieldModifyZCurrentBegin));
    CommandManager::AddCommand(MakeCommand("AfxDepthOfFieldModifyZCurrentEnd", &AfxDepthOfFieldModifyZCurrentEnd));
    CommandManager::AddCommand(MakeCommand("AfxDepthOfFieldSetDebugMode", &AfxDepthOfFieldSetDebugMode));
    CommandManager::AddCommand(MakeCommand("AfxDepthOfFieldModifyFocusBegin", &AfxDepthOfFieldModifyFocusBegin));
    CommandManager::AddCommand(MakeCommand("AfxDepthOfFieldModifyFocusEnd", &AfxDepthOfFieldModifyFocusEnd));
    CommandManager::AddCommand(MakeCommand("AfxOverlayEnable", &AfxOverlayEnable));
    CommandManager::AddCommand(MakeCommand("AfxOverlayDisable", &AfxOverlayDisable));
    CommandManager::AddCommand(MakeCommand("AfxHazeEnable", &AfxHazeEnable));
    CommandManager::AddCommand(MakeCommand("AfxHazeDisable", &AfxHazeDisable));
    CommandManager::AddCommand(MakeCommand("AfxHazeSetAdditive", &AfxHazeSetAdditive));
    CommandManager::AddCommand(MakeCommand("AfxHazeSetOpacity", &AfxHazeSetOpacity));
}

} // namespace ai
