#include <ozm_ai_global/Init.h>

#include "../event/GeometricEventCommands.h"
#include "CreatorTable.h"

#include <ozm_ai_global/AiEvent.h>
#include <ozm_ai_global/AiExecCommandBlockOnContextChange.h>
#include <ozm_ai_global/AiGenericContextEnter.h>
#include <ozm_ai_global/AiGeometricEvent.h>
#include <ozm_ai_global/AiSequenceFader.h>
#include <ozm_ai_global/AiWidgetButtonEvent.h>
#include <ozm_ai_global/AiWidgetEvent.h>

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
    {"AiAmuletManager", &AiAmuletManager::Create},
    {"AiExecCommandBlockOnContextChange", &AiExecCommandBlockOnContextChange::Create},
    {"AiSequenceFader", &AiSequenceFader::Create},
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
}

} // namespace ai
