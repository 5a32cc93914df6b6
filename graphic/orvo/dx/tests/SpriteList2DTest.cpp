#include "CommandFixture.h"

#include <orvo/Array.h>
#include <orvo_api/Camera.h>
#include <orvo_api/Primitives.h>

#include <base/RefPtr.h>

#include <bit>
#include <cstring>
#include <vector>

namespace orvo_dx::test {
namespace {

// Transposes: oxa keeps a translation in elements 3, 7 and 11, Direct3D in the fourth row, so
// m.m[3] lands in out.m[3][0]. For a product, Platform(a * b) is the row-vector transform that
// applies b first and then a.
D3DMATRIX Platform(const oxa::Matrix44& m)
{
    D3DMATRIX out{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = m.m[4 * c + r];
    return out;
}

void ExpectMatrix(const D3DMATRIX& actual, const D3DMATRIX& expected, const char* what)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(actual.m[r][c], expected.m[r][c]) << what << " [" << r << "][" << c << "]";
}

// Copies raw bytes, so T must be trivially copyable; a tail shorter than one T is dropped. The
// buffer must not be null.
template <class T>
std::vector<T> Read(const IDirect3DVertexBuffer9* buffer)
{
    std::vector<T> values(buffer->GetBytes().size() / sizeof(T));
    std::memcpy(values.data(), buffer->GetBytes().data(), values.size() * sizeof(T));
    return values;
}

class SpriteList2DTest : public CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        // The coordinate system is static and one test here changes it, so each test starts by
        // putting identity back.
        orvo_api::Camera::SetCoordinateSystem(oxa::Matrix44::Identity, oxa::Matrix44::Identity);
        // A window of (-2, 2) x (-1, 1) at a near distance of 0.5.
        m_camera = new orvo_api::CameraPerspective;
        m_camera->SetViewport(0, 0, 32, 16);
        m_camera->ComputeProjection(-2.0f, 2.0f, -1.0f, 1.0f, 0.5f, 10.0f);
        m_camera->ApplyFrustum();
        D3D().ClearLog();
    }

    // Sprites whose corners are (i, 10 i) and (i + 1, 10 i + 5), with one
    // colour each and the whole image as their coordinates.
    static oxa::RefPtr<orvo_api::SpriteList2D> Make(uint32_t sprites, bool diffuse, bool emitted,
                                                        bool coordinates = true)
    {
        std::vector<oxa::Vector3> corners;
        std::vector<oxa::Vector2> uv;
        for (uint32_t i = 0; i < sprites; ++i) {
            const auto x = static_cast<float>(i);
            // The z values 7 and 9 are there to be ignored: the position stream must hold 0.
            corners.emplace_back(x, 10.0f * x, 7.0f);
            corners.emplace_back(x + 1.0f, 10.0f * x + 5.0f, 9.0f);
            uv.emplace_back(0.0f, 0.0f);
            uv.emplace_back(1.0f, 1.0f);
        }
        const std::vector<oxa::ColorPacked> colours(sprites, oxa::ColorPacked(0x11223344u));
        oxa::RefPtr<orvo::ArrayVertexPos> positions = orvo::ArrayVertexPos::Create(2 * sprites, corners.data());
        oxa::RefPtr<orvo::ArrayVertexTexCoord> texCoords = orvo::ArrayVertexTexCoord::Create(2 * sprites, uv.data());
        oxa::RefPtr<orvo::ArrayVertexColor> diffuseArray = orvo::ArrayVertexColor::Create(sprites, colours.data());
        oxa::RefPtr<orvo::ArrayVertexColor> emittedArray = orvo::ArrayVertexColor::Create(sprites, colours.data());
        // The emitted colours come before the diffuse ones here, the reverse of Make's own
        // parameters. The local references end with this call, so the list must hold on to what it
        // needs.
        return oxa::RefPtr<orvo_api::SpriteList2D>(new orvo_api::SpriteList2D(2 * sprites, positions.Get(),
                                                        emitted ? emittedArray.Get() : nullptr,
                                                        diffuse ? diffuseArray.Get() : nullptr,
                                                        coordinates ? texCoords.Get() : nullptr));
    }

    oxa::RefPtr<orvo_api::CameraPerspective> m_camera;
};

