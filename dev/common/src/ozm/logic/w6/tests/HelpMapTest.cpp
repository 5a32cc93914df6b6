/*
 * Checks the help maps: how the game page leads to one, how icons and level buttons choose a hint,
 * and how hints add to a counter kept in a game variable. Tests either go through the game page
 * and its warnings or enter a map's node directly, then emit widget signals and compare texts,
 * button states and the map's logic. Both maps are described in SetUp, before a test can enter
 * them.
 */
#include "world/HelpMapBench.h"

#include <ozm_ai_w6/AiHelpMaps.h>

#include <ozm_aisdk/Geometry.h>

#include <string>
#include <vector>

namespace ai_menu_test {
namespace {

constexpr const char kWelkmoorMap[] = "w6_z06_n081";
constexpr const char kOstrelMap[] = "w6_z06_n084";
const std::string kCounter = ai::AiHelpMap::kHelpCounterVariable;

class HelpMapTest : public HelpMapBench {
protected:
    void SetUp() override
    {
        HelpMapBench::SetUp();
        // The first map has six icons and no map levels, the second four icons shared out over its
        // levels. The icon checks below rely on these counts.
        DescribeMap(kWelkmoorMap, "AiHelpMapWelkmoor", 6, false);
        DescribeMap(kOstrelMap, "AiHelpMapOstrel", 4, true);
    }
    ai::AiHelpMap& Map(const std::string& node) { return Logic<ai::AiHelpMap>(node + ".logic"); }
    static bool BuildingShown(const std::string& node, uint32_t i)
    {
        ai::ResPtr building((node + ".b" + std::to_string(i)).c_str());
        return ai::GeometryIsVisible(building);
    }
    static ClickResult ClickIcon(const std::string& node, uint32_t i) { return ClickRow(MapUi(node) + "icon" + std::to_string(i)); }
    // Emits the enter or leave signal itself, so no cursor position is involved. A test that
    // hovers an icon must also send the leave.
    static void Hover(const std::string& node, uint32_t i, bool enter)
    {
        ai::ResPtr icon((MapUi(node) + "icon" + std::to_string(i)).c_str());
        (enter ? ai::WidgetGetSignalEnter(icon) : ai::WidgetGetSignalLeave(icon)).Emit(icon.GetPtr());
    }
    void AnswerWarning(const std::string& popup, uint32_t button)
    {
        // The first runs let the popup come up before its button is pressed, the later ones let
        // the answer take effect. On the warnings button 2 goes ahead and button 1 changes
        // nothing; the notice without a game is closed with 2.
        Run(3);
        PressPopupButton(popup, button);
        Run(40);
    }

};

TEST_F(HelpMapTest, WithoutAGameTheGamePageShowsTheNoticeAndGoesNowhere)
{
    // No game yet: the notice, and no help map to go to.
    OpenPage(static_cast<ai::AiMenuManager::eMenu>(4));
    EXPECT_TRUE(Press(PageWidget(kGamePage, "help_button")).handled);
    // The button keeps its pressed look while the notice is up and must drop it once the notice is
    // answered.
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
    // The first warning is turned down, so the page must stay. The same warning is then raised
    // again from the button and accepted, which covers both ways in and both answers.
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
    // The game has only reached the first puzzle, so icon 0 alone counts as visited and building 0
    // alone is shown.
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
    // Measured before any hover, so that the factor of 1.5 is checked against the widget's own
    // width and a return to normal size can be recognised.
    const float width = ai::WidgetGetWidth(ai::ResPtr((ui + "icon1").c_str()));
    Hover(kWelkmoorMap, 1, true);
    EXPECT_NEAR(1.5f * width, ai::WidgetGetWidth(ai::ResPtr((ui + "icon1").c_str())), 1e-6f);
    Hover(kWelkmoorMap, 1, false);
    EXPECT_NEAR(width, ai::WidgetGetWidth(ai::ResPtr((ui + "icon1").c_str())), 1e-6f);

    Hover(kWelkmoorMap, 1, true);
    ClickIcon(kWelkmoorMap, 1);
    EXPECT_EQ(u"puzzle 1", Text(ui + "name"));
    EXPECT_EQ(u"hint 1 at 0", Text(ui + "hint"));
    // The first hint of an icon at level 0 brings the counter to 5. The checks below build on this
    // number.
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
    // Button 1 turns the warning down, so it has to come up again at the next press of level2.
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
    // The counter stood at 5 before level 2, and the presses of its button bring it to 7. Going
    // down to level 0 then adds 0, and the next icon at level 0 adds 1, which makes 8.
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
    // The second visit must still find 6 icons: a list that was filled again without being cleared
    // first would hold 12.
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
    // The buttons are pressed in this order, with map1 last, so that its empty row also proves
    // that the icons shown by map3 are hidden again.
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
    // Level map2 is already current, so this press changes nothing and icon 0 stays selected. The
    // press of map3 is a real change and clears it.
    Press(ui + "map2");
    EXPECT_EQ(0u, map.GetSelectedIcon());
    Press(ui + "map3");
    EXPECT_EQ(ai::AiHelpMap::kNoIcon, map.GetSelectedIcon());
    EXPECT_EQ(u"", Text(ui + "name"));
    EXPECT_EQ(u"", Text(ui + "hint"));
    // Map levels count from 0, so the button map3 stands for level 2.
    EXPECT_EQ(2u, map.GetMapLevel());
}

TEST_F(HelpMapTest, TheReadersAskForTheKeysInTheirOrder)
{
    // The keys depend on whether a map has levels, so one class of each kind is read against its
    // own table. Both maps are built in each pass, but only the one that fits is read.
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
