/*
 * These tests build a small particle system from attribute channels and solvers, step it by hand
 * and compare the interpolated attributes with worked values. A test adds the attribute's channel,
 * then the interpolator, then optionally the life solver, and only afterwards calls Start,
 * Generate and Solve. Birth values are written by Generate, while Solve moves them at a
 * per-particle rate kept in a separate rate channel. Most ranges have equal ends, so that a random
 * draw has one possible result and can be compared with a fixed number.
 */
#include "SolverFixture.h"

#include <selk_partsyslib/SLifeStageInterpolator.h>

#include <selk/SLife.h>

#include <gtest/gtest.h>

namespace selk_test {
namespace {

using selk::IRateOfChange;
using selk::SLifeStageInterpolator;

// Passing the same value twice gives a range with a single possible draw, which turns a random
// setting into a fixed one.
template <class T>
selk::VariableData<T> Range(const T& low, const T& high)
{
    return selk::VariableData<T>(low, high);
}

// An interpolator filed before the life solver, as the generic systems file
// them, over the channels the attribute needs.
class InterpolatorTest : public SolverFixture {
protected:
    // Call this before WithLife, since solvers are filed in the order they are added. The rate
    // channel is added only for an interpolating solver, so a test with interpolate false also
    // shows that the solver works without it.
    template <selk::StageInterpolatedValue V>
    SLifeStageInterpolator<V>* Interpolator(bool interpolate)
    {
        auto* solver = AddSolver(new SLifeStageInterpolator<V>());
        solver->SetInterpolate(interpolate);
        if (interpolate)
            AddChannel<IRateOfChange<V>>();
        return solver;
    }
    // Each duration is a range with equal ends, so growth, life and dying last exactly the given
    // seconds for each particle. The life solver is added here, which puts it behind interpolators
    // that were added earlier.
    void WithLife(float growth, float life = 10.0f, float dying = 1.0f)
    {
        AddChannels<selk::ILifeTime, selk::ILifeStages>();
        life_ = AddSolver(new selk::SLife());
        life_->SetLifeStagesTime(Range(growth, growth), Range(life, life), Range(dying, dying));
        life_->HasStages(true);
    }
    float Alpha(uint32_t i) { return At<selk::IColorRGBAF>(i).a; }

