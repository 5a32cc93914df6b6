/*
 * Fills the command manager family by family in one fixed sequence, after joining the console to
 * it. The context family is registered by a local function, and the other families through
 * registration functions of their own, called from the same list.
 */
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Console.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Init.h>

namespace ai {

namespace {

void RegisterCommandsContext()
{
    // The two change commands send the same request; only the first also writes the last-node
    // variable.
    CommandManager::AddCommand(MakeCommand("ContextChange", &ContextChange));
    CommandManager::AddCommand(MakeCommand("ContextChangeNoLastNodeUpdate", &ContextChangeNoLastNodeUpdate));
    // The argument is inverted on its way to the autoloader: true turns the automatic loading of
    // logic off, false turns it on again.
    CommandManager::AddCommand(MakeCommand("SkipAutoLoadAi", &SkipAutoLoadAi));
    CommandManager::AddCommand(MakeCommand("ContextPrefetch", &ContextPrefetch));
}

} // namespace

void RegisterCommandsAll()
{
    // The manager keeps the first command of a name, so this order decides
    // which family owns a name that two of them register.
    CreateConsoleHook();
    // The hook above is joined before any command exists, so a line validated before its family is
    // registered finds no such command yet.
    RegisterCommandsEngine();
    RegisterCommandsContext();
    RegisterCommandsGeometry();
    RegisterCommandsFlare();
    RegisterCommandsAnim();
    RegisterCommandsCommandBlock();
    RegisterCommandsPanel();
    RegisterCommandsVideo();
    RegisterCommandsOrientation();
    RegisterCommandsCamera();
    RegisterCommandsCursor();
    RegisterCommandsInterpolator();
    RegisterCommandsVariable();
    RegisterCommandsHotspot();
    RegisterCommandsLightset();
    RegisterCommandsAfx();
    RegisterCommandsPfx();
    RegisterCommandsWater();
    RegisterCommandsWidget();
    RegisterCommandsConsole();
    RegisterCommandsLayer();
    RegisterCommandsResource();
    RegisterCommandsSound();
    RegisterCommandsSequence();
    RegisterCommandsZPlanes();
    RegisterCommandsParticleSystem();
    RegisterCommandsNevraNode();
    RegisterCommandsHelpers();
    RegisterCommandsLight();
}

} // namespace ai
