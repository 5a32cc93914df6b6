#include <base/RandomNormal.h>
#include <base/RandomUniform.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using oxa::RandomNormal;
using oxa::RandomUniform;

// The first raw values of the stream for a few seeds, worked out from the
// generator's steps independently of this library.
struct KnownSequence {
    int64_t seed;
    int32_t values[8];
};

const KnownSequence kKnownSequences[] = {
    {-1, {298227348, 715119168, 33021107, 874393600, 534194424, 631586247, 891029795, 257547683}},
    {12345, {860606660, 925464728, 418061483, 289637592, 142246568, 449612039, 246526603, 216867683}},
    // The most negative seed: its magnitude is taken in 64 bits.
    {INT32_MIN, {629095554, 170237823, 435706070, 760544271, 820741846, 600300943, 738694524, 487082683}},
    // The seed constant itself: the table starts from 0.
    {161803398, {613610054, 771029073, 127708320, 332307521, 293628346, 774082943, 352481274, 238332683}},
};

TEST(RandomUniform, MatchesTheKnownSequences)
{
    for (const KnownSequence& known : kKnownSequences) {
        SCOPED_TRACE(known.seed);
        // The high 32 bits of the seed do not count, nor does its sign.
        const int64_t highBits = int64_t{0x5A5A} << 32;
        for (const int64_t seed : {known.seed, -known.seed, known.seed + highBits}) {
            RandomUniform generator(seed);
            for (const int32_t value : known.values)
                EXPECT_EQ(generator.RandomInteger(), value);
        }
    }
}

TEST(RandomUniform, TheIndicesWrapAroundTheTable)
{
    RandomUniform generator(-1);
    int32_t value = 0;
    for (int i = 0; i < 1000; ++i)
        value = generator.RandomInteger();
    EXPECT_EQ(value, 451596420);
}

TEST(RandomUniform, GetSeedIsNeverPositive)
{
    const struct {
        int64_t seed;
        int64_t stored;
    } cases[] = {
        {12345, -12345}, {-7, -7}, {(int64_t{3} << 32) | 5, -5}, {INT32_MIN, INT32_MIN}, {0xFFFFFFFFll, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RandomUniform(c.seed).GetSeed(), c.stored) << c.seed;
        RandomUniform generator(99);
        generator.Randomize(c.seed);
        EXPECT_EQ(generator.GetSeed(), c.stored) << c.seed;
    }
}

TEST(RandomUniform, RandomizeRestartsTheStream)
{
    RandomUniform generator(-1);
    generator.RandomInteger();
    generator.RandomInteger();
    generator.Randomize(1);
    EXPECT_EQ(generator.RandomInteger(), kKnownSequences[0].values[0]);
}

TEST(RandomUniform, ClockSeedIsStoredSoTheStreamCanBeReplayed)
{
    RandomUniform generator(0);
    EXPECT_LE(generator.GetSeed(), 0);
    RandomUniform replay(generator.GetSeed());
    if (generator.GetSeed() == 0)
        GTEST_SKIP() << "the clock read 0 in its low 32 bits";
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(replay.RandomInteger(), generator.RandomInteger());
}

// A fixed clock seed stands for the clock in every generator seeded with 0
// (a normal one too) until it is cleared; an explicit seed still counts.
TEST(RandomUniform, AFixedClockSeedStandsForTheClockUntilCleared)
{
    RandomUniform::FixClockSeed(12345);
    RandomUniform fixed(0);
    RandomUniform explicitSeed(-1);
    RandomNormal normal(0.0f, 1.0f, 0);
    RandomNormal sameNormal(0.0f, 1.0f, 12345);
    RandomUniform::FixClockSeed(0);
    RandomUniform clock(0);

    EXPECT_EQ(-12345, fixed.GetSeed());
    for (const int32_t value : kKnownSequences[1].values)
        EXPECT_EQ(value, fixed.RandomInteger());
    EXPECT_EQ(kKnownSequences[0].values[0], explicitSeed.RandomInteger());
    EXPECT_EQ(sameNormal.Random(), normal.Random());
    EXPECT_EQ(sameNormal.Random(), normal.Random());
    // The clock's low bits would have to read 12345 for this to fail.
    EXPECT_NE(-12345, clock.GetSeed());
}

