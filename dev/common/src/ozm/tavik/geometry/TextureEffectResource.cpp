/*
 * Moves the texture coordinates of an effect's texture stages, either at once through the UV
 * methods or over time through per-stage scroll and rotation speeds. Speeds and their factors can
 * be fixed values or fed by interpolators through slots. Changes to the motion end in
 * UpdateFrameConnection, which keeps the engine's frame signal enabled only while some stage moves
 * and the resource is not paused. On each frame OnEngineDoFrame composes a small step onto the
 * stage's current matrix, so the matrix itself is the state of the animation. The
 * TextureEffectResource template supplies the access to textures and matrices for each concrete
 * effect class.
 */
#include <ozm_tavik/TextureEffectResource.h>

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoTexture.h>

#include <orvo/Effect.h>
#include <orvo/ParameterValue.h>

#include <base/MathUtil.h>

#include <cmath>

namespace tavik {
namespace {

// The offset lands in elements (0, 3) and (1, 3) of the matrix, which is where the scroll targets
// are compared later.
oxa::Matrix44 Translation(float u, float v)
{
    oxa::Matrix44 matrix;
    matrix.SetTranslation(oxa::Vector3(u, v, 0.0f));
    return matrix;
}

} // namespace

// --- The per-stage speeds.

TextureEffectBaseResource::UvUpdateSpeed::UvUpdateSpeed()
    : m_ScrollSpeedSlot(this, &UvUpdateSpeed::OnScrollSpeed),
      m_RotateSpeedSlot(this, &UvUpdateSpeed::OnRotateSpeed),
      m_ScrollFactorSlot(this, &UvUpdateSpeed::OnScrollFactor),
      m_RotateFactorSlot(this, &UvUpdateSpeed::OnRotateFactor)
{
}

// A value of another type is ignored and the last speed stays in force; the three handlers below
// treat their floats the same way.
void TextureEffectBaseResource::UvUpdateSpeed::OnScrollSpeed(Resource*, ozm_base::Any& value)
{
    if (const oxa::Vector3* speed = value.Get<oxa::Vector3>())
        m_ScrollSpeed = *speed;
}

void TextureEffectBaseResource::UvUpdateSpeed::OnRotateSpeed(Resource*, ozm_base::Any& value)
{
    if (const float* speed = value.Get<float>())
        m_RotateSpeed = *speed;
}

void TextureEffectBaseResource::UvUpdateSpeed::OnScrollFactor(Resource*, ozm_base::Any& value)
{
    if (const float* factor = value.Get<float>())
        m_ScrollFactor = *factor;
}

void TextureEffectBaseResource::UvUpdateSpeed::OnRotateFactor(Resource*, ozm_base::Any& value)
{
    if (const float* factor = value.Get<float>())
        m_RotateFactor = *factor;
}

// A connected speed slot counts as movement even while the speed is zero, because the interpolator
// may deliver a non-zero value at a later time. The factors are not consulted: a stage with a
// speed and a factor of 0 stands still but keeps its frame updates, so it moves again as soon as
// the factor rises.
bool TextureEffectBaseResource::UvUpdateSpeed::IsMoving() const
{
    return m_ScrollSpeedSlot.IsConnected() || m_RotateSpeedSlot.IsConnected() || m_ScrollSpeed.x != 0.0f ||
           m_ScrollSpeed.y != 0.0f || m_ScrollSpeed.z != 0.0f || m_RotateSpeed != 0.0f;
}

// --- The base.

const ozm_base::Class TextureEffectBaseResource::ms_class("tavik::TextureEffectBaseResource",
                                                          &PixelEffectResource::ms_class, 0, nullptr);

TextureEffectBaseResource::TextureEffectBaseResource(const char* name, orvo::Effect* effect)
    : PixelEffectResource(name, effect), m_FrameSlot(this, &TextureEffectBaseResource::OnEngineDoFrame)
{
}

TextureEffectBaseResource::~TextureEffectBaseResource()
{
    m_FrameSlot.Disconnect();
}

// Disabling the slot stops the updates at once, and m_Paused keeps UpdateFrameConnection from
// enabling it again if a speed is set during the pause. Speeds and matrices are kept.
void TextureEffectBaseResource::ResPause()
{
    PixelEffectResource::ResPause();
    m_Paused = true;
    m_FrameSlot.Disable();
}

// m_Paused must be cleared before UpdateFrameConnection, which would otherwise refuse to enable
// the slot. Time spent paused is not caught up here; motion goes on from the current matrix.
void TextureEffectBaseResource::ResResume()
{
    PixelEffectResource::ResResume();
    m_Paused = false;
    UpdateFrameConnection();
}

// The pointer leads into this resource's own array, so it is valid only while the resource lives;
// an index that is no stage gives null.
const TextureEffectBaseResource::UvUpdateSpeed* TextureEffectBaseResource::GetUvUpdateSpeed(uint32_t index) const
{
    return IsStage(index) ? &m_Speeds[index] : nullptr;
}

// Each link from the video to its texture may be missing; in that case the stage keeps the texture
// it has.
void TextureEffectBaseResource::SetVideo(uint32_t index, Video* video)
{
    VideoTexture* videoTexture = video ? video->Texture() : nullptr;
    TextureResource* texture = videoTexture ? videoTexture->Texture() : nullptr;
    if (texture && texture->Get())
        SetTexture(index, texture->Get());
    UpdateFrameConnection();
}

// Multiplying from the left makes the transform act on the result of the existing matrix. For
// example, scaling by 2 a stage that is offset by 0.25 gives an offset of 0.5, because the old
// offset is scaled too.
void TextureEffectBaseResource::ApplyAfter(uint32_t index, const oxa::Matrix44& transform)
{
    oxa::Matrix44 matrix;
    GetTexCoordMatrix(index, matrix);
    SetTexCoordMatrix(index, transform * matrix);
}

void TextureEffectBaseResource::UVTranslate(uint32_t index, float du, float dv)
{
    if (IsStage(index))
        ApplyAfter(index, Translation(du, dv));
    UpdateFrameConnection();
}

void TextureEffectBaseResource::UVScale(uint32_t index, float su, float sv)
{
    if (IsStage(index)) {
        oxa::Matrix44 scale;
        scale.SetScale(oxa::Vector3(su, sv, 1.0f));
        ApplyAfter(index, scale);
    }
    UpdateFrameConnection();
}

// Read from right to left, the product moves the centre to the origin, rotates, and moves it back,
// so the centre stays fixed. With 180 degrees around (0.5, 0.5), the point (0, 0) becomes (-0.5,
// -0.5), then (0.5, 0.5), and ends at (1, 1).
void TextureEffectBaseResource::UVRotate(uint32_t index, float degrees, float cu, float cv)
{
    if (IsStage(index)) {
        oxa::Matrix44 rotation;
        rotation.SetRotationZ(degrees * oxa::MATH_DEGREES_TO_RADIANS);
        ApplyAfter(index, Translation(cu, cv) * rotation * Translation(-cu, -cv));
    }
    UpdateFrameConnection();
}

// Only the matrix is reset; a stage with a speed carries on moving, now from the identity.
void TextureEffectBaseResource::UVReset(uint32_t index)
{
    if (IsStage(index))
        SetTexCoordMatrix(index, oxa::Matrix44::Identity);
    UpdateFrameConnection();
}

// The slot is disconnected first, so that an interpolator connected earlier cannot overwrite the
// fixed speed.
void TextureEffectBaseResource::SetUVScrollSpeed(uint32_t index, const oxa::Vector3& speed)
{
    if (IsStage(index)) {
        m_Speeds[index].m_ScrollSpeedSlot.Disconnect();
        m_Speeds[index].m_ScrollSpeed = speed;
    }
    UpdateFrameConnection();
}

// Passing null only detaches the current interpolator. The last speed it delivered stays, so a
// stage can go on scrolling until a fixed speed of zero is set.
void TextureEffectBaseResource::SetUVScrollSpeed(uint32_t index, Interpolator* interpolator)
{
    if (IsStage(index)) {
        UvUpdateSpeed& speed = m_Speeds[index];
        speed.m_ScrollSpeedSlot.Disconnect();
        if (interpolator)
            interpolator->InterpolatorValueSignal.Connect(speed.m_ScrollSpeedSlot);
    }
    UpdateFrameConnection();
}

void TextureEffectBaseResource::SetUVRotateSpeed(uint32_t index, float degreesPerSecond, float cu, float cv)
{
    if (IsStage(index)) {
        UvUpdateSpeed& speed = m_Speeds[index];
        speed.m_RotateSpeedSlot.Disconnect();
        speed.m_RotateSpeed = degreesPerSecond;
        speed.m_CenterU = cu;
        speed.m_CenterV = cv;
    }
    UpdateFrameConnection();
}

// The centre changes only together with a new interpolator; null detaches the old one and leaves
// both the last speed and the centre in place.
void TextureEffectBaseResource::SetUVRotateSpeed(uint32_t index, Interpolator* interpolator, float cu, float cv)
{
    if (IsStage(index)) {
        UvUpdateSpeed& speed = m_Speeds[index];
        speed.m_RotateSpeedSlot.Disconnect();
        if (interpolator) {
            interpolator->InterpolatorValueSignal.Connect(speed.m_RotateSpeedSlot);
            speed.m_CenterU = cu;
            speed.m_CenterV = cv;
        }
    }
    UpdateFrameConnection();
}

// The factor multiplies the speed on each frame and leaves the stored speed alone. After detaching
// with null, the last factor received still applies.
void TextureEffectBaseResource::ModulateUVScrollSpeed(uint32_t index, Interpolator* interpolator)
{
    if (IsStage(index)) {
        UvUpdateSpeed& speed = m_Speeds[index];
        speed.m_ScrollFactorSlot.Disconnect();
        if (interpolator)
            interpolator->InterpolatorValueSignal.Connect(speed.m_ScrollFactorSlot);
    }
    UpdateFrameConnection();
}

void TextureEffectBaseResource::ModulateUVRotateSpeed(uint32_t index, Interpolator* interpolator)
{
    if (IsStage(index)) {
        UvUpdateSpeed& speed = m_Speeds[index];
        speed.m_RotateFactorSlot.Disconnect();
        if (interpolator)
            interpolator->InterpolatorValueSignal.Connect(speed.m_RotateFactorSlot);
    }
    UpdateFrameConnection();
}

// Turns a target offset and a duration into a constant speed and leaves the stopping to
// OnEngineDoFrame. From an offset of 0.25 to a target of 1.0 in 500 ms the speed is 0.75 / 0.5 =
// 1.5 per second. The stage's scroll factor is not part of this sum, so the duration holds for a
// factor of 1.
void TextureEffectBaseResource::ScrollUvTo(uint32_t index, bool u, bool v, float targetU, float targetV,
                                           uint32_t durationMs)
{
    if (!IsStage(index)) {
        UpdateFrameConnection();
        return;
    }
    UvUpdateSpeed& speed = m_Speeds[index];
    oxa::Matrix44 matrix;
    GetTexCoordMatrix(index, matrix);
    // A duration of 0 arrives within the next frame.
    const float seconds = durationMs == 0 ? 0.001f : static_cast<float>(durationMs) * 0.001f;
    // Starting from the current speed lets an axis that was not asked for keep its own motion.
    oxa::Vector3 scroll = speed.m_ScrollSpeed;
    if (u) {
        speed.m_ScrollToU = true;
        speed.m_TargetU = targetU;
        scroll.x = (targetU - matrix(0, 3)) / seconds;
    }
    if (v) {
        speed.m_ScrollToV = true;
        speed.m_TargetV = targetV;
        scroll.y = (targetV - matrix(1, 3)) / seconds;
    }
    // Going through the setter also detaches a scroll interpolator, which would otherwise replace
    // the computed speed, and starts the frame updates.
    SetUVScrollSpeed(index, scroll);
}

// Must run after a change to speeds, slots or the pause state. The signal is connected only when
// first needed; afterwards the slot is merely enabled and disabled. The loop is bounded by
// kMaxStages as well as by the texture count, so it cannot run past m_Speeds.
void TextureEffectBaseResource::UpdateFrameConnection()
{
    bool moving = false;
    const uint32_t stages = GetNumberOfTextures();
    for (uint32_t i = 0; i < stages && i < kMaxStages; ++i)
        moving = moving || m_Speeds[i].IsMoving();
    if (moving && !m_FrameSlot.IsEnabled() && !m_Paused) {
        if (!m_FrameSlot.IsConnected())
            Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot, kFrameLevel, false);
        m_FrameSlot.Enable();
    } else if (!moving && m_FrameSlot.IsEnabled()) {
        m_FrameSlot.Disable();
    }
}

