#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/ScreenClick.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>

#include <ozm_tavik_test/FunctionSlot.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ClickSlot = tavik_test::FunctionSlot<tavik::Resource*, bool&, bool&>;

// The user controls in a screen mode, where mouse moves move the cursor,
// with the square "door" straight ahead.
class ScreenClickTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w6_z01_n030");
        Describe(ContextTable("global").Add("door", "geometry", {{"distance", "20"}}));
        ai::AiUserControls::GetInstance().SetMode(ai::AiUserControls::GAME_MODE_SCREEN);
        ai::CameraSetMinPitch(-80.0f);
        ai::CameraSetMaxPitch(80.0f);
        ai::CursorSetPositionCenter();
        FreeInput();
        Step();
        ai::GeometryGetSignalCursorClick(ai::ResPtr("global.door")).Connect(m_Taker);
    }
    void TearDown() override
    {
        m_Taker.Disconnect();
        Bench::TearDown();
    }

    int m_Clicks = 0;
    ClickSlot m_Taker{[this](tavik::Resource*, bool& handled, bool& stop) {
        ++m_Clicks;
        handled = stop = true;
    }};
};

TEST_F(ScreenClickTest, TheProjectedCentreIsWhereTheCursorsRayMeetsTheGeometry)
{
    // Ahead: the middle of the letter-boxed band, where the ray runs along
    // the view's axis.
    const auto ahead = ProjectedCentre("global.door");
    ASSERT_TRUE(ahead);
    EXPECT_NEAR(0.5f, ahead->x, 1e-3f);
    EXPECT_NEAR(0.55f, ahead->y, 1e-3f);
    // The view turned right and up: the door is to the left and lower.
    ai::CameraSetYaw(-10.0f);
    ai::CameraSetPitch(5.0f);
    const auto turned = ProjectedCentre("global.door");
    ASSERT_TRUE(turned);
    EXPECT_LT(turned->x, 0.45f);
    EXPECT_LT(turned->y, 0.5f);
    // The cursor put there casts its ray through the door's centre.
    ai::CursorSetPosition(*turned);
    oxa::Segment3D ray(oxa::Vector3(0, 0, 0), oxa::Vector3(0, 0, 0));
    ASSERT_TRUE(ai::CursorCreateRayFromPosition(ray));
    const float along = (20.0f - ray.Origin().y) / ray.Direction().y;
    EXPECT_NEAR(0.0f, ray.Origin().x + along * ray.Direction().x, 0.05f);
    EXPECT_NEAR(0.0f, ray.Origin().z + along * ray.Direction().z, 0.05f);
    // Behind the camera, or no geometry of that name: no centre.
    ai::CameraSetYaw(180.0f);
    EXPECT_FALSE(ProjectedCentre("global.door"));
    EXPECT_FALSE(ProjectedCentre("global.nothing"));
}

// The moves are relative pixels, no longer than the step, whose sum the
// controls' sensitivity turns into the distance (the mouse counts up).
TEST_F(ScreenClickTest, MoveLinesCoverTheDistanceInPixelsOfTheControls)
{
    ai::AiUserControls::GetInstance().SetCursorSensitivity(0.001f);
    EXPECT_EQ((std::vector<std::string>{"move 400 -400", "move 100 -50"}),
              CursorMoveLines(oxa::Vector2(0.2f, 0.3f), oxa::Vector2(0.7f, 0.75f)));
    EXPECT_EQ((std::vector<std::string>{"move -20 10"}),
              CursorMoveLines(oxa::Vector2(0.5f, 0.5f), oxa::Vector2(0.48f, 0.49f)));
    EXPECT_TRUE(CursorMoveLines(oxa::Vector2(0.5f, 0.5f), oxa::Vector2(0.5f, 0.5f)).empty());
    ai::AiUserControls::GetInstance().SetCursorSensitivity(0.002f);
    EXPECT_EQ((std::vector<std::string>{"move 250 0"}),
              CursorMoveLines(oxa::Vector2(0.0f, 0.5f), oxa::Vector2(0.5f, 0.5f)));
}

// With the view turned away from the door the cursor at the centre misses
// it; the aimed click moves the cursor onto it through the scripted input
// and the controls, and the door takes the click.
TEST_F(ScreenClickTest, AnAimedClickMovesTheCursorOntoTheGeometryAndClicksIt)
{
    ai::CameraSetYaw(-12.0f);
    ai::CameraSetPitch(-6.0f);
    // A frame finds what lies under the cursor in the turned view.
    Step();
    ClickRoad();
    EXPECT_EQ(0, m_Clicks);
    // The hand's miss plays out before it takes another click.
    Run(60);
    const auto target = ProjectedCentre("global.door");
    ASSERT_TRUE(target);
    EXPECT_TRUE(ClickAt(*this, "global.door"));
    EXPECT_EQ(1, m_Clicks);
    EXPECT_NEAR(target->x, ai::CursorGetPosition().x, 2e-3f);
    EXPECT_NEAR(target->y, ai::CursorGetPosition().y, 2e-3f);
}

TEST_F(ScreenClickTest, AGeometryOutOfViewIsNotClicked)
{
    ai::CameraSetYaw(180.0f);
    bool clicked = true;
    EXPECT_NONFATAL_FAILURE(clicked = ClickAt(*this, "global.door"), "No centre of global.door");
    EXPECT_FALSE(clicked);
    EXPECT_EQ(0, m_Clicks);
}

} // namespace
} // namespace ai_bench
