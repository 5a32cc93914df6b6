/*
 * Sets up a small world in which a help map can run: SetUp places the textures and variables,
 * registers the service that refers to them, adds the one puzzle node and runs a frame. A test
 * then calls DescribeMap, which hands the node table from MapTable to the world. HelpMapKeys and
 * MapTable each spell out the resource names, one as references and the other as definitions, so a
 * name changed in one must change in the other.
 */
#pragma once

// The bench of the help maps: the option pages' bench with the help-map
// service over 25 puzzles (each visited and completed through the variable
// "global.state.visited<i>"; puzzle 19 at the node "w1_z01_n010"), the
// hint counter, three icon textures, and DescribeMap for a map's node with
// its widgets, buildings, hints and names at the names of its key table.

#include "world/OptionsBench.h"

#include <ozm_ai_global/AiHelpMapManager.h>

#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/TextureResource.h>

#include <orvo_tools/TextureLoading.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ai_menu_test {

// Welkmoor's first puzzle is the game's puzzle 19, at this node.
constexpr const char kPuzzleNode[] = "w1_z01_n010";

// Ends in a dot, ready for a widget's name to follow.
inline std::string MapUi(const std::string& node) { return node + ".map_ui."; }

// Rows go member by member, not puzzle by puzzle: all icons, then all buildings, and so on. There
// are 17 fixed rows, 7 for each puzzle and 9 more with levels, so two puzzles with levels give 17
// + 14 + 9 = 40.
inline ai_bench::KeyTable HelpMapKeys(const std::string& node, uint32_t puzzles, bool levels)
{
    const std::string ui = MapUi(node);
    ai_bench::KeyTable keys = {{"m_back_button", "string", ui + "back"},
                               {"m_hint_description_widget", "string", ui + "hint"}};
    for (int i = 0; i < 3; ++i)
        keys.push_back({"m_hint_level_buttons[" + std::to_string(i) + "]", "string", ui + "level" + std::to_string(i)});
    for (int i = 0; i < 3; ++i)
        keys.push_back({"m_icons_texture[" + std::to_string(i) + "]", "string", "global.icon" + std::to_string(i)});
    // The panel has no resource here, yet its keys are written with the text "NULL", so they are
    // present in the table.
    Append(keys, {{"m_panel_background", "string", "NULL"}, {"m_panel_background_state", "string", "NULL"}});
    for (int i = 0; i < 2; ++i)
        keys.push_back({"m_warning_popup[" + std::to_string(i) + "]", "string", ui + "warn" + std::to_string(i)});
    Append(keys, {{"m_widgetTransitionFade.m_interpolator", "string", node + ".transition"},
                  {"m_widgetTransitionFade.m_topWidget", "string", ui + "top"},
                  {"m_previousPageWidget", "string", ui + "previous"},
                  {"m_nextPageWidget", "string", ui + "next"},
                  {"m_nameWidget", "string", ui + "name"}});
    // Appends at once, one row per puzzle. It holds references to locals of this function, so it
    // must not outlive the call.
    const auto each = [&](const std::string& key, const std::function<std::string(uint32_t)>& value) {
        for (uint32_t i = 0; i < puzzles; ++i)
            keys.push_back({key + "[" + std::to_string(i) + "]", "string", value(i)});
    };
    each("m_icons_button", [&](uint32_t i) { return ui + "icon" + std::to_string(i); });
    each("m_buildings_button", [&](uint32_t i) { return node + ".b" + std::to_string(i); });
    each("m_buildings_button_states", [&](uint32_t i) { return node + ".b" + std::to_string(i) + ".states.shown"; });
    // Both indexes are joined without a separator: puzzle 1, hint 2 is "t12", and puzzle 12, hint
    // 0 is "t120". The names stay distinct because the hint is always a single digit, the last
    // one.
    for (uint32_t i = 0; i < puzzles; ++i)
        for (uint32_t j = 0; j < 3; ++j)
            keys.push_back({"m_hintTexts[" + std::to_string(i) + "][" + std::to_string(j) + "]", "string",
                            node + ".t" + std::to_string(i) + std::to_string(j)});
    each("m_puzzleName", [&](uint32_t i) { return node + ".n" + std::to_string(i); });
    // These buttons and panels count from 1, "map1" to "map3", unlike the hint level buttons
    // above, "level0" to "level2".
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

class HelpMapBench : public OptionsBench {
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
        // The hint counter starts at 4, and the visited flags are given no value of their own.
        ContextTable variables("global");
        variables.Add("state.personality_test.player_personality_HelpMapHint", "variable", {{"type", "u32"}, {"value", "4"}});
        std::string service;
        for (int i = 0; i < 25; ++i) {
            variables.Add("state.visited" + std::to_string(i), "variable", {{"type", "bool"}});
            service += "m_puzzleVisitedRes[" + std::to_string(i) + "](string, global.state.visited" + std::to_string(i) + ")\n";
        }
        // A loop of its own, because the text goes array by array: all 25 visited entries stand
        // before the first completed one.
        for (int i = 0; i < 25; ++i)
            service += "m_puzzleCompletedRes[" + std::to_string(i) + "](string, global.state.visited" + std::to_string(i) + ")\n";
        // The reader takes its members in order: every one is written.
        const uint32_t puzzleNode[3] = {1, 1, 10};
        // This writes 25 x 17 x 3 = 1275 lines. All are 0 but the first slot of puzzle 19, whose
        // parts 1, 1 and 10 match the numbers in kPuzzleNode.
        for (uint32_t puzzle = 0; puzzle < 25; ++puzzle)
            for (uint32_t slot = 0; slot < 17; ++slot)
                for (uint32_t part = 0; part < 3; ++part)
                    service += "m_puzzleNode[" + std::to_string(puzzle) + "][" + std::to_string(slot) + "][" +
                               std::to_string(part) + "](u32, " +
                               std::to_string(puzzle == 19 && slot == 0 ? puzzleNode[part] : 0) + ")\n";
        // The count of 1 goes with the single slot filled above; the other puzzles have none.
        for (uint32_t puzzle = 0; puzzle < 25; ++puzzle)
            service += "m_puzzleNodeCount[" + std::to_string(puzzle) + "](u32, " + (puzzle == 19 ? "1" : "0") + ")\n";
        // Described before the service, whose text refers to these variables by name.
        Describe(variables);
        ai_logic_test::AddGlobalService(*this, ai::AiHelpMapManager::Create(), "help_map_manager", service);
        Describe(ContextTable(kPuzzleNode).Add("logic", "ai", {{"class", "BenchNode"}}));
        Run(1);
    }
    // The node of a map of `puzzles` puzzles, on three map levels or not,
    // its object read from its key table or from `init`.
    void DescribeMap(const std::string& node, const std::string& className, uint32_t puzzles, bool levels,
                     const std::optional<std::string>& init = std::nullopt)
    {
        Describe(MapTable(node, className, puzzles, levels, init));
    }
    // The map's node table, as DescribeMap writes it.
    static ContextTable MapTable(const std::string& node, const std::string& className, uint32_t puzzles, bool levels,
                                 const std::optional<std::string>& init = std::nullopt)
    {
        // The popups take the folder without the final dot that MapUi adds.
        const std::string folder = node + ".map_ui";
        std::string widgets = ButtonWidget("back") + TextWidget("hint") + TextWidget("name") + ButtonWidget("previous") +
                              ButtonWidget("next") + PopupWidgets("warn0", folder) + PopupWidgets("warn1", folder) +
                              "{top:widget2d position(vector2, 0, 0) width(f32, 1) height(f32, 1)}\n";
        // The two sets are numbered differently: i = 0 makes "level0" and "map1".
        for (int i = 0; i < 3; ++i)
            widgets += ButtonWidget("level" + std::to_string(i)) + ButtonWidget("map" + std::to_string(i + 1));
        ContextTable table(node);
        for (uint32_t i = 0; i < puzzles; ++i) {
            // Every icon gets the same place and size, so a test cannot tell them apart by where
            // they lie.
            widgets += "{icon" + std::to_string(i) + ":canvas position(vector2, 0.5, 0.5) width(f32, 0.08) height(f32, 0.04)}\n";
            table.Add("b" + std::to_string(i), "panel", {{"states", "shown:1"}});
            table.Add("n" + std::to_string(i), "text", {{"value", "puzzle " + std::to_string(i)}});
            // The text carries both indexes, for example "hint 1 at 2", so a shown hint tells
            // which entry it came from.
            for (int j = 0; j < 3; ++j)
                table.Add("t" + std::to_string(i) + std::to_string(j), "text",
                          {{"value", "hint " + std::to_string(i) + " at " + std::to_string(j)}});
        }
        // The three map panels and their buttons are defined even when `levels` is false; the flag
        // only decides whether the generated keys name them.
        for (int i = 1; i <= 3; ++i)
            table.Add("m" + std::to_string(i), "panel", {{"states", "shown:1"}});
        // A given `init` replaces the generated text entirely, and the optional tells an empty
        // text from none: an empty string gives a node without keys, nullopt the full key table.
        table.Add("map_ui", "widgets", {{"file", widgets}})
            .Add("transition", "interpolator", {{"duration", "100"}})
            .Add("logic", "ai",
                 {{"class", className},
                  {"init", init ? *init : ai_bench::InitFile(HelpMapKeys(node, puzzles, levels)).Text()}});
        return table;
    }

    // The texture resources are handed raw pointers, so these references keep the textures alive
    // for as long as the bench exists.
    oxa::RefPtr<orvo::Texture> m_Textures[3];
};

} // namespace ai_menu_test
