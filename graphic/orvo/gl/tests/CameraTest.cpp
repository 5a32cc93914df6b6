/*
 * Checks cameras and TransformState together against a live OpenGL context. Cameras put their
 * matrices into the shared TransformState, its Apply methods load what is marked as changed, and
 * the tests read back matrices, modes and call counts through gl_test. The loads go to whichever
 * matrix mode is selected, so a test selects the mode before applying.
 */
#include <GLFixture.h>

#include <orvo_gl/Capabilities.h>
#include <orvo_gl/TransformState.h>

#include <orvo_api/Camera.h>

namespace orvo_gl_test {
namespace {

// Each test begins with both matrices applied and the call counts at zero, so the counts it reads
// are of its own loads.
class GLCameraTest : public GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        CreateDevice(640, 480);
        m_state = orvo_api::TransformState::GetSingletonInstance();
        // Start from a state that has nothing left to load.
        SelectMatrix("GL_PROJECTION");
        m_state->ApplyProjection();
        SelectMatrix("GL_MODELVIEW");
        m_state->ApplyModelView();
        // Comes last because the two applies above may themselves load a matrix.
        gl_test::ResetCallCounts();
    }

    static void SelectMatrix(const char* mode) { gl_test::SelectMatrixMode(mode); }

    orvo_api::TransformState* m_state = nullptr;
};

// A global lets the callback count without capturing anything; the test sets it to 0 before use.
int g_viewReports = 0;

// A matrix with every element different, row by row.
oxa::Matrix44 Numbered(float base)
{
    // Element (row, column) is base + 4 * row + column, so no two are equal and a missing
    // transpose shows.
    oxa::Matrix44 matrix;
    for (int i = 0; i < 16; ++i)
        matrix.m[i] = base + static_cast<float>(i);
    return matrix;
}

