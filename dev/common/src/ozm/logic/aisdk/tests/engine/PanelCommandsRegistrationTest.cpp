#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/Init.h>

#include <gtest/gtest.h>

namespace {

class PanelCommandsRegistrationTest : public testing::Test {
protected:
    void SetUp() override { ai::CommandManager::DestroySingletonInstance(); }
    void TearDown() override { ai::CommandManager::DestroySingletonInstance(); }
};

TEST_F(PanelCommandsRegistrationTest, PanelAndFlareCommandsAreRegisteredWithTheirArguments)
{
    ai::RegisterCommandsAll();
    struct Case {
        const char* name;
        uint32_t arguments;
    };
    const Case cases[] = {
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
    };
    for (const Case& c : cases) {
        const ai::Command* command = ai::CommandManager::Find(c.name);
        ASSERT_NE(nullptr, command) << c.name;
        EXPECT_EQ(c.arguments, command->m_ArgumentCount) << c.name;
    }
    // Overlays, movie capture, billboarding and the other state switches are
    // for logic code only.
    for (const char* name : {"PanelSetStateWithNoRestart", "PanelSetStateWithKeyFrame", "PanelResetState",
                             "PanelStopAllVideo", "PanelEnumerateStates", "OverlaySetTexture", "OverlaySetVideo",
                             "MovieBeginCapture", "MovieEndCapture", "MovieGrabFrame", "BillboardingSpherical"})
        EXPECT_EQ(nullptr, ai::CommandManager::Find(name)) << name;
}

} // namespace
