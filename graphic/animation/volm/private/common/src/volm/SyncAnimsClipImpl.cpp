/*
 * Plays several animations together as the sub-layers of one slot, accepting only those with as
 * many instants as the first. The Apply methods install the sub-layers, derive a start time from
 * the blended duration and then call Start, which sets the layer's time, weight, scale and warp.
 * Weights come from the caller's list where it has an entry and from the clip otherwise. Serialize
 * writes whole columns, animations first, then weights, then flags, and Read takes them back in
 * that order.
 */
#include <volm/Animation.h>
#include <volm/AnimationData.h>
#include <volm/AnimationDescriptor.h>
#include <volm/Globals.h>
#include <volm/SyncAnimsClipImpl.h>
#include <volm/TrackValue.h>

#include <base/Serializer.h>

#include <string>

namespace VOLM {

namespace {

// A missing animation counts as having no instants.
size_t InstantCount(const Animation* animation)
{
    return animation ? animation->GetInstants().size() : 0;
}

} // namespace

// Animations that do not fit are left out without a report, and later ones move down. With 2, 3
// and 2 instants the second is dropped and the third becomes sub-layer 1, so list positions and
// sub-layer numbers can differ.
SyncAnimsClipImpl::SyncAnimsClipImpl(uint16_t layer, const AnimationList& animations, bool looping)
    : ClipImpl(layer, looping)
{
    if (animations.empty())
        return;
    const size_t reference = InstantCount(animations.front());
    for (Animation* animation : animations) {
        if (animation && InstantCount(animation) == reference)
            m_Animations.push_back(SubLayer{oxa::RefPtr<Animation>(animation)});
    }
}

float SyncAnimsClipImpl::GetBlending(uint32_t subLayer) const
{
    return subLayer < m_Animations.size() ? m_Animations[subLayer].blending : 0.0f;
}

bool SyncAnimsClipImpl::GetAdjustDuration(uint32_t subLayer) const
{
    return subLayer < m_Animations.size() && m_Animations[subLayer].adjustDuration;
}

Animation* SyncAnimsClipImpl::GetAnimation(uint32_t subLayer)
{
    return subLayer < m_Animations.size() ? m_Animations[subLayer].animation.Get() : nullptr;
}

void SyncAnimsClipImpl::SetBlending(uint32_t subLayer, float blending)
{
    if (subLayer < m_Animations.size())
        m_Animations[subLayer].blending = blending;
}

void SyncAnimsClipImpl::SetAdjustDuration(uint32_t subLayer, bool adjust)
{
    if (subLayer < m_Animations.size())
        m_Animations[subLayer].adjustDuration = adjust;
}

// The fallback is made per sub-layer, so a list shorter than the clip overrides only the first
// weights. The index must be below the number of sub-layers, since the stored weight is read
// without a check.
float SyncAnimsClipImpl::WeightOf(uint32_t subLayer, const oxa::Vector<float>* subBlendings) const
{
    if (subBlendings && subLayer < subBlendings->size())
        return (*subBlendings)[subLayer];
    return m_Animations[subLayer].blending;
}

// Folds the durations from the lowest sub-layer up. Durations 2 and 4 with weights 1 and 0.5 give
// 2, then 2 * 0.5 + 0.5 * 4 = 3. The fold starts from 0, so a first weight below 1 shortens the
// result. Sub-layers whose duration is not to be adjusted take no part, and a clip without
// sub-layers gives 0.
float SyncAnimsClipImpl::GetDuration(const oxa::Vector<float>* subBlendings) const
{
    float duration = 0.0f;
    for (uint32_t i = 0; i < m_Animations.size(); ++i) {
        const SubLayer& sub = m_Animations[i];
        if (!sub.animation || !sub.adjustDuration)
            continue;
        const float w = WeightOf(i, subBlendings);
        duration = duration * (1.0f - w) + w * sub.animation->GetDuration();
    }
    return duration;
}

void SyncAnimsClipImpl::InstallSubLayers(TransformInterface* ti, AnimationData* data, uint16_t slot,
                                         const oxa::Vector<float>* subBlendings) const
{
    for (uint32_t i = 0; i < m_Animations.size(); ++i) {
        SubLayerAnim sla;
        sla.layer = slot;
        sla.subLayer = static_cast<uint16_t>(i);
        sla.animation = m_Animations[i].animation.Get();
        // The weight is passed for sub-layer 0 as well, although SyncLayer::SetSubLayerAnim keeps
        // the one its record already has.
        sla.coef = WeightOf(i, subBlendings);
        sla.adjustDuration = m_Animations[i].adjustDuration;
        data->SetSubLayerAnim(ti, sla);
    }
}

// Needs the sub-layers installed first, because SyncLayer applies the scale and warp to its
// topmost record. The warp must follow the start, since SyncLayer::Start clears it.
void SyncAnimsClipImpl::Start(TransformInterface* ti, AnimationData* data, uint16_t slot, float coefficient,
                              float time) const
{
    data->SetLayer(ti, slot, time, coefficient);
    data->SetTimeScaleCoef(ti, slot, GetTimeScale());
    if (const Warp01* warp = GetTimeWarp())
        data->SetTimeWarping(ti, slot, warp);
}

void SyncAnimsClipImpl::ApplyTo(TransformInterface* ti, AnimationData* data, uint16_t slot, float coefficient,
                                const oxa::Vector<float>* subBlendings, float startTime) const
{
    InstallSubLayers(ti, data, slot, subBlendings);
    // Unlike a simple clip, a scale of exactly 0 keeps the start as given.
    const float start = GetTimeScale() < 0.0f ? GetDuration(subBlendings) - startTime : startTime;
    // Installing a sub-layer stops a SyncLayer, so the start has to come last.
    Start(ti, data, slot, coefficient, start);
}

void SyncAnimsClipImpl::ApplySyncTo(TransformInterface* ti, AnimationData* data, uint16_t slot, float coefficient,
                                    const oxa::Vector<float>* subBlendings, float time01, float offset) const
{
    InstallSubLayers(ti, data, slot, subBlendings);
    const float duration = GetDuration(subBlendings);
    // Here a scale of exactly 0 counts as backwards, unlike in ApplyTo. With duration 2, time01
    // 0.25 and offset 0.1, the start is 0.6 forwards and 1.4 backwards.
    const float start = GetTimeScale() > 0.0f ? offset + time01 * duration : (1.0f - time01) * duration - offset;
    Start(ti, data, slot, coefficient, start);
}

void SyncAnimsClipImpl::Serialize(oxa::Serializer& s, uint32_t version)
{
    ClipImpl::Serialize(s, version);
    if (s.IsReading()) {
        Read(s, version);
        return;
    }
    uint32_t count = static_cast<uint32_t>(m_Animations.size());
    TrackValue::SerializeField(s, "NbAnimations", count);
    for (const SubLayer& sub : m_Animations)
        AnimationDescriptor::SaveAnimation(s, sub.animation.Get());
    // Written as the version's reader expects them.
    if (version != 0) {
        for (SubLayer& sub : m_Animations)
            TrackValue::SerializeField(s, "SubBlending", sub.blending);
    }
    // Flags exist from version 11 on and weights from version 1 on; Read tests the same limits,
    // and the two must change together.
    if (version >= 11) {
        for (SubLayer& sub : m_Animations)
            TrackValue::SerializeField(s, "AdjustDuration", sub.adjustDuration);
    }
}

// Replaces the current sub-layers with those of the stream, applying the constructor's test on
// instants but reporting what it turns down.
void SyncAnimsClipImpl::Read(oxa::Serializer& s, uint32_t version)
{
    m_Animations.clear();
    uint32_t count = 0;
    TrackValue::SerializeField(s, "NbAnimations", count);

    // Every animation read is held at once, so that an error further on
    // lets go of all of them. The count comes from the file: the list grows
    // as animations arrive.
    oxa::Vector<oxa::RefPtr<Animation>> read;
    read.reserve(TrackValue::ReadReserve(s, count, sizeof(uint32_t)));
    for (uint32_t i = 0; i < count; ++i)
        read.push_back(oxa::RefPtr<Animation>(AnimationDescriptor::LoadAnimation(s)));

    // Remembers the verdict for each position in the stream, because the weights and flags that
    // follow are stored for rejected animations too.
    oxa::Vector<bool> accepted;
    accepted.reserve(read.size());
    std::string rejected;
    const size_t reference = read.empty() ? 0 : InstantCount(read.front().Get());
    for (const oxa::RefPtr<Animation>& animation : read) {
        const bool taken = animation && InstantCount(animation.Get()) == reference;
        accepted.push_back(taken);
        if (taken) {
            m_Animations.push_back(SubLayer{animation});
            continue;
        }
        rejected += "\nAnimation: ";
        rejected += animation ? animation->GetName().c_str() : "(none)";
        rejected += " - Nb Instants: " + std::to_string(InstantCount(animation.Get()));
    }

    // Every stored weight is read to keep the stream in step, but only those of accepted
    // animations are kept. If the second of three is rejected, weights 1, 0.5 and 0.25 leave
    // sub-layer 0 with 1 and sub-layer 1 with 0.25. Version 0 has no weights, so the sub-layers
    // keep their initial ones.
    if (version != 0) {
        size_t next = 0;
        for (uint32_t i = 0; i < count; ++i) {
            float blending = 1.0f;
            TrackValue::SerializeField(s, "SubBlending", blending);
            if (accepted[i])
                m_Animations[next++].blending = blending;
        }
    }
    if (version >= 11) {
        size_t next = 0;
        for (uint32_t i = 0; i < count; ++i) {
            bool adjust = true;
            TrackValue::SerializeField(s, "AdjustDuration", adjust);
            if (accepted[i])
                m_Animations[next++].adjustDuration = adjust;
        }
    }

    // Rejected animations do not fail the load: the warning comes once all fields are read, and
    // the clip keeps the rest.
    if (!rejected.empty()) {
        const std::string text("Unconsistent number of instants in clip\nDefault number of instants: " +
                       std::to_string(reference) + "\nThe following animations are not added to the clip.\n" +
                       rejected);
        Globals::ReportWarning(text.c_str());
    }
}

} // namespace VOLM
