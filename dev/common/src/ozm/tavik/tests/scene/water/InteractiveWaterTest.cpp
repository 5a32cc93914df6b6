/*
 * Drives the interactive water provider through a fixture that compiles one bottom face,
 * initialises the provider and lets it read the face's masks into a grid. The tests then follow
 * one path: a drop or click sets a grid point's velocity, timer ticks run wave steps over the
 * heights, and regions are rasterised into offsets that pixels interpolate. Initialisation has to
 * come before the face update, and UpdateBegin before rasterising. Heights and velocities are
 * integers in 256ths, so most expectations are exact. A still pool switches its own timer slot
 * off, which several tests use as the sign of rest.
 */
#include "WaterTestSupport.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/WaterRLERegion.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace water_test {
namespace {

using tavik::InteractiveOffsetProvider;
using tavik::WaterFace;

// A 128 × 128 bottom face of four 64-pixel regions, water everywhere but a
// dry border of four pixels.
class InteractiveWaterTest : public WaterFixture {
protected:
    // Leaves each test with a still, fully marked grid. The parameters are set before Init, and
    // Update comes last because it marks the grid from the compiled face, so the face has to be
    // compiled and the grid sized by then.
    void SetUp() override
    {
        WaterFixture::SetUp();
        MaskImage mask(128, 128);
        // Water covers pixels 4 to 123 in both directions. With a grid point every four pixels,
        // points 1 to 30 are wet, while point 0 (pixel 0) and point 31 (pixel 124) are dry.
        mask.Fill(4, 4, 120, 120, 0x48);
        Compile(m_Face, tavik::FACE_BOTTOM, mask, 1, 1, 64);
        m_Provider.StableThreshold(1.0f);
        m_Provider.Viscosity(0.9f);
        m_Provider.Frequency(30.0f);
        m_Provider.UpdateRepeats(2);
        m_Provider.DropVelocity(-8.0f);
        m_Provider.Init(100.0f, 128);
        ASSERT_TRUE(m_Provider.Update(&m_Face));
    }
    // The provider is a member, so its destructor runs only after TearDown. It is cleared here
    // while the engine singleton still exists, and the base fixture goes last.
    void TearDown() override
    {
        m_Provider.Clear();
        tavik::Engine::DestroySingletonInstance();
        WaterFixture::TearDown();
    }
    // The face has a single slice, so slice (0, 0) holds all four regions. The index is row × 2 +
    // column and must stay within 0 to 3; the slice keeps ownership of the region.
    const tavik::WaterRLERegion* Region(uint32_t index) const
    {
        return (m_Face.GetSlice(0, 0)->RegionBegin() + index)->get();
    }
    // Wave steps until the pool is still (at most `ticks` of them).
    void Settle(uint32_t ticks)
    {
        // The limit keeps a pool that never comes to rest from hanging the test; callers still
        // have to check IsStable afterwards, since the loop also ends when the ticks run out.
        for (uint32_t i = 0; i < ticks && !m_Provider.IsStable(); ++i)
            m_Provider.AdvanceTimer(40, i);
    }

