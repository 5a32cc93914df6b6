#pragma once

#include <volm/Layer.h>
#include <volm/RenderTrackList.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>
#include <memory>

namespace VOLM {

class SimpleLayer;
class SyncLayer;
class TransformInterface;
class Warp01;

// The playing state of an animated object: a fixed number of layer slots,
// each playing one animation (its simple layer) or a synchronised group
// (its sync layer), and the render tracks that blend them into the object's
// elements. Time advances in whole over-sampling quanta, and stops at each
// layer end inside an advance so that the owner can react in time. Slots
// out of range are ignored, and queries of a slot without a layer answer 0.
class AnimationData {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    AnimationData(uint16_t layers, uint16_t maxSubLayers);
    ~AnimationData();
    AnimationData(const AnimationData&) = delete;
    AnimationData& operator=(const AnimationData&) = delete;

    // Builds the render tracks of the interface's elements; call once the
    // interface holds them all.
    void Init(TransformInterface* ti);

    // Plays the record's animation in its slot over [start, end] (null
    // stops the slot); the form without interval plays the whole animation.
    void SetLayerAnim(TransformInterface* ti, const LayerAnim& layerAnim, float start, float end);
    void SetLayerAnim(TransformInterface* ti, const LayerAnim& layerAnim);
    void SetSubLayerAnim(TransformInterface* ti, const SubLayerAnim& subLayerAnim, float start, float end);
    void SetSubLayerAnim(TransformInterface* ti, const SubLayerAnim& subLayerAnim);
    // Starts the slot's sync layer at `time` with the weight `coef`.
    void SetLayer(TransformInterface* ti, uint16_t slot, float time, float coef);
    void LoopLayer(TransformInterface* ti, uint16_t slot);

    void SetLayerCoef(const TransformInterface* ti, uint16_t slot, float coef);
    void SetTimeScaleCoef(const TransformInterface* ti, uint16_t slot, float rate);
    // Not owned: the warp must outlive its use.
    void SetTimeWarping(const TransformInterface* ti, uint16_t slot, const Warp01* warp);
    void SetSubLayerCoef(const TransformInterface* ti, uint16_t slot, uint16_t subLayer, float coef);
    void GetSubLayerCoefs(const TransformInterface* ti, uint16_t slot, oxa::Vector<float>& out) const;

    float GetTime(uint16_t slot) const;
    float GetTime01(uint16_t slot) const;
    float GetScaledTime(uint16_t slot) const;
    float GetTime(uint16_t slot, uint32_t subLayer) const;

    // Cuts dt to whole quanta, carrying the rest to the next call.
    void ClampTime(const TransformInterface* ti, float& dt);
    void Animate(TransformInterface* ti, float dt);

    // The layer in use in a slot; null for none or out of range.
    Layer* GetLayer(uint16_t slot) { return slot < m_Active.size() ? m_Active[slot] : nullptr; }
    const Layer* GetLayer(uint16_t slot) const { return slot < m_Active.size() ? m_Active[slot] : nullptr; }
    uint16_t GetUsedLayers() const { return m_UsedLayers; }
    uint16_t GetLayerCount() const { return m_LayerCount; }
    const RenderTrackList& GetRenderTracks() const { return *m_RenderList; }

private:
    SimpleLayer& RequestSimpleLayer(uint16_t slot);
    SyncLayer& RequestSyncLayer(uint16_t slot);
    void RaiseUsedLayers(uint16_t slot);

    oxa::Vector<Layer*> m_Active;
    uint16_t m_UsedLayers = 0;
    uint16_t m_LayerCount;
    bool m_LayersChanged = false;
    std::unique_ptr<RenderTrackList> m_RenderList;
    oxa::Vector<std::unique_ptr<SimpleLayer>> m_SimpleLayers;
    oxa::Vector<std::unique_ptr<SyncLayer>> m_SyncLayers;
    bool m_TimeClamped = false;
};

} // namespace VOLM
