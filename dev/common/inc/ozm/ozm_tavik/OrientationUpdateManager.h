#pragma once

#include <base/AllocationOperators.h>

namespace tavik {

// The per-frame driver of the player's view changes that are not direct
// camera settings. Here: the inertia level, the rate (per second) at which
// the velocity of an inertial turn decays; the player controls set it when
// they activate.
class COrientationUpdateManager {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    static COrientationUpdateManager* GetSingletonInstance();
    static COrientationUpdateManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    // Destroys the manager (exit, tests); the next GetSingletonInstance makes
    // a fresh one.
    static void DestroySingletonInstance();

    COrientationUpdateManager(const COrientationUpdateManager&) = delete;
    COrientationUpdateManager& operator=(const COrientationUpdateManager&) = delete;

    float GetInertiaLevel() const { return m_InertiaLevel; }
    void SetInertiaLevel(float level) { m_InertiaLevel = level; }

private:
    COrientationUpdateManager() = default;
    ~COrientationUpdateManager() = default;

    static COrientationUpdateManager* ms_SingletonInstance;

    float m_InertiaLevel = 0.0f;
};

} // namespace tavik
