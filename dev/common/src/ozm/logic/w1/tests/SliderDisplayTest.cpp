/*
 * Checks how a stored slider position becomes a video frame, first through the static SliderFrame
 * alone and then through an entered node. The node reads the position from a global variable,
 * shows the matching frame and leaves the variable as it was.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z02.h>

#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Slider = ai::w1_z02_n030;

KeyTable SliderKeys()
{
    return {{"m_slider_panel", "string", "w1_z02_n030.slider"},
            {"m_slider_panel_video", "string", "w1_z02_n030.slider.states.slide"},
            {"m_sliderPosition_variable", "string", "global.state.sound_puzzle.slider_position"}};
}

// A stored position that is negative, past the end or not a number shows a
// frame of the video (an unsigned cast of them is undefined), and frame 0,
// which no video has, shows as frame 1.
TEST(SliderFrameTest, AStoredPositionShowsAFrameOfTheVideo)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float position;
        uint32_t last, frame;
    };
    // The frame is the position times last - 1, held within the video: 0.5 * 40 = 20 and 1.0 * 40
    // = 40. With a last frame of 1 or 0 the answer is still 1, so the subtraction must not wrap
    // around for 0.
    for (const Case& c : {Case{0.0f, 41, 1}, Case{0.5f, 41, 20}, Case{1.0f, 41, 40}, Case{-3.0f, 41, 1},
                          Case{9.0f, 41, 40}, Case{nan, 41, 1}, Case{0.5f, 1, 1}, Case{0.5f, 0, 1}})
        EXPECT_EQ(c.frame, Slider::SliderFrame(c.position, c.last)) << c.position << " of " << c.last;
}

class SliderDisplayTest : public Bench {};

TEST_F(SliderDisplayTest, TheSliderShowsItsStoredPosition)
{
    MakeStandardGlobal(*this, "w1_z02_n020");
    ai::InitAi_w1();
    // The value has to be there before the node is entered.
    Describe(ContextTable("global").Add("state.sound_puzzle.slider_position", "variable",
                                        {{"type", "f32"}, {"value", "0.25"}}));
    Describe(ContextTable("w1_z02_n030")
                 .Add("slider", "panel", {{"states", "slide:41"}})
                 .Add("zlogic", "ai", {{"class", "w1_z02_n030"}, {"init", InitFile(SliderKeys()).Text()}}));
    KeyLog log;
    Enter("w1_z02_n030");
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(SliderKeys()));
    // 0.25 * 40 = 10 for the video of 41 frames.
    EXPECT_EQ(10u, ai::VideoGetCurrentFrame(ResPtr("w1_z02_n030.slider.states.slide")));
    EXPECT_FLOAT_EQ(0.25f, Variable<float>("global.state.sound_puzzle.slider_position")) << "never written";
}

} // namespace
} // namespace ai_bench
