/*
 * Checks which animation and video functions scripts can call, and with how many arguments. The
 * alias names the shared fixture, which destroys the command manager and registers all families
 * again before the test, then destroys it afterwards, so no command added by another test can
 * affect the lookups. The test itself only supplies tables of names and counts.
 */
#include "CommandRegistrationFixture.h"

namespace {

using AnimVideoCommandsRegistrationTest = ai_test::CommandRegistrationTest;

TEST_F(AnimVideoCommandsRegistrationTest, AnimationAndVideoCommandsAreRegisteredWithTheirArguments)
{
    // A missing name ends this helper at that entry, so later rows go unchecked until it is found
    // again; a wrong count is reported and the loop goes on.
    ExpectRegistered({
        {"AnimApply", 2},
        {"AnimApplyTransition", 5},
        {"AnimWaitSignalClipFinish", 1},
        {"AnimWaitSignalClipEnded", 1},
        {"AnimWaitSignalClipReleased", 1},
        {"AnimWaitSignalClipApply", 1},
        {"AnimClipSetLayerId", 2},
        {"AnimClipSetLooping", 2},
        {"AnimClipSetTimeScale", 2},
        {"AnimClipSetBlending", 2},
        {"AnimClipSetTransitionIn", 2},
        {"AnimClipSetTransitionOut", 2},
        {"AnimPause", 1},
        {"AnimResume", 1},
        {"VideoPlayFull", 1},
        {"VideoPlayStartKF", 2},
        {"VideoPlayStartStopKF", 3},
        {"VideoGotoKeyframe", 2},
        {"VideoStop", 1},
        {"VideoPause", 1},
        {"VideoSetLooping", 2},
        {"VideoGotoStart", 1},
        {"VideoGotoNextKeyFrame", 1},
        {"VideoGotoPrevKeyFrame", 1},
        {"VideoSetFPS", 2},
        {"VideoEnableOptimization", 1},
        {"VideoSetOptimizationType", 2},
        {"VideoSkip", 1},
        {"VideoSkipUsingKeyboard", 2},
        {"VideoSkipUsingMouse", 2},
        {"VideoInterpolateFps", 2},
        {"VideoInitialize", 1},
        {"VideoSetSound", 2},
        {"VideoSynchronizeOnMaster", 2},
        {"VideoDropEveryOtherFrame", 2},
        {"VideoCatchUpWithMaster", 1},
        {"VideoWaitSignalPlay", 1},
        {"VideoWaitSignalStop", 1},
        {"VideoWaitSignalFrameChange", 1},
        {"VideoWaitSignalPause", 1},
        {"VideoWaitSignalLastFrame", 1},
        {"VideoWaitSignalKeyFrame", 1},
        {"VideoWaitSignalMarker", 1},
    });
    // VideoPlay must be absent although VideoPlayFull is registered, so a lookup that accepted
    // prefixes would fail here.
    ExpectNoCommand({"AnimGoto", "VideoPlay", "VideoGoto", "VideoAddMarker", "VideoGetCurrentFrame",
                     "VideoPlayToNextKF", "VideoStopOnly"});
}

} // namespace
