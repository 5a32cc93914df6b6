#pragma once

#include <ozm_ai_w6/AiOptions.h>

#include <ozm_ai_global/CheckboxHandler.h>
#include <ozm_ai_global/MenuElementZone.h>

#include <cstdint>

namespace ai {

// The game page: quick travel and subtitles, and the way into the help map
// of the world the player is in, behind a warning (or a notice when no game
// has been started).
class AiGameMenu : public AiOptions {
public:
    static Ai* Create();

    AiGameMenu() = default;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ApplyDefaults() override;

    void RefreshControls();

private:
    enum Switch : uint32_t { SWITCH_ZIP, SWITCH_SUBTITLES };

    void OnFrame(uint32_t timeStep, uint32_t frame);
    void OnZip(CheckboxHandler* box, bool value);
    void OnSubtitles(CheckboxHandler* box, bool value);
    void OnZoneClick(tavik::Resource* zone, bool& handled, bool& stop, uint32_t which);
    void OnHelpMap(tavik::Resource* button, bool& handled, bool& stop);
    void OnPopupAnswer(tavik::Resource* popup, uint32_t button);

    CheckboxHandler m_checkBoxZip;
    CheckboxHandler m_checkBoxSubtitles;
    ResPtr m_helpMapButton;
    ResPtr m_helpWarningPopup;
    ResPtr m_helpNogamePopup;
    MenuElementZone m_zones[3];
    uint32_t m_frameCounter = 0;
};

} // namespace ai
