#pragma once

#include <ozm_ai_global/AiAmulet.h>

#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// A vision told by a voice-over. Other logic starts the sound (typically
// the begin block of the node's AiAmuletCmd); its end leads the effect out
// of its loop, and interrupting the loop stops it, at once or as soon as
// it has started.
class AiAmuletVoiceOver : public AiAmulet {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void OnExecuteFlashback() override;
    void OnInterpolatorFinished(tavik::Resource* interpolator) override;
    void InterruptLoopingEffect() override;

    virtual void OnSoundPlay(tavik::Resource* sound);
    virtual void OnSoundStop(tavik::Resource* sound);

    ResPtr& GetSound() { return m_sound; }
    void InterruptStartedVoiceOver();

    bool IsSoundStarted() const { return m_soundStarted; }
    bool IsStopPending() const { return m_stopPending; }

protected:
    // Clears what the voice-over kept of the effect that ended.
    void ForgetSound();

private:
    void OnDoFrameInterruptVoiceOver(uint32_t elapsedMs, uint32_t frame);

    ResPtr m_sound{"NULL"};
    bool m_soundStarted = false;
    bool m_stopPending = false;
};

} // namespace ai
