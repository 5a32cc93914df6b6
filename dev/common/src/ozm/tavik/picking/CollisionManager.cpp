#include <ozm_tavik/CollisionManager.h>

#include "core/ResettableSingleton.h"
#include "picking/CollisionManagerExactTest.h"

#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/PanelResource.h>

#include <nevra/GeometricInstance.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorIntersectSegmentWithGeometricInstance.h>

#include <base/Line3D.h>

#include <algorithm>

namespace tavik {

namespace {

constexpr size_t kReservedIntersections = 30;

// A hidden panel cannot be picked; other geometries are tested whether
// shown or not (hotspots are invisible by design).
bool IsPickable(const GeometryResource& geometry)
{
    return geometry.IsVisible() || !geometry.IsInstanceOf(PanelResource::GetStaticType());
}

// Where the cursor is, when there is a cursor manager.
bool CursorPosition(oxa::Vector2& position)
{
    const CCursorManager* cursors = CCursorManager::GetSingletonInstanceFast();
    if (!cursors)
        return false;
    position = cursors->GetPosition();
    return true;
}

} // namespace

// While one lives the manager is delivering: removals only empty places.
class CCollisionManager::Delivery {
public:
    explicit Delivery(CCollisionManager& manager) : m_Manager(manager) { ++m_Manager.m_DeliveryDepth; }
    ~Delivery()
    {
        --m_Manager.m_DeliveryDepth;
        m_Manager.EndDelivery();
    }
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

private:
    CCollisionManager& m_Manager;
};

CCollisionManager* CCollisionManager::ms_SingletonInstance = nullptr;

CCollisionManager* CCollisionManager::CreateSingletonInstance()
{
    if (ms_SingletonInstance)
        return ms_SingletonInstance;
    // The engine's shutdown destroys the manager; a program that never runs
    // it (or that asks for the manager again afterwards) has it destroyed at
    // exit, while the allocators its ray visitor came from still live.
    return CreateResettableSingleton(ms_SingletonInstance, &DestroySingletonInstance,
                                     [] { return new CCollisionManager(); });
}

void CCollisionManager::DestroySingletonInstance()
{
    CCollisionManager* instance = ms_SingletonInstance;
    ms_SingletonInstance = nullptr;
    delete instance;
}

CCollisionManager::CCollisionManager()
    : m_RayVisitor(std::make_unique<nevra::NodeVisitorIntersectSegmentWithGeometricInstance>()),
      m_FrameSlot(this, &CCollisionManager::OnDoFrame)
{
    m_Intersections.reserve(kReservedIntersections);
    Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot, kFrameLevel);
}

CCollisionManager::~CCollisionManager()
{
    Clear();
    m_FrameSlot.Disconnect();
    m_Registered.clear();
    m_Backup.clear();
    m_Intersections.clear();
}

void CCollisionManager::Register(GeometryResource* geometry)
{
    if (geometry)
        m_Registered.insert(geometry);
}

void CCollisionManager::Unregister(GeometryResource* geometry)
{
    if (!geometry)
        return;
    m_Registered.erase(geometry);
    // A geometry put aside would come back with EnableBackup, perhaps after
    // it is gone.
    m_Backup.erase(geometry);
    Drop(m_Intersections, geometry);
    Drop(m_Entered, geometry);
    Drop(m_Left, geometry);
}

bool CCollisionManager::IsRegistered(const GeometryResource* geometry) const
{
    return m_Registered.count(const_cast<GeometryResource*>(geometry)) != 0;
}

void CCollisionManager::Drop(GeometryList& list, const GeometryResource* geometry) const
{
    if (m_DeliveryDepth > 0)
        std::replace(list.begin(), list.end(), const_cast<GeometryResource*>(geometry),
                     static_cast<GeometryResource*>(nullptr));
    else
        list.erase(std::remove(list.begin(), list.end(), geometry), list.end());
}

void CCollisionManager::EndDelivery()
{
    if (m_DeliveryDepth > 0)
        return;
    // Also after a handler threw: the delivery is over either way.
    m_Signaling = false;
    const auto emptied = [](const GeometryResource* geometry) { return geometry == nullptr; };
    m_Intersections.erase(std::remove_if(m_Intersections.begin(), m_Intersections.end(), emptied),
                          m_Intersections.end());
    m_Entered.clear();
    m_Left.clear();
    if (m_ClearPending)
        ClearNow();
}

void CCollisionManager::Clear()
{
    if (m_Signaling || m_DeliveryDepth > 0) {
        m_ClearPending = true;
        return;
    }
    ClearNow();
}

void CCollisionManager::ClearNow()
{
    m_Intersections.clear();
    m_Registered.clear();
    m_ClearPending = false;
}

void CCollisionManager::DisableAndBackup()
{
    // A leave handler may unregister (or destroy) other geometries: walk a
    // copy, and skip what left the set meanwhile.
    const GeometryList registered(m_Registered.begin(), m_Registered.end());
    for (GeometryResource* geometry : registered) {
        if (IsRegistered(geometry) && geometry->IsIntersected()) {
            geometry->CursorLeave();
            if (IsRegistered(geometry))
                geometry->IsIntersected(false);
        }
    }
    m_Backup = std::move(m_Registered);
    m_Registered.clear();
}

