/*
 * Plays through four devices of zone 2, a crank, a short lever, a rolling map and a set of
 * drawers, and checks them by their video frames, hotspots, rail ranges and global variables. Each
 * test describes a node whose logic gets its init text from a key table, enters it, then acts on
 * it with grabs and drags or by emitting a signal by hand. The fixture's SetUp registers the
 * classes and describes the global variables before any node is entered. The path helpers depend
 * on m_Node, which has to be set before they are used.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w5/Init.h>
#include <ozm_ai_w5/w5_z02.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

// Frames count from 1, so a rail position p shows frame 1 + 20p: 0.5 gives frame 11, and 0.1 gives
// frame 3.
constexpr uint32_t kFrames = 21;

class Zone2DevicesTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w5_z02_n010");
        ai::InitAi_w5();
        Describe(ContextTable("w5_z02_n010").Add("node", "ai", {{"class", "BenchNode"}}));
        // The drawers' keys name these variables by their full global path, so they are described
        // here and not with the node.
        Describe(ContextTable("global")
                     .Add("state.welkmoor_general.tiroir141", "variable", {{"type", "bool"}})
                     .Add("state.welkmoor_general.tiroir142", "variable", {{"type", "bool"}})
                     .Add("state.welkmoor_general.tiroir143", "variable", {{"type", "bool"}}));
    }
    // A node of one lever-like device: a panel "lever" with the state
    // "move", a rail and a hotspot "grab", and the class's logic.
    template <class Node>
    Node& EnterNode(const std::string& node, const KeyTable& keys, ContextTable extra)
    {
        // At and the helpers built on it put this name in front of their paths, so a test can use
        // them only after this call. "lever.states.move" becomes "w5_z02_n020.lever.states.move"
        // for the crank.
        m_Node = node;
        // The node's name serves as the name of the logic's class too. The table is taken by
        // value, so these rows go into the function's own copy.
        extra.Add("rail", "rail").Add("grab", "geometry").Add("logic", "ai", {{"class", node}, {"init", InitFile(keys).Text()}});
        Describe(extra);
        Enter(node);
        return Logic<Node>(node + ".logic");
    }
    ResPtr At(const std::string& path) const { return ResPtr((m_Node + "." + path).c_str()); }
    bool Enabled(const std::string& geometry) const
    {
        ResPtr handle = At(geometry);
        return ai::GeometryIsEnable(handle);
    }
    float RangeHigh() const
    {
        // Both start at -1, which no test expects, so a range that was never written cannot pass
        // for a right one.
        float low = -1.0f, high = -1.0f;
        ai::CursorRailGetRange(At("rail"), low, high);
        return high;
    }
    uint32_t Frame(const std::string& video) const { return ai::VideoGetCurrentFrame(At(video)); }
    bool Playing(const std::string& video) const { return ai::VideoIsPlaying(At(video)); }
    void Grab() { ClickDirect(m_Node + ".grab"); }
    // Moves the control point to the end first and then emits the vertex signal by hand, so the
    // logic finds the rail at 1.0 when its handler runs. The tests look at the outcome right after
    // this call, without running any frames.
    void ReachLastVertex()
    {
        ResPtr rail = At("rail");
        ai::CursorRailSetControlPointPosition(rail, 1.0f);
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 2, 1.0f);
    }
    static uint32_t Cursor() { return ai::AiUserControls::GetInstance().GetContextualState(); }

    std::string m_Node;
};

// The table serves twice: as the init text of the logic and as the list that the key log is
// compared with.
KeyTable CrankKeys()
{
    const std::string n = "w5_z02_n020.";
    return {{"m_lever_panel", "string", n + "lever"},
            {"m_lever_panel_state", "string", n + "lever.states.move"},
            {"m_planetarium_panel", "string", n + "sky"},
            {"m_planetarium_panel_state", "string", n + "sky.states.turn"},
            {"m_leverRail", "string", n + "rail"},
            {"m_leverHotspot", "string", n + "grab"}};
}

ContextTable CrankTable()
{
    return ContextTable("w5_z02_n020")
        .Add("lever", "panel", {{"states", "move:" + std::to_string(kFrames)}})
        .Add("sky", "panel", {{"states", "turn:30"}});
}

// An engaged crank let go comes back, its hotspot off until it is, and the
// planetarium turns once; while it turns the crank reaches a tenth and a
// release starts no second turn; the turn's end frees the rail.
TEST_F(Zone2DevicesTest, AnEngagedCrankTurnsThePlanetariumOnce)
{
    // Made before the node is entered, since the logic reads its keys on the way in and the log
    // has to be there to see it.
    KeyLog log;
    ai::w5_z02_n020& crank = EnterNode<ai::w5_z02_n020>("w5_z02_n020", CrankKeys(), CrankTable());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(CrankKeys()));
    Grab();
    EXPECT_EQ(6u, Cursor());
    // The last argument keeps the handle held after the drag, so that the release seen below is
    // the logic's own doing at the vertex.
    Drag(m_Node + ".rail", 0.5f, false);
    EXPECT_EQ(11u, Frame("lever.states.move"));
    // The last vertex engages the crank and lets go of it, which turns the
    // planetarium at once.
    ReachLastVertex();
    EXPECT_FALSE(ai::CursorRailIsGrabbed(At("rail")));
    EXPECT_TRUE(crank.IsPlanetariumTurning());
    EXPECT_TRUE(Playing("sky.states.turn"));
    // The release has already used up the engagement, so the flag is down again while the crank is
    // still on its way back.
    EXPECT_FALSE(crank.IsLeverEngaged());
    EXPECT_FALSE(Enabled("grab"));
    EXPECT_FLOAT_EQ(0.1f, RangeHigh());
    // The wait is bounded and asserted: a crank that never comes back ends the test here instead
    // of failing the later checks one by one.
    ASSERT_TRUE(RunUntil([&] { return Enabled("grab"); }, 200));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(At("rail")));

    // While it turns: a short drag and release plays back, no second turn.
    Grab();
    // 0.1 is the end of the range during the turn. It lies at frame 3, past the frame 1 at which a
    // release is ignored, so letting go does start the way back.
    Drag(m_Node + ".rail", 0.1f);
    EXPECT_TRUE(Playing("lever.states.move"));
    ASSERT_TRUE(RunUntil([&] { return !crank.IsPlanetariumTurning(); }, 300));
    // The full range returns with the end of the turn. A second turn begun by the release above
    // would still have its video playing here.
    EXPECT_FLOAT_EQ(1.0f, RangeHigh());
    EXPECT_FALSE(Playing("sky.states.turn")) << "one turn only";
}

// A release at frame 1 does nothing, even engaged; activation clears the
// flags and leaves the rail's range as it was.
TEST_F(Zone2DevicesTest, TheCrankAtRestAndAfterActivation)
{
    ai::w5_z02_n020& crank = EnterNode<ai::w5_z02_n020>("w5_z02_n020", CrankKeys(), CrankTable());
    Grab();
    ResPtr rail = At("rail");
    // Unlike ReachLastVertex, this leaves the control point where it is. The flag goes up while
    // the lever's video is still at frame 1, the one case where an engaged crank is let go without
    // a turn.
    ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 2, 1.0f);
    EXPECT_TRUE(crank.IsLeverEngaged());
    EXPECT_EQ(1u, Frame("lever.states.move"));
    EXPECT_FALSE(crank.IsPlanetariumTurning()) << "released at frame 1: nothing";
    EXPECT_TRUE(Enabled("grab"));
    // The range has shrunk although no turn began, so it is the vertex that narrows it and not the
    // turn. Before the signal a drag could reach 0.5, as the test above shows.
    EXPECT_FLOAT_EQ(0.1f, RangeHigh());
    crank.OnActivate();
    EXPECT_FALSE(crank.IsLeverEngaged());
    EXPECT_FLOAT_EQ(0.1f, RangeHigh()) << "activation leaves the range";
}

TEST_F(Zone2DevicesTest, TheShortLeverSpringsBack)
{
    const std::string n = "w5_z02_n060.";
    const KeyTable keys = {{"m_lever_panel", "string", n + "lever"},
                           {"m_lever_panel_state", "string", n + "lever.states.move"},
                           {"m_leverRail", "string", n + "rail"},
                           {"m_leverHotspot", "string", n + "grab"}};
    KeyLog log;
    EnterNode<ai::w5_z02_n060>("w5_z02_n060", keys,
                               ContextTable("w5_z02_n060").Add("lever", "panel", {{"states", "move:21"}}));
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys));
    // This lever has the short range from the start, with no vertex reached before.
    EXPECT_FLOAT_EQ(0.1f, RangeHigh());
    Grab();
    // A drag to 0 is a grab and release without any travel, which leaves the video at frame 1.
    Drag(m_Node + ".rail", 0.0f);
    EXPECT_EQ(4u, Cursor());
    EXPECT_TRUE(Enabled("grab")) << "released at frame 1: nothing";
    Grab();
    // With 21 frames, 0.1 is frame 3, so this release does play back and keeps the hotspot off
    // until the lever is home.
    Drag(m_Node + ".rail", 0.1f);
    EXPECT_TRUE(Playing("lever.states.move"));
    EXPECT_FALSE(Enabled("grab"));
    ASSERT_TRUE(RunUntil([&] { return Enabled("grab"); }, 200));
    EXPECT_EQ(1u, Frame("lever.states.move"));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(At("rail")));
}

// The four map panels follow the handle; let go at 0.99 or beyond the map
// stays, short of it it rolls back.
TEST_F(Zone2DevicesTest, TheMapRollsBackBelowItsEndOnly)
{
    const std::string n = "w5_z02_n070.";
    KeyTable keys;
    for (int i = 0; i < 4; ++i)
        keys.push_back({"m_map_panel[" + std::to_string(i) + "]", "string", n + "map" + std::to_string(i)});
    // A second loop, not a second row in the first one, because the keys stand in reading order:
    // all four panels, then all four videos.
    for (int i = 0; i < 4; ++i)
        keys.push_back({"m_map_panel_video[" + std::to_string(i) + "]", "string",
                        n + "map" + std::to_string(i) + ".states.roll"});
    keys.push_back({"m_mapRail", "string", n + "rail"});
    keys.push_back({"m_mapRailHotspot", "string", n + "grab"});
    ContextTable table("w5_z02_n070");
    // The videos have 11, 21, 31 and 41 frames. Half way they must show frames 6, 11, 16 and 21,
    // so a frame worked out from another panel's length would be noticed.
    for (int i = 0; i < 4; ++i)
        table.Add("map" + std::to_string(i), "panel", {{"states", "roll:" + std::to_string(11 + 10 * i)}});
    KeyLog log;
    EnterNode<ai::w5_z02_n070>("w5_z02_n070", keys, table);
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys));
    Grab();
    Drag(m_Node + ".rail", 0.5f, false);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<uint32_t>(1 + 5 * (i + 1)), Frame("map" + std::to_string(i) + ".states.roll")) << i;
    struct Case {
        float at;
        bool rollsBack;
    };
    // The cases share one node, so each starts where the last one left the handle, and the one
    // that rolls back comes last. 0.9899 lies just under the limit and 0.99 is the limit itself,
    // which still counts as the end.
    for (const Case& c : {Case{0.99f, false}, Case{1.0f, false}, Case{0.9899f, true}}) {
        Grab();
        Drag(m_Node + ".rail", c.at);
        EXPECT_EQ(1u, Cursor()) << c.at;
        // Gives a roll-back time to finish. A map that stays must still be away from 0 after the
        // same wait.
        Run(120);
        const float position = ai::CursorRailGetControlPointPosition(At("rail"));
        // The position has to be exactly 0 after a roll-back; one that stopped just short of it
        // would count as not rolled back.
        EXPECT_EQ(c.rollsBack, position == 0.0f) << c.at << " ended at " << position;
        if (c.rollsBack) {
            EXPECT_EQ(1u, Frame("map3.states.roll")) << c.at;
        }
    }
}

KeyTable DrawerKeys()
{
    const std::string n = "w5_z02_n140.";
    return {{"m_video141", "string", n + "d141"},
            {"m_video142", "string", n + "d142"},
            {"m_video143", "string", n + "d143"},
            {"m_tiroir141_open", "string", "global.state.welkmoor_general.tiroir141"},
            {"m_tiroir142_open", "string", "global.state.welkmoor_general.tiroir142"},
            {"m_tiroir143_open", "string", "global.state.welkmoor_general.tiroir143"}};
}

// Each drawer's flag starts from its own variable and flips, written at
// once, at every end of its video; any other video counts as drawer 143's.
TEST_F(Zone2DevicesTest, DrawersRecordWhetherTheyAreOpen)
{
    // Set before the node is entered, so that the logic starts with drawer 142 open and the other
    // two closed. The first end of d142 must then close it, which shows that the starting value
    // was read.
    ai::VariableSetValue(ResPtr("global.state.welkmoor_general.tiroir142"), true);
    // Set by hand because this node does not go through EnterNode: it has neither rail nor
    // hotspot.
    m_Node = "w5_z02_n140";
    ContextTable table(m_Node);
    for (const char* video : {"d141", "d142", "d143"})
        table.Add(video, "video", {{"frames", "3"}});
    KeyLog log;
    Describe(table.Add("logic", "ai", {{"class", m_Node}, {"init", InitFile(DrawerKeys()).Text()}}));
    Enter(m_Node);
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(DrawerKeys()));
    const auto flag = [](const char* drawer) {
        return Variable<bool>(std::string("global.state.welkmoor_general.tiroir") + drawer);
    };
    // Emits the last-frame signal directly, so no video has to play and each call stands for
    // exactly one end.
    const auto end = [&](const char* video) {
        ResPtr handle = At(video);
        ai::VideoGetSignalLastFrame(handle).Emit(handle.GetPtr());
    };
    end("d142");
    EXPECT_FALSE(flag("142"));
    EXPECT_FALSE(flag("141"));
    end("d141");
    EXPECT_TRUE(flag("141"));
    end("d141");
    EXPECT_FALSE(flag("141")) << "twice: back where it started";
    end("d143");
    EXPECT_TRUE(flag("143"));
    ai::w5_z02_n140& drawers = Logic<ai::w5_z02_n140>(m_Node + ".logic");
    const uint32_t before = ai::AiSaveGame::GetInstance().GetSavePointCount();
    // The count is compared with the one taken just before, so save points made earlier do not
    // matter; the pause must add exactly one.
    drawers.ResPause();
    EXPECT_EQ(before + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
}

// The drawers are told apart in the order 141, 142: a video named twice
// is the first drawer's.
TEST_F(Zone2DevicesTest, AVideoNamedForTwoDrawersIsTheFirstDrawers)
{
    m_Node = "w5_z02_n140";
    ContextTable table(m_Node);
    for (const char* video : {"d141", "d142", "d143"})
        table.Add(video, "video", {{"frames", "3"}});
    // Both m_video141 and m_video142 now name d141, while d142 is still described but named by no
    // key.
    const std::string init = InitFile(DrawerKeys()).Override("m_video142", "w5_z02_n140.d141").Text();
    Describe(table.Add("logic", "ai", {{"class", m_Node}, {"init", init}}));
    Enter(m_Node);
    ResPtr handle = At("d141");
    ai::VideoGetSignalLastFrame(handle).Emit(handle.GetPtr());
    EXPECT_TRUE(Variable<bool>("global.state.welkmoor_general.tiroir141"));
    // Both variables start false, so a handler that went on to the second match after the first
    // would leave this one true.
    EXPECT_FALSE(Variable<bool>("global.state.welkmoor_general.tiroir142"));
}

} // namespace
} // namespace ai_bench