TEST_F(SpriteList2DTest, RectanglesBecomeStaticStreamsWithTurnedCoordinates)
{
    auto list = Make(2, true, true);
    list->Render(true, false);
    EXPECT_EQ(Calls("DrawIndexedPrimitive"), std::vector<std::string>{"DrawIndexedPrimitive(4, 0, 0, 8, 0, 4)"});

    // Second sprite: (1, 10) to (2, 15), its z ignored.
    const IDirect3DVertexBuffer9* positions = D3D().GetStreamSource(0);
    ASSERT_NE(positions, nullptr);
    EXPECT_EQ(positions->GetPool(), D3DPOOL_MANAGED);
    const auto xyz = Read<float>(positions);
    ASSERT_EQ(xyz.size(), 24u);
    // Vertices run along x first: the first corner, then (2, 10), then (1, 15), and the second
    // corner last. At four vertices of three floats, this sprite starts at float 12.
    const float second[12] = {1, 10, 0, 2, 10, 0, 1, 15, 0, 2, 15, 0};
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(xyz[12 + k], second[k]) << k;

    for (UINT stream : {1u, 2u}) {
        const auto colours = Read<uint32_t>(D3D().GetStreamSource(stream));
        EXPECT_EQ(colours, std::vector<uint32_t>(8, colours.front())) << stream;
    }
    // v = 0 of the image lies on the second corner's row (vertices 2 and 3).
    const auto uv = Read<float>(D3D().GetStreamSource(3));
    // v is turned into 1 - v: the first corner's (0, 0) becomes (0, 1) and the second's (1, 1)
    // becomes (1, 0).
    const float expectedUv[8] = {0, 1, 1, 1, 0, 0, 1, 0};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(uv[k], expectedUv[k]) << k;

    const auto& elements = D3D().GetVertexDeclaration()->GetElements();
    ASSERT_EQ(elements.size(), 4u);
    const uint8_t usages[4][2] = {
        {D3DDECLUSAGE_POSITION, 0}, {D3DDECLUSAGE_COLOR, 0}, {D3DDECLUSAGE_COLOR, 1}, {D3DDECLUSAGE_TEXCOORD, 0}};
    for (size_t e = 0; e < elements.size(); ++e) {
        EXPECT_EQ(elements[e].Stream, e);
        EXPECT_EQ(elements[e].Usage, usages[e][0]) << e;
        EXPECT_EQ(elements[e].UsageIndex, usages[e][1]) << e;
    }

    // The shared indices: 4i, 4i + 1, 4i + 2, 4i + 1, 4i + 3, 4i + 2.
    const auto& indexBytes = D3D().GetIndices()->GetBytes();
    std::vector<uint16_t> indices(indexBytes.size() / 2);
    std::memcpy(indices.data(), indexBytes.data(), indexBytes.size());
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6}));
}

// The colour-material states and the declaration by which colours exist.
TEST_F(SpriteList2DTest, ColourStatesFollowTheColoursGiven)
{
    // The states are the calls expected ahead of the draw, in order; elements counts the entries
    // of the declaration, position included.
    struct Case {
        bool diffuse, emitted;
        std::vector<std::string> states;
        size_t elements;
    };
    const Case cases[] = {
        {false, false, {}, 1},
        {true, false, {"SetRenderState(145, 0x00000001)", "SetRenderState(141, 0x00000001)"}, 2},
        {false, true, {"SetRenderState(148, 0x00000001)", "SetRenderState(141, 0x00000001)"}, 2},
        {true,
         true,
         {"SetRenderState(145, 0x00000001)", "SetRenderState(148, 0x00000002)", "SetRenderState(141, 0x00000001)"},
         3},
    };
    for (const Case& c : cases) {
        auto list = Make(1, c.diffuse, c.emitted, false);
        D3D().ClearLog();
        list->Render(true, true);
        std::vector<std::string> states = Calls("SetRenderState");
        // The states set for the draw come first in the log. Three restoring calls follow even
        // where just two were set: 2 + 3 = 5 for one colour, 3 + 3 = 6 for both.
        const size_t set = c.states.size();
        EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + static_cast<long>(set)), c.states)
            << c.diffuse << c.emitted;
        // Restored after the draw when any colour exists.
        EXPECT_EQ(states.size(), set == 0 ? 0u : set + 3u) << c.diffuse << c.emitted;
        EXPECT_EQ(D3D().GetVertexDeclaration()->GetElements().size(), c.elements) << c.diffuse << c.emitted;
        EXPECT_EQ(D3D().GetRenderState(D3DRS_COLORVERTEX), static_cast<DWORD>(FALSE));
        // A lone emitted colour takes the first colour slot, which is why state 148 is 1 in that
        // case and 2 when diffuse colours are there too.
        if (c.emitted && !c.diffuse) {
            EXPECT_EQ(D3D().GetVertexDeclaration()->GetElements()[1].UsageIndex, 0u);
        }
    }
}

