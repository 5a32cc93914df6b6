#include <ozm_ai_global/Init.h>

#include "../event/GeometricEventCommands.h"
#include "../flow/FlowCommands.h"
#include "CreatorTable.h"

#include <ozm_ai_global/AiAmuletCinematic.h>
#include <ozm_ai_global/AiAmuletCmd.h>
#include <ozm_ai_global/AiAmuletStaticVisualDestination.h>
#include <ozm_ai_global/AiAmuletStaticVisualSource.h>
#include <ozm_ai_global/AiAmuletVoiceOver.h>
#include <ozm_ai_global/AiAutoSave.h>
#include <ozm_ai_global/AiBillboardingSpherical.h>
#include <ozm_ai_global/AiBook.h>
#include <ozm_ai_global/AiDepthFlareScaling.h>
#include <ozm_ai_global/AiEvent.h>
#include <ozm_ai_global/AiExecCommandBlockOnContextChange.h>
#include <ozm_ai_global/AiFootstepNode.h>
#include <ozm_ai_global/AiFootstepTransition.h>
#include <ozm_ai_global/AiFootstepTransitionFade.h>
#include <ozm_ai_global/AiFrameGrab.h>
#include <ozm_ai_global/AiGenericContextEnter.h>
#include <ozm_ai_global/AiFullRailOpenToSubnode.h>
#include <ozm_ai_global/AiGenericRail.h>
#include <ozm_ai_global/AiGeometricEvent.h>
#include <ozm_ai_global/AiGeometryColorController.h>
#include <ozm_ai_global/AiGeometryShowByWorld.h>
#include <ozm_ai_global/AiGroupRailOpenToSubnode.h>
#include <ozm_ai_global/AiGuidesManager.h>
#include <ozm_ai_global/AiHelpMapManager.h>
#include <ozm_ai_global/AiInteractiveParticles.h>
#include <ozm_ai_global/AiLoading.h>
#include <ozm_ai_global/AiOpenToSubnode.h>
#include <ozm_ai_global/AiOverlay.h>
#include <ozm_ai_global/AiPSSpawnOnDeath.h>
#include <ozm_ai_global/AiPlayingTime.h>
#include <ozm_ai_global/AiRailOpenToSubnode.h>
#include <ozm_ai_global/AiSequenceFader.h>
#include <ozm_ai_global/AiSndTransition.h>
#include <ozm_ai_global/AiSoundRail.h>
#include <ozm_ai_global/AiSplinePath.h>
#include <ozm_ai_global/AiSoundWater.h>
#include <ozm_ai_global/AiSubnode.h>
#include <ozm_ai_global/AiTextureScroll.h>
#include <ozm_ai_global/AiVideoMarkers.h>
#include <ozm_ai_global/AiWidgetButtonEvent.h>
#include <ozm_ai_global/AiWidgetEvent.h>
#include <ozm_ai_global/CCStateMachine.h>
#include <ozm_ai_global/TextWidgetSound.h>
#include <ozm_ai_global/easter_egg.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiGeometryFader.h>
#include <ozm_ai_tavik/AiTransition.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/AiZip.h>

#include <iterator>

