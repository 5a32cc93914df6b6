#pragma once

#include <ozm_ai_w4/BathysphereState.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The drain wheel by the bathysphere: grabbed by any of its four points and
// turned along that point's rail, it glides to fully open or shut when let
// go; a completed turn opens or closes the chamber's drain, changes the
// water level and plays the bathysphere view's transition.
class w4_z06_n110 : public Ai {
public:
    static constexpr uint32_t kViews = 2;
    static constexpr uint32_t kViewSlots = 11;
    static constexpr uint32_t kGrips = 4;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // The hand over a grip; the click itself goes to OnRailCursorClick.
    void OnGripHover(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRailCursorClick(tavik::Resource* hotspot, bool& handled, bool& stop, uint8_t grip);
    void OnRailMove(tavik::Resource* rail, float position, uint8_t grip);
    void OnRailRelease(tavik::Resource* rail, float position, uint8_t grip);
    void OnRailMoveToFinished(tavik::Resource* rail, uint8_t grip);
    void OnBathyVideoEnd(tavik::Resource* video);

    const BathysphereState& GetBathysphere() const { return m_bathysphere; }
    uint8_t GetBathyIndex() const { return m_bathyIndex; }

private:
    // The idle view of the current water level and drain.
    void ShowBathy();
    void ShowSlot(uint32_t slot);
    void EnableGrips(bool enable);

    BathysphereState m_bathysphere;
    ResPtr m_bathy[kViews];
    ResPtr m_bathy_states[kViews][kViewSlots];
    ResPtr m_engrenage;
    ResPtr m_engrenage_state[2];
    ResPtr m_porte;
    ResPtr m_porte_state;
    ResPtr m_roue_panel;
    ResPtr m_roue_panel_state;
    ResPtr m_roue_rail[kGrips];
    ResPtr m_roue_h[kGrips];
    ResPtr m_h_to_120;
    ResPtr m_h_to_060;
    ResPtr m_h_to_290;
    ResPtr m_h_to_300;
    ResPtr m_evacuation_sound;

    bool m_noIrrigation = true;
    uint8_t m_bathyIndex = 1;
};

} // namespace ai
