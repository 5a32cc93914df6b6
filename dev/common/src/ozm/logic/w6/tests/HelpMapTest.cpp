#include "world/OptionsBench.h"

#include <ozm_ai_w6/AiHelpMaps.h>

#include <ozm_ai_global/AiHelpMapManager.h>

#include <ozm_aisdk/Geometry.h>

#include <ozm_tavik/TextureResource.h>

#include <orvo_tools/TextureLoading.h>

#include <string>
#include <vector>

namespace ai_menu_test {
namespace {

constexpr const char kWelkmoorMap[] = "w6_z06_n081";
constexpr const char kOstrelMap[] = "w6_z06_n084";
// Welkmoor's first puzzle is the game's puzzle 19, at this node.
constexpr const char kPuzzleNode[] = "w1_z01_n010";
const std::string kCounter = ai::AiHelpMap::kHelpCounterVariable;

std::string MapUi(const std::string& node) { return node + ".map_ui."; }

ai_bench::KeyTable HelpMapKeys(const std::string& node, uint32_t puzzles, bool levels)
{
    const std::string ui = MapUi(node);
    ai_bench::KeyTable keys = {{"m_back_button", "string", ui + "back"},
                               {"m_hint_description_widget", "string", ui + "hint"}};
    for (int i = 0; i < 3; ++i)
        keys.push_back({"m_hint_level_buttons[" + std::to_string(i) + "]", "string", ui + "level" + std::to_string(i)});
    for (int i = 0; i < 3; ++i)
        keys.push_back({"m_icons_texture[" + std::to_string(i) + "]", "string", "global.icon" + std::to_string(i)});
    Append(keys, {{"m_panel_background", "string", "NULL"}, {"m_panel_background_state", "string", "NULL"}});
    for (int i = 0; i < 2; ++i)
        keys.push_back({"m_warning_popup[" + std::to_string(i) + "]", "string", ui + "warn" + std::to_string(i)});
    Append(keys, {{"m_widgetTransitionFade.m_interpolator", "string", node + ".transition"},
                  {"m_widgetTransitionFade.m_topWidget", "string", ui + "top"},
                  {"m_previousPageWidget", "string", ui + "previous"},
                  {"m_nextPageWidget", "string", ui + "next"},
                  {"m_nameWidget", "string", ui + "name"}});
    const auto each = [&](const std::string& key, const std::function<std::string(uint32_t)>& value) {
        for (uint32_t i = 0; i < puzzles; ++i)
            keys.push_back({key + "[" + std::to_string(i) + "]", "string", value(i)});
    };
    each("m_icons_button", [&](uint32_t i) { return ui + "icon" + std::to_string(i); });
    each("m_buildings_button", [&](uint32_t i) { return node + ".b" + std::to_string(i); });
    each("m_buildings_button_states", [&](uint32_t i) { return node + ".b" + std::to_string(i) + ".states.shown"; });
    for (uint32_t i = 0; i < puzzles; ++i)
        for (uint32_t j = 0; j < 3; ++j)
            keys.push_back({"m_hintTexts[" + std::to_string(i) + "][" + std::to_string(j) + "]", "string",
                            node + ".t" + std::to_string(i) + std::to_string(j)});
    each("m_puzzleName", [&](uint32_t i) { return node + ".n" + std::to_string(i); });
    if (levels) {
        for (int i = 1; i <= 3; ++i)
            keys.push_back({"m_level" + std::to_string(i) + "Button", "string", ui + "map" + std::to_string(i)});
        for (int i = 1; i <= 3; ++i)
            keys.push_back({"m_mapPanelLevel" + std::to_string(i), "string", node + ".m" + std::to_string(i)});
        for (int i = 1; i <= 3; ++i)
            keys.push_back({"m_mapPanelLevel" + std::to_string(i) + "State", "string",
                            node + ".m" + std::to_string(i) + ".states.shown"});
    }
    return keys;
}

class HelpMapTest : public OptionsBench {
protected:
    void SetUp() override
    {
        OptionsBench::SetUp();
        tavik::Context& global = *tavik::ResourceManager::GetSingletonInstance()->GetGlobalContext();
        for (int i = 0; i < 3; ++i) {
            m_Textures[i] = orvo_tools::CreateDiffuseTexture(8, static_cast<uint32_t>(i));
            const std::string name = "icon" + std::to_string(i);
            Place(global, name, tavik::TextureResource::CreateResource(name.c_str(), m_Textures[i].Get()));
        }
        ContextTable variables("global");
        variables.Add("state.personality_test.player_personality_HelpMapHint", "variable", {{"type", "u32"}, {"value", "4"}});
        std::string service;
        for (int i = 0; i < 25; ++i) {
            variables.Add("state.visited" + std::to_string(i), "variable", {{"type", "bool"}});
            service += "m_puzzleVisitedRes[" + std::to_string(i) + "](string, global.state.visited" + std::to_string(i) + ")\n";
        }
        for (int i = 0; i < 25; ++i)
            service += "m_puzzleCompletedRes[" + std::to_string(i) + "](string, global.state.visited" + std::to_string(i) + ")\n";
        // The reader takes its members in order: every one is written.
        const uint32_t puzzleNode[3] = {1, 1, 10};
        for (uint32_t puzzle = 0; puzzle < 25; ++puzzle)
            for (uint32_t slot = 0; slot < 17; ++slot)
                for (uint32_t part = 0; part < 3; ++part)
                    service += "m_puzzleNode[" + std::to_string(puzzle) + "][" + std::to_string(slot) + "][" +
                               std::to_string(part) + "](u32, " +
                               std::to_string(puzzle == 19 && slot == 0 ? puzzleNode[part] : 0) + ")\n";
        for (uint32_t puzzle = 0; puzzle < 25; ++puzzle)
            service += "m_puzzleNodeCount[" + std::to_string(puzzle) + "](u32, " + (puzzle == 19 ? "1" : "0") + ")\n";
        Describe(variables);
        ai_logic_test::AddGlobalService(*this, ai::AiHelpMapManager::Create(), "help_map_manager", service);
        Describe(ContextTable(kPuzzleNode).Add("logic", "ai", {{"class", "BenchNode"}}));
        DescribeMap(kWelkmoorMap, "AiHelpMapWelkmoor", 6, false);
        DescribeMap(kOstrelMap, "AiHelpMapOstrel", 4, true);
        Run(1);
    }
    void DescribeMap(const std::string& node, const std::string& className, uint32_t puzzles, bool levels)
    {
        const std::string folder = node + ".map_ui";
        std::string widgets = ButtonWidget("back") + TextWidget("hint") + TextWidget("name") + ButtonWidget("previous") +
                              ButtonWidget("next") + PopupWidgets("warn0", folder) + PopupWidgets("warn1", folder) +
                              "{top:widget2d position(vector2, 0, 0) width(f32, 1) height(f32, 1)}\n";
        for (int i = 0; i < 3; ++i)
            widgets += ButtonWidget("level" + std::to_string(i)) + ButtonWidget("map" + std::to_string(i + 1));
        ContextTable table(node);
        for (uint32_t i = 0; i < puzzles; ++i) {
            widgets += "{icon" + std::to_string(i) + ":canvas position(vector2, 0.5, 0.5) width(f32, 0.08) height(f32, 0.04)}\n";
            table.Add("b" + std::to_string(i), "panel", {{"states", "shown:1"}});
            table.Add("n" + std::to_string(i), "text", {{"value", "puzzle " + std::to_string(i)}});
            for (int j = 0; j < 3; ++j)
                table.Add("t" + std::to_string(i) + std::to_string(j), "text",
                          {{"value", "hint " + std::to_string(i) + " at " + std::to_string(j)}});
        }
        for (int i = 1; i <= 3; ++i)
            table.Add("m" + std::to_string(i), "panel", {{"states", "shown:1"}});
        table.Add("map_ui", "widgets", {{"file", widgets}})
            .Add("transition", "interpolator", {{"duration", "100"}})
            .Add("logic", "ai", {{"class", className}, {"init", ai_bench::InitFile(HelpMapKeys(node, puzzles, levels)).Text()}});
        Describe(table);
    }
    ai::AiHelpMap& Map(const std::string& node) { return Logic<ai::AiHelpMap>(node + ".logic"); }
    static bool BuildingShown(const std::string& node, uint32_t i)
    {
        ai::ResPtr building((node + ".b" + std::to_string(i)).c_str());
        return ai::GeometryIsVisible(building);
    }
    static ClickResult ClickIcon(const std::string& node, uint32_t i) { return ClickRow(MapUi(node) + "icon" + std::to_string(i)); }
    static void Hover(const std::string& node, uint32_t i, bool enter)
    {
        ai::ResPtr icon((MapUi(node) + "icon" + std::to_string(i)).c_str());
        (enter ? ai::WidgetGetSignalEnter(icon) : ai::WidgetGetSignalLeave(icon)).Emit(icon.GetPtr());
    }
    void AnswerWarning(const std::string& popup, uint32_t button)
    {
        Run(3);
        PressPopupButton(popup, button);
        Run(40);
    }

