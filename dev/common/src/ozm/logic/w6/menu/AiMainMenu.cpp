/*
 * Runs the main menu: it connects the buttons, greys those that do not apply, and sends each press
 * on to another page, back to the game, out of the program or into a new game. Quitting and
 * starting anew first ask through a popup when there is unsaved progress. A new game starts a fade
 * to black, and the fade's own value signal later hides the menu and loads the game's context.
 * Handlers for the popups and the fade are connected on activation but stay switched off until the
 * step that needs them.
 */
#include <ozm_ai_w6/AiMainMenu.h>

#include "MenuInit.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Warning.h>
#include <ozm_aisdk/Widget.h>

namespace ai {

namespace {

using menu::Menus;
using menu::PlayButtonAction;
using menu::ReadHandle;
using menu::SetStaticMode;

// A threshold rather than a test for exactly 1, which a stepped float may miss. The comparison is
// strict: 0.99 itself does not end the fade, 0.995 does.
constexpr float kFadeDone = 0.99f;
// The menu's scenery, hidden once the screen is black.
constexpr const char* kDecoration = "w6_z06_n011.layer_default";
using menu::kStateDisabled;
using menu::kStateNormal;
using menu::kStatePressed;

} // namespace

Ai* AiMainMenu::Create() { return CreateLogic<AiMainMenu>(); }

void AiMainMenu::OnLoadInitStruct(InitStruct& init)
{
    m_interfaceBar = "global.game_bar";
    ReadHandle(init, "m_saveGameButton", m_buttons[SAVE], "w6_z06_n011.main_menu_ui.savegame_button");
    ReadHandle(init, "m_loadGameButton", m_buttons[LOAD], "w6_z06_n011.main_menu_ui.loadgame_button");
    ReadHandle(init, "m_resumeGameButton", m_buttons[RESUME], "w6_z06_n011.main_menu_ui.resumegame_button");
    ReadHandle(init, "m_newGameButton", m_buttons[NEW_GAME], "w6_z06_n011.main_menu_ui.newgame_button");
    ReadHandle(init, "m_optionsButton", m_buttons[OPTIONS], "w6_z06_n011.main_menu_ui.options_button");
    ReadHandle(init, "m_quitButton", m_buttons[QUIT], "w6_z06_n011.main_menu_ui.quit_button");
    ReadHandle(init, "m_creditsButton", m_buttons[CREDITS], "w6_z06_n011.main_menu_ui.credits_button");
    ReadHandle(init, "m_quitPopup", m_quitPopup, "");
    ReadHandle(init, "m_background", m_background, "w6_z06_n011.p_background");
    ReadHandle(init, "m_background_state", m_backgroundState,
               "w6_z06_n011.p_background.states.p_background_background");
    init.ReadMember("m_saveGameNode.m_world", m_saveGameNode[0], 6u);
    init.ReadMember("m_saveGameNode.m_zone", m_saveGameNode[1], 6u);
    init.ReadMember("m_saveGameNode.m_node", m_saveGameNode[2], 21u);
    init.ReadMember("m_loadGameNode.m_world", m_loadGameNode[0], 6u);
    init.ReadMember("m_loadGameNode.m_zone", m_loadGameNode[1], 6u);
    init.ReadMember("m_loadGameNode.m_node", m_loadGameNode[2], 31u);
    ReadHandle(init, "m_fade_interpolator", m_fadeInterpolator, "");
    ReadHandle(init, "m_black_canvas", m_blackCanvas, "");
    ReadHandle(init, "m_saveFirstPopup", m_saveFirstPopup, "shared.notice_ui.notice06");
    // Kept last because the scope object lives to the end of the method: a member read after it
    // would be read inside that scope too.
    InitScope scope(init, "m_widgetTransitionFade");
    m_widgetTransitionFade.Serialize(init);
}

void AiMainMenu::OnActivate()
{
    // The lookup gives null when there is no bar, and the menu then simply goes on without hiding
    // one.
    if (AiGameInterfaceBar* bar = FindLogic<AiGameInterfaceBar>(m_interfaceBar, AiGameInterfaceBar::kInstanceName))
        bar->Show(false);
    AiUserControls& controls = AiUserControls::GetInstance();
    controls.ShowHand(true, false);
    CameraSetViewport(0.0f, 0.0f, 1.0f, 1.0f);

    // Registration order: save, load, resume, new game, options, quit,
    // credits.
    using Handler = void (AiMainMenu::*)(tavik::Resource*, bool&, bool&);
    // Each row pairs a button with the handler that is later used to disconnect it. If a row
    // changes, the matching DisableConnection or LeaveBy call must change with it, or the press
    // stays connected.
    const struct {
        Button button;
        Handler handler;
    } presses[] = {{SAVE, &AiMainMenu::OnSavePress},         {LOAD, &AiMainMenu::OnLoadPress},
                   {RESUME, &AiMainMenu::OnResumePress},     {NEW_GAME, &AiMainMenu::OnNewGamePress},
                   {OPTIONS, &AiMainMenu::OnOptionsPress},   {QUIT, &AiMainMenu::OnQuitPress},
                   {CREDITS, &AiMainMenu::OnCreditsPress}};
    for (const auto& press : presses)
        controls.ConnectContextualClick(WidgetButtonGetSignalPress(m_buttons[press.button]), this, press.handler,
                                        m_buttons[press.button], AiUserControls::CURSOR_STATE_BUTTON);

    // The fade and both popups follow one pattern: connect here, switch off immediately, and
    // enable just before use. An interpolator value or popup answer arriving at another time
    // therefore has no effect on this page.
    Connect(InterpolatorGetSignalValueChanged(m_fadeInterpolator), this, &AiMainMenu::OnFade);
    DisableConnection(InterpolatorGetSignalValueChanged(m_fadeInterpolator), this, &AiMainMenu::OnFade);
    Connect(WidgetPopupGetSignalButtonPressed(m_quitPopup), this, &AiMainMenu::OnQuitPopup);
    DisableConnection(WidgetPopupGetSignalButtonPressed(m_quitPopup), this, &AiMainMenu::OnQuitPopup);

    AiMenuManager& menus = Menus();
    // A page that is not enabled loses both its button's look and its press connection.
    if (!menus.MenuIsEnable(AiMenuManager::MENU_SAVE)) {
        WidgetButtonSetStatei(m_buttons[SAVE], kStateDisabled);
        DisableConnection(WidgetButtonGetSignalPress(m_buttons[SAVE]), this, &AiMainMenu::OnSavePress);
    }
    // The load page is enabled only while a save game exists.
    if (!menus.MenuIsEnable(AiMenuManager::MENU_LOAD)) {
        WidgetButtonSetStatei(m_buttons[LOAD], kStateDisabled);
        DisableConnection(WidgetButtonGetSignalPress(m_buttons[LOAD]), this, &AiMainMenu::OnLoadPress);
    }
    // The black canvas starts fully transparent; OnFade raises its alpha step by step during a new
    // game's start.
    WidgetSetAlpha(m_blackCanvas, 0.0f);
    // A disabled button emits no press: its connection may stay.
    if (!menus.IsGameStarted())
        WidgetButtonSetStatei(m_buttons[RESUME], kStateDisabled);
    Connect(WidgetPopupGetSignalButtonPressed(m_saveFirstPopup), this, &AiMainMenu::OnSaveFirstPopup);
    DisableConnection(WidgetPopupGetSignalButtonPressed(m_saveFirstPopup), this, &AiMainMenu::OnSaveFirstPopup);

    menus.IsInMenu(true);
    menus.ShowVersionNumber(true);
    menus.HideGameLayers();
    m_widgetTransitionFade.OnActivate();
}

// Common exit for buttons that lead straight away from the menu. The connection goes first, so a
// second press cannot request the same move twice. The handler passed must be the one registered
// for that button in OnActivate.
void AiMainMenu::LeaveBy(Button button, void (AiMainMenu::*handler)(tavik::Resource*, bool&, bool&))
{
    DisableConnection(WidgetButtonGetSignalPress(m_buttons[button]), this, handler);
    PlayButtonAction();
    SetStaticMode();
    WidgetButtonSetStatei(m_buttons[button], kStatePressed);
}

void AiMainMenu::OnSavePress(tavik::Resource*, bool& handled, bool& stop)
{
    handled = stop = true;
    LeaveBy(SAVE, &AiMainMenu::OnSavePress);
    Menus().LoadMenuA(AiMenuManager::MENU_SAVE);
}

void AiMainMenu::OnLoadPress(tavik::Resource*, bool& handled, bool& stop)
{
    handled = stop = true;
    LeaveBy(LOAD, &AiMainMenu::OnLoadPress);
    Menus().LoadMenuA(AiMenuManager::MENU_LOAD);
}

void AiMainMenu::OnResumePress(tavik::Resource*, bool& handled, bool& stop)
{
    handled = stop = true;
    LeaveBy(RESUME, &AiMainMenu::OnResumePress);
    Menus().Resume();
}

void AiMainMenu::OnOptionsPress(tavik::Resource*, bool& handled, bool& stop)
{
    handled = stop = true;
    LeaveBy(OPTIONS, &AiMainMenu::OnOptionsPress);
    // Returns to the options page last used rather than to a fixed one.
    Menus().LoadMenuA(Menus().GetLastOptionsMenu());
}

void AiMainMenu::OnCreditsPress(tavik::Resource*, bool& handled, bool& stop)
{
    handled = stop = true;
    // Takes the same steps as LeaveBy except for the pressed look, which this button is not given.
    DisableConnection(WidgetButtonGetSignalPress(m_buttons[CREDITS]), this, &AiMainMenu::OnCreditsPress);
    SetStaticMode();
    PlayButtonAction();
    Menus().LoadMenuA(static_cast<AiMenuManager::eMenu>(7));
}

void AiMainMenu::OnQuitPress(tavik::Resource*, bool& handled, bool& stop)
{
    handled = stop = true;
    PlayButtonAction();
    // With unsaved progress the decision moves to OnQuitPopup; without it the program ends right
    // here.
    if (Menus().HasUnsavedProgress()) {
        // The quit button stays live: cancelling the popup leaves it usable.
        EnableConnection(WidgetPopupGetSignalButtonPressed(m_quitPopup), this, &AiMainMenu::OnQuitPopup);
        WidgetPopupPop(m_quitPopup);
        return;
    }
    DisableConnection(WidgetButtonGetSignalPress(m_buttons[QUIT]), this, &AiMainMenu::OnQuitPress);
    EngineExit();
}

void AiMainMenu::OnNewGamePress(tavik::Resource*, bool& handled, bool& stop)
{
    handled = stop = true;
    PlayButtonAction();
    // The pressed look is set before the question is asked, so OnSaveFirstPopup has to undo it
    // when the player cancels.
    WidgetButtonSetStatei(m_buttons[NEW_GAME], kStatePressed);
    if (Menus().HasUnsavedProgress()) {
        EnableConnection(WidgetPopupGetSignalButtonPressed(m_saveFirstPopup), this, &AiMainMenu::OnSaveFirstPopup);
        WidgetPopupPop(m_saveFirstPopup);
        // Returns with the press still connected, so the button works again after a cancelled
        // popup.
        return;
    }
    StartNewGame();
    SetStaticMode();
    DisableConnection(WidgetButtonGetSignalPress(m_buttons[NEW_GAME]), this, &AiMainMenu::OnNewGamePress);
}

void AiMainMenu::StartNewGame()
{
    // The results are not looked at: the fade and the context load go
    // ahead whatever they are.
    Menus().StartNewGame();
    // Enabled before the interpolator plays, so that its first values already reach OnFade. The
    // reset makes a repeated start fade from the beginning.
    EnableConnection(InterpolatorGetSignalValueChanged(m_fadeInterpolator), this, &AiMainMenu::OnFade);
    InterpolatorReset(m_fadeInterpolator);
    InterpolatorPlay(m_fadeInterpolator);
    // Input stays off until OnFade sees a value above kFadeDone, so the interpolator has to run
    // past 0.99; a curve ending lower would leave the player without input and the game unloaded.
    InputEnable(false);
    for (ResPtr& button : m_buttons)
        WidgetEnable(button, false);
}

// Button 2 quits without saving and button 3 goes through the save page. Any other answer changes
// nothing, and the menu stays usable. The handler switches itself off first, so each question
// takes one answer.
void AiMainMenu::OnQuitPopup(tavik::Resource*, uint32_t button)
{
    DisableConnection(WidgetPopupGetSignalButtonPressed(m_quitPopup), this, &AiMainMenu::OnQuitPopup);
    if (button == 2) {
        DisableConnection(WidgetButtonGetSignalPress(m_buttons[QUIT]), this, &AiMainMenu::OnQuitPress);
        EngineExit();
    } else if (button == 3) {
        // Save first; the save page ends the program after the save.
        DisableConnection(WidgetButtonGetSignalPress(m_buttons[QUIT]), this, &AiMainMenu::OnQuitPress);
        // The follow-up action is set before the save page is requested, so it is in place by the
        // time that page needs it.
        Menus().SetNextActionOnSave(static_cast<AiMenuManager::eActionOnSave>(0));
        Menus().LoadMenuA(AiMenuManager::MENU_SAVE);
    }
}

void AiMainMenu::OnSaveFirstPopup(tavik::Resource*, uint32_t button)
{
    DisableConnection(WidgetPopupGetSignalButtonPressed(m_saveFirstPopup), this, &AiMainMenu::OnSaveFirstPopup);
    if (button == 2) {
        StartNewGame();
    } else if (button == 3) {
        // Here the player saves first; the action stored differs from the one used for quitting,
        // because the save is to be followed by something other than the program's end.
        Menus().SetNextActionOnSave(static_cast<AiMenuManager::eActionOnSave>(3));
        Menus().LoadMenuA(AiMenuManager::MENU_SAVE);
    } else {
        WidgetButtonSetStatei(m_buttons[NEW_GAME], kStateNormal);
    }
}

// Called for each value of the fade. At 0.5 it only makes the canvas half opaque; at 0.995 it also
// finishes the start of the game. A value that holds no float is ignored.
void AiMainMenu::OnFade(tavik::Resource*, ozm_base::Any& value)
{
    const float* const alpha = value.Get<float>();
    if (!alpha)
        return;
    WidgetSetAlpha(m_blackCanvas, *alpha);
    if (!(*alpha > kFadeDone))
        return;
    // Switched off before the closing steps, since further values above the threshold would
    // otherwise load the context again.
    DisableConnection(InterpolatorGetSignalValueChanged(m_fadeInterpolator), this, &AiMainMenu::OnFade);
    InputEnable(true);
    // A menu without its scenery still starts the game: only the look of
    // the fade is at stake.
    ResPtr decoration(kDecoration);
    if (decoration.Exist())
        GeometrySetVisibility(decoration, false);
    else
        AI_WARNING("The main menu has no scenery \"%s\" to hide; the new game starts without hiding it.",
                   kDecoration);
    // The buttons were only disabled when the fade began; they and the hand are hidden now, before
    // the context load is requested as the last step.
    for (ResPtr& button : m_buttons)
        WidgetVisible(button, false);
    AiUserControls::GetInstance().ShowHand(false, false);
    Menus().LoadContext();
}

} // namespace ai
