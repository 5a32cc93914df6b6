// The load and save pages over arbitrary save files: one to four fuzzed
// "*.ozms" files in the bench's "/save/" (the first one is the new-game
// file) go through the load page (the listing and its item texts, every
// preview, every selection, loading each), then through the save page with
// a fuzzed name pattern: the proposal against the listed names and an
// overwrite of the first of them.
//
// Input: the first byte's low two bits give the number of files less one,
// then the pattern's UTF-8 text up to the first zero byte, then the files
// as the menus' fuzz bench reads them (their trailers sealed).

#include "SaveFolderFuzzBench.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w6/AiLoadMenu.h>
#include <ozm_ai_w6/AiSaveMenu.h>

#include <ozm_aisdk/Text.h>

#include <ozm_tavik/Text.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class MenusFuzzBench : public ai_menu_test::SaveFolderFuzzBench {
public:
    void Play(const uint8_t* data, size_t size)
    {
        if (size == 0)
            return;
        const size_t files = 1 + (data[0] & 3u);
        size_t at = 1;
        std::string pattern;
        while (at < size && data[at] != 0)
            pattern.push_back(static_cast<char>(data[at++]));
        WriteSaveFiles(data, size, at + 1, files);
        Try([&] { Restart(false); });
        Try([&] { LoadPage(); });
        Try([&] { SavePage(pattern); });
        Leave();
    }

private:
    void LoadPage()
    {
        if (!Reach(ai_menu_test::kLoadPage, ai::AiMenuManager::MENU_LOAD))
            return;
        const std::string list = std::string(ai_menu_test::kLoadPage) + ".load_menu_ui.save_game_list";
        const std::string button = std::string(ai_menu_test::kLoadPage) + ".load_menu_ui.load_button";
        const size_t count = Logic<ai::AiLoadMenu>(std::string(ai_menu_test::kLoadPage) + ".logic").GetSaveList().size();
        for (size_t i = 0; i <= count; ++i) {
            if (CurrentNode() != ai_menu_test::kLoadPage && !Reach(ai_menu_test::kLoadPage, ai::AiMenuManager::MENU_LOAD))
                return;
            ai::ResPtr handle(list.c_str());
            ai::WidgetComboBoxGetSignalSelChange(handle).Emit(handle.GetPtr(), static_cast<uint32_t>(i));
            Press(button);
            Run(2);
        }
    }
    void SavePage(const std::string& pattern)
    {
        tavik::WideString text;
        tavik::Text::DecodeUtf8(pattern.c_str(), text);
        ai::ResPtr("global.prefix").Cast<tavik::Text>()->SetText(text);
        if (!Reach(ai_menu_test::kSavePage, ai::AiMenuManager::MENU_SAVE))
            return;
        const auto& page = Logic<ai::AiSaveMenu>(std::string(ai_menu_test::kSavePage) + ".logic");
        const std::string ui = std::string(ai_menu_test::kSavePage) + ".save_game_ui.";
        if (!page.GetSaveList().empty()) {
            const tavik::WideString name = page.GetSaveList().front().m_name;
            ai::WidgetTextSetText(ai::ResPtr((ui + "save_textbox").c_str()),
                                  reinterpret_cast<const uint16_t*>(name.c_str()));
        }
        Press(ui + "save_button");
        Run(3);
        PressPopupButton("shared.notice_ui.notice01", 2);
        Run(40);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MenusFuzzBench bench;
    bench.Play(data, size);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
