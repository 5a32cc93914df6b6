// The four option pages over an arbitrary options file: the input's bytes
// (their byte-sum trailer sealed, so that the reading gets past it) become
// "/save/options.ozmo", which the options service reads as at its first
// frame. Each page then activates with its sliders given rails and shows
// the options from its first frames, has every slider dragged through its
// knob to 0, 0.5 and 1 and released there and every switch toggled by its
// box and by its row, and OK leaves it.
//
// Checked: no slider stands at a position that is not a number and no
// slider text shows one; what the pages leave in the service writes an
// options file that reads back to the same options.

#include "ForgetInput.h"
#include "world/OptionsBench.h"
#include "world/RailedSliders.h"
#include "world/SealedFile.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <base/Exception.h>

#include <cmath>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using ai_menu_test::PageWidget;

struct Page {
    ai::AiMenuManager::eMenu menu;
    const char* node;
    std::vector<std::string> sliders;
    std::vector<std::string> boxes;
    std::vector<std::string> rows;
};

const Page kPages[] = {
    {static_cast<ai::AiMenuManager::eMenu>(3),
     ai_menu_test::kCursorPage,
     {"speed", "camera", "transparency"},
     {},
     {"transparency_row", "speed_row", "camera_row"}},
    {static_cast<ai::AiMenuManager::eMenu>(4), ai_menu_test::kGamePage, {}, {"zip_box", "subtitles_box"},
     {"zip_row", "subtitles_row"}},
    {static_cast<ai::AiMenuManager::eMenu>(5),
     ai_menu_test::kAudioPage,
     {"overall", "music", "frequency"},
     {"overall_box", "music_box"},
     {"row0", "row1", "row2"}},
    {static_cast<ai::AiMenuManager::eMenu>(6),
     ai_menu_test::kGraphicPage,
     {"brightness", "contrast", "gamma", "resolution"},
     {"dof_box", "water_box", "effects_box"},
     {"brightness_row", "contrast_row", "gamma_row", "resolution_row", "effects_row", "dof_row", "water_row"}},
};

class OptionsFileFuzzBench : public ai_menu_test::OptionsBench {
public:
    OptionsFileFuzzBench()
    {
        UseFuzzWindow();
        SetUp();
        ai_menu_test::DescribeSliderRails(*this);
        StartFuzzRun();
    }
    ~OptionsFileFuzzBench() override { TearDown(); }
    OptionsFileFuzzBench(const OptionsFileFuzzBench&) = delete;
    OptionsFileFuzzBench& operator=(const OptionsFileFuzzBench&) = delete;

    void Play(const uint8_t* data, size_t size)
    {
        std::string bytes(reinterpret_cast<const char*>(data), size);
        ai_logic_test::Reseal(bytes);
        SaveFolder().WriteText("options.ozmo", bytes);
        FirstFrame();
        for (const Page& page : kPages) {
            try {
                Visit(page);
            } catch (const oxa::Exception&) {
            }
        }
        const std::string written = Options().BuildOptionsFile();
        SaveFolder().WriteText("options.ozmo", written);
        if (!Options().LoadOptions() || Options().BuildOptionsFile() != written)
            std::abort(); // what the pages left does not read back
        ai_menu_test::EndInput(*this, m_Capture);
    }

private:
    void TestBody() override {}

    // What the service does at its first frame, so that every input starts
    // from this start's defaults and its own file.
    void FirstFrame()
    {
        ai::AiOptionsManager& options = Options();
        options.EnableOptionApply(false);
        options.DefaultCursorOptions();
        options.DefaultSoundOptions();
        options.DefaultGameOptions();
        options.DefaultGraphicsOptions(false);
        options.LoadOptions();
        options.CheckForOptionReset();
        options.EnableOptionApply(true);
        options.ApplyOptionsValues();
    }

    void Visit(const Page& page)
    {
        Menus().LoadMenuA(page.menu);
        for (int i = 0; i < 40 && CurrentNode() != page.node; ++i)
            Bench::Step();
        if (CurrentNode() != page.node)
            return;
        // The controls show the options from the first or second frame.
        ai_menu_test::GiveSliderRails(page.node, page.sliders);
        Run(3);
        Check(page);
        for (const std::string& slider : page.sliders) {
            for (const float position : {0.0f, 0.5f, 1.0f}) {
                ai_bench::DragSlider(*this, PageWidget(page.node, slider), position);
                Check(page);
            }
        }
        for (const std::string& box : page.boxes)
            ClickDirect(std::string(page.node) + "." + box);
        for (const std::string& row : page.rows)
            ClickRow(PageWidget(page.node, row));
        Step();
        Press(PageWidget(page.node, "ok"));
        Run(3);
    }

    static void Check(const Page& page)
    {
        for (const std::string& slider : page.sliders) {
            if (std::isnan(ai_bench::SliderPosition(PageWidget(page.node, slider))))
                std::abort(); // a value that is no number reached the slider
            const std::u16string text = Text(PageWidget(page.node, slider + "_text"));
            for (const char16_t* bad : {u"nan", u"NaN", u"inf", u"INF"})
                if (text.find(bad) != std::u16string::npos)
                    std::abort(); // a value that is no number reached the text
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static OptionsFileFuzzBench bench;
    bench.Play(data, size);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