TEST_F(SpriteList2DTest, DrawsThroughTheScreenMatrixAndPutsTheTransformsBack)
{
    // A user system whose up axis is the engine's z.
    const oxa::Matrix44 engineToUser(1, 0, 0, 0, //
                                     0, 0, 1, 0, //
                                     0, -1, 0, 0, //
                                     0, 0, 0, 1);
    const oxa::Matrix44 userToEngine(1, 0, 0, 0, //
                                     0, 0, -1, 0, //
                                     0, 1, 0, 0, //
                                     0, 0, 0, 1);
    orvo_api::Camera::SetCoordinateSystem(userToEngine, engineToUser);
    const oxa::Matrix44 world(1, 0, 0, 3, 0, 1, 0, 4, 0, 0, 1, 5, 0, 0, 0, 1);
    const oxa::Matrix44 view(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1);
    const D3DMATRIX savedWorld = Platform(world);
    const D3DMATRIX savedView = Platform(view);
    // These must be on the device before Render, which combines the world with its own matrix and
    // has to put both back later.
    D3D().SetTransform(D3DTS_WORLD, &savedWorld);
    D3D().SetTransform(D3DTS_VIEW, &savedView);

    auto list = Make(1, false, false);
    list->Render(true, false);
    // World: user-to-engine, then the saved world (row vectors).
    ExpectMatrix(D3D().GetTransform(D3DTS_WORLD), Platform(world * userToEngine), "world");
    // View: engine-to-user, then the unit square onto the window (-2, 2) x
    // (-1, 1), placed just past the near plane.
    D3DMATRIX expectedView = Platform(oxa::Matrix44(4, 0, 0, -2, 0, 2, 0, -1, 0, 0, 1, 0, 0, 0, 0, 1) * engineToUser);
    // In x, 0 goes to -2 and 1 to -2 + 4 = 2; in y, 0 goes to -1 and 1 to 1. The depth is negative
    // because the view looks along negative z.
    expectedView.m[3][2] = -0.5f * 1.000001f;
    ExpectMatrix(D3D().GetTransform(D3DTS_VIEW), expectedView, "view");
    // Exact, unlike the comparison above: 0xBF800008 is -(1 + 8 / 2^23), the float nearest to
    // -1.000001, and halving it loses nothing.
    EXPECT_EQ(D3D().GetTransform(D3DTS_VIEW).m[3][2], std::bit_cast<float>(0xBF800008u) * 0.5f);

    // Without streams only the world is set before the draw.
    D3D().ClearLog();
    // The first call restored nothing, so the device still holds the list's own matrices. This
    // call must put back the ones saved earlier and not mistake its own for them.
    list->Render(false, true);
    // The prefix Set takes in each setter, so this also shows that no stream, index buffer or
    // state is sent.
    EXPECT_EQ(Calls("Set"), (std::vector<std::string>{Transform(D3DTS_WORLD), Transform(D3DTS_VIEW),
                                                      Transform(D3DTS_WORLD)}));
    ExpectMatrix(D3D().GetTransform(D3DTS_WORLD), savedWorld, "restored world");
    ExpectMatrix(D3D().GetTransform(D3DTS_VIEW), savedView, "restored view");
}