namespace ai {

namespace detail {

namespace {
// Registration order is part of the library's contract: a later row of the
// same name would replace an earlier one.
const CreatorRow kRows[] = {
    {"AiUserControls", &AiUserControls::Create},
    {"AiEvent", &AiEvent::Create},
    {"AiGeometricEvent", &AiGeometricEvent::Create},
    {"AiWidgetEvent", &AiWidgetEvent::Create},
    {"AiWidgetButtonEvent", &AiWidgetButtonEvent::Create},
    {"AiGeometryFader", &AiGeometryFader::Create},
    {"AiGeometryShowByWorld", &AiGeometryShowByWorld::Create},
    {"AiTransition", &AiTransition::Create},
    {"AiVideoMarkers", &AiVideoMarkers::Create},
    {"AiFrameGrab", &AiFrameGrab::Create},
    {"AiSubnode", &AiSubnode::Create},
    {"AiOpenToSubnode", &AiOpenToSubnode::Create},
    {"AiRailOpenToSubnode", &AiRailOpenToSubnode::Create},
    {"AiGroupRailOpenToSubnode", &AiGroupRailOpenToSubnode::Create},
    {"AiFullRailOpenToSubnode", &AiFullRailOpenToSubnode::Create},
    {"AiGameInterfaceBar", &AiGameInterfaceBar::Create},
    {"AiGenericRail", &AiGenericRail::Create},
    {"AiBook", &AiBook::Create},
    {"AiZip", &AiZip::Create},
    {"AiGenericContextEnter", &AiGenericContextEnter::Create},
    {"AiAmuletCinematic", &AiAmuletCinematic::Create},
    {"AiAmuletVoiceOver", &AiAmuletVoiceOver::Create},
    {"AiAmuletStaticVisualSource", &AiAmuletStaticVisualSource::Create},
    {"AiAmuletStaticVisualDestination", &AiAmuletStaticVisualDestination::Create},
    {"AiAutoSave", &AiAutoSave::Create},
    {"AiAmuletManager", &AiAmuletManager::Create},
    {"AiTextureScroll", &AiTextureScroll::Create},
    {"AiFootstepNode", &AiFootstepNode::Create},
    {"AiFootstepTransition", &AiFootstepTransition::Create},
    {"AiFootstepTransitionFade", &AiFootstepTransitionFade::Create},
    {"AiSoundRail", &AiSoundRail::Create},
    {"AiPlayingTime", &AiPlayingTime::Create},
    {"AiPlayingTimePrisonAges", &AiPlayingTimePrisonAges::Create},
    {"AiInteractiveParticles", &AiInteractiveParticles::Create},
    {"CCStateMachine", &CCStateMachine::Create},
    {"AiOverlay", &AiOverlay::Create},
    {"CCStateMachineKf", &CCStateMachineKf::Create},
    {"CCStateMachineSave", &CCStateMachineSave::Create},
    {"AiExecCommandBlockOnContextChange", &AiExecCommandBlockOnContextChange::Create},
    {"AiGeometryColorController", &AiGeometryColorController::Create},
    {"AiGeometryColorControllerPSSprite", &AiGeometryColorControllerPSSprite::Create},
    {"AiGeometryColorControllerVertexAlpha", &AiGeometryColorControllerVertexAlpha::Create},
    {"AiGeometryColorControllerModulateVertexAlpha", &AiGeometryColorControllerModulateVertexAlpha::Create},
    {"AiHelpMapManager", &AiHelpMapManager::Create},
    {"AiPSSpawnOnDeath", &AiPSSpawnOnDeath::Create},
    {"AiPSSpawnOnDeathPlane", &AiPSSpawnOnDeathPlane::Create},
    {"AiSequenceFader", &AiSequenceFader::Create},
    {"AiSndTransition", &AiSndTransition::Create},
    {"TextWidgetSound", &TextWidgetSound::Create},
    {"AiSplinePath", &AiSplinePath::Create},
    {"AiSplinePathLoadWaypoint", &AiSplinePathLoadWaypoint::Create},
    {"AiBillboardingSpherical", &AiBillboardingSpherical::Create},
    {"AiDepthFlareScaling", &AiDepthFlareScaling::Create},
    {"AiSoundWater", &AiSoundWater::Create},
    {"AiGuidesManager", &AiGuidesManager::Create},
    {"AiAmuletCmd", &AiAmuletCmd::Create},
    {"easter_egg", &easter_egg::Create},
    {"AiLoading", &AiLoading::Create},
};
} // namespace

const CreatorRow* GlobalCreatorRows() { return kRows; }
std::size_t GlobalCreatorRowCount() { return std::size(kRows); }

} // namespace detail

void InitAi_global()
{
    for (std::size_t i = 0; i < detail::GlobalCreatorRowCount(); ++i)
        Ai::RegisterCreator(detail::GlobalCreatorRows()[i].name, detail::GlobalCreatorRows()[i].create);
    RegisterCommandsGeometricEvent();
    RegisterCommandsAutoSave();
    RegisterCommandsSoundRail();
    RegisterCommandsStateMachine();
}

} // namespace ai
