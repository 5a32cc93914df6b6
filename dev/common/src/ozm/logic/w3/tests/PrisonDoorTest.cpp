#include "VantrelScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_z05_n030.h>
#include <ozm_ai_w3/w3_z05_n050.h>

#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Orientation.h>

#include <ozm_tavik_test/FunctionSlot.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using namespace vantrel;

constexpr const char* kCell = "w3_z05_n050";
constexpr const char* kOutside = "w3_z05_n030";
constexpr const char* kDoorOpen = "global.state.vantrel.prison_open";
constexpr const char* kBreakerOn = "global.state.vantrel.breaker_ok";

std::string Cell(const std::string& name) { return In(kCell, name); }
std::string Out(const std::string& name) { return In(kOutside, name); }
std::string DoorVideo(uint32_t door, uint32_t video)
{
    return Cell("door" + std::to_string(door) + "_" + std::to_string(video));
}

KeyTable CellKeys()
{
    KeyTable keys = VantrelFlagKeys();
    keys.insert(keys.end(), {{"m_rail_panel", "string", Cell("breaker")},
                             {"m_rail_panel_state", "string", Cell("breaker_video")},
                             {"m_rail_panel_state_kf[0]", "string", Cell("breaker_video.start")},
                             {"m_rail_panel_state_kf[1]", "string", Cell("breaker_video.end")},
                             {"m_rail", "string", Cell("breaker_rail")},
                             {"m_hotspotRail", "string", Cell("breaker_hs")},
                             {"m_lever_panel", "string", Cell("lever")},
                             {"m_lever_panel_state", "string", Cell("lever_video")},
                             {"m_lever_rail", "string", Cell("lever_rail")},
                             {"m_lever_hotspot", "string", Cell("lever_hs")}});
    for (uint32_t k = 0; k < 2; ++k)
        keys.push_back({Indexed("m_prison_door_panel", k), "string", Cell("door" + std::to_string(k))});
    for (uint32_t k = 0; k < 2; ++k)
        for (uint32_t v = 0; v < 3; ++v)
            keys.push_back({Indexed("m_prison_door_panel_state", k, v), "string", DoorVideo(k, v)});
    keys.insert(keys.end(), {{"m_prison_door_panel_state_kf", "string", Cell("door0_2.open")},
                             {"m_mecanisme_panel", "string", Cell("mech")},
                             {"m_mecanisme_panel_state", "string", Cell("mech_video")},
                             {"m_mecanisme_panel_state_kf_lock", "string", Cell("mech_video.lock")},
                             {"m_mecanisme_panel_state_kf_unlock", "string", Cell("mech_video.unlock")},
                             {"m_door_opened_variable", "string", kDoorOpen},
                             {"m_breakerOkVariable", "string", kBreakerOn},
                             {"m_h_to_w3_z05_n030", "string", Cell("to_030")},
                             {"m_rail_sensitivity", "f32", "0.3"}});
    return keys;
}

KeyTable OutsideKeys()
{
    KeyTable keys;
    for (uint32_t k = 0; k < 3; ++k)
        keys.push_back({Indexed("m_prisondoor_panel", k), "string", Out("door" + std::to_string(k))});
    for (uint32_t k = 0; k < 3; ++k)
        keys.push_back({Indexed("m_prisondoor_panel_state", k), "string", Out("door_video" + std::to_string(k))});
    keys.push_back({"m_h_to_w3_z05_n040", "string", Out("to_040")});
    keys.push_back({"m_door_opened_variable", "string", kDoorOpen});
    return keys;
}

class PrisonDoorTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kElsewhere);
        ai::InitAi_w3();
        ContextTable global = VantrelGlobal();
        global.Add("state.vantrel.prison_open", "variable", {{"type", "bool"}})
            .Add("state.vantrel.breaker_ok", "variable", {{"type", "bool"}});
        Describe(global);
        Describe(ContextTable(kElsewhere).Add("floor", "geometry"));

        ContextTable cell(kCell);
        cell.Add("breaker", "panel", {{"states", "still:2"}})
            .Add("breaker_video", "video", {{"frames", "30"}, {"keyframes", "start:1 end:21"}})
            .Add("breaker_rail", "rail")
            .Add("breaker_hs", "geometry")
            .Add("lever", "panel", {{"states", "still:2"}})
            .Add("lever_video", "video", {{"frames", "21"}})
            .Add("lever_rail", "rail")
            .Add("lever_hs", "geometry")
            .Add("mech", "panel", {{"states", "still:2"}})
            .Add("mech_video", "video", {{"frames", "20"}, {"keyframes", "lock:2 unlock:12"}})
            .Add("to_030", "geometry");
        for (uint32_t k = 0; k < 2; ++k) {
            cell.Add("door" + std::to_string(k), "panel", {{"states", "still:2"}});
            for (uint32_t v = 0; v < 3; ++v)
                cell.Add("door" + std::to_string(k) + "_" + std::to_string(v), "video",
                         {{"frames", "8"}, {"keyframes", "open:1"}});
        }
        cell.Add("logic", "ai", {{"class", "w3_z05_n050"}, {"init", InitFile(CellKeys()).Text()}});
        Describe(cell);

        ContextTable outside(kOutside);
        for (uint32_t k = 0; k < 3; ++k)
            outside.Add("door" + std::to_string(k), "panel", {{"states", "still:2"}})
                .Add("door_video" + std::to_string(k), "video", {{"frames", "6"}});
        outside.Add("to_040", "geometry")
            .Add("logic", "ai", {{"class", "w3_z05_n030"}, {"init", InitFile(OutsideKeys()).Text()}});
        Describe(outside);

        m_Data.WriteText("common/zip/w3/z05/n090/readme.txt", "");
        ai::AiZip::GetInstance().Init();
        ai::ZipProcessNode(3, 5, 90);
        ai::OrientationGetSignalVibrationMove().Connect(m_shake);
    }
    void TearDown() override
    {
        m_shake.Disconnect();
        Bench::TearDown();
    }
    ai::w3_z05_n050& EnterCell()
    {
        Enter(kCell);
        return Logic<ai::w3_z05_n050>(Cell("logic"));
    }
    static std::pair<float, float> LeverRange()
    {
        float min = 0.0f, max = 0.0f;
        ai::CursorRailGetRange(ResPtr(Cell("lever_rail").c_str()), min, max);
        return {min, max};
    }
    // Whether the view shakes over the next frames.
    bool Shakes()
    {
        m_shakes = 0;
        Run(3);
        return m_shakes > 0;
    }
    // The lever let go at `position`; its run to the nearer end finishes.
    void LetGo(float position)
    {
        const std::string rail = Cell("lever_rail");
        MoveRail(rail, position);
        ReleaseRail(rail, position);
        ASSERT_TRUE(RunUntil([&] { return !ai::CursorRailIsMoving(ResPtr(rail.c_str())); }, 300));
    }
    static void StopMechanism()
    {
        ResPtr video(Cell("mech_video").c_str());
        ai::VideoGetSignalStop(video).Emit(video.GetPtr());
    }
    static bool ZipOn() { return ai::ZipIsNodeEnabled(3, 5, 90); }

    uint32_t m_shakes = 0;
    tavik_test::FunctionSlot<const oxa::Vector2&> m_shake{[this](const oxa::Vector2&) { ++m_shakes; }};
};

TEST_F(PrisonDoorTest, BothSidesReadTheirKeysInOrder)
{
    for (const auto& [node, keys] : {std::pair{kCell, CellKeys()}, std::pair{kOutside, OutsideKeys()}}) {
        Enter(node);
        KeyLog log;
        ReadInit(Logic<ai::Ai>(In(node, "logic")), InitFile(keys).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys)) << node;
    }
}

// The whole cycle: pushed through, the door unlocks and opens with shakes,
// the lever held near its end meanwhile; brought back, it closes and locks
// with shakes, the lever held near its start; the exit, quick travel and
// the door's flag follow.
TEST_F(PrisonDoorTest, TheLeverOpensAndClosesTheDoorThroughItsFullCycle)
{
    auto& cell = EnterCell();
    EXPECT_FALSE(ZipOn());
    EXPECT_FALSE(Enabled(Cell("to_030")));
    EXPECT_TRUE(Enabled(Cell("door0")));
    ASSERT_TRUE(ClickDirect(Cell("lever_hs")).handled);

    LetGo(0.5f);
    EXPECT_TRUE(cell.IsDoorOpened()) << "the middle completes the push";
    EXPECT_TRUE(GetFlag(kDoorOpen));
    EXPECT_EQ(std::pair(0.8f, 1.0f), LeverRange());
    EXPECT_TRUE(Playing(Cell("mech_video")));
    EXPECT_FALSE(Enabled(Cell("door0")));
    EXPECT_TRUE(Shakes());
    StopMechanism();
    EXPECT_TRUE(Shows(Cell("door0"), DoorVideo(0, 1)));
    EXPECT_TRUE(Playing(DoorVideo(0, 1)));
    EXPECT_TRUE(Playing(DoorVideo(1, 1)));
    EXPECT_FALSE(Enabled(Cell("to_030")));
    EndVideo(DoorVideo(0, 1));
    EXPECT_EQ(std::pair(0.0f, 1.0f), LeverRange());
    EXPECT_TRUE(Enabled(Cell("to_030")));
    EXPECT_TRUE(ZipOn());

    LetGo(0.3f);
    EXPECT_FALSE(cell.IsDoorOpened());
    EXPECT_FALSE(GetFlag(kDoorOpen));
    EXPECT_EQ(std::pair(0.0f, 0.2f), LeverRange());
    EXPECT_FALSE(Enabled(Cell("to_030")));
    EXPECT_FALSE(ZipOn());
    EXPECT_TRUE(Playing(DoorVideo(0, 2)));
    EXPECT_TRUE(Shakes());
    EndVideo(DoorVideo(0, 2));
    EXPECT_TRUE(Playing(Cell("mech_video")));
    EXPECT_FALSE(Enabled(Cell("door0")));
    StopMechanism();
    EXPECT_EQ(std::pair(0.0f, 1.0f), LeverRange());
    EXPECT_TRUE(Enabled(Cell("door0")));
    EXPECT_TRUE(Enabled(Cell("door1")));
    EXPECT_FALSE(Enabled(Cell("to_030")));
}

