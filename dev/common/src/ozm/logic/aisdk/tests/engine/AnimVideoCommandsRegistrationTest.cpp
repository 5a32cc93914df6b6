#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/Init.h>

#include <gtest/gtest.h>

namespace {

class AnimVideoCommandsRegistrationTest : public testing::Test {
protected:
    void SetUp() override { ai::CommandManager::DestroySingletonInstance(); }
    void TearDown() override { ai::CommandManager::DestroySingletonInstance(); }
};

TEST_F(AnimVideoCommandsRegistrationTest, AnimationAndVideoCommandsAreRegisteredWithTheirArguments)
{
    ai::RegisterCommandsAll();
    struct Case {
        const char* name;
        uint32_t arguments;
    };
    const Case cases[] = {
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
    };
    for (const Case& c : cases) {
        const ai::Command* command = ai::CommandManager::Find(c.name);
        ASSERT_NE(nullptr, command) << c.name;
        EXPECT_EQ(c.arguments, command->m_ArgumentCount) << c.name;
    }
    // Functions that scripts do not call have no command.
    for (const char* name : {"AnimGoto", "VideoPlay", "VideoGoto", "VideoAddMarker", "VideoGetCurrentFrame",
                             "VideoPlayToNextKF", "VideoStopOnly"})
        EXPECT_EQ(nullptr, ai::CommandManager::Find(name)) << name;
}

} // namespace
