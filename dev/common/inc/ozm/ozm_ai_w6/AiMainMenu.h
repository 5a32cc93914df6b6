#pragma once

#include <ozm_ai_global/WidgetTransitionFade.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_base/Any.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The main menu, menu page 0: save, load, resume, new game, options,
// credits and quit. Buttons that cannot be used are greyed; quitting or
// starting anew with unsaved progress asks first, and a new game starts
// behind a fade to black.
class AiMainMenu : public Ai {
public:
    static Ai* Create();

    // The buttons, in the order they are enabled, disabled and hidden
    // together.
    enum Button : uint32_t { SAVE, LOAD, RESUME, NEW_GAME, OPTIONS, CREDITS, QUIT, BUTTON_COUNT };

    AiMainMenu() = default;
    AiMainMenu(const AiMainMenu&) = delete;
    AiMainMenu& operator=(const AiMainMenu&) = delete;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    const ResPtr& GetButton(Button button) const { return m_buttons[button]; }
    const WidgetTransitionFade& GetTransitionFade() const { return m_widgetTransitionFade; }

private:
    // A press on a button disables its own connection, so that a second
    // press while its page loads does nothing until the next activation.
    void OnSavePress(tavik::Resource* button, bool& handled, bool& stop);
    void OnLoadPress(tavik::Resource* button, bool& handled, bool& stop);
    void OnResumePress(tavik::Resource* button, bool& handled, bool& stop);
    void OnNewGamePress(tavik::Resource* button, bool& handled, bool& stop);
    void OnOptionsPress(tavik::Resource* button, bool& handled, bool& stop);
    void OnCreditsPress(tavik::Resource* button, bool& handled, bool& stop);
    void OnQuitPress(tavik::Resource* button, bool& handled, bool& stop);
    void OnQuitPopup(tavik::Resource* popup, uint32_t button);
    void OnSaveFirstPopup(tavik::Resource* popup, uint32_t button);
    void OnFade(tavik::Resource* interpolator, ozm_base::Any& value);

    // The press of a button that leaves for another page: its connection
    // off, the hand's action, the static controls, the pressed look.
    void LeaveBy(Button button, void (AiMainMenu::*handler)(tavik::Resource*, bool&, bool&));
    void StartNewGame();

    ResPtr m_interfaceBar;
    ResPtr m_buttons[BUTTON_COUNT];
    ResPtr m_quitPopup;
    ResPtr m_background;
    ResPtr m_backgroundState;
    uint32_t m_saveGameNode[3] = {6, 6, 21};
    uint32_t m_loadGameNode[3] = {6, 6, 31};
    ResPtr m_fadeInterpolator;
    ResPtr m_blackCanvas;
    ResPtr m_saveFirstPopup;
    WidgetTransitionFade m_widgetTransitionFade;
};

} // namespace ai
