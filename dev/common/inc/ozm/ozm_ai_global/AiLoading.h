#pragma once

#include <ozm_ai_tavik/AiFader.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace ai {

// Fades a loading icon in when a context change or resume is asked for and
// out again once the new node is active; never for world 6, and only at
// animation level 1.
class AiLoading : public Ai {
public:
    static constexpr uint32_t kMenuWorld = 6;
    static constexpr float kFadeSeconds = 0.5f;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    const ResPtr& GetIcon() const { return m_loadingIcon; }

private:
    void FadeInIcon(uint32_t world);
    void FadeOutIcon(uint32_t world);
    void OnRequestContextResume(uint32_t world, uint32_t zone, uint32_t node, bool& goAhead);
    void OnRequestContextChange(uint32_t world, uint32_t zone, uint32_t node, bool& goAhead, bool updateLastNode);
    void OnRequestContextResumeEnd(uint32_t world, uint32_t zone, uint32_t node);
    void OnNodeActivate(uint32_t world, uint32_t zone, uint32_t node);
    void OnEndOfCursorFade(ResPtr& resource);
    static bool Shows(uint32_t world);

    ResPtr m_loadingIcon;
    AiFader m_fader;
};

} // namespace ai
