/*
 * Checks a sort of floats that leaves the values in place and answers with their indices in
 * ascending order. The sorter keeps its ranks between calls and tries them first, so a result can
 * depend on the call before. Tests of plain ordering therefore take a new sorter for each input,
 * while the others call one repeatedly to watch the kept order being reused, replaced or reset. No
 * device or window is needed.
 */
#include <orvo_gl/RadixSort.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace orvo_gl_test {
namespace {

// Copies the ranks, so that the result stays valid after a later Sort or Release. The count must
// not exceed that of the last sort.
std::vector<uint32_t> Ranks(const orvo_api::RadixSort& sorter, uint32_t count)
{
    return {sorter.GetRanks(), sorter.GetRanks() + count};
}

TEST(GLRadixSort, OrdersSignedValuesAscendingWhateverTheInputOrder)
{
    const std::vector<float> sortedValues = {-2.0f, -1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
    std::vector<uint32_t> order(sortedValues.size());
    // next_permutation visits all 720 orders of the six values only when it starts from the
    // ascending one.
    std::iota(order.begin(), order.end(), 0u);
    do {
        std::vector<float> values(order.size());
        // The k-th smallest value goes to place order[k], so the ranks have to lead back to it
        // from there.
        for (std::size_t i = 0; i < order.size(); ++i)
            values[order[i]] = sortedValues[i];
        // A new sorter for each order, so that no ranks kept from the last permutation can help.
        orvo_api::RadixSort sorter;
        sorter.Sort(values.data(), static_cast<uint32_t>(values.size()));
        const uint32_t* ranks = sorter.GetRanks();
        for (std::size_t k = 0; k < values.size(); ++k)
            ASSERT_EQ(values[ranks[k]], sortedValues[k]);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(GLRadixSort, MatchesAStableSortOnRandomValuesOfEveryMagnitude)
{
    // A fixed seed makes a failure repeatable.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> mantissa(-1.0f, 1.0f);
    std::uniform_int_distribution<int> exponent(-20, 20);
    for (uint32_t count : {1u, 2u, 17u, 1000u, 4096u}) {
        std::vector<float> values(count);
        // Scales by powers of two from 2^-20 to 2^20, so that the exponents vary as well as the
        // mantissas and signs.
        for (float& value : values)
            value = std::ldexp(mantissa(random), exponent(random));
        orvo_api::RadixSort sorter;
        sorter.Sort(values.data(), count);
        std::vector<uint32_t> expected(count);
        std::iota(expected.begin(), expected.end(), 0u);
        std::stable_sort(expected.begin(), expected.end(),
                         [&](uint32_t a, uint32_t b) { return values[a] < values[b]; });
        const std::vector<uint32_t> ranks = Ranks(sorter, count);
        // Compares values rather than indices, because equal negatives may come out in another
        // order than a stable sort gives.
        for (uint32_t k = 0; k < count; ++k)
            ASSERT_EQ(values[ranks[k]], values[expected[k]]) << "count " << count << " rank " << k;
    }
}

TEST(GLRadixSort, KeepsTheLastOrderAndAnswersFromItWhileItStillSorts)
{
    std::vector<float> values = {3.0f, 1.0f, 2.0f, 0.5f};
    orvo_api::RadixSort sorter;
    sorter.Sort(values.data(), 4);
    EXPECT_EQ(Ranks(sorter, 4), (std::vector<uint32_t>{3, 1, 2, 0}));
    // The first call starts from index order, which fails at once as 1.0 follows 3.0, so it is no
    // hit.
    EXPECT_EQ(sorter.GetCoherenceHits(), 0u);

    sorter.Sort(values.data(), 4);
    EXPECT_EQ(sorter.GetCoherenceHits(), 1u);
    EXPECT_EQ(sorter.GetTotalCalls(), 2u);
    EXPECT_EQ(Ranks(sorter, 4), (std::vector<uint32_t>{3, 1, 2, 0}));

    // Another count starts from the identity: equal values come out in
    // index order, not in the previous call's.
    std::vector<float> equal = {1.0f, 1.0f, 1.0f};
    // Index order already sorts three equal values, so this call too is answered without sorting
    // and counts as the second hit.
    sorter.Sort(equal.data(), 3);
    EXPECT_EQ(Ranks(sorter, 3), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(sorter.GetCoherenceHits(), 2u);
}

TEST(GLRadixSort, EqualPositivesKeepTheirOrderAndEqualNegativesComeOutReversed)
{
    orvo_api::RadixSort sorter;
    // A first sort leaves the order 1, 0, 3, 2 ...
    std::vector<float> first = {2.0f, 1.0f, 4.0f, 3.0f};
    sorter.Sort(first.data(), 4);
    ASSERT_EQ(Ranks(sorter, 4), (std::vector<uint32_t>{1, 0, 3, 2}));
    // ... which equal positive values keep (answered at once) ...
    std::vector<float> positives(4, 5.0f);
    sorter.Sort(positives.data(), 4);
    EXPECT_EQ(Ranks(sorter, 4), (std::vector<uint32_t>{1, 0, 3, 2}));

    // ... and which equal negative values reverse, once the kept order
    // fails for them (here on the first two).
    std::vector<float> mixed = {-1.0f, 0.0f, -1.0f, -1.0f};
    // Starts from index order, where the -1.0 at 2 follows the 0.0 at 1 and forces a real sort.
    // The negatives at 0, 2 and 3 come out as 3, 2, 0, with the zero at 1 after them.
    orvo_api::RadixSort other;
    other.Sort(mixed.data(), 4);
    EXPECT_EQ(Ranks(other, 4), (std::vector<uint32_t>{3, 2, 0, 1}));
}

// Sprites give four equal keys each, and a moving camera shifts them a little
// from frame to frame: over such frames of both signs, every result is the
// kept order while it still sorts, else the stable order by value with each
// group of equal negatives reversed.
TEST(GLRadixSort, DriftingRunsOfEqualKeysSortAsTheirStableOrder)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> depth(-4.0f, 4.0f);
    std::uniform_real_distribution<float> drift(-0.05f, 0.05f);
    constexpr uint32_t kSprites = 300;
    std::vector<float> base(kSprites);
    for (float& d : base)
        d = depth(random);
    base[7] = base[8] = -1.0f; // whole sprites of equal depth
    base[20] = base[21] = 2.0f;
    orvo_api::RadixSort sorter;
    // Carried from frame to frame like the sorter's own ranks, because the order among equal keys
    // depends on the frame before.
    std::vector<uint32_t> expected(kSprites * 4);
    std::iota(expected.begin(), expected.end(), 0u);
    for (uint32_t frame = 0; frame < 12; ++frame) {
        std::vector<float> values(kSprites * 4);
        for (uint32_t i = 0; i < kSprites; ++i) {
            // The two pairs of equal depth stay put, so that their keys remain equal in all
            // frames.
            if (frame > 0 && i != 7 && i != 8 && i != 20 && i != 21)
                base[i] += drift(random);
            // Sprite i fills places 4i to 4i + 3. Sprites 7 and 8 together give eight equal
            // negatives at 28 to 35, which are reversed as one group.
            std::fill_n(values.begin() + i * 4, 4, base[i]);
        }
        const auto less = [&values](uint32_t a, uint32_t b) { return values[a] < values[b]; };
        if (!std::is_sorted(expected.begin(), expected.end(), less)) {
            // Sorts from the previous order, not from index order. A negative group that came out
            // as 35 to 28 is thus turned back to 28 to 35 by the next real sort.
            std::stable_sort(expected.begin(), expected.end(), less);
            for (auto group = expected.begin(); group != expected.end();) {
                const auto end = std::find_if(group, expected.end(),
                                              [&](uint32_t k) { return values[k] != values[*group]; });
                // A group of zeros is not below zero and keeps its order, as positives do.
                if (values[*group] < 0.0f)
                    std::reverse(group, end);
                group = end;
            }
        }
        sorter.Sort(values.data(), kSprites * 4);
        // Compares the indices themselves, so the order within equal keys is checked too.
        ASSERT_EQ(Ranks(sorter, kSprites * 4), expected) << "frame " << frame;
    }
}

TEST(GLRadixSort, ValuesSharingSignAndExponentSkipOrOnlyReverseTheLastPass)
{
    orvo_api::RadixSort sorter;
    // From 1.0 to 1.75 the top byte of a float is 3F, or BF when negative, so it cannot tell these
    // four apart. The negatives still need turning round, since a larger magnitude is a smaller
    // value: -1.75 at 2 comes first.
    std::vector<float> negatives = {-1.5f, -1.25f, -1.75f, -1.0f};
    sorter.Sort(negatives.data(), 4);
    EXPECT_EQ(Ranks(sorter, 4), (std::vector<uint32_t>{2, 0, 1, 3}));
    std::vector<float> positives = {1.5f, 1.25f, 1.75f, 1.0f};
    orvo_api::RadixSort second;
    second.Sort(positives.data(), 4);
    EXPECT_EQ(Ranks(second, 4), (std::vector<uint32_t>{3, 1, 0, 2}));
}

TEST(GLRadixSort, NoValuesOrNoCountChangeNothing)
{
    orvo_api::RadixSort sorter;
    const float values[2] = {2.0f, 1.0f};
    // Neither a null pointer nor a zero count is counted as a call, and neither allocates ranks.
    sorter.Sort(nullptr, 5);
    sorter.Sort(values, 0);
    EXPECT_EQ(sorter.GetTotalCalls(), 0u);
    EXPECT_EQ(sorter.GetCapacity(), 0u);
    EXPECT_EQ(sorter.GetRanks(), nullptr);

    sorter.Sort(values, 2);
    sorter.Release();
    EXPECT_EQ(sorter.GetRanks(), nullptr);
    // The capacity outlasts the arrays, so it does not tell whether they are there: the next Sort
    // has to allocate again although two values would fit.
    EXPECT_EQ(sorter.GetCapacity(), 2u);
    // Released arrays come back at the next call.
    sorter.Sort(values, 2);
    EXPECT_EQ(Ranks(sorter, 2), (std::vector<uint32_t>{1, 0}));
}

TEST(GLRadixSort, ANotANumberFailsTheKeptOrderTest)
{
    orvo_api::RadixSort sorter;
    std::vector<float> values = {1.0f, 2.0f, 3.0f};
    // Already ascending, so this first call is the one hit counted below.
    sorter.Sort(values.data(), 3);
    values[1] = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with a NaN are false, so the kept order cannot be confirmed and the count stays
    // at 1. Where the NaN ends up is not checked.
    sorter.Sort(values.data(), 3);
    EXPECT_EQ(sorter.GetCoherenceHits(), 1u);
}

} // namespace
} // namespace orvo_gl_test
