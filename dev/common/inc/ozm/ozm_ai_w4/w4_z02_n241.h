#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
struct MouseEvent;
} // namespace tavik

namespace ai {

// Node 241 of zone 2: the close-up of a chest whose door slides on a rail.
// Opened far enough, the door uncovers the way on to node 181; a back
// request (the second mouse button) returns to the node the chest is seen
// from, after the door's closing video when the door is open. Coming back
// from node 181 finds the door open. The door opens past three quarters of
// its rail and closes only below half-way.
class w4_z02_n241 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnRailCursorClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRailMove(tavik::Resource* rail, float x);
    void OnRailRelease(tavik::Resource* rail, float x);
    void OnBackRequest(uint32_t& world, uint32_t& zone, uint32_t& node, uint32_t& refusals);
    void OnMouseBack(const tavik::MouseEvent& event);
    void OnGoBackVideoEnd(tavik::Resource* video);

    bool IsDoorOpen() const { return m_doorOpen; }

private:
    void SetDoor(bool open);

    ResPtr m_chest_r;
    ResPtr m_chest_hs;
    ResPtr m_w4_z02_n242_hs;
    ResPtr m_chest_panel;
    ResPtr m_chest_panel_state;
    ResPtr m_chest_panel_state_kf;
    oxa::BasicString m_subnodeName;
    uint32_t m_goBackWorld = 4;
    uint32_t m_goBackZone = 2;
    uint32_t m_goBackNode = 240;
    bool m_doorOpen = false;
    uint32_t m_keyFrame = 1;
};

} // namespace ai
