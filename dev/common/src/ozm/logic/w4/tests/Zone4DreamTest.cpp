#include "Zone4DreamScene.h"

#include <ozm_ai_testbench/ScriptedDraws.h>

#include <ozm_ai_w4/w4_z04_dream.h>

#include <ozm_aisdk/Panel.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kMouthNode = "w4_z04_n100";

KeyTable MouthKeys()
{
    const std::string n = std::string(kMouthNode) + ".";
    KeyTable keys = {{"m_cinPanel", "string", n + "cin"}};
    for (int i = 0; i < 4; ++i)
        keys.push_back({"m_cinVideo[" + std::to_string(i) + "]", "string", n + "cin.states.v" + std::to_string(i)});
    KeyTable rest = {{"m_h_flash", "string", n + "flash"},
                     {"m_h_flash2", "string", n + "flash2"},
                     {"m_glow_effect", "string", n + "glow"},
                     {"m_nextVisionVariable", "string", MainAge("nextVision")},
                     {"m_shaman_first_time_z04_n020Variable", "string", MainAge("is_shaman_first_time_z04_n020")},
                     {"m_shaman_z04_n020Variable", "string", MainAge("is_shaman_z04_n020")}};
    keys.insert(keys.end(), rest.begin(), rest.end());
    return keys;
}

class Zone4DreamTest : public Zone4DreamScene {
protected:
    void SetUp() override
    {
        Zone4DreamScene::SetUp();
        Describe(ContextTable(kMouthNode)
                     .Add("cin", "panel", {{"states", "v0:4 v1:4 v2:4 v3:4"}})
                     .Add("flash", "geometry")
                     .Add("flash2", "geometry", {{"distance", "80"}})
                     .Add("glow", "geometry", {{"distance", "90"}})
                     .Add("mouth", "ai", {{"class", "w4_z04_mouth"}, {"init", InitFile(MouthKeys()).Text()}}));
    }
    static uint8_t NextVision() { return Variable<uint8_t>(MainAge("nextVision")); }
    // The vision the panel shows.
    static std::string Vision()
    {
        tavik::Resource* state =
            ResPtr((std::string(kMouthNode) + ".cin").c_str()).Cast<tavik::PanelResource>()->GetCurrentState();
        return state ? state->GetName() : "";
    }
    static std::string Mouth(const char* name) { return std::string(kMouthNode) + "." + name; }
};

TEST_F(Zone4DreamTest, EachNodeReadsItsKeysInOrder)
{
    Enter("w4_z04_n010");
    ai::w4_z04_mouth mouth;
    ai::w4_z04_n200 n200;
    ai::w4_z04_n230 n230;
    ai::w4_z04_n250 n250;
    const std::pair<ai::Ai*, KeyTable> cases[] = {
        {&mouth, MouthKeys()}, {&n200, Keys200()}, {&n230, Keys230()}, {&n250, KeyTable{}}};
    for (const auto& [node, keys] : cases) {
        KeyLog log;
        ReadInit(*node, InitFile(keys).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys));
    }
}

