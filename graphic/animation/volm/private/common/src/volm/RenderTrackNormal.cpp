/*
 * Computes an element's value by blending its tracks over the playing layers. Render finds the
 * lowest layer that can still affect the result, gets each layer's value from LayerValue, stores
 * it on the element and folds it into a running value with BlendInto. For a synchronised layer,
 * LayerValue folds the sub-layers in the same way. The layer events reuse Render with a wider
 * choice of layers, for elements that ask for it.
 */
#include <volm/Animation.h>
#include <volm/AnimationData.h>
#include <volm/GlobalsEditor.h>
#include <volm/RenderTrackNormal.h>
#include <volm/SyncLayer.h>

namespace VOLM {

namespace {

// v blended with a layer's value x at weight w: delta layers add, the others
// interpolate.
void BlendInto(uint16_t& v, uint16_t x, float w, bool delta)
{
    // A whole number switches instead of mixing: weight 0.5 takes x, 0.49 keeps v. A delta layer
    // leaves v unchanged.
    if (!delta && w >= 0.5f)
        v = x;
}

template <class T>
void BlendInto(T& v, const T& x, float w, bool delta)
{
    // With v 10, x 4 and w 0.5, a delta layer gives 12 and any other gives 7.
    if (delta)
        v = v + x * w;
    else
        v = v + (x - v) * w;
}

void BlendInto(oxa::Quaternion& v, const oxa::Quaternion& x, float w, bool delta)
{
    oxa::Quaternion out;
    // The weight scales the angle of the delta rotation, which is then multiplied on the left of
    // v; swapping the factors would change the result.
    if (delta) {
        oxa::Vector3 axis;
        float angle;
        GlobalsEditor::ToAxisAngle(x, axis, angle);
        oxa::Quaternion part;
        GlobalsEditor::FromAxisAngle(part, axis, angle * w);
        out = part * v;
    } else {
        GlobalsEditor::SlerpShortestArc(out, v, x, w);
    }
    v = out;
}

bool IsDeltaAnimation(const AnimBlendingInfo& clock) { return clock.animation && clock.animation->IsDelta(); }

} // namespace

template <class T>
T RenderTrackNormal<T>::LayerValue(uint16_t index, const Layer& layer, Row& row) const
{
    // This stored value is the result when the layer binds no track.
    T x = this->TypedElement()->GetLayerValue(index);
    if (layer.GetType() == Layer::SIMPLE) {
        RenderTrackNormalValues<T>& entry = row[0];
        if (entry.track)
            entry.track->ComputeValue(x, layer.GetTime(), entry.keyHint);
        return x;
    }
    const auto& sync = static_cast<const SyncLayer&>(layer);
    const size_t count = std::min<size_t>(row.size(), sync.GetUsedSubLayers());
    auto record = [&](size_t s) { return row[s].track ? sync.GetSubLayer(static_cast<uint32_t>(s)) : nullptr; };
    // From the highest full-weight sub-layer that is not delta, else from
    // the lowest that binds a track.
    size_t first = count;
    // A full sub-layer that is not delta hides those below it. With weights 1, 1 and 0.5, all
    // bound and none delta, evaluation starts at the second and blends in the third at 0.5.
    for (size_t s = count; s-- > 0;) {
        const SyncBlendingInfo* r = record(s);
        if (r && RenderTrack::IsFull(r->coef) && !IsDeltaAnimation(*r->animInfo)) {
            first = s;
            break;
        }
    }
    if (first == count) {
        for (size_t s = 0; s < count && first == count; ++s)
            if (record(s))
                first = s;
    }
    if (first == count)
        return x;
    // The starting sub-layer is taken whole, whatever its weight.
    row[first].track->ComputeValue(x, record(first)->animInfo->time, row[first].keyHint);
    for (size_t s = first + 1; s < count; ++s) {
        if (const SyncBlendingInfo* r = record(s)) {
            T y = x;
            row[s].track->ComputeValue(y, r->animInfo->time, row[s].keyHint);
            BlendInto(x, y, r->coef, IsDeltaAnimation(*r->animInfo));
        }
    }
    return x;
}

template <class T>
bool RenderTrackNormal<T>::Render(TransformInterface*, AnimationData* data, bool all, bool, float, bool allLayers)
{
    TENormal<T>* element = this->TypedElement();
    if (!element->IsAnimEnable())
        return true;
    const int n = data->GetUsedLayers();
    auto candidate = [&](int i) -> Layer* {
        Layer* layer = data->GetLayer(static_cast<uint16_t>(i));
        return layer && layer->playing && this->RowOf(static_cast<uint16_t>(i)) ? layer : nullptr;
    };
    int base = -1;
    // Walking down from the top, the search ends at the first full layer that is not delta. With
    // weights 1, 0.5, 1 and 0.25 that is layer 2; with all or allLayers it goes on to layer 0, so
    // that the hidden layers' values are stored too.
    for (int i = n - 1; i >= 0; --i) {
        if (const Layer* layer = candidate(i)) {
            base = i;
            if (!all && !allLayers && RenderTrack::IsFull(layer->coef) && !layer->IsDelta())
                break;
        }
    }
    // With no playing layer that has a row, the element keeps the value it had.
    if (base < 0)
        return true;
    // The rest value counts only under a base of partial weight; a full base replaces it and is
    // not blended a second time.
    T v = m_RestValue;
    int from = base;
    if (const Layer* layer = candidate(base); RenderTrack::IsFull(layer->coef)) {
        v = LayerValue(static_cast<uint16_t>(base), *layer, *this->RowOf(static_cast<uint16_t>(base)));
        element->SetLayerValue(static_cast<uint16_t>(base), v);
        from = base + 1;
    }
    for (int i = from; i < n; ++i) {
        const Layer* layer = candidate(i);
        if (!layer || (RenderTrack::IsZero(layer->coef) && !all))
            continue;
        const T x = LayerValue(static_cast<uint16_t>(i), *layer, *this->RowOf(static_cast<uint16_t>(i)));
        element->SetLayerValue(static_cast<uint16_t>(i), x);
        BlendInto(v, x, layer->coef, layer->IsDelta());
    }
    element->SetValue(v);
    return true;
}

template <class T>
bool RenderTrackNormal<T>::OnLayerEnded(TransformInterface* ti, AnimationData* data, bool final, float step)
{
    const TENormal<T>* element = this->TypedElement();
    // allLayers also evaluates the layers hidden under a full one, but those of zero weight are
    // still skipped.
    if (element->IsAnimEnable() && element->ShouldTerminate())
        Render(ti, data, false, final, step, true);
    return true;
}

template <class T>
void RenderTrackNormal<T>::OnLayerStarted(TransformInterface* ti, AnimationData* data)
{
    const TENormal<T>* element = this->TypedElement();
    // Passing all includes layers of zero weight, so a layer that starts faded out gets its value
    // stored.
    if (element->IsAnimEnable() && element->ShouldBegin())
        Render(ti, data, true, false, 0.0f, false);
}

// The template members are defined in this file, so a further value type needs its own
// instantiation here.
template class RenderTrackNormal<uint16_t>;
template class RenderTrackNormal<float>;
template class RenderTrackNormal<oxa::Vector3>;
template class RenderTrackNormal<oxa::Quaternion>;

} // namespace VOLM