// Rotation is applied before scrolling, so this frame's scroll step is not turned by this frame's
// rotation. Steps scale with the elapsed time: at a scroll speed of 0.2 and a factor of 0.5, a
// frame of 100 ms moves the offset by 0.2 * 0.5 * 0.1 = 0.01.
void TextureEffectBaseResource::OnEngineDoFrame(uint32_t elapsedMs, uint32_t)
{
    const float t = static_cast<float>(elapsedMs) * 0.001f;
    const uint32_t stages = GetNumberOfTextures();
    for (uint32_t i = 0; i < stages && i < kMaxStages; ++i) {
        UvUpdateSpeed& speed = m_Speeds[i];
        const oxa::Vector3 s(speed.m_ScrollSpeed.x * speed.m_ScrollFactor,
                             speed.m_ScrollSpeed.y * speed.m_ScrollFactor,
                             speed.m_ScrollSpeed.z * speed.m_ScrollFactor);
        const float r = speed.m_RotateSpeed * speed.m_RotateFactor;
        if (r != 0.0f) {
            oxa::Matrix44 rotation;
            rotation.SetRotationZ(r * t * oxa::MATH_DEGREES_TO_RADIANS);
            ApplyAfter(i, Translation(speed.m_CenterU, speed.m_CenterV) * rotation *
                              Translation(-speed.m_CenterU, -speed.m_CenterV));
        }
        if (s.x != 0.0f || s.y != 0.0f || s.z != 0.0f)
            ApplyAfter(i, Translation(s.x * t, s.y * t));

        oxa::Matrix44 matrix;
        // Read after both steps, so the target is compared with the offset this frame has actually
        // reached.
        GetTexCoordMatrix(i, matrix);
        // A scroll towards larger values stops at or past its target, one
        // towards smaller values at or below it; either lands on it exactly.
        if (speed.m_ScrollToU) {
            const float at = matrix(0, 3);
            if ((s.x >= 0.0f && at >= speed.m_TargetU) || (s.x < 0.0f && at <= speed.m_TargetU)) {
                speed.m_ScrollToU = false;
                // Takes back the overshoot: at 1.02 with a target of 1.0 the correction is -0.02.
                // Zeroing the speed afterwards lets IsMoving turn false once nothing else moves
                // the stage.
                ApplyAfter(i, Translation(speed.m_TargetU - at, 0.0f));
                speed.m_ScrollSpeed.x = 0.0f;
            }
        }
        if (speed.m_ScrollToV) {
            // The matrix is fetched again because the U correction above may have rewritten it.
            GetTexCoordMatrix(i, matrix);
            const float at = matrix(1, 3);
            if ((s.y >= 0.0f && at >= speed.m_TargetV) || (s.y < 0.0f && at <= speed.m_TargetV)) {
                speed.m_ScrollToV = false;
                ApplyAfter(i, Translation(0.0f, speed.m_TargetV - at));
                speed.m_ScrollSpeed.y = 0.0f;
            }
        }
    }
    // A scroll that has just arrived may have been the last motion, in which case this switches
    // the frame updates off.
    UpdateFrameConnection();
}