// Each touch of either glowing spot plays a vision with the hand away and
// the view on the panel, and its end gives hand, mode, glow and view back.
// The first four are in order; later ones are drawn, the counter kept at
// its top (also one a save holds beyond it).
TEST_F(Zone4DreamTest, TheMouthShowsTheVisionsInOrderThenAtRandom)
{
    Enter(kMouthNode);
    SetMode(0);
    ScriptedDraws draws{0.6f, 1.0f, 0.1f};
    struct Touch {
        const char* spot;
        const char* vision;
        uint8_t next;
    };
    const Touch touches[] = {{"flash", "v0", 1},  {"flash2", "v1", 2}, {"flash", "v2", 3},
                             {"flash", "v3", 4},  {"flash2", "v2", 4}, {"flash", "v3", 4}};
    for (const Touch& t : touches) {
        const std::string at = std::string(t.spot) + " " + t.vision;
        ai::CameraSetYaw(40.0f);
        ai::CameraSetPitch(10.0f);
        const Bench::ClickResult click = ClickDirect(Mouth(t.spot));
        EXPECT_TRUE(click.handled && click.stop) << at;
        EXPECT_EQ(t.vision, Vision()) << at;
        EXPECT_EQ(t.next, NextVision()) << at;
        const std::string video = Mouth("cin.states.") + t.vision;
        EXPECT_TRUE(Playing(video)) << at;
        EXPECT_FALSE(HandShown()) << at;
        EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Mode()) << at;
        EXPECT_FALSE(Visible(Mouth("glow"))) << at;
        ResPtr panel(Mouth("cin").c_str());
        EXPECT_FLOAT_EQ(ai::PanelGetYaw(panel), ai::CameraGetYaw()) << at;
        ASSERT_TRUE(RunVideoOut(video)) << at;
        EXPECT_TRUE(HandShown()) << at;
        EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, Mode()) << at;
        EXPECT_FALSE(Visible(Mouth("cin"))) << at;
        EXPECT_TRUE(Visible(Mouth("glow"))) << at;
        EXPECT_FLOAT_EQ(40.0f, ai::CameraGetYaw()) << at;
        EXPECT_FLOAT_EQ(10.0f, ai::CameraGetPitch()) << at;
    }
    EXPECT_EQ(1u, draws.Remaining()) << "only the fifth and sixth touches draw";

    ai::VariableSetValue(ResPtr(MainAge("nextVision").c_str()), static_cast<uint8_t>(200));
    ClickDirect(Mouth("flash"));
    EXPECT_EQ("v0", Vision());
    EXPECT_EQ(200u, NextVision());
}

// A vision sends the shaman to node 20 while his first visit there is due.
TEST_F(Zone4DreamTest, AVisionSendsTheShamanToNode20OnlyBeforeHisFirstVisit)
{
    for (const bool due : {false, true}) {
        SetFlag(MainAge("is_shaman_first_time_z04_n020"), due);
        SetFlag(MainAge("is_shaman_z04_n020"), false);
        Enter(kMouthNode);
        ClickDirect(Mouth("flash"));
        EXPECT_EQ(due, Flag(MainAge("is_shaman_z04_n020"))) << due;
        Enter("w4_z04_n010");
        EXPECT_TRUE(HandShown()) << "leaving mid-vision shows the hand";
    }
}

// Node 200 before the guide puzzle shuts its first two hotspots; after it,
// on a later visit, the way on and the mask are down.
TEST_F(Zone4DreamTest, Node200WithoutItsScene)
{
    struct Case {
        bool solved, first;
        const char* hotspots;
        const char* mask;
    };
    for (const Case& c : {Case{false, true, "0011", "state_default"}, Case{false, false, "0011", "state_default"},
                          Case{true, false, "1110", kMaskDown}}) {
        SetFlag(kGuidesWon, c.solved);
        Describe200(c.first);
        RaiseMask();
        Enter("w4_z04_n200");
        EXPECT_EQ(c.hotspots, EnabledOf("w4_z04_n200", {"h0", "h1", "h2", "h3"})) << c.solved << c.first;
        EXPECT_EQ(c.mask, MaskState());
        EXPECT_EQ(0u, Logic<ai::w4_z04_n200>("w4_z04_n200.logic").GetMarkerCount());
        Run(20, 100);
        EXPECT_FALSE(Playing("w4_z04_n200.shaman.states.scene"));
        Enter("w4_z04_n010");
    }
}

// Leaving node 200 while the shaman waits to start gives the controls back,
// stops the wait and takes the marker off; the scene is still to come.
TEST_F(Zone4DreamTest, LeavingNode200BeforeTheSceneStartsKeepsItForLater)
{
    SetFlag(kGuidesWon, true);
    Enter("w4_z04_n200");
    auto& node = Logic<ai::w4_z04_n200>("w4_z04_n200.logic");
    Step();
    EXPECT_TRUE(node.GetTimer().IsStarted());
    EXPECT_FALSE(HandShown());
    node.OnDesactivate();
    EXPECT_FALSE(node.GetTimer().IsStarted());
    EXPECT_EQ(0u, node.GetMarkerCount());
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(node.GetControls().GetSavedMode(), Mode());
    Enter("w4_z04_n010");
    EXPECT_FALSE(Flag(kSceneFinished));
}

