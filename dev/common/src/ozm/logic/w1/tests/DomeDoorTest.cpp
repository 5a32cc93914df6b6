/*
 * Checks the lever-and-dome node by building a small scene for it, pulling the lever along its
 * rail and watching what follows. The fixture declares the global variable first, then each test
 * enters the node through EnterDome and, where it needs a pull, calls Pull. The panels, the rail
 * and the hotspot are found again by path under the node's name, while the logic object returned
 * by EnterDome answers for its own state. A full pull runs through a camera turn, the toggle of
 * the dome, the dome's video and the lever's return, and the tests check points along that chain.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z02.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Dome = ai::w1_z02_n060;

constexpr const char* kDomeDoorNode = "w1_z02_n060";
const std::string kDomeDoorAt = std::string(kDomeDoorNode) + ".";
const char kDomeVariable[] = "global.state.welkmoor_general.dome_door_open";

// The same table is written into the node's init text and compared with the log of keys read, so a
// row changed here changes both the input and the expectation. The dome's rows stand before the
// lever's because the node is expected to read its own keys first.
KeyTable DomeKeys()
{
    return {{"m_domeDoorOpen_variable", "string", kDomeVariable},
            {"m_dome_panel", "string", kDomeDoorAt + "dome"},
            {"m_dome_panel_state[0]", "string", kDomeDoorAt + "dome.states.open"},
            {"m_dome_panel_state[1]", "string", kDomeDoorAt + "dome.states.close"},
            {"m_lever_panel", "string", kDomeDoorAt + "lever"},
            {"m_lever_panel_state", "string", kDomeDoorAt + "lever.states.pull"},
            {"m_rail", "string", kDomeDoorAt + "rail"},
            {"m_railHotspot", "string", kDomeDoorAt + "grab"},
            {"m_railSensitivity", "f32", "0.5"}};
}

class DomeDoorTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z02_n050");
        ai::InitAi_w1();
        Describe(ContextTable("global").Add("state.welkmoor_general.dome_door_open", "variable", {{"type", "bool"}}));
    }
    Dome& EnterDome()
    {
        Describe(ContextTable(kDomeDoorNode)
                     .Add("lever", "panel", {{"states", "pull:21"}})
                     .Add("dome", "panel", {{"states", "open:10 close:10"}})
                     .Add("rail", "rail")
                     .Add("grab", "geometry")
                     .Add("zlogic", "ai", {{"class", kDomeDoorNode}, {"init", InitFile(DomeKeys()).Text()}}));
        Enter(kDomeDoorNode);
        // Empties the journal of what entering the node wrote, so a later Take returns entries
        // made by the test's own actions.
        GetJournal().Take();
        return Logic<Dome>(kDomeDoorAt + "zlogic");
    }
    static uint32_t LeverFrame()
    {
        return ai::VideoGetCurrentFrame(ResPtr((kDomeDoorAt + "lever.states.pull").c_str()));
    }
    static bool HotspotEnabled()
    {
        ResPtr grab((kDomeDoorAt + "grab").c_str());
        return ai::GeometryIsEnable(grab);
    }
    // The click grabs the rail, then the control point is placed and one frame passes before the
    // release. The position held at the release decides between a pull and a return, so the
    // release has to come last.
    void Pull(float position)
    {
        ClickDirect(kDomeDoorAt + "grab");
        ResPtr rail((kDomeDoorAt + "rail").c_str());
        ai::CursorRailSetControlPointPosition(rail, position);
        Step();
        ai::CursorRailRelease(rail);
    }
};

TEST_F(DomeDoorTest, ReadsItsKeysBeforeTheLeversAndShowsTheDomeAsItIs)
{
    KeyLog log;
    // Set before the node is entered, because the test is about the state the node picks up on
    // activation. With true, the panel must stand on the second state, close.
    ai::VariableSetValue(ResPtr(kDomeVariable), true);
    const Dome& dome = EnterDome();
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(DomeKeys()));
    EXPECT_TRUE(dome.IsDomeOpen());
    EXPECT_EQ(ResPtr((kDomeDoorAt + "dome.states.close").c_str()).GetPtr(),
              ResPtr((kDomeDoorAt + "dome").c_str()).Cast<tavik::PanelResource>()->GetCurrentState());
}

TEST_F(DomeDoorTest, ALeverLetGoShortOfTheThresholdReturnsWithoutMovingTheDome)
{
    const Dome& dome = EnterDome();
    // Just under the limit: 0.79 must fall back, while the next test pulls with 0.8 and succeeds,
    // so the two values pin the threshold between them.
    Pull(0.79f);
    EXPECT_FALSE(dome.IsLeverPulled());
    EXPECT_FALSE(HotspotEnabled()) << "off until the lever is back";
    // The hotspot coming back on marks the end of the return; the frame and the variable are
    // checked after that.
    ASSERT_TRUE(RunUntil([] { return HotspotEnabled(); }, 200));
    EXPECT_EQ(1u, LeverFrame());
    EXPECT_FALSE(dome.IsDomeOpen());
    EXPECT_FALSE(Variable<bool>(kDomeVariable));
}

TEST_F(DomeDoorTest, APullTurnsToTheDomeWhichTogglesOnlyAtItsOwnLookAtEnd)
{
    const Dome& dome = EnterDome();
    Pull(0.8f);
    EXPECT_TRUE(dome.IsBusy());
    EXPECT_FALSE(HotspotEnabled());
    ai::AiUserControls& controls = ai::AiUserControls::GetInstance();
    const std::vector<std::string> lookAts = GetJournal().Take("lookat");
    ASSERT_FALSE(lookAts.empty());
    EXPECT_EQ("lookat lookAt_dome start", lookAts.back());
    EXPECT_FALSE(controls.IsHandShown());
    // An end of look-at with another name must leave the dome shut; the toggle waits for
    // lookAt_dome.
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("elsewhere"));
    EXPECT_FALSE(dome.IsDomeOpen());
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookAt_dome"));
    EXPECT_TRUE(dome.IsDomeOpen());
    EXPECT_TRUE(Variable<bool>(kDomeVariable)) << "stored at once, for the save point";
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, controls.GetMode());
    // The dome's video, then the lever's return, bring the lever to rest.
    ASSERT_TRUE(RunUntil([&] { return !dome.IsBusy(); }, 400));
    EXPECT_TRUE(HotspotEnabled());
    EXPECT_EQ(1u, LeverFrame());
    // Starting at -1 shows that the call really filled in both values. The full range from 0 to 1
    // means the lever can be pulled again.
    float low = -1.0f;
    float high = -1.0f;
    ai::CursorRailGetRange(ResPtr((kDomeDoorAt + "rail").c_str()), low, high);
    EXPECT_FLOAT_EQ(0.0f, low);
    EXPECT_FLOAT_EQ(1.0f, high);
}

} // namespace
} // namespace ai_bench
