/*
 * Checks the world 4 zone 1 views that only display the irrigation state, and the linking book
 * that takes the player out of the world. The display tests write a value to device 3, enter a
 * view through EnterView, and look at the panels or sounds its logic started. Leaving between
 * passes matters, since the views read the device when they are entered. The linking book tests
 * add the carried-particle service and a destination node to the same fixture, then click the book
 * and follow its transition.
 */
#include "IrrigationScene.h"

#include "world/GlobalServices.h"

#include <ozm_ai_w4/w4_z01_displays.h>

#include <ozm_ai_tavik/AiCarryParticle.h>
#include <ozm_ai_tavik/GeometryUserData.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/UserData.h>
#include <ozm_aisdk/Video.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

class Zone1DisplaysTest : public IrrigationBench {
protected:
    void SetUp() override
    {
        IrrigationBench::SetUp();
        // The sounds live in the shared context and so outlast a single view; the sound test has
        // to stop them itself between passes.
        Describe(ContextTable("shared").Add("sound.paddle", "sound").Add("sound.left", "sound").Add("sound.right", "sound"));
    }
    // Adds the logic to the given table, describes it and enters the node, so the returned object
    // has already been activated. The table is taken by value, which leaves the caller's copy
    // without the extra entry. The class defaults to the node's name; the machine sounds pass
    // their own, because that logic sits in a node named differently.
    template <class View>
    View& EnterView(const std::string& node, ContextTable table, const KeyTable& keys, std::string logicClass = "")
    {
        table.Add("logic", "ai", {{"class", logicClass.empty() ? node : logicClass}, {"init", InitFile(keys).Text()}});
        Describe(table);
        Enter(node);
        return Logic<View>(node + ".logic");
    }
    void Leave() { Enter("w4_z02_n020"); }
    // Playing alone is not enough here: a video on its last cycle still plays but no longer loops.
    static bool Turning(const std::string& video)
    {
        ResPtr handle(video.c_str());
        return ai::VideoIsPlaying(handle) && ai::VideoGetLooping(handle);
    }
};

TEST_F(Zone1DisplaysTest, EachGearTurnsForTheSideTheWaterRunsDown)
{
    const std::string l = "w4_z01_n050.", r = "w4_z01_n060.";
    const KeyTable left = {{"m_leftWheel_panel", "string", l + "gear"},
                           {"m_leftWheel_panel_state", "string", l + "gear.states.turn"},
                           {"m_wheelState_variable", "string", DeviceVariable(kDevice3)}};
    KeyTable right = {{"m_wheel_panel", "string", r + "helm"}};
    // Each of the three wheel states has its own key and video, s0 to s2, numbered like the device
    // values they stand for.
    for (int i = 0; i < 3; ++i)
        right.push_back({"m_wheel_panel_state[" + std::to_string(i) + "]", "string", r + "helm.states.s" + std::to_string(i)});
    right.push_back({"m_rightWheel_panel", "string", r + "gear"});
    right.push_back({"m_rightWheel_panel_state", "string", r + "gear.states.turn"});
    right.push_back({"m_wheelState_variable", "string", DeviceVariable(kDevice3)});
    // Value 4 lies beyond the three helm states and tests the fallback. At 1 both gears turn, at 0
    // only the left one, at 2 and 4 only the right one.
    for (uint8_t state : {0, 1, 2, 4}) {
        const std::string name = "device 3 at " + std::to_string(state);
        SetDevice(kDevice3, state);
        KeyLog leftLog;
        EnterView<ai::w4_z01_n050>("w4_z01_n050", ContextTable("w4_z01_n050").Add("gear", "panel", {{"states", "turn:8"}}),
                                   left);
        EXPECT_EQ(std::vector<std::string>{}, leftLog.Compare(left)) << name;
        EXPECT_EQ(Res(l + "gear.states.turn"), Shown(l + "gear")) << name;
        EXPECT_EQ(state <= 1, Turning(l + "gear.states.turn")) << name;
        Leave();
        // Opened after the left view is done, so only output from the right view can name the
        // helm. For 4 no helm state is shown and a message with the panel's name is expected; for
        // 0 to 2 there must be none.
        oxa::test::DebuggerCapture capture;
        // Each view gets its own log, created just before its entry, because the comparison
        // expects one view's keys.
        KeyLog rightLog;
        EnterView<ai::w4_z01_n060>("w4_z01_n060",
                                   ContextTable("w4_z01_n060")
                                       .Add("helm", "panel", {{"states", "s0:2 s1:2 s2:2"}})
                                       .Add("gear", "panel", {{"states", "turn:8"}}),
                                   right);
        EXPECT_EQ(std::vector<std::string>{}, rightLog.Compare(right)) << name;
        EXPECT_EQ(state < 3 ? Res(r + "helm.states.s" + std::to_string(state)) : nullptr, Shown(r + "helm")) << name;
        EXPECT_EQ(state >= 3, capture.Contains(r + "helm")) << capture.Text();
        EXPECT_EQ(state >= 1, Turning(r + "gear.states.turn")) << name;
        Leave();
    }
}

