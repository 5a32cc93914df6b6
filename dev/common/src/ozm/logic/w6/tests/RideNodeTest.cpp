/*
 * Takes the ride node through its chain of events by emitting the signals by hand. Without the
 * ride, the end of the voice-over asks for the next context. With it, the voice-over is followed
 * by a look-at whose end shows the panel, starts the video and locks the view; the end of the
 * video releases the lock and asks for the context. ToRideVideo walks this chain as far as the
 * video for tests that begin there.
 */
#include "world/W6World.h"

#include <ozm_ai_w6/w6_z01_n010.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/OrientationUpdateManager.h>

#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using RideNode = ai::w6_z01_n010;
using ai::ResPtr;

// Every key in reading order.
std::string RideInit(bool playRide)
{
    // World 5, zone 1 and node 20 are what the tests later expect as the request "5/1/20".
    return std::string("m_playRide(bool, ") + (playRide ? "true" : "false") +
           ")\nm_worldToGo(u32, 5)\nm_zoneToGo(u32, 1)\nm_nodeToGo(u32, 20)\n"
           "m_joyrideIntro_panel(string, global.p)\nm_joyrideIntro_panel_video(string, global.p.states.slide)\n"
           "m_oderinVoiceOver_Sound(string, global.voice)\nm_hotspotToRide(string, global.hot)\n";
}

// The ride hotspot "global.hot" across the cursor's ray, the voice-over
// "global.voice" and another sound "global.other".
class RideNodeTest : public W6World {
protected:
    void SetUp() override
    {
        W6World::SetUp();
        Square("hot");
        Sound("voice");
        // Must directly follow the voice-over's creation: back() would give the other sound after
        // the next line.
        m_Voice = m_Sounds.back().get();
        Sound("other");
    }
    void TearDown() override
    {
        // Orientation state lives in a singleton outside the fixture and would otherwise reach the
        // next test.
        ai::OrientationReset();
        W6World::TearDown();
    }
    static bool HotspotOn() { return ResPtr("global.hot").Cast<tavik::GeometryResource>()->AreCollisionEventsEnabled(); }
    static bool PanelShown()
    {
        ai::ResPtr panel("global.p");
        return ai::GeometryIsVisible(panel);
    }
    static void SoundStops(const char* name)
    {
        ResPtr sound(name);
        // Emits the stop signal itself, so the sound need not have played to its end.
        ai::SoundGetSignalStop(sound).Emit(sound.GetPtr());
    }
    static void LookAtEnds(const char* name) { ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString(name)); }
    static bool ModifierHeld(uint32_t id)
    {
        // An id of 0 stands for no hold and is ruled out before the manager is asked.
        return id != 0 && tavik::COrientationUpdateManager::GetSingletonInstance()->GetModifier(id) != nullptr;
    }
    // With the ride played, up to the video on the panel.
    RideNode& ToRideVideo()
    {
        RideNode& node = Start<RideNode>("w6_z01_n010", RideInit(true));
        ResPtr hot("global.hot");
        // The node switches its hotspot off at activation, so the click needs it enabled here. The
        // events that follow must keep this order: click, voice-over, look-at.
        ai::HotspotEnable(hot, true);
        EXPECT_TRUE(Click());
        SoundStops("global.voice");
        LookAtEnds("lookat_joyride");
        return node;
    }

    // Borrowed from m_Sounds, which owns the sound.
    snd::Sound* m_Voice = nullptr;
};

TEST_F(RideNodeTest, ReadsItsKeysInOrder)
{
    Start<RideNode>("w6_z01_n010", RideInit(false));
    EXPECT_EQ((std::vector<std::string>{"m_playRide +", "m_worldToGo +", "m_zoneToGo +", "m_nodeToGo +",
                                        "m_joyrideIntro_panel +", "m_joyrideIntro_panel_video +",
                                        "m_oderinVoiceOver_Sound +", "m_hotspotToRide +"}),
              TakeKeys());
}

TEST_F(RideNodeTest, TheHotspotStaysOffAndOnlyTheFirstClickPlaysTheVoiceOver)
{
    Start<RideNode>("w6_z01_n010", RideInit(false));
    EXPECT_FALSE(HotspotOn());
    // A click on the disabled hotspot reaches no handler, and the voice-over stays silent.
    EXPECT_FALSE(Click());
    EXPECT_EQ(0u, m_Voice->GetInstanceNumber());

    ResPtr hot("global.hot");
    ai::HotspotEnable(hot, true);
    bool stop = false;
    bool handled = false;
    auto* geometry = hot.Cast<tavik::GeometryResource>();
    // Emitted directly instead of through Click, in order to see the stop flag as well.
    geometry->GetSignalClick().EmitUntilStopped(geometry, handled, stop);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(stop);
    EXPECT_EQ(1u, m_Voice->GetInstanceNumber());
    EXPECT_FALSE(Click()); // a second click during the voice-over
    EXPECT_EQ(1u, m_Voice->GetInstanceNumber());

    // The next activation counts a first click again.
    Leave();
    // Activation switches the hotspot off again, so it has to be enabled once more before the
    // click.
    Enter();
    ai::HotspotEnable(hot, true);
    EXPECT_TRUE(Click());
}

