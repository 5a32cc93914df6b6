/*
 * Tests the random draws and the conversion of milliseconds to timer ticks. A hook scripted with
 * raw values stands in for the generator, so that edge values such as exactly 1, NaN or numbers
 * outside the unit range can be fed in and the results compared. The hook is not part of the
 * fixture object, so the fixture resets it before and after each of its tests.
 */
#include <ozm_ai_worldkit/Draw.h>
#include <ozm_ai_worldkit/TimerTicks.h>

#include <ozm_aisdk/Util.h>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>

namespace {

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override { ai::ResetDrawHook(); }
    void TearDown() override { ai::ResetDrawHook(); }

    // Every draw takes the next raw value.
    void Script(std::deque<float> raw)
    {
        m_Raw = std::move(raw);
        // The lambda holds this, so the hook must be gone before the fixture is destroyed;
        // TearDown sees to that.
        ai::SetDrawHook([this](oxa::RandomUniform& source) {
            // The generator does not affect the scripted value. It is noted so that a test can
            // check which one a draw was meant for.
            m_Sources.push_back(&source);
            // A script needs one value for each draw made, since front() on an empty deque is
            // undefined.
            const float value = m_Raw.front();
            m_Raw.pop_front();
            return value;
        });
    }

    std::deque<float> m_Raw;
    std::vector<const oxa::RandomUniform*> m_Sources;
};

// The largest float below 1, which is 1 - 2^-24.
constexpr float kBelowOne = 0.99999994f;

TEST_F(DrawTest, ARawOneOrOutOfRangeValueStaysInsideTheUnitRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float raw;
        float unit;
    };
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.25f, 0.25f}, Case{1.0f, kBelowOne}, Case{7.0f, kBelowOne},
                          Case{-0.5f, 0.0f}, Case{nan, 0.0f}}) {
        Script({c.raw});
        EXPECT_EQ(c.unit, ai::DrawUnit()) << c.raw;
    }
}

TEST_F(DrawTest, RangesKeepTheirUpperBoundOutAndTakeReversedBoundsInOrder)
{
    struct Case {
        float raw;
        float min;
        float max;
        float lowest; // the result lies in [lowest, below]
        float below;
    };
    // Raw 0.5 in [10, 20) gives 10 + 0.5 * 10 = 15. Bounds given as 20, 10 with raw 0 give 10, the
    // lower one, so they are put in order first. Equal bounds give that bound itself, as there is
    // nothing below it to return.
    for (const Case& c : {Case{0.5f, 10.0f, 20.0f, 15.0f, 15.0001f}, Case{0.0f, 20.0f, 10.0f, 10.0f, 10.0001f},
                          Case{1.0f, 10.0f, 20.0f, 19.99f, 20.0f}, Case{1.0f, 20.0f, 10.0f, 19.99f, 20.0f},
                          // A huge span whose float product rounds up to the bound.
                          Case{1.0f, 0.0f, 3.0e38f, 2.9e38f, 3.0e38f}, Case{0.7f, 4.0f, 4.0f, 4.0f, 4.0001f}}) {
        Script({c.raw});
        const float value = ai::DrawRange(c.min, c.max);
        EXPECT_GE(value, c.lowest) << c.raw << " in " << c.min << ", " << c.max;
        // The strict comparison matters where below equals the upper bound, as with 20 and 3.0e38:
        // it proves that the bound is left out.
        EXPECT_LT(value, c.below) << c.raw << " in " << c.min << ", " << c.max;
    }
    // A period drawn in [5000, 12000) and dropped to whole milliseconds.
    Script({1.0f});
    // The draw ends just under 12000 and the cast cuts it to 11999; a bound let through would show
    // as 12000.
    EXPECT_EQ(11999u, static_cast<uint32_t>(ai::DrawRange(5000.0f, 12000.0f)));
    Script({0.5f});
    EXPECT_EQ(0.0f, ai::DrawRange(std::numeric_limits<float>::quiet_NaN(), 0.0f));
}