    WaterFace m_Face;
    InteractiveOffsetProvider m_Provider;
};

TEST_F(InteractiveWaterTest, TheGridMarksTheWaterOfTheMasks)
{
    // 128 pixels at four per point give 32 points a side, and 128 / 64 gives two regions a side.
    EXPECT_EQ(32u, m_Provider.GridSize());
    EXPECT_EQ(2u, m_Provider.RegionsPerSide());
    EXPECT_TRUE(m_Provider.AreGridPointsInitialised());
    EXPECT_EQ(InteractiveOffsetProvider::kNotWater, m_Provider.Element(0, 5).flags);
    EXPECT_EQ(0u, m_Provider.Element(1, 1).flags);
    EXPECT_EQ(0u, m_Provider.Element(30, 30).flags);
    // Elements are addressed by row, then column. Point (20, 20) is pixel (80, 80), in region row
    // 1 and column 1, so 1 × 2 + 1 = 3; point (3, 20) lies in region row 0 and gives 1.
    EXPECT_EQ(3u, m_Provider.Element(20, 20).regionIndex);
    EXPECT_EQ(1u, m_Provider.Element(3, 20).regionIndex);
    WaterFace side;
    side.Type(tavik::FACE_LEFT);
    EXPECT_FALSE(m_Provider.Update(&side));
    // The timer runs at the frequency; another frequency resets it.
    EXPECT_EQ(33u, m_Provider.GetTimer()->GetTick());
    // The tick is the whole number of milliseconds in a period: 1000 / 30 is cut to 33, and 1000 /
    // 50 is 20. The timer has to be running again after the change.
    m_Provider.Frequency(50.0f);
    EXPECT_EQ(20u, m_Provider.GetTimer()->GetTick());
    EXPECT_TRUE(m_Provider.GetTimer()->IsStarted());
}

TEST_F(InteractiveWaterTest, DropsOutsideTheGridOrOffTheWaterAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first four leave the unit square or are not a number, and NaN fails every ordered
    // comparison, so a range check has to be written to reject it. The last is inside the grid,
    // but 0.01 × 32 falls in column 0, which is dry.
    const float outside[][2] = {{1.0f, 0.5f}, {0.5f, 1.0f}, {-0.01f, 0.5f}, {0.5f, nan}, {0.01f, 0.5f}};
    for (const auto& at : outside) {
        m_Provider.Drop(at[0], at[1], 5.0f);
        EXPECT_TRUE(m_Provider.IsStable()) << at[0] << ", " << at[1];
    }
    EXPECT_FALSE(m_Provider.IsTimerSlotEnabled());
    m_Provider.Drop(0.5f, 0.5f, 5.0f);
    EXPECT_FALSE(m_Provider.IsStable());
    EXPECT_TRUE(m_Provider.IsTimerSlotEnabled());
    // The drop lands at 0.5 × 32 = 16 in both directions and stores its velocity in 256ths, so 5.0
    // becomes 1280.
    EXPECT_EQ(5 * 256, m_Provider.Element(16, 16).velocity);
}

TEST_F(InteractiveWaterTest, ADropSpreadsDecaysAndStopsTheTimer)
{
    // The drop hits point (8, 8) in region 0. A tick runs two steps here: the first moves only
    // that point, the second its direct neighbours, so region 3, which begins at row and column
    // 16, is still untouched.
    m_Provider.Drop(0.25f, 0.25f, 20.0f);
    m_Provider.AdvanceTimer(40, 1);
    // After one tick the far region has not moved: it keeps its stable flag.
    EXPECT_FALSE(m_Provider.IsStable());
    EXPECT_FALSE(m_Provider.IsRegionFlagStable(0));
    EXPECT_TRUE(m_Provider.IsRegionFlagStable(3));
    m_Provider.UpdateBegin();
    EXPECT_TRUE(m_Provider.RasterizeRegion(Region(0)));
    EXPECT_FALSE(m_Provider.RasterizeRegion(Region(3)));
    // This reports on the region rasterised last, so it has to follow the call for region 3; the
    // moving region 0 came before it.
    EXPECT_TRUE(m_Provider.IsRegionStable());

    // Takes the largest absolute height over the whole grid, because a ripple swings below zero as
    // well as above it.
    const auto largest = [this] {
        int32_t most = 0;
        for (uint32_t r = 0; r < 32; ++r) {
            for (uint32_t c = 0; c < 32; ++c)
                most = std::max(most, std::abs(m_Provider.Element(r, c).height));
        }
        return most;
    };
    const int32_t early = largest();
    for (uint32_t i = 0; i < 20; ++i)
        m_Provider.AdvanceTimer(40, 2 + i);
    // The ripple reached points six cells away, and it fades.
    EXPECT_NE(0, m_Provider.Element(14, 8).height);
    EXPECT_NE(0, m_Provider.Element(8, 14).height);
    for (uint32_t i = 0; i < 100; ++i)
        m_Provider.AdvanceTimer(40, 30 + i);
    EXPECT_LT(largest(), early);

    // Integer arithmetic lets the wave die out completely instead of shrinking for ever, so an
    // exact state of rest can be asserted. At rest the timer slot is released and no region has
    // anything to rasterise.
    Settle(5000);
    ASSERT_TRUE(m_Provider.IsStable());
    EXPECT_FALSE(m_Provider.IsTimerSlotEnabled());
    m_Provider.UpdateBegin();
    for (uint32_t r = 0; r < 4; ++r)
        EXPECT_FALSE(m_Provider.RasterizeRegion(Region(r)));
    // The outer rows and columns never moved.
    for (uint32_t i = 0; i < 32; ++i) {
        // The stencil reads all eight neighbours, so the edge points can only serve as fixed
        // zeros: a step on them would read outside the grid.
        EXPECT_EQ(0, m_Provider.Element(0, i).height);
        EXPECT_EQ(0, m_Provider.Element(31, i).height);
        EXPECT_EQ(0, m_Provider.Element(i, 0).height);
        EXPECT_EQ(0, m_Provider.Element(i, 31).height);
    }
}

// Recomputes one step independently over pseudo-random heights and compares every element exactly,
// so any change in rounding, in order of evaluation or in the weights shows up.
TEST_F(InteractiveWaterTest, OneWaveStepFollowsTheDampedStencil)
{
    m_Provider.UpdateRepeats(1);
    // The drop is there to wake the provider so that the next tick runs a step; its velocity is
    // overwritten by the loop below.
    m_Provider.Drop(0.5f, 0.5f, 1.0f);
    const uint32_t n = m_Provider.GridSize();
    std::vector<InteractiveOffsetProvider::GridElement> before;
    uint32_t seed = 12345;
    for (uint32_t i = 0; i < n * n; ++i) {
        auto& element = m_Provider.Element(i / n, i % n);
        // A fixed seed and unsigned wrap-around give the same values in each run. Heights fall in
        // -20000 to 19999 and velocities in -1500 to 1499, so both signs are covered; the flags
        // stay as the masks set them.
        seed = seed * 1103515245u + 12345u;
        element.height = static_cast<int32_t>(seed >> 8) % 40000 - 20000;
        element.velocity = static_cast<int32_t>(seed >> 12) % 3000 - 1500;
        before.push_back(element);
    }
    m_Provider.AdvanceTimer(40, 1);
    // The step as written: velocities from the old heights, then heights.
    const int64_t viscosity = static_cast<int64_t>(0.9f * 256);
    std::vector<InteractiveOffsetProvider::GridElement> expected = before;
    // Neighbours are read from the copy taken before the step. Reading from the array being
    // written would mix new heights into later points and make the result depend on the scan
    // order.
    const auto h = [&](uint32_t r, uint32_t c) { return int64_t{before[r * n + c].height}; };
    for (uint32_t i = 1; i + 1 < n; ++i) {
        for (uint32_t l = 1; l + 1 < n; ++l) {
            auto& e = expected[i * n + l];
            if (e.flags & InteractiveOffsetProvider::kNotWater)
                continue;
            const int64_t s4 = h(i - 1, l) + h(i + 1, l) + h(i, l - 1) + h(i, l + 1);
            const int64_t sd = h(i - 1, l - 1) + h(i - 1, l + 1) + h(i + 1, l - 1) + h(i + 1, l + 1);
            // A lone point of height 7000 with velocity 0 and flat neighbours gets 7000 × 256 /
            // 1792 = 1000. Its height drops to 6000 and the stored velocity is 230 × 1000 >> 8 =
            // 898. The height uses the undamped velocity. Divisions truncate toward zero but the
            // shift rounds down, which matters for negative values.
            const int64_t velocity = e.velocity + ((e.height - (1024 * s4 + 256 * sd) / 6400) * 256) / 1792;
            e.height = static_cast<int32_t>(e.height - velocity);
            e.velocity = static_cast<int32_t>((viscosity * velocity) >> 8);
        }
    }
    for (uint32_t i = 0; i < n * n; ++i) {
        ASSERT_EQ(expected[i].height, m_Provider.Element(i / n, i % n).height) << i;
        ASSERT_EQ(expected[i].velocity, m_Provider.Element(i / n, i % n).velocity) << i;
    }
}

TEST_F(InteractiveWaterTest, OffsetsFollowTheGridByQuarters)
{
    m_Provider.NormalAdjust(0.5f);
    m_Provider.Drop(0.3f, 0.3f, 60.0f);
    m_Provider.AdvanceTimer(40, 1);
    m_Provider.AdvanceTimer(40, 2);
    m_Provider.UpdateBegin();
    ASSERT_TRUE(m_Provider.RasterizeRegion(Region(0)));
    bool any = false;
    // Region 0 spans 64 pixels, or 16 points a side. The last row and column also read index 16,
    // the first point of the next region, as the far end of their interpolation.
    for (uint32_t r = 0; r < 16; ++r) {
        for (uint32_t c = 0; c < 16; ++c) {
            const auto& p = m_Provider.Element(r, c);
            const auto& q = m_Provider.Element(r, c + 1);
            const auto& below = m_Provider.Element(r + 1, c);
            const auto& belowRight = m_Provider.Element(r + 1, c + 1);
            EXPECT_NE(0, p.flags & InteractiveOffsetProvider::kOffsetsComputed);
            any = any || p.firstOffset != 0;
            for (int32_t s = 0; s < 4; ++s) {
                short dx = 0;
                short dy = 0;
                m_Provider.GetOffsets(dx, dy, static_cast<short>(4 * c + s), static_cast<short>(4 * r));
                // A cell is four pixels wide and each pixel adds a quarter of the difference,
                // rounded down: from 10 to 21 the step is 11 × 64 >> 8 = 2, giving 10, 12, 14 and
                // 16. The rounding error is not spread over the cell.
                ASSERT_EQ(p.firstOffset + s * (((q.firstOffset - p.firstOffset) * 64) >> 8), dx);
                ASSERT_EQ(p.secondOffset + s * (((q.secondOffset - p.secondOffset) * 64) >> 8), dy);
                // Down the rows between two cell rows, from the row above.
                const int32_t top = dx;
                const int32_t bottom = below.firstOffset + s * (((belowRight.firstOffset - below.firstOffset) * 64) >> 8);
                for (int32_t t = 1; t < 4; ++t) {
                    m_Provider.GetOffsets(dx, dy, static_cast<short>(4 * c + s), static_cast<short>(4 * r + t));
                    ASSERT_EQ(top + t * (((bottom - top) * 64) >> 8), dx);
                }
            }
        }
    }
    EXPECT_TRUE(any);
    // The offsets follow the gradient: the first from the row difference.
    const auto& element = m_Provider.Element(8, 8);
    const float dr = (m_Provider.Element(9, 8).height - element.height) / 256.0f;
    const float dc = (m_Provider.Element(8, 9).height - element.height) / 256.0f;
    // The 0.5 is the normal adjustment set at the start of the test. With dr = dc = 2 the root is
    // 3, k is 1 / 1.5, and both offsets become 2 × k × -256 = -341 after truncation.
    const float k = 1.0f / (std::sqrt(dc * dc + dr * dr + 1.0f) * 0.5f);
    if (std::abs(dr * 256) > 256 || std::abs(dc * 256) > 256) {
        EXPECT_EQ(static_cast<int32_t>(dr * k * -256.0f), element.firstOffset);
        EXPECT_EQ(static_cast<int32_t>(dc * k * -256.0f), element.secondOffset);
    }
}

// Walks one interaction from click to release. The start signal carries the drop velocity and a
// flag by reference: clearing the flag cancels the click, while a changed velocity has no effect
// on the drop.
TEST_F(InteractiveWaterTest, ClicksOverTheWaterStartAnInteractionThatListenersMayVeto)
{
    struct Listener {
        bool allow = true;
        int starts = 0;
        int moves = 0;
        int ends = 0;
        float velocity = 0.0f;
        void OnStart(tavik::Resource*, bool& allowed, float& v)
        {
            ++starts;
            velocity = v;
            allowed = allow;
            v = 1000.0f; // not used for the drop
        }
        void OnMove(tavik::Resource*) { ++moves; }
        void OnEnd(tavik::Resource*) { ++ends; }
    } listener;
    // The descriptors point at the listener and are declared after it, so they are destroyed
    // before it.
    InteractiveOffsetProvider::StartSignal::Descriptor::FunctionMember<Listener> start(&listener, &Listener::OnStart);
    InteractiveOffsetProvider::ResourceSignal::Descriptor::FunctionMember<Listener> move(&listener, &Listener::OnMove);
    InteractiveOffsetProvider::ResourceSignal::Descriptor::FunctionMember<Listener> end(&listener, &Listener::OnEnd);
    InteractiveOffsetProvider::GetSignalStartOfInteraction().Connect(start);
    InteractiveOffsetProvider::GetSignalInteractionMove().Connect(move);
    InteractiveOffsetProvider::GetSignalEndOfInteraction().Connect(end);

    m_Provider.MaxDropRadius(0.99f);
    bool handled = false;
    m_Provider.OnCursorClickAt(0.005f, 0.5f, handled); // outside the pickable margin
    m_Provider.OnCursorClickAt(0.5f, 0.02f, handled);  // a dry point
    EXPECT_FALSE(handled);
    EXPECT_EQ(0, listener.starts);

    listener.allow = false;
    // A vetoed click still counts as a start for the listener, but it is not reported as handled
    // and no interaction begins.
    m_Provider.OnCursorClickAt(0.5f, 0.5f, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(1, listener.starts);
    EXPECT_FALSE(m_Provider.IsInteracting());

    listener.allow = true;
    m_Provider.OnCursorClickAt(0.5f, 0.5f, handled);
    EXPECT_TRUE(handled);
    EXPECT_FLOAT_EQ(-8.0f, listener.velocity);
    EXPECT_TRUE(m_Provider.IsInteracting());
    EXPECT_EQ(-8 * 256, m_Provider.Element(16, 16).velocity);
    EXPECT_TRUE(m_Provider.IsTimerSlotEnabled());

    // While interacting, each new cursor position drops again: 0.6 × 32 = 19.2 selects column 19
    // and 0.5 selects row 16. The first coordinate is the column, the second the row.
    m_Provider.OnCursorFrameAt(0.6f, 0.5f);
    EXPECT_EQ(1, listener.moves);
    EXPECT_EQ(-8 * 256, m_Provider.Element(16, 19).velocity);
    m_Provider.OnMouseButton({tavik::MouseEvent::BUTTON_RIGHT, tavik::MouseEvent::STATE_RELEASED});
    EXPECT_TRUE(m_Provider.IsInteracting());
    m_Provider.OnMouseButton({tavik::MouseEvent::BUTTON_LEFT, tavik::MouseEvent::STATE_RELEASED});
    EXPECT_FALSE(m_Provider.IsInteracting());
    EXPECT_EQ(1, listener.ends);

    // Leaving the water ends an interaction too.
    m_Provider.OnCursorClickAt(0.5f, 0.5f, handled);
    // 0.999 lies beyond the radius of 0.99, so the move ends the interaction without any button
    // being released.
    m_Provider.OnCursorFrameAt(0.5f, 0.999f);
    EXPECT_FALSE(m_Provider.IsInteracting());
    EXPECT_EQ(2, listener.ends);
}

// The radius bounds the pickable area from both sides: one below one half
// names the same margin as its complement, and still takes clicks.
TEST_F(InteractiveWaterTest, ARadiusBelowOneHalfBoundsThePickableAreaLikeItsComplement)
{
    const struct {
        float radius, u, v;
        bool over;
    } cases[] = {
        {0.3f, 0.5f, 0.5f, true},   {0.7f, 0.5f, 0.5f, true},   {0.3f, 0.31f, 0.69f, true},
        {0.3f, 0.29f, 0.5f, false}, {0.7f, 0.29f, 0.5f, false}, {0.3f, 0.5f, 0.71f, false},
        {0.5f, 0.5f, 0.5f, true},   {0.5f, 0.51f, 0.5f, false}, {-0.2f, 0.5f, 0.5f, true},
    };
    // A radius of 0.3 or 0.7 accepts 0.3 to 0.7 in both directions, and 0.5 leaves only the exact
    // centre. For an accepted point such as (0.31, 0.69) the indices are column 9 and row 22.
    for (const auto& c : cases) {
        m_Provider.MaxDropRadius(c.radius);
        uint32_t row = 0;
        uint32_t column = 0;
        EXPECT_EQ(c.over, m_Provider.IsOverWater(c.u, c.v, row, column)) << c.radius << " at " << c.u << ", " << c.v;
        if (c.over) {
            EXPECT_EQ(static_cast<uint32_t>(c.v * 32.0f), row);
            EXPECT_EQ(static_cast<uint32_t>(c.u * 32.0f), column);
        }
    }
    m_Provider.MaxDropRadius(0.3f);
    bool handled = false;
    m_Provider.OnCursorClickAt(0.5f, 0.5f, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(-8 * 256, m_Provider.Element(16, 16).velocity);
}

TEST_F(InteractiveWaterTest, StoredValuesThatWouldLeaveTheGridOrStopTheClockAreMended)
{
    tavik_test::WarningRecorder warnings;
    // A coordinate of exactly 1.0 would give 1.0 × 32 = 32, one past the last index, so the stored
    // radius has to stay below one.
    m_Provider.MaxDropRadius(1.0f);
    EXPECT_LT(m_Provider.MaxDropRadius(), 1.0f);
    uint32_t row = 0;
    uint32_t column = 0;
    m_Provider.MaxDropRadius(1.5f);
    EXPECT_TRUE(m_Provider.IsOverWater(0.5f, m_Provider.MaxDropRadius(), row, column) || row < 32);
    EXPECT_LT(row, 32u);
    // A frequency of zero has no tick length, so the timer is left stopped.
    m_Provider.Frequency(0.0f);
    EXPECT_FALSE(m_Provider.GetTimer()->IsStarted());
    // A count of steps that would hold the frame is cut.
    m_Provider.UpdateRepeats(4000000000u);
    EXPECT_EQ(64u, m_Provider.UpdateRepeats());
    // Four values were mended above, two radii, the frequency and the step count, and together
    // they account for four warnings.
    EXPECT_EQ(4u, warnings.Count());
    EXPECT_TRUE(warnings.Contains("frequency"));
    // The shading table as built: row 0 is the identity.
    EXPECT_EQ(200, m_Provider.ShadingEntry(0, 200));
}

} // namespace
} // namespace water_test
