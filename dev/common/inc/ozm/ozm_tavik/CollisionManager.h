#pragma once

#include <ozm_base/CStringUtil.h>

#include <base/DescArg.h>
#include <base/Signal.h>
#include <base/Vector2.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace nevra {
class NodeVisitorIntersectSegmentWithGeometricInstance;
}

namespace tavik {

class GeometryResource;
class Resource;

// The picking service. Geometries that can be hovered and clicked register
// while their collision events are on (and they are active and not paused).
// Once a frame the manager casts the ray under the cursor through every
// registered geometry, keeps those it meets with their squared distance and
// tells them when the cursor enters and leaves them; a click is offered to
// the hit geometries by priority, then distance, until one stops it.
//
// The manager keeps raw pointers: a geometry that unregisters (or is
// destroyed, which unregisters it) is dropped from everything the manager
// holds. While notifications or a click are being delivered its place is
// only emptied, so the lists being walked keep their length; it is taken
// out when the delivery ends.
class CCollisionManager {
public:
    using ActionMissSignal = oxa::Signal<oxa::DescArg0<void>, 1>;
    using EndOfEnterLeaveEventsSignal = oxa::Signal<oxa::DescArg0<void>, 1>;
    // (the geometry offered the click, the delivery's handled value so far,
    // stop)
    using GeometryResourceClickSignal = oxa::Signal<oxa::DescArg3<void, Resource*, bool, bool>, 1>;

    // A click was offered and no geometry handled it.
    ActionMissSignal m_SignalActionMiss;
    // After a frame's enter and leave notifications.
    EndOfEnterLeaveEventsSignal m_SignalEndOfEnterLeaveEvents;
    // Once for each geometry offered a click.
    GeometryResourceClickSignal m_SignalGeometryResourceClick;

    static CCollisionManager* CreateSingletonInstance();
    static CCollisionManager* GetSingletonInstance() { return CreateSingletonInstance(); }
    static CCollisionManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    // Class-wide state goes with it (tests start from a fresh manager).
    static void DestroySingletonInstance();

    CCollisionManager(const CCollisionManager&) = delete;
    CCollisionManager& operator=(const CCollisionManager&) = delete;

    // Adding a registered geometry again changes nothing.
    void Register(GeometryResource* geometry);
    // Drops the geometry from the registered set, the set put aside by
    // DisableAndBackup and the current intersections; no leave
    // notification is sent.
    void Unregister(GeometryResource* geometry);
    bool IsRegistered(const GeometryResource* geometry) const;
    uint32_t GetRegisteredCount() const { return static_cast<uint32_t>(m_Registered.size()); }

    // Empties the current intersections and the registered set, without
    // notifications; asked during a delivery, it waits for the delivery's
    // end. The set put aside by DisableAndBackup stays.
    void Clear();
    // The cursor leaves every hovered geometry; the registered set is put
    // aside and emptied.
    void DisableAndBackup();
    // The set put aside becomes the registered set again.
    void EnableBackup();

    // Offers a click to the geometries under the cursor; whether any of
    // them handled it. A cursor moved since the frame's test (a move and a
    // press that came in one frame) is tested again first: the click acts
    // where the cursor is.
    bool ProcessMouseClick();
    // Appends the full path names of the geometries under the cursor, in
    // the order a click would reach them.
    void GetCurrentIntersections(ozm_base::StringList& names) const;

    // Makes the next frame emit m_SignalEndOfEnterLeaveEvents even when
    // nothing enters or leaves (a geometry that left the cursor outside
    // the frame's test asks for it).
    void SetSignaling(bool signaling) { m_SignalingRequested = signaling; }
    bool IsSignalingRequested() const { return m_SignalingRequested; }
    // True while notifications or a click are being delivered.
    bool GetSignaling() const { return m_Signaling; }

    // The frame's test; connected to the engine's per-frame signal at
    // kFrameLevel from construction. Neither argument is used.
    void OnDoFrame(uint32_t timeStep, uint32_t frameNumber);
    static constexpr uint32_t kFrameLevel = 5;

private:
    using FrameSlot = oxa::DescArg2<void, uint32_t, uint32_t>::FunctionMember<CCollisionManager>;
    using GeometrySet = std::set<GeometryResource*>;
    using GeometryList = std::vector<GeometryResource*>;

    // Counts nested deliveries; removals wait while one runs.
    class Delivery;

    CCollisionManager();
    ~CCollisionManager();

    // Priority (smaller first), then squared distance (nearer first);
    // emptied places last.
    static void SortByClickOrder(GeometryList& list);
    // Takes the emptied places out once no delivery runs, and carries out
    // a Clear asked meanwhile.
    void EndDelivery();
    void ClearNow();
    // Empties the geometry's places in, or takes it out of, a list.
    void Drop(GeometryList& list, const GeometryResource* geometry) const;

    static CCollisionManager* ms_SingletonInstance;

    GeometrySet m_Registered;  // not owned
    GeometrySet m_Backup;      // not owned
    GeometryList m_Intersections;
    // The frame's notifications, kept here while they are delivered.
    GeometryList m_Entered;
    GeometryList m_Left;
    // The frame's ray caster, kept so that its buffers are not made again
    // every frame; it holds no camera and no hit between frames.
    std::unique_ptr<nevra::NodeVisitorIntersectSegmentWithGeometricInstance> m_RayVisitor;
    FrameSlot m_FrameSlot;
    bool m_Signaling = false;
    bool m_SignalingRequested = false;
    bool m_ClearPending = false;
    uint32_t m_DeliveryDepth = 0;
    // Where the cursor was at the last test, if there was one.
    bool m_Tested = false;
    oxa::Vector2 m_TestedCursor{0.0f, 0.0f};
};

} // namespace tavik
