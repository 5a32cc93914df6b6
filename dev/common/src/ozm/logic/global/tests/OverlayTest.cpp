/*
 * Checks how the overlay sheet slides with the camera's pitch and how its opacity reaches the
 * overlay effect. Look sets the pitch and emits the orientation signal, the next frame moves the
 * sheet, and Translation reads the result. The effect belongs to the module singleton and outlasts
 * a logic, so leaving the node has to switch it off.
 */
#include "world/LogicWorld.h"

#include <ozm_ai_global/Init.h>

#include <ozm_aisdk/Camera.h>

#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/OverlayEffect.h>

namespace ai_logic_test {
namespace {

class OverlayTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        ai::InitAi_global();
        m_Sheet = Square("sheet");
    }
    void Overlay(const std::string& init)
    {
        AddLogic("AiOverlay", "overlay", "m_overlayGeometry(string, global.sheet)\n" + init);
    }
    // The camera turns to `pitch` and says so; the overlay moves on the frame.
    void Look(float pitch)
    {
        ai::CameraSetPitch(pitch);
        ai::CameraGetSignalOrientationChanged().Emit(pitch, ai::CameraGetYaw());
        Frame(16);
    }
    // Element 11 is the z part of the translation, the axis that m_maxZTranslation limits.
    float Translation() const { return m_Sheet->GetNode()->GetLocalMatrix()->m[11]; }
    static tavik::OverlayEffect& Effect() { return tavik::OrvoModuleBase::GetSingletonInstance()->GetOverlayEffect(); }

    BlendGeometry* m_Sheet = nullptr;
};

TEST_F(OverlayTest, TheOverlayFollowsThePitchFromLevelAndBack)
{
    Overlay("m_opacity(float, 0.75)\n");
    Enter();
    EXPECT_TRUE(Effect().IsEnabled());
    EXPECT_FLOAT_EQ(0.75f, Effect().GetOpacity());
    Look(40.0f);
    // The sheet moves by -0.5 / 80 = -0.00625 a degree, so 40 degrees give -0.25. The place
    // depends on the pitch itself, so looking back to 0 brings the sheet back to 0.
    EXPECT_NEAR(-0.25f, Translation(), 1e-5f);
    Look(80.0f);
    EXPECT_NEAR(-0.5f, Translation(), 1e-5f);
    Look(-40.0f);
    EXPECT_NEAR(0.25f, Translation(), 1e-5f);
    Look(0.0f);
    EXPECT_NEAR(0.0f, Translation(), 1e-5f);

    Leave();
    EXPECT_FALSE(Effect().IsEnabled());
    Look(40.0f);
    EXPECT_NEAR(0.0f, Translation(), 1e-5f) << "no longer followed";
}

TEST_F(OverlayTest, TheFirstFrameMovesByThePitchSinceLevel)
{
    Overlay("");
    ai::CameraSetPitch(40.0f);
    Enter();
    EXPECT_NEAR(0.0f, Translation(), 1e-6f);
    Frame(16);
    EXPECT_NEAR(-0.25f, Translation(), 1e-5f);
}

TEST_F(OverlayTest, SmallPitchChangesAddUpUntilTheyCount)
{
    // A steep factor, so that a ten-thousandth of a degree shows.
    Overlay("m_opacity(float, 0.3)\nm_maxZTranslation(float, 80)\nm_maxCamPitch(float, 0.001)\n");
    Enter();
    Look(0.00006f);
    EXPECT_FLOAT_EQ(0.0f, Translation()) << "below the threshold";
    Look(0.00012f);
    // The factor is 80 / 0.001 = 80000 a degree. Both steps are 0.00006, too small alone, but the
    // change is measured from the last pitch applied, so the second look counts in full: -0.00012
    // * 80000 = -9.6.
    EXPECT_NEAR(-0.00012f * 80000.0f, Translation(), 1e-3f);
}

// With either limit at 0 there is no movement per degree to work out. The effect must still be
// enabled, and the sheet stays where it is.
TEST_F(OverlayTest, NoTranslationOrNoPitchRangeGivesAFixedOverlay)
{
    for (const char* init : {"m_opacity(float, 0.3)\nm_maxZTranslation(float, 0)\n",
                             "m_opacity(float, 0.3)\nm_maxZTranslation(float, 0.5)\nm_maxCamPitch(float, 0)\n"}) {
        SCOPED_TRACE(init);
        m_Logic.clear();
        Overlay(init);
        Enter();
        EXPECT_TRUE(Effect().IsEnabled());
        Look(30.0f);
        EXPECT_FLOAT_EQ(0.0f, Translation());
        Leave();
    }
}

} // namespace
} // namespace ai_logic_test
