#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// A book of zone 4 opened by dragging: the cursor rail takes the opening
// video up to its half-open frame; the rail's last vertex opens the book,
// which plays on and leads to its close-up. Coming back from the close-up
// the book is first shown closing.
class w3_z04_n150 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsOpened() const { return m_opened; }

private:
    void OnBookHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRailControlPointChanged(tavik::Resource* rail, float position);
    void OnRailReleased(tavik::Resource* rail, float position);
    void OnRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnVideoLastFrame(tavik::Resource* video);
    void OnOpenedFrame(uint32_t ms, uint32_t frame);
    void OnCloseFrame(uint32_t ms, uint32_t frame);

    // Read from the init file, in its order.
    ResPtr m_book_panel;
    ResPtr m_book_panel_state_open;
    ResPtr m_book_panel_state_open_kf_half;
    ResPtr m_book_panel_state_close;
    ResPtr m_book_rail;
    ResPtr m_book_rail_hotspot;

    bool m_opened = false;
    uint32_t m_halfOpenFrame = 0;
};

} // namespace ai
