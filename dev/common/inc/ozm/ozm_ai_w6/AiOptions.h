#pragma once

#include <ozm_ai_global/WidgetTransitionFade.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The frame every option page shares: OK back to the main menu, Default
// behind a confirmation popup, and the four tabs between the pages. The
// options live in the options service; the pages only show and change them.
class AiOptions : public Ai {
public:
    AiOptions() = default;
    AiOptions(const AiOptions&) = delete;
    AiOptions& operator=(const AiOptions&) = delete;

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    virtual void OnOkButtonPress(tavik::Resource* button, bool& handled, bool& stop);
    virtual void OnDefaultButtonPress(tavik::Resource* button, bool& handled, bool& stop);
    virtual void OnCursorButtonPress(tavik::Resource* button, bool& handled, bool& stop);
    virtual void OnGraphicButtonPress(tavik::Resource* button, bool& handled, bool& stop);
    virtual void OnGameButtonPress(tavik::Resource* button, bool& handled, bool& stop);
    virtual void OnSoundButtonPress(tavik::Resource* button, bool& handled, bool& stop);
    // Restores the page's options to the service's defaults and shows them.
    virtual void ApplyDefaults() = 0;

    const ResPtr& GetOkButton() const { return m_okButton; }
    const ResPtr& GetDefaultButton() const { return m_defaultButton; }
    const ResPtr& GetDefaultPopup() const { return m_defaultPopup; }

protected:
    // The game's interface bar stays out of the menus.
    static void HideInterfaceBar();

    ResPtr m_okButton;
    ResPtr m_defaultButton;
    ResPtr m_defaultPopup;
    ResPtr m_defaultButtonReset;
    ResPtr m_defaultButtonCancel;
    ResPtr m_defaultButtonResetSound;
    ResPtr m_defaultButtonCancelSound;
    ResPtr m_background;
    ResPtr m_backgroundState;
    ResPtr m_cursorButton;
    ResPtr m_soundButton;
    ResPtr m_graphicButton;
    ResPtr m_gameButton;
    WidgetTransitionFade m_widgetTransitionFade;

private:
    void OnDefaultPopup(tavik::Resource* popup, uint32_t button);
    void OnFirstFrame(uint32_t timeStep, uint32_t frame);
    void OnResetPress(tavik::Resource* button, bool& handled, bool& stop);
    void OnCancelPress(tavik::Resource* button, bool& handled, bool& stop);
    // A tab's press: nothing on the page shown, else every tab released, the
    // pressed one held and its page loaded.
    void GoToTab(tavik::Resource* button, bool& handled, bool& stop, uint32_t page);
};

} // namespace ai
