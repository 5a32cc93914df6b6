// The load page over arbitrary save files, sealed so that they are listed:
// one to four fuzzed "*.ozms" files in the bench's "/save/" (the first one
// the new-game file, which the page never lists). The page lists them with
// their item texts (any stored date), shows every preview by selecting each
// row and one past the end, and loads each entry; one that loads is played
// into and the page opened again. With unsaved progress, every load first
// meets the save-first popup, which the input answers. Afterwards the main
// menu starts a new game from the fuzzed new-game file.
//
// Checked: the page lists no more than the files it may list; nothing the
// page does without its delete popup removes or changes a file.
//
// Input: the first byte's low two bits give the number of files less one,
// bit 2 leaves the game unsaved, bits 3 and 4 the save-first answer (0 to
// 3); then the files as the menus' fuzz bench reads them.

#include "SaveFolderFuzzBench.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w6/AiLoadMenu.h>

#include <ozm_aisdk/Widget.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace {

using ai_menu_test::kLoadPage;
using ai_menu_test::kMainMenu;

const std::string kUi = std::string(kLoadPage) + ".load_menu_ui.";

class LoadPageFuzzBench : public ai_menu_test::SaveFolderFuzzBench {
public:
    void Play(const uint8_t* data, size_t size)
    {
        if (size == 0)
            return;
        const size_t files = 1 + (data[0] & 3u);
        m_Unsaved = (data[0] & 4u) != 0;
        m_Answer = (data[0] >> 3) & 3u;
        WriteSaveFiles(data, size, 1, files);
        const std::map<std::string, std::string> before = SaveFiles();
        Try([&] { LoadEach(files - 1); });
        if (SaveFiles() != before)
            std::abort(); // the page removed or changed a save on its own
        Try([&] { NewGame(); });
        Leave();
    }

private:
    void LoadEach(size_t listable)
    {
        Restart(m_Unsaved);
        if (!Reach(kLoadPage, ai::AiMenuManager::MENU_LOAD))
            return;
        const size_t count = Page().GetSaveList().size();
        if (count > listable)
            std::abort(); // listed what is no save of the player's
        for (size_t i = 0; i <= count; ++i)
            Select(static_cast<uint32_t>(i));
        // Each entry once: the first one not tried yet, whether the page
        // was left for the game or the entry dropped after a refusal.
        std::set<std::string> tried;
        for (size_t tries = 0; tries < listable; ++tries) {
            uint32_t index = 0;
            for (const auto& save : Page().GetSaveList()) {
                if (!tried.count(save.m_fileName.c_str()))
                    break;
                ++index;
            }
            if (index == Page().GetSaveList().size())
                return;
            tried.insert(std::next(Page().GetSaveList().begin(), index)->m_fileName.c_str());
            Select(index);
            Press(kUi + "load_button");
            Run(3);
            if (m_Unsaved) {
                PressPopupButton("shared.notice_ui.notice06", m_Answer);
                Run(3);
            }
            // A load that is taken leaves the page behind its fade; a
            // refused one shows its error, which the player closes.
            for (int i = 0; i < 200 && CurrentNode() == kLoadPage && !ErrorShown(); ++i)
                Bench::Step();
            if (ErrorShown()) {
                PressPopupButton("global.err.io_error", 1);
                Run(3);
            }
            if (CurrentNode() != kLoadPage) {
                Restart(m_Unsaved);
                if (!Reach(kLoadPage, ai::AiMenuManager::MENU_LOAD))
                    return;
            }
        }
    }

    void NewGame()
    {
        if (!Reach(kMainMenu, ai::AiMenuManager::MENU_MAIN))
            return;
        Press(std::string(kMainMenu) + ".main_menu_ui.newgame_button");
        Run(40);
    }

    ai::AiLoadMenu& Page() { return Logic<ai::AiLoadMenu>(std::string(kLoadPage) + ".logic"); }
    static void Select(uint32_t index)
    {
        ai::ResPtr list((kUi + "save_game_list").c_str());
        ai::WidgetComboBoxGetSignalSelChange(list).Emit(list.GetPtr(), index);
    }

    bool m_Unsaved = false;
    uint32_t m_Answer = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static LoadPageFuzzBench bench;
    bench.Play(data, size);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
