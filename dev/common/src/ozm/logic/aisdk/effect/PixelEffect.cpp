/*
 * Changes pixel effects through resource handles, in two groups. Colour, alpha and blend calls
 * cast the handle to the material resource and forward at once. Texture, video and
 * texture-coordinate calls name a stage and first pass through StageOf, which refuses an index
 * past the stage tables; the call then does nothing, or a getter gives a neutral answer.
 * RegisterCommandsPfx makes most of these functions callable by name.
 */
#include <ozm_aisdk/Warning.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/PixelEffect.h>

#include <ozm_tavik/Interpolator.h>
#include <ozm_tavik/PixelEffectResource.h>
#include <ozm_tavik/TextureEffectResource.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Video.h>

#include <base/Vector3.h>

#include <iterator>

namespace ai {

namespace {

using tavik::TextureEffectBaseResource;

// The material calls use the result without a test, so the handle must name a pixel effect
// resource. No stage is involved, so nothing is refused here.
tavik::PixelEffectResource* MaterialOf(ResPtr& handle) { return handle.Cast<tavik::PixelEffectResource>(); }

// The textured effect, or null (with a warning) for a stage index past the
// fixed stage tables: scripts give the index, and nothing past them exists.
TextureEffectBaseResource* StageOf(ResPtr& handle, uint32_t stage)
{
    // The cast comes before the range test because the warning needs the effect's name. The handle
    // must therefore resolve even when the stage is going to be refused.
    TextureEffectBaseResource* const effect = handle.Cast<TextureEffectBaseResource>();
    // The index is unsigned, so a negative number converted to it becomes very large and is
    // refused by this one test.
    if (stage < TextureEffectBaseResource::kMaxStages)
        return effect;
    // The last valid index is one below kMaxStages, hence the - 1 in the message.
    AI_WARNING("The pixel effect \"%s\" has texture stages 0 to %u; stage %u is refused.", effect->GetName(),
               TextureEffectBaseResource::kMaxStages - 1, stage);
    return nullptr;
}

// The interpolator is handed to the effect as a resource pointer, so its handle must name an
// interpolator.
tavik::Interpolator* InterpolatorOf(ResPtr& handle) { return handle.Cast<tavik::Interpolator>(); }

} // namespace

void PfxSetAlpha(ResPtr& effect, float alpha) { MaterialOf(effect)->SetAlpha(alpha); }

void PfxSetEmittedColor(ResPtr& effect, float red, float green, float blue)
{
    MaterialOf(effect)->SetEmittedColor(red, green, blue);
}

void PfxSetAmbientColor(ResPtr& effect, float red, float green, float blue)
{
    MaterialOf(effect)->SetAmbientColor(red, green, blue);
}

void PfxSetDiffuseColor(ResPtr& effect, float red, float green, float blue)
{
    MaterialOf(effect)->SetDiffuseColor(red, green, blue);
}

void PfxSetSpecularColor(ResPtr& effect, float red, float green, float blue)
{
    MaterialOf(effect)->SetSpecularColor(red, green, blue);
}

void PfxSetSpecularExponent(ResPtr& effect, float exponent) { MaterialOf(effect)->SetSpecularExponent(exponent); }
// Blend factors and the operation are passed on as plain numbers; unlike the texture-coordinate
// mode below, they are neither translated nor checked here.
void PfxSetBlendSrc(ResPtr& effect, uint32_t factor) { MaterialOf(effect)->SetBlendSrc(factor); }
void PfxSetBlendOp(ResPtr& effect, uint32_t operation) { MaterialOf(effect)->SetBlendOp(operation); }
void PfxSetBlendDst(ResPtr& effect, uint32_t factor) { MaterialOf(effect)->SetBlendDst(factor); }
orvo::Effect* PfxGetEffect(ResPtr& effect) { return MaterialOf(effect)->GetEffect(); }

// The texture handle is only resolved once the stage is accepted, so a refused stage leaves it
// untouched. The texture is read from its resource at the time of the call.
void PfxSetTexture(ResPtr& effect, uint32_t stage, ResPtr& texture)
{
    if (TextureEffectBaseResource* const target = StageOf(effect, stage))
        target->SetTexture(stage, texture.Cast<tavik::TextureResource>()->Get());
}

// Null is the answer for a refused stage, so callers must be ready for it.
orvo::Texture* PfxGetTexture(ResPtr& effect, uint32_t stage)
{
    const TextureEffectBaseResource* const target = StageOf(effect, stage);
    return target ? target->GetTexture(stage) : nullptr;
}

// Hands over the video resource itself, where PfxSetTexture hands over the texture held inside its
// resource.
void PfxSetVideo(ResPtr& effect, uint32_t stage, ResPtr& video)
{
    if (TextureEffectBaseResource* const target = StageOf(effect, stage))
        target->SetVideo(stage, video.Cast<tavik::Video>());
}

void PfxSetTexCoordMatrix(ResPtr& effect, uint32_t stage, const oxa::Matrix44& matrix)
{
    if (TextureEffectBaseResource* const target = StageOf(effect, stage))
        target->SetTexCoordMatrix(stage, matrix);
}

void PfxGetTexCoordMatrix(ResPtr& effect, uint32_t stage, oxa::Matrix44& matrix)
{
    // The identity, as the framework answers for a stage an effect lacks.
    if (const TextureEffectBaseResource* const target = StageOf(effect, stage))
        target->GetTexCoordMatrix(stage, matrix);
    else
        matrix = oxa::Matrix44::Identity;
}

// Translates the SDK's mode number before passing it on. The stage is tested first, so a call with
// both a bad stage and a bad mode gives one warning, the one about the stage.
void PfxSetTexCoordMode(ResPtr& effect, uint32_t stage, uint32_t mode)
{
    TextureEffectBaseResource* const target = StageOf(effect, stage);
    if (!target)
        return;
    // The SDK's numbering of the coordinate modes has the framework's modes
    // 1 and 2 the other way round.
    static constexpr uint32_t kFrameworkMode[] = {0, 2, 1};
    // Guards the table read below: the table has three entries, so mode 3 or more would read past
    // its end.
    if (mode >= std::size(kFrameworkMode)) {
        AI_WARNING("The texture-coordinate mode %u of \"%s\" is not one of 0 to 2; it is refused.", mode,
                   target->GetName());
        // The stage keeps the mode it had before.
        return;
    }
    // Mode 0 stays 0, mode 1 is sent as 2 and mode 2 as 1.
    target->SetTexCoordMode(stage, kFrameworkMode[mode]);
}

// The framework takes the speed as a three-part vector; u and v fill the first two parts and the
// third is held at 0.
void PfxSetUvScrollSpeed(ResPtr& effect, uint32_t stage, float u, float v)
{
    if (TextureEffectBaseResource* const target = StageOf(effect, stage))
        target->SetUVScrollSpeed(stage, oxa::Vector3(u, v, 0.0f));
}

// Uses the overload of SetUVScrollSpeed that takes an interpolator in place of a fixed speed.
// PfxModulateUvScrollSpeed passes the same kind of resource to a different operation, so the two
// are not interchangeable.
void PfxInterpolateUvScrollSpeed(ResPtr& effect, uint32_t stage, ResPtr& interpolator)
{
    if (TextureEffectBaseResource* const target = StageOf(effect, stage))
        target->SetUVScrollSpeed(stage, InterpolatorOf(interpolator));
}

void PfxModulateUvScrollSpeed(ResPtr& effect, uint32_t stage, ResPtr& interpolator)
{
    if (TextureEffectBaseResource* const target = StageOf(effect, stage))
        target->ModulateUVScrollSpeed(stage, InterpolatorOf(interpolator));
}

// Each direction has its own flag and target, and both share one duration, given in whole
// milliseconds.
void PfxScrollUvTo(ResPtr& effect, uint32_t stage, bool scrollU, bool scrollV, float targetU, float targetV,
                   uint32_t milliseconds)
{
    if (TextureEffectBaseResource* const target = StageOf(effect, stage))
        target->ScrollUvTo(stage, scrollU, scrollV, targetU, targetV, milliseconds);
}

// The speed is in degrees per second, and the centre is given in texture coordinates for this call
// alone.
void PfxSetUvRotateSpeed(ResPtr& effect, uint32_t stage, float degreesPerSecond, float centerU, float centerV)
{
    if (TextureEffectBaseResource* const target = StageOf(effect, stage))
        target->SetUVRotateSpeed(stage, degreesPerSecond, centerU, centerV);
}

void PfxInterpolateUvRotateSpeed(ResPtr& effect, uint32_t stage, ResPtr& interpolator, float centerU,
                                 float centerV)
{
    if (TextureEffectBaseResource* const target = StageOf(effect, stage))
        target->SetUVRotateSpeed(stage, InterpolatorOf(interpolator), centerU, centerV);
}

// Takes no centre, unlike the fixed and the interpolated rotate speeds above.
void PfxModulateUvRotateSpeed(ResPtr& effect, uint32_t stage, ResPtr& interpolator)
{
    if (TextureEffectBaseResource* const target = StageOf(effect, stage))
        target->ModulateUVRotateSpeed(stage, InterpolatorOf(interpolator));
}

void PfxUvTranslate(ResPtr& effect, uint32_t stage, float u, float v)
{
    if (TextureEffectBaseResource* const target = StageOf(effect, stage))
        target->UVTranslate(stage, u, v);
}

void PfxUvScale(ResPtr& effect, uint32_t stage, float u, float v)
{
    if (TextureEffectBaseResource* const target = StageOf(effect, stage))
        target->UVScale(stage, u, v);
}

// The angle is in degrees, as in PfxSetUvRotateSpeed, but here it is an amount and not a speed.
void PfxUvRotate(ResPtr& effect, uint32_t stage, float degrees, float centerU, float centerV)
{
    if (TextureEffectBaseResource* const target = StageOf(effect, stage))
        target->UVRotate(stage, degrees, centerU, centerV);
}

void PfxUvReset(ResPtr& effect, uint32_t stage)
{
    if (TextureEffectBaseResource* const target = StageOf(effect, stage))
        target->UVReset(stage);
}

// Registers function pointers under fixed names and calls none of the functions, so no effect has
// to exist yet. The matrix and mode functions and the two getters PfxGetEffect and PfxGetTexture
// are not registered here.
void RegisterCommandsPfx()
{
    CommandManager::AddCommand(MakeCommand("PfxSetAlpha", &PfxSetAlpha));
    CommandManager::AddCommand(MakeCommand("PfxSetEmittedColor", &PfxSetEmittedColor));
    CommandManager::AddCommand(MakeCommand("PfxSetAmbientColor", &PfxSetAmbientColor));
    CommandManager::AddCommand(MakeCommand("PfxSetDiffuseColor", &PfxSetDiffuseColor));
    CommandManager::AddCommand(MakeCommand("PfxSetSpecularColor", &PfxSetSpecularColor));
    CommandManager::AddCommand(MakeCommand("PfxSetSpecularExponent", &PfxSetSpecularExponent));
    CommandManager::AddCommand(MakeCommand("PfxSetBlendSrc", &PfxSetBlendSrc));
    CommandManager::AddCommand(MakeCommand("PfxSetBlendOp", &PfxSetBlendOp));
    CommandManager::AddCommand(MakeCommand("PfxSetBlendDst", &PfxSetBlendDst));
    CommandManager::AddCommand(MakeCommand("PfxSetTexture", &PfxSetTexture));
    CommandManager::AddCommand(MakeCommand("PfxSetVideo", &PfxSetVideo));
    CommandManager::AddCommand(MakeCommand("PfxSetUvScrollSpeed", &PfxSetUvScrollSpeed));
    CommandManager::AddCommand(MakeCommand("PfxScrollUvTo", &PfxScrollUvTo));
    CommandManager::AddCommand(MakeCommand("PfxInterpolateUvScrollSpeed", &PfxInterpolateUvScrollSpeed));
    CommandManager::AddCommand(MakeCommand("PfxModulateUvScrollSpeed", &PfxModulateUvScrollSpeed));
    CommandManager::AddCommand(MakeCommand("PfxSetUvRotateSpeed", &PfxSetUvRotateSpeed));
    CommandManager::AddCommand(MakeCommand("PfxInterpolateUvRotateSpeed", &PfxInterpolateUvRotateSpeed));
    CommandManager::AddCommand(MakeCommand("PfxModulateUvRotateSpeed", &PfxModulateUvRotateSpeed));
    CommandManager::AddCommand(MakeCommand("PfxUvTranslate", &PfxUvTranslate));
    CommandManager::AddCommand(MakeCommand("PfxUvScale", &PfxUvScale));
    CommandManager::AddCommand(MakeCommand("PfxUvRotate", &PfxUvRotate));
    CommandManager::AddCommand(MakeCommand("PfxUvReset", &PfxUvReset));
}

} // namespace ai
