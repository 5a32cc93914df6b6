#include "BathysphereScene.h"

#include <ozm_ai_w4/w4_z06_n080.h>

#include <ozm_ai_tavik/AiZip.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {
namespace {

const std::string kInteriorNode = std::string(bathysphere::kInterior) + ".";
const std::string kInteriorDoorRail = kInteriorNode + "door_rail";
const std::string kLeverRail = kInteriorNode + "lever_rail";

class InteriorTest : public bathysphere::Scene {
protected:
    static ai::w4_z06_n080& Interior() { return Logic<ai::w4_z06_n080>(kInteriorNode + "logic"); }
    static std::string Porthole(int l) { return PanelState(kInteriorNode + "porthole" + std::to_string(l)); }
    static std::string Run(int v)
    {
        const int panel = v == 0 ? 0 : (v - 1) / 2;
        return kInteriorNode + "porthole" + std::to_string(panel) + ".states.h" + std::to_string(v);
    }
    // The door shut, then the lever pulled all the way; the porthole run
    // that plays.
    void ShutAndPull()
    {
        LetGo(kInteriorDoorRail, 0.2f);
        LetGo(kLeverRail, 0.8f);
    }
    using Scene::Run;
};

TEST_F(InteriorTest, TheDoorStandsOpenAtEveryVisitWithTheOddRunPrepared)
{
    Visit(bathysphere::kInterior, {.bathy = false, .level = 2, .irrigationZ02 = true});
    EXPECT_FLOAT_EQ(1.0f, RailAt(kInteriorDoorRail));
    EXPECT_GE(ai::VideoGetCurrentFrame(ai::ResPtr((kInteriorNode + "door0.states.swing").c_str())), 18u) << "open";
    EXPECT_FALSE(Enabled(kInteriorNode + "lever_grip"));
    EXPECT_TRUE(Playing(kInteriorNode + "pump.states.loop"));
    EXPECT_TRUE(Playing(kInteriorNode + "fall1.states.loop")) << "the zone-2 irrigation brings water";
    EXPECT_EQ(5u, Interior().GetPortholeVideo()) << "odd, even though the bathysphere is down";
    EXPECT_EQ("h5", Porthole(2));
    EXPECT_FALSE(Playing(Run(5)));

    Visit(bathysphere::kInterior, {.level = 2, .irrigationZ05 = true});
    EXPECT_EQ("", PanelState(kInteriorNode + "fall0")) << "no falls without the zone-2 water";
}

// Shut, zipping in the world stops, the way out closes and the lever wakes;
// open again, the reverse. Exactly half way shuts.
TEST_F(InteriorTest, TheDoorShutsAtTheMiddleAndOpensBeyondIt)
{
    // A node of the world that quick travel knows.
    m_Data.WriteText("common/zip/w4/z06/n050/readme.txt", "");
    ai::AiZip::GetInstance().Init();
    ai::ZipProcessNode(4, 6, 50);
    Visit(bathysphere::kInterior, {.level = 2, .irrigationZ02 = true});
    ASSERT_TRUE(ai::ZipIsNodeEnabled(4, 6, 50));
    LetGo(kInteriorDoorRail, 0.5f);
    EXPECT_FLOAT_EQ(0.0f, RailAt(kInteriorDoorRail));
    EXPECT_FALSE(ai::ZipIsNodeEnabled(4, 6, 50));
    EXPECT_TRUE(Enabled(kInteriorNode + "lever_grip"));
    EXPECT_FALSE(Enabled(kInteriorNode + "outside"));
    EXPECT_FALSE(Visible(kInteriorNode + "pump"));
    EXPECT_FALSE(Visible(kInteriorNode + "fall0"));

    LetGo(kInteriorDoorRail, 0.51f);
    EXPECT_FLOAT_EQ(1.0f, RailAt(kInteriorDoorRail));
    EXPECT_TRUE(ai::ZipIsNodeEnabled(4, 6, 50));
    EXPECT_FALSE(Enabled(kInteriorNode + "lever_grip"));
    EXPECT_TRUE(Enabled(kInteriorNode + "outside"));
    EXPECT_TRUE(Visible(kInteriorNode + "pump")) << "shown again as the door moved";
    EXPECT_TRUE(Visible(kInteriorNode + "fall0"));
}

TEST_F(InteriorTest, APullShortOfTheEndIsNoRun)
{
    Visit(bathysphere::kInterior, {.level = 2});
    LetGo(kInteriorDoorRail, 0.0f);
    LetGo(kLeverRail, 0.5f);
    EXPECT_FLOAT_EQ(0.0f, RailAt(kLeverRail));
    EXPECT_FALSE(Playing(Run(5)));
    EXPECT_TRUE(Interior().GetBathysphere().bathyState);
}

// The runs alternate on the level's porthole: odd from the up position,
// even from the down one; the lever waits for the run's end, and the door
// is locked while the bathysphere is down.
TEST_F(InteriorTest, EachPullPlaysTheNextRunOfTheLevel)
{
    Visit(bathysphere::kInterior, {.bathy = true, .level = 2});
    ShutAndPull();
    EXPECT_EQ("h5", Porthole(2));
    EXPECT_TRUE(Playing(Run(5)));
    EXPECT_TRUE(Playing(kInteriorNode + "lever0.states.l1"));
    EXPECT_FLOAT_EQ(0.0f, RailAt(kLeverRail));
    EXPECT_FALSE(Enabled(kInteriorNode + "lever_grip"));
    EXPECT_FALSE(Enabled(kInteriorNode + "door_grip"));
    EXPECT_FALSE(Interior().GetBathysphere().bathyState);
    EXPECT_TRUE(Variable<bool>(bathysphere::kBathyState)) << "the run's state is not written";
    PlayOut(Run(5));
    EXPECT_EQ("h0", Porthole(0)) << "the still loop after an odd run";
    EXPECT_TRUE(ai::VideoGetLooping(ai::ResPtr(Run(0).c_str())));
    EXPECT_TRUE(Enabled(kInteriorNode + "lever_grip"));

    LetGo(kLeverRail, 1.0f);
    EXPECT_EQ("h6", Porthole(2));
    EXPECT_TRUE(Playing(Run(6)));
    EXPECT_TRUE(Enabled(kInteriorNode + "door_grip"));
    EXPECT_TRUE(Interior().GetBathysphere().bathyState);
    PlayOut(Run(6));
    EXPECT_TRUE(Enabled(kInteriorNode + "lever_grip"));
    EXPECT_EQ(5u, Interior().GetPortholeVideo());
}

// A run from the up position at the open drain's level with no irrigation
// raises the water to 4, written when the node is left; irrigation keeps it.
TEST_F(InteriorTest, ARunAtTheDrainLevelRaisesTheWater)
{
    Visit(bathysphere::kInterior, {.bathy = true, .level = 3, .drain = true});
    ShutAndPull();
    EXPECT_EQ(3, Variable<uint8_t>(bathysphere::kWaterLevel)) << "not before the node is left";
    EXPECT_EQ(10u, Interior().GetPortholeVideo()) << "the next run is level 4's";
    Enter(bathysphere::kElsewhere);
    EXPECT_EQ(4, Variable<uint8_t>(bathysphere::kWaterLevel));

    Visit(bathysphere::kInterior, {.bathy = true, .level = 3, .drain = true, .irrigationZ05 = true});
    ShutAndPull();
    Enter(bathysphere::kElsewhere);
    EXPECT_EQ(3, Variable<uint8_t>(bathysphere::kWaterLevel));
}

// Above the last porthole the last one and its runs serve, so that the
// lever wakes again when its run ends.
TEST_F(InteriorTest, AboveTheLastPortholeTheLastServes)
{
    Visit(bathysphere::kInterior, {.bathy = true, .level = 5});
    EXPECT_EQ(9u, Interior().GetPortholeVideo());
    EXPECT_EQ("h9", Porthole(4));
    ShutAndPull();
    EXPECT_TRUE(Playing(Run(9)));
    PlayOut(Run(9));
    EXPECT_TRUE(Enabled(kInteriorNode + "lever_grip"));
    Visit(bathysphere::kInterior, {.bathy = true, .level = 200});
    EXPECT_EQ("h9", Porthole(4));
}

} // namespace
} // namespace ai_bench
