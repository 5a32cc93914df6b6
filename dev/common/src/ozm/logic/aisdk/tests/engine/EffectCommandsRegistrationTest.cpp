/*
 * Checks the script commands for screen effects, pixel effects and one multi-actor helper by name
 * and argument count. Each test starts from a new command manager filled by RegisterCommandsAll,
 * looks the names up through Find, and leaves no manager behind. Two static helpers do the
 * checking: one for commands that must exist, the other for functions that must stay out of reach
 * of scripts. No effect is run, so no world or engine is set up.
 */
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/Init.h>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// One row of a table: the exact command name and the argument count that scripts must pass.
struct Registered {
    const char* name;
    uint32_t arguments;
};

// Holds no state of its own; what the tests share is the command manager singleton, which is why
// it is destroyed on both sides of each test.
class EffectCommandsRegistrationTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Without this, commands left by an earlier test in the same process would stay, since a
        // name keeps its first registration, and the counts checked could be theirs.
        ai::CommandManager::DestroySingletonInstance();
        ai::RegisterCommandsAll();
    }
    void TearDown() override { ai::CommandManager::DestroySingletonInstance(); }

    // Must return void, because ASSERT_NE leaves a function by a plain return. That return ends
    // only this helper: the calling test goes on to its next check.
    static void ExpectRegistered(std::initializer_list<Registered> commands)
    {
        for (const Registered& c : commands) {
            const ai::Command* command = ai::CommandManager::Find(c.name);
            // Has to be fatal, as the next line reads through the pointer. The streamed name tells
            // which row failed.
            ASSERT_NE(nullptr, command) << c.name;
            EXPECT_EQ(c.arguments, command->m_ArgumentCount) << c.name;
        }
    }
    // Functions that scripts do not call have no command.
    static void ExpectNoCommand(std::initializer_list<const char*> names)
    {
        // These failures are not fatal, so one run reports every name that was registered by
        // mistake.
        for (const char* name : names)
            EXPECT_EQ(nullptr, ai::CommandManager::Find(name)) << name;
    }
};

