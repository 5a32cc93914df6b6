#pragma once

#include <volm/Animation.h>
#include <volm/ClipImpl.h>

#include <base/RefPtr.h>

namespace VOLM {

// A clip playing one animation.
class SimpleAnimClipImpl final : public ClipImpl {
public:
    // For reading: layer 0, not looping, no animation.
    SimpleAnimClipImpl() : ClipImpl(0, false) {}
    // Holds a counted reference to the animation, which may be null.
    SimpleAnimClipImpl(uint16_t layer, Animation* animation, bool looping);

    float GetBlending(uint32_t) const override { return 0.0f; }
    bool GetAdjustDuration(uint32_t) const override { return false; }
    void ApplyTo(TransformInterface* ti, AnimationData* data, uint16_t slot, float coefficient,
                 const oxa::Vector<float>* subBlendings, float startTime) const override;
    void ApplySyncTo(TransformInterface* ti, AnimationData* data, uint16_t slot, float coefficient,
                     const oxa::Vector<float>* subBlendings, float time01, float offset) const override;
    // The animation's duration; 0 without one.
    float GetDuration(const oxa::Vector<float>* subBlendings) const override;
    float GetDuration() const override { return GetDuration(nullptr); }
    uint32_t GetNbSubLayers() const override { return 0; }
    // The animation, whatever the index.
    Animation* GetAnimation(uint32_t) override;
    void SetBlending(uint32_t, float) override {}
    void SetAdjustDuration(uint32_t, bool) override {}
    Type GetType() const override { return SIMPLE; }
    // The shared settings, then the animation as an embedded object.
    void Serialize(oxa::Serializer& serializer, uint32_t version) override;

private:
    // Installs the animation from `startTime` seconds on its own clock.
    void Install(TransformInterface* ti, AnimationData* data, uint16_t slot, float coefficient,
                 float startTime) const;

    oxa::RefPtr<Animation> m_Animation;
};

} // namespace VOLM