TEST_F(Zone1DisplaysTest, TheMachineSoundsFollowTheSidesAndSkipMissingOnes)
{
    const KeyTable keys = {{"m_roue_aube_sound", "string", "shared.sound.paddle"},
                           {"m_leftMech_sound", "string", "shared.sound.left"},
                           {"m_rightMech_sound", "string", "shared.sound.right"},
                           {"m_wheelState_variable", "string", DeviceVariable(kDevice3)}};
    struct Case {
        uint8_t state;
        uint32_t left, right;
    };
    // Stops what the previous pass left playing, otherwise the instance counts below would include
    // old sounds. The callers run a step afterwards before entering the view.
    const auto silence = [] {
        for (const char* sound : {"shared.sound.paddle", "shared.sound.left", "shared.sound.right"}) {
            ResPtr handle(sound);
            ai::SoundStopNow(handle);
        }
    };
    // The paddle wheel is heard for every value, even for 5, where neither side's machine sounds.
    // This differs from the right gear above, which also turns for a value past the last stop.
    for (const Case& c : {Case{0, 1, 0}, Case{1, 1, 1}, Case{2, 0, 1}, Case{5, 0, 0}}) {
        SetDevice(kDevice3, c.state);
        silence();
        Step();
        EnterView<ai::w4_z01_irri3snd>("w4_z01_n070", ContextTable("w4_z01_n070"), keys, "w4_z01_irri3snd");
        Step();
        const std::string name = "device 3 at " + std::to_string(c.state);
        EXPECT_EQ(1u, SoundInstances("shared.sound.paddle")) << name;
        EXPECT_EQ(c.left, SoundInstances("shared.sound.left")) << name;
        EXPECT_EQ(c.right, SoundInstances("shared.sound.right")) << name;
        Leave();
    }
    // A context without the paddle wheel's sound plays the others.
    SetDevice(kDevice3, 1);
    silence();
    Step();
    KeyTable missing = keys;
    // Index 0 is the paddle wheel's entry, so this depends on the order of the table above. The
    // name refers to a sound that was not described.
    missing[0].value = "shared.sound.none";
    EXPECT_NO_THROW(EnterView<ai::w4_z01_irri3snd>("w4_z01_n070", ContextTable("w4_z01_n070"), missing, "w4_z01_irri3snd"));
    Step();
    EXPECT_EQ(1u, SoundInstances("shared.sound.left"));
    EXPECT_EQ(1u, SoundInstances("shared.sound.right"));
}

// Notes each kill of the hand's particle.
class KillListener : public ai::Ai {
public:
    void OnKill() { ++kills; }
    int kills = 0;
};

