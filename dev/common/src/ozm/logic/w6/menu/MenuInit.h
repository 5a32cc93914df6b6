#pragma once

#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace ai::menu {

// The states of a menu button's widget that the pages set.
inline constexpr int32_t kStateNormal = 0;
inline constexpr int32_t kStateDisabled = 1;
inline constexpr int32_t kStatePressed = 3;

// The managers every page reaches.
inline AiMenuManager& Menus() { return AiMenuManager::GetInstance(); }
inline AiOptionsManager& Options() { return AiOptionsManager::GetInstance(); }

// A handle read from the init file by name.
inline void ReadHandle(InitStruct& init, const char* key, ResPtr& handle, const char* fallback)
{
    oxa::BasicString name;
    init.ReadMember(key, name, oxa::BasicString(fallback));
    handle = name;
}

// What every menu control does first when pressed: the hand's button
// action.
inline void PlayButtonAction()
{
    AiUserControls::GetInstance().PlayActionAnim(AiUserControls::CURSOR_ACTION_BUTTON);
}

// The state of the user controls in which a menu page waits for the next
// one to load.
inline void SetStaticMode() { AiUserControls::GetInstance().SetMode(AiUserControls::GAME_MODE_STATIC); }

} // namespace ai::menu
