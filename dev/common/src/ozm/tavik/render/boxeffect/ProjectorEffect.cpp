/*
 * Lights a texture box where projector geometries reach: it draws the box lit into one scratch
 * texture and the geometries' projection into another, then draws the box at the off intensity and
 * lays the lit picture over it through the projection's alpha. The projector setters prepare view
 * and projection and mark the matrices dirty; BuildMatrices combines them at the next projector
 * pass. Geometries are kept by name, and RebuildLists turns the names into the resource pointers
 * the pass walks. Init creates the blend quad and reads the capability that Render depends on.
 */
#include <ozm_tavik/ProjectorEffect.h>

#include "render/RenderSteps.h"
#include "render/aftereffect/FullScreenPass.h"
#include "render/boxeffect/BoxEffectSteps.h"

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/Camera.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/TextureBox.h>
#include <ozm_tavik/TextureEffectResource.h>
#include <ozm_tavik/TextureResource.h>

#include <ozm_shaderlib/BasicColorEffects.h>

#include <nevra/Camera.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorRefresh.h>
#include <nevra/NodeVisitorRender.h>

#include <orvo/Configuration.h>
#include <orvo/Device.h>
#include <orvo/RenderState.h>

#include <base/MathUtil.h>

#include <algorithm>
#include <cmath>

