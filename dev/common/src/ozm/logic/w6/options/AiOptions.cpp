/*
 * Supplies the frame that option pages share: the OK button, the reset to defaults with its popup,
 * and four tabs that lead to the pages. Pages such as AiGameMenu run the load and activate steps
 * here first and then add their own controls. A tab press goes through GoToTab to the menu
 * manager, and OK goes to the main menu. The defaults button opens a popup whose answer may call
 * ApplyDefaults, where the page resets its own options and refreshes its controls.
 */
#include <ozm_ai_w6/AiOptions.h>

#include "../menu/MenuInit.h"

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Widget.h>

namespace ai {

namespace {

using menu::PlayButtonAction;
using menu::ReadHandle;

constexpr uint32_t kOptionsLevel = 5;

} // namespace

void AiOptions::OnLoadInitStruct(InitStruct& init)
{
    ReadHandle(init, "m_okButton", m_okButton, "");
    ReadHandle(init, "m_defaultButton", m_defaultButton, "");
    ReadHandle(init, "m_defaultPopup", m_defaultPopup, "");
    ReadHandle(init, "m_background", m_background, "");
    ReadHandle(init, "m_background_state", m_backgroundState, "");
    ReadHandle(init, "m_cursorButton", m_cursorButton, "");
    ReadHandle(init, "m_graphicButton", m_graphicButton, "");
    ReadHandle(init, "m_gameButton", m_gameButton, "");
    ReadHandle(init, "m_soundButton", m_soundButton, "");
    ReadHandle(init, "m_defaultButtonReset", m_defaultButtonReset,
               "shared.notice_ui.notice04.fullscreen.background.button2");
    ReadHandle(init, "m_defaultButtonCancel", m_defaultButtonCancel,
               "shared.notice_ui.notice04.fullscreen.background.button1");
    ReadHandle(init, "m_defaultButtonResetSound", m_defaultButtonResetSound,
               "shared.sound.SFX_GL_Menu_Restore_Default");
    ReadHandle(init, "m_defaultButtonCancelSound", m_defaultButtonCancelSound,
               "shared.sound.SFX_GL_Menu_Selection_Select");
    // The scope lasts to the end of the function, so this read stays last: a ReadHandle placed
    // after it would look for its key inside m_widgetTransitionFade.
    InitScope scope(init, "m_widgetTransitionFade");
    m_widgetTransitionFade.Serialize(init);
}

void AiOptions::OnActivate()
{
    AiUserControls& controls = AiUserControls::GetInstance();
    constexpr AiUserControls::CursorState button = AiUserControls::CURSOR_STATE_BUTTON;
    controls.ConnectContextualClick(WidgetButtonGetSignalPress(m_okButton), this, &AiOptions::OnOkButtonPress,
                                    m_okButton, button);
    controls.ConnectContextualClick(WidgetButtonGetSignalPress(m_defaultButton), this,
                                    &AiOptions::OnDefaultButtonPress, m_defaultButton, button);

    using Handler = void (AiOptions::*)(tavik::Resource*, bool&, bool&);
    // One table feeds both loops below, so a tab cannot be connected in one and forgotten in the
    // other.
    const struct {
        ResPtr* tab;
        Handler handler;
    } tabs[] = {{&m_cursorButton, &AiOptions::OnCursorButtonPress},
                {&m_graphicButton, &AiOptions::OnGraphicButtonPress},
                {&m_gameButton, &AiOptions::OnGameButtonPress},
                {&m_soundButton, &AiOptions::OnSoundButtonPress}};
    for (const auto& tab : tabs)
        Connect(WidgetButtonGetSignalPress(*tab.tab), this, tab.handler, kOptionsLevel);
    // The connections exist already: this adds the hover and the cursor.
    for (const auto& tab : tabs)
        controls.ConnectContextualClick(WidgetButtonGetSignalPress(*tab.tab), this, tab.handler, *tab.tab, button);

    controls.ConnectContextualClick(WidgetPopupGetSignalButtonPressed(m_defaultPopup), this,
                                    &AiOptions::OnDefaultPopup, m_defaultPopup, button);
    Connect(EngineGetSignalDoFrame(), this, &AiOptions::OnFirstFrame, kOptionsLevel);
    m_widgetTransitionFade.OnActivate();
    // These two handlers deal with the sound of an answer. The answer itself reaches
    // OnDefaultPopup through the popup's own signal.
    Connect(WidgetButtonGetSignalPress(m_defaultButtonReset), this, &AiOptions::OnResetPress, kOptionsLevel);
    Connect(WidgetButtonGetSignalPress(m_defaultButtonCancel), this, &AiOptions::OnCancelPress, kOptionsLevel);
}

// GetInstance is called only once HasInstance has confirmed a bar; without one this does nothing.
void AiOptions::HideInterfaceBar()
{
    if (AiGameInterfaceBar::HasInstance())
        AiGameInterfaceBar::GetInstance().Show(false);
}

// Turns its own connection off, so it runs once for an activation.
void AiOptions::OnFirstFrame(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &AiOptions::OnFirstFrame);
}

