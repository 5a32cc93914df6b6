#pragma once

#include <ozm_ai_worldkit/OwnedTransition.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The linking book of zone 1. Its cover is dragged open along a cursor rail,
// the opening video following up to its key frame; let go early it falls
// shut, dragged to the end it opens for the rest of the visit and its page
// loops a fly-by. A click on the page shows the fly-by full screen, records
// the personality test's answer and flies the player to world 1 through the
// node's one transition, which a new click replaces and deactivation ends.
class w3_z01_n271 : public Ai {
public:
    static constexpr uint32_t kLinkCursorState = 10;
    static constexpr const char* kPersonalityVariable =
        "global.state.personality_test.player_personalityLB_w3_z01_n271_Welkmoor";
    static constexpr uint32_t kDestWorld = 1;
    static constexpr uint32_t kDestZone = 6;
    static constexpr uint32_t kDestNode = 10;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsBookOpen() const { return m_bookOpen; }
    const Transition* GetTransition() const { return m_transition.Get(); }

    void OnBookHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnBookMoved(tavik::Resource* rail, float position);
    void OnBookAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnBookReleased(tavik::Resource* rail, float position);
    void OnBookVideoEnd(tavik::Resource* video);
    void OnLinkClick(tavik::Resource* hotspot, bool& handled, bool& stop);

private:
    ResPtr m_rail_book;
    ResPtr m_hotspotRailBook;
    ResPtr m_linking_book_panel;
    ResPtr m_flyby_panel;
    ResPtr m_flyby_fullscreen_panel;
    ResPtr m_linking_book_panel_state;
    ResPtr m_flyby_panel_state;
    ResPtr m_flyby_fullscreen_panel_state;
    ResPtr m_linking_book_panel_state_kf;
    ResPtr m_h_to_w1_z06_n010;
    OwnedTransition m_transition;
    bool m_bookOpen = false;
    uint32_t m_book_kf_frame = 0;
};

} // namespace ai
