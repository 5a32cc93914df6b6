#include "BathysphereScene.h"

#include <ozm_ai_w4/w4_z06_n110.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {
namespace {

const std::string kLeverNode = std::string(bathysphere::kLevers) + ".";
const std::string kWheelNode = std::string(bathysphere::kWheel) + ".";
const std::string kInteriorNode = std::string(bathysphere::kInterior) + ".";

class BathysphereRunTest : public bathysphere::Scene {
protected:
    // The player walks over to the node; the chamber is as the others left it.
    void WalkTo(const std::string& node)
    {
        if (CurrentNode() != bathysphere::kElsewhere)
            Enter(bathysphere::kElsewhere);
        Enter(node);
        Run(1);
    }
    // A lever of the control node thrown; its view video played out.
    void Throw(const char* lever, int view)
    {
        LetGo(kLeverNode + lever + "_rail", 0.5f);
        const std::string video = kLeverNode + "view.states.v" + std::to_string(view);
        ASSERT_TRUE(Playing(video)) << lever << " " << view;
        PlayOut(video);
    }
    static uint8_t Level() { return Variable<uint8_t>(bathysphere::kWaterLevel); }
};

// The drain opened, a run inside, the levers up and down, the drain shut
// while irrigation empties the chamber: the water goes up to 5 and down to
// 0, and every node shows the chamber as the last one left it.
TEST_F(BathysphereRunTest, TheBathysphereRunsUpAndDownTheWaterLevels)
{
    SetChamber({.bathy = true, .door = true, .level = 0});
    WalkTo(bathysphere::kDock);
    EXPECT_FALSE(Enabled(bathysphere::kDockNode + "way_on"));
    EXPECT_TRUE(Enabled(bathysphere::kDockNode + "way_in"));
    WalkTo(bathysphere::kDoor);
    EXPECT_EQ("empty", PanelState(std::string(bathysphere::kDoor) + ".door"));

    // The wheel opens the drain: the chamber fills to the drain's level.
    WalkTo(bathysphere::kWheel);
    LetGo(kWheelNode + "rail0", 1.0f);
    EXPECT_TRUE(Playing(kWheelNode + "view1.states.s0"));
    PlayOut(kWheelNode + "view1.states.s0");
    EXPECT_EQ(3, Level());
    EXPECT_TRUE(Variable<bool>(bathysphere::kDrainState));

    // Inside, the door shut and the lever pulled: the run raises it to 4.
    WalkTo(bathysphere::kInterior);
    LetGo(kInteriorNode + "door_rail", 0.0f);
    LetGo(kInteriorNode + "lever_rail", 1.0f);
    PlayOut(kInteriorNode + "porthole3.states.h7");
    Enter(bathysphere::kElsewhere);
    EXPECT_EQ(4, Level());
    WalkTo(bathysphere::kDock);
    EXPECT_TRUE(Visible(bathysphere::kDockNode + "water4"));
    EXPECT_EQ("level4", DockLayer());

    // The levers: the door shut, the bathysphere down (the level falls),
    // up (it rises), down with the door open, the door shut on the water,
    // up again to the top, the door opened on the water (it falls).
    WalkTo(bathysphere::kLevers);
    Throw("porte", 2);
    Throw("bathy", 3);
    EXPECT_EQ(3, Level());
    Throw("bathy", 5);
    EXPECT_EQ(4, Level());
    EXPECT_TRUE(Variable<bool>(bathysphere::kBathyState));
    Throw("porte", 0);
    Throw("bathy", 4);
    Throw("porte", 1);
    EXPECT_TRUE(Variable<bool>(bathysphere::kBathyWater));
    Throw("bathy", 5);
    EXPECT_EQ(5, Level());
    Throw("porte", 7);
    EXPECT_EQ(4, Level());
    EXPECT_FALSE(Variable<bool>(bathysphere::kBathyWater));
    Throw("porte", 2);
    Throw("bathy", 3);
    EXPECT_EQ(3, Level());
    EXPECT_FALSE(Variable<bool>(bathysphere::kBathyState));

    WalkTo(bathysphere::kWheel);
    EXPECT_EQ(0, ai_bench::Bench::Logic<ai::w4_z06_n110>(kWheelNode + "logic").GetBathyIndex()) << "in the water";
    EXPECT_EQ("s2", PanelState(kWheelNode + "view0"));

    // A device of zone 5 draws water: the drain shut empties the chamber.
    Set(bathysphere::kIrrigationZ05, true);
    WalkTo(bathysphere::kWheel);
    EXPECT_GT(SoundInstances(bathysphere::kEvacuationSound), 0u);
    LetGo(kWheelNode + "rail2", 0.0f);
    PlayOut(kWheelNode + "view0.states.s5");
    EXPECT_EQ(0, Level());
    EXPECT_FALSE(Variable<bool>(bathysphere::kDrainState));

    WalkTo(bathysphere::kDock);
    EXPECT_TRUE(Playing(bathysphere::kDockNode + "evacuation.states.loop"));
    WalkTo(bathysphere::kLevers);
    EXPECT_TRUE(Playing(kLeverNode + "flow.states.loop"));
    Throw("bathy", 5);
    EXPECT_EQ(0, Level()) << "no rise while the water is drawn off";

    // The irrigation stops; the bathysphere sent down the empty chamber
    // shows the drain.
    Set(bathysphere::kIrrigationZ05, false);
    WalkTo(bathysphere::kLevers);
    LetGo(kLeverNode + "bathy_rail", 0.5f);
    EXPECT_TRUE(Playing(kLeverNode + "evacuation.states.run"));
    EXPECT_EQ(0, Level());
    Enter(bathysphere::kElsewhere);
    WalkTo(bathysphere::kDock);
    EXPECT_FALSE(Visible(bathysphere::kDockNode + "evacuation"));
    EXPECT_FALSE(Enabled(bathysphere::kDockNode + "way_in")) << "the bathysphere is down";
    EXPECT_TRUE(Visible(bathysphere::kDockNode + "water0"));
}

} // namespace
} // namespace ai_bench