    oxa::RefPtr<orvo::Texture> m_Textures[3];
};

TEST_F(HelpMapTest, WithoutAGameTheGamePageShowsTheNoticeAndGoesNowhere)
{
    // No game yet: the notice, and no help map to go to.
    OpenPage(static_cast<ai::AiMenuManager::eMenu>(4));
    EXPECT_TRUE(Press(PageWidget(kGamePage, "help_button")).handled);
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(PageWidget(kGamePage, "help_button")));
    AnswerWarning(PageWidget(kGamePage, "nogame"), 2);
    EXPECT_EQ(kGamePage, CurrentNode());
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(PageWidget(kGamePage, "help_button")));
}

TEST_F(HelpMapTest, TheGamePageOpensTheHelpMapOfTheWorldUnderWay)
{
    // In world 1, at the node of Welkmoor's first puzzle: the warning, then
    // its help map, reached without moving the game's last node.
    OpenMenusFromGame(kPuzzleNode);
    OpenPage(static_cast<ai::AiMenuManager::eMenu>(4));
    GetJournal().Take();
    ClickRow(PageWidget(kGamePage, "help_row"));
    AnswerWarning(PageWidget(kGamePage, "warning"), 1);
    EXPECT_EQ(kGamePage, CurrentNode());
    Press(PageWidget(kGamePage, "help_button"));
    {
        oxa::test::DebuggerCapture quiet;
        AnswerWarning(PageWidget(kGamePage, "warning"), 2);
        ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kWelkmoorMap; }, 30));
    }
    ai::AiHelpMap& map = Map(kWelkmoorMap);
    ASSERT_EQ(6u, map.GetIcons().size());
    EXPECT_TRUE(map.GetIcons()[0].visited);
    EXPECT_TRUE(BuildingShown(kWelkmoorMap, 0));
    for (uint32_t i = 1; i < 6; ++i)
        EXPECT_FALSE(BuildingShown(kWelkmoorMap, i)) << i;
    EXPECT_EQ(4u, map.GetHelpCounter());

    // Back to the game page.
    EXPECT_TRUE(Press(MapUi(kWelkmoorMap) + "back").handled);
    oxa::test::DebuggerCapture quiet;
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kGamePage; }, 30));
}

