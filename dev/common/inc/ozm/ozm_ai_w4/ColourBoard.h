#pragma once

#include <array>
#include <cstdint>

namespace ai::w4::board {

// The colour-ball board: 25 positions (a hub, six spokes and six triangles of
// three) joined by 36 channels. The tables are the board's data; the node
// walks them as they stand, so their order decides between equal routes.

constexpr uint32_t kNodeCount = 25;
constexpr uint32_t kLinkCount = 36;
constexpr uint32_t kBallCount = 18;
constexpr uint32_t kKeyframeCount = 72;
constexpr uint32_t kTipCount = 6;
constexpr uint8_t kNoBall = 255;
constexpr uint8_t kHub = 0;

// The two positions each channel joins.
constexpr std::array<std::array<uint8_t, 2>, kLinkCount> kLinkEnds{{
    {0, 1},   {1, 2},   {2, 3},   {3, 4},   {2, 4},   {4, 5},   {5, 6},   {6, 7},   {7, 8},
    {6, 8},   {8, 9},   {9, 10},  {10, 11}, {11, 12}, {10, 12}, {12, 13}, {13, 14}, {14, 15},
    {15, 16}, {14, 16}, {16, 17}, {17, 18}, {18, 19}, {19, 20}, {18, 20}, {20, 21}, {21, 22},
    {22, 23}, {23, 24}, {22, 24}, {1, 24},  {0, 5},   {0, 9},   {0, 13},  {0, 17},  {0, 21},
}};

// A position's channels in search order; the hub alone has six.
struct NodeLinks {
    uint8_t count;
    std::array<uint8_t, 6> links;
};

constexpr std::array<NodeLinks, kNodeCount> kNodeLinks{{
    {6, {0, 31, 32, 33, 34, 35}},
    {3, {0, 1, 30}},
    {3, {1, 2, 4}},
    {2, {2, 3}},
    {3, {3, 4, 5}},
    {3, {5, 6, 31}},
    {3, {6, 7, 9}},
    {2, {7, 8}},
    {3, {8, 9, 10}},
    {3, {10, 32, 11}},
    {3, {11, 12, 14}},
    {2, {12, 13}},
    {3, {13, 14, 15}},
    {3, {15, 16, 33}},
    {3, {16, 17, 19}},
    {2, {17, 18}},
    {3, {18, 19, 20}},
    {3, {20, 34, 21}},
    {3, {21, 22, 24}},
    {2, {22, 23}},
    {3, {24, 23, 25}},
    {3, {25, 35, 26}},
    {3, {26, 27, 29}},
    {2, {27, 28}},
    {3, {29, 28, 30}},
}};

// Whether a ball stands on the position when a deal begins: every position
// but the hub and the six tips.
constexpr std::array<bool, kNodeCount> kStartOccupied{
    false, true, true, false, true, true, true, false, true, true, true, false, true,
    true,  true, false, true, true, true, false, true, true, true, false, true,
};

// The key frame of the ball videos at which a ball stands still on the position.
constexpr std::array<uint8_t, kNodeCount> kRestingKeyframe{
    13, 12, 11, 2, 10, 4, 26, 22, 25, 18, 37, 34, 36, 30, 49, 46, 48, 42, 61, 58, 60, 54, 71, 68, 65,
};

// The key frame that starts the roll from one position to a neighbour.
struct Move {
    uint8_t from;
    uint8_t to;
    uint8_t keyframe;
};

constexpr std::array<Move, kKeyframeCount> kMoves{{
    {0, 1, 13},   {0, 5, 5},    {0, 9, 19},   {0, 13, 31},  {0, 17, 43},  {0, 21, 55},  {1, 0, 12},   {1, 2, 0},
    {1, 24, 66},  {2, 1, 11},   {2, 3, 1},    {2, 4, 9},    {3, 2, 8},    {3, 4, 2},    {4, 2, 10},   {4, 3, 7},
    {4, 5, 3},    {5, 0, 4},    {5, 4, 6},    {5, 6, 14},   {6, 5, 26},   {6, 7, 15},   {6, 8, 23},   {7, 6, 22},
    {7, 8, 16},   {8, 6, 25},   {8, 7, 21},   {8, 9, 17},   {9, 0, 18},   {9, 8, 20},   {9, 10, 24},  {10, 9, 37},
    {10, 11, 27}, {10, 12, 35}, {11, 10, 34}, {11, 12, 28}, {12, 10, 36}, {12, 11, 33}, {12, 13, 29}, {13, 0, 30},
    {13, 12, 32}, {13, 14, 38}, {14, 13, 49}, {14, 15, 39}, {14, 16, 47}, {15, 14, 46}, {15, 16, 40}, {16, 14, 48},
    {16, 15, 45}, {16, 17, 41}, {17, 0, 42},  {17, 16, 44}, {17, 18, 50}, {18, 17, 61}, {18, 19, 51}, {18, 20, 59},
    {19, 18, 58}, {19, 20, 52}, {20, 18, 60}, {20, 19, 57}, {20, 21, 53}, {21, 0, 54},  {21, 20, 56}, {21, 22, 62},
    {22, 21, 71}, {22, 23, 63}, {22, 24, 69}, {23, 22, 68}, {23, 24, 64}, {24, 1, 65},  {24, 22, 70}, {24, 23, 67},
}};

// The key frame of the roll from `from` to `to`; 0 for positions no channel joins.
constexpr uint8_t MoveKeyframe(uint32_t from, uint32_t to)
{
    for (const Move& move : kMoves)
        if (move.from == from && move.to == to)
            return move.keyframe;
    return 0;
}

// A ball's colour code: the first family is 1, 10 and 100, the second 2, 20
// and 200, so three balls of one family sum to 111 or 222 exactly when their
// colours differ. Any other index has no colour.
constexpr uint32_t BallColour(uint32_t ball)
{
    constexpr uint32_t kColours[6] = {100, 1, 10, 2, 20, 200};
    return ball < kBallCount ? kColours[ball / 3] : 0;
}

// The positions that must be empty for an arrangement to count: the hub and
// the six spokes.
constexpr std::array<uint8_t, 7> kMustBeEmpty{0, 1, 5, 9, 13, 17, 21};

// The six triangles, each of three positions.
constexpr std::array<std::array<uint8_t, 3>, 6> kTriangles{{
    {2, 3, 4}, {6, 8, 7}, {11, 10, 12}, {14, 16, 15}, {19, 18, 20}, {22, 24, 23},
}};

// The positions of the six places of a solution, in solution order.
constexpr std::array<uint8_t, kTipCount> kTips{23, 19, 15, 11, 7, 3};

// The most arrangements recorded before the key exists.
constexpr uint8_t kRecordedRows = 10;

} // namespace ai::w4::board
