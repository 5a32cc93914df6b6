#include <ozm_tavik_test/PickingFixture.h>

#include <ozm_tavik/Camera.h>

#include <algorithm>
#include <utility>

namespace tavik_picking_test {
namespace {

using Events = std::vector<std::string>;

class CollisionFrameTest : public PickingFixture {
protected:
    // Records "enter <name>", "leave <name>" and "end" as they come.
    void Listen(GeometryResource* geometry)
    {
        CursorSlot* enter = m_CursorSlots
                                .emplace_back(std::make_unique<CursorSlot>([this](tavik::Resource* r) {
                                    m_Events.push_back(std::string("enter ") + r->GetName());
                                }))
                                .get();
        CursorSlot* leave = m_CursorSlots
                                .emplace_back(std::make_unique<CursorSlot>([this](tavik::Resource* r) {
                                    m_Events.push_back(std::string("leave ") + r->GetName());
                                }))
                                .get();
        geometry->GetSignalCursorEnter().Connect(*enter);
        geometry->GetSignalCursorLeave().Connect(*leave);
    }
    void ListenToEnd() { Manager().m_SignalEndOfEnterLeaveEvents.Connect(m_End); }
    Events Take() { return std::exchange(m_Events, {}); }

    Events m_Events;
    std::vector<std::unique_ptr<CursorSlot>> m_CursorSlots;
    EventSlot m_End{[this] { m_Events.emplace_back("end"); }};
};

TEST_F(CollisionFrameTest, TheCursorEntersAndLeavesOnceAFrameAtTheManagersLevel)
{
    GeometryResource* ahead = Square("ahead");
    GeometryResource* aside = Square("aside", 10.0f);
    GeometryResource* far = Square("far", 0.0f, 0.0f, 2.0f * kDistance);
    Listen(ahead);
    Listen(aside);
    Listen(far);
    ListenToEnd();
    // The test runs at its level of the engine's per-frame signal.
    std::vector<bool> seen;
    FunctionSlot<uint32_t, uint32_t> before([&](uint32_t, uint32_t) { seen.push_back(ahead->IsIntersected()); });
    FunctionSlot<uint32_t, uint32_t> after([&](uint32_t, uint32_t) { seen.push_back(ahead->IsIntersected()); });
    tavik::Engine::GetSingletonInstance()->SignalDoFrame.Connect(before, CCollisionManager::kFrameLevel - 1);
    tavik::Engine::GetSingletonInstance()->SignalDoFrame.Connect(after, CCollisionManager::kFrameLevel + 1);

    Frame();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    Events first = Take();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first.back(), "end");
    std::sort(first.begin(), first.end() - 1); // the set's order is the pointers'
    EXPECT_EQ(first, (Events{"enter ahead", "enter far", "end"}));
    EXPECT_TRUE(ahead->IsIntersected());
    EXPECT_FALSE(aside->IsIntersected());
    // The distance is the scene-graph test's: the sphere's near side, from
    // the near plane.
    EXPECT_NEAR(ahead->CollisionSquaredDistance(), (kDistance - 1.6f) * (kDistance - 1.6f), 0.1f);
    EXPECT_EQ(UnderCursor(), (std::vector<std::string>{"ahead", "far"}));

    // Nothing changes: no notification and no end.
    Frame();
    EXPECT_EQ(Take(), Events{});
    // Unless asked for, once.
    Manager().SetSignaling(true);
    Frame();
    EXPECT_EQ(Take(), Events{"end"});
    Frame();
    EXPECT_EQ(Take(), Events{});

    // The near square moves out of the way.
    oxa::Matrix44 away = *ahead->GetNode()->GetLocalMatrix();
    away.m[3] = 10.0f;
    ahead->GetNode()->SetLocalMatrix(away);
    nevra::NodeVisitorRefresh refresh;
    ahead->GetNode()->Accept(&refresh);
    Frame();
    EXPECT_EQ(Take(), (Events{"leave ahead", "end"}));

