/*
 * Checks how AiGenericRail ties a cursor rail to a video: a click on the rail's hotspot grabs it,
 * each move of the control point picks a video frame, and letting go either leaves both in place
 * or, with a threshold, plays the video to one end and moves the rail there. RailInit writes the
 * entry's init text, Enter activates it, and Rail looks the live object up by name, so it is
 * usable only after Enter. Tests grab with Click but move and release the rail through the
 * CursorRail functions, and PlayOut lets a started snap run to its end.
 */
#include "RailVideoWorld.h"

#include <ozm_ai_global/AiGenericRail.h>
#include <ozm_ai_global/Init.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/Video.h>

namespace ai_logic_test {
namespace {

// A grabState of 0 means that the rail leaves the hand's state as it is.
std::string RailInit(bool useThreshold, uint32_t threshold, uint32_t grabState = 0)
{
    return "m_rail(string, global.lever)\nm_video(string, global.p.states.slide)\n"
           "m_railGrabState(u32, " + std::to_string(grabState) + ")\n"
           "m_useThreshold(bool, " + (useThreshold ? "true" : "false") + ")\n"
           "m_threshold(u32, " + std::to_string(threshold) + ")\n";
}

class GenericRailTest : public RailVideoWorld {
protected:
    void SetUp() override
    {
        RailVideoWorld::SetUp();
        ai::InitAi_global();
        m_Handle = Square("handle");
        // Ties the square to the lever, so that Click on it can grab the rail.
        ai::CursorRailAttachHotspot(m_LeverHandle, ai::ResPtr("global.handle"));
    }
    ai::AiGenericRail& Rail() { return Object<ai::AiGenericRail>("lever_rail"); }
    uint32_t Current() { return ai::VideoGetCurrentFrame(m_SlideHandle); }

