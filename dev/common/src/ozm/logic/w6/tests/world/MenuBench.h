#pragma once

// The bench of the menu pages: the standard global context with the popup
// handler and its error dialog, the menu sounds and the save-name pattern;
// the shared notices (popups 01, 05 and 06 with their buttons 1 to 3); the
// main menu, save, load and credits nodes with their widgets at the
// classes' default names; and a new-game file whose game starts at the
// bench node "w6_z01_n030".

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w6/Init.h>

#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiPopupContextualHandler.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include "world/GlobalServices.h"

#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InputEvents.h>

#include <orvo_tools/TextureLoading.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_menu_test {

using ai_bench::Attributes;
using ai_bench::ContextTable;

constexpr const char kNewGameNode[] = "w6_z01_n030";
constexpr const char kMainMenu[] = "w6_z06_n011";
constexpr const char kSavePage[] = "w6_z06_n021";
constexpr const char kLoadPage[] = "w6_z06_n031";
constexpr const char kCreditsPage[] = "w6_z06_n091";

inline std::string ButtonWidget(const std::string& name)
{
    return "{" + name + ":button position(vector2, 0.1, 0.1) width(f32, 0.1) height(f32, 0.1)}\n";
}

// A popup `name` whose buttons 1 to 3 are widgets "<name>_1" to "_3" of the
// same file, found under `folder` ("shared.notice_ui").
inline std::string PopupWidgets(const std::string& name, const std::string& folder)
{
    std::string text;
    for (int i = 1; i <= 3; ++i)
        text += ButtonWidget(name + "_" + std::to_string(i));
    return text + "{" + name + ":popup position(vector2, 0, 0) width(f32, 1) height(f32, 1)\n"
                  "  window(string, " + folder + "." + name + ") first(string, " + folder + "." + name +
           "_1) second(string, " + folder + "." + name + "_2)\n  third(string, " + folder + "." + name + "_3)}\n";
}

inline std::string CanvasWidget(const std::string& name) { return "{" + name + ":canvas}\n"; }

// A list box or combo box with its arrows and scroll bar (buttons of the
// same file) and, for a combo box, its text box.
inline std::string ListWidget(const std::string& kind, const std::string& name, const std::string& folder)
{
    std::string text = ButtonWidget(name + "_up") + ButtonWidget(name + "_down") + ButtonWidget(name + "_scroll");
    text += "{" + name + "_box:text_widget position(vector2, 0, 0) width(f32, 0.5) height(f32, 0.1)}\n";
    text += "{" + name + ":" + kind + " position(vector2, 0.1, 0.4) width(f32, 0.5) height(f32, 0.3)\n"
            "  font(string, none) size(f32, 0.05) colour(vector3, 1, 1, 1) row(f32, 0.1)\n"
            "  up(string, " + folder + "." + name + "_up) down(string, " + folder + "." + name + "_down)\n"
            "  rail(string, NULL) scroll(string, " + folder + "." + name + "_scroll) thumb(string, NULL)\n"
            "  delete(string, NULL)";
    if (kind == "combobox")
        text += " box(string, " + folder + "." + name + "_box)";
    return text + "}\n";
}

// The classes' init keys in their reading order, with the bench's names.
inline ai_bench::KeyTable MainMenuKeys()
{
    const std::string ui = std::string(kMainMenu) + ".main_menu_ui.";
    return {{"m_saveGameButton", "string", ui + "savegame_button"},
            {"m_loadGameButton", "string", ui + "loadgame_button"},
            {"m_resumeGameButton", "string", ui + "resumegame_button"},
            {"m_newGameButton", "string", ui + "newgame_button"},
            {"m_optionsButton", "string", ui + "options_button"},
            {"m_quitButton", "string", ui + "quit_button"},
            {"m_creditsButton", "string", ui + "credits_button"},
            {"m_quitPopup", "string", ui + "quit_popup"},
            {"m_background", "string", "NULL"},
            {"m_background_state", "string", "NULL"},
            {"m_saveGameNode.m_world", "u32", "6"},
            {"m_saveGameNode.m_zone", "u32", "6"},
            {"m_saveGameNode.m_node", "u32", "21"},
            {"m_loadGameNode.m_world", "u32", "6"},
            {"m_loadGameNode.m_zone", "u32", "6"},
            {"m_loadGameNode.m_node", "u32", "31"},
            {"m_fade_interpolator", "string", std::string(kMainMenu) + ".fade"},
            {"m_black_canvas", "string", ui + "black"},
            {"m_saveFirstPopup", "string", "shared.notice_ui.notice06"},
            {"m_widgetTransitionFade.m_interpolator", "string", std::string(kMainMenu) + ".transition"},
            {"m_widgetTransitionFade.m_topWidget", "string", ui + "top"}};
}

