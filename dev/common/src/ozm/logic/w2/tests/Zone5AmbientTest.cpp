/*
 * Checks the omnivores, age keys and compass of zone 5's nodes 090, 110, 130, 140 and 150. The
 * fixture describes the nodes with their init files; a test enters one, reports a panel in view or
 * clicks it, and looks at which video plays. Instead of waiting for a video, it sends the
 * last-frame signal by hand with End, so a chain of videos can be followed without stepping time.
 * Time is run, in steps of 20 ms, just for the delays of the age keys. The flags in the global
 * context outlast a visit, which is how a second visit can differ from the first.
 */
#include "Zone5Scene.h"

#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z05.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using zone3::In;
using zone3::Indexed;

constexpr const char* kZone5AmbientFirstTime = "global.state.dremmon_general.firstTime_w2_z05_n090";
constexpr const char* kZone5AmbientRidden = "global.state.dremmon_general.final_joyride_done";
constexpr const char* kWon = "global.state.w2_z05_171.is_age_key_success";

bool IsVideoPlaying(const std::string& path) { return ai::VideoIsPlaying(ResPtr(path.c_str())); }
bool Zone5Enabled(const std::string& path)
{
    ResPtr handle(path.c_str());
    return ai::GeometryIsEnable(handle);
}
// Sends the signal without stopping or advancing the video itself. A test that wants to see a
// restart therefore stops the video first.
void End(const std::string& path)
{
    ResPtr video(path.c_str());
    ai::VideoGetSignalLastFrame(video).Emit(video.GetPtr());
}

// Each of the two flights has a pause key frame of its own, named as a child of the flight's
// video. The pause and come-back delays have the same bounds, 1000 to 3000.
KeyTable Keys090()
{
    const std::string n = "w2_z05_n090.";
    return {{"m_mainagekey_panel[0]", "string", n + "key0"},
            {"m_mainagekey_panel[1]", "string", n + "key1"},
            {"m_omni02_panel", "string", n + "omni"},
            {"m_mainagekey_panel_state[0]", "string", n + "fly0"},
            {"m_mainagekey_panel_state[1]", "string", n + "fly1"},
            {"m_omni02_panel_state[0]", "string", n + "omni.states.v0"},
            {"m_omni02_panel_state[1]", "string", n + "omni.states.v1"},
            {"m_mainagekey_panel_state_kf[0]", "string", n + "fly0.pause"},
            {"m_mainagekey_panel_state_kf[1]", "string", n + "fly1.pause"},
            {"m_firstTimeIn090_variable", "string", kZone5AmbientFirstTime},
            {"m_hs_to_w2_z05_n100", "string", n + "h_to_w2_z05_n100"},
            {"m_timePauseMin", "u32", "1000"},
            {"m_timePauseMax", "u32", "3000"},
            {"m_timeComebackMin", "u32", "1000"},
            {"m_timeComebackMax", "u32", "3000"}};
}

// With no room between the come-back bounds the delay does not depend on a draw, so the test
// scripts none.
KeyTable Keys110()
{
    const std::string n = "w2_z05_n110.";
    return {{"m_mainagekey_panel[0]", "string", n + "key0"},
            {"m_mainagekey_panel[1]", "string", n + "key1"},
            {"m_omni00_panel", "string", n + "omni"},
            {"m_mainagekey_panel_state[0]", "string", n + "fly0"},
            {"m_mainagekey_panel_state[1]", "string", n + "fly1"},
            {"m_omni00_panel_state", "string", n + "omni.states.v0"},
            {"m_timeComebackMin", "u32", "500"},
            {"m_timeComebackMax", "u32", "500"}};
}

KeyTable Keys130()
{
    return {{"m_boussole_panel", "string", "w2_z05_n130.compass"},
            {"m_boussole_panel_video", "string", "w2_z05_n130.compass.states.turn"}};
}

// Shared by nodes 140 and 150, whose classes both read this panel and its four videos, v0 to v3.
KeyTable OmniKeys(const std::string& node)
{
    KeyTable keys = {{"m_omni6_panel", "string", In(node, "omni6")}};
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({Indexed("m_omni6_panel_state", i), "string", In(node, "omni6.states.v" + std::to_string(i))});
    return keys;
}