// --- The typed resources.

template <class Traits>
void TextureEffectResource<Traits>::SetEffect(orvo::Effect* effect)
{
    // The typed pointer is set only for an exact class match. Another class leaves it null while
    // the base still holds the effect, so the material accessors can work even though the stage
    // accessors have nothing to act on.
    m_TypedEffect = effect && effect->GetClassID() == EffectType::kClassID ? static_cast<EffectType*>(effect) : nullptr;
    TextureEffectBaseResource::SetEffect(effect);
}

template <class Traits>
orvo::Texture* TextureEffectResource<Traits>::GetTexture(uint32_t index) const
{
    EffectType* effect = Typed(index);
    return effect ? effect->m_texture[index].Get() : nullptr;
}

template <class Traits>
void TextureEffectResource<Traits>::SetTexture(uint32_t index, orvo::Texture* texture)
{
    if (EffectType* effect = Typed(index))
        effect->m_texture[index].Set(texture);
}

// Falling back to the identity always gives the caller a defined matrix, so ApplyAfter can compose
// without a check of its own.
template <class Traits>
void TextureEffectResource<Traits>::GetTexCoordMatrix(uint32_t index, oxa::Matrix44& matrix) const
{
    EffectType* effect = Typed(index);
    matrix = effect ? Traits::Matrix(*effect, index).Get() : oxa::Matrix44::Identity;
}