    selk::SLife* life_ = nullptr;
};

TEST_F(InterpolatorTest, OpacityGrowsLinearlyFromTheFullGrowthTime)
{
    AddChannel<selk::IColorRGBAF>();
    auto* opacity = Interpolator<selk::StageOpacity>(true);
    opacity->SetRange(selk::Birth, Range(0.5f, 0.5f));
    opacity->SetRange(selk::Life, Range(1.0f, 1.0f));
    WithLife(2.0f);
    Start();
    // Cleared before Generate so that the flags checked below come from the birth write alone,
    // which must mark alpha and leave the colour flag unset.
    At<selk::IColorRGBAF>(0).m_Modified = 0;
    Generate(1);
    EXPECT_EQ(Alpha(0), 0.5f);
    EXPECT_EQ(At<selk::IColorRGBAF>(0).m_Modified, selk::ColorRGBAF::kAlphaModified);
    Solve(0.5f);
    EXPECT_FLOAT_EQ(Alpha(0), 0.625f);
    EXPECT_FLOAT_EQ(At<IRateOfChange<selk::StageOpacity>>(0), 0.25f);
    Solve(0.5f);
    EXPECT_FLOAT_EQ(Alpha(0), 0.75f);
}

TEST_F(InterpolatorTest, OpacityIsClampedColourIsNot)
{
    AddChannel<selk::IColorRGBAF>();
    auto* opacity = Interpolator<selk::StageOpacity>(true);
    opacity->SetRange(selk::Birth, Range(0.0f, 0.0f));
    // The target lies far outside the opacity range on purpose: half a second at a rate of 5 would
    // reach 2.5, and the stored alpha must stop at 1.
    opacity->SetRange(selk::Life, Range(5.0f, 5.0f));
    auto* colour = Interpolator<selk::StageColor>(true);
    const oxa::Vector3 zero(0.0f, 0.0f, 0.0f);
    const oxa::Vector3 far(4.0f, -4.0f, 8.0f);
    colour->SetRange(selk::Birth, Range(zero, zero));
    colour->SetRange(selk::Life, Range(far, far));
    WithLife(1.0f);
    Start();
    Generate(1);
    // Cleared after Generate this time, so the flags come from Solve. Both interpolators write the
    // same element, so each has to add its flag to the other's instead of overwriting it.
    At<selk::IColorRGBAF>(0).m_Modified = 0;
    Solve(0.5f);
    EXPECT_EQ(Alpha(0), 1.0f);
    const selk::ColorRGBAF& element = At<selk::IColorRGBAF>(0);
    // Half of the one-second growth has passed, so each component is halfway from 0 to its target
    // of 4, -4 or 8. Negative values and values above 1 are kept.
    EXPECT_FLOAT_EQ(element.r, 2.0f);
    EXPECT_FLOAT_EQ(element.g, -2.0f);
    EXPECT_FLOAT_EQ(element.b, 4.0f);
    EXPECT_EQ(element.m_Modified, selk::ColorRGBAF::kAlphaModified | selk::ColorRGBAF::kColorModified);
}

TEST_F(InterpolatorTest, DyingMovesTowardsTheDeathValueAndLifeHoldsStill)
{
    AddChannel<selk::IScaleV3>();
    auto* scale = Interpolator<selk::StageScale3D>(true);
    const oxa::Vector3 one(1.0f, 1.0f, 1.0f);
    const oxa::Vector3 three(3.0f, 3.0f, 3.0f);
    scale->SetRange(selk::Birth, Range(one, one));
    scale->SetRange(selk::Life, Range(one, one));
    scale->SetRange(selk::Death, Range(three, three));
    // Growth lasts 0.5 s, life 1 s and dying 2 s. Birth and Life values are equal, so any change
    // in scale before dying would be an error.
    WithLife(0.5f, 1.0f, 2.0f);
    Start();
    Generate(1);
    Solve(0.5f);
    Solve(0.25f); // growth ends: in Life a stray rate changes nothing
    // A rate applied during Life would add 9 * 0.25 = 2.25 to the scale, so the check for 1 shows
    // that this stage ignores the rate channel.
    At<IRateOfChange<selk::StageScale3D>>(0) = oxa::Vector3(9.0f, 9.0f, 9.0f);
    Solve(0.25f);
    ExpectNear(At<selk::IScaleV3>(0), one);
    Solve(1.0f); // life ends: Kill, the full dying time left
    // Death is 2 away from the current scale and dying takes 2 s, a rate of 1 per second. One
    // second of it moves the scale from 1 to 2, half of the way to 3.
    Solve(1.0f);
    ExpectNear(At<selk::IScaleV3>(0), oxa::Vector3(2.0f, 2.0f, 2.0f));
}

TEST_F(InterpolatorTest, AStageWithoutTimeTakesItsTargetAtOnce)
{
    AddChannel<selk::IColorRGBAF>();
    auto* opacity = Interpolator<selk::StageOpacity>(true);
    opacity->SetRange(selk::Birth, Range(0.0f, 0.0f));
    opacity->SetRange(selk::Life, Range(0.75f, 0.75f));
    // With zero growth time there is nothing to divide the distance by. The target must be stored
    // directly and the rate left at 0, hence the exact comparisons below.
    WithLife(0.0f);
    Start();
    Generate(1);
    Solve(0.5f);
    EXPECT_EQ(Alpha(0), 0.75f);
    EXPECT_EQ(At<IRateOfChange<selk::StageOpacity>>(0), 0.0f);
}

TEST_F(InterpolatorTest, KeepRatioDrawsOnceForAllComponents)
{
    AddChannels<selk::IScaleV3, selk::ISpriteWidthHeight>();
    auto* scale = Interpolator<selk::StageScale3D>(false);
    scale->SetKeepRatio(true);
    // The y and z ranges start at 5, above anything x can draw. If a component had its own draw,
    // it could not equal x.
    scale->SetRange(selk::Birth, Range(oxa::Vector3(1.0f, 5.0f, 5.0f), oxa::Vector3(2.0f, 9.0f, 9.0f)));
    auto* size = Interpolator<selk::StageSpriteSize>(false);
    size->SetKeepRatio(true);
    size->SetDefaultSize(2.0f, 4.0f);
    size->SetRange(selk::Birth, Range(oxa::Vector2(1.0f, 7.0f), oxa::Vector2(3.0f, 9.0f)));
    Start();
    Generate(8);
    for (uint32_t i = 0; i < 8; ++i) {
        const oxa::Vector3 s = At<selk::IScaleV3>(i);
        EXPECT_GE(s.x, 1.0f);
        EXPECT_LT(s.x, 2.0f);
        EXPECT_EQ(s.y, s.x);
        EXPECT_EQ(s.z, s.x);
        const selk::SpriteWidthHeight wh = At<selk::ISpriteWidthHeight>(i);
        // One factor from 1 up to but excluding 3 multiplies both default sizes. A draw of 1.5
        // gives 3 by 6, so the height stays twice the width as in the default of 2 by 4.
        EXPECT_GE(wh.m_Width, 2.0f);
        EXPECT_LT(wh.m_Width, 6.0f);
        EXPECT_FLOAT_EQ(wh.m_Height, 2.0f * wh.m_Width);
    }
}

TEST_F(InterpolatorTest, WithoutKeepRatioEachComponentIsDrawn)
{
    AddChannel<selk::ISpriteWidthHeight>();
    auto* size = Interpolator<selk::StageSpriteSize>(false);
    size->SetDefaultSize(2.0f, 10.0f);
    // Each component has its own factor: 2 * 1 = 2 wide and 10 * 0.5 = 5 high. Reusing the width's
    // factor would give a height of 10.
    size->SetRange(selk::Birth, Range(oxa::Vector2(1.0f, 0.5f), oxa::Vector2(1.0f, 0.5f)));
    Start();
    Generate(1);
    EXPECT_EQ(At<selk::ISpriteWidthHeight>(0).m_Width, 2.0f);
    EXPECT_EQ(At<selk::ISpriteWidthHeight>(0).m_Height, 5.0f);
}

TEST_F(InterpolatorTest, AFixedValueNeedsNoRatesNorStages)
{
    AddChannel<selk::IColorRGBAF>();
    auto* colour = Interpolator<selk::StageColor>(false);
    const oxa::Vector3 red(1.0f, 0.0f, 0.0f);
    colour->SetRange(selk::Birth, Range(red, red));
    // The green Life value must have no effect: without interpolation the particle keeps its red
    // birth colour, even when Solve is called directly below.
    colour->SetRange(selk::Life, Range(oxa::Vector3(0.0f, 1.0f, 0.0f), oxa::Vector3(0.0f, 1.0f, 0.0f)));
    Start();
    EXPECT_EQ(system->GetInterface<IRateOfChange<selk::StageColor>>(), nullptr);
    Generate(2);
    float dt = 0.5f;
    colour->Solve(dt);
    EXPECT_EQ(At<selk::IColorRGBAF>(1).r, 1.0f);
    EXPECT_EQ(At<selk::IColorRGBAF>(1).g, 0.0f);
    // Reborn particles draw the birth value again.
    At<selk::IColorRGBAF>(0).r = 0.0f;
    oxa::List<uint32_t> reborn;
    reborn.push_back(0);
    // Only the listed indices are drawn again. The red component of particle 0 was set to 0 above,
    // so reading 1 proves a new birth write.
    colour->GenerateNewParticles(reborn);
    EXPECT_EQ(At<selk::IColorRGBAF>(0).r, 1.0f);
}

TEST_F(InterpolatorTest, RateChannelsClearToTheirRestingValues)
{
    // These channels are never attached to the system; they exist only to be asked for their
    // identifiers.
    IRateOfChange<selk::StageOpacity> opacity;
    IRateOfChange<selk::StageColor> colour;
    IRateOfChange<selk::StageSpriteSize> size;
    IRateOfChange<selk::StageScale3D> scale;
    EXPECT_EQ(opacity.InterfaceID(), 0x49C0017Cu);
    EXPECT_EQ(colour.InterfaceID(), 0x49C0017Du);
    EXPECT_EQ(size.InterfaceID(), 0x49C0017Eu);
    EXPECT_EQ(scale.InterfaceID(), 0x49C001D7u);
    AddChannels<IRateOfChange<selk::StageOpacity>, IRateOfChange<selk::StageSpriteSize>>();
    Start(4);
    Generate(4);
    // ClearData fills the rates with 1, not 0. The last of the four particles is read, which shows
    // that the fill reaches the end of the channel.
    system->GetInterface<IRateOfChange<selk::StageOpacity>>()->ClearData();
    system->GetInterface<IRateOfChange<selk::StageSpriteSize>>()->ClearData();
    EXPECT_EQ(At<IRateOfChange<selk::StageOpacity>>(3), 1.0f);
    EXPECT_EQ(At<IRateOfChange<selk::StageSpriteSize>>(3).y, 1.0f);
    EXPECT_EQ((SLifeStageInterpolator<selk::StageScale3D>().GetClassID()), 0x49C001A9u);
    // The combined type matches the two ways the solver is driven: it writes birth values for new
    // particles and moves them on each step.
    EXPECT_EQ((SLifeStageInterpolator<selk::StageColor>().GetSolverType()), selk::SolverTypeEmitterAndSolver);
}

} // namespace
} // namespace selk_test
