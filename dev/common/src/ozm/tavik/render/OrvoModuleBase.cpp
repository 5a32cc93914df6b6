#include <ozm_tavik/OrvoModuleBase.h>

#include "../core/ResettableSingleton.h"
#include "RenderConfiguration.h"
#include "RenderLibraries.h"
#include "RenderMethodRegistry.h"
#include "RenderSteps.h"

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/AmuletEffect.h>
#include <ozm_tavik/BlurEffect.h>
#include <ozm_tavik/Camera.h>
#include <ozm_tavik/Console.h>
#include <ozm_tavik/CrossFader.h>
#include <ozm_tavik/CubeSliceVisibility.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/CursorRenderer.h>
#include <ozm_tavik/DepthOfFieldEffect.h>
#include <ozm_tavik/Effect_ZPlanes.h>
#include <ozm_tavik/FontManager.h>
#include <ozm_tavik/GeometryRenderMethod.h>
#include <ozm_tavik/GrabEffect.h>
#include <ozm_tavik/HazeEffect.h>
#include <ozm_tavik/LensEffect.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/OverlayEffect.h>
#include <ozm_tavik/PictureEffect.h>
#include <ozm_tavik/TelescopeEffect.h>
#include <ozm_tavik/TextureBoxRenderMethod.h>
#include <ozm_tavik/TextureBoxRenderer.h>
#include <ozm_tavik/WarpEffect.h>
#include <ozm_tavik/WindowManager.h>
#include <ozm_tavik/ZBoxRenderMethod.h>
#include <ozm_tavik/ZPlanesRenderMethod.h>

#include <nevra/Camera.h>
#include <nevra/CameraPerspective.h>
#include <nevra/Light.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorRefresh.h>
#include <nevra/NodeVisitorRender.h>
#include <nevra/NodeVisitorRenderLighted.h>
#include <orvo/Configuration.h>
#include <orvo/Device.h>
#include <orvo/Light.h>
#include <orvo/Module.h>
#include <orvo/RenderState.h>
#include <orvo_base/ConfigOverride.h>

#include <base/Color.h>
#include <base/Line3D.h>
#include <base/Matrix44.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cstring>

