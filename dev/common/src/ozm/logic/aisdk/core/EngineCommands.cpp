/*
 * Registers the engine functions that can be run as text commands: exit, version, full screen and
 * quality level.
 */
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Engine.h>

namespace ai {

void RegisterCommandsEngine()
{
    CommandManager::AddCommand(MakeCommand("EngineExit", &EngineExit));
    CommandManager::AddCommand(MakeCommand("EngineVersion", &EngineVersion));
    CommandManager::AddCommand(MakeCommand("EngineGetFullScreen", &EngineGetFullScreen));
    // Defined in EngineDisplay.cpp, so a program that links this registration needs the window's
    // back end too.
    CommandManager::AddCommand(MakeCommand("EngineSetFullScreen", &EngineSetFullScreen));
    CommandManager::AddCommand(MakeCommand("EngineGetQualityLevel", &EngineGetQualityLevel));
    CommandManager::AddCommand(MakeCommand("EngineSetQualityLevel", &EngineSetQualityLevel));
}

} // namespace ai
