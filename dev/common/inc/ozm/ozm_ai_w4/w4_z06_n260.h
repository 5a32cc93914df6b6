#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The dream end: a full-screen video chosen by the final puzzle's state,
// then the node of that state.
class w4_z06_n260 : public Ai {
public:
    // The final puzzle's states that have a video and a node of their own.
    static constexpr uint32_t kStates = 3;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnFirstFrame(uint32_t step, uint32_t frame);
    void OnDreamEndVideoEnd(tavik::Resource* video);

    uint32_t GetFinalPuzzleState() const { return m_finalPuzzleState; }

private:
    ResPtr m_fullscreen_panel;
    ResPtr m_fullscreen_panel_state[kStates];
    ResPtr m_currentFullscreenState_variable;
    uint32_t m_worldToGo = 4;
    uint32_t m_zoneToGo = 6;
    uint32_t m_nodeToGo[kStates] = {260, 260, 260};
    uint32_t m_finalPuzzleState = 0;
};

} // namespace ai