TEST(RandomUniform, FloatsAreTheScaledRawValuesWithinRange)
{
    RandomUniform raw(2024);
    RandomUniform scaled(2024);
    RandomUniform ranged(2024);
    for (int i = 0; i < 20000; ++i) {
        const int32_t value = raw.RandomInteger();
        const float unit = scaled.Random();
        EXPECT_EQ(unit, static_cast<float>(value) * 9.9999997e-10f);
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        const float inRange = ranged.Random(2.0f, 4.0f);
        EXPECT_EQ(inRange, 2.0f + unit * 2.0f);
        ASSERT_GE(inRange, 2.0f);
        ASSERT_LE(inRange, 4.0f);
    }
    // The largest raw value scales to exactly 1.
    EXPECT_EQ(static_cast<float>(999999999) * RandomUniform::kOutputFactor, 1.0f);
}

TEST(RandomUniform, CopyContinuesTheSameStream)
{
    RandomUniform generator(77);
    generator.RandomInteger();
    RandomUniform copy(generator);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(copy.RandomInteger(), generator.RandomInteger());
}

TEST(RandomUniform, ABlockOfValuesIsTheSequenceOfSingleCalls)
{
    RandomUniform blocks(4242);
    RandomUniform singles(4242);
    // Blocks of several sizes, across the table's wrap, between single calls.
    for (const uint32_t size : {0u, 1u, 7u, 55u, 56u, 130u}) {
        SCOPED_TRACE(size);
        std::vector<float> values(size + 1);
        blocks.Random(values.data(), size);
        for (uint32_t i = 0; i < size; ++i)
            EXPECT_EQ(values[i], singles.Random());
        EXPECT_EQ(blocks.Random(), singles.Random());
    }
}

// The polar method written out from its steps, on a twin generator.
struct NormalPair {
    double first;  // returned by the call that computes the pair
    double second; // kept for the next call
};

NormalPair ReferencePair(RandomUniform& twin, double mean, double deviation)
{
    float x = 0.0f;
    float y = 0.0f;
    float s = 0.0f;
    do {
        x = static_cast<float>(2.0 * twin.RandomInteger() * 9.9999997e-10 - 1.0);
        y = static_cast<float>(2.0 * twin.RandomInteger() * 9.9999997e-10 - 1.0);
        s = x * x + y * y;
    } while (!(s < 1.0f) || s == 0.0f);
    const double factor = deviation * std::sqrt(-2.0 * std::log2(static_cast<double>(s)) / s);
    return {y * factor + mean, x * factor + mean};
}

TEST(RandomNormal, ReturnsEachPairOverTwoCalls)
{
    RandomNormal normal(3.0f, 4.0f, -1);
    RandomUniform twin(-1);
    EXPECT_EQ(normal.GetSeed(), -1);
    for (int pair = 0; pair < 50; ++pair) {
        const NormalPair expected = ReferencePair(twin, 3.0, 2.0);
        EXPECT_NEAR(normal.Random(), expected.first, 1e-5);
        EXPECT_NEAR(normal.Random(), expected.second, 1e-5);
    }
}

TEST(RandomNormal, GivenMeanAndVarianceApplyToTheirPairOnly)
{
    RandomNormal normal(1.0f, 1.0f, 5);
    RandomUniform twin(5);
    NormalPair expected = ReferencePair(twin, 10.0, 3.0);
    EXPECT_NEAR(normal.Random(10.0f, 9.0f), expected.first, 1e-5);
    // The kept value was computed with the given mean, whatever is asked now.
    EXPECT_NEAR(normal.Random(), expected.second, 1e-5);
    expected = ReferencePair(twin, 1.0, 1.0);
    EXPECT_NEAR(normal.Random(), expected.first, 1e-5);
    EXPECT_NEAR(normal.Random(-50.0f, 1.0f), expected.second, 1e-5);
}

TEST(RandomNormal, RandomizeDropsTheKeptValue)
{
    RandomNormal normal(0.0f, 1.0f, 8);
    const float first = normal.Random();
    normal.Randomize(8);
    EXPECT_EQ(normal.Random(), first);
    EXPECT_EQ(normal.GetSeed(), -8);
}

TEST(RandomNormal, SpreadIsAboutOnePointTwoTimesTheDeviation)
{
    RandomNormal normal(0.0f, 1.0f, 99);
    constexpr int kCount = 200000;
    double sum = 0.0;
    double sumOfSquares = 0.0;
    for (int i = 0; i < kCount; ++i) {
        const double value = normal.Random();
        sum += value;
        sumOfSquares += value * value;
    }
    const double mean = sum / kCount;
    const double deviation = std::sqrt(sumOfSquares / kCount - mean * mean);
    EXPECT_NEAR(mean, 0.0, 0.02);
    EXPECT_NEAR(deviation, 1.0 / std::sqrt(std::log(2.0)), 0.02);
}

} // namespace