TEST_F(EffectCommandsRegistrationTest, ScreenEffectCommandsAreRegisteredWithTheirArguments)
{
    // Counts are per command and cannot be told from a pattern in the names. The Enable and
    // Disable commands here take 0, while of the Begin and End pairs
    // AfxDepthOfFieldModifyUVSamplingBegin takes 2, the other two Begin commands take 1, and each
    // End takes 0.
    ExpectRegistered({
        {"AfxSpecularEnable", 0},
        {"AfxSpecularDisable", 0},
        {"AfxSpecularSetMaskTexture", 1},
        {"AfxSpecularSetMaskVideo", 1},
        {"AfxSpecularSetLightset", 1},
        {"AfxSpecularSetIntensityOn", 3},
        {"AfxSpecularSetIntensityOff", 3},
        {"AfxMotionBlurEnable", 0},
        {"AfxMotionBlurDisable", 0},
        {"AfxMotionBlurSetAlpha", 1},
        {"AfxMotionBlurSetSamplingFreq", 1},
        {"AfxAmuletEnable", 0},
        {"AfxAmuletDisable", 0},
        {"AfxAmuletSetSaturation", 1},
        {"AfxAmuletSetFadeFactor", 1},
        {"AfxAmuletSetBlurAlpha", 1},
        {"AfxAmuletSetNumberOfBlurPasses", 1},
        {"AfxAmuletSetVertexColorScale", 1},
        {"AfxAmuletSetSaturationScale", 1},
        {"AfxAmuletSetFadeFactorScale", 1},
        {"AfxAmuletSetBlurAlphaScale", 1},
        {"AfxAmuletIsModifyingColor", 1},
        {"AfxPictureEnable", 0},
        {"AfxPictureDisable", 0},
        {"AfxPictureSetFade", 1},
        {"AfxPictureSetIntensity", 1},
        {"AfxGrabEnable", 0},
        {"AfxGrabDisable", 0},
        {"AfxShadowEnable", 0},
        {"AfxShadowDisable", 0},
        {"AfxShadowSetDownscaleCount", 1},
        {"AfxShadowSetDebugMode", 1},
        {"AfxShadowSetGeometry", 1},
        {"AfxShadowSetLightset", 1},
        {"AfxShadowSetIntensityOn", 3},
        {"AfxShadowSetIntensityOff", 3},
        {"AfxShadowSetTechnique", 1},
        {"AfxShadowSetMaxNbBlurStages", 1},
        {"AfxProjectorEnable", 0},
        {"AfxProjectorDisable", 0},
        {"AfxProjectorAddGeometry", 1},
        {"AfxProjectorRemoveGeometry", 1},
        {"AfxProjectorRemoveAllGeometries", 0},
        {"AfxProjectorSetLightset", 1},
        {"AfxProjectorSetIntensityOn", 3},
        {"AfxProjectorSetIntensityOff", 3},
        {"AfxProjectorSetPosition", 3},
        {"AfxProjectorSetOrientation", 2},
        {"AfxProjectorSetFov", 1},
        {"AfxProjectorSetBackFaceMask", 1},
        {"AfxDepthOfFieldEnable", 0},
        {"AfxDepthOfFieldDisable", 0},
        {"AfxDepthOfFieldModifyUVSamplingBegin", 2},
        {"AfxDepthOfFieldModifyUVSamplingEnd", 0},
        {"AfxDepthOfFieldSetBlurIntensity", 1},
        {"AfxDepthOfFieldGetBlurIntensity", 0},
        {"AfxDepthOfFieldActivateEffectCurve", 1},
        {"AfxDepthOfFieldModifyZCurrentBegin", 1},
        {"AfxDepthOfFieldModifyZCurrentEnd", 0},
        {"AfxDepthOfFieldSetDebugMode", 1},
        {"AfxDepthOfFieldModifyFocusBegin", 1},
        {"AfxDepthOfFieldModifyFocusEnd", 0},
        {"AfxOverlayEnable", 0},
        {"AfxOverlayDisable", 0},
        {"AfxHazeEnable", 0},
        {"AfxHazeDisable", 0},
        {"AfxHazeSetAdditive", 1},
        {"AfxHazeSetOpacity", 1},
    });
    // Some of these are close to registered names: AfxGrabEnable is a command but
    // AfxGrabEnableSpecific is not, and AfxShadowSetGeometry is one while AfxShadowGetGeometry is
    // not.
    ExpectNoCommand({"AfxShadowIsEnable", "AfxShadowGetGeometry", "AfxAmuletSetVertexColor", "AfxGrabEnableSpecific",
                     "AfxLensEnable", "AfxTelescopeEnable", "AfxWarpEnable", "AfxOverlaySetOpacity",
                     "AfxCrossFaderStartFade", "AfxDepthOfFieldIsEnabled"});
}

TEST_F(EffectCommandsRegistrationTest, PixelEffectAndHelperCommandsAreRegisteredWithTheirArguments)
{
    // Similar names differ in their counts, so check a row against its function when changing it:
    // PfxInterpolateUvScrollSpeed takes 3 but PfxInterpolateUvRotateSpeed takes 5, although both
    // Modulate commands take 3.
    ExpectRegistered({
        {"PfxSetAlpha", 2},
        {"PfxSetEmittedColor", 4},
        {"PfxSetAmbientColor", 4},
        {"PfxSetDiffuseColor", 4},
        {"PfxSetSpecularColor", 4},
        {"PfxSetSpecularExponent", 2},
        {"PfxSetBlendSrc", 2},
        {"PfxSetBlendOp", 2},
        {"PfxSetBlendDst", 2},
        {"PfxSetTexture", 3},
        {"PfxSetVideo", 3},
        {"PfxSetUvScrollSpeed", 4},
        {"PfxScrollUvTo", 7},
        {"PfxInterpolateUvScrollSpeed", 3},
        {"PfxModulateUvScrollSpeed", 3},
        {"PfxSetUvRotateSpeed", 5},
        {"PfxInterpolateUvRotateSpeed", 5},
        {"PfxModulateUvRotateSpeed", 3},
        {"PfxUvTranslate", 4},
        {"PfxUvScale", 4},
        {"PfxUvRotate", 5},
        {"PfxUvReset", 2},
        {"HelperMultiActorsPfxSetUvScrollSpeed", 7},
    });
    // The texture can be set from scripts but not read: PfxSetTexture is in the table above,
    // PfxGetTexture is here.
    ExpectNoCommand(
        {"PfxGetEffect", "PfxGetTexture", "PfxSetTexCoordMatrix", "PfxGetTexCoordMatrix", "PfxSetTexCoordMode"});
}

} // namespace
