#pragma once

#include <volm/BlendingInfo.h>
#include <volm/Layer.h>
#include <volm/Warp.h>

#include <base/ContainerAllocator.h>

#include <cstdint>
#include <memory>

namespace VOLM {

// One sub-layer of a sync layer: the synchronised clock up to this
// sub-layer, and the clock of its own animation, warped so that the
// animation's instants land on the synchronised positions.
class SyncBlendingInfo : public BlendingInfo {
public:
    // Null until the sub-layer first gets an animation.
    std::unique_ptr<AnimBlendingInfo> animInfo;
    float coef = 1.0f;
    bool adjustDuration = true;
    // Per instant: First its own position in the animation, Second its
    // synchronised position.
    LinearWarp01 instantWarp;
    // Per instant: the synchronised position, blended up to this sub-layer.
    oxa::Vector<float> keys;
};

// A layer playing several animations on one synchronised clock, the clock of
// its top sub-layer. The synchronisation is recomputed lazily, from the
// lowest sub-layer changed, at the next operation that needs it. Without any
// sub-layer the layer moves nothing, answers 0 and reaches no end.
class SyncLayer : public Layer {
public:
    explicit SyncLayer(uint16_t maxSubLayers);

    // Forgets every sub-layer; the records are kept for reuse.
    void Clear();
    // Sets or (without animation) clears a sub-layer; its animation clock
    // runs over [start, end]. A sub-layer index at or past the maximum is
    // ignored.
    void SetSubLayerAnim(const SubLayerAnim& subLayerAnim, float start, float end);
    // Starts playing at `time` on the synchronised clock.
    void Start(float time);
    void SetSubLayerCoef(uint16_t subLayer, float coef);
    // Appends the weight of every sub-layer, 0 for an empty one.
    void GetSubLayerCoefs(oxa::Vector<float>& out) const;

    Type GetType() const override { return SYNC; }
    void Advance(float dt) override;
    bool ClampToEnd(float& dt) override;
    void SetTimeScaleCoef(float rate) override;
    void SetTimeWarping(const Warp01* warp) override;
    float GetTime() const override;
    float GetTime01() const override;
    float GetScaledTime() const override;
    float GetSubLayerTime(uint32_t subLayer) const override;
    void Loop() override;
    bool IsDelta() const override;
    void UndoAdvance() override;

    uint16_t GetMaxSubLayers() const { return m_MaxSubLayers; }
    uint16_t GetUsedSubLayers() const { return m_UsedSubLayers; }
    // The record of a present sub-layer; null for an absent one or an index
    // out of range.
    const SyncBlendingInfo* GetSubLayer(uint32_t subLayer) const
    {
        return subLayer < m_Current.size() ? m_Current[subLayer] : nullptr;
    }

private:
    void Resync();
    void ResyncIfDirty()
    {
        if (m_Dirty)
            Resync();
    }
    // The top record, or null when no sub-layer is present.
    SyncBlendingInfo* Top() const;
    // Hands the top clock's progress down to every sub-layer; a restart
    // also makes their previous times the current ones.
    void Propagate(bool restart);

    uint16_t m_FirstDirty = 0;
    bool m_Dirty = false;
    oxa::Vector<SyncBlendingInfo*> m_Current;
    oxa::Vector<std::unique_ptr<SyncBlendingInfo>> m_Owned;
    uint16_t m_MaxSubLayers;
    uint16_t m_UsedSubLayers = 0;
};

} // namespace VOLM
