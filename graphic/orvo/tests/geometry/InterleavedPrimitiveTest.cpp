/*
 * Checks the primitive that keeps its vertex components interleaved in one buffer, laid out by a
 * list of vertex elements. The tests look at element sizes, the search for texture coordinates,
 * locking the buffers, compiling and drawing. Device limits are set in the configuration before
 * the primitive is created, because they shape the declaration made at that point.
 */
#include "GeometryTestSupport.h"

#include <orvo/InterleavedPrimitive.h>

namespace orvo_test {
namespace {

using orvo::InterleavedPrimitive;
using Element = InterleavedPrimitive::VertexElement;

class InterleavedPrimitiveTest : public RenderingFixture {
protected:
    // Fixes the vertex count at 4 and the vertex size at 24 bytes, so a test chooses just the
    // elements, the index count and the type.
    InterleavedPrimitive* Create(std::vector<Element> elements, uint32_t indexCount,
                                 InterleavedPrimitive::InterleavedPrimitiveType type =
                                     InterleavedPrimitive::INTERLEAVED_TRIANGLE_LIST)
    {
        // The fixture keeps the reference, so the raw pointer returned stays good until the next
        // Create or the end of the test.
        m_primitive = InterleavedPrimitive::Create(static_cast<uint16_t>(elements.size()), elements.data(), indexCount,
                                                   4, 24, orvo::Primitive::TRANSPARENT_BLENDED, type);
        return m_primitive.Get();
    }

    oxa::RefPtr<InterleavedPrimitive> m_primitive;
    orvo::CompileInfo m_info;
};

TEST_F(InterleavedPrimitiveTest, ElementSizesFollowTheirTypes)
{
    // Indexed by the number of the type: the first four grow by one 4-byte float at a time, the
    // next two take 4 bytes, and the last has no size.
    const uint16_t sizes[] = {4, 8, 12, 16, 4, 4, 0};
    for (uint32_t type = 0; type < 7; ++type)
        EXPECT_EQ(Element::SizeOf(static_cast<Element::Type>(type)), sizes[type]) << type;
}

TEST_F(InterleavedPrimitiveTest, TextureCoordinatesAreFoundByIdentifierAmongTheirOwnElements)
{
    InterleavedPrimitive* primitive = Create({{0, Element::TYPE_FLOAT3, 0, 0, 7},
                                              {12, Element::TYPE_FLOAT2, 5, 3, 7},
                                              {20, Element::TYPE_COLOR, 10, 0, 0},
                                              {20, Element::TYPE_FLOAT2, 5, 1, 7}},
                                             6);
    // Starts at a value that is not a valid answer, so the result must come from the call.
    uint32_t index = 99;
    EXPECT_TRUE(primitive->GetIndexForTexCoordById(7, index));
    EXPECT_EQ(index, 3u); // the position element with identifier 7 is not a texture coordinate
    EXPECT_FALSE(primitive->GetIndexForTexCoordById(8, index));
    EXPECT_EQ(primitive->IsTransparent(), orvo::Primitive::TRANSPARENT_BLENDED);
    // An unknown clone type gives back the primitive itself, where the arrays and the other
    // primitives give null.
    EXPECT_EQ(primitive->Clone(static_cast<orvo::EnumCloneType>(9)), primitive);
    EXPECT_EQ(primitive->GetNbrVertexElement(), 4u);
}

TEST_F(InterleavedPrimitiveTest, EachCompileMakesANewDrawObjectThatDrawsThePrimitive)
{
    Config().caps.min_max.max_texture_stages = 2;
    InterleavedPrimitive* primitive = Create({{0, Element::TYPE_FLOAT3, 0, 0, 0},
                                              {12, Element::TYPE_COLOR, 10, 0, 0},
                                              {16, Element::TYPE_FLOAT2, 5, 2, 1}},
                                             5, InterleavedPrimitive::INTERLEAVED_TRIANGLE_FAN);
    uint16_t* indices = primitive->LockIndexBuffer();
    ASSERT_NE(indices, nullptr);
    // The last of the five indices; writing it needs the whole index buffer to be mapped.
    indices[4] = 3;
    primitive->UnlockIndexBuffer();
    ASSERT_NE(primitive->LockVertexBuffer(), nullptr);
    primitive->UnlockVertexBuffer();

    oxa::Vector3 center(1, 1, 1);
    // Without a box the centre is the origin. It starts at (1, 1, 1) to show that the call writes
    // it.
    primitive->GetBoundingCenter(center);
    EXPECT_EQ(center, oxa::Vector3(0, 0, 0));
    const oxa::OrientedBox3D box(oxa::Vector3(1, 2, 3), oxa::Vector3(1, 0, 0), oxa::Vector3(0, 1, 0),
                                 oxa::Vector3(0, 0, 1), oxa::Vector3(1, 1, 1));
    primitive->SetOrientedBox3D(&box);
    primitive->GetBoundingCenter(center);
    EXPECT_EQ(center, oxa::Vector3(1, 2, 3));

    primitive->Compile(m_info);
    // Were the first object freed, the second could be built at the same address and the
    // comparison would fail for no reason.
    oxa::RefPtr<orvo::PrimitiveInterface> first = primitive->GetImpPrimitive(); // kept alive to compare
    ASSERT_NE(first.Get(), nullptr);
    primitive->SetDirty();
    primitive->Compile(m_info);
    EXPECT_NE(primitive->GetImpPrimitive(), first.Get());
    Log().TakeCalls();
    primitive->GetImpPrimitive()->Render(true, true);
    // A fan of 5 indices draws 5 - 2 = 3 triangles.
    EXPECT_EQ(Log().TakeCalls(), (Calls{"InterleavedPrimitive::Draw fan 3 1 1 1"}));
}

TEST_F(InterleavedPrimitiveTest, TheDeclarationLeavesOutStagesTheDeviceLacks)
{
    // Two stages means 0 and 1, so the texture coordinate for stage 2 below has no place.
    Config().caps.min_max.max_texture_stages = 2;
    // Creation itself writes the line under test, so the log is emptied before it.
    Log().TakeCalls();
    Create({{0, Element::TYPE_FLOAT3, 0, 0, 0}, {12, Element::TYPE_FLOAT2, 5, 2, 1}}, 3);
    // One of the two elements is left. The numbers after it are the 3 indices, the 4 vertices and
    // the 24 bytes of a vertex, which keeps its size although an element was dropped.
    EXPECT_EQ(Log().TakeCalls(), (Calls{"InterleavedPrimitive::Create 1 3 4 24 0"}));
}

} // namespace
} // namespace orvo_test
