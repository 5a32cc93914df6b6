/*
 * Google Test cases for per-sprite size records, for sprites placed in the world and for sprites
 * laid out on the screen. Each test builds its objects from small position arrays and then checks
 * getters, bounding boxes, change events, or the text lines that the test log collects while a
 * primitive compiles. Compiling clears the state that NeedsCompile reports, so tests about
 * invalidation compile first and change something afterwards.
 */
#include "GeometryTestSupport.h"

#include <orvo/CameraPerspective.h>
#include <orvo/SpriteList.h>

#include <cmath>

namespace orvo_test {
namespace {

using orvo::SpriteInfo;
using orvo::SpriteList;
using orvo::SpriteList2D;

class SpriteListTest : public RenderingFixture {
protected:
    orvo::CompileInfo m_info;
};

// Turns width and height pairs into a record array. The raw pointer it returns has to go straight
// into a RefPtr or a setter, as the callers below do.
orvo::ArraySpriteInfo* Records(std::initializer_list<std::pair<float, float>> sizes)
{
    std::vector<SpriteInfo> records;
    for (const auto& [width, height] : sizes)
        records.emplace_back(width, height);
    return orvo::ArraySpriteInfo::Create(static_cast<uint32_t>(records.size()), records.data());
}

TEST_F(SpriteListTest, RecordsKeepTheirCornersAndCloneDeeply)
{
    const SpriteInfo defaults;
    oxa::Vector2 lowerLeft, upperRight;
    defaults.GetTexCoord1(lowerLeft, upperRight);
    EXPECT_EQ(defaults.GetWidth(), 1.0f);
    EXPECT_EQ(upperRight.x, 1.0f);
    SpriteInfo record;
    // Only the second coordinate set is written. The first one must still start at 0 when it is
    // read back, which shows that the two sets do not share storage.
    record.SetTexCoord1(oxa::Vector2(0.25f, 0.5f), oxa::Vector2(0.75f, 1.0f));
    record.GetTexCoord1(lowerLeft, upperRight);
    EXPECT_EQ(lowerLeft.y, 0.5f);
    record.GetTexCoord0(lowerLeft, upperRight);
    EXPECT_EQ(lowerLeft.x, 0.0f);

    oxa::RefPtr<orvo::ArraySpriteInfo> array = Records({{1, 1}, {2, 2}});
    EXPECT_EQ(array->GetImplementation(), nullptr);
    EventListener listener;
    listener.Listen(array->m_signal);
    // ModifyEnd on its own, with no ModifyBegin before it, is enough to send the change event, and
    // it sends exactly one.
    array->ModifyEnd();
    EXPECT_EQ(listener.Codes(), (std::vector<orvo::EnumEvent>{orvo::EVENT_ARRAYSPRITEINFO_CHANGED}));
    array->Compile();
    EXPECT_FALSE(array->NeedsCompile());
    oxa::RefPtr<orvo::ArraySpriteInfo> copy = array->Clone(orvo::CLONE_DEEP);
    SpriteInfo* records = nullptr;
    copy->ModifyBegin(records);
    // Writes through the copy. The original must still read 2 afterwards, so a deep clone has
    // records of its own.
    records[1].SetWidth(9.0f);
    copy->ModifyEnd();
    EXPECT_EQ(array->GetArray()[1].GetWidth(), 2.0f);
}

TEST_F(SpriteListTest, SpritesCountTheirPositionsAndGrowTheBoxByTheLargestSprite)
{
    oxa::RefPtr<SpriteList> sprites = SpriteList::Create();
    sprites->SetArrayVertexPos(MakeLine(10));
    // A sprite is drawn as two triangles, so 10 positions give 20.
    EXPECT_EQ(sprites->GetNumberOfTriangles(), 20u);
    // The height stays at its default of 1, so the sprite's diagonal is sqrt(2 * 2 + 1 * 1) =
    // sqrt(5). The box grows by half of that, which covers the sprite whichever way it faces.
    sprites->SetSpriteWidth(2.0f);
    auto* box = static_cast<oxa::OrientedBox3D*>(sprites->GetBoundingVolume());
    // Positions 0..9 along x: half extent 4.5, grown by sqrt(5) / 2.
    EXPECT_NEAR(box->Extent(0), 4.5f + std::sqrt(5.0f) / 2.0f, 1e-4f);

    oxa::RefPtr<SpriteList> sized = SpriteList::Create();
    sized->SetArrayVertexPos(MakeLine(3));
    sized->SetArraySpriteInfo(Records({{1, 4}, {3, 1}, {2, 2}}));
    // The maxima are taken separately and may come from different records: width 3 from the
    // second, height 4 from the first. A 3 by 4 sprite has a diagonal of 5, and the line has no
    // extent in y, so the box reaches 2.5 there.
    EXPECT_EQ(sized->GetMaxSpriteWidth(), 3.0f);
    EXPECT_EQ(sized->GetMaxSpriteHeight(), 4.0f);
    box = static_cast<oxa::OrientedBox3D*>(sized->GetBoundingVolume());
    EXPECT_NEAR(box->Extent(1), 2.5f, 1e-4f);

    oxa::RefPtr<SpriteList2D> screen = SpriteList2D::Create();
    screen->SetArrayVertexPos(MakeLine(10));
    // Empties the log, so that the lines checked below come from Compile alone.
    Log().TakeCalls();
    screen->Compile(m_info);
    EXPECT_EQ(screen->GetNumberOfTriangles(), 0u);
    EXPECT_EQ(Log().GetCallsStartingWith("SpriteList2D"), (Calls{"SpriteList2D::Create 10 0"}));
}

TEST_F(SpriteListTest, SettingsAnnounceChangesAndTheSortModeSkipsTheRecompile)
{
    oxa::RefPtr<SpriteList> sprites = SpriteList::Create();
    sprites->SetArrayVertexPos(MakeLine(2));
    EventListener listener;
    listener.Listen(sprites->m_changeSignal);
    // Rotation is already off by default. Setting a value that is already in place announces
    // nothing, and so does the second of the two enabling calls below.
    sprites->EnableRotation(false);
    EXPECT_TRUE(listener.Codes().empty());
    sprites->EnableRotation(true);
    sprites->EnableRotation(true);
    EXPECT_EQ(listener.Codes(), (std::vector<orvo::EnumEvent>{orvo::EVENT_PRIMITIVE_CHANGED}));

    Log().TakeCalls();
    sprites->Compile(m_info);
    orvo::PrimitiveInterface* drawObject = sprites->GetImpPrimitive();
    // The sort mode goes directly to the existing draw object, as the separate log line between
    // the two updates shows. The texture coordinate switch below instead waits for the next
    // Compile.
    sprites->SetSortMode(static_cast<SpriteList::SortMode>(0));
    EXPECT_FALSE(sprites->NeedsCompile());
    sprites->EnableTexCoord(1, true);
    sprites->Compile(m_info);
    EXPECT_EQ(sprites->GetImpPrimitive(), drawObject); // updated, not replaced
    EXPECT_EQ(Log().TakeCalls(), (Calls{"SpriteList::Create", "SpriteList::Update 2 0 0 0 1 1 1 0 0 1 0",
                                        "SpriteList::SetSortMode 0", "SpriteList::Update 2 0 0 0 1 1 1 0 1 0 0"}));

    // Starts at a value that the lookup cannot return here, so reading 1 proves that the call
    // wrote it.
    uint32_t index = 7;
    EXPECT_TRUE(sprites->GetIndexForTexCoordById(1, index));
    EXPECT_EQ(index, 1u);
    EXPECT_FALSE(sprites->GetIndexForTexCoordById(2, index));
}

TEST_F(SpriteListTest, ASharedCloneListensToTheSameRecords)
{
    oxa::RefPtr<SpriteList> sprites = SpriteList::Create();
    sprites->SetArrayVertexPos(MakeLine(2));
    sprites->SetArraySpriteInfo(Records({{1, 1}, {5, 1}}));
    oxa::RefPtr<SpriteList> clone = sprites->Clone(orvo::CLONE_SHARED);
    EXPECT_EQ(clone->GetMaxSpriteWidth(), 5.0f);
    // Both lists must be compiled before the shared records change. Otherwise NeedsCompile could
    // be true from the start and the test would prove nothing.
    sprites->Compile(m_info);
    clone->Compile(m_info);
    sprites->GetArraySpriteInfo()->ModifyEnd();
    EXPECT_TRUE(sprites->NeedsCompile());
    EXPECT_TRUE(clone->NeedsCompile());
}

TEST_F(SpriteListTest, TrianglesCoverTheSpriteAndScreenSpritesSortAtTheNearPlane)
{
    oxa::RefPtr<SpriteList> sprites = SpriteList::Create();
    sprites->SetArrayVertexPos(MakePositions({{5, 0, 0}}));
    sprites->SetSpriteWidth(2.0f);
    const oxa::Vector3 right(1, 0, 0), up(0, 0, 1), direction(0, 1, 0);
    oxa::Vector3 a, b, c, d, e, f;
    // Width 2 and default height 1 around x = 5 span x from 4 to 6 along right and z from -0.5 to
    // 0.5 along up. Triangle 0 is the upper left half and triangle 1 the lower right half.
    sprites->GetTriangle(0, &right, &up, &direction, oxa::Matrix44::Identity, a, b, c);
    sprites->GetTriangle(1, &right, &up, &direction, oxa::Matrix44::Identity, d, e, f);
    EXPECT_EQ(a, oxa::Vector3(4, 0, -0.5f));
    EXPECT_EQ(b, oxa::Vector3(6, 0, 0.5f));
    EXPECT_EQ(d, b); // the shared diagonal
    EXPECT_EQ(e, a);
    EXPECT_EQ(c, oxa::Vector3(4, 0, 0.5f));
    EXPECT_EQ(f, oxa::Vector3(6, 0, -0.5f));

    CreateDevice();
    oxa::RefPtr<orvo::CameraPerspective> camera = orvo::CameraPerspective::Create(
        m_device.Get(), 90, orvo::Camera::APERTURE_HORIZONTAL, 0.1f, 100.0f, 0, 0, 1, 1, 1,
        orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1, 1);
    oxa::RefPtr<SpriteList2D> screen = SpriteList2D::Create();
    oxa::Matrix44 world = oxa::Matrix44::Identity;
    // The changed world matrix must not affect the result: the depth remains the camera's near
    // distance of 0.1, negated.
    world.m[11] = 40.0f;
    EXPECT_FLOAT_EQ(screen->CalculateBoundingDepthInScreenSpace(camera.Get(), &world), -0.1f);
}

} // namespace
} // namespace orvo_test
