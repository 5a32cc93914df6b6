#include <ozm_ai_w6/Init.h>

#include "CreatorTable.h"

#include <ozm_ai_w6/AiAudioMenu.h>
#include <ozm_ai_w6/AiCreditsMenu.h>
#include <ozm_ai_w6/AiCursorMenu.h>
#include <ozm_ai_w6/AiGameMenu.h>
#include <ozm_ai_w6/AiGraphicMenu.h>
#include <ozm_ai_w6/AiHelpMaps.h>
#include <ozm_ai_w6/AiLoadMenu.h>
#include <ozm_ai_w6/AiMainMenu.h>
#include <ozm_ai_w6/AiSaveMenu.h>
#include <ozm_ai_w6/w6_z01_n010.h>
#include <ozm_ai_w6/w6_z01_n021.h>

namespace ai {

namespace detail {

namespace {

// Registration order is part of the library's contract: a later row of the
// same name would replace an earlier one. The menus' rows follow the nodes'.
const CreatorRow kRows[] = {
    {"w6_z01_n010", &w6_z01_n010::Create},
    {"w6_z01_n021", &w6_z01_n021::Create},
    {"AiMainMenu", &AiMainMenu::Create},
    {"AiSaveMenu", &AiSaveMenu::Create},
    {"AiLoadMenu", &AiLoadMenu::Create},
    {"AiCursorMenu", &AiCursorMenu::Create},
    {"AiAudioMenu", &AiAudioMenu::Create},
    {"AiGameMenu", &AiGameMenu::Create},
    {"AiGraphicMenu", &AiGraphicMenu::Create},
    {"AiHelpMapBellwarth", &AiHelpMapBellwarth::Create},
    {"AiHelpMapWelkmoor", &AiHelpMapWelkmoor::Create},
    {"AiHelpMapQuellis", &AiHelpMapQuellis::Create},
    {"AiHelpMapOstrel", &AiHelpMapOstrel::Create},
    {"AiCreditsMenu", &AiCreditsMenu::Create},
};

} // namespace

CreatorTable W6CreatorRows() { return kRows; }

} // namespace detail

void InitAi_w6() { RegisterCreators(detail::W6CreatorRows()); }

} // namespace ai