void CCollisionManager::EnableBackup()
{
    m_Registered = std::move(m_Backup);
    m_Backup.clear();
}

void CCollisionManager::SortByClickOrder(GeometryList& list)
{
    std::sort(list.begin(), list.end(), [](const GeometryResource* a, const GeometryResource* b) {
        if (!a || !b)
            return a != nullptr && b == nullptr;
        if (a->GetCollisionPriority() != b->GetCollisionPriority())
            return a->GetCollisionPriority() < b->GetCollisionPriority();
        return a->CollisionSquaredDistance() < b->CollisionSquaredDistance();
    });
}

bool CCollisionManager::ProcessMouseClick()
{
    oxa::Vector2 cursor;
    if (m_DeliveryDepth == 0 && m_Tested && CursorPosition(cursor) &&
        (cursor.x != m_TestedCursor.x || cursor.y != m_TestedCursor.y))
        OnDoFrame(0, 0);
    SortByClickOrder(m_Intersections);
    bool handled = false;
    bool stop = false;
    {
        const Delivery delivery(*this);
        m_Signaling = true;
        // The length is read again after each geometry.
        for (size_t i = 0; i < m_Intersections.size() && !stop; ++i) {
            GeometryResource* geometry = m_Intersections[i];
            if (!geometry)
                continue;
            // A sound hotspot plays only when it is the first under the cursor.
            if (geometry->GetCollisionIsSound() && i != 0)
                continue;
            bool own = false;
            geometry->CursorClick(own, stop);
            if (own)
                handled = true;
            m_SignalGeometryResourceClick.Emit(geometry, handled, stop);
        }
        m_Signaling = false;
    }
    if (!handled)
        m_SignalActionMiss.Emit();
    return handled;
}

void CCollisionManager::GetCurrentIntersections(ozm_base::StringList& names) const
{
    GeometryList ordered(m_Intersections);
    SortByClickOrder(ordered);
    for (const GeometryResource* geometry : ordered) {
        if (!geometry)
            continue;
        oxa::BasicString name;
        geometry->GetFullPathName(name);
        names.push_back(name);
    }
}

void CCollisionManager::OnDoFrame(uint32_t, uint32_t)
{
    OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
    nevra::NodeVisitorIntersectSegmentWithGeometricInstance& visitor = *m_RayVisitor;
    // Lets go of the camera and of the last hits when the test ends, however
    // it ends, as a visitor of the frame's own would.
    const struct Release {
        nevra::NodeVisitorIntersectSegmentWithGeometricInstance& visitor;
        ~Release()
        {
            visitor.ClearIntersections();
            visitor.SetCamera(static_cast<nevra::Camera*>(nullptr));
        }
    } release{visitor};
    oxa::Segment3D ray(oxa::Vector3(0.0f, 0.0f, 0.0f), oxa::Vector3(0.0f, 0.0f, 0.0f));
    bool hasRay = false;
    if (module) {
        module->UpdateCamera();
        visitor.SetCamera(module->GetCameraWide());
        hasRay = module->CreateRayFromCursorPosition(ray);
        visitor.SetSegment(ray);
    }
    m_Tested = CursorPosition(m_TestedCursor);

    m_Intersections.clear();
    m_Entered.clear();
    m_Left.clear();
    for (GeometryResource* geometry : m_Registered) {
        bool hit = false;
        nevra::Node* node = geometry->GetNode();
        if (hasRay && node && IsPickable(*geometry)) {
            visitor.ClearIntersections();
            node->Accept(&visitor);
            hit = visitor.GetNumberOfIntersections() > 0;
            if (hit && geometry->GetCollisionPrecision() != GeometryResource::COLLISION_PRECISION_BOUNDING_VOLUME) {
                CollisionExactTestVisitor exact(*geometry, ray);
                node->Accept(&exact);
                hit = exact.IsHit();
            }
        }
        if (hit) {
            if (!geometry->IsIntersected())
                m_Entered.push_back(geometry);
            geometry->IsIntersected(true);
            visitor.SortIntersections();
            geometry->CollisionSquaredDistance(visitor.GetIntersection(0).m_squaredDistance);
            m_Intersections.push_back(geometry);
        } else {
            if (geometry->IsIntersected())
                m_Left.push_back(geometry);
            geometry->IsIntersected(false);
        }
    }

    {
        const Delivery delivery(*this);
        // The lists are walked by index: a handler may empty places in them.
        if (!m_Entered.empty()) {
            m_Signaling = true;
            for (size_t i = 0; i < m_Entered.size(); ++i) {
                if (GeometryResource* geometry = m_Entered[i])
                    geometry->CursorEnter();
            }
        }
        if (!m_Left.empty()) {
            m_Signaling = true;
            for (size_t i = 0; i < m_Left.size(); ++i) {
                if (GeometryResource* geometry = m_Left[i])
                    geometry->CursorLeave();
            }
        }
        if (m_Signaling || m_SignalingRequested) {
            m_SignalEndOfEnterLeaveEvents.Emit();
            m_Signaling = false;
            m_SignalingRequested = false;
        }
    }
}

} // namespace tavik
