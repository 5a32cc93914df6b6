/*
 * Exposes the user controls to scripts as named commands, each bound to a small free function that
 * goes to the one AiUserControls instance. A call runs from the command manager through the
 * wrapper into the service, and the wrapper converts the script's plain values on the way, such as
 * an integer into a cursor state. No state is kept here, so modes, sensitivities and cursor states
 * live in the service alone.
 */
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>

namespace ai {

namespace {

using UC = AiUserControls;

// Asked for on each call and not kept, so registering the commands, which only takes the wrappers'
// addresses, does not touch the service.
UC& Controls() { return UC::GetInstance(); }

// The mode is a template argument so that each mode gets its own function without parameters,
// whose address can be registered as a command: SetModeCommand<UC::GAME_MODE_SCREEN> takes nothing
// and calls SetMode(GAME_MODE_SCREEN).
template <UC::GameMode mode>
void SetModeCommand()
{
    Controls().SetMode(mode);
}

float GetCursorSensitivity() { return Controls().GetCursorSensitivity(); }
void SetCursorSensitivity(float value) { Controls().SetCursorSensitivity(value); }
float GetFreeLookSensitivity() { return Controls().GetFreeLookSensitivity(); }
void SetFreeLookSensitivity(float value) { Controls().SetFreeLookSensitivity(value); }
void SetZipping() { Controls().SetZipping(); }
// Kept for the scripts that call it: the hand's fading is the service's own.
void FadeCursor(float, bool) { Controls(); }
void EnableIdleFading(bool enable) { Controls().EnableIdleFading(enable); }
// The same call that a right click makes in free look, and that the release of the last grabbed
// rail makes.
void SetCurrentCursorMode() { Controls().SetCurrentCursorMode(); }
// Enter and leave pass the resource's pointer on, while SetContextualState passes the handle
// itself.
void ContextualEnter(ResPtr& resource) { Controls().ContextualEnter(resource.GetPtr()); }
void ContextualLeave(ResPtr& resource) { Controls().ContextualLeave(resource.GetPtr()); }
void SetContextualState(ResPtr& resource, uint32_t state)
{
    Controls().SetContextualState(resource, static_cast<UC::CursorState>(state));
}
// Scripts give the enumerator's number, so reordering CursorState, or CursorActionAnim below,
// changes what existing scripts ask for.
void ChangeState(uint32_t state) { Controls().CursorChangeState(static_cast<UC::CursorState>(state)); }
void PlayActionAnim(uint32_t index) { Controls().PlayActionAnim(static_cast<UC::CursorActionAnim>(index)); }
void ShowHand(bool show) { Controls().ShowHand(show, false); }

} // namespace

// The strings are the names scripts call by, so renaming one breaks its callers, while the C++
// wrappers can be renamed freely. Not every game mode has a command: GAME_MODE_DREAM_WORLD_SCREEN,
// for one, is entered by a right click in the dream world's free look.
void RegisterCommandsUserControls()
{
    CommandManager::AddCommand(MakeCommand("AiUserControlSetFreeLookMode", &SetModeCommand<UC::GAME_MODE_FREE_LOOK>));
    CommandManager::AddCommand(
        MakeCommand("AiUserControlSetFreeLookDreamWorldMode", &SetModeCommand<UC::GAME_MODE_FREE_LOOK_DREAM_WORLD>));
    CommandManager::AddCommand(MakeCommand("AiUserControlSetScreenMode", &SetModeCommand<UC::GAME_MODE_SCREEN>));
    CommandManager::AddCommand(
        MakeCommand("AiUserControlSetScreenFixedMode", &SetModeCommand<UC::GAME_MODE_SCREEN_FIXED>));
    CommandManager::AddCommand(MakeCommand("AiUserControlSetStaticMode", &SetModeCommand<UC::GAME_MODE_STATIC>));
    CommandManager::AddCommand(MakeCommand("AiUserControlSetLookAtMode", &SetModeCommand<UC::GAME_MODE_LOOK_AT>));
    CommandManager::AddCommand(MakeCommand("AiUserControlSetObjectInteractionLookAtMode",
                                           &SetModeCommand<UC::GAME_MODE_OBJECT_INTERACTION_LOOK_AT>));
    CommandManager::AddCommand(
        MakeCommand("AiUserControlSetObjectInteractionMode", &SetModeCommand<UC::GAME_MODE_OBJECT_INTERACTION>));
    CommandManager::AddCommand(MakeCommand("AiUserControlGetCursorSensitivity", &GetCursorSensitivity));
    CommandManager::AddCommand(MakeCommand("AiUserControlSetCursorSensitivity", &SetCursorSensitivity));
    CommandManager::AddCommand(MakeCommand("AiUserControlGetFreeLookSensitivity", &GetFreeLookSensitivity));
    CommandManager::AddCommand(MakeCommand("AiUserControlSetFreeLookSensitivity", &SetFreeLookSensitivity));
    CommandManager::AddCommand(MakeCommand("AiUserControlSetZipping", &SetZipping));
    CommandManager::AddCommand(MakeCommand("AiUserControlFadeCursor", &FadeCursor));
    CommandManager::AddCommand(MakeCommand("AiUserControlEnableIdleFading", &EnableIdleFading));
    CommandManager::AddCommand(MakeCommand("AiUserControlSetCurrentCursorMode", &SetCurrentCursorMode));
    CommandManager::AddCommand(MakeCommand("AiUserControlContextualEnter", &ContextualEnter));
    CommandManager::AddCommand(MakeCommand("AiUserControlContextualLeave", &ContextualLeave));
    CommandManager::AddCommand(MakeCommand("AiUserControlSetContextualState", &SetContextualState));
    CommandManager::AddCommand(MakeCommand("AiUserControlChangeState", &ChangeState));
    CommandManager::AddCommand(MakeCommand("AiUserControlPlayActionAnim", &PlayActionAnim));
    CommandManager::AddCommand(MakeCommand("AiUserControlShowHand", &ShowHand));
}

} // namespace ai