TEST_F(RideNodeTest, WithoutTheRideTheContextChangesWhenTheVoiceOverStops)
{
    Start<RideNode>("w6_z01_n010", RideInit(false));
    EXPECT_EQ("", PanelState());
    // The stop of a sound that is not the node's voice-over must not change the context.
    SoundStops("global.other");
    EXPECT_TRUE(TakeRequests().empty());
    SoundStops("global.voice");
    EXPECT_EQ((std::vector<std::string>{"5/1/20"}), TakeRequests());
    EXPECT_EQ("", PanelState());
    EXPECT_FALSE(m_Slide->Playing());
}

TEST_F(RideNodeTest, TheRideTurnsToThePanelHoldsTheViewAndLeavesAfterTheVideo)
{
    RideNode& node = Start<RideNode>("w6_z01_n010", RideInit(true));
    // The panel's state is set as soon as the node is active, but the panel stays hidden until the
    // look-at ends.
    EXPECT_EQ("slide", PanelState());
    EXPECT_FALSE(PanelShown());
    SoundStops("global.voice");
    EXPECT_TRUE(TakeRequests().empty());

    // Another look-at's end, or a name that only begins alike, is none of
    // the node's.
    LookAtEnds("lookat_other");
    LookAtEnds("lookat_joyride2");
    EXPECT_EQ(0u, node.GetViewLock());
    EXPECT_FALSE(PanelShown());

    LookAtEnds("lookat_joyride");
    // Kept in a variable because the node reports 0 once the lock is released, and the manager
    // must then be asked about the old id.
    const uint32_t lock = node.GetViewLock();
    EXPECT_TRUE(ModifierHeld(lock));
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(m_Slide->Playing());

    // Set to static beforehand, so that free look after the video can only come from the node.
    m_Controls->SetMode(ai::AiUserControls::GAME_MODE_STATIC);
    PlayOut(*m_Slide);
    EXPECT_EQ(0u, node.GetViewLock());
    EXPECT_FALSE(ModifierHeld(lock));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, m_Controls->GetMode());
    EXPECT_EQ((std::vector<std::string>{"5/1/20"}), TakeRequests());
}

// Menus opened while the ride's video plays leave the node: the view hold
// goes with it, at deactivation or when the node goes.
TEST_F(RideNodeTest, NoViewHoldOutlivesTheNode)
{
    RideNode& node = ToRideVideo();
    uint32_t lock = node.GetViewLock();
    ASSERT_TRUE(ModifierHeld(lock));
    // Deactivation alone has to release the hold, without waiting for the video to end.
    node.OnDesactivate();
    EXPECT_EQ(0u, node.GetViewLock());
    EXPECT_FALSE(ModifierHeld(lock));

    // A second end of the look-at replaces the hold instead of adding one.
    node.OnActivate();
    // The reactivated node takes the end of the look-at without a new click or voice-over.
    LookAtEnds("lookat_joyride");
    const uint32_t first = node.GetViewLock();
    LookAtEnds("lookat_joyride");
    lock = node.GetViewLock();
    // The first id must be gone from the manager; otherwise its hold would outlast the node, which
    // remembers just one.
    EXPECT_FALSE(ModifierHeld(first));
    ASSERT_TRUE(ModifierHeld(lock));
    Leave();
    EXPECT_FALSE(ModifierHeld(lock));
}

TEST_F(RideNodeTest, DefaultsHoldingAStarFindNothing)
{
    AddLogic("w6_z01_n010", "logic", "");
    // Forgets the keys recorded so far, so that the count below is that of this activation.
    m_Keys.clear();
    Enter(); // the default hotspot is missing: the activation is reported
    // All eight keys are asked for even though the init text is empty and the defaults stay.
    EXPECT_EQ(8u, TakeKeys().size());
    SoundStops("global.voice");
    EXPECT_TRUE(TakeRequests().empty());
    // The star is not expanded to a matching name, so a default that holds one finds no resource.
    EXPECT_FALSE(ResPtr("w6_z01_n010.p_*").Exist());
}

} // namespace
} // namespace ai_logic_test
