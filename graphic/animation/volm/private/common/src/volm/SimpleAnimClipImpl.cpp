/*
 * Plays a single animation on one layer slot. ApplyTo and ApplySyncTo work out where in the
 * animation to start, counting from the end when the time scale is not positive, and Install
 * passes the animation, weight, time scale and warp to the animation data.
 */
#include <volm/Animation.h>
#include <volm/AnimationData.h>
#include <volm/AnimationDescriptor.h>
#include <volm/SimpleAnimClipImpl.h>

#include <base/Serializer.h>

namespace VOLM {

SimpleAnimClipImpl::SimpleAnimClipImpl(uint16_t layer, Animation* animation, bool looping)
    : ClipImpl(layer, looping), m_Animation(animation)
{
}

float SimpleAnimClipImpl::GetDuration(const oxa::Vector<float>*) const
{
    return m_Animation ? m_Animation->GetDuration() : 0.0f;
}

Animation* SimpleAnimClipImpl::GetAnimation(uint32_t)
{
    return m_Animation.Get();
}

void SimpleAnimClipImpl::Install(TransformInterface* ti, AnimationData* data, uint16_t slot, float coefficient,
                                 float startTime) const
{
    LayerAnim la;
    la.layer = slot;
    la.animation = m_Animation.Get();
    la.startTime = startTime;
    la.blending = coefficient;
    // The animation goes in before the warp, because SimpleLayer::SetLayerAnim clears the warp of
    // its clock.
    data->SetLayerAnim(ti, la);
    data->SetTimeScaleCoef(ti, slot, GetTimeScale());
    if (const Warp01* warp = GetTimeWarp())
        data->SetTimeWarping(ti, slot, warp);
}

void SimpleAnimClipImpl::ApplyTo(TransformInterface* ti, AnimationData* data, uint16_t slot, float coefficient,
                                 const oxa::Vector<float>*, float startTime) const
{
    // A scale of exactly 0 counts as backwards: the start is measured from
    // the end.
    const float start = GetTimeScale() > 0.0f ? startTime : GetDuration() - startTime;
    Install(ti, data, slot, coefficient, start);
}

void SimpleAnimClipImpl::ApplySyncTo(TransformInterface* ti, AnimationData* data, uint16_t slot, float coefficient,
                                     const oxa::Vector<float>*, float time01, float offset) const
{
    const float duration = GetDuration();
    // With duration 4, time01 0.25 and offset 0.5, a forward clip starts at 1.5 and a backward one
    // at 2.5, the same distance from the other end.
    const float start = GetTimeScale() > 0.0f ? offset + duration * time01 : duration * (1.0f - time01) - offset;
    Install(ti, data, slot, coefficient, start);
}

void SimpleAnimClipImpl::Serialize(oxa::Serializer& s, uint32_t version)
{
    ClipImpl::Serialize(s, version);
    if (s.IsWriting()) {
        AnimationDescriptor::SaveAnimation(s, m_Animation.Get());
        return;
    }
    m_Animation = AnimationDescriptor::LoadAnimation(s);
}

} // namespace VOLM