TEST_F(SpriteList2DTest, SharedIndicesGrowForTheLongestListAndGoWithTheLast)
{
    // Counted before the first list exists, so the last check covers the shared index buffer as
    // well.
    const size_t alive = standin::GetLiveObjectCount();
    auto first = Make(3, false, false, false);
    auto second = Make(2, false, false, false);
    // The list of 2 fits in the buffer made for 3; the list of 5 needs a longer one.
    EXPECT_EQ(Calls("CreateIndexBuffer").size(), 1u);
    auto third = Make(5, false, false, false);
    EXPECT_EQ(Calls("CreateIndexBuffer").size(), 2u);
    // Every list draws with the buffer that is shared now.
    first->Render(true, true);
    EXPECT_EQ(D3D().GetIndices()->GetBytes().size(), 5u * 12u);
    // The device refers to the buffer too; left set, it would keep the buffer alive after the
    // lists are gone.
    D3D().SetIndices(nullptr);
    first.Reset();
    second.Reset();
    third.Reset();
    EXPECT_EQ(standin::GetLiveObjectCount(), alive);
}

// Indices are 16-bit: past 16,384 sprites they would wrap onto the first
// sprites' vertices.
TEST_F(SpriteList2DTest, LongListsDrawInBatchesFromTheirOwnBaseVertex)
{
    auto list = Make(16384 + 2, false, false, false);
    list->Render(true, true);
    // The first batch takes 16,384 sprites: 65,536 vertices and 32,768 triangles. The two left
    // over have 8 vertices and 4 triangles, and they reuse the indices from 0 on top of base
    // vertex 65,536, so the buffer needs no more than 16,384 sprites' worth.
    EXPECT_EQ(Calls("DrawIndexedPrimitive"), (std::vector<std::string>{"DrawIndexedPrimitive(4, 0, 0, 65536, 0, 32768)",
                                                                      "DrawIndexedPrimitive(4, 65536, 0, 8, 0, 4)"}));
    EXPECT_EQ(D3D().GetIndices()->GetBytes().size(), 16384u * 12u);
}

// Arrays shorter than the list are not read past their end: the sprites
// they miss are white and show the whole image.
TEST_F(SpriteList2DTest, SpritesPastShortArraysAreWhiteAndShowTheWholeImage)
{
    const std::vector<oxa::Vector3> corners = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}};
    const std::vector<oxa::Vector2> uv = {{0.25f, 0.25f}, {0.5f, 0.5f}};
    const oxa::ColorPacked red(0xFFFF0000u);
    oxa::RefPtr<orvo::ArrayVertexPos> positions = orvo::ArrayVertexPos::Create(4, corners.data());
    oxa::RefPtr<orvo::ArrayVertexTexCoord> texCoords = orvo::ArrayVertexTexCoord::Create(2, uv.data());
    oxa::RefPtr<orvo::ArrayVertexColor> colours = orvo::ArrayVertexColor::Create(1, &red);
    // The count is of corners, so 4 means two sprites, while the coordinates and the colour given
    // cover just the first.
    oxa::RefPtr<orvo_api::SpriteList2D> list(
        new orvo_api::SpriteList2D(4, positions.Get(), nullptr, colours.Get(), texCoords.Get()));
    list->Render(true, false);
    // Without emitted colours, stream 1 holds the diffuse ones and the coordinates move up to
    // stream 2.
    const auto packed = Read<uint32_t>(D3D().GetStreamSource(1));
    ASSERT_EQ(packed.size(), 8u);
    EXPECT_NE(packed[0], 0xFFFFFFFFu);
    for (int k = 4; k < 8; ++k)
        EXPECT_EQ(packed[k], 0xFFFFFFFFu) << k;
    const auto coordinates = Read<float>(D3D().GetStreamSource(2));
    const float whole[8] = {0, 1, 1, 1, 0, 0, 1, 0};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(coordinates[8 + k], whole[k]) << k;
    // The first sprite keeps its own coordinates, with v turned: 1 - 0.25 = 0.75.
    EXPECT_EQ(coordinates[0], 0.25f);
    EXPECT_EQ(coordinates[1], 0.75f);
}

TEST_F(SpriteList2DTest, AnEmptyListDrawsNothing)
{
    // Diffuse colours and coordinates are passed, but as arrays of length 0. Even with both flags
    // set, Render must leave the transforms alone.
    auto list = Make(0, true, false);
    list->Render(true, true);
    EXPECT_TRUE(Calls("Draw").empty());
    EXPECT_TRUE(Calls("SetTransform").empty());
}

} // namespace
} // namespace orvo_dx::test
