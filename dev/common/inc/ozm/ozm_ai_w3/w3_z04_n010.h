#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

class AiUserControls;

// The rock ship's dock in zone 4: a button calls the ship. At exactly the
// right power at the dock the ship comes and carries the player to node 90;
// at any other power it shows its failed approach and the player stays.
// St Elmo's fire loops over the dock near the right power.
class w3_z04_n010 : public Ai {
public:
    // The power at which the ship comes, and those that light the elmos.
    static constexpr int8_t kGoodPower = 7;
    static constexpr int8_t kBothElmosPower = 5;
    static constexpr int8_t kOneElmoPower = 6;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    uint32_t GetLookAtModifier() const { return m_lookAtModifier; }

private:
    void OnBoutonClick(tavik::Resource* button, bool& handled, bool& stop);
    void OnEndOfLookAt(const oxa::BasicString& name);
    void OnRockshipVideoEnd(tavik::Resource* video);
    void ShowRockship(uint32_t which);
    void LoopElmo(uint32_t which);

    // Read from the init file, in its order.
    ResPtr m_hotspotTransit;
    ResPtr m_powerAtDock_variable;
    // 0: the failed call, 1: the ship that comes.
    ResPtr m_rockship_panel[2];
    ResPtr m_rockship_panel_video[2];
    ResPtr m_bouton_panel;
    ResPtr m_bouton_panel_video;
    ResPtr m_elmos_panel[2];
    ResPtr m_elmos_panel_video[2];
    float m_speedFactor = 0.5f;
    // Read and kept; nothing uses them.
    float m_keyRelativeTime = 0.1f;
    float m_keyRelativeValue = 0.1f;

    int8_t m_powerAtDock = 0;
    // Kept after its removal: the id of the last look-at that held the view.
    uint32_t m_lookAtModifier = 0;
    AiUserControls* m_userControls = nullptr;
};

} // namespace ai
