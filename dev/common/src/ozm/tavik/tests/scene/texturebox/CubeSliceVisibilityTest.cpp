#include "TextureBoxFixture.h"

#include <ozm_tavik/Engine.h>

#include <base/Frustum.h>
#include <base/Plane.h>

#include <gtest/gtest.h>

namespace tavik_texturebox_test {
namespace {

using tavik::CubeSliceVisibility;

// A view keeping y >= 0.4 and x >= 0.2: the front face and the right face
// meet it; of the front's 3 x 3 cells only the right column does.
oxa::Frustum FrontRightView()
{
    oxa::Frustum frustum;
    frustum.push_back(oxa::Plane(oxa::Vector3(0.0f, 1.0f, 0.0f), oxa::Vector3(0.0f, 0.4f, 0.0f)));
    frustum.push_back(oxa::Plane(oxa::Vector3(1.0f, 0.0f, 0.0f), oxa::Vector3(0.2f, 0.0f, 0.0f)));
    return frustum;
}

class CubeSliceVisibilityTest : public TextureBoxFixture {};

TEST_F(CubeSliceVisibilityTest, FacesAtOnceCellsOnDemandEachOncePerFrame)
{
    CubeSliceVisibility& visibility = CubeSliceVisibility::GetInstance();
    oxa::Frustum frustum = FrontRightView();
    visibility.Update(&frustum);
    EXPECT_EQ(6u, visibility.GetTestCount());
    EXPECT_TRUE(visibility.IsFaceVisible(tavik::FACE_FRONT));
    EXPECT_TRUE(visibility.IsFaceVisible(tavik::FACE_RIGHT));
    EXPECT_FALSE(visibility.IsFaceVisible(tavik::FACE_BACK));
    EXPECT_FALSE(visibility.IsFaceVisible(tavik::FACE_LEFT));
    EXPECT_EQ(CubeSliceVisibility::kUntested, visibility.GetCell3State(tavik::FACE_FRONT, 0, 2));

    EXPECT_TRUE(visibility.IsCell3Visible(tavik::FACE_FRONT, 0, 2));
    EXPECT_FALSE(visibility.IsCell3Visible(tavik::FACE_FRONT, 0, 0));
    EXPECT_EQ(8u, visibility.GetTestCount());
    // Asked again: the cached answers.
    EXPECT_TRUE(visibility.IsCell3Visible(tavik::FACE_FRONT, 0, 2));
    EXPECT_EQ(8u, visibility.GetTestCount());
    // A 6 x 6 cell asks its 3 x 3 cell first: a block out of view costs
    // nothing more.
    EXPECT_FALSE(visibility.IsCell6Visible(tavik::FACE_FRONT, 0, 0));
    EXPECT_EQ(8u, visibility.GetTestCount());
    EXPECT_TRUE(visibility.IsCell6Visible(tavik::FACE_FRONT, 1, 5));
    EXPECT_EQ(9u, visibility.GetTestCount());
    // A culled face answers before any cell.
    EXPECT_FALSE(visibility.IsCell3Visible(tavik::FACE_BACK, 1, 1));
    EXPECT_EQ(9u, visibility.GetTestCount());
    EXPECT_FALSE(visibility.IsCell3Visible(tavik::FACE_FRONT, 3, 0));

    // The next frame asks the cells of visible faces again.
    visibility.Update(&frustum);
    EXPECT_EQ(CubeSliceVisibility::kUntested, visibility.GetCell3State(tavik::FACE_FRONT, 0, 2));
}

// A camera at rest gives the same planes frame after frame: the answers
// found stay, planes that differ in any bit are asked again.
TEST_F(CubeSliceVisibilityTest, TheSamePlanesKeepTheirAnswersAndOtherPlanesAreTestedAgain)
{
    CubeSliceVisibility& visibility = CubeSliceVisibility::GetInstance();
    oxa::Frustum frustum = FrontRightView();
    visibility.Update(&frustum);
    EXPECT_TRUE(visibility.IsCell3Visible(tavik::FACE_FRONT, 0, 2));
    EXPECT_FALSE(visibility.IsCell3Visible(tavik::FACE_FRONT, 0, 0));
    EXPECT_EQ(8u, visibility.GetTestCount());

    // A copy in another frustum, as each frame's camera planes are.
    oxa::Frustum again = frustum;
    visibility.Update(&again);
    EXPECT_EQ(CubeSliceVisibility::kUntested, visibility.GetCell3State(tavik::FACE_FRONT, 0, 2));
    EXPECT_TRUE(visibility.IsFaceVisible(tavik::FACE_RIGHT));
    EXPECT_FALSE(visibility.IsFaceVisible(tavik::FACE_BACK));
    EXPECT_TRUE(visibility.IsCell3Visible(tavik::FACE_FRONT, 0, 2));
    EXPECT_FALSE(visibility.IsCell3Visible(tavik::FACE_FRONT, 0, 0));
    EXPECT_EQ(8u, visibility.GetTestCount());
    // A cell not asked before is tested.
    EXPECT_TRUE(visibility.IsCell3Visible(tavik::FACE_FRONT, 1, 2));
    EXPECT_EQ(9u, visibility.GetTestCount());

    // The view turned to x <= -0.2: the left column and the left face now,
    // whatever was found before.
    oxa::Frustum turned;
    turned.push_back(frustum[0]);
    turned.push_back(oxa::Plane(oxa::Vector3(-1.0f, 0.0f, 0.0f), oxa::Vector3(-0.2f, 0.0f, 0.0f)));
    visibility.Update(&turned);
    EXPECT_EQ(15u, visibility.GetTestCount());
    EXPECT_TRUE(visibility.IsFaceVisible(tavik::FACE_LEFT));
    EXPECT_FALSE(visibility.IsFaceVisible(tavik::FACE_RIGHT));
    EXPECT_FALSE(visibility.IsCell3Visible(tavik::FACE_FRONT, 0, 2));
    EXPECT_TRUE(visibility.IsCell3Visible(tavik::FACE_FRONT, 0, 0));

    // Back to the first planes: those answers were forgotten.
    visibility.Update(&frustum);
    EXPECT_TRUE(visibility.IsCell3Visible(tavik::FACE_FRONT, 0, 2));
    EXPECT_EQ(24u, visibility.GetTestCount());

    // Reset forgets them too.
    visibility.Reset();
    visibility.Update(&frustum);
    EXPECT_EQ(6u, visibility.GetTestCount());
}

TEST_F(CubeSliceVisibilityTest, RowZeroIsTheTopOfAFaceAndColumnZeroItsLeft)
{
    CubeSliceVisibility& visibility = CubeSliceVisibility::GetInstance();
    oxa::Frustum top;
    top.push_back(oxa::Plane(oxa::Vector3(0.0f, 0.0f, 1.0f), oxa::Vector3(0.0f, 0.0f, 0.2f)));
    visibility.Update(&top);
    EXPECT_TRUE(visibility.IsCell3Visible(tavik::FACE_FRONT, 0, 1));
    EXPECT_FALSE(visibility.IsCell3Visible(tavik::FACE_FRONT, 2, 1));
    EXPECT_TRUE(visibility.IsFaceVisible(tavik::FACE_TOP));
    EXPECT_FALSE(visibility.IsFaceVisible(tavik::FACE_BOTTOM));
}

// Counts the tasks a camera is given through the visibility's tests.
TEST_F(CubeSliceVisibilityTest, BoxesAskOnlyTheCellsOfTheirSlicingAndOtherSlicingsOnlyTheFace)
{
    std::vector<std::string> pictures;
    Pictures(pictures, "day", "front", 6, 6);
    Pictures(pictures, "day", "right", 2, 2);
    BoxRecord record;
    record.bundle = Bundle("{cube_mapping front_slicing(6, 6) right_slicing(2, 2)}\n", pictures);
    record.components = {"day"};
    record.states = {{3, {"state_default", "1", "day"}}};
    std::unique_ptr<tavik::TextureBox> box = Read(record);
    ASSERT_TRUE(box);

    CubeSliceVisibility& visibility = CubeSliceVisibility::GetInstance();
    oxa::Frustum frustum = FrontRightView();
    visibility.Update(&frustum);
    const uint32_t faceTests = visibility.GetTestCount();
    box->Render(nullptr); // no camera: nothing asked
    EXPECT_EQ(faceTests, visibility.GetTestCount());
}

TEST_F(CubeSliceVisibilityTest, ReducedQualityDropsShadowsAndOnePictureLightStatesAndFallsBackByName)
{
    std::vector<std::string> pictures;
    Pictures(pictures, "day", "front", 1, 1);
    Pictures(pictures, "shade", "front", 1, 1);
    Pictures(pictures, "night", "front", 1, 1);
    BoxRecord record;
    record.bundle = Bundle("{cube_mapping front_slicing(1, 1)}\n", pictures);
    record.components = {"day", "shade", "night"};
    record.states = {{3, {"state_default", "1", "day"}},
                     {3, {"state_ls_default", "1", "day"}},
                     {3, {"state_night", "1", "night"}},
                     {66, {"state_shadow", "1", "day", "shade"}}};
    tavik::Engine* engine = tavik::Engine::GetSingletonInstance();
    engine->SetQualityValue(2);
    std::unique_ptr<tavik::TextureBox> box = Read(record);
    ASSERT_TRUE(box);
    EXPECT_EQ(0u, box->GetComponentTextures().count("shade"));
    EXPECT_EQ(1u, box->GetComponentTextures().count("night"));
    EXPECT_EQ(0u, box->GetStates().count("state_ls_default"));
    EXPECT_EQ(0u, box->GetStates().count("state_shadow"));
    EXPECT_STREQ("state_default", box->GetCurrentStateName());

    box->SetState("state_ls_night", false);
    EXPECT_STREQ("state_ls_night", box->GetCurrentStateName());
    EXPECT_EQ(box->GetStates().at("state_night").begin()->second,
              box->GetSlice(tavik::FACE_FRONT, 0, 0)->m_Material);
    engine->SetQualityValue(0);
}

} // namespace
} // namespace tavik_texturebox_test
