/*
 * Computes a displacement track's value and its motion over a step by blending the playing layers
 * from the lowest up. Each bound entry remembers its previous value, and the difference from the
 * new one is its motion. Where several layers or sub-layers mix, Render takes the layers back and
 * replays the step in smaller pieces, adding up the motion of each. The start and end callbacks go
 * through the same Render path.
 */
#include <volm/AnimationData.h>
#include <volm/DisplacementMath.h>
#include <volm/Globals.h>
#include <volm/RenderTrackDisplacement.h>
#include <volm/SimpleLayer.h>
#include <volm/SyncLayer.h>

#include <cmath>

namespace VOLM {

namespace {

// The value of one bound entry at `time`, and its motion since the entry's
// previous value, which it then replaces.
void EntryValue(RenderTrackDisplacementValues& entry, float time, bool all, Displacement& d, Displacement& e)
{
    d = entry.previous;
    entry.track->ComputeValue(d, time, entry.positionHint, entry.rotationHint);
    // With all set, or on the first evaluation, there is no valid earlier value, so the motion is
    // the identity instead of a jump. Since previous is replaced on every call, an entry should be
    // evaluated once per pass.
    e = all || !entry.hasPrevious ? DisplacementMath::Identity() : DisplacementMath::Differential(entry.previous, d);
    entry.previous = d;
    entry.hasPrevious = true;
}

// d and e blended towards f and g at weight w.
void BlendInto(Displacement& d, Displacement& e, const Displacement& f, const Displacement& g, float w)
{
    d = DisplacementMath::Interpolate(d, f, w);
    e = DisplacementMath::Interpolate(e, g, w);
}

// Whether the present sub-layers of a sync layer that bind a track blend:
// two non-zero weights, or a zero weight below a non-zero one; the count
// stops at a full weight.
bool SubLayersBlend(const SyncLayer& sync, const RenderTrackDisplacement::Row& row)
{
    // The scan runs from the top down, because a full weight hides what lies below it. From bottom
    // to top, weights 0 and 0.5 blend, as the lowest value is taken whole whatever its weight;
    // weights 0 and 1 do not.
    int nonZero = 0;
    bool lastZero = false;
    const size_t count = std::min<size_t>(row.size(), sync.GetUsedSubLayers());
    for (size_t s = count; s-- > 0;) {
        const SyncBlendingInfo* record = sync.GetSubLayer(static_cast<uint32_t>(s));
        if (!record || !row[s].track)
            continue;
        lastZero = RenderTrack::IsZero(record->coef);
        if (!lastZero && ++nonZero >= 2)
            return true;
        if (RenderTrack::IsFull(record->coef))
            break;
    }
    return lastZero && nonZero > 0;
}

} // namespace

// A layer takes part only while it is playing and has a row of this track; otherwise the result is
// null.
Layer* RenderTrackDisplacement::Candidate(AnimationData* data, uint16_t index)
{
    Layer* layer = data->GetLayer(index);
    return layer && layer->playing && RowOf(index) ? layer : nullptr;
}

// Applies the same top-down weight test to whole layers, and also answers true as soon as one
// visited sync layer blends internally.
bool RenderTrackDisplacement::NeedsSubSampling(AnimationData* data)
{
    int nonZero = 0;
    bool lastZero = false;
    for (int i = data->GetUsedLayers() - 1; i >= 0; --i) {
        const Layer* layer = Candidate(data, static_cast<uint16_t>(i));
        if (!layer)
            continue;
        if (layer->GetType() == Layer::SYNC &&
            SubLayersBlend(static_cast<const SyncLayer&>(*layer), *RowOf(static_cast<uint16_t>(i))))
            return true;
        lastZero = IsZero(layer->coef);
        if (!lastZero && ++nonZero >= 2)
            return true;
        if (IsFull(layer->coef))
            break;
    }
    return lastZero && nonZero > 0;
}

void RenderTrackDisplacement::LayerValue(const Layer& layer, Row& row, bool all, Displacement& d,
                                         Displacement& e) const
{
    // These results stand when nothing is bound: the element keeps its current value and has no
    // motion.
    d = TypedElement()->GetValue();
    e = DisplacementMath::Identity();
    if (layer.GetType() == Layer::SIMPLE) {
        if (row[0].track)
            EntryValue(row[0], layer.GetTime(), all, d, e);
        return;
    }
    const auto& sync = static_cast<const SyncLayer&>(layer);
    const size_t count = std::min<size_t>(row.size(), sync.GetUsedSubLayers());
    bool first = true;
    for (size_t s = 0; s < count; ++s) {
        const SyncBlendingInfo* record = sync.GetSubLayer(static_cast<uint32_t>(s));
        if (!record || !row[s].track)
            continue;
        // The first bound sub-layer is the base of the blend, so its weight is not read; later
        // ones are mixed over it in order.
        if (first) {
            EntryValue(row[s], record->animInfo->time, all, d, e);
            first = false;
            continue;
        }
        Displacement f;
        Displacement g;
        EntryValue(row[s], record->animInfo->time, all, f, g);
        BlendInto(d, e, f, g, record->coef);
    }
}

// Only the final call does any work. A disabled element or the lack of a playing layer counts as
// handled and leaves the element as it was.
bool RenderTrackDisplacement::Render(TransformInterface*, AnimationData* data, bool all, bool final, float step,
                                     bool)
{
    if (!final)
        return false;
    TENormal_Displacement* element = TypedElement();
    if (!element->IsAnimEnable())
        return true;
    const uint16_t n = data->GetUsedLayers();
    uint16_t base = n;
    for (uint16_t i = 0; i < n && base == n; ++i)
        if (Candidate(data, i))
            base = i;
    if (base == n)
        return true;

    // A step of no time has nothing to sample; replaying it would only take
    // the layers back by their last advance.
    const bool subSample = step > 0.0f && NeedsSubSampling(data);
    float subStep = step;
    if (subSample) {
        // The layers arrive already advanced by the whole step. They must be taken back before the
        // loop advances them in pieces, or the step would count twice.
        for (uint16_t i = base; i < n; ++i)
            if (Layer* layer = Candidate(data, i))
                layer->UndoAdvance();
        const float delta = Globals::GetOverSamplingDelta();
        const float m = step / delta;
        const float maxSamples = Globals::GetMaxNumberOfSamples();
        // A step of 0.3 with delta 1/120 makes m 36; with a maximum of 10, 3.6 is rounded down to
        // 3 deltas, or 0.025, giving 12 passes. Rounding down keeps the sub-step a whole number of
        // deltas.
        subStep = maxSamples < m ? std::floor(m / maxSamples) * delta : delta;
    }

    float left = step;
    bool first = true;
    Displacement d;
    Displacement total = DisplacementMath::Identity();
    m_LastPasses = 0;
    // Without sub-sampling, last is already true and the single pass uses the layer times as they
    // stand.
    for (bool last = !subSample;; first = false) {
        ++m_LastPasses;
        if (subSample) {
            // The final pass takes whatever is left. The margin of 0.001 lets it absorb a tiny
            // remainder instead of spending another pass on it.
            if (subStep + 0.001f < left) {
                left -= subStep;
            } else {
                subStep = left;
                last = true;
            }
        }
        Layer* baseLayer = Candidate(data, base);
        if (subSample)
            baseLayer->Advance(subStep);
        Displacement e;
        // The lowest layer starts the blend whole; its coef plays no part here.
        LayerValue(*baseLayer, *RowOf(base), all, d, e);
        element->SetLayerValue(base, d);
        for (uint16_t i = base + 1; i < n; ++i) {
            Layer* layer = Candidate(data, i);
            if (!layer)
                continue;
            if (subSample)
                layer->Advance(subStep);
            Displacement f;
            Displacement g;
            LayerValue(*layer, *RowOf(i), all, f, g);
            element->SetLayerValue(i, f);
            BlendInto(d, e, f, g, layer->coef);
        }
        if (first) {
            total = e;
        } else {
            // The pass's movement is relative to the orientation reached so far, so it is rotated
            // by the total before being added. The position must come first, as the next line
            // changes that rotation.
            total.position = total.position + DisplacementMath::Rotate(e.position, total.rotation);
            total.rotation = total.rotation * e.rotation;
        }
        if (last)
            break;
    }
    // Written only after the last pass, because LayerValue falls back on the element's value and
    // should see the same one throughout. The value is that of the last pass, while the motion
    // covers them all.
    element->SetValue(d);
    element->SetDifferentialValue(total);
    return true;
}

// Gives a terminating element one last render over step, with motion measured from the previous
// values. The return value tells only whether this was the final call, not whether anything was
// rendered.
bool RenderTrackDisplacement::OnLayerEnded(TransformInterface* ti, AnimationData* data, bool final, float step)
{
    if (!final)
        return false;
    const TENormal_Displacement* element = TypedElement();
    if (element->IsAnimEnable() && element->ShouldTerminate())
        Render(ti, data, false, true, step, false);
    return true;
}

void RenderTrackDisplacement::OnLayerStarted(TransformInterface* ti, AnimationData* data)
{
    const TENormal_Displacement* element = TypedElement();
    // With all set and a step of 0, this places the element at its starting value in one pass and
    // reports no motion.
    if (element->IsAnimEnable() && element->ShouldBegin())
        Render(ti, data, true, true, 0.0f, false);
}

} // namespace VOLM