template <class Traits>
void TextureEffectResource<Traits>::SetTexCoordMatrix(uint32_t index, const oxa::Matrix44& matrix)
{
    if (EffectType* effect = Typed(index))
        Traits::Matrix(*effect, index).Set(matrix);
}

template <class Traits>
void TextureEffectResource<Traits>::SetTexCoordMode(uint32_t index, uint32_t mode)
{
    if (EffectType* effect = Typed(index))
        effect->m_texCoordMode[index].Set(mode);
}

// Each alias needs its own class record, and these specialisations must come before the explicit
// instantiations below.
template <>
const ozm_base::Class TextureEffectResource_1Tex::ms_class("tavik::TextureEffectResource_1Tex",
                                                           &TextureEffectBaseResource::ms_class, 0, nullptr);
template <>
const ozm_base::Class TextureEffectResource_2Tex::ms_class("tavik::TextureEffectResource_2Tex",
                                                           &TextureEffectBaseResource::ms_class, 0, nullptr);
template <>
const ozm_base::Class TextureEffectResource_3Tex::ms_class("tavik::TextureEffectResource_3Tex",
                                                           &TextureEffectBaseResource::ms_class, 0, nullptr);
template <>
const ozm_base::Class TextureEffectResource_4Tex::ms_class("tavik::TextureEffectResource_4Tex",
                                                           &TextureEffectBaseResource::ms_class, 0, nullptr);
template <>
const ozm_base::Class ProjectorEffectResource::ms_class("tavik::ProjectorEffectResource",
                                                        &TextureEffectBaseResource::ms_class, 0, nullptr);

// The template's member bodies are in this source file, so other sources link against these
// instantiations. A further effect class needs a line here as well as its own ms_class.
template class TextureEffectResource<MultiTextureStages<ozm_shaderlib::EffectMultiTexture_1Texture>>;
template class TextureEffectResource<MultiTextureStages<ozm_shaderlib::EffectMultiTexture_2Texture>>;
template class TextureEffectResource<MultiTextureStages<ozm_shaderlib::EffectMultiTexture_3Texture>>;
template class TextureEffectResource<MultiTextureStages<ozm_shaderlib::EffectMultiTexture_4Texture>>;
template class TextureEffectResource<ProjectorStages>;

} // namespace tavik
