#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <ozm_base/Object.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Water sounds while the player stirs interactive water: the view's turning
// is summed during the interaction and, at a fixed interval, picks the slow,
// medium or fast sound, or silence when nothing moved.
class AiSoundWater : public Ai {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    AiSoundWater();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnWaterEnter(tavik::Resource* water, bool& allowed, float& velocity);
    void OnWaterLeave(tavik::Resource* water);
    void OnEngineDoFrame(uint32_t deltaMs, uint32_t frameNumber);
    void OnTimerStart(Timer& timer);
    void PlaySound(ResPtr& sound);
    void StopSound();

    ResPtr m_soundWaterMin;
    ResPtr m_soundWaterMid;
    ResPtr m_soundWaterMax;
    float m_velocityMid = 400.0f;
    float m_velocityMax = 900.0f;
    uint32_t m_timeBeforeStartNewSound = 500;
    float m_movementSum = 0.0f;
    // Pauses with the context.
    Timer m_timer;
};

} // namespace ai
