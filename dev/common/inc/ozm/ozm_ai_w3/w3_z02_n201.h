#pragma once

#include <ozm_ai_global/AiRailBindVideo.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The handle of the trapdoor's bar, pulled along a cursor rail with the
// bar's video following it. Pulled to the end, it clears the trapdoor's
// lock, the unbarring and then the opening play, and the player goes on
// through the trapdoor; the way back out is refused meanwhile.
class w3_z02_n201 : public Ai {
public:
    static constexpr uint32_t kPulledVertex = 1;
    // The unbarring video's frames that follow the handle.
    static constexpr uint32_t kFirstBoundFrame = 1;
    static constexpr uint32_t kLastBoundFrame = 30;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsBarred() const { return m_barred; }

    void OnHandleClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnHandleAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnUnbarVideoEnd(tavik::Resource* video);
    void OnOpenVideoEnd(tavik::Resource* video);
    void OnExitSubnode(uint32_t& world, uint32_t& zone, uint32_t& node, uint32_t& refusals);

private:
    uint32_t m_destW = 3;
    uint32_t m_destZ = 2;
    uint32_t m_destN = 60;
    ResPtr m_handleRail;
    ResPtr m_handleRailHotspot;
    ResPtr m_unlockPanel;
    ResPtr m_unlockPanelState;
    ResPtr m_unlockPanelLastKF;
    ResPtr m_openPanelState;
    ResPtr m_z02_n060_traplock;
    AiRailBindVideo m_railBindVideo;
    bool m_barred = true;
};

} // namespace ai
