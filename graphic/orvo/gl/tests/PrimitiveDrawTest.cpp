/*
 * Builds small primitives from separate vertex arrays, draws them into the test window and checks
 * pixels, enabled client arrays and colour material. MakeQuad gives a quad with positions and
 * indices alone, and a test adds the arrays it is about before Draw compiles and renders it. The
 * device body is shared state: its coordinate sets and skinning palette steer a draw, so they are
 * set beforehand. Some tests draw twice on purpose, because the second draw must cope with what
 * the first left enabled.
 */
#include <DrawFixture.h>

#include <algorithm>

#include <orvo/IndexedTriangleList.h>
#include <orvo/LineList.h>
#include <orvo/SkinningParameters.h>

namespace orvo_gl_test {
namespace {

class GLPrimitiveTest : public DrawFixture {
protected:
    // Takes the indices unchecked, so a test can pass some that lie past the positions.
    oxa::RefPtr<orvo::IndexedTriangleList> MakeQuad(const std::vector<oxa::Vector3>& positions,
                                                    const std::vector<uint16_t>& indices)
    {
        oxa::RefPtr<orvo::IndexedTriangleList> quad = orvo::IndexedTriangleList::Create();
        quad->SetArrayVertexPos(MakeArray<orvo::ArrayVertexPos>(positions).Get());
        quad->SetArrayVertexIndex(MakeArray<orvo::ArrayVertexIndex>(indices).Get());
        return quad;
    }

    // Hands back a bare pointer; a test that keeps the draw object while its arrays change holds
    // it in a RefPtr.
    static orvo::PrimitiveInterface* Compiled(orvo::Primitive& primitive)
    {
        orvo::CompileInfo info;
        primitive.Compile(info);
        return primitive.GetImpPrimitive();
    }

