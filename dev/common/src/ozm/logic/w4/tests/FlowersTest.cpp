/*
 * Drives the big and small flowers of one node through their charge, spit, fill and empty cycles,
 * with scripted random draws and a recording sound engine making speeds and sounds checkable. The
 * key tables name the panels, variables and sounds that SetUp() describes, so both sides must keep
 * the same names. The big flowers also take the fire's keys, and share its hotspot and particle
 * systems. A test enters the node before it uses Big() or Small(), which look the logic up by path
 * at each call.
 */
#include "FireBench.h"

#include <ozm_ai_testbench/ScriptedDraws.h>

#include <ozm_ai_w4/w4_z02.h>

#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/VideoMarker.h>

#include <ozm_tavik/VideoMarker.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kFlowersNode = "w4_z02_n040";

std::string At(const std::string& leaf) { return std::string(kFlowersNode) + "." + leaf; }

// The order of the entries matters, since ReadTheirKeysInOrder compares it with the order of the
// reads: the fire's keys come first, then the flowers' own.
KeyTable BigFlowerKeys()
{
    KeyTable keys = FireKeys(kFlowersNode);
    // The outer loop runs over the keys, so the three indices of one key stay together:
    // m_flower_panel[0], [1], [2], then m_flower_panel_state[0].
    for (const char* key : {"m_flower_panel", "m_flower_panel_state", "m_flower_panel_state_kf", "m_flowerChargingSound"})
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            const std::string key_i = std::string(key) + "[" + n + "]";
            const std::string value = key == std::string("m_flower_panel")         ? At("flower" + n)
                                      : key == std::string("m_flower_panel_state") ? At("flower" + n + ".states.c")
                                      : key == std::string("m_flower_panel_state_kf") ? At("bent" + n)
                                                                                      : "global.sound.charge" + n;
            keys.push_back({key_i, "string", value});
        }
    keys.push_back({"m_flowerSpittingSound", "string", "global.sound.spit"});
    keys.push_back({"m_fpsMin", "u32", "3"});
    keys.push_back({"m_fpsMax", "u32", "25"});
    keys.push_back({"m_startChargingFrame", "u32", "4"});
    return keys;
}

// The keyframe entries run through k fastest: [0][0], [0][1], [0][2], [1][0]. The value for [v][k]
// is the node variable "kf" followed by both digits, so [2][1] names "kf21".
KeyTable SmallFlowerKeys()
{
    KeyTable keys = {{"m_flower_panel", "string", At("small")}, {"m_flower_panel_state", "string", At("small.states.c")}};
    for (int v = 0; v < 3; ++v)
        for (int k = 0; k < 3; ++k)
            keys.push_back({"m_flower_panel_state_kf[" + std::to_string(v) + "][" + std::to_string(k) + "]", "string",
                            At("kf" + std::to_string(v) + std::to_string(k))});
    keys.push_back({"m_fpsMin", "u32", "3"});
    keys.push_back({"m_fpsMax", "u32", "25"});
    return keys;
}

class FlowersTest : public FireBench {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it builds the global context that the sounds below are
        // added to.
        FireBench::SetUp();
        // Sounds play on for a minute, so that the tests can count them.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 60.0f;
        ContextTable global("global");
        global.Add("sound.charge0", "sound").Add("sound.charge1", "sound").Add("sound.charge2", "sound");
        global.Add("sound.spit", "sound");
        Describe(global);
        ContextTable node(kFlowersNode);
        node.Add("fire", "geometry");
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            // The bent frame 8 lies inside the 12 frames of the video and after frame 4, where
            // m_startChargingFrame puts the start of the charge.
            node.Add("flower" + n, "panel", {{"states", "c:12"}}).Add("bent" + n, "variable", {{"value", "8"}});
        }
        // Thirty frames leave room for the highest keyframe: variant 2 ends at 1 + 10 * 2 + 4 * 2
        // = 29.
        node.Add("small", "panel", {{"states", "c:30"}});
        // Variant v fills from frame 1 + 10v to 5 + 10v and empties to 9 + 10v.
        for (int v = 0; v < 3; ++v)
            for (int k = 0; k < 3; ++k)
                node.Add("kf" + std::to_string(v) + std::to_string(k), "variable",
                         {{"value", std::to_string(1 + 10 * v + 4 * k)}});
        node.Add("big", "ai", {{"class", "w4_z02_big_flowers"}, {"init", InitFile(BigFlowerKeys()).Text()}})
            .Add("little", "ai", {{"class", "w4_z02_small_flowers"}, {"init", InitFile(SmallFlowerKeys()).Text()}});
        Describe(node);
    }
    void TearDown() override
    {
        FireBench::TearDown();
        // The recording engine is reached through a static Get() and outlives the test, so the
        // changed handle and length are put back for the tests that follow.
        snd_test::RecordingEngine::Get().eventHandle = 0;
        snd_test::RecordingEngine::Get().eventLength = -1.0f;
    }
    static ResPtr Video(int flower) { return ResPtr(At("flower" + std::to_string(flower) + ".states.c").c_str()); }
    static ai::w4_z02_big_flowers& Big() { return Logic<ai::w4_z02_big_flowers>(At("big")); }
    static ai::w4_z02_small_flowers& Small() { return Logic<ai::w4_z02_small_flowers>(At("little")); }
    // Counts the markers set on a flower's video at this moment; one means the flower's charging
    // marker is in place, zero that it was taken off.
    static size_t Markers(int flower)
    {
        tavik::VideoMarkerList markers;
        ai::VideoEnumerateMarkers(Video(flower), markers);
        return markers.size();
    }
};

