/*
 * Tests a control that ties a rail, a video and a hotspot to one position between 0 and 1. Make
 * builds it inside an owner object from init text and connects a listener, and every test calls
 * Init before using it. A release sets the position at once and reports it, while the rail then
 * glides there over several frames, so tests call Glide before they read the rail. Reports gather
 * in m_Reports until TakeReports empties it.
 */
#include "RailVideoWorld.h"
#include "world/GlobalServices.h"
#include "world/HandlerOwner.h"

#include <ozm_ai_global/Control.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace ai_logic_test {

namespace {

using Report = std::tuple<float, bool, void*>;

// A control over the rail "global.lever", the video "slide" of the panel
// "global.p" and the hotspot square "global.handle", starting at 0.25.
class ControlTest : public RailVideoWorld {
protected:
    void SetUp() override
    {
        RailVideoWorld::SetUp();
        m_Controls = std::make_unique<ai::AiUserControls>();
        Square("handle");
    }
    // The world is torn down first, while the user controls still exist for whatever it releases;
    // the reverse order would take them away too early.
    void TearDown() override
    {
        RailVideoWorld::TearDown();
        m_Controls.reset();
    }
    // The keys carry the prefix "m_handler." because the control is a member of its owner, which
    // also keeps the returned reference alive. A count of 0 control points leaves releases
    // unsnapped.
    ai::Control& Make(uint32_t controlPoints)
    {
        ai::Control& control =
            MakeGlobalService<HandlerOwner<ai::Control>>(
                *this, "owner",
                "m_handler.m_pannel(string, global.p)\nm_handler.m_video(string, global.p.states.slide)\n"
                "m_handler.m_rail(string, global.lever)\nm_handler.m_hotspot(string, global.handle)\n"
                "m_handler.m_initialPosition(f32, 0.25)\nm_handler.m_nbControlPoints(u32, " +
                    std::to_string(controlPoints) + ")\nm_handler.m_repositionningSpeed(f32, 2)\n")
                .m_handler;
        control.m_signalPositionChanged.Connect(m_Listener);
        // The fixture itself is the user data, which is why the expected reports end in `this`.
        control.SetUpdateUserData(this);
        return control;
    }
    // Sends the release signal with x but does not move the rail, so the glide starts from where
    // the rail stood before.
    void Release(float x) { ai::CursorGetSignalRailReleased(m_LeverHandle).Emit(m_Lever, x); }
    // Frames until the glide is over, at most one second.
    void Glide(const ai::Control& control)
    {
        // The bound keeps a glide that never ends from hanging the test.
        for (int i = 0; i < 20 && control.IsRepositioning(); ++i)
            Frame(50);
    }
    float Rail() { return ai::CursorRailGetControlPointPosition(m_LeverHandle); }
    bool HotspotOn() { return ai::GeometryIsEnable(m_Handle); }
    std::vector<Report> TakeReports() { return std::exchange(m_Reports, {}); }