TEST_F(PrisonDoorTest, ALeverBroughtBackShortOfItsEndLeavesAShutDoorShut)
{
    auto& cell = EnterCell();
    LetGo(0.4f);
    EXPECT_FALSE(cell.IsDoorOpened());
    EXPECT_FALSE(Playing(Cell("mech_video")));
    EXPECT_FALSE(Shakes());
}

TEST_F(PrisonDoorTest, AnOpenDoorIsShownOpenWithoutDoorClicks)
{
    SetFlag(kDoorOpen, true);
    EnterCell();
    EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetControlPointPosition(ResPtr(Cell("lever_rail").c_str())));
    EXPECT_TRUE(ZipOn());
    EXPECT_TRUE(Enabled(Cell("to_030")));
    EXPECT_FALSE(Enabled(Cell("door0")));
    EXPECT_TRUE(Shows(Cell("door0"), DoorVideo(0, 2)));
    EXPECT_EQ(12u, VideoFrame(Cell("mech_video"))) << "at the unlock key frame";
    EXPECT_FALSE(ClickDirect(Cell("door0")).handled);
}

TEST_F(PrisonDoorTest, AShutDoorRattlesWhenClicked)
{
    EnterCell();
    ASSERT_TRUE(ClickDirect(Cell("door1")).handled);
    EXPECT_TRUE(Playing(DoorVideo(0, 0)));
    EXPECT_TRUE(Playing(DoorVideo(1, 0)));
}

// The breaker stays on only when let go beyond 0.85, and is written back on
// leaving; it stiffens the further it goes.
TEST_F(PrisonDoorTest, TheBreakerStaysOnOnlyBeyondItsThreshold)
{
    for (const auto& [release, on] : {std::pair{0.85f, false}, {0.86f, true}, {0.5f, false}}) {
        auto& cell = EnterCell();
        MoveRail(Cell("breaker_rail"), release);
        ReleaseRail(Cell("breaker_rail"), release);
        EXPECT_EQ(on, cell.IsBreakerOk()) << release;
        Enter(kElsewhere);
        EXPECT_EQ(on, GetFlag(kBreakerOn)) << release;
    }
    SetFlag(kBreakerOn, true);
    EnterCell();
    EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetControlPointPosition(ResPtr(Cell("breaker_rail").c_str())));
}

// From outside a shut door rattles, both panels out of reach until door 0's
// video ends, and the way on stays shut; an open one is shown open.
TEST_F(PrisonDoorTest, TheOtherSideRattlesAShutDoorAndShowsAnOpenOne)
{
    Enter(kOutside);
    EXPECT_FALSE(Enabled(Out("to_040")));
    ASSERT_TRUE(ClickDirect(Out("door0")).handled);
    EXPECT_TRUE(Playing(Out("door_video0")));
    EXPECT_TRUE(Playing(Out("door_video1")));
    EXPECT_FALSE(Enabled(Out("door0")));
    EXPECT_FALSE(Enabled(Out("door1")));
    EndVideo(Out("door_video0"));
    EXPECT_TRUE(Enabled(Out("door0")));
    EXPECT_TRUE(Enabled(Out("door1")));
    EXPECT_FALSE(Enabled(Out("to_040")));

    Enter(kElsewhere);
    SetFlag(kDoorOpen, true);
    Enter(kOutside);
    EXPECT_TRUE(Shows(Out("door2"), Out("door_video2")));
    EXPECT_TRUE(Enabled(Out("to_040")));
    EXPECT_FALSE(ClickDirect(Out("door0")).handled);
}

} // namespace
} // namespace ai_bench
