#pragma once

#include <volm/BlendingInfo.h>
#include <volm/Layer.h>

#include <memory>

namespace VOLM {

// A layer playing one animation on its own clock. Before its first
// animation it has no clock: its times are 0, it is not delta, and moving
// it does nothing.
class SimpleLayer : public Layer {
public:
    // Starts `layerAnim`'s animation over [start, end] at its start time;
    // any warp of an earlier clip is dropped. The rate is kept.
    void SetLayerAnim(const LayerAnim& layerAnim, float start, float end);

    Type GetType() const override { return SIMPLE; }
    void Advance(float dt) override;
    bool ClampToEnd(float& dt) override;
    void SetTimeScaleCoef(float rate) override { Clock().rate = rate; }
    void SetTimeWarping(const Warp01* warp) override { Clock().warp = warp; }
    float GetTime() const override { return m_Blending ? m_Blending->time : 0.0f; }
    float GetTime01() const override { return m_Blending ? m_Blending->progress : 0.0f; }
    float GetScaledTime() const override;
    float GetSubLayerTime(uint32_t) const override { return 0.0f; }
    void Loop() override;
    bool IsDelta() const override;
    void UndoAdvance() override;

    // Null before the first animation.
    const AnimBlendingInfo* GetClock() const { return m_Blending.get(); }
    Animation* GetAnimation() const { return m_Blending ? m_Blending->animation : nullptr; }

private:
    AnimBlendingInfo& Clock();

    std::unique_ptr<AnimBlendingInfo> m_Blending;
};

} // namespace VOLM
