// The load and save pages over arbitrary save files: one to four fuzzed
// "*.ozms" files in the bench's "/save/" (the first one is the new-game
// file) go through the load page (the listing and its item texts, every
// preview, every selection, loading each), then through the save page with
// a fuzzed name pattern: the proposal against the listed names and an
// overwrite of the first of them.
//
// Input: the first byte's low two bits give the number of files less one,
// then the pattern's UTF-8 text up to the first zero byte, then each file:
// two bytes of length (little-endian) and that many bytes, the last file
// taking what is left.

#include "world/MenuBench.h"

#include <ozm_ai_w6/AiLoadMenu.h>
#include <ozm_ai_w6/AiSaveMenu.h>

#include <ozm_aisdk/Text.h>

#include <ozm_tavik/Text.h>

#include <base/Exception.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxFileBytes = 1 << 16;

class MenusFuzzBench : public ai_menu_test::MenuBench {
public:
    MenusFuzzBench() { SetUp(); }
    ~MenusFuzzBench() override { TearDown(); }

    void Play(const uint8_t* data, size_t size)
    {
        if (size == 0)
            return;
        const size_t files = 1 + (data[0] & 3u);
        size_t at = 1;
        std::string pattern;
        while (at < size && data[at] != 0)
            pattern.push_back(static_cast<char>(data[at++]));
        ++at;
        Clear();
        for (size_t i = 0; i < files; ++i) {
            size_t length = size > at ? size - at : 0;
            if (i + 1 < files) {
                length = at + 2 <= size ? (data[at] | (data[at + 1] << 8)) : 0;
                at = at + 2 <= size ? at + 2 : size;
                length = std::min(length, size - at);
            }
            length = std::min(length, kMaxFileBytes);
            const std::string name = i == 0 ? Saves().GetNewGameName().c_str() : "f" + std::to_string(i) + ".ozms";
            SaveFolder().WriteText(name, std::string(reinterpret_cast<const char*>(data + at), length));
            at += length;
        }
        Try([&] { LoadPage(); });
        Try([&] { SavePage(pattern); });
        Try([&] { Leave(); });
    }

private:
    void TestBody() override {}

    template <class Step>
    static void Try(Step step)
    {
        try {
            step();
        } catch (const oxa::Exception&) {
        }
    }

    void Clear()
    {
        for (const auto& entry : std::filesystem::directory_iterator(SaveFolder().Native()))
            if (entry.is_regular_file())
                std::filesystem::remove(entry.path());
    }
    bool Reach(const char* node, ai::AiMenuManager::eMenu page)
    {
        Menus().LoadMenuA(page);
        for (int i = 0; i < 40 && CurrentNode() != node; ++i)
            Bench::Step();
        Bench::Step();
        return CurrentNode() == node;
    }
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
    void Leave()
    {
        Enter(ai_menu_test::kNewGameNode);
        Bench::Step();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MenusFuzzBench bench;
    bench.Play(data, size);
    return 0;
}
