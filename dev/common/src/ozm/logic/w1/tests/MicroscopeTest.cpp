/*
 * Enters the microscope node and its close-up node on a test bench and checks how the chosen lens
 * is kept, shown and changed. The lens lives in one global byte variable: a test writes it, enters
 * a node, and the logic takes its state from there. Lever pulls then go through the bench's
 * helpers, with lens state, video frames and open ways on compared before and after the motion
 * settles. The key tables serve twice, as the init text for the logic and as the expected reading
 * order.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/MicroscopeBench.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/w1_z04.h>

#include "world/LayerRecord.h"

#include <ozm_aisdk/Cursor.h>

#include <ozm_tavik/TextureBox.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Microscope = ai::w1_z04_n110a;

constexpr const char* kMicroscopeNode = "w1_z04_n110";

KeyTable MicroscopeKeys()
{
    KeyTable keys = {{"m_microscope_panel", "string", "w1_z04_n110.p_microscope"},
                     {"m_microscope_panel_state", "string", "w1_z04_n110.p_microscope.states.turn"}};
    // Index 1 gives m_microscope_panel_state_kf[1] with the value global.kf.lens1. These rows go
    // in before the lever's, because the log of reads is compared in order.
    for (int i = 0; i < 3; ++i)
        keys.push_back({"m_microscope_panel_state_kf[" + std::to_string(i) + "]", "string",
                        "global.kf.lens" + std::to_string(i)});
    for (const InitKey& key : KeyTable{{"m_lever_panel", "string", "w1_z04_n110.p_manette"},
                                       {"m_lever_panel_state", "string", "w1_z04_n110.p_manette.states.pull"},
                                       {"m_lever_panel_state_kf", "string", "global.kf.lever"},
                                       {"m_microscopeRail", "string", "w1_z04_n110.r_micros"},
                                       {"m_microscopeHotspot", "string", "w1_z04_n110.h_micros"},
                                       {"m_lensState_variable", "string",
                                        "global.state.welkmoor_general.microscope_lens_state"},
                                       {"m_microscopeSubnode", "string", "w1_z04_n112"},
                                       {"m_vertexForLensState[0]", "u8", "1"},
                                       {"m_vertexForLensState[1]", "u8", "1"},
                                       {"m_vertexForLensState[2]", "u8", "1"},
                                       {"m_railContextualState", "u32", "4"},
                                       {"m_railGrabState", "u32", "6"},
                                       {"m_hotspotTo112", "string", "w1_z04_n110.h_to_w1_z04_n112"},
                                       {"m_hotspotTo113", "string", "w1_z04_n110.h_to_w1_z04_n113"},
                                       {"m_hotspotTo114", "string", "w1_z04_n110.h_to_w1_z04_n114"}})
        keys.push_back(key);
    return keys;
}

// Lens i selects m_lensLayer[i], so lens 2 shows state_lens2 on the layer global.zoom. The state
// variable is the one the microscope's table names too, which is how the close-up learns of a lens
// chosen there.
KeyTable CloseUpKeys()
{
    return {{"m_layer", "string", "global.zoom"},
            {"m_lensState_variable", "string", "global.state.welkmoor_general.microscope_lens_state"},
            {"m_lensLayer[0]", "string", "state_lens0"},
            {"m_lensLayer[1]", "string", "state_lens1"},
            {"m_lensLayer[2]", "string", "state_lens2"}};
}

class MicroscopeTest : public MicroscopeBench {
protected:
    MicroscopeTest() : MicroscopeBench(kMicroscopeNode) {}
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z04_n100");
        ai::CreatorRegistry::Instance().Clear();
        ai::Ai::RegisterCreator("w1_z04_n110a", &Microscope::Create);
        ai::Ai::RegisterCreator("w1_z04_n112", &ai::w1_z04_n112::Create);
        ai::Ai::RegisterCreator("BenchNode", &BenchNode::Create);
        ContextTable global("global");
        Describe(AddGlobals(global));
    }
    static void SetLens(uint8_t lens) { ai::VariableSetValue(ResPtr(kLensVariable), lens); }
    static uint8_t SavedLens() { return Variable<uint8_t>(kLensVariable); }
    // Returns the logic of the node just entered. The lens is written before Enter because the
    // logic takes its starting state from the variable on entry; written later, it would miss the
    // turret's first frame.
    Microscope& EnterMicroscope(uint8_t lens)
    {
        SetLens(lens);
        ContextTable node(kMicroscopeNode);
        Describe(AddRows(node).Add("logic", "ai",
                                   {{"class", "w1_z04_n110a"}, {"init", InitFile(MicroscopeKeys()).Text()}}));
        Enter(kMicroscopeNode);
        return Logic<Microscope>(std::string(kMicroscopeNode) + ".logic");
    }
};

TEST_F(MicroscopeTest, BothClassesReadTheirKeysInOrder)
{
    {
        // The log has to exist before the node is entered, since the keys are read on entry. The
        // inner block ends this log before the next one starts, so the two classes are compared
        // apart.
        KeyLog log;
        EnterMicroscope(0);
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(MicroscopeKeys()));
    }
    KeyLog log;
    ai::w1_z04_n112 closeUp;
    ReadInit(closeUp, InitFile(CloseUpKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(CloseUpKeys()));
}

TEST_F(MicroscopeTest, EachFullPullTurnsToTheNextLensAndItsCloseUp)
{
    Microscope& microscope = EnterMicroscope(0);
    // The ways on do not follow the lens number: lens 0 opens 113, lens 1 opens 112 and lens 2
    // opens 114.
    EXPECT_EQ("113", Open());
    EXPECT_EQ(kLensFrames[0], Turret());

    // Held: every way on is shut; the drag maps onto the way to lens 1.
    Pull(1.0f);
    EXPECT_EQ("", Open());
    // A full drag stops one frame short of lens 1, whose own frame shows once the motion has
    // settled.
    EXPECT_EQ(kLensFrames[1] - 1, Turret());
    EXPECT_EQ(kLeverEnd, Lever());
    ReachTheLastVertex();
    // The state changes at the last vertex, while the lever is still down, so the new lens counts
    // before the turret rests on it.
    EXPECT_EQ(1u, microscope.GetLensState());
    // Until the lever is back the microscope takes no click.
    EXPECT_FALSE(ClickDirect("w1_z04_n110.h_micros").handled);
    Settle();
    EXPECT_EQ(kLensFrames[1], Turret());
    EXPECT_EQ(1u, Lever());
    EXPECT_EQ("112", Open());

    PullToTheEnd();
    Settle();
    EXPECT_EQ(2u, microscope.GetLensState());
    EXPECT_EQ("114", Open());

    // From lens 2 the turret comes round to the first lens.
    PullToTheEnd();
    Settle();
    EXPECT_EQ(0u, microscope.GetLensState());
    EXPECT_EQ(60u, Turret());
    EXPECT_EQ("113", Open());
    Leave();
    // Read after leaving, so this checks the stored byte and not the object's own state.
    EXPECT_EQ(0u, SavedLens());
}

TEST_F(MicroscopeTest, AHalfPullSpringsBackAndKeepsTheLens)
{
    Microscope& microscope = EnterMicroscope(1);
    EXPECT_EQ(kLensFrames[1], Turret());
    Pull(0.5f);
    EXPECT_GT(Turret(), kLensFrames[1]);
    ai::CursorRailRelease(Rail());
    Settle();
    EXPECT_EQ(1u, microscope.GetLensState());
    EXPECT_EQ(kLensFrames[1], Turret());
    EXPECT_EQ(1u, Lever());
    EXPECT_EQ("112", Open());
}

// A lens state is saved as a byte; only 0 to 2 name a lens, whose key frame
// and layer name the classes index with it.
TEST_F(MicroscopeTest, TheCloseUpShowsTheLayerOfTheLensAndTakesAStrayStateAsTheFirst)
{
    oxa::test::DebuggerCapture capture;
    ai_test::LayerRecord record;
    record.states = {"state_default", "state_lens0", "state_lens1", "state_lens2"};
    tavik::TextureBox* layer = ai_test::MakeLayer(record);
    Place(*ai_test::World::Manager()->GetGlobalContext(), "zoom", layer);
    Describe(ContextTable("w1_z04_n112").Add("logic", "ai", {{"class", "w1_z04_n112"},
                                                             {"init", InitFile(CloseUpKeys()).Text()}}));
    // 1, 2 and 0 give state_lens1, state_lens2 and state_lens0. 9 lies past the last index and has
    // to fall back to state_lens0 instead of indexing the three names.
    for (const uint8_t lens : {1, 2, 0, 9}) {
        SetLens(lens);
        Enter("w1_z04_n112");
        EXPECT_STREQ(lens == 9 ? "state_lens0" : ("state_lens" + std::to_string(lens)).c_str(),
                     layer->GetCurrentStateName())
            << int(lens);
        Leave();
    }
    EXPECT_TRUE(capture.Contains("microscope_lens_state")) << capture.Text();

    // The microscope keeps the same rule: 200 fits into the byte but names no lens, so the node
    // starts as lens 0 with that lens's frame.
    Microscope& microscope = EnterMicroscope(200);
    EXPECT_EQ(0u, microscope.GetLensState());
    EXPECT_EQ(kLensFrames[0], Turret());
}

} // namespace
} // namespace ai_bench