// A page with something to settle first overrides this and calls it at the end, as AiGraphicMenu
// does, because the last step here leaves the page.
void AiOptions::OnOkButtonPress(tavik::Resource* button, bool& handled, bool& stop)
{
    handled = stop = true;
    WidgetButtonSetState(ResPtr(button), BUTTON_STATE_SELECTED);
    PlayButtonAction();
    AiMenuManager::GetInstance().GoToMainMenu();
}

void AiOptions::OnDefaultButtonPress(tavik::Resource* button, bool& handled, bool& stop)
{
    handled = stop = true;
    WidgetButtonSetState(ResPtr(button), BUTTON_STATE_SELECTED);
    PlayButtonAction();
    WidgetPopupPop(m_defaultPopup);
    // The answer turns its own connection off.
    EnableConnection(WidgetPopupGetSignalButtonPressed(m_defaultPopup), this, &AiOptions::OnDefaultPopup);
}

void AiOptions::OnCursorButtonPress(tavik::Resource* button, bool& handled, bool& stop)
{
    // The page numbers are 3 for cursor, 4 for game, 5 for sound and 6 for graphics. AiGameMenu
    // and AiGraphicMenu report the same 4 and 6 to SetLastOptionsMenu when they close.
    GoToTab(button, handled, stop, 3);
}

void AiOptions::OnGraphicButtonPress(tavik::Resource* button, bool& handled, bool& stop)
{
    GoToTab(button, handled, stop, 6);
}

void AiOptions::OnGameButtonPress(tavik::Resource* button, bool& handled, bool& stop)
{
    GoToTab(button, handled, stop, 4);
}

void AiOptions::OnSoundButtonPress(tavik::Resource* button, bool& handled, bool& stop)
{
    GoToTab(button, handled, stop, 5);
}

void AiOptions::GoToTab(tavik::Resource* button, bool& handled, bool& stop, uint32_t page)
{
    const ResPtr pressed(button);
    // A selected tab stands for the page already open, so pressing it again returns before the
    // event is claimed, with no sound and no reload.
    if (WidgetButtonGetState(pressed) == BUTTON_STATE_SELECTED)
        return;
    handled = stop = true;
    // The four tabs are cleared before the pressed one is marked. The other order would wipe the
    // new mark, since the pressed tab is among the four.
    for (const ResPtr* tab : {&m_cursorButton, &m_soundButton, &m_graphicButton, &m_gameButton})
        WidgetButtonSetState(*tab, BUTTON_STATE_NORMAL);
    WidgetButtonSetState(pressed, BUTTON_STATE_SELECTED);
    PlayButtonAction();
    AiMenuManager::GetInstance().LoadMenuA(static_cast<AiMenuManager::eMenu>(page));
}

// Answer 2 resets through the page's ApplyDefaults, and any other number leaves the options alone.
// Both ways return the defaults button to normal, after OnDefaultButtonPress had marked it
// selected. That method also enables again the connection turned off here.
void AiOptions::OnDefaultPopup(tavik::Resource*, uint32_t button)
{
    PlayButtonAction();
    DisableConnection(WidgetPopupGetSignalButtonPressed(m_defaultPopup), this, &AiOptions::OnDefaultPopup);
    if (button == 2)
        ApplyDefaults();
    WidgetButtonSetState(m_defaultButton, BUTTON_STATE_NORMAL);
}

// The answers' sounds are the page's choice: a page may name none ("NULL").
void AiOptions::OnResetPress(tavik::Resource*, bool&, bool&)
{
    // handled and stop stay as they came, so playing the sound does not claim the press.
    if (m_defaultButtonResetSound.Exist())
        SoundPlay(m_defaultButtonResetSound);
}

void AiOptions::OnCancelPress(tavik::Resource*, bool&, bool&)
{
    // Follows the reset sound: without a resource the press is silent.
    if (m_defaultButtonCancelSound.Exist())
        SoundPlay(m_defaultButtonCancelSound);
}

} // namespace ai