KeyTable Keys150()
{
    KeyTable keys = {{"m_omni_panel", "string", "w2_z05_n150.omni"},
                     {"m_omni_panel_state", "string", "w2_z05_n150.omni.states.jump"}};
    // The shared keys come in the middle: node 150's own panel is read before them and its two
    // flags after. The key test compares this order, so the loop cannot move.
    for (const InitKey& key : OmniKeys("w2_z05_n150"))
        keys.push_back(key);
    keys.push_back({"m_finalJoyRideDone_variable", "string", kZone5AmbientRidden});
    keys.push_back({"m_AgeKeyWinState", "string", kWon});
    return keys;
}

// The names have to be v0 to v3, since OmniKeys builds its paths from them.
const char* const kOmniStates = "v0:6 v1:6 v2:6 v3:6";

class Zone5AmbientTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w2_z05_n070");
        ai::InitAi_w2();
        // The first-visit flag starts true so that node 090's omnivore has something to show. The
        // other two have no value; node 150's test sets them itself.
        Describe(ContextTable("global")
                     .Add("state.dremmon_general.firstTime_w2_z05_n090", "variable", {{"type", "bool"}, {"value", "1"}})
                     .Add("state.dremmon_general.final_joyride_done", "variable", {{"type", "bool"}})
                     .Add("state.w2_z05_171.is_age_key_success", "variable", {{"type", "bool"}}));
        // The start node and the one Leave goes back to; it has no logic row.
        Describe(ContextTable("w2_z05_n070").Add("floor", "geometry"));
        // The flights are long enough not to end by themselves in a test.
        DescribeNode090();
        // Unlike node 090's, these flights carry no pause key frame, and Keys110 names none.
        Describe(ContextTable("w2_z05_n110")
                     .Add("key0", "panel", {{"states", "still:2"}})
                     .Add("key1", "panel", {{"states", "still:2"}})
                     .Add("fly0", "video", {{"frames", "200"}})
                     .Add("fly1", "video", {{"frames", "200"}})
                     .Add("omni", "panel", {{"states", "v0:6"}})
                     .Add("logic", "ai", {{"class", "w2_z05_n110"}, {"init", InitFile(Keys110()).Text()}}));
        Describe(ContextTable("w2_z05_n130")
                     .Add("compass", "panel", {{"states", "turn:6"}})
                     .Add("logic", "ai", {{"class", "w2_z05_n130"}, {"init", InitFile(Keys130()).Text()}}));
        Describe(ContextTable("w2_z05_n140")
                     .Add("omni6", "panel", {{"states", kOmniStates}})
                     .Add("logic", "ai", {{"class", "w2_z05_n140"}, {"init", InitFile(OmniKeys("w2_z05_n140")).Text()}}));
        Describe(ContextTable("w2_z05_n150")
                     .Add("omni", "panel", {{"states", "jump:6"}})
                     .Add("omni6", "panel", {{"states", kOmniStates}})
                     .Add("logic", "ai", {{"class", "w2_z05_n150"}, {"init", InitFile(Keys150()).Text()}}));
    }
    // Ends the visit, so that the next Enter of a node starts a new one.
    void Leave() { Enter("w2_z05_n070"); }
    void DescribeNode090()
    {
        ContextTable n090("w2_z05_n090");
        // The pause sits at frame 100 of 200, so a flight resumed from it still has half its
        // length to run.
        for (const char* key : {"0", "1"})
            n090.Add(std::string("key") + key, "panel", {{"states", "still:2"}})
                .Add(std::string("fly") + key, "video", {{"frames", "200"}, {"keyframes", "pause:100"}});
        Describe(n090.Add("omni", "panel", {{"states", "v0:6 v1:6"}})
                     .Add("h_to_w2_z05_n100", "geometry")
                     .Add("logic", "ai", {{"class", "w2_z05_n090"}, {"init", InitFile(Keys090()).Text()}}));
    }
};

