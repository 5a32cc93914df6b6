/*
 * Checks that a scroll zone turns a cursor inside its rectangle into a scroll amount from 0 to 1
 * on one axis, growing toward the screen edge. The tests build zones through a factory or
 * directly, give them a scroll vector and a cursor, and look at which component was written. A
 * zone overwrites its component instead of adding to it, so the order in which several zones are
 * applied decides the result. Degenerate rectangles must give zero where a division by their size
 * would give a NaN.
 */
#include <ozm_aisdk/ScrollZone.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace ai_test {
namespace {

using ai::Rect;
using ai::ScrollZone;
using Zone = std::unique_ptr<ScrollZone>;

// Takes ownership of the raw pointer from Create. The result is null for a direction that Create
// does not know, so check it before use.
Zone Make(ScrollZone::ScrollZoneDirection direction, float left, float top, float right, float bottom)
{
    return Zone(ScrollZone::Create(direction, left, top, right, bottom));
}

TEST(RectTest, BoundsAreIncludedAndSizesFollowTheCorners)
{
    // Corners are given as left, top, right, bottom with y growing upward: here top is 1 and
    // bottom is 0.
    const Rect unit(0, 1, 1, 0);
    EXPECT_TRUE(unit.IsPtIn({1, 1}));
    EXPECT_TRUE(unit.IsPtIn({0, 0}));
    EXPECT_FALSE(unit.IsPtIn({0.5f, 1.01f}));
    EXPECT_FALSE(unit.IsPtIn({-0.01f, 0.5f}));

    const Rect corners(oxa::Vector2(0.25f, 0.5f), oxa::Vector2(1.0f, 0.75f));
    EXPECT_EQ(corners.GetLeft(), 0.25f);
    EXPECT_EQ(corners.GetTop(), 0.5f);
    EXPECT_EQ(corners.GetRight(), 1.0f);
    EXPECT_EQ(corners.GetBottom(), 0.75f);
    EXPECT_EQ(corners.Width(), 0.75f);
    EXPECT_EQ(corners.Height(), -0.25f); // top below bottom
    Rect copy;
    EXPECT_EQ(copy.Width(), 0.0f);
    copy = corners;
    EXPECT_EQ(copy.GetBottom(), 0.75f);
}

TEST(ScrollZoneTest, EachDirectionWritesItsOwnComponent)
{
    struct Case {
        ScrollZone::ScrollZoneDirection direction;
        Rect zone;
        oxa::Vector2 cursor;
        oxa::Vector2 scroll; // from (7, 7)
    };
    // The amount is the cursor's depth into the zone divided by the zone's size. For the right
    // zone, (0.95 - 0.9) / 0.1 gives 0.5, and the outer edge gives 1. Left and up are negative,
    // right and down positive.
    const std::vector<Case> cases = {
        {ScrollZone::SCROLL_ZONE_RIGHT, {0.9f, 1, 1, 0}, {0.95f, 0.5f}, {0.5f, 7}},
        {ScrollZone::SCROLL_ZONE_RIGHT, {0.9f, 1, 1, 0}, {1.0f, 0.5f}, {1, 7}},
        {ScrollZone::SCROLL_ZONE_LEFT, {0, 1, 0.1f, 0}, {0.05f, 0.5f}, {-0.5f, 7}},
        {ScrollZone::SCROLL_ZONE_LEFT, {0, 1, 0.1f, 0}, {0.0f, 0.5f}, {-1, 7}},
        {ScrollZone::SCROLL_ZONE_UP, {0, 1, 1, 0.9f}, {0.5f, 0.95f}, {7, -0.5f}},
        {ScrollZone::SCROLL_ZONE_UP, {0, 1, 1, 0.9f}, {0.5f, 1.0f}, {7, -1}},
        {ScrollZone::SCROLL_ZONE_DOWN, {0, 0.1f, 1, 0}, {0.5f, 0.05f}, {7, 0.5f}},
        {ScrollZone::SCROLL_ZONE_DOWN, {0, 0.1f, 1, 0}, {0.5f, 0.0f}, {7, 1}},
        // Outside: untouched.
        {ScrollZone::SCROLL_ZONE_RIGHT, {0.9f, 1, 1, 0}, {0.5f, 0.5f}, {7, 7}},
    };
    for (const Case& c : cases) {
        const Zone zone = Make(c.direction, c.zone.GetLeft(), c.zone.GetTop(), c.zone.GetRight(), c.zone.GetBottom());
        ASSERT_TRUE(zone);
        oxa::Vector2 scroll(7, 7);
        zone->AddToScrollVector(scroll, c.cursor);
        EXPECT_NEAR(scroll.x, c.scroll.x, 1e-5f) << c.direction << " at " << c.cursor.x << "," << c.cursor.y;
        EXPECT_NEAR(scroll.y, c.scroll.y, 1e-5f) << c.direction << " at " << c.cursor.x << "," << c.cursor.y;
    }
    // The value 4 lies just past the four directions.
    EXPECT_EQ(ScrollZone::Create(static_cast<ScrollZone::ScrollZoneDirection>(4), 0, 1, 1, 0), nullptr);
}

TEST(ScrollZoneTest, ZonesCombineIntoDiagonalsAndTheLaterOfOneAxisWins)
{
    std::vector<Zone> zones;
    zones.push_back(Make(ScrollZone::SCROLL_ZONE_RIGHT, 0.8f, 1, 1, 0));
    zones.push_back(Make(ScrollZone::SCROLL_ZONE_RIGHT, 0.9f, 1, 1, 0));
    zones.push_back(Make(ScrollZone::SCROLL_ZONE_UP, 0, 1, 1, 0.9f));
    // Applies the zones in the order of the vector, which is what lets a later zone replace an
    // earlier one's value.
    const auto scrollAt = [&](const oxa::Vector2& cursor) {
        oxa::Vector2 scroll(0, 0);
        for (const Zone& zone : zones)
            zone->AddToScrollVector(scroll, cursor);
        return scroll;
    };
    const oxa::Vector2 corner = scrollAt({0.95f, 0.95f});
    // At x = 0.95 the wide zone alone would give 0.75; the narrow one then overwrites it with 0.5,
    // not with a sum of 1.25.
    EXPECT_NEAR(corner.x, 0.5f, 1e-5f); // the narrower, later zone
    EXPECT_NEAR(corner.y, -0.5f, 1e-5f);
    const oxa::Vector2 middle = scrollAt({0.5f, 0.5f});
    EXPECT_EQ(middle.x, 0.0f);
    EXPECT_EQ(middle.y, 0.0f);

    // A copy scrolls like its original.
    const ai::ScrollZoneTyped<ScrollZone::SCROLL_ZONE_RIGHT> right(0.9f, 1, 1, 0);
    ai::ScrollZoneTyped<ScrollZone::SCROLL_ZONE_RIGHT> copy(right);
    oxa::Vector2 scroll(0, 0);
    copy.AddToScrollVector(scroll, {0.95f, 0.5f});
    EXPECT_NEAR(scroll.x, 0.5f, 1e-5f);
}

TEST(ScrollZoneTest, AZoneWithoutSizeWritesZeroNotANaN)
{
    for (const auto direction : {ScrollZone::SCROLL_ZONE_RIGHT, ScrollZone::SCROLL_ZONE_LEFT, ScrollZone::SCROLL_ZONE_UP,
                                 ScrollZone::SCROLL_ZONE_DOWN}) {
        // A line, a point: the cursor on it is inside.
        for (const Rect& rect : {Rect(0.5f, 1, 0.5f, 0), Rect(0, 0.5f, 1, 0.5f), Rect(0.5f, 0.5f, 0.5f, 0.5f)}) {
            const Zone zone = Make(direction, rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetBottom());
            oxa::Vector2 scroll(7, 7);
            zone->AddToScrollVector(scroll, {0.5f, 0.5f});
            EXPECT_FALSE(std::isnan(scroll.x) || std::isnan(scroll.y)) << direction;
            // Relies on the enum order: right and left come first, up and down after them.
            const bool horizontal = direction <= ScrollZone::SCROLL_ZONE_LEFT;
            const bool degenerate = horizontal ? rect.Width() == 0.0f : rect.Height() == 0.0f;
            // Only the size along the scroll axis is divided by. A vertical line has no width but
            // a height of 1, so up and down need only avoid a NaN there.
            if (degenerate) {
                EXPECT_EQ(horizontal ? scroll.x : scroll.y, 0.0f) << direction;
            }
        }
    }
}

} // namespace
} // namespace ai_test
