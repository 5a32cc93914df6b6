#include <orvo_gl/TransformState.h>

#include <orvo_gl/Capabilities.h>

#include <epoxy/gl.h>

#include <cstring>

namespace orvo_api {

TransformState* TransformState::ms_SingletonInstance = nullptr;

TransformState* TransformState::CreateSingletonInstance()
{
    return oxa::SingletonCreator::CreateStatic<TransformState>();
}

void TransformState::LoadModelView()
{
    m_modelView = m_view * m_world;
    m_modelViewDirty = false;
    // oxa::Matrix44 is stored row by row: OpenGL reads it transposed.
    if (GetGLCapabilities().Has(ARB_transpose_matrix)) {
        glLoadTransposeMatrixfARB(m_modelView.m);
    } else {
        oxa::Matrix44 transposed;
        transposed.Transpose(m_modelView);
        glLoadMatrixf(transposed.m);
    }
    // Most loads change the world matrix alone: the lights stay where the
    // last view put them.
    if (m_viewChanged && std::memcmp(m_lightsView.m, m_view.m, sizeof(m_view.m)) != 0) {
        m_lightsView = m_view;
        m_viewChanged(m_view);
    }
}

void TransformState::ApplyProjection()
{
    if (!m_projectionDirty)
        return;
    float projection[16];
    for (int i = 0; i < 16; ++i)
        projection[i] = m_projection[i];
    if (m_flipY) {
        // Mirroring the image swaps every triangle's winding, so the culled
        // face is swapped with it.
        projection[5] = -projection[5];
        glCullFace(GL_FRONT);
    } else {
        glCullFace(GL_BACK);
    }
    glLoadMatrixf(projection);
    m_projectionDirty = false;
}

} // namespace orvo_api