TEST_F(HelpMapTest, IconsGiveHintsAtThreeLevelsAndEveryHintCounts)
{
    {
        oxa::test::DebuggerCapture quiet;
        Enter(kWelkmoorMap);
        Run(2);
    }
    ai::AiHelpMap& map = Map(kWelkmoorMap);
    const std::string ui = MapUi(kWelkmoorMap);
    const float width = ai::WidgetGetWidth(ai::ResPtr((ui + "icon1").c_str()));
    Hover(kWelkmoorMap, 1, true);
    EXPECT_NEAR(1.5f * width, ai::WidgetGetWidth(ai::ResPtr((ui + "icon1").c_str())), 1e-6f);
    Hover(kWelkmoorMap, 1, false);
    EXPECT_NEAR(width, ai::WidgetGetWidth(ai::ResPtr((ui + "icon1").c_str())), 1e-6f);

    Hover(kWelkmoorMap, 1, true);
    ClickIcon(kWelkmoorMap, 1);
    EXPECT_EQ(u"puzzle 1", Text(ui + "name"));
    EXPECT_EQ(u"hint 1 at 0", Text(ui + "hint"));
    EXPECT_EQ(5u, Variable<uint32_t>(kCounter));
    EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(ui + "previous"));
    EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(ui + "next"));
    // The selected icon stays large when the cursor leaves it; clicking it
    // again counts nothing.
    Hover(kWelkmoorMap, 1, false);
    EXPECT_NEAR(1.5f * width, ai::WidgetGetWidth(ai::ResPtr((ui + "icon1").c_str())), 1e-6f);
    ClickIcon(kWelkmoorMap, 1);
    EXPECT_EQ(5u, Variable<uint32_t>(kCounter));

    // Level 2 behind the second warning: any other answer keeps level 0.
    Press(ui + "level2");
    EXPECT_EQ(5u, Variable<uint32_t>(kCounter));
    AnswerWarning(ui + "warn1", 1);
    EXPECT_EQ(0u, map.GetHintLevel());
    Press(ui + "level2");
    AnswerWarning(ui + "warn1", 2);
    EXPECT_EQ(2u, map.GetHintLevel());
    EXPECT_EQ(u"hint 1 at 2", Text(ui + "hint"));
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(ui + "level2"));
    // The current level's button counts its level; a lower one changes at
    // once and counts the new level.
    Press(ui + "level2");
    EXPECT_EQ(7u, Variable<uint32_t>(kCounter));
    Press(ui + "level0");
    EXPECT_EQ(0u, map.GetHintLevel());
    EXPECT_EQ(7u, Variable<uint32_t>(kCounter));

    // Another icon: the first shrinks back.
    Hover(kWelkmoorMap, 2, true);
    ClickIcon(kWelkmoorMap, 2);
    EXPECT_NEAR(width, ai::WidgetGetWidth(ai::ResPtr((ui + "icon1").c_str())), 1e-6f);
    EXPECT_EQ(u"hint 2 at 0", Text(ui + "hint"));
    EXPECT_EQ(8u, Variable<uint32_t>(kCounter));
}

