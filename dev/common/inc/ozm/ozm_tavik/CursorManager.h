#pragma once

#include <base/AllocationOperators.h>
#include <base/DescArg.h>
#include <base/Signal.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

namespace tavik {

class RailResource;
class Resource;

// Owner of the cursor position, in full-viewport coordinates: (0, 0) and
// (1, 1) are opposite corners of the whole screen, (0.5, 0.5) its middle.
// The position is held inside a region (the whole screen unless set), and
// every SetPosition announces the held position. The manager also turns the
// position into the world direction under the cursor, keeps the 3D
// direction the cursor may be pinned to, and lets rails grab the cursor.
//
// Main thread only; only the singleton's creation takes the global lock.
class CCursorManager {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    using GrabRailSignal = oxa::Signal<oxa::DescArg1<void, Resource*>, 1>;
    using PositionSignal = oxa::Signal<oxa::DescArg1<void, oxa::Vector2&>, 1>;

    static CCursorManager* GetSingletonInstance();
    static CCursorManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    // Destroys the manager (exit, tests); the next GetSingletonInstance makes
    // a fresh one.
    static void DestroySingletonInstance();

    CCursorManager(const CCursorManager&) = delete;
    CCursorManager& operator=(const CCursorManager&) = delete;

    // The render module's device steps: nothing to set up; DeInit lets go of
    // what the cursors hold.
    void Init() {}
    void DeInit();

    const oxa::Vector2& GetPosition() const { return m_position; }
    // Stores the position held inside the region (x first, then y; the
    // minimum is tested first) and emits the position signal with it.
    void SetPosition(const oxa::Vector2& position);

    // The unit world direction from the origin through the cursor's point on
    // the wide camera's near plane.
    oxa::Vector3 GetLookAtVector();

    bool IsFixed3D() const { return m_fixed3D; }
    const oxa::Vector3& GetFix3DVector() const { return m_fix3DVector; }
    void SetFix3DVector(const oxa::Vector3& direction) { m_fix3DVector = direction; }

    // Lets the rail grab the cursor (RailResource::Grab with `grab`), then
    // emits the grab-rail signal with the rail, whether it is grabbed or
    // released.
    void GrabRail(RailResource* rail, bool grab);
    // A grab announced for a resource that is no rail: only the signal.
    template <class Other>
    void GrabRail(Other* resource, bool)
    {
        m_sigGrabRail.Emit(resource);
    }

    GrabRailSignal& GetSignalGrabRail() { return m_sigGrabRail; }
    PositionSignal& GetSignalPositionChanged() { return m_sigPositionChanged; }

private:
    CCursorManager() = default;
    ~CCursorManager() = default;

    static CCursorManager* ms_SingletonInstance;

    GrabRailSignal m_sigGrabRail;
    PositionSignal m_sigPositionChanged;
    oxa::Vector2 m_position{0.5f, 0.5f};
    bool m_fixed3D = false;
    oxa::Vector3 m_fix3DVector{0.0f, 1.0f, 0.0f};
    // Minimum y, minimum x, maximum y, maximum x.
    float m_region[4] = {0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace tavik
