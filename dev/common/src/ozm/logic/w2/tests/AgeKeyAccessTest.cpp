/*
 * Plays nodes 160 and 170 of zone 5 on a test bench and checks what they show, open and record
 * before, during and after the age key is won. Three global flags, won, gone and ridden, carry the
 * story between the nodes, so a test sets them first and then enters a node, whose logic acts on
 * them. Panels are then put in view, geometry is clicked and frames run until a video, a flag or
 * the current node changes. The fixture describes the nodes, the layer and quick travel before
 * each test.
 */
#include "AgeKeyScene.h"
#include "Zone5Scene.h"

#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include "world/LayerRecord.h"

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z05.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using zone3::In;
using zone3::Indexed;

bool IsPlaying(const std::string& path) { return ai::VideoIsPlaying(ResPtr(path.c_str())); }
bool Visible(const std::string& path)
{
    ResPtr handle(path.c_str());
    return ai::GeometryIsVisible(handle);
}

// Serves twice: as the init text of node 160's logic in SetUp and as the expected reading order in
// KeysAreReadInTheirOrder, so moving an entry changes what that test demands. For i = 2 the loop
// pairs the third state key with w2_z05_n160.omni6.states.v2.
KeyTable Node160Keys()
{
    KeyTable keys = {{"m_omni6_panel", "string", "w2_z05_n160.omni6"}};
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({Indexed("m_omni6_panel_state", i), "string", "w2_z05_n160.omni6.states.v" + std::to_string(i)});
    keys.push_back({"m_finalJoyRideDone_variable", "string", agekey::kRidden});
    keys.push_back({"m_AgeKeyWinState", "string", agekey::kWon});
    // The layer is placed in the global context by SetUp, and the state named by
    // m_layerJoyrideGone below has to be one of the states listed there.
    keys.push_back({"m_layerDefault", "string", "global.n160_layer"});
    keys.push_back({"m_w2_z05_n170_hs", "string", "w2_z05_n160.h_to_w2_z05_n170"});
    keys.push_back({"m_layerJoyrideGone", "string", "state_addjoyrideseat"});
    return keys;
}

class AgeKeyAccessTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w2_z05_n150");
        ai::InitAi_w2();
        ContextTable global("global");
        agekey::AddAgeKeyGlobals(global);
        // The age key's variables are already in this table, so one Describe brings them in
        // together with the transition's own entries.
        Describe(global.Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
                     .Add("transition_interpolator", "interpolator", {{"duration", "50"}}));
        // The empty file makes node 170's quick travel folder exist before Init runs. World 2 is
        // then closed as a whole, so a node found enabled later was opened by the logic under
        // test.
        m_Data.WriteText("common/zip/w2/z05/n170/readme.txt", "");
        ai::AiZip::GetInstance().Init();
        ai::ZipEnableAllNodes(2, false);
        // These limits differ from node 170's minimum of -43, which lets a test tell the node's
        // own limits from the ones given back on leaving.
        ai::CameraSetMinPitch(-80.0f);
        ai::CameraSetMaxPitch(80.0f);
        // Places to come from or go to; they have a floor and no logic, so nothing in them touches
        // the flags.
        for (const char* node : {"w2_z05_n150", "w2_z05_n171", "w2_z02_n050"})
            Describe(ContextTable(node).Add("floor", "geometry"));
        Describe(ContextTable("w2_z05_n160")
                     .Add("omni6", "panel", {{"states", "v0:6 v1:6 v2:6 v3:6"}})
                     .Add("h_to_w2_z05_n170", "geometry")
                     .Add("logic", "ai", {{"class", "w2_z05_n160"}, {"init", InitFile(Node160Keys()).Text()}}));
        Describe(agekey::Node170());
        {
            // The layer has no pictures, which its loading reports.
            oxa::test::DebuggerCapture capture;
            ai_test::LayerRecord record;
            // Both names are used: node 160 selects state_addjoyrideseat, and the empty seat test
            // puts state_default back between its rounds.
            record.states = {"state_default", "state_addjoyrideseat"};
            Place(*Manager()->GetGlobalContext(), "n160_layer", ai_test::MakeLayer(record));
        }
    }
    void TearDown() override
    {
        // Done while the bench is still up, before the base class takes it down.
        ai::OrientationReset();
        Bench::TearDown();
    }
    static void Set(const char* name, bool value) { ai::VariableSetValue(ResPtr(name), value); }
    // Call it after setting the flags the visit should find; the returned logic belongs to the
    // node, not to the caller.
    ai::w2_z05_n170& Enter170()
    {
        Enter(agekey::kNode);
        return Logic<ai::w2_z05_n170>(agekey::At("logic"));
    }
};

TEST_F(AgeKeyAccessTest, KeysAreReadInTheirOrder)
{
    struct Case {
        ai::Ai* (*create)();
        KeyTable keys;
    };
    for (const Case& c : {Case{&ai::w2_z05_n170::Create, agekey::Node170Keys()},
                          Case{&ai::w2_z05_n160::Create, Node160Keys()}}) {
        std::unique_ptr<ai::Ai> object(c.create());
        // The log has to exist before ReadInit, since it records the keys as they are read. An
        // empty result from Compare means that it found no difference from the list.
        KeyLog log;
        ReadInit(*object, InitFile(c.keys).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(c.keys));
    }
}