// Node 230's paths by the puzzles' flags, the scene's flag and where the
// player comes from: the mask lowered, the camera's limits, and the
// full-screen way in or the wait for the mask.
TEST_F(Zone4DreamTest, Node230ChoosesItsPathByTheStory)
{
    struct Case {
        bool dreamSolved, guidesWon, sceneFinished, from250;
        const char* mask;
        bool limits;
        bool fullscreen;
        bool maskWait;
    };
    const Case cases[] = {
        {true, true, true, false, kMaskDown, true, false, false},
        {false, true, true, false, kMaskDown, false, true, false},
        {false, true, false, false, kMaskDown, true, false, true},
        {false, true, true, true, kMaskDown, true, false, false},
        {false, false, false, true, kMaskDown, true, false, false},
        {false, false, true, false, "state_default", true, false, false},
    };
    for (const Case& c : cases) {
        const std::string at = std::to_string(c.dreamSolved) + std::to_string(c.guidesWon) +
                               std::to_string(c.sceneFinished) + std::to_string(c.from250);
        SetFlag(kDreamSolved, c.dreamSolved);
        SetFlag(kGuidesWon, c.guidesWon);
        SetFlag(kSceneFinished, c.sceneFinished);
        Enter(c.from250 ? "w4_z04_n250" : "w4_z04_n010");
        RaiseMask();
        const float minPitchBefore = ai::CameraGetMinPitch();
        Enter("w4_z04_n230");
        EXPECT_EQ(c.mask, MaskState()) << at;
        EXPECT_TRUE(HandShown()) << at;
        if (c.limits) {
            EXPECT_FLOAT_EQ(-60.0f, ai::CameraGetMinPitch()) << at;
            EXPECT_FLOAT_EQ(5.0f, ai::CameraGetMaxPitch()) << at;
            EXPECT_FLOAT_EQ(294.0f, ai::CameraGetStartYaw()) << at;
            EXPECT_FLOAT_EQ(66.0f, ai::CameraGetEndYaw()) << at;
        } else {
            EXPECT_NE(-60.0f, ai::CameraGetMinPitch()) << at;
        }
        EXPECT_EQ(c.fullscreen, Playing("w4_z04_n230.screen.states.dream")) << at;
        EXPECT_EQ(c.maskWait, Logic<ai::w4_z04_n230>("w4_z04_n230.logic").GetTimer().IsStarted()) << at;
        Logic<ai::w4_z04_n230>("w4_z04_n230.logic").OnDesactivate();
        EXPECT_FLOAT_EQ(minPitchBefore, ai::CameraGetMinPitch()) << at << ": the limits given back";
        Enter("w4_z04_n010");
    }
}

// With the guides won but the shaman's scene not seen, node 230 waits its
// time, turns the view to the mask and then lets the mask's eyes glow.
TEST_F(Zone4DreamTest, Node230WaitsThenLooksAtTheMask)
{
    SetFlag(kGuidesWon, true);
    Enter("w4_z04_n230");
    GetJournal().Take();
    Run(4, 100);
    EXPECT_TRUE(GetJournal().Take("lookat").empty()) << "not before its time";
    EXPECT_TRUE(HandShown());
    Run(2, 100);
    EXPECT_EQ(std::vector<std::string>{"lookat LootAtMask start"}, GetJournal().Take("lookat LootAtMask start"));
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(Logic<ai::w4_z04_n230>("w4_z04_n230.logic").GetTimer().IsStarted());
    EndLookAt("LootAtMask");
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Mode());
    EXPECT_TRUE(Flag(kEntering));
    EXPECT_EQ(std::vector<std::string>{"block cmd_dream_mask_effect"}, GetJournal().Take("block"));
    // Leaving gives the node's camera limits back.
    Logic<ai::w4_z04_n230>("w4_z04_n230.logic").OnDesactivate();
    EXPECT_TRUE(HandShown());
}

// Node 250 is in dream-world mode from its first frame until it is left,
// and a visit left before its first frame never switches. (The bench's
// options keep depth of field off, which the switch then leaves alone.)
TEST_F(Zone4DreamTest, Node250SwitchesTheControlsIntoTheDreamWorldAndOut)
{
    Enter("w4_z04_n250");
    Step();
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL, Mode());
    EXPECT_FALSE(HandShown());
    Enter("w4_z04_n010");
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, Mode());
    EXPECT_TRUE(HandShown());

    Enter("w4_z04_n250");
    Enter("w4_z04_n010");
    SetMode(2);
    Run(2);
    EXPECT_EQ(2u, static_cast<uint32_t>(Mode())) << "its first frame never runs";
}

} // namespace
} // namespace ai_bench
