#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>

namespace ai {

// The game's menus (the main menu, the in-game menu and their pages), the
// service of "global.menu_manager".
class AiMenuManager : public Ai, public LogicSingleton<AiMenuManager> {
public:
    static constexpr char kInstanceName[] = "AiMenuManager";
    static Ai* Create();

    // Whether a menu is shown: the player's clicks then belong to it.
    bool IsInMenu() const { return m_inMenu; }

private:
    bool m_inMenu = false;
};

} // namespace ai
