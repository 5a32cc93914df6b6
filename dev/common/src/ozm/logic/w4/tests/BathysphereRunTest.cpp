#include "BathysphereScene.h"

#include <ozm_ai_w4/w4_z06_n110.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {
namespace {

using namespace bathysphere;

const std::string kLeverNode = std::string(kLevers) + ".";
const std::string kWheelNode = std::string(kWheel) + ".";
const std::string kInteriorNode = std::string(kInterior) + ".";

class BathysphereRunTest : public Scene {
protected:
    // The player walks over to the node; the chamber is as the others left it.
    void WalkTo(const std::string& node)
    {
        if (CurrentNode() != kElsewhere)
            Enter(kElsewhere);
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
    static uint8_t Level() { return Variable<uint8_t>(kWaterLevel); }
};

// The drain opened, a run inside, the levers up and down, the drain shut
// while irrigation empties the chamber: the water goes up to 5 and down to
// 0, and every node shows the chamber as the last one left it.
TEST_F(BathysphereRunTest, TheBathysphereRunsUpAndDownTheWaterLevels)
{
    SetChamber({.bathy = true, .door = true, .level = 0});
    WalkTo(kDock);
    EXPECT_FALSE(Enabled(kDockNode + "way_on"));
    EXPECT_TRUE(Enabled(kDockNode + "way_in"));
    WalkTo(kDoor);
    EXPECT_EQ("empty", PanelState(std::string(kDoor) + ".door"));

    // The wheel opens the drain: the chamber fills to the drain's level.
    WalkTo(kWheel);
    LetGo(kWheelNode + "rail0", 1.0f);
    EXPECT_TRUE(Playing(kWheelNode + "view1.states.s0"));
    PlayOut(kWheelNode + "view1.states.s0");
    EXPECT_EQ(3, Level());
    EXPECT_TRUE(Variable<bool>(kDrainState));

    // Inside, the door shut and the lever pulled: the run raises it to 4.
    WalkTo(kInterior);
    LetGo(kInteriorNode + "door_rail", 0.0f);
    LetGo(kInteriorNode + "lever_rail", 1.0f);
    PlayOut(kInteriorNode + "porthole3.states.h7");
    Enter(kElsewhere);
    EXPECT_EQ(4, Level());
    WalkTo(kDock);
    EXPECT_TRUE(Visible(kDockNode + "water4"));
    EXPECT_EQ("level4", DockLayer());

    // The levers: the door shut, the bathysphere down (the level falls),
    // up (it rises), down with the door open, the door shut on the water,
    // up again to the top, the door opened on the water (it falls).
    WalkTo(kLevers);
    Throw("porte", 2);
    Throw("bathy", 3);
    EXPECT_EQ(3, Level());
    Throw("bathy", 5);
    EXPECT_EQ(4, Level());
    EXPECT_TRUE(Variable<bool>(kBathyState));
    Throw("porte", 0);
    Throw("bathy", 4);
    Throw("porte", 1);
    EXPECT_TRUE(Variable<bool>(kBathyWater));
    Throw("bathy", 5);
    EXPECT_EQ(5, Level());
    Throw("porte", 7);
    EXPECT_EQ(4, Level());
    EXPECT_FALSE(Variable<bool>(kBathyWater));
    Throw("porte", 2);
    Throw("bathy", 3);
    EXPECT_EQ(3, Level());
    EXPECT_FALSE(Variable<bool>(kBathyState));

    WalkTo(kWheel);
    EXPECT_EQ(0, ai_bench::Bench::Logic<ai::w4_z06_n110>(kWheelNode + "logic").GetBathyIndex()) << "in the water";
    EXPECT_EQ("s2", PanelState(kWheelNode + "view0"));

    // A device of zone 5 draws water: the drain shut empties the chamber.
    Set(kIrrigationZ05, true);
    WalkTo(kWheel);
    EXPECT_GT(SoundInstances(kEvacuationSound), 0u);
    LetGo(kWheelNode + "rail2", 0.0f);
    PlayOut(kWheelNode + "view0.states.s5");
    EXPECT_EQ(0, Level());
    EXPECT_FALSE(Variable<bool>(kDrainState));

    WalkTo(kDock);
    EXPECT_TRUE(Playing(kDockNode + "evacuation.states.loop"));
    WalkTo(kLevers);
    EXPECT_TRUE(Playing(kLeverNode + "flow.states.loop"));
    Throw("bathy", 5);
    EXPECT_EQ(0, Level()) << "no rise while the water is drawn off";

    // The irrigation stops; the bathysphere sent down the empty chamber
    // shows the drain.
    Set(kIrrigationZ05, false);
    WalkTo(kLevers);
    LetGo(kLeverNode + "bathy_rail", 0.5f);
    EXPECT_TRUE(Playing(kLeverNode + "evacuation.states.run"));
    EXPECT_EQ(0, Level());
    Enter(kElsewhere);
    WalkTo(kDock);
    EXPECT_FALSE(Visible(kDockNode + "evacuation"));
    EXPECT_FALSE(Enabled(kDockNode + "way_in")) << "the bathysphere is down";
    EXPECT_TRUE(Visible(kDockNode + "water0"));
}

} // namespace
} // namespace ai_bench
