/*
 * Runs the layer slots of one animated object. A slot owns a simple layer and a sync layer from
 * construction on, and m_Active points at the one in use, or is null. Starting a layer also binds
 * its animation in the render list, which turns the layers' state into the final pose. Animate
 * cuts the time into steps at the layer ends, reports these through the TransformInterface, whose
 * answer may start or loop layers here, and renders once at the end. A sync layer is filled by
 * SetSubLayerAnim first and then bound and started by SetLayer.
 */
#include <volm/Animation.h>
#include <volm/AnimationData.h>
#include <volm/Globals.h>
#include <volm/SimpleLayer.h>
#include <volm/SyncLayer.h>
#include <volm/TransformInterface.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace VOLM {

namespace {

// The most layer ends one advance answers per layer slot.
constexpr uint32_t kMostEndsPerLayer = 1024;

// Turns a null from a class's own operator new into bad_alloc, so the slot lists never hold null.
template <class T, class... Args>
std::unique_ptr<T> Make(Args&&... args)
{
    std::unique_ptr<T> made(new T(std::forward<Args>(args)...));
    if (!made)
        throw std::bad_alloc();
    return made;
}

// Zero for null, which lets a slot be emptied by setting a null animation without a special case.
float DurationOf(const Animation* animation) { return animation ? animation->GetDuration() : 0.0f; }

} // namespace

AnimationData::AnimationData(uint16_t layers, uint16_t maxSubLayers)
    : m_Active(layers, nullptr), m_LayerCount(layers), m_RenderList(Make<RenderTrackList>())
{
    m_SimpleLayers.reserve(layers);
    m_SyncLayers.reserve(layers);
    for (uint16_t i = 0; i < layers; ++i) {
        m_SimpleLayers.push_back(Make<SimpleLayer>());
        m_SyncLayers.push_back(Make<SyncLayer>(maxSubLayers));
    }
}

AnimationData::~AnimationData() = default;

void AnimationData::Init(TransformInterface* ti) { m_RenderList->Build(ti); }

// The slot is not checked here; callers compare it with m_LayerCount first.
SimpleLayer& AnimationData::RequestSimpleLayer(uint16_t slot)
{
    m_LayersChanged = true;
    SimpleLayer& layer = *m_SimpleLayers[slot];
    m_Active[slot] = &layer;
    return layer;
}

SyncLayer& AnimationData::RequestSyncLayer(uint16_t slot)
{
    m_LayersChanged = true;
    SyncLayer& layer = *m_SyncLayers[slot];
    // Leftovers go only when the slot switches over to its sync layer. One already active keeps
    // its sub-layers, so several SetSubLayerAnim calls add up.
    if (m_Active[slot] != &layer) {
        layer.Clear();
        m_Active[slot] = &layer;
    }
    return layer;
}

// m_UsedLayers is a count, not an index: slot 4 raises it to at least 5.
void AnimationData::RaiseUsedLayers(uint16_t slot) { m_UsedLayers = std::max<uint16_t>(m_UsedLayers, slot + 1); }

void AnimationData::SetLayerAnim(TransformInterface* ti, const LayerAnim& la, float start, float end)
{
    const uint16_t slot = la.layer;
    if (slot >= m_LayerCount)
        return;
    // Has to be read before RequestSimpleLayer, which makes the simple layer the active one.
    const bool wasCurrent = m_Active[slot] == m_SimpleLayers[slot].get();
    SimpleLayer& layer = RequestSimpleLayer(slot);
    // The same animation still running in the same layer keeps its
    // bindings; anything else is bound afresh.
    const bool keep = wasCurrent && layer.playing && layer.GetAnimation() == la.animation;
    if (keep)
        m_RenderList->ResetLayerHints(slot);
    else
        m_RenderList->OnLayerAnimationChanged(slot);
    layer.SetLayerAnim(la, start, end);
    if (!keep && la.animation)
        m_RenderList->BindAnimation(ti, slot, la.animation);
    layer.coef = la.blending;
    RaiseUsedLayers(slot);
    m_RenderList->OnLayerStarted(ti, this);
}

void AnimationData::SetLayerAnim(TransformInterface* ti, const LayerAnim& la)
{
    SetLayerAnim(ti, la, 0.0f, DurationOf(la.animation));
}

// Stores the sub-layer without binding or starting anything; that waits for SetLayer.
void AnimationData::SetSubLayerAnim(TransformInterface*, const SubLayerAnim& sla, float start, float end)
{
    if (sla.layer >= m_LayerCount)
        return;
    RequestSyncLayer(sla.layer).SetSubLayerAnim(sla, start, end);
}

void AnimationData::SetSubLayerAnim(TransformInterface* ti, const SubLayerAnim& sla)
{
    SetSubLayerAnim(ti, sla, 0.0f, DurationOf(sla.animation));
}

void AnimationData::SetLayer(TransformInterface* ti, uint16_t slot, float time, float coef)
{
    if (slot >= m_LayerCount)
        return;
    SyncLayer& layer = RequestSyncLayer(slot);
    m_RenderList->BindSyncLayer(ti, slot, layer);
    layer.coef = coef;
    RaiseUsedLayers(slot);
    layer.Start(time);
    m_RenderList->OnLayerStarted(ti, this);
}

// Starts the layer again from its loop point of view with the bindings it has; just the hints of
// the old position are reset.
void AnimationData::LoopLayer(TransformInterface* ti, uint16_t slot)
{
    Layer* layer = GetLayer(slot);
    if (!layer)
        return;
    layer->Loop();
    m_RenderList->ResetLayerHints(slot);
    m_RenderList->OnLayerStarted(ti, this);
}

