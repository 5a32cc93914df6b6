#pragma once

#include <volm/Animation.h>
#include <volm/ClipImpl.h>

#include <base/RefPtr.h>

namespace VOLM {

// A clip playing a group of animations on one synchronised clock, each in a
// sub-layer with its weight and its adjust-duration flag. The animations all
// carry the same number of instants. Sub-layer indices past the animations
// answer 0, false or null and are not written.
class SyncAnimsClipImpl final : public ClipImpl {
public:
    using AnimationList = oxa::Vector<Animation*>;

    // For reading: layer 0, not looping, no animation.
    SyncAnimsClipImpl() : ClipImpl(0, false) {}
    // Takes, with weight 1 and adjusting its duration, every animation
    // (not null) with the instant count of the first; the others are left
    // out.
    SyncAnimsClipImpl(uint16_t layer, const AnimationList& animations, bool looping);

    float GetBlending(uint32_t subLayer) const override;
    bool GetAdjustDuration(uint32_t subLayer) const override;
    void ApplyTo(TransformInterface* ti, AnimationData* data, uint16_t slot, float coefficient,
                 const oxa::Vector<float>* subBlendings, float startTime) const override;
    void ApplySyncTo(TransformInterface* ti, AnimationData* data, uint16_t slot, float coefficient,
                     const oxa::Vector<float>* subBlendings, float time01, float offset) const override;
    // The synchronised duration: the durations that adjust, blended in
    // order with the weights (null: the clip's own).
    float GetDuration(const oxa::Vector<float>* subBlendings) const override;
    float GetDuration() const override { return GetDuration(nullptr); }
    uint32_t GetNbSubLayers() const override { return static_cast<uint32_t>(m_Animations.size()); }
    Animation* GetAnimation(uint32_t subLayer) override;
    void SetBlending(uint32_t subLayer, float blending) override;
    void SetAdjustDuration(uint32_t subLayer, bool adjust) override;
    Type GetType() const override { return SYNC; }
    // The shared settings, then "NbAnimations", the animations, their
    // weights (from version 1) and their flags (from version 11). Read
    // animations of another instant count are left out with a warning.
    void Serialize(oxa::Serializer& serializer, uint32_t version) override;

private:
    struct SubLayer {
        oxa::RefPtr<Animation> animation;
        float blending = 1.0f;
        bool adjustDuration = true;
    };

    // The weight of a sub-layer: from `subBlendings` when given and long
    // enough, else the clip's own.
    float WeightOf(uint32_t subLayer, const oxa::Vector<float>* subBlendings) const;
    // Installs every animation in its sub-layer of the slot.
    void InstallSubLayers(TransformInterface* ti, AnimationData* data, uint16_t slot,
                          const oxa::Vector<float>* subBlendings) const;
    void Start(TransformInterface* ti, AnimationData* data, uint16_t slot, float coefficient, float time) const;
    void Read(oxa::Serializer& serializer, uint32_t version);

    oxa::Vector<SubLayer> m_Animations;
};

} // namespace VOLM
