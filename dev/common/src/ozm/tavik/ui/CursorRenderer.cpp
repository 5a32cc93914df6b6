#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/CursorRenderer.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/GraphicOverlay.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include "render/RenderSteps.h"

#include <nevra/Camera.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorRender.h>
#include <nevra/NodeVisitorRenderLighted.h>
#include <orvo/Device.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/RenderState.h>

#include <base/Color.h>

#include <algorithm>

namespace tavik {

namespace {

constexpr uint32_t kClearDepthStencil = orvo::Device::DEPTH_BUFFER | orvo::Device::STENCIL_BUFFER;
constexpr oxa::ColorPacked kNoColorWrites(0u);
constexpr float kFaintestVertexAlpha = 1.0f / 255.0f;

} // namespace

void CursorRenderer::SetCursorActor(GeometryResource* actor)
{
    m_cursorActor = actor;
    m_alphaApplied = false;
    ApplyAlpha();
}

void CursorRenderer::SetAlpha(float alpha)
{
    // The fades set it every frame, mostly to what it is.
    if (alpha != m_alpha)
        m_alphaApplied = false;
    m_alpha = alpha;
    ApplyAlpha();
}

void CursorRenderer::ApplyAlpha()
{
    if (!m_cursorActor || m_alphaApplied)
        return;
    m_alphaApplied = true;
    // A lit material fades by its alpha; a hand in its own vertex colours,
    // unlit, by theirs: the share of their alpha as made. A colour's alpha
    // strictly between none and full is what draws it blended, so even the
    // faintest hand keeps the least of it rather than none.
    m_cursorActor->SetBlendAlpha(m_alpha);
    m_cursorActor->ModulateVertexDiffuseAlpha(std::clamp(m_alpha, kFaintestVertexAlpha, 1.0f));
    // Drawn over the scene by its alpha while it is faded; opaque, as a hand
    // is made, once it is not.
    if (m_alpha < 1.0f)
        m_cursorActor->SetBlendMode(orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_INVSRCALPHA);
    else
        m_cursorActor->SetBlendMode(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO);
}

void CursorRenderer::RenderCursor(nevra::NodeVisitorRenderLighted* lighted)
{
    if (!m_visible || !lighted)
        return;
    // An empty cursor layer costs no clear: the scene's depth stays.
    if (!Node::IsRootLayerNodeUsed(0, Node::LAYER_NODE_CURSOR)) {
        RenderSprite();
        return;
    }
    const OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
    orvo::Device* device = module ? module->GetDevice() : nullptr;
    nevra::Camera* camera = module ? nevra::Camera::FromNode(module->GetCursorCamera()) : nullptr;
    if (!device || !camera)
        return;

    // The colour buffer keeps the scene; its depth must not hide the hand.
    device->Clear(kClearDepthStencil);

    // The left hand is the model mirrored: its triangles wind the other way.
    const CCursorManager* cursors = CCursorManager::GetSingletonInstanceFast();
    const bool right = !cursors || cursors->Cursor3DGetSide() == CCursor3D::HAND_RIGHT;
    orvo::RenderState_CullMode culling(right ? orvo::CULLMODE_CW : orvo::CULLMODE_CCW);
    orvo::RenderState_ZEnable depthTest(true);
    orvo::RenderState_ZWriteEnable depthWrites(true);
    {
        orvo::RenderState_AlphaTest alphaTest(false);
        orvo::RenderState_ColorWriteMask colorWrites(kNoColorWrites);
        nevra::NodeVisitorRender depthOnly;
        depthOnly.SetCamera(camera);
        Node::RootLayerAccept(0, Node::LAYER_NODE_CURSOR, &depthOnly);
        FlushCamera(depthOnly);
    }
    // The lit pass draws against the hand's own depth; the hand is always in
    // front of the cursor camera, so nothing is culled by the frustum.
    UnculledStep unculled(*lighted);
    lighted->SetCamera(camera);
    Node::RootLayerAccept(0, Node::LAYER_NODE_CURSOR, lighted);
    lighted->Render();
    FlushCamera(*lighted);
}

void CursorRenderer::RenderSprite()
{
    const CCursorManager* cursors = CCursorManager::GetSingletonInstanceFast();
    CCursor* cursor = cursors ? cursors->GetCursor(CCursorManager::CURSOR_TARGET_SPRITE) : nullptr;
    if (!cursor || !cursor->GetType()->IsInstanceOf(CCursorGraphicOverlay::GetStaticType()))
        return;
    GraphicOverlay* overlay = static_cast<CCursorGraphicOverlay*>(cursor)->GetOverlay();
    nevra::Node* node = overlay ? overlay->GetNode() : nullptr;
    const OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
    nevra::Camera* camera = module ? nevra::Camera::FromNode(module->GetCameraFull()) : nullptr;
    if (!node || !camera)
        return;
    // The sprite lies on the screen in the interface's own units: drawn as
    // the interface is, over everything, and faded as the hand would be.
    overlay->SetBlendAlpha(m_alpha);
    orvo::RenderState_ZEnable depthTest(false);
    orvo::RenderState_ZWriteEnable depthWrites(false);
    nevra::NodeVisitorRender visitor;
    visitor.SetCamera(camera);
    node->Accept(&visitor);
    FlushCamera(visitor);
}

} // namespace tavik
