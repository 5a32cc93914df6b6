#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <ozm_base/Any.h>

#include <cstdint>

namespace tavik {
class Resource;
struct KeyEvent;
} // namespace tavik

namespace ai {

class AiAmuletManager;

// The amulet's vision effect: the game's other sounds and music fade out,
// the full-screen amulet after-effect comes on and four animation
// interpolators (fade, saturation, blur, vertex-colour intensity) drive it,
// and the derived class shows the vision itself. The fade interpolator is
// the master: its duration bounds the effect time and its finished signal
// ends the effect.
//
// A looping effect has three animations per interpolator: 0 the intro, 1
// the loop and 2 the outro. While it runs, the per-frame handler plays the
// interpolators itself so that it can cross-fade from one animation into
// the next; a one-shot effect just plays them once.
class AiAmulet : public Ai {
public:
    enum EffectState : uint32_t {
        STATE_IDLE = 0,
        STATE_INTRO = 1,
        STATE_BLENDING_IN = 2,
        STATE_LOOPING = 3,
        STATE_BLENDING_OUT = 4,
        STATE_OUTRO = 5,
        STATE_ONE_SHOT = 6,
    };

    // The input manager's identifier of the space bar, which interrupts.
    static constexpr uint32_t kInterruptKey = 48;
    // Sounds of this type go on playing through the vision.
    static constexpr uint32_t kKeptSoundType = 5;
    static constexpr uint32_t kFrameLevel = 5;
    static constexpr char kUseCountVariable[] = "global.state.personality_test.player_personality_Amulet";

    AiAmulet();
    AiAmulet(const AiAmulet&) = delete;
    AiAmulet& operator=(const AiAmulet&) = delete;
    ~AiAmulet() override;

    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // The effect's own slots, in this order after those of Ai.
    virtual void EndOfBlend(uint32_t animation);
    virtual void OnExecuteFlashback() = 0;
    virtual void OnLoopingTimer(Timer& timer);
    virtual void OnDoFrame(uint32_t elapsedMs, uint32_t frame);
    virtual void OnInterpolatorFinished(tavik::Resource* interpolator);
    virtual void OnKeyPress(const tavik::KeyEvent& key);
    virtual void InterruptEffect();
    virtual void InterruptLoopingEffect() = 0;

    void SetFadeInterpolator(const ResPtr& interpolator) { m_fadeInterpolator = interpolator; }
    void SetSaturationInterpolator(const ResPtr& interpolator) { m_saturationInterpolator = interpolator; }
    void SetBlurInterpolator(const ResPtr& interpolator) { m_blurInterpolator = interpolator; }
    void SetVertexColorIntensityInterpolator(const ResPtr& interpolator)
    {
        m_vertexColorIntensityInterpolator = interpolator;
    }
    ResPtr& GetFadeInterpolator() { return m_fadeInterpolator; }
    ResPtr& GetSaturationInterpolator() { return m_saturationInterpolator; }
    ResPtr& GetBlurInterpolator() { return m_blurInterpolator; }
    ResPtr& GetVertexColorIntensityInterpolator() { return m_vertexColorIntensityInterpolator; }

    bool IsLooping() const { return m_isLooping; }
    uint32_t GetTimeBeforeLoop() const { return m_timeBeforeLoop; }
    uint32_t GetTotalBlendTime() const { return m_totalBlendTime; }
    // The manager behind "global.amulet_manager"; raises when there is none.
    AiAmuletManager& GetAmuletManager();

    EffectState GetEffectState() const { return m_effectState; }
    uint32_t GetCurrentAnimation() const { return m_currentAnimation; }
    uint32_t GetTargetAnimation() const { return m_targetAnimation; }
    bool IsBlending() const { return m_blending; }
    uint32_t GetBlendTime() const { return m_blendTime; }
    uint32_t GetEffectTime() const { return m_effectTime; }
    bool IsInterruptPending() const { return m_interruptPending; }
    bool IsInterrupted() const { return m_interrupted; }
    uint32_t GetUseCount() const { return m_useCount; }

    // Sounds and music fade out, the after-effect comes on and the
    // interpolators start: looping effects in their intro, others once.
    void StartEffect();
    // A cross-fade from the running animation into the first
    // m_totalBlendTime milliseconds of `animation`.
    void StartBlend(uint32_t animation);
    // Emits the cross-fade's mix of the interpolator's value.
    void Blend(ResPtr& interpolator);
    void BlendAll();
    // Broadcasts the four values at the effect time.
    void EvaluateAll();
    void SetAllCurrentAnimIndex(uint32_t animation);
    void SetAllInterpolators(uint32_t time);
    void PlayInterpolators();
    void ResetInterpolators();
    void StopInterpolators();
    void ConnectInterpolators();

protected:
    // Visits the current node and listens for its flashback, once the
    // amulet has been found.
    void UpdateAmulet();
    void OnAmuletHasBeenFound();
    void EndFlashback();

    void OnFadeValueChanged(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnSaturationValueChanged(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnBlurValueChanged(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnVertexColorIntensityChanged(tavik::Resource* interpolator, ozm_base::Any& value);

    // Depth of field comes back after the vision when it was on before.
    void RestoreDepthOfField();

    // The ends of the vision shared by the classes that end it in the same
    // node: the after-effect goes off, the interpolators stop, the manager
    // hears of the end and depth of field comes back.
    void FinishEffect();
    // Outro or one-shot: the fade interpolator's end is the effect's end.
    bool IsEffectEnding() const;

    Timer m_loopTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    bool m_blending = false;
    uint32_t m_blendTime = 0;
    uint32_t m_targetAnimation = 1;
    uint32_t m_effectTime = 0;
    uint32_t m_currentAnimation = 0;
    ResPtr m_fadeInterpolator{"---"};
    ResPtr m_saturationInterpolator{"---"};
    ResPtr m_blurInterpolator{"---"};
    ResPtr m_vertexColorIntensityInterpolator{"---"};
    ResPtr m_amuletManager{"global.amulet_manager"};
    bool m_isLooping = false;
    uint32_t m_timeBeforeLoop = 1000;
    uint32_t m_totalBlendTime = 1000;
    bool m_visitOnActivate = true;
    bool m_depthOfFieldWasOn = false;
    EffectState m_effectState = STATE_IDLE;
    bool m_interruptPending = false;
    bool m_interrupted = false;
    uint32_t m_useCount = 0;
};

} // namespace ai
