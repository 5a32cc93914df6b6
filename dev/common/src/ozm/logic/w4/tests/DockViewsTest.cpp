/*
 * Visits the dock and the chamber door node with different chamber states and checks what each
 * then shows. Every test hands a chamber record to the scene's Visit, then reads back geometries,
 * panel states and the layer. Nothing is dragged or clicked, so the results come from the visit
 * alone.
 */
#include "BathysphereScene.h"

#include <ozm_ai_w4/w4_z06_n070.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

const std::string kDockViewsNode = std::string(bathysphere::kDock) + ".";

class DockViewsTest : public bathysphere::Scene {
protected:
    // Which water geometries show.
    static std::vector<int> Waters()
    {
        // A list, so that no water or two waters showing at once both fail against the single
        // expected one.
        std::vector<int> shown;
        for (int l = 0; l < 6; ++l)
            if (Visible(kDockViewsNode + "water" + std::to_string(l)))
                shown.push_back(l);
        return shown;
    }
};

TEST_F(DockViewsTest, TheWaterShowsItsLevel)
{
    struct Case {
        bathysphere::Chamber chamber;
        int water;
        bool wayOn;
    };
    // Above the highest level its water and layer state serve.
    const Case cases[] = {{{.level = 0}, 0, false}, {{.level = 3}, 3, true}, {{.level = 5}, 5, true},
                          {{.level = 9}, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.chamber.level));
        Visit(bathysphere::kDock, c.chamber);
        EXPECT_EQ(std::vector<int>{c.water}, Waters());
        EXPECT_EQ("level" + std::to_string(c.water), DockLayer());
        EXPECT_EQ(c.wayOn, Enabled(kDockViewsNode + "way_on"));
    }
    // The first case was a dry chamber with no irrigation named, so that visit must not have
    // picked a state either.
    EXPECT_EQ("", PanelState(kDockViewsNode + "evacuation")) << "untouched while there is water";
}

TEST_F(DockViewsTest, TheEmptyChamberEvacuatesWhileIrrigationDraws)
{
    Visit(bathysphere::kDock, {.level = 0, .irrigationZ05 = true});
    EXPECT_EQ("loop", PanelState(kDockViewsNode + "evacuation"));
    EXPECT_TRUE(Playing(kDockViewsNode + "evacuation.states.loop"));
    EXPECT_TRUE(ai::VideoGetLooping(ai::ResPtr((kDockViewsNode + "evacuation.states.loop").c_str())));
    // The panel was showing after the visit before, so this one has to hide it.
    Visit(bathysphere::kDock, {.level = 0});
    EXPECT_FALSE(Visible(kDockViewsNode + "evacuation"));
}

TEST_F(DockViewsTest, TheWayInAndTheDoorFollowTheBathysphere)
{
    struct Case {
        bool bathy, door, wayIn, doorShown;
    };
    // The way in needs both flags. The door shows only with the bathysphere there and the door
    // flag off; the door flag alone gives neither.
    const Case cases[] = {{true, true, true, false}, {true, false, false, true}, {false, true, false, false},
                          {false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bathy) + std::to_string(c.door));
        Visit(bathysphere::kDock, {.bathy = c.bathy, .door = c.door, .level = 2});
        EXPECT_EQ(c.wayIn, Enabled(kDockViewsNode + "way_in"));
        EXPECT_EQ(c.doorShown, Visible(kDockViewsNode + "door"));
        // Holds in all four cases, also where the door is hidden.
        EXPECT_EQ("still", PanelState(kDockViewsNode + "door"));
    }
}

TEST_F(DockViewsTest, TheChamberDoorShowsItsStateOnlyWhenEmpty)
{
    Visit(bathysphere::kDoor, {.level = 2});
    EXPECT_EQ("", PanelState(std::string(bathysphere::kDoor) + ".door"));
    Visit(bathysphere::kDoor, {.level = 0});
    EXPECT_EQ("empty", PanelState(std::string(bathysphere::kDoor) + ".door"));
}

} // namespace
} // namespace ai_bench
