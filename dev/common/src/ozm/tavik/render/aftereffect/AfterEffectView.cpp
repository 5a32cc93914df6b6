/*
 * Owns one perspective camera on one node and draws geometry resources through it. Create builds
 * the pair; before it succeeds, and again after Release, Follow and Show return without doing
 * anything. Follow takes over the viewport of another camera but keeps the field of view and clip
 * planes fixed here. Show then draws through whichever viewport was set last.
 */
#include <ozm_tavik/AfterEffectView.h>

#include "FullScreenPass.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/TextureEffectResource.h>

#include <nevra/NodeVisitorRefresh.h>

namespace tavik {
namespace {

constexpr float kFieldOfView = 90.0f;
constexpr float kNear = 0.1f;
constexpr float kFar = 1000.0f;

Camera::Viewport WideViewport()
{
    if (Camera* camera = Camera::GetSingletonInstanceFast())
        return camera->GetWideViewport();
    return Camera::Viewport(0.0f, 0.0f, 1.0f, 1.0f);
}

} // namespace

// The camera is set back along negative Y: a distance of 5 puts its node at (0, -5, 0).
void AfterEffectView::Create(float distance)
{
    const Camera::Viewport viewport = WideViewport();
    m_Camera = nevra::CameraPerspective::Create(fullscreen::CurrentDevice(), kFieldOfView,
                                                orvo::Camera::APERTURE_HORIZONTAL, kNear, kFar, viewport.x, viewport.y,
                                                viewport.width, viewport.height, 1.0f,
                                                orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f, 1.0f,
                                                0, 0);
    m_Node = nevra::Node::Create();
    // Both objects exist or neither does. Follow tests just the camera and Show just the node, so
    // half a pair must not remain.
    if (!m_Camera || !m_Node) {
        Release();
        return;
    }
    m_Node->SetObject(m_Camera.Get());
    oxa::Matrix44 place;
    place.SetTranslation(oxa::Vector3(0.0f, -distance, 0.0f));
    m_Node->SetLocalMatrix(place);
    // Runs last, so that the visit meets a node that already has its camera and its place.
    nevra::NodeVisitorRefresh refresh;
    m_Node->Accept(&refresh);
}

void AfterEffectView::Release()
{
    m_Node.Reset();
    m_Camera.Reset();
}

void AfterEffectView::Follow(nevra::Node* camera)
{
    nevra::Camera* source = nevra::Camera::FromNode(camera);
    if (!m_Camera || !source)
        return;
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    source->GetViewport(x, y, width, height);
    m_Camera->SetCameraPerspective(kFieldOfView, orvo::Camera::APERTURE_HORIZONTAL, kNear, kFar, x, y, width, height,
                                   1.0f, orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f, 1.0f);
}

void AfterEffectView::Show(GeometryResource* geometry)
{
    if (!geometry || !m_Node)
        return;
    // Visible just for this one draw; the geometry is left hidden afterwards, whatever its state
    // was before the call.
    geometry->Visible(true);
    fullscreen::DrawNode(geometry->GetNode(), m_Node.Get());
    geometry->Visible(false);
}

TextureEffectBaseResource* AfterEffectView::TextureTargetOf(GeometryResource* geometry)
{
    // The front of the list alone decides: a texture effect in second place still gives null.
    if (!geometry || geometry->GetPixelEffectList().empty())
        return nullptr;
    PixelEffectResource* first = geometry->GetPixelEffectList().front();
    return first && first->IsInstanceOf(TextureEffectBaseResource::GetStaticType())
               ? static_cast<TextureEffectBaseResource*>(first)
               : nullptr;
}

} // namespace tavik