// Before the key is won: the luminous panel leads to the key without a hand
// animation, the omnivore turns; the camera is held in the node's limits
// while it is active and faces the node's orientation from node 160.
TEST_F(AgeKeyAccessTest, BeforeTheKeyIsWonTheLuminousPanelLeadsToIt)
{
    ai::w2_z05_n170& node = Enter170();
    // Both numbers come from Node170Keys: m_minPitch is -43 and m_maxYaw is 290.
    EXPECT_FLOAT_EQ(-43.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(290.0f, ai::CameraGetEndYaw());
    EXPECT_NE(nullptr, node.GetAgeKeyTransition());
    EXPECT_NE(nullptr, node.GetJoyrideTransition());
    PanelInsideView(agekey::At("omni6"), true);
    EXPECT_TRUE(IsPlaying(agekey::At("omni6.states.v0")));
    EXPECT_TRUE(ClickDirect(agekey::At("luminous")).handled);
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w2_z05_n171"; }, 10));
    EXPECT_FLOAT_EQ(-80.0f, ai::CameraGetMinPitch()) << "the limits are given back";
    EXPECT_FALSE(Variable<bool>(agekey::kRidden));
}

// Won: the key's transition plays once, hiding the luminous panel from its
// second frame; its end records it, opens quick travel and arms the lever,
// whose click records the ride and leaves for zone 2.
TEST_F(AgeKeyAccessTest, TheWonKeysTransitionArmsTheLeverOfTheFinalJoyride)
{
    Set(agekey::kWon, true);
    Enter170();
    // Closes world 2 again after entering, so that node 170 can be found enabled further down only
    // if the transition's end opened it.
    ai::ZipEnableAllNodes(2, false);
    PanelInsideView(agekey::At("omni6"), true);
    // The omnivore depends on two flags: it turns while the key is not won, is gone once it is
    // won, and turns again when the ride is done as well.
    EXPECT_FALSE(IsPlaying(agekey::At("omni6.states.v0"))) << "no omnivore before the ride";
    // The lever is not armed yet, so the click goes unhandled; the same click is handled after the
    // transition.
    EXPECT_FALSE(ClickDirect(agekey::At("lever_geo")).handled);
    // The counts given to RunUntil are upper bounds; it stops at the first frame that meets the
    // condition.
    ASSERT_TRUE(RunUntil([] { return IsPlaying(agekey::At("transitionagekey_panel_state")); }, 400));
    ASSERT_TRUE(RunUntil([] { return !Visible(agekey::At("luminous")); }, 20));
    ASSERT_TRUE(RunUntil([] { return Variable<bool>(agekey::kGone); }, 40));
    EXPECT_TRUE(ai::ZipIsNodeEnabled(2, 5, 170));
    EXPECT_EQ(agekey::kNode, CurrentNode());

    Run(10);
    EXPECT_TRUE(ClickDirect(agekey::At("lever_geo")).handled);
    EXPECT_TRUE(Variable<bool>(agekey::kRidden));
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w2_z02_n050"; }, 400));
}

// Won and gone: quick travel opens again, the lever is live at once, and
// after the ride the omnivore is back.
TEST_F(AgeKeyAccessTest, AfterTheTransitionTheLeverIsLiveAtEachVisit)
{
    Set(agekey::kWon, true);
    Set(agekey::kGone, true);
    Set(agekey::kRidden, true);
    Enter170();
    EXPECT_TRUE(ai::ZipIsNodeEnabled(2, 5, 170));
    PanelInsideView(agekey::At("omni6"), true);
    EXPECT_TRUE(IsPlaying(agekey::At("omni6.states.v0")));
    // Cleared so that the true read after the click must have been written by the lever.
    Set(agekey::kRidden, false);
    EXPECT_TRUE(ClickDirect(agekey::At("lever_geo")).handled);
    EXPECT_TRUE(Variable<bool>(agekey::kRidden));
    EXPECT_FALSE(IsPlaying(agekey::At("transitionagekey_panel_state")));
}

// Before the ride node 160 shows the empty seat and keeps its passage; the
// omnivore turns there until the key is won, then keeps away.
TEST_F(AgeKeyAccessTest, BeforeTheRideNode160ShowsTheEmptySeat)
{
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won);
        Set(agekey::kWon, won);
        Enter("w2_z05_n160");
        ResPtr layer("global.n160_layer");
        EXPECT_STREQ("state_addjoyrideseat", ai::LayerGetCurrentStateName(layer));
        ResPtr passage("w2_z05_n160.h_to_w2_z05_n170");
        EXPECT_TRUE(ai::GeometryIsEnable(passage));
        PanelInsideView("w2_z05_n160.omni6", true);
        EXPECT_EQ(!won, IsPlaying("w2_z05_n160.omni6.states.v0"));
        // Leaving and resetting the layer makes the second round prove its own change; otherwise
        // the seat state of the first round would still be there.
        Enter("w2_z05_n150");
        ai::LayerSetState(layer, "state_default");
    }
}

// From node 160 the player faces the node's orientation.
TEST_F(AgeKeyAccessTest, ArrivingFromNode160FacesTheKey)
{
    Set(agekey::kRidden, true);
    Enter("w2_z05_n160");
    ResPtr passage("w2_z05_n160.h_to_w2_z05_n170");
    EXPECT_FALSE(ai::GeometryIsEnable(passage)) << "closed after the ride";
    PanelInsideView("w2_z05_n160.omni6", true);
    EXPECT_TRUE(IsPlaying("w2_z05_n160.omni6.states.v0"));
    // Entered by name, since the passage is closed after the ride. The expected pitch 20 and yaw
    // 120 are m_pitch and m_yaw of node 170, and 120 lies within its yaw limits of 85 to 290.
    Enter170();
    EXPECT_FLOAT_EQ(20.0f, CameraPitch());
    EXPECT_FLOAT_EQ(120.0f, CameraYaw());
}

} // namespace
} // namespace ai_bench
