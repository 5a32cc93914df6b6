/*
 * Checks the commands that act on interpolators, scene nodes, geometry and hotspots, by name and
 * argument count. The shared fixture supplies a newly filled command manager and the lookups; the
 * test holds only the expected tables, so no scene is needed.
 */
#include "CommandRegistrationFixture.h"

namespace {

using SceneCommandsRegistrationTest = ai_test::CommandRegistrationTest;

TEST_F(SceneCommandsRegistrationTest, InterpolatorNodeGeometryAndHotspotCommandsAreRegisteredWithTheirArguments)
{
    // The count covers all that a script passes, so InterpolatorGetDuration takes 1 and
    // InterpolatorSetDuration 2, while NevraNodeGetNumberOfLayers takes 0. A setter need not take
    // a value: GeometrySetAsSky has 1 argument, GeometrySetVisibility 2 and GeometrySetBlendMode
    // 3. When a function gains or loses a parameter, its row has to change with it, or the test
    // reports the command by name.
    ExpectRegistered({
        {"InterpolatorPlay", 1},
        {"InterpolatorPause", 1},
        {"InterpolatorStop", 1},
        {"InterpolatorLoop", 2},
        {"InterpolatorSetDuration", 2},
        {"InterpolatorGetDuration", 1},
        {"InterpolatorSetTimeWarp", 2},
        {"InterpolatorGetTimeWarp", 1},
        {"InterpolatorEvaluate", 2},
        {"InterpolatorVolmCurrentAnim", 2},
        {"InterpolatorVolmBlendTo", 3},
        {"InterpolatorReset", 1},
        {"NevraNodeSetTransform", 5},
        {"NevraNodeSetLayerIndex", 2},
        {"NevraNodeIsLayerIndexEnable", 1},
        {"NevraNodeEnableLayerIndex", 2},
        {"NevraNodeGetNumberOfLayers", 0},
        {"NevraNodeAttach", 2},
        {"GeometrySetVisibility", 2},
        {"GeometrySetVisibilityNotRecursive", 2},
        {"GeometryIsVisible", 1},
        {"GeometrySetBlendAlpha", 2},
        {"GeometrySetVertexDiffuseAlpha", 2},
        {"GeometrySetBlendMode", 3},
        {"GeometrySetBlendColor", 4},
        {"GeometrySetEmittedBlendColor", 4},
        {"GeometryRenderWireframe", 2},
        {"GeometryWriteToColor", 2},
        {"GeometryCollisionPrecision", 2},
        {"GeometrySetAsVolumetricLight", 1},
        {"GeometrySetAsVolumetricLightInWorld", 1},
        {"GeometrySetCollisionAlphaTestValue", 2},
        {"GeometryRemoveBoundingVolume", 1},
        {"GeometrySetAsZPlane", 1},
        {"GeometrySetAsSky", 1},
        {"GeometryEnable", 2},
        {"GeometryWaitSignalCursorEnter", 1},
        {"GeometryWaitSignalCursorLeave", 1},
        {"GeometryWaitSignalCursorClick", 1},
        {"GeometrySetTransparencyPriority", 2},
        {"HotspotEnable", 2},
    });
    // Functions that scripts do not call have no command.
    ExpectNoCommand({"InterpolatorClone", "InterpolatorSetTime", "GeometryGetPixelEffect", "BlendSetAlpha"});
}

} // namespace
