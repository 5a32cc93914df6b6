/*
 * Registers the widget functions with the command manager under text names, so that a command can
 * be looked up by string and run the matching function. Each row pairs a name with a function
 * pointer, from which MakeCommand builds the command object.
 */
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Widget.h>

namespace ai {

void RegisterCommandsWidget()
{
    CommandManager::AddCommand(MakeCommand("WidgetSetPosition2f", &WidgetSetPosition2f));
    CommandManager::AddCommand(MakeCommand("WidgetSetWidth", &WidgetSetWidth));
    CommandManager::AddCommand(MakeCommand("WidgetSetHeight", &WidgetSetHeight));
    CommandManager::AddCommand(MakeCommand("WidgetSetAlpha", &WidgetSetAlpha));
    CommandManager::AddCommand(MakeCommand("WidgetButtonSetStatei", &WidgetButtonSetStatei));
    CommandManager::AddCommand(MakeCommand("WidgetVisible", &WidgetVisible));
    CommandManager::AddCommand(MakeCommand("WidgetCreditsStart", &WidgetCreditsStart));
    CommandManager::AddCommand(MakeCommand("WidgetCreditsStop", &WidgetCreditsStop));
    CommandManager::AddCommand(MakeCommand("WidgetCreditsSetScrollSpeed", &WidgetCreditsSetScrollSpeed));
    // The name repeats the function's spelling letter for letter, doubled Set included; whatever
    // refers to this command by text has to use the same spelling.
    CommandManager::AddCommand(MakeCommand("WidgetCreditsSetSetFadingLength", &WidgetCreditsSetSetFadingLength));
    CommandManager::AddCommand(MakeCommand("WidgetCreditsSetLooping", &WidgetCreditsSetLooping));
    CommandManager::AddCommand(MakeCommand("WidgetButtonFlashi", &WidgetButtonFlashi));
    CommandManager::AddCommand(MakeCommand("WidgetButtonStopFlash", &WidgetButtonStopFlash));
}

} // namespace ai
