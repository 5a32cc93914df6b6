#pragma once

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/IOError.h>
#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>
#include <map>
#include <memory>

namespace tavik {
class Resource;
class TextureResource;
} // namespace tavik

namespace ai {

class AiPopupContextualHandler;

// The behaviour of one active popup button: the hand's button pose over it,
// and the menu sounds of its cursor entering and of its press. Its
// connections go with it.
class PopupButtonHandler : public Ai {
public:
    PopupButtonHandler(AiPopupContextualHandler& popups, uint32_t kind) : m_popups(popups), m_kind(kind) {}
    PopupButtonHandler(const PopupButtonHandler&) = delete;
    PopupButtonHandler& operator=(const PopupButtonHandler&) = delete;

    void Attach(ResPtr& button);
    uint32_t GetKind() const { return m_kind; }

private:
    void OnPress(tavik::Resource* button, bool& handled, bool& stop);
    void OnEnter(tavik::Resource* button);

    AiPopupContextualHandler& m_popups;
    uint32_t m_kind;
};

// The behaviour of the game's popup widgets: the hand over their buttons,
// the menu sounds, and the dialog that reports a failed file operation.
class AiPopupContextualHandler : public Ai, public LogicSingleton<AiPopupContextualHandler> {
public:
    static constexpr char kInstanceName[] = "AiPopupContextualHandler";
    static Ai* Create();

    using ErrorPopupOkSignal = oxa::Signal<oxa::DescArg0<void>, 1>;

    AiPopupContextualHandler();
    AiPopupContextualHandler(const AiPopupContextualHandler&) = delete;
    AiPopupContextualHandler& operator=(const AiPopupContextualHandler&) = delete;
    ~AiPopupContextualHandler() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void PlayMouseOverSound() { PlaySound(m_mouseOverSound); }
    void PlaySelectSound() { PlaySound(m_mouseSelect); }
    void PlayDeleteSound() { PlaySound(m_mouseSelectDelete); }
    void PlayResetSound() { PlaySound(m_mouseSelectReset); }
    void PlayCancelSound() { PlaySound(m_mouseSelectCancel); }

    // What failed: a save game's file (the menus), or a picture the
    // journal's camera took.
    enum class ErrorSubject { SaveGame, Picture };

    // Shows the error dialog with the message of `error` (codes past the
    // last message show the last) for its subject, over the background
    // picture when its file reads; the user controls stay in the fixed
    // screen mode until the dialog's button closes it. A picture's error
    // without a message of its own shows the save game's.
    void PopupError(IOError error, ErrorSubject subject = ErrorSubject::SaveGame);
    bool IsErrorShown() const { return m_errorShown; }
    const tavik::TextureResource* GetErrorBackground() const { return m_background.get(); }
    // The active popup buttons.
    std::size_t GetButtonCount() const { return m_buttons.size(); }
    const PopupButtonHandler* FindButton(tavik::Resource* button) const;

    ErrorPopupOkSignal m_signalErrorPopupOk;

private:
    static void PlaySound(ResPtr& sound);
    void OnButtonActivated(tavik::Resource* button, uint32_t kind);
    void OnButtonDeactivated(tavik::Resource* button);
    void OnErrorPopupClosed(tavik::Resource* popup, uint32_t button);
    std::unique_ptr<tavik::TextureResource> LoadBackground();

    ResPtr m_errorDialog{"global.error_ui.io_error"};
    ResPtr m_errorDialogTextWidget{"global.error_ui.io_error.fullscreen.background.main_text"};
    ResPtr m_errorMessages[kIOErrorCount];
    ResPtr m_pictureErrorMessages[kIOErrorCount];
    ResPtr m_errorBackgroundCanvas{"global.error_ui.io_error.fullscreen.background"};
    oxa::BasicString m_errorBackgroundTextureName{"/gamedata/shared/textures/popup/popup_window.bin"};
    ResPtr m_mouseOverSound{"shared.sound.SFX_GL_Menu_Selection_MouseOver"};
    ResPtr m_mouseSelectReset{"shared.sound.SFX_GL_Menu_Reset"};
    ResPtr m_mouseSelectCancel{"shared.sound.SFX_GL_Menu_Cancel"};
    ResPtr m_mouseSelectDelete{"shared.sound.SFX_GL_Menu_Delete"};
    ResPtr m_mouseSelect{"shared.sound.SFX_GL_Menu_Delete"};

    std::map<tavik::Resource*, std::unique_ptr<PopupButtonHandler>> m_buttons;
    std::unique_ptr<tavik::TextureResource> m_background;
    AiUserControls::GameMode m_modeBeforeError = AiUserControls::GAME_MODE_FREE_LOOK;
    bool m_errorShown = false;
};

} // namespace ai
