#include <ozm_ai_global/Init.h>

#include "../event/GeometricEventCommands.h"
#include "../flow/FlowCommands.h"
#include "CreatorTable.h"

#include <ozm_ai_global/AiAutoSave.h>
#include <ozm_ai_global/AiEvent.h>
#include <ozm_ai_global/AiExecCommandBlockOnContextChange.h>
#include <ozm_ai_global/AiFootstepNode.h>
#include <ozm_ai_global/AiGenericContextEnter.h>
#include <ozm_ai_global/AiGeometricEvent.h>
#include <ozm_ai_global/AiLoading.h>
#include <ozm_ai_global/AiPlayingTime.h>
#include <ozm_ai_global/AiSndTransition.h>
#include <ozm_ai_global/AiSoundRail.h>
#include <ozm_ai_global/AiWidgetButtonEvent.h>
#include <ozm_ai_global/AiWidgetEvent.h>
#include <ozm_ai_global/CCStateMachine.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiGeometryFader.h>
#include <ozm_ai_tavik/AiZip.h>

#include <iterator>

namespace ai {

namespace detail {

namespace {
// Registration order is part of the library's contract: a later row of the
// same name would replace an earlier one.
const CreatorRow kRows[] = {
    {"AiEvent", &AiEvent::Create},
    {"AiGeometricEvent", &AiGeometricEvent::Create},
    {"AiWidgetEvent", &AiWidgetEvent::Create},
    {"AiWidgetButtonEvent", &AiWidgetButtonEvent::Create},
    {"AiGeometryFader", &AiGeometryFader::Create},
    {"AiZip", &AiZip::Create},
    {"AiGenericContextEnter", &AiGenericContextEnter::Create},
    {"AiAutoSave", &AiAutoSave::Create},
    {"AiAmuletManager", &AiAmuletManager::Create},
    {"AiFootstepNode", &AiFootstepNode::Create},
    {"AiSoundRail", &AiSoundRail::Create},
    {"AiPlayingTime", &AiPlayingTime::Create},
    {"AiPlayingTimePrisonAges", &AiPlayingTimePrisonAges::Create},
    {"CCStateMachine", &CCStateMachine::Create},
    {"CCStateMachineKf", &CCStateMachineKf::Create},
    {"CCStateMachineSave", &CCStateMachineSave::Create},
    {"AiExecCommandBlockOnContextChange", &AiExecCommandBlockOnContextChange::Create},
    {"AiSndTransition", &AiSndTransition::Create},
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