    std::unique_ptr<ai::AiUserControls> m_Controls;
    ai::ResPtr m_Handle{"global.handle"};
    std::vector<Report> m_Reports;
    ai_test::FunctionListener<float, bool, void*> m_Listener{
        [this](float position, bool flag, void* data) { m_Reports.emplace_back(position, flag, data); }};
};

TEST_F(ControlTest, ReleasesSnapToTheControlPointsAndEachInitTakesOneFromTheCount)
{
    ai::Control& control = Make(5);
    control.Init(false, 0.9f);
    EXPECT_EQ(4u, control.GetControlPointCount()) << "five points, four intervals";
    EXPECT_FLOAT_EQ(0.25f, control.GetPosition()) << "the initial position, the one given unused";
    EXPECT_FLOAT_EQ(0.25f, Rail());
    EXPECT_EQ(ai::VideoPositionToFrameNumber(ai::VideoGetStartFrame(m_SlideHandle),
                                             ai::VideoGetStopFrame(m_SlideHandle) - 1, 0.25f),
              ai::VideoGetCurrentFrame(m_SlideHandle));
    EXPECT_FALSE(HotspotOn()) << "inactive after Init";

    control.SetActivity(true);
    // With four intervals the snaps lie 0.25 apart: 0.6 x 4 = 2.4 rounds to 2 and gives 0.5, while
    // 0.63 x 4 = 2.52 rounds to 3 and gives 0.75.
    for (const auto& [release, snapped] : {std::pair{0.6f, 0.5f}, std::pair{0.63f, 0.75f}, std::pair{0.1f, 0.0f}}) {
        Release(release);
        EXPECT_FLOAT_EQ(snapped, control.GetPosition()) << release;
        EXPECT_TRUE(control.IsRepositioning());
        Glide(control);
        EXPECT_FALSE(control.IsRepositioning()) << release;
        EXPECT_NEAR(snapped, Rail(), 1e-4f);
        EXPECT_EQ((std::vector<Report>{{snapped, false, this}}), TakeReports()) << "rail moves while gliding ignored";
    }
    // A second Init lowers the count again, from 4 to 3, and with true it takes the position
    // passed in rather than the initial one.
    control.Init(true, 0.5f);
    EXPECT_EQ(3u, control.GetControlPointCount());
    EXPECT_FLOAT_EQ(0.5f, Rail());
}

TEST_F(ControlTest, TargetsCatchReleasesWithinTheirTolerance)
{
    ai::Control& control = Make(0);
    control.Init(true, 0.0f);
    // The target catches releases from 0.4 to 0.6. 0.42 and 0.58 are pulled to 0.5 from either
    // side, while 0.38 is 0.12 away and stays.
    control.SetTargetValue(0.5f, 0.1f);
    struct Case {
        float release;
        float position;
    };
    for (const Case c : {Case{0.42f, 0.5f}, Case{0.38f, 0.38f}, Case{0.58f, 0.5f}}) {
        Release(c.release);
        EXPECT_FLOAT_EQ(c.position, control.GetPosition()) << c.release;
        Glide(control);
    }
    control.RemoveTargetValue();
    Release(0.42f);
    EXPECT_FLOAT_EQ(0.42f, control.GetPosition());
}

TEST_F(ControlTest, InRelativeModeTheDragMovesTheValueAndTheRailSpringsBack)
{
    ai::Control& control = Make(0);
    control.Init(false, 0.0f);
    control.SetStayAtInitialPosition(true, 0.5f);
    control.SetRealTimeUpdate(true);
    // Moving the control point acts as the drag. With real time updates on it reports at once,
    // flagged true, whereas the release below reports with false.
    ai::CursorRailSetControlPointPosition(m_LeverHandle, 0.6f);
    const std::vector<Report> dragged = TakeReports();
    ASSERT_EQ(1u, dragged.size());
    EXPECT_NEAR(0.7f, std::get<0>(dragged[0]), 1e-6f) << "0.5 + (2 x 0.6 - 1)";
    EXPECT_TRUE(std::get<1>(dragged[0]));
    EXPECT_FLOAT_EQ(0.5f, control.GetPosition()) << "the drag moves the value only on release";
    Release(0.75f);
    EXPECT_FLOAT_EQ(1.0f, control.GetPosition()) << "0.5 + 0.5, clamped";
    Glide(control);
    EXPECT_NEAR(0.25f, Rail(), 1e-4f) << "back to the initial position";
    // The rail's own way back to 0.25 adds no report; the release alone is written down.
    EXPECT_EQ((std::vector<Report>{{1.0f, false, this}}), TakeReports());
    control.ResetPosition();
    EXPECT_FLOAT_EQ(0.0f, control.GetPosition());
}

TEST_F(ControlTest, TheHotspotWaitsForTheGlideAndForActivity)
{
    ai::Control& control = Make(0);
    control.Init(true, 0.0f);
    control.SetPosition(1.0f, true);
    EXPECT_EQ((std::vector<Report>{{1.0f, true, this}}), TakeReports());
    control.SetActivity(true);
    // Activity set in the middle of a glide is remembered, and the hotspot comes on when the glide
    // ends.
    EXPECT_FALSE(HotspotOn()) << "not while the rail glides";
    Glide(control);
    EXPECT_TRUE(HotspotOn());
    control.SetActivity(false);
    EXPECT_TRUE(HotspotOn()) << "deactivating leaves the hotspot";
    control.SetPosition(0.0f, false);
    Glide(control);
    // Deactivating did not switch the hotspot off; it is the next glide that does, and its end
    // gives the hotspot back to an active control only.
    EXPECT_FALSE(HotspotOn()) << "an inactive control's hotspot stays off after a glide";

    control.SetActivity(true);
    bool handled = false;
    bool stop = false;
    // The click must be both handled and stopped, so that no listener further down the signal gets
    // it as well.
    ai::GeometryGetSignalCursorClick(m_Handle).EmitUntilStopped(m_Handle.GetPtr(), handled, stop);
    EXPECT_TRUE(handled && stop);
    EXPECT_EQ(ai::AiUserControls::CursorState(6), m_Controls->GetContextualState()) << "the grab state";
}

} // namespace
} // namespace ai_logic_test
