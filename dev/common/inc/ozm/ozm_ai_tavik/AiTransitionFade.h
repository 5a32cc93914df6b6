#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ScreenEffect.h>

#include <cstdint>

namespace orvo {
class Texture;
}

namespace ai {

class InitStruct;

// The cross-fade between two nodes: when a change of node (or the resume of
// a paused one) is asked, a picture of the current view is grabbed, and once
// the next context is active that picture fades out over its live view. The
// player's input is off from the picture to the end of the fade. The global
// context holds the one instance.
class AiTransitionFade : public Ai, public LogicSingleton<AiTransitionFade> {
public:
    static constexpr char kInstanceName[] = "AiTransitionFade";
    static constexpr float kDefaultFadingTime = 250.0f;
    static Ai* Create();

    AiTransitionFade() = default;
    AiTransitionFade(const AiTransitionFade&) = default;
    AiTransitionFade& operator=(const AiTransitionFade&) = default;
    // Gives back the input it still holds off.
    ~AiTransitionFade() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // Whether the node resumed next stays hidden while the transition runs:
    // the menus ask it when the game they leave to is reloaded anyway.
    void HideResumedNode(bool hide) { m_hideResumedNode = hide; }
    bool IsHidingResumedNode() const { return m_hideResumedNode; }

    // Switch the cross-fade on a change request on and off; a fade under
    // way completes either way.
    void EnableFade();
    void DisableFade();

    // In milliseconds.
    float GetFadingTime() const { return m_fadingTime; }

private:
    void OnNewContextRequested(uint32_t world, uint32_t zone, uint32_t node);
    void OnRequestWithdrawn(uint32_t world, uint32_t zone, uint32_t node);
    void OnRequestContextResume(uint32_t world, uint32_t zone, uint32_t node, bool& resume);
    void OnPictureGrabbed(orvo::Texture* picture);
    void OnNewContextActivated(uint32_t world, uint32_t zone, uint32_t node);
    void OnNewContextPostActivate(uint32_t elapsed, uint32_t frame);
    void OnFadingFinished();
    void BeginFadingProcess();
    // Takes back the input disable the fade holds, if it holds one.
    void ReleaseInput();

    float m_fadingTime = kDefaultFadingTime;
    // A picture was grabbed: the fade holds one input disable until it ends.
    bool m_fading = false;
    // A picture was asked for and has not come yet.
    bool m_awaitingPicture = false;
    // The process under way was begun by a change request that has not
    // reached its activation yet.
    bool m_forPendingChange = false;
    bool m_hideResumedNode = false;
    // The fade was started and paused at once; it goes on at the next
    // activation a request arms.
    bool m_fadePaused = false;
};

} // namespace ai