TEST_F(Zone5AmbientTest, KeysAreReadInTheirOrder)
{
    struct Case {
        ai::Ai* (*create)();
        KeyTable keys;
    };
    // Case is spelled out in each element because a range-for cannot deduce a type from nested
    // braces.
    for (const Case& c : {Case{&ai::w2_z05_n090::Create, Keys090()}, Case{&ai::w2_z05_n110::Create, Keys110()},
                          Case{&ai::w2_z05_n130::Create, Keys130()},
                          Case{&ai::w2_z05_n140::Create, OmniKeys("w2_z05_n140")},
                          Case{&ai::w2_z05_n150::Create, Keys150()}}) {
        std::unique_ptr<ai::Ai> object(c.create());
        KeyLog log;
        ReadInit(*object, InitFile(c.keys).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(c.keys));
    }
}

// First visit: the way to node 100 opens after the omnivore's second video;
// seen once, it no longer shows and the passage is left alone.
TEST_F(Zone5AmbientTest, Node090sOmnivoreOpensThePassageOnTheFirstVisit)
{
    Enter("w2_z05_n090");
    // The row itself does not close the way, so this shows that the logic does so on arrival.
    EXPECT_FALSE(Zone5Enabled("w2_z05_n090.h_to_w2_z05_n100"));
    // Coming into view uses up the first visit at once, before either video has ended.
    PanelInsideView("w2_z05_n090.omni", true);
    EXPECT_FALSE(Variable<bool>(kZone5AmbientFirstTime));
    EXPECT_TRUE(IsVideoPlaying("w2_z05_n090.omni.states.v0"));
    End("w2_z05_n090.omni.states.v0");
    EXPECT_TRUE(IsVideoPlaying("w2_z05_n090.omni.states.v1"));
    // The end of the first video alone must not open the way.
    EXPECT_FALSE(Zone5Enabled("w2_z05_n090.h_to_w2_z05_n100"));
    End("w2_z05_n090.omni.states.v1");
    EXPECT_TRUE(Zone5Enabled("w2_z05_n090.h_to_w2_z05_n100"));
    Leave();
    // The flag is false from here on, so the logic neither closes the way again nor starts the
    // omnivore when it comes into view.
    Enter("w2_z05_n090");
    EXPECT_TRUE(Zone5Enabled("w2_z05_n090.h_to_w2_z05_n100"));
    PanelInsideView("w2_z05_n090.omni", true);
    EXPECT_FALSE(IsVideoPlaying("w2_z05_n090.omni.states.v0"));
}

// A flight's end starts a pause of a drawn length, after which the key flies
// on from its pause frame, once: the timer does not fire again.
TEST_F(Zone5AmbientTest, Node090sAgeKeysPauseOnceForTheirDrawnDelay)
{
    // The two extreme draws lead to the two bounds, 1000 and 3000 ms.
    for (const float draw : {0.0f, 1.0f}) {
        const uint32_t delay = draw == 0.0f ? 1000 : 3000;
        Enter("w2_z05_n090");
        const std::string fly = "w2_z05_n090.fly0";
        // End leaves the flight running, so it is stopped here; otherwise the check that nothing
        // plays during the pause would prove nothing.
        ai::VideoStop(ResPtr(fly.c_str()));
        // Scripted after entering, so that its one value is left for the pause that End begins.
        ScriptedDraws draws{draw};
        End(fly);
        EXPECT_EQ(0u, draws.Remaining());
        // For 1000 ms this is 49 steps, or 980 ms, and the two further steps reach 1020. For 3000
        // ms it is 149 steps, or 2980 ms, and then 3020. The margin also lets a delay of 2999
        // pass.
        Run(delay / 20 - 1, 20);
        EXPECT_FALSE(IsVideoPlaying(fly)) << delay;
        Run(2, 20);
        EXPECT_TRUE(IsVideoPlaying(fly)) << delay;
        ai::VideoStop(ResPtr(fly.c_str()));
        // Five steps more than the whole delay, 1100 or 3100 ms, so a repeating timer would have
        // started the stopped flight again.
        Run(delay / 20 + 5, 20);
        EXPECT_FALSE(IsVideoPlaying(fly)) << "the pause fired again";
        Leave();
    }
}

