// The options' part of the walk, played in this process from the gallery
// as the sluice's part left it: the in-game menu's options open on the game
// page, where the player ticks the quick travel's and the subtitles' boxes;
// the graphics page, whose sliders he drags (the resolution's there and
// back) and whose boxes he ticks; the audio page, whose three sliders he
// drags and whose two boxes he ticks; the cursor page, whose three sliders
// he drags (the cursor's speed by a little, for the quit's moves after it);
// "OK" leads back to the menu, whose "Save" opens the save page, where the
// player drags its list's scroll bar down and back up; "Back" and "Resume"
// give the game back. The options file the game writes at the quit keeps
// what the pages set, and a new start of the game program on the same save
// folder reads it back and keeps it.

#include "DemoWalk.h"
#include "ProgramRun.h"

#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_tavik/ListBox.h>
#include <ozm_tavik/Slider.h>

#include <test_support/BuildPaths.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace {

using namespace demo_test;
using OptionsWalkTest = DemoWalk;

const uint32_t kOptionsStart = WalkBlockStart("options");
const uint32_t kOptionsEnd = WalkBlockStart("quit");

// The depth of field's option, which only the graphics page sets.
struct DepthOfField : ai::AiOptionsManager {
    static bool Available(const ai::AiOptionsManager& options) { return (options.*&DepthOfField::GetDOFAvailable)(); }
    static bool Enabled(const ai::AiOptionsManager& options) { return (options.*&DepthOfField::GetDOFEnable)(); }
};

// The options of the manager the pages set, as numbers (the depth of
// field's, the brightness, the contrast and the gamma where the renderer
// has them).
std::map<std::string, float> Values(const ai::AiOptionsManager& options)
{
    std::map<std::string, float> values{{"cursor speed", options.GetCursorSpeed()},
            {"camera speed", options.GetCameraSpeed()},
            {"cursor transparency", options.GetCursorTransparency()},
            {"overall volume", options.GetOverallVolume()},
            {"music volume", options.GetMusicVolume()},
            {"music frequency", options.GetFrequencyOfMusic()},
            {"sound", options.GetOverallSoundEnable() ? 1.0f : 0.0f},
            {"music", options.GetMusicEnable() ? 1.0f : 0.0f},
            {"subtitles", options.GetSubtitlesEnable() ? 1.0f : 0.0f},
            {"quick travel", options.GetZipModeEnable() ? 1.0f : 0.0f},
            {"water", options.GetWaterEffectEnable() ? 1.0f : 0.0f},
            {"animation level", static_cast<float>(options.GetAnimationLevel())}};
    if (DepthOfField::Available(options))
        values["depth of field"] = DepthOfField::Enabled(options) ? 1.0f : 0.0f;
    if (options.IsBrightnessAvailable())
        values["brightness"] = options.GetBrightness();
    if (options.IsContrastAvailable())
        values["contrast"] = options.GetContrast();
    if (options.IsGammaCorrectionAvailable())
        values["gamma"] = options.GetGammaCorrection();
    return values;
}

struct OptionsWatch : DemoWalk::Watch {
    void Frame(uint32_t frame) override
    {
        if (frame < kOptionsStart || frame >= kOptionsEnd || !ai::AiOptionsManager::HasInstance())
            return;
        const ai::AiOptionsManager& options = ai::AiOptionsManager::GetInstance();
        if (before.empty())
            before = Values(options);
        after = Values(options);
        built = options.BuildOptionsFile();
        const std::string node = DemoWalk::CurrentNode();
        if (node == "w6_z06_n071")
            for (const char* name : {"brightness", "contrast", "gamma", "resolution"})
                if (auto* slider = dynamic_cast<tavik::Slider*>(
                        tavik::Resource::GetResource((std::string("w6_z06_n071.sliders.") + name).c_str()))) {
                    auto& seen = graphicsSliders[name];
                    if (seen.empty())
                        seen.push_back(slider->GetSliderPosition());
                    if (seen.back() != slider->GetSliderPosition())
                        seen.push_back(slider->GetSliderPosition());
                }
        if (auto* list = dynamic_cast<tavik::ListBox*>(tavik::Resource::GetResource("w6_z06_n021.save_game_ui.save_listbox"));
            list && node == "w6_z06_n021") {
            saveRows = list->GetCount();
            shownRows = list->GetRowCount();
            if (firstRows.empty() || firstRows.back() != list->GetFirst())
                firstRows.push_back(list->GetFirst());
        }
    }

    std::map<std::string, float> before, after;
    std::string built;
    // Each graphics slider's positions in turn while its page shows.
    std::map<std::string, std::vector<float>> graphicsSliders;
    // The save page's list: its saves, its rows, the first row shown in turn.
    uint32_t saveRows = 0, shownRows = 0;
    std::vector<uint32_t> firstRows;
};
const OptionsWatch& kOptions = DemoWalk::Watching<OptionsWatch>();

