/*
 * Draws a four-vertex quad held as one packed vertex stream and checks both the pixels and the
 * OpenGL state left behind. Make builds the primitives for all the tests: it describes the layout,
 * then copies vertices and indices in between lock and unlock calls. The tests then vary the
 * colour's usage, the lighting, the indices or the context before they draw. Several depend on the
 * order of calls, because the first draw leaves a recording that later draws replay.
 */
#include <DrawFixture.h>

#include <orvo_api/InterleavedPrimitive.h>

#include <cstring>

namespace orvo_gl_test {
namespace {

using Element = orvo::InterleavedPrimitive::VertexElement;

// Position (12 bytes at 0), colour (4 bytes at 12), coordinates of set 0 (8
// bytes at 16): 24 bytes a vertex.
struct Vertex {
    float position[3];
    uint32_t argb;
    float uv[2];
};
static_assert(sizeof(Vertex) == 24);

class GLInterleavedPrimitiveTest : public DrawFixture {
protected:
    // The colour usage index picks what the packed colour feeds: 0 for the diffuse colour, 1 for
    // the emissive one. Static, so that a lambda without captures can call it.
    static oxa::RefPtr<orvo::InterleavedPrimitive> Make(uint32_t colorUsageIndex,
                                                        orvo::InterleavedPrimitive::InterleavedPrimitiveType type,
                                                        const std::vector<uint16_t>& indices, uint32_t argb)
    {
        // The offsets must match the fields of Vertex, since the vertices are copied in as raw
        // bytes.
        const Element elements[] = {
            {0, Element::TYPE_FLOAT3, 0, 0, 0},
            {12, Element::TYPE_COLOR, Element::USAGE_COLOR, colorUsageIndex, 0},
            {16, Element::TYPE_FLOAT2, Element::USAGE_TEXCOORD, 0, 0},
            {0, Element::TYPE_FLOAT4, 1, 0, 0}, // blending weights: no OpenGL array
        };
        // The first 4 counts the elements above, the second the vertices, so a new element changes
        // the first.
        oxa::RefPtr<orvo::InterleavedPrimitive> primitive = orvo::InterleavedPrimitive::Create(
            4, elements, static_cast<uint32_t>(indices.size()), 4, sizeof(Vertex), orvo::Primitive::TRANSPARENT_FROM_EFFECT,
            type);
        // The corners span -1 to 1 both ways, so the quad fills the window, and one colour for all
        // four leaves nothing to interpolate at a checked pixel.
        const Vertex vertices[4] = {{{-1, -1, 0}, argb, {0, 0}},
                                    {{1, -1, 0}, argb, {1, 0}},
                                    {{1, 1, 0}, argb, {1, 1}},
                                    {{-1, 1, 0}, argb, {0, 1}}};
        std::memcpy(primitive->LockVertexBuffer(), vertices, sizeof vertices);
        primitive->UnlockVertexBuffer();
        // Two bytes an index: the six of a triangle list take 12 bytes.
        std::memcpy(primitive->LockIndexBuffer(), indices.data(), indices.size() * 2);
        primitive->UnlockIndexBuffer();
        return primitive;
    }
};

TEST_F(GLInterleavedPrimitiveTest, ColoursWrittenAlphaFirstAreReadRedGreenBlueAlpha)
{
    oxa::RefPtr<orvo::InterleavedPrimitive> quad =
        Make(0, orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_LIST, QuadIndices(), 0x80FF0000u);
    // Skips the position to reach the first vertex's colour. The word was written as alpha 80, red
    // FF; after the unlock in Make its bytes read FF 00 00 80.
    const uint8_t* color = quad->LockVertexBuffer() + 12;
    EXPECT_EQ((std::vector<uint8_t>(color, color + 4)), (std::vector<uint8_t>{0xFF, 0x00, 0x00, 0x80}));
    quad->Draw(true, true);
    EXPECT_EQ(At(32, 24), (Rgba{255, 0, 0, 0x80}));
    EXPECT_FALSE(gl_draw_test::IsClientArrayEnabled("color"));
    EXPECT_FALSE(gl_test::IsEnabled("GL_COLOR_MATERIAL"));
}

TEST_F(GLInterleavedPrimitiveTest, TheRecordedDrawReplaysUntilTheVerticesAreUnlockedAgain)
{
    oxa::RefPtr<orvo::InterleavedPrimitive> quad =
        Make(0, orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_LIST, QuadIndices(), 0xFFFF0000u);
    quad->Draw(true, true);
    // New indices alone change nothing drawn.
    std::memset(quad->LockIndexBuffer(), 0, 12);
    // Six zero indices make two triangles with all corners on vertex 0, which cover no pixel. Red
    // after the clear can therefore come only from the recording.
    quad->UnlockIndexBuffer();
    gl_draw_test::ClearTo(0, 0, 0, 1);
    quad->Draw(true, true);
    EXPECT_EQ(At(32, 24), kRedPixel);
    // An unlock of the vertices records the draw again, with the new indices.
    uint8_t* vertices = quad->LockVertexBuffer();
    // The earlier unlock left the colours red first, so they are written alpha first again for the
    // next unlock to convert.
    const uint32_t red = 0xFFFF0000u;
    for (uint32_t v = 0; v < 4; ++v)
        std::memcpy(vertices + v * 24 + 12, &red, 4);
    quad->UnlockVertexBuffer();
    gl_draw_test::ClearTo(0, 0, 0, 1);
    quad->Draw(true, true);
    EXPECT_EQ(At(32, 24), kBlackPixel);
}

TEST_F(GLInterleavedPrimitiveTest, ARecordingBelongsToTheContextThatMadeIt)
{
    auto quad = [](uint32_t argb) {
        return Make(0, orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_LIST, QuadIndices(), argb);
    };
    oxa::RefPtr<orvo::InterleavedPrimitive> gone = quad(0xFFFF0000u);
    oxa::RefPtr<orvo::InterleavedPrimitive> old = quad(0xFFFF0000u);
    gone->Draw(true, true);
    old->Draw(true, true);
    // Both recordings above were made before this call, so the names they hold mean nothing in the
    // new context.
    ReplaceDevice();
    // Made under the new context, this one may take the names the others
    // had under the old.
    oxa::RefPtr<orvo::InterleavedPrimitive> fresh = quad(0xFF00FF00u);
    fresh->Draw(true, true);
    EXPECT_EQ(At(32, 24), kGreenPixel);
    // Releasing this one must not delete a list of the same name that now belongs to the fresh
    // primitive.
    gone.Reset();
    // The old recordings died with their context: recorded again here.
    gl_draw_test::ClearTo(0, 0, 0, 1);
    old->Draw(true, true);
    EXPECT_EQ(At(32, 24), kRedPixel);
    // The first draw after the change records again, the second replays that new recording.
    old->Draw(true, true);
    EXPECT_EQ(At(32, 24), kRedPixel);
    // Neither the one that went nor the one redrawn took the fresh one's list.
    gl_draw_test::ClearTo(0, 0, 0, 1);
    fresh->Draw(true, true);
    EXPECT_EQ(At(32, 24), kGreenPixel);
}

TEST_F(GLInterleavedPrimitiveTest, EmissiveColoursDrawWhiteUnlitWithoutAColourArrayLeftOver)
{
    // All zero, so a colour array still being read would draw black instead of white. It has to
    // outlive the draw, as OpenGL keeps just the pointer.
    const std::vector<uint8_t> leftOver(64, 0);
    gl_draw_test::LeaveColorArrayEnabled(leftOver.data());
    oxa::RefPtr<orvo::InterleavedPrimitive> fan =
        Make(1, orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_FAN, {0, 1, 2, 3}, 0xFF00FF00u);
    // Without lighting the emissive colour plays no part, so green vertices come out white.
    Body().lightingEnabled = false;
    fan->Draw(true, true);
    EXPECT_EQ(At(2, 2), kWhitePixel);
    EXPECT_EQ(At(61, 45), kWhitePixel);
    EXPECT_FALSE(gl_draw_test::IsClientArrayEnabled("color"));

    // Lit by nothing, they are the emissive colour.
    oxa::RefPtr<orvo::InterleavedPrimitive> lit =
        Make(1, orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_FAN, {0, 1, 2, 3}, 0xFF00FF00u);
    Body().lightingEnabled = true;
    // Lighting is on but no light adds anything, which leaves emission as the sole source of
    // colour.
    gl_draw_test::SetUnlit(true);
    lit->Draw(true, true);
    EXPECT_EQ(At(32, 24), (Rgba{0, 255, 0, 255}));
    gl_draw_test::SetUnlit(false);
    Body().lightingEnabled = false;
}

TEST_F(GLInterleavedPrimitiveTest, IndicesPastTheVerticesDrawNothing)
{
    // Four vertices of 24 bytes end at byte 96, while index 9 would start reading at byte 216.
    oxa::RefPtr<orvo::InterleavedPrimitive> quad =
        Make(0, orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_LIST, {0, 1, 2, 0, 2, 9}, 0xFFFF0000u);
    quad->Draw(true, true);
    EXPECT_EQ(At(32, 24), kBlackPixel);
}

} // namespace
} // namespace orvo_gl_test
