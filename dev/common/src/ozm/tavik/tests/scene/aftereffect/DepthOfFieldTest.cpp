/*
 * Tests the depth of field's curves, curve texture, focus timing and imposed depths on the CPU,
 * with no frame rendered. Curves are checked first as plain functions, then as the texels that the
 * generator writes from the active curve, with one row per focus depth. The interpolator is driven
 * by emitting the engine's frame signal by hand, so elapsed time is exactly what a test passes in.
 * Effects here are never enabled, so a test that reads the curve texture initialises the generator
 * itself and uninitialises it at the end.
 */
#include "AfterEffectFixture.h"
#include "TavikTestUtil.h"
#include "TexturePixels.h"

#include <ozm_tavik/AlphaLUTRenderer.h>
#include <ozm_tavik/DepthOfFieldEffect.h>
#include <ozm_tavik/EffectCurve.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/LerpInterpolator.h>

#include <ozm_base/Any.h>

#include <orvo/Texture.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tavik_test {
namespace {

using tavik::AlphaLUTRenderer;
using tavik::EffectCurve;

// The point count goes through uint8_t, so a list must stay within 255 points. Points are set in
// the order given, and two may share an x to form a vertical step.
EffectCurve CurveOf(const std::vector<std::pair<short, short>>& points, float scale = 1.0f)
{
    EffectCurve curve;
    curve.Resize(static_cast<uint8_t>(points.size()));
    for (uint8_t i = 0; i < points.size(); ++i)
        curve.SetPoint(i, points[i].first, points[i].second);
    curve.SetScale(scale);
    return curve;
}

// Copies the weight into the three low bytes under a full top byte: 64 gives 0xFF404040. Weights
// must stay within 0 to 255, or they carry into the neighbouring byte.
uint32_t Grey(uint32_t weight)
{
    return weight * 0x010101u + 0xFF000000u;
}

class DepthOfFieldTest : public AfterEffectFixture {
protected:
    void TearDown() override
    {
        tavik::Engine::DestroySingletonInstance();
        AfterEffectFixture::TearDown();
    }

    // Emits the frame signal directly instead of running a frame, so no clock is read and each
    // listener sees exactly `step` milliseconds.
    static void Frames(uint32_t count, uint32_t step)
    {
        for (uint32_t i = 0; i < count; ++i)
            tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(step, i);
    }