TEST_F(HelpMapTest, TheIconListIsRebuiltAtEachActivation)
{
    oxa::test::DebuggerCapture quiet;
    Enter(kWelkmoorMap);
    Run(2);
    Enter(kGamePage);
    Run(2);
    Enter(kWelkmoorMap);
    Run(2);
    EXPECT_EQ(6u, Map(kWelkmoorMap).GetIcons().size());
}

TEST_F(HelpMapTest, MapLevelsShowTheirOwnIcons)
{
    oxa::test::DebuggerCapture quiet;
    Enter(kOstrelMap);
    Run(2);
    auto& map = Logic<ai::AiHelpMapOstrel>(std::string(kOstrelMap) + ".logic");
    const std::string ui = MapUi(kOstrelMap);
    const auto shown = [&](uint32_t i) { return ai::WidgetIsVisible(ai::ResPtr((ui + "icon" + std::to_string(i)).c_str())); };
    const struct {
        const char* button;
        std::vector<bool> icons;
    } levels[] = {{"map2", {true, true, false, false}}, {"map3", {false, false, true, true}},
                  {"map1", {false, false, false, false}}};
    for (const auto& level : levels) {
        EXPECT_TRUE(Press(ui + level.button).handled) << level.button;
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(level.icons[i], shown(i)) << level.button << " icon " << i;
        EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(ui + level.button));
    }
    // Changing the level clears the selection and the hint.
    Press(ui + "map2");
    ClickIcon(kOstrelMap, 0);
    EXPECT_EQ(u"puzzle 0", Text(ui + "name"));
    Press(ui + "map2");
    EXPECT_EQ(0u, map.GetSelectedIcon());
    Press(ui + "map3");
    EXPECT_EQ(ai::AiHelpMap::kNoIcon, map.GetSelectedIcon());
    EXPECT_EQ(u"", Text(ui + "name"));
    EXPECT_EQ(u"", Text(ui + "hint"));
    EXPECT_EQ(2u, map.GetMapLevel());
}

TEST_F(HelpMapTest, TheReadersAskForTheKeysInTheirOrder)
{
    for (const bool levels : {false, true}) {
        const ai_bench::KeyTable keys = HelpMapKeys("x", levels ? 4 : 6, levels);
        ai::AiHelpMapBellwarth bellwarth;
        ai::AiHelpMapOstrel ostrel;
        ai::Ai& map = levels ? static_cast<ai::Ai&>(ostrel) : bellwarth;
        ai_bench::KeyLog log;
        ReadInit(map, ai_bench::InitFile(keys).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys)) << levels;
    }
}

} // namespace
} // namespace ai_menu_test