TEST_F(GLCameraTest, AViewportMeasuredFromTheTopBecomesOpenGLsFromTheBottom)
{
    orvo_api::CameraPerspective camera;
    camera.SetViewport(0, 0, 640, 240);
    // The lower edge from the bottom is 480 - (0 + 240) = 240.
    EXPECT_EQ(gl_test::GetIntegers("GL_VIEWPORT", 4), (std::vector<int32_t>{0, 240, 640, 240}));
    EXPECT_EQ(gl_test::GetIntegers("GL_SCISSOR_BOX", 4), (std::vector<int32_t>{0, 240, 640, 240}));
    // What the camera sees is the upper half of the image.
    gl_test::FillScissorBox(0.0f, 1.0f, 0.0f, 1.0f);
    // Pixels are read from the bottom too: row 470 lies within 240 to 479 and is filled, row 10
    // lies below the box.
    EXPECT_EQ(gl_test::ReadPixels(10, 470, 1, 1), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_NE(gl_test::ReadPixels(10, 10, 1, 1), (std::vector<uint8_t>{0, 255, 0, 255}));
    // x and y start at 1, so the sum is right only if both are overwritten with 0. It also shows
    // that y comes back measured from the top: OpenGL's 240 would give 1120, not 880.
    uint32_t x = 1, y = 1, w = 0, h = 0;
    camera.GetViewport(x, y, w, h);
    EXPECT_EQ(x + y + w + h, 0u + 0u + 640u + 240u);
}

TEST_F(GLCameraTest, ProjectionsLoadOnlyWhenTheyChangedAndFlipWithTheImage)
{
    orvo_api::CameraPerspective camera;
    camera.ComputeProjection(-1.0f, 1.0f, -0.75f, 0.75f, 1.0f, 100.0f);
    SelectMatrix("GL_PROJECTION");
    m_state->ApplyProjection();
    EXPECT_EQ(gl_test::GetCallCount("glLoadMatrixf"), 0u); // computed, not applied: nothing changed

    camera.ApplyFrustum();
    m_state->ApplyProjection();
    // The first apply clears m_projectionDirty, so the second returns before it loads.
    m_state->ApplyProjection();
    EXPECT_EQ(gl_test::GetCallCount("glLoadMatrixf"), 1u);
    const std::array<float, 16> loaded = gl_test::GetMatrix("GL_PROJECTION_MATRIX");
    EXPECT_FLOAT_EQ(loaded[0], 1.0f);          // 2n / (r - l)
    EXPECT_FLOAT_EQ(loaded[5], 1.0f / 0.75f);  // 2n / (t - b)
    EXPECT_FLOAT_EQ(loaded[11], -1.0f);        // column-major: w takes -z
    // -(f + n) / (f - n) with n = 1 and f = 100.
    EXPECT_FLOAT_EQ(loaded[10], -101.0f / 99.0f);
    EXPECT_EQ(gl_test::GetEnum("GL_CULL_FACE_MODE"), "GL_BACK");

    m_state->m_flipY = true;
    // Changing m_flipY marks nothing by itself: without this flag ApplyProjection would return
    // early and keep the old matrix and culled face.
    m_state->m_projectionDirty = true;
    m_state->ApplyProjection();
    EXPECT_FLOAT_EQ(gl_test::GetMatrix("GL_PROJECTION_MATRIX")[5], -1.0f / 0.75f);
    EXPECT_FLOAT_EQ(m_state->m_projection[5], 1.0f / 0.75f); // the stored one stays
    EXPECT_EQ(gl_test::GetEnum("GL_CULL_FACE_MODE"), "GL_FRONT");
    m_state->m_flipY = false;
}

TEST_F(GLCameraTest, AnOrthographicCameraIsInForceWhenComputedAndWhenMadeCurrentAgain)
{
    orvo_api::CameraOrthogonal ortho;
    ortho.ComputeProjection(0.0f, 640.0f, 0.0f, 480.0f, -1.0f, 1.0f);
    // Unlike the perspective camera above, computing alone already stores the matrix and marks it
    // for loading.
    EXPECT_TRUE(m_state->m_projectionDirty);
    EXPECT_FLOAT_EQ(m_state->m_projection[0], 2.0f / 640.0f);
    // -(r + l) / (r - l) = -640 / 640.
    EXPECT_FLOAT_EQ(m_state->m_projection[12], -1.0f);

    orvo_api::CameraPerspective perspective;
    perspective.ComputeProjection(-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 10.0f);
    perspective.ApplyFrustum();
    EXPECT_FLOAT_EQ(m_state->m_projection[11], -1.0f);
    ortho.ApplyFrustum();
    EXPECT_FLOAT_EQ(m_state->m_projection[0], 2.0f / 640.0f);
    // The perspective matrix left -1 here, so 0 shows that the orthographic one has replaced it.
    EXPECT_FLOAT_EQ(m_state->m_projection[11], 0.0f);
}

TEST_F(GLCameraTest, TheModelViewIsViewTimesWorldLoadedTransposedOnce)
{
    orvo_api::CameraPerspective camera;
    orvo_api::Camera::SetCoordinateSystem(Numbered(1.0f), Numbered(2.0f));
    SelectMatrix("GL_MODELVIEW");
    m_state->ApplyModelView();
    // Both load calls are summed because the capability decides which one is used; neither may
    // happen for a change of coordinate system.
    EXPECT_EQ(gl_test::GetCallCount("glLoadTransposeMatrixfARB") + gl_test::GetCallCount("glLoadMatrixf"), 0u);

    const oxa::Matrix44 view = Numbered(0.5f);
    camera.SetCameraMatrices(oxa::Matrix44::Identity, oxa::Matrix44::Identity, view, oxa::Matrix44::Identity);
    // An identity world makes the product equal to the view, so the loaded matrix can be compared
    // with `view` directly.
    m_state->m_world = oxa::Matrix44::Identity;
    g_viewReports = 0;
    m_state->m_viewChanged = [](const oxa::Matrix44&) { ++g_viewReports; };
    m_state->ApplyModelView();
    m_state->ApplyModelView();
    m_state->m_viewChanged = nullptr;
    EXPECT_EQ(g_viewReports, 1); // the lights follow the view once

    const bool transpose = orvo_api::GetGLCapabilities().Has(orvo_api::ARB_transpose_matrix);
    EXPECT_EQ(gl_test::GetCallCount(transpose ? "glLoadTransposeMatrixfARB" : "glLoadMatrixf"), 1u);
    const std::array<float, 16> loaded = gl_test::GetMatrix("GL_MODELVIEW_MATRIX");
    // OpenGL returns columns first: view.m[1], which is 1.5 in row 0 and column 1, must be found
    // at loaded[4].
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_FLOAT_EQ(loaded[column * 4 + row], view.m[row * 4 + column]);
}

} // namespace
} // namespace orvo_gl_test
