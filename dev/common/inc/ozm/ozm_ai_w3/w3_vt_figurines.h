#pragma once

#include <ozm_ai_worldkit/NamedLookAt.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The two figurines of the vantrel puzzle. Called by its chord, a figurine
// comes down in view and either places a statue in its container or, after
// a delay, releases a flash; the right flash breaks the velth rock while the
// container stands away from the velth. Six lights show where the container
// and the statues are.
class w3_vt_figurines : public Ai {
public:
    static constexpr uint32_t kFigurines = 2;
    static constexpr uint32_t kLights = 3;
    // The flashes: right with the rock (it breaks), right without it, left
    // with it and left without it.
    enum Flash : uint32_t { FLASH_RIGHT_EXPLOSION = 0, FLASH_RIGHT_NO_ROCK = 1, FLASH_LEFT_ROCK = 2,
                            FLASH_LEFT_NO_ROCK = 3, kFlashes = 4 };

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // Called by the puzzle's manager.
    void SetInteractive(bool on);
    void LookAtFigurine(uint8_t figurine);

    // Probes.
    bool IsCallable(uint32_t figurine) const { return m_callable[figurine]; }
    bool IsRockBroken() const { return m_rockBroken; }
    bool IsStatueInContainer(uint32_t container) const { return m_statueInContainer[container]; }
    const Timer& GetFlashTimer() const { return m_flashTimer; }

    void OnLookAtEnd(const oxa::BasicString& name);
    void OnHautVideoLastFrame(tavik::Resource* video, uint32_t figurine);
    void OnBasArrivalLastFrame(tavik::Resource* video, uint32_t figurine);
    void OnBasReturnLastFrame(tavik::Resource* video, uint32_t figurine);
    void OnFlashLastFrame(tavik::Resource* video, uint32_t flash);
    void OnFlashTimer(Timer& timer);

private:
    // The panels out of view: the lower ones, the flashes, and the rock once
    // broken.
    void HidePanels();
    void ApplyContainerLights();
    void HideContainerLights();
    void StartFlashTimer();
    // The figurine has come down to its container.
    void PlaceStatueOrReturn(uint32_t figurine);
    void ShowFlash(Flash flash);

    ResPtr m_figurines_haut_panel[kFigurines];
    // [v] the descent of figurine v, [v + 2] its rest.
    ResPtr m_figurines_haut_panel_state[2 * kFigurines];
    ResPtr m_figurines_bas_panel[kFigurines];
    // [v][0] the arrival below, [v][1] the return.
    ResPtr m_figurines_bas_panel_state[kFigurines][2];
    uint8_t m_calledFigurine = 0;
    ResPtr m_is_bac_at_velth_variable;
    bool m_atVelth = false;
    ResPtr m_statue_in_container_variable[kFigurines];
    bool m_statueInContainer[kFigurines] = {};
    ResPtr m_velth_roc_is_broken_variable;
    bool m_rockBroken = false;
    ResPtr m_bac_light[kLights];
    ResPtr m_statue_in_bac_light[kLights];
    ResPtr m_flashPanel[kFlashes];
    ResPtr m_flashPanelState[kFlashes];
    ResPtr m_velth_panel;
    ResPtr m_velth_panel_state;
    uint32_t m_delay_before_flash = 1000;
    Timer m_flashTimer;
    bool m_callable[kFigurines] = {true, true};
    NamedLookAt m_lookAts;
};

} // namespace ai
