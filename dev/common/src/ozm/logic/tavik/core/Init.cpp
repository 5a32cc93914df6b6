#include <ozm_ai_tavik/Init.h>

#include "CreatorTable.h"

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiGeometryFader.h>
#include <ozm_ai_tavik/AiGlobal.h>
#include <ozm_ai_tavik/AiHandLines.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiMusicFrequency.h>
#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/AiOrbitalActorGroups.h>
#include <ozm_ai_tavik/AiOrbitalBoundingVolumes.h>
#include <ozm_ai_tavik/AiOrbitalBugs.h>
#include <ozm_ai_tavik/AiPSEmitActors.h>
#include <ozm_ai_tavik/AiPopupContextualHandler.h>
#include <ozm_ai_tavik/AiSubtitle.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/AiZip.h>

#include <iterator>

namespace ai {

namespace detail {

namespace {
// Registration order is part of the library's contract: a later row of the
// same name would replace an earlier one, and scripts list commands in the
// order they were added.
const CreatorRow kRows[] = {
    {"AiGlobal", &AiGlobal::Create},
    {"AiMenuManager", &AiMenuManager::Create},
    {"AiOptionsManager", &AiOptionsManager::Create},
    {"AiSubtitle", &AiSubtitle::Create},
    {"AiMusicFrequency", &AiMusicFrequency::Create},
    {"AiPopupContextualHandler", &AiPopupContextualHandler::Create},
    {"AiHandLines", &AiHandLines::Create},
    {"AiOrbitalBugs", &AiOrbitalBugs::Create},
    {"AiPSEmitActors", &AiPSEmitActors::Create},
    {"AiOrbitalActorGroups", &AiOrbitalActorGroups::Create},
    {"AiOrbitalBoundingVolumes", &AiOrbitalBoundingVolumes::Create},
};
const CommandGroup kGroups[] = {
    &RegisterCommandsUserControls,
    &RegisterCommandsGeometryFader,
    &RegisterAiZipCommands,
    &RegisterCommandsAmuletManager,
    &RegisterCommandsOptionsManager,
};
} // namespace

const CreatorRow* TavikCreatorRows() { return kRows; }
std::size_t TavikCreatorRowCount() { return std::size(kRows); }
const CommandGroup* TavikCommandGroups() { return kGroups; }
std::size_t TavikCommandGroupCount() { return std::size(kGroups); }

} // namespace detail

void InitAi_tavik()
{
    for (std::size_t i = 0; i < detail::TavikCreatorRowCount(); ++i)
        Ai::RegisterCreator(detail::TavikCreatorRows()[i].name, detail::TavikCreatorRows()[i].create);
    for (std::size_t i = 0; i < detail::TavikCommandGroupCount(); ++i)
        detail::TavikCommandGroups()[i]();
}

} // namespace ai
