#pragma once

#include <ozm_tavik/Cursor.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InterpolatorLinear.h>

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
// It owns the cursors installed in its two slots (the hand and the target
// sprite) and hands them the position and the camera matrix once a frame.
//
// Main thread only; only the singleton's creation takes the global lock.
class CCursorManager {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    using GrabRailSignal = oxa::Signal<oxa::DescArg1<void, Resource*>, 1>;
    using PositionSignal = oxa::Signal<oxa::DescArg1<void, oxa::Vector2&>, 1>;

    enum CursorType : uint32_t { CURSOR_3D = 0, CURSOR_TARGET_SPRITE = 1 };
    static constexpr uint32_t kCursorTypeCount = 2;
    // The shortest smooth move, in milliseconds.
    static constexpr float kMinimumMoveDuration = 300.0f;

    static CCursorManager* GetSingletonInstance();
    static CCursorManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    // Destroys the manager (exit, tests); the next GetSingletonInstance makes
    // a fresh one.
    static void DestroySingletonInstance();

    CCursorManager(const CCursorManager&) = delete;
    CCursorManager& operator=(const CCursorManager&) = delete;

    // The render module's device steps: nothing to set up; DeInit destroys
    // both cursors and stops a smooth move.
    void Init() {}
    void DeInit();
    void Reset() { DeInit(); }

    // The manager takes the cursor; one already in the slot is destroyed (a
    // removed sprite leaves the screen at once). Setting the cursor a slot
    // already holds keeps it.
    void SetCursor(CCursor* cursor, CursorType type);
    void RemoveCursor(CursorType type) { SetCursor(nullptr, type); }
    CCursor* GetCursor(CursorType type) const { return type < kCursorTypeCount ? m_cursors[type] : nullptr; }

    const oxa::Vector2& GetPosition() const { return m_position; }
    // Stores the position held inside the region (x first, then y; the
    // minimum is tested first) and emits the position signal with it.
    void SetPosition(const oxa::Vector2& position);
    // The centre of the wide viewport, where the panorama's middle is.
    void SetPositionCenter() { SetPosition(GetCenterInFullViewport()); }
    bool IsCursorCentered();
    // Not checked: a minimum above its maximum holds every value outside
    // them at the bound it passed.
    void SetRegion(float minY, float minX, float maxY, float maxX);
    const float* GetRegion() const { return m_region; }

    // Moves the cursor in a straight line to `target` at `speed`
    // full-viewport units per second, every step through SetPosition. Answers
    // the move's duration in milliseconds: never below the minimum, which a
    // speed of 0 or below also gives.
    float MoveCursorToPoint(const oxa::Vector2& target, float speed);
    float MoveCursorToCenter(float speed) { return MoveCursorToPoint(GetCenterInFullViewport(), speed); }
    // Stops a smooth move where it is.
    void CleanUpMoveToPoint() { m_moveToPointInterpolator.Stop(); }
    bool IsMovingToPoint() const { return m_moveToPointInterpolator.Playing(); }

    // The unit world direction from the origin through the cursor's point on
    // the wide camera's near plane.
    oxa::Vector3 GetLookAtVector();
    // The up direction of the view plane at the cursor: perpendicular to the
    // look-at vector, in the vertical plane through it.
    oxa::Vector3 GetLookAtUpVector();

    // Turning it on pins the cursor to the world direction under it now: each
    // frame then puts the cursor where that direction is seen.
    void Fix3DPosition(bool fixed);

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

    // These act on the hand; without one they do nothing (the side then
    // answers the right hand).
    void Cursor3DSetSide(CCursor3D::eHandSide side);
    CCursor3D::eHandSide Cursor3DGetSide() const;
    void Cursor3DSetBlendColor(float red, float green, float blue);
    void SetAdjustForSpeed(bool adjust);

    // At the front of the engine frame's level 5: pins the cursor to its 3D
    // direction, then, while the cursor renderer shows the hand, places the
    // cursors.
    void OnDoFrame(uint32_t elapsedMs, uint32_t frame);
    void OnMoveValueChanged(Resource* sender, ozm_base::Any& value);
    void OnMoveFinished(Resource* sender);

private:
    using ValueSlot = Interpolator::ValueSignal::Descriptor::FunctionMember<CCursorManager>;
    using FinishedSlot = Interpolator::FinishedSignal::Descriptor::FunctionMember<CCursorManager>;
    using FrameSlot = Engine::DoFrameSignalType::Descriptor::FunctionMember<CCursorManager>;
    static constexpr uint32_t kFrameLevel = 5;

    CCursorManager();
    ~CCursorManager();

    CCursor3D* GetCursor3D() const;
    oxa::Vector2 GetCenterInFullViewport();
    void UpdatePosition(float dt);
    void UpdateFixed3D(float dt);

    static CCursorManager* ms_SingletonInstance;

    ValueSlot m_valueSlot;
    FinishedSlot m_finishedSlot;
    FrameSlot m_frameSlot;
    GrabRailSignal m_sigGrabRail;
    PositionSignal m_sigPositionChanged;
    CCursor* m_cursors[kCursorTypeCount] = {nullptr, nullptr};
    oxa::Vector2 m_position{0.5f, 0.5f};
    bool m_fixed3D = false;
    oxa::Vector3 m_fix3DVector{0.0f, 1.0f, 0.0f};
    InterpolatorLinear<oxa::Vector2> m_moveToPointInterpolator;
    // Minimum y, minimum x, maximum y, maximum x.
    float m_region[4] = {0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace tavik
