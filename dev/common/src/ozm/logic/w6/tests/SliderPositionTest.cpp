#include "world/OptionsBench.h"
#include "world/RailedSliders.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace ai_menu_test {
namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The option pages' sliders given rails, so that the positions the pages
// set are read back from them.
class SliderPositionTest : public OptionsBench {
protected:
    void SetUp() override
    {
        OptionsBench::SetUp();
        DescribeSliderRails(*this);
    }

    // Opens the page and gives its sliders their rails before its first
    // frame, in which it shows the options.
    void OpenWithRails(ai::AiMenuManager::eMenu page, const std::vector<std::string>& sliders)
    {
        oxa::test::DebuggerCapture quiet;
        Menus().LoadMenuA(page);
        ASSERT_TRUE(RunUntil([&] { return CurrentNode() == ai_bench::kMenuPages[page]; }, 30));
        GiveSliderRails(ai_bench::kMenuPages[page], sliders);
        Run(3);
    }
};

struct ShownCase {
    const char* name;
    std::function<void(ai::AiOptionsManager&)> set;
    ai::AiMenuManager::eMenu page;
    std::vector<std::string> sliders;
    size_t slider;
    float position;
};

class SliderPositionCaseTest : public SliderPositionTest, public ::testing::WithParamInterface<ShownCase> {};

// A stored value outside its range or not a number reaches the slider as
// its page's rule says, never as NaN.
TEST_P(SliderPositionCaseTest, TheSliderShowsTheStoredValue)
{
    const ShownCase& c = GetParam();
    c.set(Options());
    OpenWithRails(c.page, c.sliders);
    const float shown = ai_bench::SliderPosition(PageWidget(ai_bench::kMenuPages[c.page], c.sliders[c.slider]));
    EXPECT_FALSE(std::isnan(shown));
    EXPECT_NEAR(c.position, shown, 1e-4f);
}

const auto kCursor = static_cast<ai::AiMenuManager::eMenu>(3);
const auto kAudio = static_cast<ai::AiMenuManager::eMenu>(5);
const auto kGraphic = static_cast<ai::AiMenuManager::eMenu>(6);
const std::vector<std::string> kCursorSliders = {"speed", "camera", "transparency"};
const std::vector<std::string> kAudioSliders = {"overall", "music", "frequency"};
const std::vector<std::string> kGraphicSliders = {"brightness", "contrast", "gamma", "resolution"};

INSTANTIATE_TEST_SUITE_P(
    Values, SliderPositionCaseTest,
    ::testing::Values(
        // Speeds between 0.001 and 0.003: a finite value past the end passes.
        ShownCase{"CursorSpeedInRange", [](auto& o) { o.SetCursorSpeed(0.002f); }, kCursor, kCursorSliders, 0, 0.5f},
        ShownCase{"CursorSpeedPastTheEnd", [](auto& o) { o.SetCursorSpeed(0.005f); }, kCursor, kCursorSliders, 0, 2.0f},
        ShownCase{"CursorSpeedNaN", [](auto& o) { o.SetCursorSpeed(kNaN); }, kCursor, kCursorSliders, 0, 0.0f},
        // Gamma between 0.5 and 2 and contrast are held to their rails.
        ShownCase{"GammaPastTheEnd", [](auto& o) { o.SetGammaCorrection(5.0f); }, kGraphic, kGraphicSliders, 2, 1.0f},
        ShownCase{"GammaBelow", [](auto& o) { o.SetGammaCorrection(0.1f); }, kGraphic, kGraphicSliders, 2, 0.0f},
        ShownCase{"ContrastNaN", [](auto& o) { o.SetContrast(kNaN); }, kGraphic, kGraphicSliders, 1, 0.0f},
        ShownCase{"VolumeNaN", [](auto& o) { o.SetOverallVolume(kNaN); }, kAudio, kAudioSliders, 0, 0.0f}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

// Dragged through its knob, a slider moves its option like the player's
// hand does, and the release is what the speed follows.
TEST_F(SliderPositionTest, ADraggedSliderSetsItsOption)
{
    OpenWithRails(kCursor, kCursorSliders);
    ai_bench::DragSlider(*this, PageWidget(kCursorPage, "speed"), 1.0f);
    EXPECT_NEAR(0.003f, Options().GetCursorSpeed(), 1e-6f);
    EXPECT_NEAR(1.0f, ai_bench::SliderPosition(PageWidget(kCursorPage, "speed")), 1e-4f);
}

} // namespace
} // namespace ai_menu_test
