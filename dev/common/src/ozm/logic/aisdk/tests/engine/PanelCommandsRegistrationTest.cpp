/*
 * Checks the panel and flare commands by name and argument count, and that overlay, movie and
 * other logic-only functions have none. The shared fixture registers all families afresh, so the
 * lookups see the same set that RegisterCommandsAll gives.
 */
#include "CommandRegistrationFixture.h"

namespace {

using PanelCommandsRegistrationTest = ai_test::CommandRegistrationTest;

TEST_F(PanelCommandsRegistrationTest, PanelAndFlareCommandsAreRegisteredWithTheirArguments)
{
    // Where a getter and setter both exist, the setter takes one argument more: PanelGetDepth has
    // 1 and PanelSetDepth has 2. A changed signature shows up here as a wrong count.
    ExpectRegistered({
        {"PanelSetStateVideo", 2},
        {"PanelSetStateTexture", 2},
        {"PanelSetState", 2},
        {"PanelSetDepth", 2},
        {"PanelSetOrientation", 3},
        {"PanelGetDepth", 1},
        {"PanelGetWidth", 1},
        {"PanelGetHeight", 1},
        {"PanelGetSubdivX", 1},
        {"PanelGetSubdivY", 1},
        {"PanelGetSpherised", 1},
        {"PanelGetPitch", 1},
        {"PanelGetYaw", 1},
        {"PanelIdentify", 2},
        {"PanelWaitSignalOrientation", 1},
        {"PanelSetDepthPanelZBufferWriteAdjust", 2},
        {"PanelEnableZBufferWrite", 2},
        {"PanelRotateX", 2},
        {"PanelRotateY", 2},
        {"PanelRotateZ", 2},
        {"PanelGetCurrentDOFDepthValue", 1},
        {"FlareSetScalingFactor", 2},
        {"FlareSetScalingFactorInterpolator", 4},
    });
    // Overlays, movie capture, billboarding and the other state switches are
    // for logic code only.
    ExpectNoCommand({"PanelSetStateWithNoRestart", "PanelSetStateWithKeyFrame", "PanelResetState",
                     "PanelStopAllVideo", "PanelEnumerateStates", "OverlaySetTexture", "OverlaySetVideo",
                     "MovieBeginCapture", "MovieEndCapture", "MovieGrabFrame", "BillboardingSpherical"});
}

} // namespace
