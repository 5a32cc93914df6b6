/*
 * Renders sprite lists on a recording Direct3D device and checks the vertex bytes, buffer
 * creations and draw calls that come out. A test fills an array of centres, hands it to the list
 * through Update, calls Render, then reads the buffer bound to stream 0 or the device's call log.
 * The log gathers across calls, so it is cleared just before a step whose calls are counted.
 * Identity camera matrices keep the expected corners plain sums of centre and half size.
 */
#include "CommandFixture.h"

#include <orvo/Array.h>
#include <orvo/ArraySpriteInfo.h>
#include <orvo_api/Camera.h>
#include <orvo_api/Primitives.h>

#include <base/RefPtr.h>

#include <test_support/DebuggerCapture.h>

#include <cstring>

namespace orvo_dx::test {
namespace {

// Update and Corner belong together: Corner relies on the vertex layout that Update's arguments
// select.
class SpriteListTest : public CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        // A camera whose matrix is the identity.
        orvo_api::Camera::SetCoordinateSystem(oxa::Matrix44::Identity, oxa::Matrix44::Identity);
        oxa::RefPtr<orvo_api::Camera> camera(new orvo_api::CameraPerspective);
        camera->SetCameraMatrices(oxa::Matrix44::Identity, oxa::Matrix44::Identity, oxa::Matrix44::Identity,
                                  oxa::Matrix44::Identity);
        D3D().ClearLog();
    }

    static oxa::RefPtr<orvo::ArrayVertexPos> Centres(uint32_t count, const oxa::Vector3& at = {0, 0, 0})
    {
        const std::vector<oxa::Vector3> centres(count, at);
        return orvo::ArrayVertexPos::Create(count, centres.data());
    }

    // Passes no colours, no sprite records and both coordinate switches off. Vertices are then 20
    // bytes, 12 for the position and 8 for one coordinate pair.
    void Update(orvo_api::SpriteList& list, orvo::ArrayVertexPos& centres, uint32_t count, uint32_t sortMode = 1,
                float width = 2.0f, float height = 4.0f)
    {
        const bool coordinates[2] = {false, false};
        list.Update(count, &centres, nullptr, nullptr, nullptr, width, height, false, coordinates, sortMode, false);
    }

    // Reads whatever buffer is bound to stream 0, so the list under test must be the last one
    // rendered. Vertex 3, for example, starts at byte 60.
    static oxa::Vector3 Corner(const orvo_api::SpriteList&, IDirect3DDevice9& device, uint32_t vertex)
    {
        const auto& bytes = device.GetStreamSource(0)->GetBytes();
        oxa::Vector3 corner;
        std::memcpy(&corner, bytes.data() + vertex * 20u, 12);
        return corner;
    }
};

TEST_F(SpriteListTest, SpritesFaceTheCameraWithTheirCornersInVertexOrder)
{
    oxa::RefPtr<orvo_api::SpriteList> list(new orvo_api::SpriteList);
    auto centres = Centres(1, {5, 6, 7});
    Update(*list, *centres, 1);
    list->Render(true, true);
    EXPECT_EQ(CountLog("DrawIndexedPrimitive(4, 0, 0, 4, 0, 2)"), 1u);
    // Width 2 and height 4 give half sizes 1 and 2, so the centre (5, 6, 7) yields x of 4 or 6 and
    // y of 8 or 4: the left pair first, the upper corner first in each pair.
    const oxa::Vector3 expected[4] = {{4, 8, 7}, {4, 4, 7}, {6, 8, 7}, {6, 4, 7}};
    for (uint32_t k = 0; k < 4; ++k) {
        const oxa::Vector3 corner = Corner(*list, D3D(), k);
        EXPECT_EQ(corner.x, expected[k].x) << k;
        EXPECT_EQ(corner.y, expected[k].y) << k;
        EXPECT_EQ(corner.z, expected[k].z) << k;
    }
    // Default coordinates: (0, 0), (0, 1), (1, 0), (1, 1).
    float uv[2];
    std::memcpy(uv, D3D().GetStreamSource(0)->GetBytes().data() + 3 * 20 + 12, 8);
    EXPECT_EQ(uv[0], 1.0f);
    EXPECT_EQ(uv[1], 1.0f);
    // Direct3D wants default-pool resources released before a reset, which is why the list has to
    // make its buffer again afterwards.
    EXPECT_EQ(D3D().GetStreamSource(0)->GetPool(), D3DPOOL_DEFAULT);
}

