#include "BathysphereScene.h"

#include <ozm_ai_w4/w4_z06_n070.h>

#include <ozm_tavik/TextureBox.h>

#include "world/LayerRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using namespace bathysphere;

const std::string kNode = std::string(kDock) + ".";

KeyTable DockKeys()
{
    KeyTable keys = StateKeys();
    keys.push_back({"m_hotspot_prec", "string", kNode + "way_in"});
    keys.push_back({"m_hotspot_next", "string", kNode + "way_on"});
    keys.push_back({"m_layer_default", "string", "global.dock_layer"});
    for (int l = 0; l < 6; ++l)
        keys.push_back({"m_state[" + std::to_string(l) + "]", "string", "level" + std::to_string(l)});
    for (int l = 0; l < 6; ++l)
        keys.push_back({"m_waterGeometry[" + std::to_string(l) + "]", "string", kNode + "water" + std::to_string(l)});
    keys.push_back({"m_door_panel", "string", kNode + "door"});
    keys.push_back({"m_door_panel_state", "string", kNode + "door.states.still"});
    keys.push_back({"m_evacuation_panel", "string", kNode + "evacuation"});
    keys.push_back({"m_evacuation_panel_state", "string", kNode + "evacuation.states.loop"});
    return keys;
}

class DockViewsTest : public Scene {
protected:
    void SetUp() override
    {
        Scene::SetUp();
        std::vector<std::string> states{"state_default"};
        for (int l = 0; l < 6; ++l)
            states.push_back("level" + std::to_string(l));
        tavik::TextureBox* layer = ai_test::MakeLayer(ai_test::LayerRecord{states});
        ASSERT_NE(nullptr, layer);
        Place(*Manager()->GetGlobalContext(), "dock_layer", layer);
        ContextTable dock(kDock);
        dock.Add("way_in", "geometry")
            .Add("way_on", "geometry")
            .Add("door", "panel", {{"states", "still:2"}})
            .Add("evacuation", "panel", {{"states", "loop:8"}});
        for (int l = 0; l < 6; ++l)
            dock.Add("water" + std::to_string(l), "geometry");
        dock.Add("logic", "ai", {{"class", kDock}, {"init", InitFile(DockKeys()).Text()}});
        Describe(dock);
        Describe(ContextTable(kDoor)
                     .Add("door", "panel", {{"states", "empty:2"}})
                     .Add("logic", "ai",
                          {{"class", kDoor},
                           {"init", InitFile({{"m_water_level", "string", kWaterLevel},
                                              {"m_door_panel", "string", std::string(kDoor) + ".door"},
                                              {"m_door_panel_state", "string",
                                               std::string(kDoor) + ".door.states.empty"}})
                                        .Text()}}));
    }
    static std::string Layer()
    {
        return ai::ResPtr("global.dock_layer").Cast<tavik::TextureBox>()->GetCurrentStateName();
    }
    // Which water geometries show.
    static std::vector<int> Waters()
    {
        std::vector<int> shown;
        for (int l = 0; l < 6; ++l)
            if (Visible(kNode + "water" + std::to_string(l)))
                shown.push_back(l);
        return shown;
    }
};

TEST_F(DockViewsTest, TheWaterShowsItsLevel)
{
    struct Case {
        Chamber chamber;
        int water;
        bool wayOn;
    };
    // Above the highest level its water and layer state serve.
    const Case cases[] = {{{.level = 0}, 0, false}, {{.level = 3}, 3, true}, {{.level = 5}, 5, true},
                          {{.level = 9}, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.chamber.level));
        Visit(kDock, c.chamber);
        EXPECT_EQ(std::vector<int>{c.water}, Waters());
        EXPECT_EQ("level" + std::to_string(c.water), Layer());
        EXPECT_EQ(c.wayOn, Enabled(kNode + "way_on"));
    }
    EXPECT_EQ("", PanelState(kNode + "evacuation")) << "untouched while there is water";
}

TEST_F(DockViewsTest, TheEmptyChamberEvacuatesWhileIrrigationDraws)
{
    Visit(kDock, {.level = 0, .irrigationZ05 = true});
    EXPECT_EQ("loop", PanelState(kNode + "evacuation"));
    EXPECT_TRUE(Playing(kNode + "evacuation.states.loop"));
    EXPECT_TRUE(ai::VideoGetLooping(ai::ResPtr((kNode + "evacuation.states.loop").c_str())));
    Visit(kDock, {.level = 0});
    EXPECT_FALSE(Visible(kNode + "evacuation"));
}

TEST_F(DockViewsTest, TheWayInAndTheDoorFollowTheBathysphere)
{
    struct Case {
        bool bathy, door, wayIn, doorShown;
    };
    const Case cases[] = {{true, true, true, false}, {true, false, false, true}, {false, true, false, false},
                          {false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bathy) + std::to_string(c.door));
        Visit(kDock, {.bathy = c.bathy, .door = c.door, .level = 2});
        EXPECT_EQ(c.wayIn, Enabled(kNode + "way_in"));
        EXPECT_EQ(c.doorShown, Visible(kNode + "door"));
        EXPECT_EQ("still", PanelState(kNode + "door"));
    }
}

TEST_F(DockViewsTest, TheChamberDoorShowsItsStateOnlyWhenEmpty)
{
    Visit(kDoor, {.level = 2});
    EXPECT_EQ("", PanelState(std::string(kDoor) + ".door"));
    Visit(kDoor, {.level = 0});
    EXPECT_EQ("empty", PanelState(std::string(kDoor) + ".door"));
}

} // namespace
} // namespace ai_bench