namespace tavik {

namespace {

constexpr uint32_t kClearAll = orvo::Device::COLOR_BUFFER | orvo::Device::DEPTH_BUFFER | orvo::Device::STENCIL_BUFFER;
constexpr uint32_t kClearDepthStencil = orvo::Device::DEPTH_BUFFER | orvo::Device::STENCIL_BUFFER;

constexpr float kNearPlane = 0.1f;
constexpr float kFarPlane = 1000.0f;
constexpr float kCursorCameraFOV = 75.0f;
// The letter box of the wide screen: the band from 0.175 to 0.925 of the
// screen's height.
constexpr float kWideScreenTop = 0.175f;
constexpr float kWideScreenHeight = 0.75f;

constexpr oxa::ColorPacked kNoColorWrites(0u);
constexpr oxa::ColorPacked kAllColorWrites(0xFFFFFFFFu);

nevra::Camera* CameraOf(nevra::Node* node)
{
    return nevra::Camera::FromNode(node);
}

// Bit for bit, so that a matrix is only taken as unchanged when everything
// computed from it would come out the same (a negative zero or a NaN is a
// change).
bool SameBits(const oxa::Matrix44& a, const oxa::Matrix44& b)
{
    return std::memcmp(a.m, b.m, sizeof(a.m)) == 0;
}

} // namespace

OrvoModuleBase* OrvoModuleBase::ms_SingletonInstance = nullptr;

OrvoModuleBase::OrvoModuleBase() = default;
OrvoModuleBase::~OrvoModuleBase() = default;

OrvoModuleBase* OrvoModuleBase::CreateSingletonInstance()
{
    if (ms_SingletonInstance)
        return ms_SingletonInstance;
    return CreateResettableSingleton(ms_SingletonInstance, &DestroySingletonInstance,
                                     [] { return new OrvoModuleBase(); });
}

void OrvoModuleBase::DestroySingletonInstance()
{
    if (ms_SingletonInstance) {
        ms_SingletonInstance->DeInitDeviceDependent();
        ms_SingletonInstance->DeInitDeviceIndependent();
    }
    delete ms_SingletonInstance;
    ms_SingletonInstance = nullptr;
}

bool OrvoModuleBase::InitDeviceIndependent()
{
    if (m_IndependentStarted)
        return true;
    m_IndependentStarted = true;

    orvo::ConfigOverride overrides;
    render::FillConfigOverride(overrides);
    orvo::Init(&overrides);
    if (orvo::Configuration* configuration = orvo::Configuration::Get())
        render::ApplyAdapterRules(*configuration);
    render::StartRenderLibraries();

    CreateAfterEffects();
    // Boxes and materials register with the renderer from now on.
    m_TBoxRenderer = std::make_unique<TextureBoxRenderer>();
    TextureBoxRenderer::Set(m_TBoxRenderer.get());
    m_CursorRenderer = std::make_unique<CursorRenderer>();
    return true;
}

void OrvoModuleBase::CreateAfterEffects()
{
    m_AmuletEffect = std::make_unique<AmuletEffect>();
    m_BlurEffect = std::make_unique<BlurEffect>();
    m_PictureEffect = std::make_unique<PictureEffect>();
    m_GrabEffect = std::make_unique<GrabEffect>();
    m_DepthOfFieldEffect = std::make_unique<DepthOfFieldEffect>();
    m_LensEffect = std::make_unique<LensEffect>();
    m_TelescopeEffect = std::make_unique<TelescopeEffect>();
    m_WarpEffect = std::make_unique<WarpEffect>();
    m_OverlayEffect = std::make_unique<OverlayEffect>();
    m_CrossFader = std::make_unique<CrossFader>();
    m_HazeEffect = std::make_unique<HazeEffect>();

    // The chain's order is the order of processing; the cross-fader draws
    // in the full-viewport pass instead.
    AfterEffectManager* manager = AfterEffectManager::GetSingletonInstance();
    manager->Init();
    for (AfterEffect* effect :
         {static_cast<AfterEffect*>(m_AmuletEffect.get()), static_cast<AfterEffect*>(m_BlurEffect.get()),
          static_cast<AfterEffect*>(m_DepthOfFieldEffect.get()), static_cast<AfterEffect*>(m_HazeEffect.get()),
          static_cast<AfterEffect*>(m_OverlayEffect.get()), static_cast<AfterEffect*>(m_GrabEffect.get()),
          static_cast<AfterEffect*>(m_WarpEffect.get()), static_cast<AfterEffect*>(m_TelescopeEffect.get()),
          static_cast<AfterEffect*>(m_PictureEffect.get()), static_cast<AfterEffect*>(m_LensEffect.get())})
        manager->AddEffect(effect);
}

void OrvoModuleBase::DeleteAfterEffects()
{
    // A destroyed effect leaves the manager's chain by itself.
    m_AmuletEffect.reset();
    m_BlurEffect.reset();
    m_PictureEffect.reset();
    m_GrabEffect.reset();
    m_DepthOfFieldEffect.reset();
    m_LensEffect.reset();
    m_WarpEffect.reset();
    m_OverlayEffect.reset();
    m_TelescopeEffect.reset();
    m_HazeEffect.reset();
    if (AfterEffectManager* manager = AfterEffectManager::GetSingletonInstanceFast())
        manager->DeInit();
}

bool OrvoModuleBase::InitDeviceDependent(orvo::Device* device)
{
    if (m_DependentStarted)
        return true;
    m_DependentStarted = true;

    m_Device = device;
    if (m_Device) {
        m_Device->SetClearDepth(1.0f);
        m_Device->SetClearStencil(0);
    }
    Node::Init();
    CCursorManager::GetSingletonInstance();

    render::RegisterRenderMethods();
    Effect_ZPlanes::Register(true);
    m_GeometryRenderMethod = static_cast<GeometryRenderMethod*>(GeometryRenderMethod::Create());
    m_ZPlanesRenderMethod = static_cast<ZPlanesRenderMethod*>(ZPlanesRenderMethod::Create());
    m_ZBoxRenderMethod = static_cast<ZBoxRenderMethod*>(ZBoxRenderMethod::Create());
    m_TextureBoxRenderMethod = static_cast<TextureBoxRenderMethod*>(TextureBoxRenderMethod::Create());

    CreateCamera();
    CreateDefaultLight();

    if (m_TBoxRenderer) {
        m_TBoxRenderer->SetRenderMethod(m_TextureBoxRenderMethod.Get());
        m_TBoxRenderer->Init();
    }
    if (m_CursorRenderer)
        m_CursorRenderer->Init();
    if (m_CrossFader)
        m_CrossFader->Init();

    // The lights the scene visitor collects at the start of a frame must
    // light every lit pass of that frame, not only the first.
    m_SceneVisitor = std::make_unique<nevra::NodeVisitorRenderLighted>();
    m_SceneVisitor->ClearLightsOnRender(false);
    return true;
}

bool OrvoModuleBase::DeInitDeviceDependent()
{
    if (!m_DependentStarted)
        return true;
    m_DependentStarted = false;

    m_SceneVisitor.reset();
    // The visibility points at the module's frustum of the last frame.
    CubeSliceVisibility::GetInstance().Reset();
    // The renderer lets go of its effects, quads and buffers with the
    // device, and stays (with the boxes it knows) for a device to come back.
    if (m_TBoxRenderer) {
        m_TBoxRenderer->Shutdown();
        m_TBoxRenderer->SetRenderMethod(nullptr);
    }
    if (m_CursorRenderer)
        m_CursorRenderer->Shutdown();
    if (m_CrossFader)
        m_CrossFader->Shutdown();
    m_CursorRenderer.reset();
    m_CrossFader.reset();

    if (CCursorManager* cursor = CCursorManager::GetSingletonInstanceFast())
        cursor->DeInit();
    // The fonts' glyph pages are textures of the device going away.
    if (FontManager* fonts = FontManager::GetSingletonInstanceFast())
        fonts->Shutdown();
    Node::DeInit();
    Effect_ZPlanes::Unregister();
    DeleteCamera();
    DeleteDefaultLight();
    DeleteAfterEffects();
    m_GeometryRenderMethod.Reset();
    m_ZPlanesRenderMethod.Reset();
    m_ZBoxRenderMethod.Reset();
    m_TextureBoxRenderMethod.Reset();
    render::UnregisterRenderMethods();
    m_Device = nullptr;
    return true;
}

bool OrvoModuleBase::DeInitDeviceIndependent()
{
    if (!m_IndependentStarted)
        return true;
    m_IndependentStarted = false;

    // Without a device-dependent start (a start that failed half way) the
    // effects and renderers made here are still ours to delete.
    DeleteTextureBoxRenderer();
    m_CursorRenderer.reset();
    m_CrossFader.reset();
    DeleteAfterEffects();

    render::StopRenderLibraries();
    orvo::Shutdown();
    return true;
}

void OrvoModuleBase::DeleteTextureBoxRenderer()
{
    if (!m_TBoxRenderer)
        return;
    if (TextureBoxRenderer::Get() == m_TBoxRenderer.get())
        TextureBoxRenderer::Set(nullptr);
    m_TBoxRenderer.reset();
}

nevra::Node* OrvoModuleBase::MakeCameraNode(float fieldOfView, float viewportY, float viewportHeight) const
{
    nevra::CameraPerspective* camera = nevra::CameraPerspective::Create(
        m_Device, fieldOfView, orvo::Camera::APERTURE_HORIZONTAL, kNearPlane, kFarPlane, 0.0f, viewportY, 1.0f,
        viewportHeight, 1.0f, orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f, 1.0f, 0, 0);
    nevra::Node* node = nevra::Node::Create();
    if (!camera || !node) {
        oxa::RefPtr<nevra::CameraPerspective> lost(camera);
        oxa::RefPtr<nevra::Node> lostNode(node);
        return nullptr;
    }
    // The framework culls against the node camera's own world planes.
    camera->SetIsUpdatingFrustumPlanes(false);
    node->SetObject(camera);
    return node;
}

void OrvoModuleBase::CreateCamera()
{
    if (m_Device)
        m_Device->SetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    Camera* nodeCamera = Camera::GetSingletonInstance();
    const float fieldOfView = nodeCamera->GetFOV();
    const float wideTop = m_WideScreen ? kWideScreenTop : 0.0f;
    const float wideHeight = m_WideScreen ? kWideScreenHeight : 1.0f;
    // The node camera reads the scene cameras it was given: it lets go of
    // the old ones before they go.
    nodeCamera->SetSceneCameras(nullptr, nullptr);
    m_CameraWide = MakeCameraNode(fieldOfView, wideTop, wideHeight);
    m_CameraFull = MakeCameraNode(fieldOfView, 0.0f, 1.0f);
    m_CursorCamera = MakeCameraNode(kCursorCameraFOV, 0.0f, 1.0f);
    nevra::Camera* wide = CameraOf(m_CameraWide.Get());
    nevra::Camera* full = CameraOf(m_CameraFull.Get());
    nodeCamera->SetSceneCameras(wide ? wide->GetCameraPerspective() : nullptr,
                                full ? full->GetCameraPerspective() : nullptr);
}

void OrvoModuleBase::DeleteCamera()
{
    if (Camera* nodeCamera = Camera::GetSingletonInstanceFast())
        nodeCamera->SetSceneCameras(nullptr, nullptr);
    m_CameraWide.Reset();
    m_CameraFull.Reset();
    m_CursorCamera.Reset();
}

void OrvoModuleBase::OnToggleWideScreen()
{
    m_WideScreen = !m_WideScreen;
    DeleteCamera();
    CreateCamera();
}

void OrvoModuleBase::CreateDefaultLight()
{
    oxa::RefPtr<orvo::LightStdDirect> direct = static_cast<orvo::LightStdDirect*>(orvo::LightStdDirect::Create());
    if (!direct)
        return;
    direct->m_ambientColor.Set(oxa::Color(1.0f, 1.0f, 1.0f, 1.0f));
    direct->m_diffuseColor.Set(oxa::Color(1.0f, 1.0f, 1.0f, 1.0f));
    direct->m_specularColor.Set(oxa::Color(0.0f, 0.0f, 0.0f, 1.0f));
    oxa::RefPtr<nevra::Light> light = nevra::Light::Create(direct.Get());
    oxa::RefPtr<nevra::Node> node = nevra::Node::Create();
    if (!light || !node)
        return;
    node->SetObject(light.Get());
    node->SetLocalMatrix(oxa::Matrix44::Identity);
    m_DefaultLight = node;
    Node::AddDefaultLight(node.Get());
}

void OrvoModuleBase::DeleteDefaultLight()
{
    m_DefaultLight.Reset();
}

void OrvoModuleBase::OnResolutionChanged(uint32_t width, uint32_t height)
{
    // The device's reset left no device current, and those told remake their
    // textures for the new size at once: the next frame draws with them.
    if (m_Device)
        m_Device->MakeCurrent();
    m_SignalResolutionChanged.Emit(width, height);
}

bool OrvoModuleBase::DoFrame()
{
    if (!m_Device || !m_DependentStarted)
        return true;
    UpdateCamera();
    WindowManager::GetSingletonInstance()->DoFrame();
    RenderScene();
    return true;
}

void OrvoModuleBase::UpdateCamera()
{
    Camera* nodeCamera = Camera::GetSingletonInstance();
    nodeCamera->TransformAttachedNodes();
    const oxa::Matrix44& transformation = nodeCamera->GetTransformationMatrix();
    for (nevra::Node* node : {m_CameraWide.Get(), m_CameraFull.Get(), m_CursorCamera.Get()}) {
        if (!node)
            continue;
        // A camera that did not move keeps its matrices: refreshing them
        // would compute the same values again (twice a frame, the picking
        // places the cameras too). Its core camera is still told to apply
        // itself anew, as a new matrix would have it do.
        if (!SameBits(*node->GetLocalMatrix(), transformation))
            node->SetLocalMatrix(transformation);
        else if (nevra::Camera* camera = CameraOf(node))
            camera->GetCoreCamera()->SetDirty();
    }
    for (nevra::Node* node : {m_CameraWide.Get(), m_CameraFull.Get(), m_CursorCamera.Get()}) {
        if (node) {
            nevra::NodeVisitorRefresh refresh;
            refresh.VisitIfStale(node);
        }
    }
}

void OrvoModuleBase::RenderScene()
{
    if (!m_Device || !m_SceneVisitor)
        return;
    WindowManager::GetSingletonInstance()->RefreshPositions();
    Node::RefreshAllRoot();

    AfterEffectManager* afterEffects = AfterEffectManager::GetSingletonInstance();
    // Refresh runs every frame, so that the chain's buffers are ready the
    // frame an effect starts to alter the picture; while none does, the
    // scene goes straight to the back buffer instead of being copied there.
    const bool postProcessed = afterEffects->Refresh() && afterEffects->ChangesPicture();

    m_Device->BeginRendering();
    m_Device->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    m_Device->Clear(kClearAll);

    Camera* nodeCamera = Camera::GetSingletonInstance();
    if (nodeCamera->AreFrustumPlanesDirty())
        nodeCamera->RefreshFrustumPlanes();
    m_WorldFrustum = nodeCamera->GetFrustumPlanesInWorldSpace();
    CubeSliceVisibility::GetInstance().Update(&m_WorldFrustum);

    nevra::Node* viewCamera = m_CameraWide.Get();
    if (postProcessed) {
        m_Device->SetRenderTarget(afterEffects->GetInitialRenderTarget(), nullptr);
        m_Device->Clear(kClearAll);
        viewCamera = m_CameraFull.Get();
    }

    // The lights of the scene, the default light among them, are collected
    // once and light every lit pass of the frame.
    m_SceneVisitor->ClearLights();
    m_SceneVisitor->SetCamera(viewCamera);
    if (Node::IsRootLayerNodeUsed(0, Node::LAYER_NODE_LIGHT))
        Node::RootLayerAccept(0, Node::LAYER_NODE_LIGHT, m_SceneVisitor.get());

    RenderWideViewport(viewCamera, m_WorldFrustum);

    if (postProcessed)
        afterEffects->Process(m_CameraWide.Get(), m_CameraFull.Get());

    RenderFullViewport();

    m_Device->EndRendering();
    m_SceneVisitor->ClearLights();
    m_Device->SwapBuffers();
    m_SignalRenderEnd.Emit();
}

void OrvoModuleBase::RenderWideViewport(nevra::Node* camera, oxa::Frustum& frustum)
{
    if (!m_SceneVisitor)
        return;
    nevra::NodeVisitorRender visitor;
    visitor.SetCamera(camera);
    visitor.SetFrustum(&frustum);
    m_SceneVisitor->SetFrustum(&frustum);

    // The depth boxes are drawn into their own target through the full
    // camera before anything else needs it.
    if (m_ZBoxRenderMethod && m_ZBoxRenderMethod->GetRequestCount() != 0) {
        visitor.SetCamera(m_CameraFull.Get());
        m_ZBoxRenderMethod->ClearRenderTarget(m_Device);
        if (m_TBoxRenderer)
            m_TBoxRenderer->RenderZBox(0, m_CameraFull.Get(), visitor);
    }

    visitor.SetCamera(camera);
    m_SceneVisitor->SetCamera(camera);

    if (Node::IsRootLayerNodeUsed(0, Node::LAYER_NODE_PROJECTOR)) {
        orvo::RenderState_ZEnable depthTest(false);
        orvo::RenderState_ZWriteEnable depthWrite(false);
        Node::RootLayerAccept(0, Node::LAYER_NODE_PROJECTOR, &visitor);
        FlushCamera(visitor);
    }

    // Far layers first: each layer is drawn over the ones behind it. A
    // layer's texture box and its mask come before its nodes.
    for (uint32_t layer = Node::kLayerCount; layer-- > 0;) {
        const bool box = m_TBoxRenderer && m_TBoxRenderer->HasTextureBoxToRender(Node::LAYER_NODE_TEXTURE_BOX, layer);
        const bool mask = m_TBoxRenderer && m_TBoxRenderer->HasTextureBoxToRender(Node::LAYER_NODE_LAYER_MASK, layer);
        if (!(Node::IsRootLayerUsed(layer) || box || mask) || !Node::IsRootLayerEnable(layer))
            continue;
        if (m_TBoxRenderer && (box || Node::IsRootLayerNodeUsed(layer, Node::LAYER_NODE_TEXTURE_BOX)))
            m_TBoxRenderer->RenderTextureBox(layer, camera, visitor);
        if (mask)
            m_TBoxRenderer->RenderLayerMask(layer, camera);
        RenderLayer(layer, visitor);
    }
}

// The layer's node types in drawing order, each with its render states held
// for its own step only and its camera flushed at the end of it.
void OrvoModuleBase::RenderLayer(uint32_t layer, nevra::NodeVisitorRender& visitor)
{
    // Depth planes fill the z-buffer without touching the picture.
    if (Node::IsRootLayerNodeUsed(layer, Node::LAYER_NODE_ZPLANES)) {
        orvo::RenderState_ColorWriteMask colorWrites(kNoColorWrites);
        Node::RootLayerAccept(layer, Node::LAYER_NODE_ZPLANES, &visitor);
        FlushCamera(visitor);
    }
    // Lit geometry, its world-space part beneath it.
    if (Node::IsRootLayerNodeUsed(layer, Node::LAYER_NODE_GEOMETRY) ||
        Node::IsRootLayerNodeUsed(layer, Node::LAYER_NODE_GEOMETRY_WORLD)) {
        Node::RootLayerAccept(layer, Node::LAYER_NODE_GEOMETRY, m_SceneVisitor.get());
        m_SceneVisitor->Render();
        FlushCamera(*m_SceneVisitor);
    }
    if (Node::IsRootLayerNodeUsed(layer, Node::LAYER_NODE_RESERVED_4)) {
        orvo::RenderState_CullMode culling(orvo::CULLMODE_NONE);
        Node::RootLayerAccept(layer, Node::LAYER_NODE_RESERVED_4, &visitor);
        FlushCamera(visitor);
    }
    if (Node::IsRootLayerNodeUsed(layer, Node::LAYER_NODE_RESERVED_7)) {
        orvo::RenderState_Lighting lighting(false);
        orvo::RenderState_ZWriteEnable depthWrite(false);
        UnculledStep unculled(visitor);
        Node::RootLayerAccept(layer, Node::LAYER_NODE_RESERVED_7, &visitor);
        FlushCamera(visitor);
    }
    // Panels lie on the panorama: drawn in order, never hidden by depth.
    if (Node::IsRootLayerNodeUsed(layer, Node::LAYER_NODE_PANEL)) {
        orvo::RenderState_ZEnable depthTest(false);
        orvo::RenderState_ZWriteEnable depthWrite(false);
        Node::RootLayerAccept(layer, Node::LAYER_NODE_PANEL, &visitor);
        FlushCamera(visitor);
    }
    if (Node::IsRootLayerNodeUsed(layer, Node::LAYER_NODE_OVERLAY) ||
        Node::IsRootLayerNodeUsed(layer, Node::LAYER_NODE_OVERLAY_WORLD)) {
        orvo::RenderState_ZWriteEnable depthWrite(false);
        UnculledStep unculled(visitor);
        Node::RootLayerAccept(layer, Node::LAYER_NODE_OVERLAY, &visitor);
        FlushCamera(visitor);
    }
}

void OrvoModuleBase::RenderFullViewport()
{
    m_Device->SetRenderTarget(nullptr, nullptr);

    nevra::NodeVisitorRender visitor;
    orvo::RenderState_ColorWriteMask colorWrites(kAllColorWrites);
    {
        orvo::RenderState_ZEnable depthTest(false);
        orvo::RenderState_ZWriteEnable depthWrite(false);
        visitor.SetCamera(m_CameraFull.Get());
        m_SceneVisitor->SetCamera(m_CameraFull.Get());

        WindowManager::GetSingletonInstance()->Render(&visitor);
        FlushCamera(visitor);
        if (m_CrossFader && m_CrossFader->IsFading())
            m_CrossFader->Render();
    }

    m_SignalBeforeCursor.Emit();
    if (m_CursorRenderer)
        m_CursorRenderer->RenderCursor(m_SceneVisitor.get());
    m_SignalAfterCursor.Emit();

    visitor.SetCamera(m_CameraFull.Get());
    m_SceneVisitor->SetCamera(m_CameraFull.Get());

    // What is drawn over everything keeps no depth of the scene below.
    if (Node::IsRootLayerNodeUsed(0, Node::LAYER_NODE_FULL_VIEWPORT)) {
        orvo::RenderState_ZEnable depthTest(false);
        orvo::RenderState_ZWriteEnable depthWrite(false);
        m_Device->Clear(kClearDepthStencil);
        visitor.SetCamera(m_CameraWide.Get());
        m_SceneVisitor->SetCamera(m_CameraWide.Get());
        Node::RootLayerAccept(0, Node::LAYER_NODE_FULL_VIEWPORT, m_SceneVisitor.get());
        m_SceneVisitor->Render();
        FlushCamera(*m_SceneVisitor);
    }

    Console::GetSingletonInstance()->Render();
    m_SignalFrameDrawn.Emit();
}

bool OrvoModuleBase::CreateRayFromCursorPosition(oxa::Segment3D& ray) const
{
    nevra::Camera* wide = CameraOf(m_CameraWide.Get());
    if (!wide)
        return false;
    const oxa::Vector2& cursor = CCursorManager::GetSingletonInstance()->GetPosition();
    oxa::Vector2 position;
    Camera::GetSingletonInstance()->FullViewportToWideViewport(position, cursor);
    oxa::Vector3 nearPoint;
    oxa::Vector3 farPoint;
    // The cursor counts its height up from the bottom of the screen, as the
    // user controls move it, the widgets take its clicks and the cursor
    // manager turns it into its look-at direction: so does the camera in its
    // viewport.
    if (!wide->CreateRayFromScreenPosition(position.x, position.y, false, nearPoint, farPoint))
        return false;
    const oxa::Matrix44& toWorld = *m_CameraWide->GetGlobalMatrix44();
    oxa::Vector3 origin;
    oxa::Vector3 end;
    toWorld.TransformPoint(origin, nearPoint);
    toWorld.TransformPoint(end, farPoint);
    ray.Origin() = origin;
    ray.Direction() = end - origin;
    return true;
}

void OrvoModuleBase::GetFOV(float& horizontal, float& vertical) const
{
    horizontal = 0.0f;
    vertical = 0.0f;
    nevra::Camera* wide = CameraOf(m_CameraWide.Get());
    if (nevra::CameraPerspective* perspective = wide ? wide->GetCameraPerspective() : nullptr) {
        horizontal = perspective->GetFieldOfViewHorizontal();
        vertical = perspective->GetFieldOfViewVertical();
    }
}

} // namespace tavik