TEST_F(OptionsWalkTest, EveryOptionSetOnThePagesIsKeptInTheOptionsFileAndReadBackByANewStart)
{
    const OptionsWatch& walk = kOptions;
    ASSERT_NE(0u, kOptionsStart);
    ASSERT_TRUE(Played()) << Output();
    // Every slider dragged and every box ticked changed its option.
    ASSERT_EQ(walk.before.size(), walk.after.size());
    for (const auto& [name, value] : walk.before)
        EXPECT_NE(value, walk.after.at(name)) << "the option pages left the " << name << " as it was";
    // The graphics page's sliders moved (the resolution's there and back).
    for (const char* name : {"brightness", "contrast", "gamma"}) {
        const auto& seen = walk.graphicsSliders.at(name);
        EXPECT_GE(seen.size(), 2u) << "the " << name << " slider was not dragged";
    }
    // The save page's list holds more saves than rows, and its scroll bar
    // shows the later ones and then the first ones again.
    EXPECT_GT(walk.saveRows, walk.shownRows);
    ASSERT_GE(walk.firstRows.size(), 3u);
    EXPECT_EQ(0u, walk.firstRows.front());
    EXPECT_GT(*std::max_element(walk.firstRows.begin(), walk.firstRows.end()), 0u);
    EXPECT_EQ(0u, walk.firstRows.back());

    // The options file the game wrote at the quit holds the options as the
    // pages left them.
    const fs::path file = Program().Native("save/options.ozmo");
    const std::string written = FileText(file);
    EXPECT_EQ(walk.built, written) << "the options file keeps other options";
    // A new start of the game program on the same save folder reads them
    // and writes them again at its end, unchanged.
    const fs::file_time_type writtenAt = fs::last_write_time(file);
    const ProgramRun run({"-input.script", test_support::BuildPath("CLOSE_AFTER_300_SCRIPT"), "-input.frame_time",
                          "20", "-Detection.GameOptions.SuggestedResX", "640",
                          "-Detection.GameOptions.SuggestedResY", "480", "-platform.save_dir",
                          oxa::FileManager::Instance().NativeToVirtual(Program().Native("save/").c_str()).c_str()});
    ASSERT_EQ(0, run.Status()) << run.Output();
    EXPECT_LT(writtenAt, fs::last_write_time(file)) << "the new start did not write the options file";
    const std::string again = FileText(file);
    for (const char* name : {"cursor speed", "camera speed", "cursor transparency", "overall volume", "music volume",
                             "music frequency"}) {
        const float value = walk.after.at(name);
        const std::string bytes(reinterpret_cast<const char*>(&value), sizeof(value));
        EXPECT_NE(std::string::npos, again.find(bytes)) << "the new start lost the " << name;
    }
    EXPECT_EQ(written, again) << "the new start changed the options";
    EXPECT_EQ(std::vector<std::string>{}, DataReports(Output())) << Output();
}

// The options file's values are held to the ranges the option pages offer,
// which the pages read from their nodes: those the demo's pages give are the
// ones the options keep.
TEST(OptionPagesTest, TheStoredOptionsAreHeldToTheRangesTheDemosPagesOffer)
{
    const auto member = [](const char* page, const char* name) {
        const std::string path = std::string(test_support::BuildPath("DEMO_SOURCES_DIR")) + "/nodes/" + page;
        std::ifstream file(path);
        const std::regex line(std::string(name) + R"(\(f32, *([-0-9.]+)\))");
        std::string text;
        std::smatch found;
        while (std::getline(file, text))
            if (std::regex_search(text, found, line))
                return std::stof(found[1].str());
        ADD_FAILURE() << path << " gives no " << name;
        return -1.0f;
    };
    using Options = ai::AiOptionsManager;
    constexpr const char* kCursorPage = "w6_z06_n041/ai/AiCursorMenu/cursor_menu.ai";
    constexpr const char* kGraphicPage = "w6_z06_n071/ai/AiGraphicMenu/graphic_menu.ai";
    EXPECT_FLOAT_EQ(Options::kCursorSpeedRange.low, member(kCursorPage, "m_minCursorSpeed"));
    EXPECT_FLOAT_EQ(Options::kCursorSpeedRange.high, member(kCursorPage, "m_maxCursorSpeed"));
    EXPECT_FLOAT_EQ(Options::kCameraSpeedRange.low, member(kCursorPage, "m_minCameraSpeed"));
    EXPECT_FLOAT_EQ(Options::kCameraSpeedRange.high, member(kCursorPage, "m_maxCameraSpeed"));
    EXPECT_FLOAT_EQ(Options::kCursorTransparencyRange.low, member(kCursorPage, "m_minTransparency"));
    EXPECT_FLOAT_EQ(Options::kCursorTransparencyRange.high, member(kCursorPage, "m_maxTransparency"));
    EXPECT_FLOAT_EQ(Options::kGammaRange.low, member(kGraphicPage, "m_minGamma"));
    EXPECT_FLOAT_EQ(Options::kGammaRange.high, member(kGraphicPage, "m_maxGamma"));
    EXPECT_FLOAT_EQ(Options::kBrightnessRange.low, member(kGraphicPage, "m_minBrightness"));
    EXPECT_FLOAT_EQ(Options::kBrightnessRange.high, member(kGraphicPage, "m_maxBrightness"));
    // The contrast's slider runs from its low end to as far above 1.
    const float contrast = member(kGraphicPage, "m_minContrast");
    EXPECT_FLOAT_EQ(Options::kContrastRange.low, contrast);
    EXPECT_FLOAT_EQ(Options::kContrastRange.high, 2.0f - contrast);
}

} // namespace
