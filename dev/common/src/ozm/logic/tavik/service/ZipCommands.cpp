/*
 * Makes the zip functions callable as commands by handing each to the CommandManager under a text
 * name.
 */
#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>

namespace ai {

void RegisterAiZipCommands()
{
    // The string is the command's name and the pointer is what it runs; the two are tied together
    // only here, so renaming a C++ function leaves the command's name as it was.
    CommandManager::AddCommand(MakeCommand("ZipEnableNode", &ZipEnableNode));
    CommandManager::AddCommand(MakeCommand("ZipEnableAllNodes", &ZipEnableAllNodes));
    CommandManager::AddCommand(MakeCommand("ZipEnableAllNodesWorld", &ZipEnableAllNodesWorld));
    CommandManager::AddCommand(MakeCommand("ZipProcessNode", &ZipProcessNode));
    CommandManager::AddCommand(MakeCommand("ZipProcessAllNodes", &ZipProcessAllNodes));
    CommandManager::AddCommand(MakeCommand("ZipProcessAllNodesWorld", &ZipProcessAllNodesWorld));
    CommandManager::AddCommand(MakeCommand("ZipPushCurrentWorld", &ZipPushCurrentWorld));
    CommandManager::AddCommand(MakeCommand("ZipPopCurrentWorld", &ZipPopCurrentWorld));
    CommandManager::AddCommand(MakeCommand("ZipPushEnableCurrentWorld", &ZipPushEnableCurrentWorld));
}

} // namespace ai