    // Outside the wide viewport there is no ray: everything hovered leaves.
    Cursor(oxa::Vector2(0.5f, 0.05f));
    Frame();
    EXPECT_EQ(Take(), (Events{"leave far", "end"}));
    EXPECT_EQ(UnderCursor(), std::vector<std::string>{});
    EXPECT_FALSE(far->IsIntersected());
}

// The cameras are placed again only when the camera moved: the ray must
// still follow it, and stay where it was while it does not.
TEST_F(CollisionFrameTest, ThePickFollowsTheCameraTurningAwayAndBack)
{
    GeometryResource* ahead = Square("ahead");
    Listen(ahead);
    tavik::Camera* camera = tavik::Camera::GetSingletonInstance();
    Frame();
    EXPECT_EQ(Take(), Events{"enter ahead"});
    Frame();
    EXPECT_EQ(Take(), Events{});
    camera->SetYaw(90.0f);
    Frame();
    EXPECT_EQ(Take(), Events{"leave ahead"});
    Frame();
    EXPECT_EQ(Take(), Events{});
    camera->SetYaw(0.0f);
    Frame();
    EXPECT_EQ(Take(), Events{"enter ahead"});
    EXPECT_EQ(UnderCursor(), std::vector<std::string>{"ahead"});
}

TEST_F(CollisionFrameTest, PrecisionDecidesWhatCountsAsAHit)
{
    struct Case {
        GeometryResource::CollisionPrecision precision;
        float offset; // moves the half square across the ray
        bool hit;
    };
    // With an offset of +0.5 the ray meets the half square's triangle; with
    // -0.5 it passes beside it, still inside the bounding sphere.
    const Case cases[] = {
        {GeometryResource::COLLISION_PRECISION_BOUNDING_VOLUME, 0.5f, true},
        {GeometryResource::COLLISION_PRECISION_BOUNDING_VOLUME, -0.5f, true},
        {GeometryResource::COLLISION_PRECISION_TRIANGLE, 0.5f, true},
        {GeometryResource::COLLISION_PRECISION_TRIANGLE, -0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "precision " << c.precision << " offset " << c.offset);
        GeometryResource* half = HalfSquare("half", c.offset, c.offset);
        half->SetCollisionPrecision(c.precision);
        Frame();
        EXPECT_EQ(half->IsIntersected(), c.hit);
        EXPECT_EQ(UnderCursor().size(), c.hit ? 1u : 0u);
        Manager().Unregister(half);
    }
}

TEST_F(CollisionFrameTest, TriangleHitsGiveTheirTextureCoordinatesWhenAsked)
{
    // The ray meets the square 0.5 left of and 0.6 below its centre.
    GeometryResource* square = Square("square", 0.5f, 0.6f);
    square->SetCollisionPrecision(GeometryResource::COLLISION_PRECISION_TRIANGLE);
    Frame();
    EXPECT_TRUE(square->IsIntersected());
    EXPECT_EQ(square->GetCollisionUV(), oxa::Vector2(0.0f, 0.0f));

    square->ComputeCollisionUV(true);
    Frame();
    EXPECT_NEAR(square->GetCollisionUV().x, 0.25f, 1e-3f);
    EXPECT_NEAR(square->GetCollisionUV().y, 0.2f, 1e-3f);
}

TEST_F(CollisionFrameTest, TheTexelTestComparesTheTexelAlphaWithTheThreshold)
{
    struct Case {
        gfx_tools::EnumPixelFormat format;
        uint32_t texel;
        float alphaTestValue;
        bool hit;
    };
    using gfx_tools::PIXELFORMAT_ARGB_4444;
    using gfx_tools::PIXELFORMAT_ARGB_8888;
    using gfx_tools::PIXELFORMAT_XRGB_8888;
    // A value of 0.5 gives the threshold 127: equal is no hit, above is.
    const Case cases[] = {
        {PIXELFORMAT_ARGB_8888, 0x7FFFFFFFu, 0.5f, false},
        {PIXELFORMAT_ARGB_8888, 0x80000000u, 0.5f, true},
        {PIXELFORMAT_ARGB_8888, 0x01000000u, 0.0f, true},
        {PIXELFORMAT_ARGB_8888, 0x00FFFFFFu, 0.0f, false},
        // Alpha through the format: 7 of 15 is below one half, 8 above.
        {PIXELFORMAT_ARGB_4444, 0x7FFFu, 0.5f, false},
        {PIXELFORMAT_ARGB_4444, 0x8000u, 0.5f, true},
        // Without alpha a texel is opaque.
        {PIXELFORMAT_XRGB_8888, 0x00000000u, 0.9f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " texel " << std::hex << c.texel);
        orvo::Effect* effect = TexturedEffect(c.format, {c.texel, c.texel, c.texel, c.texel});
        GeometryResource* square = Square("square", 0.0f, 0.0f, kDistance, effect);
        square->SetCollisionPrecision(GeometryResource::COLLISION_PRECISION_TEXEL);
        square->SetCollisionAlphaTestValue(c.alphaTestValue);
        Frame();
        EXPECT_EQ(square->IsIntersected(), c.hit);
        // The coordinates are computed whether or not the texel passes.
        EXPECT_NEAR(square->GetCollisionUV().x, 0.5f, 1e-3f);
        Manager().Unregister(square);
    }
}

TEST_F(CollisionFrameTest, TheTexelRowCountsUpFromTheBottomOfTheImage)
{
    // Only the last row in memory is opaque: the bottom of the picture, v
    // near 0.
    orvo::Effect* effect = TexturedEffect(gfx_tools::PIXELFORMAT_ARGB_8888, {0, 0, 0, 0xFF000000u});
    GeometryResource* low = Square("low", 0.0f, 0.8f, kDistance, effect);      // v = 0.1
    GeometryResource* high = Square("high", 0.0f, -0.8f, 2 * kDistance, effect); // v = 0.9
    for (GeometryResource* square : {low, high})
        square->SetCollisionPrecision(GeometryResource::COLLISION_PRECISION_TEXEL);
    Frame();
    EXPECT_TRUE(low->IsIntersected());
    EXPECT_FALSE(high->IsIntersected());

    // A texture whose pixels cannot be locked, or no texture, gives no hit.
    orvo::Effect* locked = TexturedEffect(gfx_tools::PIXELFORMAT_ARGB_8888, {~0u, ~0u, ~0u, ~0u}, 1);
    GeometryResource* unlockable = Square("unlockable", 0.0f, 0.0f, 3 * kDistance, locked);
    GeometryResource* bare = Square("bare", 0.0f, 0.0f, 4 * kDistance);
    for (GeometryResource* square : {unlockable, bare})
        square->SetCollisionPrecision(GeometryResource::COLLISION_PRECISION_TEXEL);
    Frame();
    EXPECT_FALSE(unlockable->IsIntersected());
    EXPECT_FALSE(bare->IsIntersected());
}

} // namespace
} // namespace tavik_picking_test