namespace tavik {

namespace {

// The second stage's projection is turned a quarter about y and moved
// aside, so that it falls on the back of what the first stage lights.
constexpr float kStage1Turn = 1.5707964f;
const oxa::Vector3 kStage1Offset(30.0f, 0.0f, 0.0f);

orvo::Texture* BackFaceMaskResource()
{
    // The type is checked before the downcast, so a resource of another kind under this name
    // counts as no mask.
    Resource* resource = Resource::GetResource("global.projector_back_face_mask");
    return resource && resource->IsInstanceOf(TextureResource::GetStaticType())
               ? static_cast<TextureResource*>(resource)->Get()
               : nullptr;
}

} // namespace

ProjectorEffect::ProjectorEffect()
{
    m_CameraSlot.Set(this, &ProjectorEffect::OnChangedCameraOrientation);
}

ProjectorEffect::~ProjectorEffect()
{
    // DeInit leaves the names and the mask alone so that a later Init can pick them up; here they
    // go too.
    DeInit();
    m_BackFaceMask.Reset();
    m_ProjectorResources.clear();
    m_Geometries.clear();
    m_GeometryNames.clear();
}

// The lit picture and the projection.
uint32_t ProjectorEffect::GetNbrOfScratchBuffers() const
{
    return 2;
}

void ProjectorEffect::GetScratchBuffersSizes(float (&sizes)[kMaxScratchBuffers]) const
{
    sizes[0] = 1.0f;
    sizes[1] = 1.0f;
}

void ProjectorEffect::Init()
{
    m_BlendEffect = boxeffect::MakeBlendWithMaskEffect();
    if (AfterEffectManager* manager = AfterEffectManager::GetSingletonInstance())
        m_BlendQuad = manager->CreateQuad(false, true);
    fullscreen::SetQuadEffect(m_BlendQuad.Get(), m_BlendEffect.Get());

    // A mask set through SetBackFaceMaskTexture before Init wins over the global one.
    if (!m_BackFaceMask)
        m_BackFaceMask = BackFaceMaskResource();

    m_ContextTransform = oxa::Matrix44::Identity;
    const ResourceManager* resources = ResourceManager::GetSingletonInstanceFast();
    const Context* context = resources ? resources->GetCurrentContext() : nullptr;
    if (const Node* root = context ? context->GetNode() : nullptr)
        m_ContextTransform = root->GetWorldToNodeMatrix();

    // After the mask is known, because RebuildLists hands it to the projector resources it finds.
    RebuildLists();

    // The check keeps a repeated Init without DeInit from connecting the slot twice.
    if (!m_CameraSlot.IsConnected())
        Camera::GetSingletonInstance()->SignalOrientationChanged.Connect(m_CameraSlot);

    const orvo::Configuration* configuration = orvo::Configuration::Get();
    m_PerPixelProjection = configuration && configuration->caps.directx.per_pixel_projected_textures;
}

void ProjectorEffect::DeInit()
{
    m_BlendQuad.Reset();
    m_BlendEffect.Reset();
    m_CameraSlot.Disconnect();
}

void ProjectorEffect::SetProjectorPosition(const oxa::Vector3& position)
{
    m_Position = position;
    BuildProjectorView();
}

void ProjectorEffect::SetProjectorOrientation(const oxa::Vector3& degrees)
{
    m_Orientation = oxa::Vector3(degrees.x * oxa::MATH_DEGREES_TO_RADIANS, degrees.y * oxa::MATH_DEGREES_TO_RADIANS,
                                 degrees.z * oxa::MATH_DEGREES_TO_RADIANS);
    BuildProjectorView();
}

// The view is the inverse of the projector's placement. The product applies from right to left, so
// the position is subtracted first and the negated turns follow: a projector at (0, 0, 10) has the
// point (0, 0, 10) at its origin.
void ProjectorEffect::BuildProjectorView()
{
    oxa::Matrix44 translation;
    translation.SetTranslation(oxa::Vector3(-m_Position.x, -m_Position.y, -m_Position.z));
    oxa::Matrix44 aroundZ;
    aroundZ.SetRotationZ(-m_Orientation.y);
    oxa::Matrix44 aroundX;
    aroundX.SetRotationX(-m_Orientation.x);
    m_ProjectorView = aroundX * aroundZ * translation;
    m_MatricesDirty = true;
}

void ProjectorEffect::SetProjectorFov(float degrees)
{
    m_Fov = degrees * oxa::MATH_DEGREES_TO_RADIANS;
    nevra::Camera* camera = nevra::Camera::FromNode(fullscreen::FullViewportCamera());
    const float n = camera ? camera->GetNear() : 0.0f;
    const float f = camera ? camera->GetFar() : 0.0f;
    // A missing camera gives n = f = 0 and so d = 0, which the test below rejects; isfinite also
    // catches NaN, for which d != 0.0f holds.
    const float d = n * std::tan(m_Fov * 0.5f) * 2.0f;
    // Without a rendering camera, or with a degenerate one, there is nothing
    // to project through: the projection stays as it was.
    if (!(d != 0.0f) || !(f != n) || !std::isfinite(d)) {
        m_MatricesDirty = true;
        return;
    }
    // Near cancels out of n / d, and the bias writes w over the depth row, so the finished matrix
    // depends on the angle alone. At 90 degrees the half angle's tangent is 1, d is 2n and n / d
    // is 0.5.
    const oxa::Matrix44 projection(n / d, 0.0f, 0.0f, 0.0f, 0.0f, n / d, 0.0f, 0.0f, 0.0f, 0.0f, -f / (f - n),
                                   -f * n / (f - n), 0.0f, 0.0f, -1.0f, 0.0f);
    m_ProjectorProjection = boxeffect::kProjectionBias * projection;
    m_MatricesDirty = true;
}

void ProjectorEffect::OnChangedCameraOrientation(float, float)
{
    m_MatricesDirty = true;
}

void ProjectorEffect::AddGeometry(const oxa::BasicString& name)
{
    if (std::find(m_GeometryNames.begin(), m_GeometryNames.end(), name) == m_GeometryNames.end())
        m_GeometryNames.push_back(name);
    // Rebuilt even for a name already listed, so a geometry created since the last call is found
    // now.
    RebuildLists();
}

void ProjectorEffect::RemoveGeometry(const oxa::BasicString& name)
{
    const auto it = std::find(m_GeometryNames.begin(), m_GeometryNames.end(), name);
    if (it != m_GeometryNames.end())
        m_GeometryNames.erase(it);
    RebuildLists();
}

void ProjectorEffect::RemoveAllGeometries()
{
    m_GeometryNames.clear();
    RebuildLists();
}

// The mask is kept for resources that RebuildLists finds later and given at once to those already
// listed, as texture 1.
void ProjectorEffect::SetBackFaceMaskTexture(orvo::Texture* texture)
{
    m_BackFaceMask = texture;
    for (TextureEffectBaseResource* resource : m_ProjectorResources)
        resource->SetTexture(1, texture);
}

// Resolves each name afresh. A name without a geometry resource is skipped but stays in
// m_GeometryNames, so it can resolve at a later rebuild. A geometry may contribute several
// projector resources, or none.
void ProjectorEffect::RebuildLists()
{
    m_Geometries.clear();
    m_ProjectorResources.clear();
    for (const oxa::BasicString& name : m_GeometryNames) {
        Resource* resource = Resource::GetResource(name.c_str());
        if (!resource || !resource->IsInstanceOf(GeometryResource::GetStaticType()))
            continue;
        m_Geometries.push_back(static_cast<GeometryResource*>(resource));
        for (auto it = resource->Begin(); it != resource->End(); ++it) {
            Resource* child = it->second;
            if (child && child->IsInstanceOf(ProjectorEffectResource::GetStaticType()))
                m_ProjectorResources.push_back(static_cast<TextureEffectBaseResource*>(child));
        }
    }
    if (m_BackFaceMask) {
        for (TextureEffectBaseResource* resource : m_ProjectorResources)
            resource->SetTexture(1, m_BackFaceMask.Get());
    }
}

void ProjectorEffect::BuildMatrices()
{
    if (!m_MatricesDirty)
        return;
    m_CameraTransform = Camera::GetSingletonInstance()->GetTransformationMatrix();
    // Read from right to left: the camera's transform, then the context root's world-to-node
    // matrix, then the projector's view.
    const oxa::Matrix44 a = m_ProjectorView * m_ContextTransform * m_CameraTransform;
    const oxa::Matrix44 toTexture = m_ProjectorProjection * Camera::GetUserToOrvo();
    m_Stage0Matrix = toTexture * a;

    oxa::Matrix44 turn;
    turn.SetRotationY(kStage1Turn);
    oxa::Matrix44 offset;
    offset.SetTranslation(kStage1Offset);
    // The same chain, with the quarter turn and then the shift put between the projector's view
    // and the projection.
    m_Stage1Matrix = toTexture * offset * turn * a;
    m_MatricesDirty = false;
}

void ProjectorEffect::RenderProjectorPass()
{
    BuildMatrices();
    for (TextureEffectBaseResource* resource : m_ProjectorResources) {
        resource->SetTexCoordMatrix(0, m_Stage0Matrix);
        resource->SetTexCoordMatrix(1, m_Stage1Matrix);
    }
    orvo::RenderState_AlphaFunc alphaFunction(orvo::COMPAREFUNC_ALWAYS);
    Camera* camera = Camera::GetSingletonInstance();
    if (camera->AreFrustumPlanesDirty())
        camera->RefreshFrustumPlanes();
    nevra::Node* renderCamera = fullscreen::FullViewportCamera();
    nevra::NodeVisitorRender visitor;
    visitor.SetCamera(renderCamera);
    for (GeometryResource* geometry : m_Geometries) {
        nevra::Node* node = geometry->GetNode();
        if (!node)
            continue;
        // Shown only while it is drawn here and hidden again before the next one. The refresh
        // follows the switch and comes before the render visitor.
        geometry->Visible(true);
        nevra::NodeVisitorRefresh refresh;
        node->Accept(&refresh);
        node->Accept(&visitor);
        geometry->Visible(false);
    }
    FlushCamera(visitor);
}

void ProjectorEffect::SetLightsetIntensity(const oxa::Vector3& intensity)
{
    if (m_Lightset)
        m_Lightset->SetIntensity(intensity);
}

void ProjectorEffect::Render(TextureBox* box, uint32_t layer, orvo::Texture* const* textures, uint32_t textureCount,
                             nevra::Node* cameraNode, nevra::NodeVisitorRender& visitor)
{
    orvo::Device* device = orvo::Device::GetCurrentDevice();
    // Without the capability, a device or both scratch textures, the box is drawn once at the on
    // intensity, without projection.
    if (!m_PerPixelProjection || !device || textureCount < 2 || !textures[0] || !textures[1]) {
        SetLightsetIntensity(m_IntensityOn);
        boxeffect::DrawTextureBox(box, layer, cameraNode, visitor);
        return;
    }

    nevra::Node* renderCamera = fullscreen::FullViewportCamera();
    if (!renderCamera)
        renderCamera = cameraNode;
    {
        // Restores the caller's target at the end of the block, before the final draw.
        SavedRenderTargets saved(*device);
        SetLightsetIntensity(m_IntensityOn);
        boxeffect::TargetAndClearColor(*device, textures[0], saved.GetDepth(), 0.0f, 0.0f, 0.0f, 0.0f);
        boxeffect::DrawTextureBox(box, layer, renderCamera, visitor);

        // Cleared to alpha 0: with no geometries the mask stays empty and the blend adds nothing.
        boxeffect::TargetAndClearColor(*device, textures[1], saved.GetDepth(), 0.0f, 0.0f, 0.0f, 0.0f);
        if (!m_Geometries.empty()) {
            RenderProjectorPass();
            // The geometries were drawn with the caller's own depth buffer, so their depth is
            // cleared before anything else uses it.
            device->Clear(orvo::Device::DEPTH_BUFFER | orvo::Device::STENCIL_BUFFER);
        }
        SetLightsetIntensity(m_IntensityOff);
    }
    boxeffect::DrawTextureBox(box, layer, cameraNode, visitor);
    boxeffect::BlendThroughMask(m_BlendQuad.Get(), m_BlendEffect.Get(), textures[0], textures[1], cameraNode);
}

} // namespace tavik
