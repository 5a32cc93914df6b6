/*
 * Makes the switches of the geometric event available as named commands. Small free functions
 * resolve the logic handle to its instance and forward to the matching method, and the register
 * function adds each of them to the command manager under its public name.
 */
#include "GeometricEventCommands.h"

#include <ozm_ai_global/AiGeometricEvent.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>

namespace ai {

namespace {

// Yields a reference, so the wrappers have no null case to handle; the handle must name an
// AiGeometricEvent logic.
AiGeometricEvent& Event(ResPtr& logic) { return GetLogicInstance<AiGeometricEvent>(logic); }

void EnableClick(ResPtr& logic) { Event(logic).EnableOnClick(); }
void EnableEnter(ResPtr& logic) { Event(logic).EnableOnEnter(); }
void EnableLeave(ResPtr& logic) { Event(logic).EnableOnLeave(); }
void EnableAll(ResPtr& logic) { Event(logic).EnableAll(); }
// Used while the click's block is running, this also keeps the event off after the block stops.
void DisableClick(ResPtr& logic) { Event(logic).DisableOnClick(); }
void DisableEnter(ResPtr& logic) { Event(logic).DisableOnEnter(); }
void DisableLeave(ResPtr& logic) { Event(logic).DisableOnLeave(); }
void DisableAll(ResPtr& logic) { Event(logic).DisableAll(); }

} // namespace

// Must run before any of these commands is looked up. The strings are the names the commands are
// known by, so changing one breaks whatever refers to it.
void RegisterCommandsGeometricEvent()
{
    CommandManager::AddCommand(MakeCommand("AiGeometricEventEnableClick", &EnableClick));
    CommandManager::AddCommand(MakeCommand("AiGeometricEventEnableEnter", &EnableEnter));
    CommandManager::AddCommand(MakeCommand("AiGeometricEventEnableLeave", &EnableLeave));
    CommandManager::AddCommand(MakeCommand("AiGeometricEventEnableAll", &EnableAll));
    CommandManager::AddCommand(MakeCommand("AiGeometricEventDisableClick", &DisableClick));
    CommandManager::AddCommand(MakeCommand("AiGeometricEventDisableEnter", &DisableEnter));
    CommandManager::AddCommand(MakeCommand("AiGeometricEventDisableLeave", &DisableLeave));
    CommandManager::AddCommand(MakeCommand("AiGeometricEventDisableAll", &DisableAll));
}

} // namespace ai
