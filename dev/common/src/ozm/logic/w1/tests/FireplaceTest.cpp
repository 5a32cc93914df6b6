/*
 * Runs two node classes, w1_z05_n020 with the bellows and fire and w1_z05_n040 with the chimney,
 * on a test bench built from described contexts. Each key table is used twice, as the init text a
 * node loads and as the expected result of a KeyLog comparison. The tests move the bellows rail,
 * let the bench run, then read the journal, the videos and the hotspot. The two nodes are linked
 * only by a fire flag in the global context, which the first sets and the second acts on when
 * entered. A node's context has to be described before Enter is called on it.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/w1_z05.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Lines = std::vector<std::string>;

// The bellows video is long enough for frames past 255.
constexpr uint32_t kPumpFrames = 300;

// Row order matters, because the same table is the expected reading order in the key test. The
// names in the value column must match what SetUp and EnterFireplace describe, so rename both
// together.
KeyTable FireplaceKeys()
{
    return {{"m_fireStarted_variable", "string", "global.state.welkmoor_general.z05_n020_fire_started"},
            {"m_braise_panel", "string", "w1_z05_n020.p_braise"},
            {"m_soufflet_panel", "string", "w1_z05_n020.p_soufflet"},
            {"m_fire_panel", "string", "w1_z05_n020.p_feu"},
            {"m_braise_panel_video", "string", "w1_z05_n020.p_braise.states.glow"},
            {"m_soufflet_panel_video", "string", "w1_z05_n020.p_soufflet.states.pump"},
            {"m_fire_panel_video", "string", "w1_z05_n020.p_feu.states.burn"},
            {"m_fire_panel_video_kf[0]", "string", "global.kf.ignite"},
            {"m_fire_panel_video_kf[1]", "string", "global.kf.loop"},
            {"m_fire_panel_video_kf[2]", "string", "global.kf.end"},
            {"m_rail_soufflet", "string", "w1_z05_n020.r_soufflet"},
            {"m_hotspot_soufflet", "string", "w1_z05_n020.h_soufflet"},
            {"m_emit_FireBurst_cmd", "string", "w1_z05_n020.emit_fireburst"},
            {"m_fireStarted_cmd", "string", "w1_z05_n020.lightseton"},
            {"m_railGrabState", "u32", "6"},
            {"m_railSensitivityUp", "f32", "0.3"},
            {"m_railSensitivityDown", "f32", "0.05"},
            {"m_fpsDown", "u32", "10"}};
}

// The first row names the same global flag as the first row of FireplaceKeys; that shared name is
// how the chimney learns of the fire.
KeyTable ChimneyKeys()
{
    return {{"m_fireStarted_variable", "string", "global.state.welkmoor_general.z05_n020_fire_started"},
            {"m_smoke_panel", "string", "w1_z05_n040.p_chemine"},
            {"m_smoke_panel_video", "string", "w1_z05_n040.p_chemine.states.p_chemine_fumme"}};
}

class FireplaceTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z05_n010");
        // Clearing has to come before the three registrations, or it would remove them again.
        ai::CreatorRegistry::Instance().Clear();
        ai::Ai::RegisterCreator("w1_z05_n020", &ai::w1_z05_n020::Create);
        ai::Ai::RegisterCreator("w1_z05_n040", &ai::w1_z05_n040::Create);
        ai::Ai::RegisterCreator("BenchNode", &BenchNode::Create);
        // The flag sits in the global context, so it outlives the fireplace node and is still set
        // after Leave. The three key frames 1, 20 and 40 fit the 40 frames given to the burn
        // video.
        Describe(ContextTable("global")
                     .Add("state.welkmoor_general.z05_n020_fire_started", "variable", {{"type", "bool"}})
                     .Add("kf.ignite", "variable", {{"value", "1"}})
                     .Add("kf.loop", "variable", {{"value", "20"}})
                     .Add("kf.end", "variable", {{"value", "40"}}));
    }
    // Empties the journal after entering, so that a later Blocks() call returns only what the
    // pumping caused and nothing from the entry itself.
    ai::w1_z05_n020& EnterFireplace()
    {
        Describe(ContextTable("w1_z05_n020")
                     .Add("p_braise", "panel", {{"states", "glow:10"}})
                     .Add("p_soufflet", "panel", {{"states", "pump:" + std::to_string(kPumpFrames)}})
                     .Add("p_feu", "panel", {{"states", "burn:40"}})
                     .Add("r_soufflet", "rail")
                     .Add("h_soufflet", "geometry", {{"distance", "30"}})
                     .Add("emit_fireburst", "block", {{"script", ""}})
                     .Add("lightseton", "block", {{"script", ""}})
                     .Add("logic", "ai", {{"class", "w1_z05_n020"}, {"init", InitFile(FireplaceKeys()).Text()}}));
        Enter("w1_z05_n020");
        GetJournal().Take();
        return Logic<ai::w1_z05_n020>("w1_z05_n020.logic");
    }
    // Sets the control point directly instead of using Drag, so a test picks the exact positions
    // the node sees.
    static void Pump(float position)
    {
        ai::CursorRailSetControlPointPosition(ResPtr("w1_z05_n020.r_soufflet"), position);
    }
    static tavik::Video* Video(const char* path) { return ResPtr(path).Cast<tavik::Video>(); }
    static bool HotspotOn()
    {
        ResPtr hotspot("w1_z05_n020.h_soufflet");
        return ai::HotstopIsEnable(hotspot);
    }
    // Steps the bench before reading, and takes the entries out of the journal, so each call
    // reports only the blocks fired since the previous one.
    Lines Blocks()
    {
        Step();
        return GetJournal().Take("block");
    }
};

TEST_F(FireplaceTest, BothNodesReadTheirKeysInOrder)
{
    {
        // The log has to exist before the node is entered, since the keys are read during entry.
        // The inner scope ends this log before the chimney gets its own.
        KeyLog log;
        EnterFireplace();
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(FireplaceKeys()));
    }
    Leave();
    KeyLog log;
    // The smoke state is described here too, so the null state expected below comes from the unset
    // flag and not from a state that does not exist.
    Describe(ContextTable("w1_z05_n040")
                 .Add("p_chemine", "panel", {{"states", "p_chemine_fumme:12"}})
                 .Add("logic", "ai", {{"class", "w1_z05_n040"}, {"init", InitFile(ChimneyKeys()).Text()}}));
    Enter("w1_z05_n040");
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(ChimneyKeys()));
    // No fire yet: the chimney shows nothing.
    EXPECT_EQ(nullptr, ResPtr("w1_z05_n040.p_chemine").Cast<tavik::PanelResource>()->GetCurrentState());
}

// A burst needs a rise past 0.8 followed by a fall through the middle. 0.9 then 0.5 only arms it,
// 0.3 fires it, 0.6 then 0.1 does nothing, and 0.85 then 0.2 fires again.
TEST_F(FireplaceTest, AFullPumpThrowsSparksAndTheFirstLightsTheFireForGood)
{
    ai::w1_z05_n020& fireplace = EnterFireplace();
    EXPECT_TRUE(Video("w1_z05_n020.p_braise.states.glow")->Playing());
    // Up to 0.9 and down to 0.5: armed, not fired.
    Pump(0.9f);
    Pump(0.5f);
    EXPECT_TRUE(Blocks().empty());
    Pump(0.3f);
    // The first burst also runs lightseton, after the sparks; the order in the list is checked as
    // well.
    EXPECT_EQ((Lines{"block emit_fireburst", "block lightseton"}), Blocks());
    EXPECT_TRUE(fireplace.IsFireStarted());
    EXPECT_TRUE(Variable<bool>("global.state.welkmoor_general.z05_n020_fire_started"));
    EXPECT_TRUE(Video("w1_z05_n020.p_feu.states.burn")->Playing());
    // Crossing the middle again without passing 0.8 fires nothing.
    Pump(0.6f);
    Pump(0.1f);
    EXPECT_TRUE(Blocks().empty());
    // Going above 0.8 arms the bellows again, but the fire is already lit, so only the sparks are
    // expected.
    Pump(0.85f);
    Pump(0.2f);
    EXPECT_EQ((Lines{"block emit_fireburst"}), Blocks());

    // The chimney smokes from now on.
    Leave();
    Describe(ContextTable("w1_z05_n040")
                 .Add("p_chemine", "panel", {{"states", "p_chemine_fumme:12"}})
                 .Add("logic", "ai", {{"class", "w1_z05_n040"}, {"init", InitFile(ChimneyKeys()).Text()}}));
    // No pumping happens in this node: the flag left by the fireplace is enough to start the smoke
    // on entry.
    Enter("w1_z05_n040");
    tavik::Video* smoke = Video("w1_z05_n040.p_chemine.states.p_chemine_fumme");
    EXPECT_TRUE(smoke->Playing());
    EXPECT_TRUE(smoke->Loop());
}

TEST_F(FireplaceTest, ReleasedBellowsFallBackFromTheirWholeFrame)
{
    EnterFireplace();
    // At rest nothing falls and the hotspot stays.
    Drag("w1_z05_n020.r_soufflet", 0.0f);
    EXPECT_TRUE(HotspotOn());
    EXPECT_FALSE(Video("w1_z05_n020.p_soufflet.states.pump")->PlayingReverse());

    // Of 300 frames, 0.95 is about frame 284; cut to a byte that would be 284 - 256 = 28, which is
    // why the video must be this long.
    Drag("w1_z05_n020.r_soufflet", 0.95f);
    tavik::Video* pump = Video("w1_z05_n020.p_soufflet.states.pump");
    EXPECT_FALSE(HotspotOn());
    EXPECT_TRUE(pump->PlayingReverse());
    // Past frame 255: a byte would have started the fall near frame 28.
    EXPECT_GT(ai::VideoGetCurrentFrame(ResPtr("w1_z05_n020.p_soufflet.states.pump")), 255u);
    // The hotspot returning marks the end of the fall, so the rail is checked for zero only after
    // this wait.
    EXPECT_TRUE(RunUntil([&] { return HotspotOn(); }, 2000));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(ResPtr("w1_z05_n020.r_soufflet")));
}

} // namespace
} // namespace ai_bench