    WarningRecorder m_Warnings;
};

// Weights are truncated, not rounded: at 78 the standard curve gives 45 / 90 * 255 = 127.5, read
// as 127, and at 34 it gives 2.83, read as 2. The doubled curve reaches 2 * 200 = 400 at x 100,
// which clamps to 255.
TEST_F(DepthOfFieldTest, CurvesRampBetweenTheirPointsAndHoldBeyondThem)
{
    const EffectCurve standard = AlphaLUTRenderer::AlphaFunctionGenerator::DefaultCurve();
    const EffectCurve single = CurveOf({{100, 77}});
    const EffectCurve doubled = CurveOf({{0, 0}, {100, 200}}, 2.0f);
    const EffectCurve step = CurveOf({{0, 10}, {50, 10}, {50, 90}, {255, 90}});
    const struct {
        const EffectCurve* curve;
        int x;
        int weight;
    } cases[] = {
        // Sharp around the focus, nothing up to 33 and from 222.
        {&standard, 0, 0}, {&standard, 33, 0}, {&standard, 123, 255}, {&standard, 128, 255}, {&standard, 132, 255},
        {&standard, 222, 0}, {&standard, 255, 0},
        // A ramp, not a step: (78 - 33) / 90 of the way up.
        {&standard, 78, 127}, {&standard, 34, 2}, {&standard, 221, 2},
        // One point: its weight everywhere.
        {&single, 0, 77}, {&single, 100, 77}, {&single, 255, 77},
        // Scaled, then clamped.
        {&doubled, 25, 100}, {&doubled, 100, 255},
        // A vertical segment takes the first point's weight.
        {&step, 50, 10}, {&step, 51, 90},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.curve->ValueAt(c.x), c.weight) << c.x;
}

// Row 128 holds the curve unshifted, and row r shifts it by r - 128. In row 0 the falling ramp
// from 132 to 222 lands on 4 to 94, so x = 5 reads 89 / 90 * 255 = 252. In row 255 the rising ramp
// from 33 to 123 lands on 160 to 250.
TEST_F(DepthOfFieldTest, EachRowOfTheCurveArrayIsTheActiveCurveCentredOnItsFocus)
{
    AlphaLUTRenderer renderer;
    AlphaLUTRenderer::AlphaFunctionGenerator& generator = renderer.GetGenerator();
    generator.Initialize();
    orvo::Texture* array = generator.GetCurveArrayTexture();
    ASSERT_NE(array, nullptr);
    const struct {
        uint32_t x, row, weight;
    } cases[] = {
        {123, 128, 255}, {132, 128, 255}, {33, 128, 0}, {222, 128, 0}, {78, 128, 127},
        // Focus 0: every point but the last 128 to the left.
        {0, 0, 255}, {4, 0, 255}, {5, 0, 252}, {94, 0, 0}, {255, 0, 0},
        // Focus 255: 127 to the right, the last point staying at 255.
        {255, 255, 255}, {250, 255, 255}, {249, 255, 252}, {160, 255, 0}, {0, 255, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tavik_test::ReadTexel(*array, c.x, c.row), Grey(c.weight)) << c.x << " " << c.row;
    // The points are back where they were.
    EXPECT_EQ(generator.GetCurve(0).GetPoint(2), tavik::Point<short int>(123, 255));
    // The shift left behind is the one that undoes row 255's move of +127.
    EXPECT_EQ(generator.GetCurve(0).GetShift(), -127);

    // A curve of one point is never moved.
    const uint8_t flat = generator.AddCurve(CurveOf({{10, 40}}));
    // Activation rewrites the texture at once, so the texels can be read without a frame.
    generator.ActivateCurve(flat);
    EXPECT_EQ(tavik_test::ReadTexel(*array, 0, 0), Grey(40));
    EXPECT_EQ(tavik_test::ReadTexel(*array, 255, 255), Grey(40));
    EXPECT_EQ(generator.GetCurve(flat).GetPoint(0), tavik::Point<short int>(10, 40));
    generator.Uninitialize();
    EXPECT_EQ(generator.GetCurveArrayTexture(), nullptr);
}

TEST_F(DepthOfFieldTest, CurveIndicesPastTheListChangeNothingAndAreReported)
{
    tavik::DepthOfFieldEffect effect;
    effect.GetAlphaLUTRenderer().GetGenerator().Initialize();
    orvo::Texture* array = effect.GetAlphaLUTRenderer().GetGenerator().GetCurveArrayTexture();
    // Index 0 is taken by the default curve, so the first one added gets 1.
    const uint8_t second = effect.AddEffectCurve(CurveOf({{0, 9}, {255, 9}}));
    EXPECT_EQ(second, 1);
    effect.ActivateCurve(second);
    EXPECT_EQ(tavik_test::ReadTexel(*array, 128, 128), Grey(9));

    effect.ActivateCurve(7);
    EXPECT_EQ(effect.GetAlphaLUTRenderer().GetGenerator().GetActiveCurve(), second);
    EXPECT_EQ(tavik_test::ReadTexel(*array, 128, 128), Grey(9));
    EXPECT_TRUE(m_Warnings.Contains("no curve 7 of 2 to activate"));
    // The addresses are compared: a bad index yields a reference to an existing curve, here the
    // active one, not a copy.
    EXPECT_EQ(&effect.GetEffectCurve(200), &effect.GetEffectCurve(second));
    EXPECT_TRUE(m_Warnings.Contains("no curve 200 of 2"));

    effect.ActivateCurve(0);
    EXPECT_EQ(tavik_test::ReadTexel(*array, 128, 128), Grey(255));
    effect.GetAlphaLUTRenderer().GetGenerator().Uninitialize();
}

// The first move lasts 240 ms whatever duration is set: 120 ms is halfway, 239 ms is still running
// and 240 ms ends it. The 200 ms asked for applies from the second move on.
TEST_F(DepthOfFieldTest, TheFocusMoveTakesItsFirstDurationUntilItFirstFinishes)
{
    tavik::LerpInterpolator lerp;
    EXPECT_STREQ(lerp.GetInterpolator().GetName(), "Depth_Of_Field_Interpolator");
    lerp.Initialize(1.0f, 0.0f);
    lerp.Duration(200);
    lerp.Play();
    Frames(1, 120);
    EXPECT_FLOAT_EQ(lerp.Value(), 0.5f);
    // Playing again while running changes nothing.
    lerp.Play();
    Frames(1, 119);
    EXPECT_FALSE(lerp.IsFinished());
    Frames(1, 1);
    EXPECT_TRUE(lerp.IsFinished());
    EXPECT_FLOAT_EQ(lerp.Value(), 0.0f);

    // Swaps the ends, so the second move runs from 0 back to 1.
    lerp.InvertValue();
    lerp.Play();
    EXPECT_FALSE(lerp.IsFinished());
    Frames(1, 100);
    EXPECT_FLOAT_EQ(lerp.Value(), 0.5f);
    Frames(1, 100);
    EXPECT_TRUE(lerp.IsFinished());

    // Values that are no float leave the last one.
    ozm_base::Any text(7);
    // The Any holds an int, so the value stays at the 1.0 where the second move ended.
    lerp.GetInterpolator().ForceValue(text);
    EXPECT_FLOAT_EQ(lerp.Value(), 1.0f);
}

TEST_F(DepthOfFieldTest, ImposedAndPanelFocusDepthsHoldUntilTheirEnd)
{
    tavik::DepthOfFieldEffect effect;
    EXPECT_EQ(effect.GetBlurIntensity(), tavik::BLUR_INTENSITY_MEDIUM);
    effect.ModifyCurrentZBegin(40);
    EXPECT_TRUE(effect.IsConstantDepthMode());
    EXPECT_EQ(effect.GetConstantDepth(), 40);
    effect.ModifyCurrentZEnd();
    EXPECT_FALSE(effect.IsConstantDepthMode());

    // NaN compares false with both bounds, so an ordinary clamp would let it through to the
    // integer conversion; it has to come out as 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float depth;
        int constant;
    } cases[] = {{0.5f, 127}, {1.0f, 255}, {0.0f, 0}, {2.0f, 255}, {-1.0f, 0}, {nan, 0}};
    for (const auto& c : cases) {
        effect.OnFocusChanged(nullptr, c.depth);
        EXPECT_EQ(effect.GetConstantDepth(), c.constant) << c.depth;
    }

    // A panel's depth signal drives the focus until the focus ends.
    oxa::Signal<oxa::DescArg2<void, tavik::Resource*, float>, 1> depthChanged;
    // The connection is stored in the effect's own focus connections, which is what lets
    // ModifyFocusEnd drop it.
    effect.GetFocusConnections().Connect(depthChanged, &effect, &tavik::DepthOfFieldEffect::OnFocusChanged);
    depthChanged.Emit(nullptr, 0.2f);
    EXPECT_EQ(effect.GetConstantDepth(), 51);
    effect.ModifyFocusEnd();
    EXPECT_FALSE(effect.IsConstantDepthMode());
    // With the connection gone, 0.9 does not arrive: the depth stays at 0.2 * 255 = 51 and the
    // constant mode stays off.
    depthChanged.Emit(nullptr, 0.9f);
    EXPECT_EQ(effect.GetConstantDepth(), 51);
    EXPECT_FALSE(effect.IsConstantDepthMode());
}

} // namespace
} // namespace tavik_test