TEST_F(FlowersTest, ReadTheirKeysInOrder)
{
    Enter(kFlowersNode);
    KeyLog log;
    ReadInit(Big(), InitFile(BigFlowerKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(BigFlowerKeys()));
    // Without this the reads of the big flowers would still be in the log when the small ones are
    // compared.
    log.Clear();
    ReadInit(Small(), InitFile(SmallFlowerKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(SmallFlowerKeys()));
}

// Draws at both ends and the middle of the speed range: 3, 25 and 14
// frames a second; a spit always at 15.
TEST_F(FlowersTest, BigFlowersChargeAtTheirOwnSpeedAndSpitAFireDrop)
{
    // The three big flowers, the small flowers' variant and speed, then the
    // first flower to charge again.
    ScriptedDraws draws({0.0f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f});
    Enter(kFlowersNode);
    // A draw d gives 3 + d * (25 - 3) frames a second: 0.0 gives 3, 1.0 gives 25 and 0.5 gives 14.
    const uint32_t speeds[] = {3, 25, 14};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Big().IsCharging(i)) << i;
        EXPECT_EQ(speeds[i], ai::VideoGetFPS(Video(i))) << i;
        EXPECT_EQ(1u, Markers(i)) << i;
    }
    ResPtr system("global.fire1");
    // Flower 1 drew the highest speed, 25, so it is the first to finish its charge and the one to
    // follow here.
    ASSERT_TRUE(RunUntil([] { return !Big().IsCharging(1); }, 200));
    Step();
    EXPECT_EQ(15u, ai::VideoGetFPS(Video(1)));
    EXPECT_EQ(1u, ai::ParticleSystemGetCurPartCount(system)) << "one drop of fire";
    EXPECT_EQ(1u, SoundInstances("global.sound.spit"));
    EXPECT_EQ(0u, SoundInstances("global.sound.charge1")) << "started at the marker, stopped at the spit";
    ASSERT_TRUE(RunUntil([] { return Big().IsCharging(1); }, 200));
    // This is the sixth scripted draw, 0.0, which gives the minimum of 3 in place of the 25 from
    // the first charge.
    EXPECT_EQ(3u, ai::VideoGetFPS(Video(1))) << "charging again at a new speed";
}

TEST_F(FlowersTest, OnlyTheChargingMarkerSoundsAndMarkersComeOffWithTheNode)
{
    Enter(kFlowersNode);
    // Entering the node may already have started this sound, so the test compares with a count
    // taken beforehand and not with zero.
    const uint32_t before = SoundInstances("global.sound.charge2");
    tavik::VideoMarker other;
    std::snprintf(other.m_Name, sizeof other.m_Name, "%s", "other");
    // The handler is called directly with a marker built here, so the marker's name is what
    // differs between the two calls.
    Big().OnFlowerMarker(Video(2).GetPtr(), &other, 2);
    EXPECT_EQ(before, SoundInstances("global.sound.charge2"));
    std::snprintf(other.m_Name, sizeof other.m_Name, "%s", ai::w4_z02_big_flowers::kMarkerName);
    Big().OnFlowerMarker(Video(2).GetPtr(), &other, 2);
    EXPECT_EQ(before + 1, SoundInstances("global.sound.charge2"));

    Big().OnDesactivate();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0u, Markers(i)) << i;
    // The flowers' own marker list must be emptied too, not just the videos; after OnActivate()
    // each video has exactly one marker again, so a second round does not pile them up.
    EXPECT_EQ(0u, Big().GetMarkers().GetCount());
    Big().OnActivate();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(1u, Markers(i)) << i;
}

// The flowers skip the fire's deactivation: the fire goes on switching its
// hotspot with the carried particle.
TEST_F(FlowersTest, TheBigFlowersFireOutlivesTheirDeactivation)
{
    Enter(kFlowersNode);
    Big().OnDesactivate();
    ai::AiCarryParticle::GetInstance().SetPickType(ai::AiCarryParticle::PICK_TYPE_CARRIED);
    // The pick type was set after the deactivation, so the hotspot can go off in this step only if
    // the fire's frame handler is still connected.
    Step();
    EXPECT_FALSE(HotspotOn(kFlowersNode));
}

TEST_F(FlowersTest, SmallFlowersFillInADrawnVariantAndEmptyAtAFixedSpeed)
{
    // Variant 0 at 3 a second, then variant 2 (a raw 1 stays below 3) at 25.
    ScriptedDraws draws;
    Enter(kFlowersNode);
    EXPECT_TRUE(Small().IsFilling());
    EXPECT_LT(Small().GetVariant(), 3u);
    // A refill takes two draws, first the variant and then the speed: 1.0 gives variant 2, the
    // highest, and 25 frames a second.
    draws.Add({1.0f, 1.0f});
    // The end of the video is signalled by hand: the first call turns filling into emptying at the
    // fixed 15, the second starts a new fill and uses the two draws.
    Small().OnFlowerVideoLastFrame(nullptr);
    EXPECT_FALSE(Small().IsFilling());
    EXPECT_EQ(15u, ai::VideoGetFPS(ResPtr(At("small.states.c").c_str())));
    Small().OnFlowerVideoLastFrame(nullptr);
    EXPECT_TRUE(Small().IsFilling());
    EXPECT_EQ(2u, Small().GetVariant());
    EXPECT_EQ(25u, ai::VideoGetFPS(ResPtr(At("small.states.c").c_str())));
    // The whole cycle through the video's own end.
    ASSERT_TRUE(RunUntil([] { return !Small().IsFilling(); }, 400));
    // Here the video reaches its end by itself, which shows that the handler called by hand above
    // is really connected. The scripted draws are used up by now, so just the range of the variant
    // is checked.
    ASSERT_TRUE(RunUntil([] { return Small().IsFilling(); }, 400));
    EXPECT_LT(Small().GetVariant(), 3u);
}

} // namespace
} // namespace ai_bench