inline ai_bench::KeyTable SaveMenuKeys()
{
    const std::string ui = std::string(kSavePage) + ".save_game_ui.";
    return {{"m_backButton", "string", ui + "back_button"},
            {"m_deleteButton", "string", ui + "delete_button"},
            {"m_preview", "string", ui + "preview"},
            {"m_saveButton", "string", ui + "save_button"},
            {"save_game_list", "string", ui + "save_listbox"},
            {"save_name_box", "string", ui + "save_textbox"},
            {"m_overwritePopup", "string", "shared.notice_ui.notice01"},
            {"m_deletePopup", "string", "shared.notice_ui.notice05"},
            {"m_savenameprefix", "string", "global.prefix"}};
}

inline ai_bench::KeyTable LoadMenuKeys()
{
    const std::string ui = std::string(kLoadPage) + ".load_menu_ui.";
    return {{"m_backButton", "string", ui + "back_button"},
            {"m_deleteButton", "string", ui + "delete_button"},
            {"m_preview", "string", ui + "preview"},
            {"m_loadButton", "string", ui + "load_button"},
            {"save_game_list", "string", ui + "save_game_list"},
            {"m_deletePopup", "string", "shared.notice_ui.notice05"},
            {"m_saveFirstPopup", "string", "shared.notice_ui.notice06"}};
}

