/*
 * Tells the registered panels where they stand towards the camera: inside the view, near it or
 * outside. A walk runs on each engine frame and on each context activation, culls the bounding
 * volume of a panel against the view and against a wider frustum, and hands the result to the
 * panel's FrustumState. Answers for boxes are cached until the box or the planes change. The wide
 * planes are rebuilt when the camera signals a change, not during the walk. The same single
 * instance also sums the data rate of the playing videos.
 */
#include <ozm_tavik/PanelOptimizer.h>

#include "core/ResettableSingleton.h"
#include "core/SamePlanes.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/Video.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>

#include <base/BoundingVolume.h>
#include <base/Mem.h>
#include <base/OrientedBox3D.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace tavik {

PanelOptimizer* PanelOptimizer::ms_Instance = nullptr;

namespace {

constexpr uint32_t kFrustumPlaneCount = 6;
constexpr float kWideFactor = 2.0f;

// Compares raw bytes, so T must have no padding. Zero and minus zero count as different, which
// merely costs one more culling test.
template <class T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace

PanelOptimizer* PanelOptimizer::Make()
{
    // The optimizer outlives the pooled allocators: it lives in native memory.
    void* block = oxa::Mem::GetNativeAlloc()->MallocNoThrow(sizeof(PanelOptimizer));
    // Built in place in the native block, so it has to be ended with an explicit destructor call
    // and a Free on the same allocator, as DestroySingletonInstance does, and not with delete.
    return block ? new (block) PanelOptimizer() : nullptr;
}

PanelOptimizer* PanelOptimizer::GetSingletonInstance()
{
    if (ms_Instance)
        return ms_Instance;
    return CreateResettableSingleton(ms_Instance, &PanelOptimizer::DestroySingletonInstance, &PanelOptimizer::Make);
}

void PanelOptimizer::DestroySingletonInstance()
{
    oxa::CriticalSection* lock = oxa::InstanceManager::GetCriticalSection();
    if (lock)
        lock->Lock();
    PanelOptimizer* instance = ms_Instance;
    // Cleared before the destructor runs, so that code reached from there cannot pick up the dying
    // instance through this pointer.
    ms_Instance = nullptr;
    if (instance) {
        instance->~PanelOptimizer();
        oxa::Mem::GetNativeAlloc()->Free(instance);
    }
    if (lock)
        lock->Unlock();
}

PanelOptimizer::PanelOptimizer()
    : m_FrameSlot(this, &PanelOptimizer::OnDoFrame),
      m_FrustumSlot(this, &PanelOptimizer::OnFrustumPlanesChanged),
      m_ContextSlot(this, &PanelOptimizer::OnActivateContext)
{
    m_WideFrustum.resize(kFrustumPlaneCount);
    // An emitter that does not exist yet is passed over, and nothing here connects to it later.
    if (Camera* camera = Camera::GetSingletonInstance())
        camera->SignalFrustumPlanesChanged.Connect(m_FrustumSlot);
    if (Engine* engine = Engine::GetSingletonInstanceFast())
        engine->SignalDoFrame.Connect(m_FrameSlot, kFrameLevel);
    if (ResourceManager* manager = ResourceManager::GetSingletonInstanceFast())
        manager->GetActivatedSignal().Connect(m_ContextSlot);
}

PanelOptimizer::~PanelOptimizer()
{
    m_FrameSlot.Disconnect();
    m_FrustumSlot.Disconnect();
    m_ContextSlot.Disconnect();
}

void PanelOptimizer::OnRemove(PanelResource* panel)
{
    std::erase(m_Panels, panel);
    // The cache is keyed by address, so the entry has to go with the panel or it would stay behind
    // under a dead pointer.
    m_Cullings.erase(panel);
}

void PanelOptimizer::OnRemove(Video* video)
{
    std::erase(m_Videos, video);
}

uint32_t PanelOptimizer::OnDataRate()
{
    oxa::ScopedLock guard(m_Lock);
    uint32_t rate = 0;
    for (const Video* video : m_Videos) {
        // With two videos playing at rates of 300 and 200 and a paused one at 400, the result is
        // 500.
        if (video->Playing() && !video->Paused() && video->Decompressiontype() <= 1)
            rate += video->Codec().DataRate();
    }
    return rate;
}

void PanelOptimizer::OnFrustumPlanesChanged()
{
    Camera* camera = Camera::GetSingletonInstance();
    if (!camera)
        return;
    // The wide planes are computed from both the transformation matrix and the wide frustum, so
    // each is brought up to date before it is read.
    if (camera->IsTransformationMatrixDirty())
        camera->BuildTransformationMatrix();
    if (camera->IsFrustumDirty())
        camera->RefreshFrustum();
    Camera::BuildTransformedFrustumPlanes(m_WideFrustum, kWideFactor, camera->GetWideFrustum(),
                                          camera->GetTransformationMatrix());
}

void PanelOptimizer::OnDoFrame(uint32_t, uint32_t)
{
    UpdateFrustum();
}

void PanelOptimizer::OnActivateContext(uint32_t, uint32_t, uint32_t)
{
    UpdateFrustum();
}

void PanelOptimizer::UpdateFrustum()
{
    // A panel may leave the list while it hears its state: walk a copy. The
    // frames' walks share one, kept between them; a walk started while one
    // runs (a panel's listener activating a context) makes its own.
    PanelList nested;
    // The destructor ends the walk even when a listener throws. Clearing the shared list keeps its
    // memory for the next frame.
    const struct Walk {
        PanelOptimizer& optimizer;
        const bool outermost;
        ~Walk()
        {
            if (!outermost)
                return;
            optimizer.m_Walking = false;
            optimizer.m_Walk.clear();
        }
    } walk{*this, !m_Walking};
    // Set after the guard is made, because the guard reads the old value to learn whether this
    // walk is the outermost.
    m_Walking = true;
    PanelList& panels = walk.outermost ? m_Walk : nested;
    panels.assign(m_Panels.begin(), m_Panels.end());
    for (PanelResource* panel : panels)
        SendFrustumState(panel);
}

void PanelOptimizer::SendFrustumState(PanelResource* panel)
{
    panel->FrustumState(State(panel));
}

FrustumState::EType PanelOptimizer::State(PanelResource* panel)
{
    // Follows the plane down to the first render task of its first level of detail. A link missing
    // on the way counts as outside.
    nevra::Node* plane = panel->GetPlaneNode();
    nevra::Object* object = plane ? plane->GetObject() : nullptr;
    nevra::GeometricInstance* instance = object ? object->GetGeometricInstance() : nullptr;
    nevra::GeometricInstanceLOD* lod = instance && instance->GetNumberOfLOD() > 0 ? instance->GetLOD(0) : nullptr;
    oxa::BoundingVolume* volume =
        lod && lod->GetNumberOfRenderTask() > 0 ? lod->GetTransformedPrimitiveBoundingVolume(0) : nullptr;
    if (!volume)
        return FrustumState::OUTSIDE;
    Camera* camera = Camera::GetSingletonInstance();
    if (camera->AreFrustumPlanesDirty())
        camera->RefreshFrustumPlanes();
    // The test only reads the planes.
    auto& view = const_cast<oxa::Frustum&>(camera->GetFrustumPlanesInWorldSpace());
    // Only a box has a centre, axes and extents to compare with the last ones, so other volumes
    // are culled again on each call.
    const auto* box = dynamic_cast<const oxa::OrientedBox3D*>(volume);
    if (!box)
        return Cull(*volume, view, m_WideFrustum);
    // Has to come before the cached answer is looked at, because it may raise the generation that
    // answer is compared with.
    CheckPlanes(view);
    const Box bits{box->Center(), {box->Axis(0), box->Axis(1), box->Axis(2)}, box->Extents()};
    Culling& culling = m_Cullings[panel];
    if (culling.planesGeneration != m_PlanesGeneration || !SameBits(culling.box, bits)) {
        culling.box = bits;
        culling.planesGeneration = m_PlanesGeneration;
        culling.state = Cull(*volume, view, m_WideFrustum);
    }
    return culling.state;
}

void PanelOptimizer::CheckPlanes(const oxa::Frustum& view)
{
    // Generation 0 is never current: a new answer is always found once.
    if (m_PlanesGeneration != 0 && SamePlanes(view, m_CulledView) && SamePlanes(m_WideFrustum, m_CulledWide))
        return;
    // Raising the one number outdates the cached answers of all panels at once, without touching
    // the map.
    m_CulledView.assign(view.begin(), view.end());
    m_CulledWide.assign(m_WideFrustum.begin(), m_WideFrustum.end());
    ++m_PlanesGeneration;
}

FrustumState::EType PanelOptimizer::Cull(oxa::BoundingVolume& volume, oxa::Frustum& view, oxa::Frustum& wide)
{
    uint32_t planes = 0;
    const bool culled = volume.IsCulled(view, planes);
    const bool wideCulled = volume.IsCulled(wide, planes);
    if (culled && wideCulled)
        return FrustumState::OUTSIDE;
    // Exactly one of the two frustums culls the volume here. A panel just beyond the edge of the
    // view but still within the wide frustum is the usual case.
    if (culled || wideCulled)
        return FrustumState::NEAR;
    return FrustumState::INSIDE;
}

} // namespace tavik
