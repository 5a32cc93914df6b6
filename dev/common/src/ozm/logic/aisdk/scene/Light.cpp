/*
 * Switches lights on and off and ties them to light sets, each call resolving its handle to the
 * light resource and forwarding to it; the same functions are registered as script commands.
 */
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Light.h>

#include <ozm_tavik/LightResource.h>
#include <ozm_tavik/LightsetResource.h>

namespace ai {

namespace {

tavik::LightResource* LightOf(ResPtr& handle) { return handle.Cast<tavik::LightResource>(); }

} // namespace

void LightEnable(ResPtr& handle, bool enable) { LightOf(handle)->Enable(enable); }

void LightConnectToLightset(ResPtr& handle, ResPtr& lightset)
{
    tavik::LightResource* const light = LightOf(handle);
    // The light holds the connection and is the side that is called, which is why disconnecting
    // needs the light's handle alone.
    light->ConnectToLightset(lightset.Cast<tavik::LightsetResource>());
}

void LightDisconnectFromLightset(ResPtr& handle) { LightOf(handle)->DisconnectFromLightset(); }

void RegisterCommandsLight()
{
    CommandManager::AddCommand(MakeCommand("LightEnable", &LightEnable));
    CommandManager::AddCommand(MakeCommand("LightConnectToLightset", &LightConnectToLightset));
    CommandManager::AddCommand(MakeCommand("LightDisconnectFromLightset", &LightDisconnectFromLightset));
}

} // namespace ai
