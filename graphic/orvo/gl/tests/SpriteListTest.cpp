/*
 * Checks how sprites become quads, first as numbers and then as pixels in a 64 by 48 window. The
 * numeric tests call Update and then Build on a SpriteList::Body and look at its vertices and
 * texture coordinates. The drawing tests fill a SpriteList or SpriteList2D, compile it, render it
 * and probe single pixels. Both depend on the matrices and the flip flag in the shared
 * TransformState, which the fixture sets to known values for each test.
 */
#include <DrawFixture.h>

#include <orvo_gl/SpriteListBody.h>
#include <orvo_gl/TransformState.h>

#include <orvo/SpriteList.h>
#include <orvo_api/Primitives.h>

namespace orvo_gl_test {
namespace {

// TransformState is a singleton that outlives a test, so what a test changes in it would reach the
// next one. SetUp therefore saves the members it resets, and TearDown puts them back.
class GLSpriteListTest : public DrawFixture {
protected:
    void SetUp() override
    {
        DrawFixture::SetUp();
        m_state = orvo_api::TransformState::GetSingletonInstance();
        // The order here is the order in which TearDown reads m_saved[0] to m_saved[4]; change
        // both together.
        m_saved = {m_state->m_inverseCamera, m_state->m_world, m_state->m_modelView, m_state->m_engineToUser,
                   m_state->m_userToEngine};
        m_savedFlip = m_state->m_flipY;
        m_state->m_inverseCamera = oxa::Matrix44::Identity;
        m_state->m_world = oxa::Matrix44::Identity;
        m_state->m_modelView = oxa::Matrix44::Identity;
        m_state->m_engineToUser = oxa::Matrix44::Identity;
        m_state->m_userToEngine = oxa::Matrix44::Identity;
        m_state->m_flipY = false;
    }
    void TearDown() override
    {
        m_state->m_inverseCamera = m_saved[0];
        m_state->m_world = m_saved[1];
        m_state->m_modelView = m_saved[2];
        m_state->m_engineToUser = m_saved[3];
        m_state->m_userToEngine = m_saved[4];
        m_state->m_flipY = m_savedFlip;
        DrawFixture::TearDown();
    }

    // A camera whose right is x and whose up is y (its view runs along z),
    // so that OpenGL's identity matrices show the sprites face on.
    void FaceTheWindow()
    {
        // The identity with its second and third axes swapped: right stays (1, 0, 0), while up,
        // which is (0, 0, 1) under the identity, becomes (0, 1, 0).
        m_state->m_inverseCamera = oxa::Matrix44(1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1);
    }