    // Compiles at each call, so changes made to the primitive between two draws are taken in. By
    // default the draw binds its own arrays and puts the colour states back afterwards.
    static void Draw(orvo::Primitive& primitive, bool setStreams = true, bool restoreStates = true)
    {
        Compiled(primitive)->Render(setStreams, restoreStates);
    }
};

TEST_F(GLPrimitiveTest, VertexColoursFeedTheDiffuseOrTheEmissiveColourByTheColourRule)
{
    gl_draw_test::SetUnlit(true); // lit by nothing: only emission shows
    struct Case {
        bool emitted;
        bool diffuse;
        Rgba expected;
    };
    // Diffuse colours alone stay black without light, and emitted ones alone show. With both, the
    // emitted array is red and the diffuse one green, and green shows: the diffuse array's colours
    // are then the ones fed to emission.
    for (const Case& c : {Case{false, true, kBlackPixel}, Case{true, false, kRedPixel}, Case{true, true, kGreenPixel}}) {
        // Blue is expected in none of the cases, so a quad that was not drawn fails even where
        // black is the right answer.
        gl_draw_test::ClearTo(0, 0, 1, 1);
        oxa::RefPtr<orvo::IndexedTriangleList> quad = MakeQuad(WholeWindow(), QuadIndices());
        if (c.emitted)
            quad->SetArrayVertexColorEmitted(MakeArray<orvo::ArrayVertexColor>(Uniform(kRed, 4)).Get());
        if (c.diffuse)
            quad->SetArrayVertexColor(
                MakeArray<orvo::ArrayVertexColor>(Uniform(c.emitted ? kGreen : kRed, 4)).Get());
        Draw(*quad);
        EXPECT_EQ(At(32, 24), c.expected) << c.emitted << c.diffuse;
        EXPECT_FALSE(gl_test::IsEnabled("GL_COLOR_MATERIAL"));
        EXPECT_FALSE(gl_draw_test::IsClientArrayEnabled("color"));
    }
}

TEST_F(GLPrimitiveTest, WithoutRestoringTheColourMaterialStaysAndWithoutStreamsTheBoundArraysDraw)
{
    oxa::RefPtr<orvo::IndexedTriangleList> quad = MakeQuad(WholeWindow(), QuadIndices());
    quad->SetArrayVertexColor(MakeArray<orvo::ArrayVertexColor>(Uniform(kRed, 4)).Get());
    // Leaves the colour array bound and the colour material on, which the second draw below relies
    // on.
    Draw(*quad, true, false);
    EXPECT_TRUE(gl_test::IsEnabled("GL_COLOR_MATERIAL"));
    EXPECT_TRUE(gl_draw_test::IsClientArrayEnabled("color"));

    gl_draw_test::ClearTo(0, 0, 0, 1);
    // Binds no arrays itself, so the red after the clear comes from those the first draw left.
    // This time the states are restored.
    Draw(*quad, false, true);
    EXPECT_EQ(At(5, 5), kRedPixel);
    EXPECT_FALSE(gl_test::IsEnabled("GL_COLOR_MATERIAL"));
}

TEST_F(GLPrimitiveTest, NormalsAndTextureCoordinatesFollowThePrimitiveAndTheUnitsSets)
{
    oxa::RefPtr<orvo::IndexedTriangleList> lit = MakeQuad(WholeWindow(), QuadIndices());
    lit->SetArrayVertexNormal(
        MakeArray<orvo::ArrayVertexNormal>(std::vector<oxa::Vector3>(4, oxa::Vector3(0, 0, 1))).Get());
    // The coordinates' values do not matter, since the test looks just at which arrays are
    // enabled.
    lit->SetArrayVertexTexCoordById(0, MakeArray<orvo::ArrayVertexTexCoord>(std::vector<oxa::Vector2>(4)).Get());
    // Unit 0 is left as it was and is expected to read set 0.
    Body().SetCoordinateSet(1, 0xFFFFFFFFu); // unit 1 reads no set
    Body().SetCoordinateSet(2, 5);           // a set the primitive lacks
    Body().SetCoordinateSet(3, 0);           // units may share a set
    Draw(*lit);
    EXPECT_TRUE(gl_draw_test::IsClientArrayEnabled("normal"));
    EXPECT_TRUE(gl_draw_test::IsClientArrayEnabled("texcoord", 0));
    EXPECT_FALSE(gl_draw_test::IsClientArrayEnabled("texcoord", 1));
    EXPECT_FALSE(gl_draw_test::IsClientArrayEnabled("texcoord", 2));
    EXPECT_TRUE(gl_draw_test::IsClientArrayEnabled("texcoord", 3));

    // Has neither normals nor coordinates, so the arrays the quad before it left enabled must be
    // switched off, or this draw would read them.
    oxa::RefPtr<orvo::IndexedTriangleList> plain = MakeQuad(WholeWindow(), QuadIndices());
    Draw(*plain);
    EXPECT_FALSE(gl_draw_test::IsClientArrayEnabled("normal"));
    EXPECT_FALSE(gl_draw_test::IsClientArrayEnabled("texcoord", 0));
    // A primitive without normals draws with a current normal of zero length.
    EXPECT_EQ(gl_draw_test::GetCurrentNormalLength(), 0.0f);
}

TEST_F(GLPrimitiveTest, SkinnedVerticesAreMovedByThePaletteTheDeviceHolds)
{
    // A quad over the left half; its bone moves it to the right half.
    oxa::RefPtr<orvo::IndexedTriangleList> quad =
        MakeQuad({{-1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-1, 1, 0}}, QuadIndices());
    quad->SetArrayVertexColor(MakeArray<orvo::ArrayVertexColor>(Uniform(kRed, 4)).Get());
    quad->SetSkinningParameters(orvo::SkinningParameters::Create(2, 1));
    // Each vertex names palette entry 1. Entry 0 is the identity, so picking the wrong one would
    // leave the quad on the left.
    quad->SetArrayBlendingIndex(MakeArray<orvo::ArrayVertexBlendingIndex>(std::vector<uint32_t>(4, 1u)).Get());
    std::vector<oxa::Matrix44> palette(2, oxa::Matrix44::Identity);
    // Moves x from the range -1 to 0 into 0 to 1, that is from columns 0 to 31 into 32 to 63.
    // Column 48 is then covered and column 16 is not.
    palette[1].SetTranslation(oxa::Vector3(1, 0, 0));
    // The body points at the vector itself, not at its elements, so the resize below is seen
    // without setting it again.
    Body().skinningPalette = &palette;
    Body().skinningActive = true;
    Draw(*quad);
    EXPECT_EQ(At(48, 24), kRedPixel);
    EXPECT_EQ(At(16, 24), kBlackPixel);

    // A palette too short for the bone: the vertices stay where they are.
    palette.resize(1);
    // With one entry left, index 1 has no matrix.
    gl_draw_test::ClearTo(0, 0, 0, 1);
    Draw(*quad);
    EXPECT_EQ(At(16, 24), kRedPixel);
    EXPECT_EQ(At(48, 24), kBlackPixel);
    // The palette is a local of this test, so the body must let go of it before the test returns.
    Body().skinningActive = false;
    Body().skinningPalette = nullptr;
}

// A draw object keeps where its arrays' copies are described: an array
// compiled again after the draw object was made (by another primitive sharing
// it, say) is drawn with its new contents, and one sharing draw object going
// away leaves the array whole for the other.
TEST_F(GLPrimitiveTest, ArraysCompiledAfterTheirDrawObjectsWereMadeDrawTheirNewContents)
{
    oxa::RefPtr<orvo::ArrayVertexColor> colors = MakeArray<orvo::ArrayVertexColor>(Uniform(kRed, 4));
    oxa::RefPtr<orvo::IndexedTriangleList> kept = MakeQuad(WholeWindow(), QuadIndices());
    kept->SetArrayVertexColor(colors.Get());
    // Made while the shared colours are still red, and not made again in this test.
    const oxa::RefPtr<orvo::PrimitiveInterface> draw = Compiled(*kept);
    {
        // Drawing this one compiles the shared colours a second time, and the end of the scope
        // releases it while the kept draw object still uses them.
        oxa::RefPtr<orvo::IndexedTriangleList> dropped = MakeQuad(WholeWindow(), QuadIndices());
        dropped->SetArrayVertexColor(colors.Get());
        Draw(*dropped);
        EXPECT_EQ(At(32, 24), kRedPixel);
    }

    oxa::ColorPacked* elements = nullptr;
    colors->ModifyBegin(elements);
    std::fill(elements, elements + 4, kGreen);
    colors->ModifyEnd();
    // Compiles the array alone; neither primitive is compiled after the change.
    colors->Compile();
    gl_draw_test::ClearTo(0, 0, 0, 1);
    // Rendered directly, since the Draw helper would compile the primitive again and no longer
    // test the kept object.
    draw->Render(true, true);
    EXPECT_EQ(At(32, 24), kGreenPixel);
}

TEST_F(GLPrimitiveTest, IndicesPastThePositionsDrawNothing)
{
    // The four positions allow indices 0 to 3, so 40 lies far outside them. The colours make a
    // quad that did get drawn show up red.
    oxa::RefPtr<orvo::IndexedTriangleList> quad = MakeQuad(WholeWindow(), {0, 1, 2, 0, 2, 40});
    quad->SetArrayVertexColor(MakeArray<orvo::ArrayVertexColor>(Uniform(kRed, 4)).Get());
    Draw(*quad);
    EXPECT_EQ(At(32, 24), kBlackPixel);
}

TEST_F(GLPrimitiveTest, StripsLinesAndPointsDrawTheirKind)
{
    oxa::RefPtr<orvo::IndexedTriangleStrip> strip = orvo::IndexedTriangleStrip::Create();
    strip->SetArrayVertexPos(MakeArray<orvo::ArrayVertexPos>(WholeWindow()).Get());
    // In strip order 0, 1, 3 and 1, 3, 2 form two triangles sharing the edge from 1 to 3. The two
    // pixels checked lie near opposite corners, one in each triangle.
    strip->SetArrayVertexIndex(MakeArray<orvo::ArrayVertexIndex>(std::vector<uint16_t>{0, 1, 3, 2}).Get());
    strip->SetArrayVertexColor(MakeArray<orvo::ArrayVertexColor>(Uniform(kGreen, 4)).Get());
    Draw(*strip);
    EXPECT_EQ(At(2, 2), kGreenPixel);
    EXPECT_EQ(At(61, 45), kGreenPixel);

    gl_draw_test::ClearTo(0, 0, 0, 1);
    oxa::RefPtr<orvo::LineList> lines = orvo::LineList::Create();
    // One horizontal line through the middle row.
    lines->SetArrayVertexPos(
        MakeArray<orvo::ArrayVertexPos>(std::vector<oxa::Vector3>{{-1, 1.0f / 48, 0}, {1, 1.0f / 48, 0}}).Get());
    lines->SetArrayVertexColor(MakeArray<orvo::ArrayVertexColor>(Uniform(kRed, 2)).Get());
    Draw(*lines);
    // A height of 1/48 lands at (1/48 + 1) / 2 × 48 = 24.5, the centre of row 24, so rounding
    // cannot move the line to a neighbouring row.
    EXPECT_EQ(At(10, 24), kRedPixel);
    EXPECT_EQ(At(10, 30), kBlackPixel);
}

TEST_F(GLPrimitiveTest, PointsDisableTheCoordinateArraysAnEarlierDrawLeft)
{
    const std::vector<float> leftOver(16, 0.0f);
    // Covers all the units the device has, because one left enabled would still be read by the
    // point draw.
    gl_draw_test::LeaveTexCoordArraysEnabled(leftOver.data(), static_cast<uint32_t>(Body().textureUnitCount));
    oxa::RefPtr<orvo::PointList> points = orvo::PointList::Create();
    // Four pixels wide around the window's centre, the point reaches from column 30 to 34 and row
    // 22 to 26, well over the pixel checked.
    points->SetPointSize(4.0f);
    points->SetArrayVertexPos(MakeArray<orvo::ArrayVertexPos>(std::vector<oxa::Vector3>{{0, 0, 0}}).Get());
    points->SetArrayVertexColor(MakeArray<orvo::ArrayVertexColor>(Uniform(kRed, 1)).Get());
    Draw(*points);
    for (int32_t unit = 0; unit < Body().textureUnitCount; ++unit)
        EXPECT_FALSE(gl_draw_test::IsClientArrayEnabled("texcoord", static_cast<uint32_t>(unit))) << unit;
    EXPECT_EQ(At(32, 24), kRedPixel);
    EXPECT_FLOAT_EQ(gl_draw_test::GetPointSize(), 4.0f);
}

} // namespace
} // namespace orvo_gl_test
