/*
 * Checks the sound, sequence, camera, look-at and cursor rail commands in one table of names and
 * argument counts, then a list of functions that must have no command. The fixture registers
 * everything anew before the test and destroys the manager after it. Nothing is played or moved,
 * as the commands are only looked up.
 */
#include "CommandRegistrationFixture.h"

namespace {

using SoundCameraCursorRegistrationTest = ai_test::CommandRegistrationTest;

TEST_F(SoundCameraCursorRegistrationTest, SoundCameraLookAtAndCursorCommandsAreRegisteredWithTheirArguments)
{
    // Commands for everything at once take no argument, those for one sound do: SoundPauseAll has
    // 0 and SoundPause 1. The volume getters take 0 and their plain setters 1, while
    // SoundSetVolumeWithTime takes 3. The CursorRailMoveToClosest commands differ too, with 2 for
    // the neighbour and 4 for the vertex and the position, so a row should not be copied from the
    // one beside it.
    ExpectRegistered({
        {"SoundPlay", 1},
        {"SoundPlayOver", 1},
        {"SoundStop", 1},
        {"SoundStopNow", 1},
        {"SoundStopAll", 0},
        {"SoundSetPositionObject", 2},
        {"SoundSetPositionYaw", 2},
        {"SoundSetPositionYawRandom", 3},
        {"SoundResetPositionInitial", 1},
        {"SoundGetVolume", 0},
        {"SoundSetVolume", 1},
        {"SoundSetVolumeWithTime", 3},
        {"SoundGetVolumeMusic", 0},
        {"SoundSetVolumeMusic", 1},
        {"SoundGetVolumeAmbiance", 0},
        {"SoundSetVolumeAmbiance", 1},
        {"SoundGetVolumeSFX", 0},
        {"SoundSetVolumeSFX", 1},
        {"SoundGetVolumeVideo", 0},
        {"SoundSetVolumeVideo", 1},
        {"SoundSetDopplerFactor", 1},
        {"SoundGetDopplerFactor", 0},
        {"SoundSetDefaultRollOff", 2},
        {"SoundWaitSignalStop", 1},
        {"SoundPauseAll", 0},
        {"SoundResumeAll", 0},
        {"SoundPause", 1},
        {"SoundResume", 1},
        {"SequencePlay", 1},
        {"SequenceStop", 1},
        {"SequenceSetVolumeAi", 3},
        {"CameraSetFOV", 1},
        {"CameraSetPitch", 1},
        {"CameraSetYaw", 1},
        {"CameraSetViewport", 4},
        {"CameraSetViewportToStdWide", 0},
        {"CameraSetRoll", 1},
        {"CameraSetMaxPitch", 1},
        {"LookAt", 3},
        {"LookAtDefault", 2},
        {"LookAtPitchYaw", 3},
        {"LookAtPitchYawWithName", 4},
        {"CameraAddVibration", 6},
        {"OrientationWaitSignalEndOfLookAt", 0},
        {"OrientationWaitSignalStartOfLookAt", 0},
        {"CursorMoveToCenter", 1},
        {"CursorRailSetControlPointPosition", 2},
        {"CursorRailSetControlPointPositionOnVertex", 2},
        {"CursorRailAttachHotspot", 2},
        {"CursorRailShow", 2},
        {"CursorRailSetRange", 3},
        {"CursorRailMoveTo", 3},
        {"CursorRailMoveToVertex", 3},
        {"CursorRailMoveToClosestVertex", 4},
        {"CursorRailMoveToClosestNeighbour", 2},
        {"CursorRailMoveToClosestPosition", 4},
        {"CursorRailSetSnapFactor", 3},
        {"CursorRailSetDirection", 3},
    });
    // Functions that scripts do not call have no command.
    ExpectNoCommand({"SoundIsPlaying", "SoundPauseAllWithFade", "SequencePause", "CameraGetYaw",
                     "OrientationLookAt", "CursorSetPosition", "CursorRailGrab"});
}

} // namespace