class LinkingBookW4Test : public Zone1DisplaysTest {
protected:
    // The base fixture comes first, then the particle service that the book's click consults, then
    // the global entries needed by the transition.
    void SetUp() override
    {
        Zone1DisplaysTest::SetUp();
        ai_logic_test::AddGlobalService(*this, ai::AiCarryParticle::Create(), "carry_particle", "");
        Describe(ContextTable("global")
                     .Add("state.personality_test.player_personalityLB_w4_z01_n010_Welkmoor", "variable",
                          {{"type", "bool"}})
                     .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
                     .Add("instant_transition_interpolator", "interpolator", {{"duration", "50"}}));
        // The destination must be described for the transition to arrive. It matches the three
        // m_nodeToGo numbers: 1, 1 and 260 lead to w1_z01_n260.
        Describe(ContextTable("w1_z01_n260").Add("node", "ai", {{"class", "BenchNode"}}));
    }
    // Checks the keys on each entry, so both tests also cover the reading order.
    ai::w4_z01_n010& EnterBook()
    {
        const std::string n = "w4_z01_n010.";
        const KeyTable keys = {{"m_smallFlyBy_panel", "string", n + "small"},
                               {"m_smallFlyBy_panel_state", "string", n + "small.states.cycle"},
                               {"m_bigFlyBy_panel", "string", n + "big"},
                               {"m_bigFlyBy_panel_state", "string", n + "big.states.transit"},
                               {"m_h_linkingBook", "string", n + "book"},
                               {"m_nodeToGo[0]", "u32", "1"},
                               {"m_nodeToGo[1]", "u32", "1"},
                               {"m_nodeToGo[2]", "u32", "260"}};
        KeyLog log;
        auto& book = EnterView<ai::w4_z01_n010>("w4_z01_n010",
                                                ContextTable("w4_z01_n010")
                                                    .Add("small", "panel", {{"states", "cycle:6"}})
                                                    .Add("big", "panel", {{"states", "transit:6"}})
                                                    .Add("book", "geometry"),
                                                keys);
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys));
        return book;
    }
};

TEST_F(LinkingBookW4Test, TheBookIdlesAndAClickFliesThePlayerOutOfTheWorld)
{
    ai::w4_z01_n010& book = EnterBook();
    EXPECT_TRUE(Turning("w4_z01_n010.small.states.cycle"));
    ResPtr big("w4_z01_n010.big"), hotspot("w4_z01_n010.book");
    // The large fly-by is the transition's picture and stays hidden while the book idles.
    EXPECT_FALSE(ai::GeometryIsVisible(big));
    const auto* data = static_cast<ai::GeometryUserData*>(ai::UserDataHolderGetUserData(hotspot));
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(10u, static_cast<uint32_t>(data->GetContextualCursorState()));
    EXPECT_EQ(nullptr, book.GetTransition());
    KillListener listener;
    // Connected before the click, so a kill caused by the click cannot be missed. The listener
    // counts zero here because nothing is being carried.
    listener.Connect(ai::AiCarryParticle::GetInstance().GetSignalPickedParticleKill(), &listener, &KillListener::OnKill);
    const ClickResult click = ClickDirect("w4_z01_n010.book");
    EXPECT_TRUE(click.handled);
    EXPECT_EQ(0, listener.kills) << "no particle in the hand, nothing to kill";
    EXPECT_NE(nullptr, book.GetTransition());
    EXPECT_TRUE(Variable<bool>(ai::w4_z01_n010::kBookUsedVariable));
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w1_z01_n260"; }, 300));
}

TEST_F(LinkingBookW4Test, AClickKillsTheCarriedParticleAndReplacesTheTransition)
{
    ai::w4_z01_n010& book = EnterBook();
    KillListener listener;
    listener.Connect(ai::AiCarryParticle::GetInstance().GetSignalPickedParticleKill(), &listener, &KillListener::OnKill);
    // Puts a particle in the player's hand without going through a pick-up. It has to be in place
    // before the click, which is when the book looks at it.
    ai::AiCarryParticle::GetInstance().SetPickType(ai::AiCarryParticle::PICK_TYPE_CARRIED);
    {
        oxa::test::DebuggerCapture capture;
        ClickDirect("w4_z01_n010.book");
    }
    // Read before the second click, so the count covers the first click alone.
    EXPECT_EQ(1, listener.kills);
    // A second click: one transition still, the first one deleted (its
    // panel and faders given back).
    ClickDirect("w4_z01_n010.book");
    EXPECT_NE(nullptr, book.GetTransition());
    // Deactivation is called directly while a transition is pending; it must drop the transition
    // and leave a null pointer behind.
    book.OnDesactivate();
    EXPECT_EQ(nullptr, book.GetTransition());
}

} // namespace
} // namespace ai_bench
