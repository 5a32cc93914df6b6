/*
 * Follows a water face from its geometry to its pixels. A face takes its normal and point grid
 * from its type, corner points tested against a frustum select visible slices and regions, and the
 * visible slices are collected and spread over two buckets. The drawing tests then copy source
 * pictures into a cube raster shared by the faces, displace them and write the destination
 * textures, looking up neighbours on other faces through the owner. Faces need compiling, then
 * Init with the cube raster, then source and destination textures before a slice is drawn.
 */
#include "WaterTestSupport.h"

#include <ozm_tavik/OffsetProviderTextureAligned.h>
#include <ozm_tavik/WaterRaster.h>
#include <ozm_tavik/WaterSliceVisibility.h>

#include <orvo/Module.h>
#include <orvo/Texture.h>

#include <base/Frustum.h>

#include <map>
#include <tuple>

namespace water_test {
namespace {

using oxa::Vector3;
using tavik::FaceType;
using tavik::WaterFace;
using tavik::WaterSlice;

using WaterFaceTest = WaterFixture;

// Each face is a grid with an origin, a step for the rows and a step for the columns. Every
// expected value is written out per type, so a swapped or mirrored axis shows up.
TEST_F(WaterFaceTest, FaceTypesSetTheirNormalsAndPointGrids)
{
    struct Case {
        FaceType type;
        Vector3 normal;
        Vector3 origin;
        Vector3 first;
        Vector3 second;
    };
    const float h = 100.0f;
    // Faces lie slightly inside the cube, at 99.99 for a half size of 100; the inset applies along
    // the normal axis only.
    const float in = 0.9999f * h;
    const Case cases[] = {
        {tavik::FACE_BACK, {0, 1, 0}, {h, -in, h}, {0, 0, -10}, {-10, 0, 0}},
        {tavik::FACE_FRONT, {0, -1, 0}, {-h, in, h}, {0, 0, -10}, {10, 0, 0}},
        {tavik::FACE_LEFT, {1, 0, 0}, {-in, -h, h}, {0, 0, -10}, {0, 10, 0}},
        {tavik::FACE_RIGHT, {-1, 0, 0}, {in, h, h}, {0, 0, -10}, {0, -10, 0}},
        {tavik::FACE_BOTTOM, {0, 0, 1}, {-h, h, -in}, {0, -10, 0}, {10, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        WaterFace face;
        face.Type(c.type);
        EXPECT_EQ(c.normal, face.Normal());
        // Turned toward a viewer looking against the normal.
        EXPECT_TRUE(face.IsVisible(c.normal * -1.0f));
        EXPECT_FALSE(face.IsVisible(c.normal));
        tavik::FacePointHolder holder;
        holder.Init(c.type, h, 10.0f);
        EXPECT_EQ(c.origin, holder.Origin());
        EXPECT_EQ(c.first, holder.FirstStep());
        EXPECT_EQ(c.second, holder.SecondStep());
        const tavik::FacePoint* point = holder.GetPoint(2, 3);
        // For the bottom face, row 2 and column 3 give (-100, 100, -99.99) + 2 × (0, -10, 0) + 3 ×
        // (10, 0, 0) = (-70, 80, -99.99).
        EXPECT_EQ(c.origin + c.first * 2.0f + c.second * 3.0f, point->Position());
        // Asking again returns the same object, so neighbouring slices and regions that use a
        // point share it.
        EXPECT_EQ(point, holder.GetPoint(2, 3));
    }
    // The top face has neither: it is never drawn.
    WaterFace top;
    top.Type(tavik::FACE_TOP);
    EXPECT_EQ(Vector3(0, 0, 0), top.Normal());
    EXPECT_FALSE(top.IsVisible(Vector3(0, 0, -1)));
    tavik::FacePointHolder holder;
    holder.Init(tavik::FACE_TOP, h, 10.0f);
    EXPECT_EQ(Vector3(0, 0, 0), holder.Origin());
}

// A frustum whose first side plane keeps x > 10; the other three keep all.
oxa::Frustum RightHalf()
{
    oxa::Frustum frustum;
    // A plane keeps points whose dot product with the normal exceeds its second argument, so a
    // point at x = 50 stays and one at x = 0 is culled.
    frustum.push_back(oxa::Plane(Vector3(1, 0, 0), 10.0f));
    for (int i = 0; i < 3; ++i)
        frustum.push_back(oxa::Plane(Vector3(0, 0, 1), -1000.0f));
    // A fifth plane that would cull everything is not read.
    frustum.push_back(oxa::Plane(Vector3(0, 0, 1), 1000.0f));
    return frustum;
}

// A face of 256 pixels spans 200 units, so each of the 2 × 2 slices is 128 pixels or 100 units
// wide and each region 64 pixels or 50 units. Columns run toward +x on the bottom face.
TEST_F(WaterFaceTest, CornerPointsFindTheVisibleSlicesAndRegions)
{
    MaskImage mask(256, 256, 0x42);
    WaterFace face;
    Compile(face, tavik::FACE_BOTTOM, mask, 2, 2, 64);
    ASSERT_EQ(4u, face.SliceCount());
    tavik::CubeRaster cube;
    face.Init(100.0f, &cube);
    // Init on the face also sizes that face's part of the cube raster, including its slice width.
    EXPECT_EQ(256u, cube.GetFace(tavik::FACE_BOTTOM).Width());
    EXPECT_EQ(128u, cube.GetFace(tavik::FACE_BOTTOM).SliceWidth());
    WaterSlice* slice = face.GetSlice(1, 1);
    ASSERT_NE(nullptr, slice);
    EXPECT_EQ(2u, slice->CellsPerSide());
    EXPECT_FALSE(slice->IsCellEmpty(1, 0));
    EXPECT_EQ(6u, slice->GetCornerPoints().size());

    tavik::TextureAlignedOffsetProvider provider;
    provider.Init(100.0f, 256);
    tavik::WaterSliceVisibility visibility;
    const oxa::Frustum frustum = RightHalf();
    face.GetVisibleSlices(&provider, frustum, &visibility);
    // The right-hand column of slices covers x = 0 to 100 and is kept in both rows; the left-hand
    // column ends at x = 0 and is culled.
    ASSERT_EQ(2u, visibility.GetCollectedCount());
    EXPECT_EQ(2u, tavik::WaterDiagnostics::GetSingletonInstance()->Count());
    visibility.SpreadSlices();
    EXPECT_EQ(1u, visibility.GetCurrentBucketCount());
    EXPECT_EQ(1u, visibility.CurrentBucketBegin()->second->SliceCol());
    // NextBucket answers whether another bucket follows, so it is true once here and false after
    // the second bucket.
    EXPECT_TRUE(visibility.NextBucket());
    EXPECT_EQ(1u, visibility.GetCurrentBucketCount());
    EXPECT_FALSE(visibility.NextBucket());

    // Regions: the left column of the right slices lies at x = 0 to 50.
    const tavik::WaterRLERegion& left = **slice->RegionBegin();
    const tavik::WaterRLERegion& right = **(slice->RegionBegin() + 1);
    // Its corners at x = 0 are culled, but those at x = 50 are kept, and one kept side is enough
    // to draw it. The first region of slice (0, 0) ends at x = -50 and has none.
    EXPECT_TRUE(left.IsVisible(frustum));
    EXPECT_TRUE(right.IsVisible(frustum));
    EXPECT_FALSE((*face.GetSlice(0, 0)->RegionBegin())->IsVisible(frustum));

    // A provider that skips the face finds nothing.
    tavik::InteractiveOffsetProvider interactive;
    tavik::WaterFace side;
    Compile(side, tavik::FACE_LEFT, mask, 2, 2, 64);
    side.Init(100.0f, &cube);
    side.GetVisibleSlices(&interactive, frustum, &visibility);
    // The same visibility object held two slices before, so none of an earlier pass may remain in
    // it.
    EXPECT_EQ(0u, visibility.GetCollectedCount());
}

// The first bucket gets half the slices, rounded down, and the second the rest: three slices split
// into 1 and 2, and a single slice into 0 and 1. A reader must therefore cope with an empty first
// bucket.
TEST_F(WaterFaceTest, SlicesSpreadOverTwoBuckets)
{
    WaterFace face;
    WaterSlice slices[3];
    tavik::WaterSliceVisibility visibility;
    for (WaterSlice& slice : slices)
        visibility.AddVisibleSlice(&face, &slice);
    visibility.SpreadSlices();
    EXPECT_EQ(1u, visibility.GetCurrentBucketCount());
    // The slice comes back by its own address, so the visibility refers to slices and the caller
    // has to keep them alive.
    EXPECT_EQ(&slices[0], visibility.CurrentBucketBegin()->second);
    visibility.NextBucket();
    EXPECT_EQ(2u, visibility.GetCurrentBucketCount());
    // Steps past the last bucket before slices are added again, so the next spread counts the new
    // slice alone.
    visibility.NextBucket();
    visibility.AddVisibleSlice(&face, &slices[2]);
    visibility.SpreadSlices();
    EXPECT_EQ(0u, visibility.GetCurrentBucketCount());
    visibility.NextBucket();
    EXPECT_EQ(1u, visibility.GetCurrentBucketCount());
}

// The faces of a state, for the copies across the cube's edges.
class Faces : public tavik::WaterSliceLookup {
public:
    // A face that is not in the map gives null, which callers have to expect. Using find avoids
    // inserting an empty entry, as the index operator would.
    tavik::WaterSlice* GetSlice(FaceType type, uint32_t row, uint32_t column) override
    {
        const auto found = faces.find(type);
        return found == faces.end() ? nullptr : found->second->GetSlice(row, column);
    }
    // Not owned: the faces belong to the test and must live as long as this lookup is used.
    std::map<FaceType, WaterFace*> faces;
};

// Slice pictures over the rendering core's recording back end.
class WaterSliceDrawTest : public WaterFixture {
protected:
    // The rendering core has to be running before the first texture is made, so tests call Picture
    // only after this.
    void SetUp() override
    {
        WaterFixture::SetUp();
        orvo::Init();
    }
    void TearDown() override
    {
        // The textures are released while the rendering core is still up. Initialisation is
        // counted, so the loop shuts down until the count is zero and the next test starts from a
        // clean state.
        m_Textures.clear();
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
        WaterFixture::TearDown();
    }
    // A 32-bit picture of one colour.
    orvo::Texture* Picture(uint32_t size, uint32_t colour,
                           gfx_tools::EnumPixelFormat format = gfx_tools::PIXELFORMAT_ARGB_8888)
    {
        oxa::RefPtr<orvo::Texture> texture(orvo::Texture::Create(format,
                                                                 static_cast<uint16_t>(size),
                                                                 static_cast<uint16_t>(size), 1, 1, 2, nullptr));
        // A back end that cannot create the texture gives null, which the drawing tests use to
        // skip themselves.
        if (!texture)
            return nullptr;
        texture->ModifyBegin(false);
        uint8_t* bits = nullptr;
        uint32_t pitch = 0;
        uint32_t slicePitch = 0;
        texture->GetImageLODAddress(0, bits, pitch, slicePitch);
        // Rows are stepped by the pitch in bytes, which may be larger than size × 4. If no address
        // came back, the loop does not run and the picture stays unwritten.
        for (uint32_t y = 0; bits && y < size; ++y) {
            for (uint32_t x = 0; x < size; ++x)
                reinterpret_cast<uint32_t*>(bits + y * pitch)[x] = colour;
        }
        texture->ModifyEnd();
        // The reference held here keeps the returned raw pointer valid until TearDown.
        m_Textures.push_back(texture);
        return texture.Get();
    }
    // Reads one pixel of the top level between ModifyBegin and ModifyEnd; the value is copied out
    // before the end, since the address belongs to the locked texture.
    static uint32_t PixelOf(orvo::Texture* texture, uint32_t x, uint32_t y)
    {
        texture->ModifyBegin(true);
        uint8_t* bits = nullptr;
        uint32_t pitch = 0;
        uint32_t slicePitch = 0;
        texture->GetImageLODAddress(0, bits, pitch, slicePitch);
        const uint32_t pixel = reinterpret_cast<uint32_t*>(bits + y * pitch)[x];
        texture->ModifyEnd();
        return pixel;
    }
    // Gives each slice a colour of its own, base + row × 16 + column, so a pixel found in the
    // raster shows which slice it came from: slice (0, 1) on a base of 0xFF000300 gives
    // 0xFF000301. The 64 pixels match a slice of a 128-pixel face cut in two.
    void Dress(WaterFace& face, uint32_t colourBase)
    {
        for (auto slice = face.SliceBegin(); slice != face.SliceEnd(); ++slice)
            (*slice)->SetSourceTexture(Picture(64, colourBase + (*slice)->SliceRow() * 16 + (*slice)->SliceCol()));
    }

    std::vector<oxa::RefPtr<orvo::Texture>> m_Textures;
};

// Draws one corner slice and checks what it pulled in: its neighbours on the same face and across
// the cube's edge are rasterised on demand, and slices it does not touch stay pending.
TEST_F(WaterSliceDrawTest, SlicesDrawFromTheirPicturesAndCopyTheirNeighboursAcrossFaces)
{
    // A probe: if this small texture cannot be made, none of the others can, and the test is
    // skipped instead of failing.
    if (!Picture(64, 0)) {
        GTEST_SKIP() << "no texture on this back end";
    }
    MaskImage mask(128, 128);
    mask.Fill(0, 0, 40, 40, 0x42);  // slice (0, 0), one region
    mask.Fill(70, 70, 10, 10, 0x42); // slice (1, 1)
    Faces state;
    WaterFace back;
    WaterFace right;
    WaterFace bottom;
    Compile(back, tavik::FACE_BACK, mask, 2, 2, 32);
    MaskImage full(128, 128, 0x41);
    Compile(right, tavik::FACE_RIGHT, full, 2, 2, 32);
    Compile(bottom, tavik::FACE_BOTTOM, full, 2, 2, 32);
    state.faces = {{tavik::FACE_BACK, &back}, {tavik::FACE_RIGHT, &right}, {tavik::FACE_BOTTOM, &bottom}};
    tavik::CubeRaster cube;
    for (WaterFace* face : {&back, &right, &bottom}) {
        // The owner is the lookup through which a slice finds neighbours on the other faces.
        face->SetOwner(&state);
        face->Init(100.0f, &cube);
    }
    Dress(back, 0xFF000100u);
    Dress(right, 0xFF000300u);
    Dress(bottom, 0xFF000500u);

    tavik::TextureAlignedOffsetProvider still; // amplitude 0: water drawn as it lies
    still.Amplitude(0.0f);
    still.Init(100.0f, 128);
    still.UpdateBegin();
    WaterSlice* slice = back.GetSlice(0, 0);
    // The destination starts in a colour that no slice uses, so a pixel that was never written
    // would be noticed.
    orvo::Texture* destination = Picture(64, 0xFFFF00FFu);
    slice->SetDestinationTexture(destination);
    oxa::Frustum everything;
    // Four planes are supplied because the culling reads four; each keeps z > -1000 and so the
    // whole cube.
    for (int i = 0; i < 4; ++i)
        everything.push_back(oxa::Plane(Vector3(0, 0, 1), -1000.0f));
    back.DrawSlice(&still, everything, slice);

    EXPECT_FALSE(slice->IsRasterPending());
    EXPECT_TRUE(slice->AreNeighboursCopied());
    // Column 0 of the back face meets the last column of the right face.
    EXPECT_FALSE(right.GetSlice(0, 1)->IsRasterPending());
    EXPECT_TRUE(right.GetSlice(0, 0)->IsRasterPending());
    EXPECT_FALSE(back.GetSlice(1, 1)->IsRasterPending());
    // Pixel 70 of the row lies in slice column 1, as slices are 64 wide, and row 10 lies in slice
    // row 0, so the colour is the base plus 1.
    EXPECT_EQ(0xFF000300u + 1, cube.GetFace(tavik::FACE_RIGHT).Row(10)[70]);
    // The picture came through: drawn region and copied cells alike.
    EXPECT_EQ(0xFF000100u, PixelOf(destination, 5, 5));
    EXPECT_EQ(0xFF000100u, PixelOf(destination, 50, 50));

    // The bottom face copies nothing across its border.
    WaterSlice* corner = bottom.GetSlice(0, 0);
    corner->SetDestinationTexture(Picture(64, 0));
    tavik::TextureAlignedOffsetProvider bottomProvider;
    bottomProvider.Init(100.0f, 128);
    bottomProvider.UpdateBegin();
    bottom.DrawSlice(&bottomProvider, everything, corner);
    // The right face's slice (0, 0) is still pending after the bottom was drawn, while the
    // bottom's own slice (1, 1) has been filled as a neighbour.
    EXPECT_TRUE(right.GetSlice(0, 0)->IsRasterPending());
    EXPECT_FALSE(bottom.GetSlice(1, 1)->IsRasterPending());

    // Marks paint the destination; a blit puts the raster back.
    slice->Mark(0);
    EXPECT_EQ(0xFF202020u, PixelOf(destination, 5, 5));
    back.Blit();
    EXPECT_EQ(0xFF000100u, PixelOf(destination, 5, 5));
    // DeInit drops the destination texture and marks the slice as pending, so a later use has to
    // rasterise it anew.
    back.DeInit();
    EXPECT_EQ(nullptr, slice->GetDestinationTexture());
    EXPECT_TRUE(slice->IsRasterPending());
}

// The water draws in ARGB whatever order the panorama's picture holds its
// channels in: a picture with red in its low bits keeps its colours, and
// one without alpha is opaque.
TEST_F(WaterSliceDrawTest, APictureWithRedInItsLowBitsKeepsItsColours)
{
    if (!Picture(64, 0)) {
        GTEST_SKIP() << "no texture on this back end";
    }
    // 0xFF102030 in ABGR order holds blue 10, green 20 and red 30, so in ARGB it reads 0xFF302010.
    // The X formats carry no alpha and their zero byte must become FF, while a real alpha of 80 is
    // kept.
    const struct {
        gfx_tools::EnumPixelFormat format;
        uint32_t stored, drawn;
    } cases[] = {
        {gfx_tools::PIXELFORMAT_ABGR_8888, 0xFF102030u, 0xFF302010u},
        {gfx_tools::PIXELFORMAT_XBGR_8888, 0x00102030u, 0xFF302010u},
        {gfx_tools::PIXELFORMAT_XRGB_8888, 0x00102030u, 0xFF102030u},
        {gfx_tools::PIXELFORMAT_ARGB_8888, 0x80102030u, 0x80102030u},
    };
    for (const auto& c : cases) {
        MaskImage mask(64, 64, 0x41);
        WaterFace front;
        Compile(front, tavik::FACE_FRONT, mask, 1, 1, 32);
        tavik::CubeRaster cube;
        front.Init(100.0f, &cube);
        WaterSlice* slice = front.GetSlice(0, 0);
        slice->SetSourceTexture(Picture(64, c.stored, c.format));
        // The destination uses the default ARGB format in each case, so only the source order
        // varies.
        orvo::Texture* destination = Picture(64, 0);
        slice->SetDestinationTexture(destination);
        tavik::TextureAlignedOffsetProvider still;
        // Without amplitude no pixel is displaced, so any difference in the result comes from the
        // channel conversion.
        still.Amplitude(0.0f);
        still.Init(100.0f, 64);
        still.UpdateBegin();
        oxa::Frustum everything;
        for (int i = 0; i < 4; ++i)
            everything.push_back(oxa::Plane(Vector3(0, 0, 1), -1000.0f));
        front.DrawSlice(&still, everything, slice);
        EXPECT_EQ(c.drawn, PixelOf(destination, 10, 10)) << std::hex << c.stored << " in format " << std::dec << c.format;
        // Releases the face's drawing state while the cube still exists; the cube is declared
        // after the face and is destroyed before it.
        front.DeInit();
    }
}

} // namespace
} // namespace water_test