    BlendGeometry* m_Handle = nullptr;
};

TEST_F(GenericRailTest, APressGrabsTheRailWhoseMovesDriveTheVideoOnItsPanel)
{
    AddLogic("AiGenericRail", "lever_rail", RailInit(false, 0));
    Enter();
    EXPECT_EQ(m_Slide, m_Panel->GetCurrentState());
    EXPECT_FALSE(Rail().UseThreshold());
    EXPECT_TRUE(Rail().Rail() == m_LeverHandle);

    EXPECT_TRUE(Click());
    EXPECT_TRUE(ai::CursorRailIsGrabbed(m_LeverHandle));
    ai::CursorRailSetControlPointPosition(m_LeverHandle, 1.0f);
    // The stop frame lies one past the last frame shown, hence the 1 taken off here and in the
    // other tests.
    const uint32_t last = ai::VideoGetStopFrame(m_SlideHandle) - 1;
    EXPECT_EQ(last, Current());

    // Without snapping, letting go leaves rail and video where they are.
    ai::CursorRailSetControlPointPosition(m_LeverHandle, 0.5f);
    const uint32_t middle = Current();
    ai::CursorRailRelease(m_LeverHandle);
    // Gives a snap started by mistake the chance to run, so that the checks after it would notice
    // the changed frame or position.
    PlayOut(*m_Slide);
    EXPECT_FALSE(m_Slide->Playing());
    EXPECT_EQ(middle, Current());
    EXPECT_FLOAT_EQ(0.5f, ai::CursorRailGetControlPointPosition(m_LeverHandle));
    EXPECT_FALSE(Rail().IsBusy());
}

TEST_F(GenericRailTest, ReleasedPastTheThresholdItSnapsToTheEndOtherwiseBackToTheStart)
{
    struct Case {
        float position;   // where the rail is let go
        float snapped;    // where the rail ends
        bool forward;
    };
    // Threshold 5 of the frames 1 to 9: 0.5 shows frame 5, at the
    // threshold, which goes back; 0.6 shows frame 6, past it, which goes on.
    AddLogic("AiGenericRail", "lever_rail", RailInit(true, 5));
    Enter();
    ASSERT_TRUE(Rail().UseThreshold());
    EXPECT_EQ(5u, Rail().Threshold());
    // The range bound at activation; the snaps' plays move the video's own.
    const uint32_t first = ai::VideoGetStartFrame(m_SlideHandle);
    const uint32_t last = ai::VideoGetStopFrame(m_SlideHandle) - 1;
    // Position 0.5 gives 1 + 0.5 * 8 = 5, which is not greater than 5, so it goes back; 0.6 gives
    // 5.8, shown as frame 6, and goes on. Every round begins where the snap before it left the
    // rail, so the second one starts from the far end.
    for (const Case c : {Case{0.6f, 1.0f, true}, Case{0.5f, 0.0f, false}, Case{0.1f, 0.0f, false}}) {
        EXPECT_TRUE(Click()) << c.position;
        ai::CursorRailSetControlPointPosition(m_LeverHandle, c.position);
        EXPECT_EQ(c.forward, Current() > 5u) << c.position;
        ai::CursorRailRelease(m_LeverHandle);
        // The rail is busy from the release until the snap's play is over, and refuses a new grab
        // for that long.
        EXPECT_TRUE(Rail().IsBusy());
        EXPECT_EQ(!c.forward, m_Slide->PlayingReverse()) << c.position;

        // A press while the snap plays is not taken.
        EXPECT_FALSE(Click()) << c.position;
        EXPECT_FALSE(ai::CursorRailIsGrabbed(m_LeverHandle));

        PlayOut(*m_Slide);
        EXPECT_FALSE(Rail().IsBusy()) << c.position;
        // The rail reaches its end only when the play is done, which is why PlayOut has to come
        // before this check.
        EXPECT_FLOAT_EQ(c.snapped, ai::CursorRailGetControlPointPosition(m_LeverHandle)) << c.position;
        EXPECT_EQ(c.forward ? last : first, Current())
            << "the rail's move brings the video to the matching end";
    }
}

TEST_F(GenericRailTest, AGrabStateChangesTheHandOnlyWhenItIsNotZero)
{
    ai::AiUserControls controls;
    AddLogic("AiGenericRail", "lever_rail", RailInit(false, 0, 6));
    AddLogic("AiGenericRail", "knob_rail",
             "m_rail(string, global.knob)\nm_video(string, global.p.states.other)\nm_railGrabState(u32, 0)\n");
    Square("knob_handle", 60.0f);
    ai::CursorRailAttachHotspot(m_KnobHandle, ai::ResPtr("global.knob_handle"));
    Enter();
    // The knob is tried first, while the hand still has its initial state; after the lever's grab
    // it would already be 6.
    const auto before = controls.GetContextualState();
    ai::ResPtr handle("global.handle");
    // With both hotspots enabled the lever's handle gets the click, so it is switched off to let
    // the click reach the knob.
    ai::GeometryEnable(handle, false);
    EXPECT_TRUE(Click());
    EXPECT_TRUE(ai::CursorRailIsGrabbed(m_KnobHandle));
    EXPECT_EQ(before, controls.GetContextualState()) << "state 0 leaves the hand alone";
    ai::CursorRailRelease(m_KnobHandle);
    ai::GeometryEnable(handle, true);
    EXPECT_TRUE(Click());
    EXPECT_TRUE(ai::CursorRailIsGrabbed(m_LeverHandle));
    EXPECT_EQ(6u, controls.GetContextualState());
}

TEST_F(GenericRailTest, EnteringAgainKeepsOneBinderEntryAndOneConnectionEach)
{
    int shown = 0;
    ai_test::FunctionListener<tavik::Resource*, uint32_t> onFrame([&](tavik::Resource*, uint32_t) { ++shown; });
    m_Slide->VideoFrameChangeSignal.Connect(onFrame);
    AddLogic("AiGenericRail", "lever_rail", RailInit(false, 0));
    Enter();
    Rail().OnDesactivate();
    Rail().OnActivate();
    // Entering may itself change the frame, so counting starts only now.
    shown = 0;
    // 0.75 gives frame 1 + 0.75 * 8 = 7, a real change that must be reported exactly once even
    // after two activations.
    ai::CursorRailSetControlPointPosition(m_LeverHandle, 0.75f);
    EXPECT_EQ(1, shown);
    // One click handler: the hotspot's click is taken once and grabs.
    EXPECT_TRUE(Click());
    EXPECT_TRUE(ai::CursorRailIsGrabbed(m_LeverHandle));
}

TEST_F(GenericRailTest, AVideoOnNoPanelYetIsStillDrivenAndShowsOnThePanelItIsPutOnLater)
{
    // A node's own block may put the video on its panel only once the node
    // is entered: when the init file is read the video shows on no panel.
    auto* loose = new tavik::Video();
    // The name and the global context are what let "global.loose" in the init text find this
    // video.
    loose->SetName("loose");
    Manager()->GetGlobalContext()->AddResource(loose);
    loose->Initialize();
    ai::ResPtr looseHandle("global.loose");
    AddLogic("AiGenericRail", "lever_rail",
             "m_rail(string, global.lever)\nm_video(string, global.loose)\n");
    Enter();
    ASSERT_TRUE(tavik::Resource::GetResource("w6_z01_n021.lever_rail")) << m_Capture.Text();
    // A video without a panel is accepted silently; the entry is neither dropped nor complained
    // about.
    EXPECT_FALSE(m_Capture.Contains("lever_rail")) << m_Capture.Text();
    ai::ResPtr panel("global.p");
    ai::PanelSetStateVideo(panel, looseHandle);
    EXPECT_EQ(loose, m_Panel->GetCurrentState());
    EXPECT_TRUE(Click());
    EXPECT_TRUE(ai::CursorRailIsGrabbed(m_LeverHandle));
    ai::CursorRailSetControlPointPosition(m_LeverHandle, 1.0f);
    EXPECT_EQ(ai::VideoGetStopFrame(looseHandle) - 1, ai::VideoGetCurrentFrame(looseHandle));

    // Entered again, it now finds the panel through the video.
    Rail().OnDesactivate();
    // Puts the other video on the panel first, so that finding the loose one there afterwards can
    // only be the work of OnActivate.
    ai::PanelSetStateVideo(panel, m_SlideHandle);
    Rail().OnActivate();
    EXPECT_EQ(loose, m_Panel->GetCurrentState());
}

// With an empty init text the members keep default names starting with "global.dummy_". This world
// has no such resources, so the entry is reported under its own name together with the names it
// looked for, and no lever_rail resource remains to be found.
TEST_F(GenericRailTest, AnEntryWithoutKeysNamesTheGlobalDummiesAndFailsCleanlyWithoutThem)
{
    AddLogic("AiGenericRail", "lever_rail", "");
    Enter();
    EXPECT_TRUE(m_Capture.Contains("lever_rail")) << m_Capture.Text();
    EXPECT_TRUE(m_Capture.Contains("global.dummy_")) << m_Capture.Text();
    EXPECT_FALSE(tavik::Resource::GetResource("w6_z01_n021.lever_rail")) << "the entry is dropped";
}

} // namespace
} // namespace ai_logic_test
