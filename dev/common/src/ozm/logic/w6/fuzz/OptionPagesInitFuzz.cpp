// The init files of the option pages and help maps over arbitrary bytes:
// the first byte picks one of the eight classes (the cursor, game, audio
// and graphics pages, the four worlds' help maps), the rest is split by the
// bench's fuzz harness into the object's init file and a script. The page's
// node is written with its widgets at the names of its key table and the
// object read from the fuzzed file; the page is opened, the script plays
// (frames; presses of the page's buttons and clicks of its rows, boxes and
// icons; slider moves and releases; answers to its popups), and the node is
// left, so that the object is deactivated and destroyed.

#include "ForgetInput.h"
#include "world/HelpMapBench.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <base/Exception.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using ai_bench::FuzzStep;

struct PageClass {
    const char* className;
    const char* node;
    int menu;         // the menu page, or -1 for a help map entered as a node
    uint32_t puzzles; // a help map's
    bool levels;      // a help map on three map levels
    std::vector<std::string> buttons;
    std::vector<std::string> clicked;
    std::vector<std::string> sliders;
    std::vector<std::string> popups;
};

const std::vector<std::string> kFrameButtons = {"ok", "default", "cursor_tab", "graphic_tab", "game_tab", "sound_tab"};

std::vector<std::string> With(std::vector<std::string> list, const std::vector<std::string>& more)
{
    list.insert(list.end(), more.begin(), more.end());
    return list;
}

const std::vector<std::string> kMapButtons = {"back", "level0", "level1", "level2", "map1", "map2", "map3",
                                              "previous", "next"};
const std::vector<std::string> kMapIcons = {"icon0", "icon1", "icon2", "icon3", "icon4", "icon5", "icon6",
                                            "icon7", "icon8"};

const PageClass kClasses[] = {
    {"AiCursorMenu", ai_menu_test::kCursorPage, 3, 0, false,
     With(kFrameButtons, {"left", "right", "colour0", "colour4", "colour8"}),
     {"transparency_row", "speed_row", "camera_row"}, {"speed", "camera", "transparency"},
     {ai_menu_test::kNotice}},
    {"AiGameMenu", ai_menu_test::kGamePage, 4, 0, false, With(kFrameButtons, {"help_button"}),
     {"zip_row", "subtitles_row", "help_row", ".zip_box", ".subtitles_box"}, {},
     {ai_menu_test::kNotice, "w6_z06_n051.options_ui.warning", "w6_z06_n051.options_ui.nogame"}},
    {"AiAudioMenu", ai_menu_test::kAudioPage, 5, 0, false, kFrameButtons,
     {"row0", "row1", "row2", ".overall_box", ".music_box"}, {"overall", "music", "frequency"},
     {ai_menu_test::kNotice}},
    {"AiGraphicMenu", ai_menu_test::kGraphicPage, 6, 0, false,
     With(kFrameButtons, {"brightness_scroll", "contrast_scroll", "gamma_scroll"}),
     {"brightness_row", "contrast_row", "gamma_row", "resolution_row", "effects_row", "dof_row", "water_row",
      ".dof_box", ".water_box", ".effects_box"},
     {"brightness", "contrast", "gamma", "resolution"}, {ai_menu_test::kNotice}},
    {"AiHelpMapBellwarth", "w6_z06_n082", -1, 6, false, kMapButtons, kMapIcons, {}, {}},
    {"AiHelpMapWelkmoor", "w6_z06_n081", -1, 6, false, kMapButtons, kMapIcons, {}, {}},
    {"AiHelpMapQuellis", "w6_z06_n083", -1, 9, false, kMapButtons, kMapIcons, {}, {}},
    {"AiHelpMapOstrel", "w6_z06_n084", -1, 4, true, kMapButtons, kMapIcons, {}, {}},
};

constexpr size_t kClassCount = sizeof kClasses / sizeof kClasses[0];
constexpr size_t kMaxSteps = 64;

class PageInitFuzzBench : public ai_menu_test::HelpMapBench {
public:
    PageInitFuzzBench()
    {
        UseFuzzWindow();
        SetUp();
        StartFuzzRun();
    }
    ~PageInitFuzzBench() override { TearDown(); }
    PageInitFuzzBench(const PageInitFuzzBench&) = delete;
    PageInitFuzzBench& operator=(const PageInitFuzzBench&) = delete;

    void Play(const uint8_t* data, size_t size)
    {
        if (size == 0)
            return;
        const PageClass& page = kClasses[data[0] % kClassCount];
        const ai_bench::FuzzInput input = ai_bench::SplitFuzzInput(data + 1, size - 1, kMaxSteps);
        try {
            Open(page, input.init);
            for (const FuzzStep& step : input.steps)
                Play(page, step);
        } catch (const oxa::Exception&) {
        }
        ai_menu_test::EndInput(*this, m_Capture);
        // A page's tabs lead to the other pages, which every input finds
        // with their own init files: the page gets its own back. A map is
        // entered only by the inputs that write it.
        if (page.menu < 0)
            ForgetInit(page.node, page.className, "logic");
        else
            WriteInit(page.node, page.className, "logic", ai_bench::InitFile(ai_menu_test::PageKeys(page.node)).Text());
    }

private:
    void TestBody() override {}

    std::string Ui(const PageClass& page) const
    {
        return std::string(page.node) + (page.menu < 0 ? ".map_ui." : ".options_ui.");
    }

    void Open(const PageClass& page, const std::string& init)
    {
        // Only the object's init file is written again: the node's other
        // files stay as the bench (or the map's first input) wrote them.
        if (page.menu < 0) {
            DescribeWithInit(MapTable(page.node, page.className, page.puzzles, page.levels, ""), page.className, "logic",
                             init);
            Enter(page.node);
        } else {
            WriteInit(page.node, page.className, "logic", init);
            Menus().LoadMenuA(static_cast<ai::AiMenuManager::eMenu>(page.menu));
            for (int i = 0; i < 40 && CurrentNode() != page.node; ++i)
                Bench::Step();
        }
        Run(2);
    }

    void Play(const PageClass& page, const FuzzStep& step)
    {
        const uint8_t argument = step.argument;
        switch (step.kind) {
        case FuzzStep::FRAME:
            Bench::Step(1u + argument % 100u);
            break;
        case FuzzStep::CLICK:
            // Even arguments press a button, odd ones click a row, box or
            // icon (a name starting with "." is a geometry of the node).
            if (argument % 2 == 0 && !page.buttons.empty()) {
                Press(Ui(page) + page.buttons[argument / 2 % page.buttons.size()]);
            } else if (!page.clicked.empty()) {
                const std::string& name = page.clicked[argument / 2 % page.clicked.size()];
                if (name[0] == '.')
                    ClickDirect(page.node + name);
                else
                    ClickRow(Ui(page) + name);
            }
            break;
        case FuzzStep::DRAG:
            if (!page.sliders.empty()) {
                const std::string slider = Ui(page) + page.sliders[argument % page.sliders.size()];
                const float position = static_cast<float>(argument) / 255.0f;
                Move(slider, position);
                if (argument & 1u)
                    Release(slider, position);
            }
            break;
        default: {
            // The popups the page may have up, or a help map's warnings.
            std::vector<std::string> popups = page.popups;
            if (page.menu < 0)
                popups = {Ui(page) + "warn0", Ui(page) + "warn1"};
            if (!popups.empty())
                PressPopupButton(popups[argument % popups.size()], 1u + argument / 8u % 3u);
            break;
        }
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PageInitFuzzBench bench;
    bench.Play(data, size);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