TEST_F(DrawTest, WholeNumbersAndIndicesNeverPassTheirTop)
{
    struct Case {
        float raw;
        int64_t lowest;
        int64_t highest;
        int64_t value;
    };
    // Both ends can be drawn, so 5000 to 8000 holds 3001 values and raw 0.5 gives 5000 +
    // floor(1500.5) = 6500. Over 2^32 values a raw 1 becomes (1 - 2^-24) * 2^32 = 4294967040,
    // short of the top because of the float's step.
    for (const Case& c : {Case{0.0f, 5000, 8000, 5000}, Case{0.5f, 5000, 8000, 6500}, Case{1.0f, 5000, 8000, 8000},
                          Case{1.0f, 8000, 5000, 8000}, Case{0.999f, 0, 3, 3}, Case{0.25f, 0, 3, 1},
                          // The unsigned range worked in double: no wrap of highest - lowest + 1.
                          Case{1.0f, 0, 4294967295, 4294967040}, Case{0.5f, 0, 4294967295, 2147483648},
                          // Past a double's precision the top still holds.
                          Case{1.0f, std::numeric_limits<int64_t>::max() - 10, std::numeric_limits<int64_t>::max(),
                               std::numeric_limits<int64_t>::max()},
                          Case{0.0f, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                               std::numeric_limits<int64_t>::min()},
                          Case{0.3f, 7, 7, 7}}) {
        Script({c.raw});
        EXPECT_EQ(c.value, ai::DrawWhole(c.lowest, c.highest)) << c.raw << " in " << c.lowest << ", " << c.highest;
    }
    // One value for each of the four draws below. Raw 1 of 51 gives 50.99, cut to index 50, and
    // 0.5 of 2 gives index 1.
    Script({1.0f, 0.5f, 0.0f, 0.9f});
    EXPECT_EQ(50u, ai::DrawIndex(51));
    EXPECT_EQ(1u, ai::DrawIndex(2));
    EXPECT_EQ(0u, ai::DrawIndex(3));
    // No index to give, though the draw is taken.
    EXPECT_EQ(0u, ai::DrawIndex(0));
    // Holds only if DrawIndex(0) used up the 0.9, so a count of zero does not shift the draws that
    // follow it.
    EXPECT_TRUE(m_Raw.empty());
}

TEST_F(DrawTest, DrawsComeFromTheGeneratorAskedUnlessScripted)
{
    // Built from the same number, the two give the same sequence, so twin foretells what own must
    // return.
    oxa::RandomUniform own(12), twin(12);
    for (int i = 0; i < 100; ++i) {
        const float expected = twin.Random();
        EXPECT_EQ(expected < 1.0f ? expected : kBelowOne, ai::DrawUnit(own));
    }
    Script({0.5f, 0.5f});
    ai::DrawUnit(own);
    // No generator is named here, so the draw falls to the shared one of Util, as the second
    // source shows.
    ai::DrawIndex(4);
    ASSERT_EQ(2u, m_Sources.size());
    EXPECT_EQ(&own, m_Sources[0]);
    EXPECT_EQ(&ai::Util::RandNum(), m_Sources[1]);
    // A reset hands the draws back to the generator.
    ai::ResetDrawHook();
    // The scripted DrawUnit(own) did not advance own, because the hook answered in its place;
    // otherwise own would now be one number ahead of twin.
    EXPECT_EQ(twin.Random(), ai::DrawUnit(own));
}

} // namespace

namespace ai_kit_test {
namespace {

TEST(TimerTicksTest, WholeMillisecondsHeldToTheTimersRange)
{
    struct Case {
        double milliseconds;
        uint32_t ticks;
    };
    // Fractions are cut, not rounded. Negative values and NaN give 0, and anything past the range
    // stays at 4294967295: 5.0e9 wrapped to 32 bits would have become 705032704, a much shorter
    // time.
    const Case cases[] = {
        {12345.6, 12345u},
        {0.0, 0u},
        {-1.0, 0u},
        {std::nan(""), 0u},
        {4294967294.5, 4294967294u},
        {5.0e9, std::numeric_limits<uint32_t>::max()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<uint32_t>::max()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ticks, ai::TimerTicks(c.milliseconds)) << c.milliseconds;
}

} // namespace
} // namespace ai_kit_test