void AnimationData::SetLayerCoef(const TransformInterface*, uint16_t slot, float coef)
{
    if (Layer* layer = GetLayer(slot))
        layer->coef = coef;
}

void AnimationData::SetTimeScaleCoef(const TransformInterface*, uint16_t slot, float rate)
{
    if (Layer* layer = GetLayer(slot))
        layer->SetTimeScaleCoef(rate);
}

void AnimationData::SetTimeWarping(const TransformInterface*, uint16_t slot, const Warp01* warp)
{
    if (Layer* layer = GetLayer(slot))
        layer->SetTimeWarping(warp);
}

void AnimationData::SetSubLayerCoef(const TransformInterface*, uint16_t slot, uint16_t subLayer, float coef)
{
    Layer* layer = GetLayer(slot);
    if (layer && layer->GetType() == Layer::SYNC)
        static_cast<SyncLayer*>(layer)->SetSubLayerCoef(subLayer, coef);
}

// Leaves the list untouched when the slot holds no sync layer, so a caller passing an empty one
// can tell by its staying empty.
void AnimationData::GetSubLayerCoefs(const TransformInterface*, uint16_t slot, oxa::Vector<float>& out) const
{
    const Layer* layer = GetLayer(slot);
    if (layer && layer->GetType() == Layer::SYNC)
        static_cast<const SyncLayer*>(layer)->GetSubLayerCoefs(out);
}

float AnimationData::GetTime(uint16_t slot) const
{
    const Layer* layer = GetLayer(slot);
    return layer ? layer->GetTime() : 0.0f;
}

float AnimationData::GetTime01(uint16_t slot) const
{
    const Layer* layer = GetLayer(slot);
    return layer ? layer->GetTime01() : 0.0f;
}

float AnimationData::GetScaledTime(uint16_t slot) const
{
    const Layer* layer = GetLayer(slot);
    return layer ? layer->GetScaledTime() : 0.0f;
}

float AnimationData::GetTime(uint16_t slot, uint32_t subLayer) const
{
    const Layer* layer = GetLayer(slot);
    return layer ? layer->GetSubLayerTime(subLayer) : 0.0f;
}

// Cuts dt down to whole multiples of the sampling delta and carries the rest to the next call.
// With a delta of 0.01, a dt of 0.025 and 0.007 left over, the sum 0.032 gives a dt of 0.03 and
// leaves 0.002. The flag tells Animate that this has been done, so a caller may clamp early and
// use the same dt itself.
void AnimationData::ClampTime(const TransformInterface*, float& dt)
{
    const float delta = Globals::GetOverSamplingDelta();
    float& remainder = m_RenderList->Remainder();
    const float t = dt + remainder;
    const float n = std::floor(t / delta);
    remainder = t - n * delta;
    dt = n * delta;
    m_TimeClamped = true;
}

void AnimationData::Animate(TransformInterface* ti, float dt)
{
    if ((m_UsedLayers == 0 && !m_LayersChanged) || m_LayerCount == 0) {
        m_TimeClamped = false;
        return;
    }
    if (!m_TimeClamped)
        ClampTime(ti, dt);
    if (m_RenderList->IsDirty())
        m_RenderList->Compact(m_UsedLayers);
    float step;
    // A layer of no length that is looped from its notification ends again
    // at once, without time passing: such ends are answered a bounded
    // number of times, then the advance stops instead of spinning. A clock
    // so fast (a huge time scale from a file) that it ends within steps too
    // small to use up dt is bounded likewise, by a number of ends far above
    // any real loop.
    uint32_t endsWithoutTime = 0;
    uint32_t ends = 0;
    const uint32_t mostEnds = kMostEndsPerLayer * std::max<uint32_t>(m_LayerCount, 1);
    // With a dt of 0.05 and a looped layer that ends after 0.02, the first turn advances by 0.02
    // and reports the end, and the second advances by the other 0.03, meets no end and leaves the
    // loop.
    for (;;) {
        step = dt;
        bool anyEnded = false;
        // A changed slot may lie above m_UsedLayers, so after a change the whole range is looked
        // at, and the count is then trimmed to the highest active slot.
        const uint16_t asked = m_LayersChanged ? m_LayerCount : m_UsedLayers;
        uint16_t highest = 0;
        for (uint16_t i = 0; i < asked; ++i) {
            if (Layer* layer = m_Active[i]) {
                // The step goes in by reference, so a layer can shorten it to its own end. The
                // advance waits for a second loop because the layers have to move by the same,
                // final step.
                anyEnded |= layer->ClampToEnd(step);
                highest = i + 1;
            }
        }
        m_UsedLayers = highest;
        m_LayersChanged = false;
        for (uint16_t i = 0; i < m_UsedLayers; ++i)
            if (Layer* layer = m_Active[i])
                layer->Advance(step);
        if (!anyEnded)
            break;
        m_RenderList->OnLayerEnded(ti, this, step);
        for (uint16_t i = 0; i < m_UsedLayers; ++i) {
            Layer* layer = m_Active[i];
            if (layer && layer->ended) {
                // Both flags are cleared before the callback, which may loop or restart this very
                // layer; clearing them afterwards would stop it again.
                layer->playing = false;
                layer->ended = false;
                ti->CurrentAnimationIsFinished(i);
            }
        }
        if (step <= 0.0f && ++endsWithoutTime > m_LayerCount)
            break;
        if (++ends > mostEnds)
            break;
        dt -= step;
    }
    // The callbacks may have bound or dropped animations since the first compaction.
    if (m_RenderList->IsDirty())
        m_RenderList->Compact(m_UsedLayers);
    m_RenderList->Render(ti, this, step);
    m_TimeClamped = false;
}

} // namespace VOLM
