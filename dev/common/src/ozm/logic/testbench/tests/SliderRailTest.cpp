/*
 * Drives a slider from a widget file together with a rail made beside it, and checks what its
 * listeners hear. The fixture turns position-change and release signals into lines such as "move
 * 70", so a test compares one list for kind, order and value. The slider starts without a rail;
 * GiveSliderRail has to tie slider, rail and knob together before DragSlider can move anything.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/SliderRail.h>

#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/Slider.h>

#include <ozm_tavik_test/FunctionSlot.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using PositionSlot = tavik_test::FunctionSlot<tavik::Resource*, float>;

// A slider "volume" and its knob as a widget file describes them (no rail,
// no knob named), beside the rail "volume_rail".
class SliderRailTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        oxa::test::DebuggerCapture quiet;
        Describe(ContextTable("global")
                     .Add("ui", "widgets",
                          {{"file", "{volume:slider position(vector2, 0.1, 0.1) width(f32, 0.5) height(f32, 0.1)}\n"
                                    "{knob:button position(vector2, 0.1, 0.1) width(f32, 0.05) height(f32, 0.05)}\n"}})
                     .Add("volume_rail", "rail"));
        // The path leads to a slider only after Describe has made the widgets, so the slots are
        // connected last.
        const ai::ResPtr slider("global.ui.volume");
        ai::WidgetSliderGetSignalPositionChange(slider).Connect(m_Moved);
        ai::WidgetSliderGetSignalReleased(slider).Connect(m_Released);
    }
    void TearDown() override
    {
        // The slots let go of the slider's signals before Bench::TearDown takes the world down.
        m_Moved.Disconnect();
        m_Released.Disconnect();
        Bench::TearDown();
    }

    // Declared ahead of the slots, whose lambdas append to it, so it is destroyed after them.
    std::vector<std::string> m_Heard;
    PositionSlot m_Moved{[this](tavik::Resource*, float position) { m_Heard.push_back("move " + Text(position)); }};
    PositionSlot m_Released{
        [this](tavik::Resource*, float position) { m_Heard.push_back("release " + Text(position)); }};

private:
    // Rounds to whole hundredths so that float noise cannot change a line: 0.7f becomes about
    // 70.5, which the cast cuts to 70.
    static std::string Text(float position) { return std::to_string(static_cast<int>(position * 100.0f + 0.5f)); }
};

TEST_F(SliderRailTest, ASliderGivenItsRailIsDraggedThroughItsKnobAndReleased)
{
    GiveSliderRail("global.ui.volume", "global.volume_rail", "global.ui.knob");
    const auto* slider = ai::ResPtr("global.ui.volume").Cast<tavik::Slider>();
    ASSERT_NE(nullptr, slider->GetRail());
    EXPECT_STREQ("volume", slider->GetName());
    DragSlider(*this, "global.ui.volume", 0.7f);
    EXPECT_EQ((std::vector<std::string>{"move 70", "release 70"}), m_Heard);
    EXPECT_NEAR(0.7f, SliderPosition("global.ui.volume"), 1e-4f);
    // Held on: moves without a release.
    m_Heard.clear();
    DragSlider(*this, "global.ui.volume", 0.2f, false);
    EXPECT_EQ((std::vector<std::string>{"move 20"}), m_Heard);
    EXPECT_NEAR(0.2f, SliderPosition("global.ui.volume"), 1e-4f);
}

// As described the slider has no rail: it stays at 0 and cannot be dragged;
// a rail that does not exist is reported.
TEST_F(SliderRailTest, WithoutARailTheSliderIsInertAndTheTestIsTold)
{
    EXPECT_EQ(0.0f, SliderPosition("global.ui.volume"));
    // The macro passes when exactly one non-fatal failure with this text is raised, and keeps it
    // from failing the test itself.
    EXPECT_NONFATAL_FAILURE(DragSlider(*this, "global.ui.volume", 0.5f), "with a rail and a knob");
    EXPECT_TRUE(m_Heard.empty());
    oxa::test::DebuggerCapture quiet;
    EXPECT_NONFATAL_FAILURE(GiveSliderRail("global.ui.volume", "global.no_rail", "global.ui.knob"), "found no rail");
    EXPECT_NONFATAL_FAILURE(GiveSliderRail("global.ui.none", "global.volume_rail", "global.ui.knob"), "No slider");
}

} // namespace
} // namespace ai_bench
