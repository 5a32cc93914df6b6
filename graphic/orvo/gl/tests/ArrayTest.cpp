#include <DrawFixture.h>

#include <orvo_gl/ArrayBody.h>

namespace orvo_gl_test {
namespace {

using GLArrayTest = DrawFixture;

template <class Kind>
const orvo_api::ArrayVertex::Body& BodyOf(const oxa::RefPtr<Kind>& array)
{
    return array->GetImplementation()->GetBody();
}

TEST_F(GLArrayTest, ColoursBecomeRedGreenBlueAlphaBytesByValue)
{
    oxa::RefPtr<orvo::ArrayVertexColor> colors =
        MakeArray<orvo::ArrayVertexColor>(std::vector<oxa::ColorPacked>{oxa::ColorPacked(0x11223344u)});
    colors->Compile();
    const orvo_api::ArrayVertex::Body& body = BodyOf(colors);
    ASSERT_NE(body.gl.address, nullptr);
    const uint8_t* bytes = static_cast<const uint8_t*>(body.gl.address);
    EXPECT_EQ((std::vector<uint8_t>(bytes, bytes + 4)), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(body.gl.components, 4);
    EXPECT_EQ(body.gl.stride, 0);
    EXPECT_EQ(colors->GetArray()[0].GetValue(), 0x11223344u); // the core's elements stay
}

TEST_F(GLArrayTest, TextureCoordinatesAreFlippedInTheCopyOnlyAndTheCopyIsReused)
{
    oxa::RefPtr<orvo::ArrayVertexTexCoord> coords =
        MakeArray<orvo::ArrayVertexTexCoord>(std::vector<oxa::Vector2>{{0.25f, 0.1f}, {1.0f, 0.0f}});
    coords->Compile();
    const orvo_api::ArrayVertex::Body& body = BodyOf(coords);
    const float* copy = static_cast<const float*>(body.gl.address);
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy[0], 0.25f);
    EXPECT_FLOAT_EQ(copy[1], 0.9f);
    EXPECT_FLOAT_EQ(copy[2], 1.0f);
    EXPECT_FLOAT_EQ(copy[3], 1.0f);
    EXPECT_FLOAT_EQ(coords->GetArray()[0].y, 0.1f);

    // Written without a compile: the copy keeps the last compile's values.
    oxa::Vector2* elements = nullptr;
    coords->ModifyBegin(elements);
    elements[0].y = 0.5f;
    EXPECT_FLOAT_EQ(copy[1], 0.9f);
    coords->ModifyEnd();
    coords->Compile();
    EXPECT_EQ(body.gl.address, copy);
    EXPECT_FLOAT_EQ(copy[1], 0.5f);
}

TEST_F(GLArrayTest, SkinningArraysGetNoCopyAndEmptyArraysAnEmptyOne)
{
    oxa::RefPtr<orvo::ArrayVertexBlendingWeight> weights =
        MakeArray<orvo::ArrayVertexBlendingWeight>(std::vector<float>{0.5f});
    oxa::RefPtr<orvo::ArrayVertexBlendingIndex> indices =
        MakeArray<orvo::ArrayVertexBlendingIndex>(std::vector<uint32_t>{7});
    weights->Compile();
    indices->Compile();
    EXPECT_EQ(BodyOf(weights).gl.address, nullptr);
    EXPECT_EQ(BodyOf(weights).gl.components, 0);
    EXPECT_EQ(BodyOf(indices).gl.address, nullptr);
    EXPECT_EQ(BodyOf(indices).data.GetSize(), 4u);

    oxa::RefPtr<orvo::ArrayVertexPos> empty = MakeArray<orvo::ArrayVertexPos>(std::vector<oxa::Vector3>{});
    empty->Compile();
    EXPECT_EQ(BodyOf(empty).glCount, 0u);
    EXPECT_EQ(BodyOf(empty).gl.address, nullptr);
}

} // namespace
} // namespace orvo_gl_test