// Every vertex layout: the position, the diffuse then the emitted colour
// when given (as Direct3D words), then the first coordinate set from the
// sprite records and the second when enabled, corner after corner.
TEST_F(SpriteListTest, EveryLayoutWritesItsFieldsInDeclarationOrder)
{
    auto centres = Centres(2, {5, 6, 7});
    const oxa::ColorPacked diffuseColours[2] = {oxa::ColorPacked(0x11223344u), oxa::ColorPacked(0x55667788u)};
    const oxa::ColorPacked emittedColours[2] = {oxa::ColorPacked(0x99AABBCCu), oxa::ColorPacked(0xDDEEFF00u)};
    oxa::RefPtr<orvo::ArrayVertexColor> diffuse = orvo::ArrayVertexColor::Create(2, diffuseColours);
    oxa::RefPtr<orvo::ArrayVertexColor> emitted = orvo::ArrayVertexColor::Create(2, emittedColours);
    oxa::RefPtr<orvo::ArraySpriteInfo> info = orvo::ArraySpriteInfo::Create(2, nullptr);
    orvo::SpriteInfo* records = nullptr;
    info->ModifyBegin(records);
    records[0].Set(2, 4, 0, {0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {0.7f, 0.8f});
    records[1].Set(6, 8, 0, {0.15f, 0.25f}, {0.35f, 0.45f}, {0.55f, 0.65f}, {0.75f, 0.85f});
    info->ModifyEnd();

    // The bits of shape switch the optional fields: 1 for diffuse, 2 for emitted, 4 for the second
    // coordinate set. Shape 5 has a stride of 12 + 4 + 16 = 32 bytes.
    for (uint32_t shape = 0; shape < 8; ++shape) {
        const bool withDiffuse = (shape & 1) != 0;
        const bool withEmitted = (shape & 2) != 0;
        const bool coordinates[2] = {true, (shape & 4) != 0};
        oxa::RefPtr<orvo_api::SpriteList> list(new orvo_api::SpriteList);
        // Update takes the emitted colours before the diffuse ones, the reverse of their order in
        // the vertex. The size of 1 by 1 passed here must give way to the sizes in the records.
        list->Update(2, centres.Get(), withEmitted ? emitted.Get() : nullptr, withDiffuse ? diffuse.Get() : nullptr,
                     info.Get(), 1.0f, 1.0f, false, coordinates, 1, false);
        list->Render(true, true);
        const std::vector<uint8_t>& bytes = D3D().GetStreamSource(0)->GetBytes();
        const uint32_t stride = 12u + (withDiffuse ? 4u : 0u) + (withEmitted ? 4u : 0u) + (coordinates[1] ? 16u : 8u);
        // Fatal on purpose: the loops below read eight vertices through raw pointers and would run
        // past the end of a shorter buffer.
        ASSERT_GE(bytes.size(), 8u * stride) << shape;
        for (uint32_t sprite = 0; sprite < 2; ++sprite) {
            const orvo::SpriteInfo& record = records[sprite];
            const float halfWidth = record.GetWidth() * 0.5f;
            const float halfHeight = record.GetHeight() * 0.5f;
            oxa::Vector2 sets[2][2];
            record.GetTexCoord0(sets[0][0], sets[0][1]);
            record.GetTexCoord1(sets[1][0], sets[1][1]);
            for (uint32_t k = 0; k < 4; ++k) {
                const uint8_t* at = bytes.data() + (sprite * 4 + k) * stride;
                float position[3];
                std::memcpy(position, at, 12);
                at += 12;
                EXPECT_EQ(position[0], 5.0f + (k >= 2 ? halfWidth : -halfWidth)) << shape << " " << k;
                EXPECT_EQ(position[1], 6.0f + ((k & 1) ? -halfHeight : halfHeight)) << shape << " " << k;
                EXPECT_EQ(position[2], 7.0f) << shape << " " << k;
                for (const oxa::ColorPacked* colours : {withDiffuse ? diffuseColours : nullptr,
                                                        withEmitted ? emittedColours : nullptr}) {
                    if (colours == nullptr)
                        continue;
                    uint32_t word = 0;
                    std::memcpy(&word, at, 4);
                    at += 4;
                    const uint32_t rgba = colours[sprite].GetValue();
                    // Rotating by one byte moves alpha from the lowest byte to the highest:
                    // 0x11223344 becomes 0x44112233.
                    EXPECT_EQ(word, (rgba >> 8) | (rgba << 24)) << shape << " " << k;
                }
                for (uint32_t set = 0; set < (coordinates[1] ? 2u : 1u); ++set) {
                    float uv[2];
                    std::memcpy(uv, at, 8);
                    at += 8;
                    EXPECT_EQ(uv[0], k >= 2 ? sets[set][1].x : sets[set][0].x) << shape << " " << k;
                    EXPECT_EQ(uv[1], (k & 1) ? sets[set][1].y : sets[set][0].y) << shape << " " << k;
                }
            }
        }
    }
}

TEST_F(SpriteListTest, BuffersGrowButNeverShrinkAndNoSpritesDrawNothing)
{
    oxa::RefPtr<orvo_api::SpriteList> list(new orvo_api::SpriteList);
    auto centres = Centres(11);
    Update(*list, *centres, 10);
    D3D().ClearLog();
    // One sprite more than the buffers were made for forces a new pair; the later counts of 10 and
    // 0 must reuse it.
    Update(*list, *centres, 11);
    EXPECT_EQ(Calls("CreateVertexBuffer").size(), 1u);
    EXPECT_EQ(Calls("CreateIndexBuffer").size(), 1u);
    D3D().ClearLog();
    Update(*list, *centres, 10);
    Update(*list, *centres, 0);
    list->Render(true, true);
    EXPECT_TRUE(Calls("Create").empty());
    EXPECT_TRUE(Calls("Draw").empty());
}

// Indices are 16-bit: past 16,384 sprites they would wrap onto the first
// sprites' vertices.
TEST_F(SpriteListTest, LargeListsDrawInBatchesFromTheirOwnBaseVertex)
{
    // A full batch is 16384 sprites of four vertices, 65536 in all, which is as many as a 16-bit
    // index can address. The three extra sprites form a second batch of 12 vertices and 6
    // triangles.
    constexpr uint32_t kCount = 16384 + 3;
    oxa::RefPtr<orvo_api::SpriteList> list(new orvo_api::SpriteList);
    auto centres = Centres(kCount);
    Update(*list, *centres, kCount, 0);
    list->Render(true, true);
    // Both draws start at index 0; the base vertex of 65536 alone moves the second one on to its
    // own vertices.
    EXPECT_EQ(Calls("DrawIndexedPrimitive"), (std::vector<std::string>{"DrawIndexedPrimitive(4, 0, 0, 65536, 0, 32768)",
                                                                      "DrawIndexedPrimitive(4, 65536, 0, 12, 0, 6)"}));
    const auto& indices = D3D().GetIndices()->GetBytes();
    uint16_t batchStart[2];
    // A sprite takes six 2-byte indices, so this is the entry of sprite 16384, where vertex number
    // 65536 has wrapped to 0.
    std::memcpy(batchStart, indices.data() + 16384u * 12u, 4);
    EXPECT_EQ(batchStart[0], 0u);
    EXPECT_EQ(batchStart[1], 1u);

    oxa::test::DebuggerCapture capture;
    list->SetSortMode(2);
    D3D().ClearLog();
    list->Render(false, false);
    list->Render(false, false);
    // Two renders give two draws: in this sort mode a list stops after the first full batch, and
    // the debug output mentions the limit.
    EXPECT_EQ(Calls("DrawIndexedPrimitive").size(), 2u);
    EXPECT_EQ(Calls("DrawIndexedPrimitive").front(), "DrawIndexedPrimitive(4, 0, 0, 65536, 0, 32768)");
    EXPECT_TRUE(capture.Contains("16384"));
}

TEST_F(SpriteListTest, VertexBufferIsMadeAgainEmptyAfterAReset)
{
    oxa::RefPtr<orvo_api::SpriteList> list(new orvo_api::SpriteList);
    auto centres = Centres(2);
    Update(*list, *centres, 2);
    D3D().ClearLog();
    // No Update follows the reset, so the buffer has to come back without one. Its 160 bytes are
    // two sprites of four 20-byte vertices.
    m_device->ResetDevice(32, 16);
    EXPECT_EQ(CountLog("CreateVertexBuffer(160)"), 1u);
    EXPECT_EQ(CountLog("Reset(32, 16)"), 1u);
}

} // namespace
} // namespace orvo_dx::test
