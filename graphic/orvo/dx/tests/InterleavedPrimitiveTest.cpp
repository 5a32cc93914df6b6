/*
 * Builds small vertex layouts by hand, draws them through a container around the primitive, and
 * checks the calls and states that reach the test device. Make turns a list of elements into a
 * primitive without transparency, and Draw wraps that primitive for a single Render. The primitive
 * owns its buffers, so what a test writes under a lock must turn up in the buffers the device has
 * bound after the draw.
 */
#include "CommandFixture.h"

#include <orvo_api/InterleavedPrimitive.h>

#include <base/RefPtr.h>

namespace orvo_dx::test {
namespace {

using Element = orvo::InterleavedPrimitive::VertexElement;

class InterleavedPrimitiveTest : public CommandFixture {
protected:
    oxa::RefPtr<orvo::InterleavedPrimitive> Make(const std::vector<Element>& elements, uint32_t indices,
                                                 uint32_t vertices, uint16_t size,
                                                 orvo::InterleavedPrimitive::InterleavedPrimitiveType type)
    {
        return oxa::RefPtr<orvo::InterleavedPrimitive>(orvo::InterleavedPrimitive::Create(
            static_cast<uint16_t>(elements.size()), elements.data(), indices, vertices, size,
            orvo::Primitive::TRANSPARENT_NONE, type));
    }

    void Draw(orvo::InterleavedPrimitive& primitive, bool setStreams = true, bool restoreStates = true)
    {
        orvo_api::InterleavedPrimitiveContainer draw(&primitive);
        draw.Render(setStreams, restoreStates);
    }
};

TEST_F(InterleavedPrimitiveTest, StripDrawsIndicesMinusTwoFromItsOwnBuffers)
{
    auto strip = Make({{0, Element::TYPE_FLOAT3, 0, 0, 0}}, 6, 4, 12,
                      orvo::InterleavedPrimitive::InterleavedPrimitiveType(1));
    uint16_t* indices = strip->LockIndexBuffer();
    ASSERT_NE(indices, nullptr);
    for (uint16_t i = 0; i < 6; ++i)
        indices[i] = static_cast<uint16_t>(i % 4);
    strip->UnlockIndexBuffer();
    uint8_t* vertices = strip->LockVertexBuffer();
    ASSERT_NE(vertices, nullptr);
    // Four vertices of 12 bytes make 48, so this marks the very last byte and shows that the
    // buffer spans them all.
    vertices[47] = 0x5A;
    strip->UnlockVertexBuffer();
    // Drops what creation and locking logged, so the counts below belong to the draw alone.
    D3D().ClearLog();
    Draw(*strip);
    // A strip of n indices holds n - 2 triangles, so 6 indices give the final 4; the earlier 4 is
    // the vertex count. The leading 5 is Direct3D's triangle strip type.
    EXPECT_EQ(CountLog("DrawIndexedPrimitive(5, 0, 0, 4, 0, 4)"), 1u);
    EXPECT_EQ(CountLog("SetStreamSource(0, 0, 12)"), 1u);
    ASSERT_NE(D3D().GetIndices(), nullptr);
    // Indices are 16 bits wide, so byte 10 is the low byte of index 5, which the loop set to 5 % 4
    // = 1.
    EXPECT_EQ(D3D().GetIndices()->GetBytes()[10], 1u);
    EXPECT_EQ(D3D().GetStreamSource(0)->GetBytes()[47], 0x5Au);
    EXPECT_EQ(D3D().GetStreamSource(0)->GetPool(), D3DPOOL_MANAGED);
    EXPECT_TRUE(Calls("SetRenderState").empty()) << "no colours, no colour states";
}

TEST_F(InterleavedPrimitiveTest, CoordinateSetsBeyondTheStagesAreLeftOutOfTheDeclaration)
{
    // Lowered before the primitive is made, so the limit holds for both its creation and its draw.
    m_config->caps.min_max.max_texture_stages = 2;
    std::vector<Element> layout = {{0, Element::TYPE_FLOAT3, 0, 0, 0}};
    for (uint32_t set = 0; set < 4; ++set)
        layout.push_back({12 + 8 * set, Element::TYPE_FLOAT2, Element::USAGE_TEXCOORD, set, set});
    auto list = Make(layout, 3, 3, 44, orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_LIST);
    Draw(*list);
    const auto& elements = D3D().GetVertexDeclaration()->GetElements();
    // The position and sets 0 and 1 remain. The last one kept starts at 12 + 8 * 1 = 20, and the
    // stride stays 12 + 4 * 8 = 44 because the vertices still carry the data of the omitted sets.
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[2].UsageIndex, 1u);
    EXPECT_EQ(elements[2].Offset, 20u);
    EXPECT_EQ(D3D().GetStreamStride(0), 44u);
    EXPECT_EQ(CountLog("DrawIndexedPrimitive(4, 0, 0, 3, 0, 1)"), 1u);
}

TEST_F(InterleavedPrimitiveTest, EmittedColourAloneTakesTheEmissiveMaterialFromColourTwo)
{
    // Usage index 1 marks the colour as the second one even though there is no first, so the
    // emissive source must be colour two and the diffuse source must not be touched.
    auto list = Make({{0, Element::TYPE_FLOAT3, 0, 0, 0}, {12, Element::TYPE_COLOR, Element::USAGE_COLOR, 1, 0}}, 3,
                     3, 16, orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_LIST);
    Draw(*list, true, false);
    EXPECT_EQ(D3D().GetRenderState(D3DRS_EMISSIVEMATERIALSOURCE), static_cast<DWORD>(D3DMCS_COLOR2));
    EXPECT_EQ(D3D().GetRenderState(D3DRS_COLORVERTEX), static_cast<DWORD>(TRUE));
    EXPECT_EQ(CountLog(RenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1)), 0u);
    // The first draw kept its states; this one reuses the bound streams and puts the states back.
    Draw(*list, false, true);
    EXPECT_EQ(D3D().GetRenderState(D3DRS_COLORVERTEX), static_cast<DWORD>(FALSE));
    EXPECT_EQ(D3D().GetRenderState(D3DRS_EMISSIVEMATERIALSOURCE), static_cast<DWORD>(D3DMCS_MATERIAL));
}

} // namespace
} // namespace orvo_dx::test
