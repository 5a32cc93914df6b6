/*
 * Runs the credits page, which leads back to the main menu on the leave key, a mouse press or the
 * end of the credits. Activation hides the game bar and the hand and connects those three signals;
 * leaving the page shows the hand again and switches the key and mouse handlers off.
 */
#include <ozm_ai_w6/AiCreditsMenu.h>

#include "MenuInit.h"

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/InputEvents.h>

namespace ai {

Ai* AiCreditsMenu::Create() { return CreateLogic<AiCreditsMenu>(); }

void AiCreditsMenu::OnLoadInitStruct(InitStruct& init)
{
    Ai::OnLoadInitStruct(init);
    menu::ReadHandle(init, "m_creditsWdg", m_creditsWdg, "w6_z06_n091.credits_menu_ui.main_credits");
}

void AiCreditsMenu::OnActivate()
{
    // A run without the game's bar (the menus alone) has nothing to hide.
    if (AiGameInterfaceBar::HasInstance())
        AiGameInterfaceBar::GetInstance().Show(false);
    CameraSetViewport(0.0f, 0.0f, 1.0f, 1.0f);
    AiUserControls& controls = AiUserControls::GetInstance();
    controls.SetMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
    controls.ShowHand(false, false);
    Connect(InputGetSignalKey(INPUT_CATEGORY_ALWAYS), this, &AiCreditsMenu::OnKey);
    Connect(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &AiCreditsMenu::OnMouse);
    Connect(WidgetCreditsGetSignalCreditsEnd(m_creditsWdg), this, &AiCreditsMenu::OnCreditsEnd);
    // The page relies on the credits coming to an end: with looping off, the end signal can take
    // the player back without any input.
    WidgetCreditsSetLooping(m_creditsWdg, false);
}

void AiCreditsMenu::OnDesactivate()
{
    AiUserControls::GetInstance().ShowHand(true, false);
    // The end connection stays: the credits widget stops with the page.
    DisableConnection(InputGetSignalKey(INPUT_CATEGORY_ALWAYS), this, &AiCreditsMenu::OnKey);
    DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &AiCreditsMenu::OnMouse);
}

void AiCreditsMenu::OnKey(const tavik::KeyEvent& event)
{
    if (event.m_Key == kLeaveKey)
        AiMenuManager::GetInstance().GoToMainMenu();
}

void AiCreditsMenu::OnMouse(const tavik::MouseEvent& event)
{
    // Only the press counts, so the release that completes a click does not ask a second time.
    if (event.m_State == tavik::MouseEvent::STATE_PRESSED)
        AiMenuManager::GetInstance().GoToMainMenu();
}

void AiCreditsMenu::OnCreditsEnd(tavik::Resource*) { AiMenuManager::GetInstance().GoToMainMenu(); }

} // namespace ai
