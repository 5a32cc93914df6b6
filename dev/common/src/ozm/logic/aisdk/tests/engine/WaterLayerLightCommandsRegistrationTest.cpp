/*
 * Checks by name which water, z-plane, layer and light functions scripts can call as commands. One
 * list pairs each expected command with its argument count, and a second holds names that must not
 * be commands. The alias gives the shared fixture a suite name of its own, so gtest reports and
 * filters these checks apart from other users of that fixture.
 */
#include "CommandRegistrationFixture.h"

namespace {

using WaterLayerLightCommandsRegistrationTest = ai_test::CommandRegistrationTest;

// The names are plain strings, so the compiler does not notice when a command is renamed; its row
// here has to change with it.
TEST_F(WaterLayerLightCommandsRegistrationTest, EveryScriptFunctionIsACommandWithItsArguments)
{
    // The number is the argument count: ZPlanesSetDepths takes six, WaterGetGlobalEnabledState
    // none. Near twins can differ, as WaterTAOffsetProviderSetAmplitude has 2 and
    // WaterTAOffsetProviderSetLevelAmplitudeFactor 3. A few queries belong here too, such as
    // LightsetIsConnected, so a name that reads a value is not by itself reason to move it to the
    // second list.
    ExpectRegistered({
        {"WaterSetReflectionAlphaAtEdge", 2},
        {"WaterSetReflectionAlphaAtHorizon", 2},
        {"WaterStateSetRefreshRate", 2},
        {"WaterShowMasks", 2},
        {"WaterStop", 1},
        {"WaterStart", 1},
        {"WaterTAOffsetProviderSetHorizon", 2},
        {"WaterTAOffsetProviderSetAmplitude", 2},
        {"WaterTAOffsetProviderSetFrequency", 2},
        {"WaterTAOffsetProviderSetCycleTime", 2},
        {"WaterTAOffsetProviderSetLevelAmplitudeFactor", 3},
        {"WaterTAOffsetProviderSetLevelFrequencyFactor", 3},
        {"WaterTAOffsetProviderSetBottomCenterAmplitudeFactor", 2},
        {"WaterTAOffsetProviderSetBottomEdgeAmplitudeFactor", 2},
        {"WaterInteractiveSetViscosity", 2},
        {"WaterInteractiveSetNormalAdjust", 2},
        {"WaterInteractiveSetFrequency", 2},
        {"WaterInteractiveSetUpdateRepeats", 2},
        {"WaterInteractiveSetStableThreshold", 2},
        {"WaterInteractiveSetShadingAdjust", 2},
        {"WaterInteractiveSetDropVelocity", 2},
        {"WaterInteractiveSetMaxDropRadius", 2},
        {"WaterStateSetBilerp", 3},
        {"WaterSetGlobalEnabledState", 1},
        {"WaterGetGlobalEnabledState", 0},
        {"ZPlanesSetDepths", 6},
        {"ZPlanesShow", 1},
        {"LayerSetState", 2},
        {"LayerMaskShow", 2},
        {"LayerSetFaceVisibility", 3},
        {"LayerSetSliceVisibility", 5},
        {"LayerMaskUseOldBlendMode", 1},
        {"LayerMaskIsUsingOldBlendMode", 0},
        {"LightEnable", 2},
        {"LightConnectToLightset", 2},
        {"LightDisconnectFromLightset", 1},
        {"LightsetSetIntensity", 4},
        {"LightsetConnect", 2},
        {"LightsetDisconnect", 1},
        {"LightsetIsConnected", 1},
        {"LightsetPlay", 1},
        {"LightsetPause", 1},
        {"LightsetStop", 1},
        {"LightsetLoop", 2},
    });
    // Getters, drops and signals are for logic code only.
    ExpectNoCommand({"WaterGetReflectionAlphaAtEdge", "WaterInteractiveOffsetProviderDrop",
                     "WaterGetTAOffsetProvider", "WaterGetSignalStartOfInteraction",
                     "WaterTAOffsetProviderGetHorizon", "LayerGetCurrentStateName", "LayerEnumerateStates",
                     "LightsetGetIntensity", "LightsetGetInterpolator"});
}

} // namespace
