/*
 * Registers this library's logic classes and script commands. Two constant tables drive it: one
 * pairs a class name with its static Create function, the other lists functions that add a group
 * of commands. The accessors in detail hand out each table as a pointer and a count, since the
 * tables themselves are local to this source. InitAi_tavik reads both through these accessors,
 * creators first and commands after, so a new class or group needs only a table entry.
 */
#include <ozm_ai_tavik/Init.h>

#include "CreatorTable.h"

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiBugGlows.h>
#include <ozm_ai_tavik/AiCarryParticle.h>
#include <ozm_ai_tavik/AiEmitterByVertex.h>
#include <ozm_ai_tavik/AiGeometryFader.h>
#include <ozm_ai_tavik/AiGlobal.h>
#include <ozm_ai_tavik/AiHandLines.h>
#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiMusicFrequency.h>
#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/AiOrbitalActorGroups.h>
#include <ozm_ai_tavik/AiOrbitalBoundingVolumes.h>
#include <ozm_ai_tavik/AiOrbitalBugs.h>
#include <ozm_ai_tavik/AiPSBouncingPlanes.h>
#include <ozm_ai_tavik/AiPSEmitActors.h>
#include <ozm_ai_tavik/AiPickParticle.h>
#include <ozm_ai_tavik/AiPollen.h>
#include <ozm_ai_tavik/AiPopupContextualHandler.h>
#include <ozm_ai_tavik/AiPsDynamicLayer.h>
#include <ozm_ai_tavik/AiRipple.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiShootingStar.h>
#include <ozm_ai_tavik/AiSoundHotspot.h>
#include <ozm_ai_tavik/AiSubtitle.h>
#include <ozm_ai_tavik/AiTransitionFade.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/AiVolumetricLight.h>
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
    {"AiJournal", &AiJournal::Create},
    {"AiSaveGame", &AiSaveGame::Create},
    {"AiMenuManager", &AiMenuManager::Create},
    {"AiOptionsManager", &AiOptionsManager::Create},
    {"AiVolumetricLight", &AiVolumetricLight::Create},
    {"AiTransitionFade", &AiTransitionFade::Create},
    {"AiSubtitle", &AiSubtitle::Create},
    {"AiShootingStar", &AiShootingStar::Create},
    {"AiRipple", &AiRipple::Create},
    {"AiEmitterByVertex", &AiEmitterByVertex::Create},
    {"AiPSBouncingPlanes", &AiPSBouncingPlanes::Create},
    {"AiMusicFrequency", &AiMusicFrequency::Create},
    {"AiBugGlows", &AiBugGlows::Create},
    {"AiPsDynamicLayer", &AiPsDynamicLayer::Create},
    {"AiPopupContextualHandler", &AiPopupContextualHandler::Create},
    {"AiSoundHotspot", &AiSoundHotspot::Create},
    {"AiHandLines", &AiHandLines::Create},
    {"AiPollen", &AiPollen::Create},
    {"AiCarryParticle", &AiCarryParticle::Create},
    {"AiPickParticle", &AiPickParticle::Create},
    {"AiOrbitalBugs", &AiOrbitalBugs::Create},
    {"AiPSEmitActors", &AiPSEmitActors::Create},
    {"AiOrbitalActorGroups", &AiOrbitalActorGroups::Create},
    {"AiOrbitalBoundingVolumes", &AiOrbitalBoundingVolumes::Create},
};
// The order here is the order in which the command groups run. A class may stand in both tables,
// as AiRipple does, but neither entry implies the other: a class that brings script commands needs
// its Register function listed here as well as any creator row.
const CommandGroup kGroups[] = {
    &RegisterCommandsUserControls,
    &RegisterCommandsGeometryFader,
    &RegisterAiZipCommands,
    &RegisterCommandsJournal,
    &RegisterAiRippleCommands,
    &RegisterAiEmitterByVertexCommands,
    &RegisterCommandsAmuletManager,
    &RegisterCommandsMusicFrequency,
    &RegisterCommandsSaveGame,
    &RegisterCommandsOptionsManager,
};
} // namespace

const CreatorRow* TavikCreatorRows() { return kRows; }
// Counted from the array itself, so the count follows the table when a row is added or removed.
// The pointer from TavikCreatorRows has lost that length.
std::size_t TavikCreatorRowCount() { return std::size(kRows); }
const CommandGroup* TavikCommandGroups() { return kGroups; }
std::size_t TavikCommandGroupCount() { return std::size(kGroups); }

} // namespace detail

void InitAi_tavik()
{
    // Nothing here remembers an earlier call: a second one would register each creator and run
    // each command group again.
    for (std::size_t i = 0; i < detail::TavikCreatorRowCount(); ++i)
        Ai::RegisterCreator(detail::TavikCreatorRows()[i].name, detail::TavikCreatorRows()[i].create);
    // Each entry is a plain function pointer, called without a null test, so the table must hold
    // no empty entries.
    for (std::size_t i = 0; i < detail::TavikCommandGroupCount(); ++i)
        detail::TavikCommandGroups()[i]();
}

} // namespace ai