class MenuBench : public ai_bench::Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        ai_bench::MakeStandardGlobal(*this, kNewGameNode);
        ai::InitAi_w6();
        Describe(ContextTable("global")
                     .Add("err", "widgets",
                          {{"file", PopupWidgets("io_error", "global.err") +
                                        "{io_text:text_widget position(vector2, 0, 0) width(f32, 1) height(f32, 0.1)}\n" +
                                        CanvasWidget("io_canvas")}})
                     .Add("state.progress", "variable", {{"type", "u32"}})
                     .Add("prefix", "text", {{"value", "Game %d"}})
                     .Add("select", "sound")
                     .Add("delete", "sound"));
        Describe(ContextTable("shared").Add(
            "notice_ui", "widgets",
            {{"file", PopupWidgets("notice01", "shared.notice_ui") + PopupWidgets("notice05", "shared.notice_ui") +
                          PopupWidgets("notice06", "shared.notice_ui")}}));
        // Its messages are the texts "global.err.m<i>", "error <i>".
        std::string popups = "m_errorDialog(string, global.err.io_error)\n"
                             "m_errorDialogTestWidget(string, global.err.io_text)\n";
        ContextTable messages("global");
        for (int i = 0; i < 11; ++i) {
            popups += "m_errorMessages[" + std::to_string(i) + "](string, global.m" + std::to_string(i) + ")\n";
            messages.Add("m" + std::to_string(i), "text", {{"value", "error " + std::to_string(i)}});
        }
        Describe(messages);
        popups += "m_errorBackgroundCanvas(string, global.err.io_canvas)\n"
                  "m_errorBackgroundTextureName(string, /gamedata/none.bin)\n"
                  "m_mouseOverSound(string, NULL)\nm_mouseSelectReset(string, NULL)\n"
                  "m_mouseSelectCancel(string, NULL)\nm_mouseSelectDelete(string, global.delete)\n"
                  "m_mouseSelect(string, global.select)\n";
        ai_logic_test::AddGlobalService(*this, ai::AiPopupContextualHandler::Create(), "popup_handler", popups);
        DescribeMenus();
        MakeNewGameFile();
        GetJournal().Take();
    }

    // A fuzz run's bench, once made: nothing reads the back ends' call logs,
    // and the nodes' files stay parsed until the bench writes them again.
    void StartFuzzRun()
    {
        KeepNoCallLogs();
        KeepNodeFilesParsed();
    }

    ai::AiMenuManager& Menus() { return ai::AiMenuManager::GetInstance(); }
    ai::AiSaveGame& Saves() { return ai::AiSaveGame::GetInstance(); }
    ai::AiUserControls& Controls() { return ai::AiUserControls::GetInstance(); }

    // The pages at their menu nodes, each with its logic object "logic"
    // read from `init` (empty: every default); the main menu's scenery
    // "layer_default" is left out when `scenery` is false.
    void DescribeMainMenu(const std::string& init = "", bool scenery = true)
    {
        const std::string ui = std::string(kMainMenu) + ".main_menu_ui";
        std::string widgets;
        for (const char* button : {"savegame_button", "loadgame_button", "resumegame_button", "newgame_button",
                                   "options_button", "quit_button", "credits_button"})
            widgets += ButtonWidget(button);
        widgets += PopupWidgets("quit_popup", ui) + CanvasWidget("black") +
                   "{top:widget2d position(vector2, 0, 0) width(f32, 1) height(f32, 1)}\n";
        ContextTable menu(kMainMenu);
        menu.Add("main_menu_ui", "widgets", {{"file", widgets}})
            .Add("fade", "interpolator", {{"duration", "100"}})
            .Add("transition", "interpolator", {{"duration", "100"}});
        if (scenery)
            menu.Add("layer_default", "geometry");
        menu.Add("logic", "ai",
                 {{"class", "AiMainMenu"}, {"init", init.empty() ? ai_bench::InitFile(MainMenuKeys()).Text() : init}});
        Describe(menu);
    }
    void DescribeMenus()
    {
        DescribeMainMenu();
        const std::string save = std::string(kSavePage) + ".save_game_ui";
        Describe(ContextTable(kSavePage)
                     .Add("save_game_ui", "widgets",
                          {{"file", ButtonWidget("back_button") + ButtonWidget("delete_button") + ButtonWidget("save_button") +
                                        CanvasWidget("preview") + ListWidget("listbox", "save_listbox", save) +
                                        "{save_textbox:text_widget position(vector2, 0, 0) width(f32, 0.5) "
                                        "height(f32, 0.1)}\n"}})
                     .Add("logic", "ai",
                          {{"class", "AiSaveMenu"}, {"init", ai_bench::InitFile(SaveMenuKeys()).Text()}}));
        const std::string load = std::string(kLoadPage) + ".load_menu_ui";
        Describe(ContextTable(kLoadPage)
                     .Add("load_menu_ui", "widgets",
                          {{"file", ButtonWidget("back_button") + ButtonWidget("delete_button") + ButtonWidget("load_button") +
                                        CanvasWidget("preview") + ListWidget("combobox", "save_game_list", load)}})
                     .Add("logic", "ai",
                          {{"class", "AiLoadMenu"}, {"init", ai_bench::InitFile(LoadMenuKeys()).Text()}}));
        Describe(ContextTable(kCreditsPage)
                     .Add("credits_menu_ui", "widgets",
                          {{"file", "{main_credits:credits position(vector2, 0, 0) width(f32, 1) height(f32, 1) "
                                    "count(u32, 0)}\n"}})
                     .Add("logic", "ai", {{"class", "AiCreditsMenu"}}));
    }

    // "/save/default.ozms": a game that starts at the new-game node.
    void MakeNewGameFile()
    {
        Enter(kNewGameNode);
        Menus().GetNodeInfo();
        ASSERT_EQ(ai::IO_ERROR_NONE, Saves().Save(Saves().GetNewGameName().c_str(), tavik::WideString(u"new")));
    }

    // Goes to the page as the menu manager does, until its node is current.
    void Open(ai::AiMenuManager::eMenu page)
    {
        Menus().LoadMenuA(page);
        ASSERT_TRUE(RunUntil([&] { return CurrentNode() == ai_bench::kMenuPages[page]; }, 30));
        Run(2);
    }
    // From the game at `node`, the menu key: the game is in progress and
    // has moved on since it started (a state changed, its save point taken),
    // the main menu opens.
    void OpenMenusFromGame(const char* node = kNewGameNode)
    {
        Enter(node);
        Run(2);
        MakeProgress();
        FreeInput();
        Key(ai::INPUT_CATEGORY_ALWAYS, 72);
        oxa::RefPtr<orvo::Texture> picture(orvo_tools::CreateDiffuseTexture(8, 0));
        ai::AfxGrabGetSignalGrab().Emit(picture.Get());
        ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kMainMenu; }, 30));
        Run(2);
    }

    // A state of the game changed as a node's logic changes it, with its
    // save point.
    void MakeProgress()
    {
        const ai::ResPtr progress("global.state.progress");
        uint32_t value = 0;
        ai::VariableGetValue(progress, value);
        ai::VariableSetValue(progress, value + 1);
        Saves().UpdateSavePoint();
    }
    // A button pressed as the widget signals it.
    static ClickResult Press(const std::string& button)
    {
        ClickResult result;
        ai::ResPtr handle(button.c_str());
        ai::WidgetButtonGetSignalPress(handle).Emit(handle.GetPtr(), result.handled, result.stop);
        return result;
    }
    static int32_t State(const std::string& button)
    {
        return static_cast<int32_t>(ai::WidgetButtonGetState(ai::ResPtr(button.c_str())));
    }
    // A popup's answer, once it has faded.
    void Answer(const std::string& popup, uint32_t button)
    {
        Run(3);
        PressPopupButton(popup, button);
        Run(40);
    }
    // The player picks a row: the list box selects it and tells its
    // listeners, as a click on the row does.
    static void Choose(const std::string& list, uint32_t index)
    {
        SelectListRow(list, index);
        ai::ResPtr handle(list.c_str());
        ai::WidgetListBoxGetSignalSelChange(handle).Emit(handle.GetPtr(), index);
    }
    static bool Exited() { return tavik::Engine::GetSingletonInstance()->IsExited(); }
    static bool ErrorShown() { return ai::AiPopupContextualHandler::GetInstance().IsErrorShown(); }
};

} // namespace ai_menu_test
