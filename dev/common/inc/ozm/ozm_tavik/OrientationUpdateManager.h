#pragma once

#include <ozm_tavik/Engine.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/Signal.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cstdint>
#include <map>
#include <memory>

namespace tavik {

class COrientationModifier;
class COrientationModifierLookAt;

// The per-frame driver of the player's view changes that are not direct
// camera settings. Once per engine frame it runs the active orientation
// modifiers, turns velocity impulses into a smoothly decaying inertial move,
// turns vibration offsets into relative shakes and spreads cursor moves over
// three frames. It does not turn the camera itself: the player controls
// apply what its signals carry (x a yaw change, y a pitch change).
class COrientationUpdateManager {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    using MoveSignal = oxa::Signal<oxa::DescArg1<void, const oxa::Vector2&>, 1>;
    using NameSignal = oxa::Signal<oxa::DescArg1<void, const oxa::BasicString&>, 1>;

    // No modifier ever gets this tag.
    static constexpr uint32_t ms_InvalidModifierTag = 0;
    // The engine frame level the manager runs at.
    static constexpr uint32_t kFrameLevel = 5;

    // The inertial move of the frame.
    MoveSignal SignalMove;
    // The change of the vibration offset since the previous frame.
    MoveSignal SignalVibrationMove;
    // The name of a look-at being added.
    NameSignal SignalStartOfLookAt;
    // The smoothed cursor move of the frame.
    MoveSignal SignalCursorSmoothMove;

    static COrientationUpdateManager* GetSingletonInstance();
    static COrientationUpdateManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    // Destroys the manager (exit, tests); the next GetSingletonInstance makes
    // a fresh one.
    static void DestroySingletonInstance();

    COrientationUpdateManager(const COrientationUpdateManager&) = delete;
    COrientationUpdateManager& operator=(const COrientationUpdateManager&) = delete;

    // Takes ownership and returns the modifier's new tag; modifiers run in
    // ascending tag order.
    uint32_t AddModifier(COrientationModifier* modifier);
    // Announces the look-at's name on SignalStartOfLookAt, then AddModifier.
    uint32_t AddLookAtModifier(COrientationModifierLookAt* modifier);
    // Deletes the modifier; false when no modifier has that tag.
    bool RemoveModifier(uint32_t tag);
    COrientationModifier* GetModifier(uint32_t tag) const;
    // While paused no modifier runs; inertia, vibration and cursor smoothing
    // go on.
    void PauseAllModifiers() { m_ModifiersPaused = true; }
    void ResumeAllModifiers() { m_ModifiersPaused = false; }
    bool AreModifiersPaused() const { return m_ModifiersPaused; }

    // A velocity impulse: the decay restarts from the summed velocity.
    void AddVelocity(const oxa::Vector3& velocity);
    // A force for this frame; the inertial motion does not use it.
    void AddForce(const oxa::Vector3& force) { m_Force += force; }
    // Adds to this frame's vibration offset.
    void AddVibration(const oxa::Vector3& offset) { m_VibrationOffset += offset; }
    // Spreads (x, y) over the next three frames: 5/9, 1/3, then 1/9.
    void AddCursorMove(const oxa::Vector3& move);
    void GetVelocity(oxa::Vector3& out) const { out = m_Velocity; }

    float GetInertiaLevel() const { return m_InertiaLevel; }
    void SetInertiaLevel(float level) { m_InertiaLevel = level; }

    // Deletes every modifier and clears the motion, the vibration and the
    // cursor ring; the inertia level, the next tag, the pause and the ring
    // position stay.
    void Reset();

    // One frame step (ms); the frame number is not used.
    void OnDoFrame(uint32_t milliseconds, uint32_t frame);

private:
    using FrameSlot = Engine::DoFrameSignalType::Descriptor::FunctionMember<COrientationUpdateManager>;
    using ModifierMap = std::map<uint32_t, std::unique_ptr<COrientationModifier>>;

    static constexpr uint32_t kRingSize = 3;

    COrientationUpdateManager();
    ~COrientationUpdateManager();

    void Clear() { m_VibrationOffset = oxa::Vector3(0.0f, 0.0f, 0.0f); }
    void ApplyAllModifiers(float dt);
    oxa::Vector3 ComputeMoveVector(float dt);
    void ResetRingWeights();

    static COrientationUpdateManager* ms_SingletonInstance;

    float m_ImpulseTime = 0.0f;
    oxa::Vector3 m_ImpulseVelocity{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_PreviousDisplacement{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_Velocity{0.0f, 0.0f, 0.0f};
    float m_InertiaLevel = 0.0f;
    oxa::Vector3 m_VibrationOffset{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_PreviousVibrationOffset{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_Force{0.0f, 0.0f, 0.0f};
    ModifierMap m_Modifiers;
    uint32_t m_NextTag = 1;
    bool m_ModifiersPaused = false;
    oxa::Vector2 m_CursorRing[kRingSize];
    float m_RingWeights[kRingSize] = {};
    uint32_t m_RingIndex = 0;
    // The modifier whose Apply runs, and whether it was taken out of the map
    // meanwhile (by a listener of a signal it emits): it is deleted once its
    // Apply has returned, never under its own feet.
    COrientationModifier* m_Running = nullptr;
    std::unique_ptr<COrientationModifier> m_RemovedWhileRunning;
    FrameSlot m_FrameSlot;
};

} // namespace tavik
