/*
 * Checks two nodes: a gauge whose slide stops on a key frame picked by the global tension
 * variable, and an amulet node that runs one block when a flashback starts and another when it
 * ends. The fixture describes the gauge and its variables for each test, while the amulet tests
 * describe their own node because its contents differ. Results are read from the slide's current
 * frame and from the bench journal.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_z01_tension.h>

#include <ozm_ai_tavik/AiAmuletManager.h>

#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

const std::string kTensionTension = "global.state.corvath_general.tension";

// The same list is written as the gauge's init text and compared with the keys it reads, so an
// edit here changes both sides.
KeyTable GaugeKeys()
{
    KeyTable keys = {{"m_tensiometre_slide", "string", "w3_z01_n110.slide"},
                     {"m_tensiometre_slide_video", "string", "w3_z01_n110.slide.states.tension"}};
    for (int i = 0; i < 9; ++i)
        keys.push_back({"m_tensiometre_slide_video_KF[" + std::to_string(i) + "]", "string",
                        "w3_z01_n110.kf" + std::to_string(i)});
    keys.push_back({"m_tension", "string", kTensionTension});
    return keys;
}

class TensionTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w3_z01_n100");
        ai::InitAi_w3();
        Describe(ContextTable("global")
                     .Add("state.corvath_general.tension", "variable", {{"type", "u8"}})
                     .Add("state.zip.has_use_zip", "variable", {{"type", "bool"}}));
        Describe(ContextTable("w3_z01_n100").Add("node", "ai", {{"class", "BenchNode"}}));
        ContextTable gauge("w3_z01_n110");
        gauge.Add("slide", "panel", {{"states", "tension:30"}});
        // Must cover the nine names made in GaugeKeys. Values climb by three: kf0 is 1, kf3 is 10,
        // kf8 is 25.
        for (uint32_t i = 0; i < 9; ++i)
            gauge.Add("kf" + std::to_string(i), "variable", {{"value", std::to_string(1 + 3 * i)}});
        Describe(gauge.Add("zlogic", "ai", {{"class", "w3_z01_n110"}, {"init", InitFile(GaugeKeys()).Text()}}));
    }
    void EnterAmuletNode(const ContextTable& table)
    {
        Describe(table);
        Enter("w3_z01_n122");
        // Discards what entering the node logged, so later checks see just what the signals cause.
        GetJournal().Take();
    }
};

TEST_F(TensionTest, TheSlideStandsOnTheTensionsKeyFrameHeldToTheLast)
{
    struct Case {
        uint8_t tension;
        uint32_t frame;
    };
    // Tension is the key frame's index: 3 gives 1 + 3 * 3 = 10. 9 and 200 lie past the last index,
    // 8, and stay on 25.
    for (const Case& c : {Case{0, 1}, Case{3, 10}, Case{8, 25}, Case{9, 25}, Case{200, 25}}) {
        ai::VariableSetValue(ResPtr(kTensionTension.c_str()), c.tension);
        // Has to exist before Enter, since the gauge reads its keys on the way in.
        KeyLog log;
        Enter("w3_z01_n110");
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(GaugeKeys()));
        EXPECT_EQ(c.frame, ai::VideoGetCurrentFrame(ResPtr("w3_z01_n110.slide.states.tension"))) << int(c.tension);
        // Leaves the gauge so that the next case enters it afresh with its own tension.
        Enter("w3_z01_n100");
    }
}

TEST_F(TensionTest, TheAmuletNodeRunsItsBlocksAroundEachFlashback)
{
    EnterAmuletNode(ContextTable("w3_z01_n122")
                        .Add("begin_amulet", "block")
                        .Add("end_amulet", "block")
                        .Add("zlogic", "ai", {{"class", "w3_z01_n122"}}));
    ai::AiAmuletManager& amulet = ai::AiAmuletManager::GetInstance();
    // The second round shows that the node still answers both signals after a full flashback.
    for (int round = 0; round < 2; ++round) {
        amulet.m_signalFlashback.Emit();
        // No step runs between Emit and this check, so the block must start within the signal call
        // itself.
        EXPECT_EQ(std::vector<std::string>{"block begin_amulet"}, GetJournal().Take("block"));
        amulet.m_signalEndFlashback.Emit();
        EXPECT_EQ(std::vector<std::string>{"block end_amulet"}, GetJournal().Take("block"));
    }
}

TEST_F(TensionTest, AMissingBlockLeavesItsFlashbackEventDoingNothing)
{
    EnterAmuletNode(ContextTable("w3_z01_n122")
                        .Add("end_amulet", "block")
                        .Add("zlogic", "ai",
                             {{"class", "w3_z01_n122"},
                              {"init", InitFile({{"m_beginAmulet", "string", "w3_z01_n122.nowhere"},
                                                 {"m_endAmulet", "string", "w3_z01_n122.end_amulet"}})
                                           .Text()}}));
    ai::AiAmuletManager& amulet = ai::AiAmuletManager::GetInstance();
    amulet.m_signalFlashback.Emit();
    EXPECT_TRUE(GetJournal().Take("block").empty());
    // The end event must still run its block although the start event found none.
    amulet.m_signalEndFlashback.Emit();
    EXPECT_EQ(std::vector<std::string>{"block end_amulet"}, GetJournal().Take("block"));
}

} // namespace
} // namespace ai_bench