// Node 110's come-back delay, equal bounds giving exactly that delay, once.
TEST_F(Zone5AmbientTest, Node110sAgeKeysComeBackOnce)
{
    Enter("w2_z05_n110");
    EXPECT_TRUE(IsVideoPlaying("w2_z05_n110.fly1"));
    ai::VideoStop(ResPtr("w2_z05_n110.fly1"));
    End("w2_z05_n110.fly1");
    // 24 steps make 480 ms and two more make 520, on either side of the 500 ms delay.
    Run(24, 20);
    EXPECT_FALSE(IsVideoPlaying("w2_z05_n110.fly1"));
    Run(2, 20);
    EXPECT_TRUE(IsVideoPlaying("w2_z05_n110.fly1"));
    ai::VideoStop(ResPtr("w2_z05_n110.fly1"));
    // 600 ms is longer than the delay, so a second firing would show.
    Run(30, 20);
    EXPECT_FALSE(IsVideoPlaying("w2_z05_n110.fly1"));
}

TEST_F(Zone5AmbientTest, TheCompassTurnsOnAClick)
{
    Enter("w2_z05_n130");
    EXPECT_TRUE(ClickDirect("w2_z05_n130.compass").handled);
    EXPECT_TRUE(IsVideoPlaying("w2_z05_n130.compass.states.turn"));
    // The panel is disabled while its video runs, and it is the last-frame signal that enables it
    // again.
    EXPECT_FALSE(Zone5Enabled("w2_z05_n130.compass"));
    End("w2_z05_n130.compass.states.turn");
    EXPECT_TRUE(Zone5Enabled("w2_z05_n130.compass"));
}

// After video 0 always video 1; otherwise 2u below 0.5 gives 1, below 0.75
// gives 2, else 3.
TEST_F(Zone5AmbientTest, TheTurningOmnivorePicksItsNextVideo)
{
    Enter("w2_z05_n140");
    const std::string v = "w2_z05_n140.omni6.states.v";
    // Entering is not enough: the first video waits for the panel to come into view.
    EXPECT_FALSE(IsVideoPlaying(v + "0"));
    PanelInsideView("w2_z05_n140.omni6", true);
    EXPECT_TRUE(IsVideoPlaying(v + "0"));
    {
        // Left empty because the step from video 0 to video 1 involves no choice.
        ScriptedDraws none;
        End(v + "0");
        EXPECT_TRUE(IsVideoPlaying(v + "1"));
    }
    struct Case {
        float draw;
        int next;
    };
    // The draws sit close to the limits. Doubled, 0.24 is 0.48 and picks 1; 0.26 is 0.52 and picks
    // 2; 0.37 is 0.74 and still picks 2; 0.38 is 0.76 and picks 3.
    for (const Case& c : {Case{0.24f, 1}, Case{0.26f, 2}, Case{0.37f, 2}, Case{0.38f, 3}, Case{1.0f, 3}}) {
        ScriptedDraws draws{c.draw};
        // The end of video 2 is signalled whichever video is running, so that each case chooses
        // from the same predecessor.
        End(v + "2");
        EXPECT_TRUE(IsVideoPlaying(v + std::to_string(c.next))) << c.draw;
        EXPECT_EQ(0u, draws.Remaining());
    }
}

TEST_F(Zone5AmbientTest, Node150ShowsItsOmnivoresOnlyAfterTheRideWithTheKey)
{
    for (const bool ridden : {false, true})
        for (const bool won : {false, true}) {
            // Both flags are written in each turn, because they live in the global context and
            // would otherwise carry over, and before entering, so that the visit starts with them.
            ai::VariableSetValue(ResPtr(kZone5AmbientRidden), ridden);
            ai::VariableSetValue(ResPtr(kWon), won);
            Enter("w2_z05_n150");
            PanelInsideView("w2_z05_n150.omni", true);
            PanelInsideView("w2_z05_n150.omni6", true);
            // Of the four combinations just ridden and won together starts the videos; with either
            // flag false, coming into view starts neither.
            EXPECT_EQ(ridden && won, IsVideoPlaying("w2_z05_n150.omni.states.jump")) << ridden << won;
            EXPECT_EQ(ridden && won, IsVideoPlaying("w2_z05_n150.omni6.states.v0")) << ridden << won;
            Leave();
        }
}

} // namespace
} // namespace ai_bench