    orvo_api::TransformState* m_state = nullptr;
    std::array<oxa::Matrix44, 5> m_saved;
    bool m_savedFlip = false;
};

void ExpectSpriteNear(const oxa::Vector3& actual, const oxa::Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(GLSpriteListTest, CornersFaceTheCameraAndTurnByEachSpritesAngle)
{
    oxa::RefPtr<orvo::ArrayVertexPos> centres =
        MakeArray<orvo::ArrayVertexPos>(std::vector<oxa::Vector3>{{0, 0, 0}, {0, 0, 0}});
    const bool noCoords[2] = {false, false};
    orvo_api::SpriteList::Body body;
    // Both centres are the origin, so the vertices are bare offsets. Width 2 and height 4 give
    // halves of 1 and 2: vertex 0 is -1 * right + 2 * up = (-1, 0, 2). The corners run upper left,
    // lower left, lower right, upper right.
    body.Update(2, centres.Get(), nullptr, nullptr, nullptr, 2.0f, 4.0f, true, noCoords, 1, false);
    body.Build(*m_state);
    // Right (1, 0, 0) and up (0, 0, 1); rotation needs sprite records.
    ExpectSpriteNear(body.vertices[0], {-1, 0, 2});
    ExpectSpriteNear(body.vertices[1], {-1, 0, -2});
    ExpectSpriteNear(body.vertices[2], {1, 0, -2});
    ExpectSpriteNear(body.vertices[3], {1, 0, 2});
    EXPECT_EQ(body.GetDrawOrder(), nullptr);
    const oxa::Vector2 full[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (uint32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(body.texCoordSets[0][k].x, full[k].x);
        EXPECT_EQ(body.texCoordSets[1][k].y, full[k].y);
    }

    // With records: sprite 0 unturned, sprite 1 a quarter turn about the
    // viewing direction (y here), with its own size and corners.
    oxa::RefPtr<orvo::ArraySpriteInfo> records = orvo::ArraySpriteInfo::Create(2, nullptr);
    orvo::SpriteInfo* info = nullptr;
    records->ModifyBegin(info);
    // The records' size of 2 by 2 takes the place of the 8 by 8 passed to Update below, so the
    // corners lie 1 from the centre, not 4.
    info[0] = orvo::SpriteInfo(2.0f, 2.0f, 0.0f);
    info[1] = orvo::SpriteInfo(2.0f, 2.0f, 1.5707963f, oxa::Vector2(0.25f, 0.5f), oxa::Vector2(0.75f, 1.0f));
    records->ModifyEnd();
    const bool coords[2] = {true, false};
    body.Update(2, centres.Get(), nullptr, nullptr, records.Get(), 8.0f, 8.0f, true, coords, 1, false);
    body.Build(*m_state);
    ExpectSpriteNear(body.vertices[0], {-1, 0, 1});
    // Sprite 1 owns vertices 4 to 7. Its upper left corner would be (-1, 0, 1) unturned; the
    // quarter turn takes (x, z) to (-z, x), which gives (-1, 0, -1).
    ExpectSpriteNear(body.vertices[4], {-1, 0, -1});
    ExpectSpriteNear(body.vertices[6], {1, 0, 1});
    // Vertex 5 is sprite 1's lower left corner: u comes from the record's first coordinate pair, v
    // from its second.
    EXPECT_EQ(body.texCoordSets[0][5].x, 0.25f);
    EXPECT_EQ(body.texCoordSets[0][5].y, 1.0f);
    EXPECT_EQ(body.texCoordSets[1][5].y, 1.0f);
}

TEST_F(GLSpriteListTest, CylindricalSpritesStandOnTheUsersUpAxis)
{
    // The up axis is scaled by 3 and is not normalised when used, so half a height of 1 reaches up
    // to z = 3. Right is still the camera's (1, 0, 0).
    m_state->m_engineToUser = oxa::Matrix44(1, 0, 0, 0, 0, 0, 1, 0, 0, 3, 0, 0, 0, 0, 0, 1);
    oxa::RefPtr<orvo::ArrayVertexPos> centres =
        MakeArray<orvo::ArrayVertexPos>(std::vector<oxa::Vector3>{{0, 0, 0}});
    const bool noCoords[2] = {false, false};
    orvo_api::SpriteList::Body body;
    body.Update(1, centres.Get(), nullptr, nullptr, nullptr, 2.0f, 2.0f, false, noCoords, 0, true);
    body.Build(*m_state);
    // Column 1 of the user matrix, as it stands: (0, 0, 3).
    ExpectSpriteNear(body.vertices[0], {-1, 0, 3});
    ExpectSpriteNear(body.vertices[1], {-1, 0, -3});
}

TEST_F(GLSpriteListTest, SortingDrawsTheFarthestOrTheClosestQuadFirst)
{
    FaceTheWindow();
    // Red nearer the eye (eye z -0.2) than green (-0.6), both over the middle.
    oxa::RefPtr<orvo::SpriteList> sprites = orvo::SpriteList::Create();
    sprites->SetArrayVertexPos(
        MakeArray<orvo::ArrayVertexPos>(std::vector<oxa::Vector3>{{0, 0, -0.2f}, {0, 0, -0.6f}}).Get());
    sprites->SetArrayVertexColor(MakeArray<orvo::ArrayVertexColor>(std::vector<oxa::ColorPacked>{kRed, kGreen}).Get());
    sprites->SetSpriteWidth(1.0f);
    sprites->SetSpriteHeight(1.0f);
    orvo::CompileInfo info;
    sprites->Compile(info);
    struct Case {
        uint32_t mode;
        Rgba top;
    };
    // Without depth testing the last quad drawn shows.
    for (const Case& c : {Case{1, kGreenPixel}, Case{2, kRedPixel}, Case{3, kGreenPixel}, Case{0, kGreenPixel}}) {
        // Red comes first in the arrays, so mode 0, the list's own order, ends with green on top.
        // Mode 2 draws the farthest first and ends with red; mode 3 draws the closest first and
        // ends with green.
        sprites->SetSortMode(static_cast<orvo::SpriteList::SortMode>(c.mode));
        gl_draw_test::ClearTo(0, 0, 0, 1);
        sprites->GetImpPrimitive()->Render(true, true);
        EXPECT_EQ(At(32, 24), c.top) << "mode " << c.mode;
        // A width and height of 1 cover half of the -1 to 1 range: x 16 to 48 and y 12 to 36.
        // Pixel (2, 2) lies outside and keeps the clear colour.
        EXPECT_EQ(At(2, 2), kBlackPixel);
        EXPECT_FALSE(gl_draw_test::IsClientArrayEnabled("color"));
    }
    // The closest-first order puts red's four vertices first.
    auto* drawObject = static_cast<orvo_api::SpriteList*>(sprites->GetImpPrimitive());
    drawObject->SetSortMode(3);
    drawObject->Render(true, true);
    EXPECT_EQ(At(32, 24), kGreenPixel);
}

TEST_F(GLSpriteListTest, ScreenSpritesSpanTheirCornersInTheUnitSquare)
{
    oxa::RefPtr<orvo::SpriteList2D> screen = orvo::SpriteList2D::Create();
    screen->SetArrayVertexPos(
        MakeArray<orvo::ArrayVertexPos>(std::vector<oxa::Vector3>{{0.1f, 0.2f, 0}, {0.3f, 0.4f, 0}}).Get());
    screen->SetArrayVertexTexCoordById(
        0, MakeArray<orvo::ArrayVertexTexCoord>(std::vector<oxa::Vector2>{{0, 0}, {1, 1}}).Get());
    orvo::CompileInfo info;
    screen->Compile(info);
    // x 0.1 to 0.3 of 64 pixels, y 0.2 to 0.4 of 48 from the bottom; white
    // without colours.
    screen->GetImpPrimitive()->Render(true, true);
    // The two positions are opposite corners of one sprite, covering x 6.4 to 19.2 and y 9.6 to
    // 19.2 in pixels. The probes hit the inside, then miss to the left and above.
    EXPECT_EQ(At(12, 14), kWhitePixel);
    EXPECT_EQ(At(4, 14), kBlackPixel);
    EXPECT_EQ(At(12, 22), kBlackPixel);
    EXPECT_STREQ(gl_draw_test::GetMatrixModeName(), "GL_MODELVIEW");

    // Flipped, y runs from the top; every unit up to the last one used reads
    // the sprites' coordinates, whichever last unit came before.
    m_state->m_flipY = true;
    // Going 1, 0, 1 both lowers and raises the last unit between draws: unit 1's array has to be
    // switched off for 0 and on again afterwards.
    for (uint32_t last : {1u, 0u, 1u}) {
        Body().lastTextureUnit = last;
        gl_draw_test::ClearTo(0, 0, 0, 1);
        screen->GetImpPrimitive()->Render(true, true);
        EXPECT_EQ(At(12, 48 - 14), kWhitePixel) << last;
        EXPECT_EQ(At(12, 14), kBlackPixel) << last;
        EXPECT_EQ(gl_draw_test::IsClientArrayEnabled("texcoord", 1), last >= 1) << last;
    }
    Body().lastTextureUnit = 0;
}

TEST_F(GLSpriteListTest, AScreenListDrawsAlikeUnderTheContextsBeforeAndAfterADeviceChange)
{
    // One sprite over the whole window, in the colour given.
    auto screen = [](oxa::ColorPacked color) {
        oxa::RefPtr<orvo::SpriteList2D> list = orvo::SpriteList2D::Create();
        list->SetArrayVertexPos(
            MakeArray<orvo::ArrayVertexPos>(std::vector<oxa::Vector3>{{0, 0, 0}, {1, 1, 0}}).Get());
        list->SetArrayVertexTexCoordById(
            0, MakeArray<orvo::ArrayVertexTexCoord>(std::vector<oxa::Vector2>{{0, 0}, {1, 1}}).Get());
        list->SetArrayVertexColor(MakeArray<orvo::ArrayVertexColor>(std::vector<oxa::ColorPacked>{color}).Get());
        orvo::CompileInfo info;
        list->Compile(info);
        return list;
    };
    oxa::RefPtr<orvo::SpriteList2D> gone = screen(kRed);
    oxa::RefPtr<orvo::SpriteList2D> old = screen(kRed);
    gone->GetImpPrimitive()->Render(true, true);
    old->GetImpPrimitive()->Render(true, true);
    ReplaceDevice();
    oxa::RefPtr<orvo::SpriteList2D> fresh = screen(kGreen);
    fresh->GetImpPrimitive()->Render(true, true);
    EXPECT_EQ(At(32, 24), kGreenPixel);
    // Released while the new device is in place and after the new list has drawn. OpenGL names
    // belong to a context, so a release aimed at the wrong one could take away an object of
    // another list; the two draws below would show it.
    gone.Reset();
    gl_draw_test::ClearTo(0, 0, 0, 1);
    old->GetImpPrimitive()->Render(true, true);
    EXPECT_EQ(At(32, 24), kRedPixel);
    gl_draw_test::ClearTo(0, 0, 0, 1);
    fresh->GetImpPrimitive()->Render(true, true);
    EXPECT_EQ(At(32, 24), kGreenPixel);
}

TEST_F(GLSpriteListTest, ScreenSpriteColoursAreOnePerSprite)
{
    oxa::RefPtr<orvo::SpriteList2D> screen = orvo::SpriteList2D::Create();
    screen->SetArrayVertexPos(MakeArray<orvo::ArrayVertexPos>(std::vector<oxa::Vector3>{
                                                                  {0, 0, 0}, {0.5f, 1, 0}, {0.5f, 0, 0}, {1, 1, 0}})
                                  .Get());
    screen->SetArrayVertexTexCoordById(
        0, MakeArray<orvo::ArrayVertexTexCoord>(std::vector<oxa::Vector2>(4, oxa::Vector2(0, 0))).Get());
    // Four positions make two sprites, so colours 0 and 1 count and the rest go unused. Sprite 1
    // starts at position 2, whose colour is red; a lookup by position would paint the right half
    // red instead of green.
    screen->SetArrayVertexColor(
        MakeArray<orvo::ArrayVertexColor>(std::vector<oxa::ColorPacked>{kRed, kGreen, kRed, kRed}).Get());
    orvo::CompileInfo info;
    screen->Compile(info);
    screen->GetImpPrimitive()->Render(true, true);
    EXPECT_EQ(At(10, 24), kRedPixel);
    EXPECT_EQ(At(50, 24), kGreenPixel);
}

} // namespace
} // namespace orvo_gl_test
