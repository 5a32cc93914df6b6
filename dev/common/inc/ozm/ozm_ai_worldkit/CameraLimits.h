#pragma once

namespace ai {

// The node camera's limits (start and end yaw, minimum and maximum pitch) as
// a node found them, to give back what it changed. Restoring gives back only
// limits that were saved, once: a node left without having been entered, or
// restored twice, leaves the camera as it is.
class CameraLimits {
public:
    void Save();
    // True when saved limits were given back.
    bool Restore();
    bool IsSaved() const { return m_Saved; }
    void Forget() { m_Saved = false; }

    float GetStartYaw() const { return m_StartYaw; }
    float GetEndYaw() const { return m_EndYaw; }
    float GetMinPitch() const { return m_MinPitch; }
    float GetMaxPitch() const { return m_MaxPitch; }

private:
    float m_StartYaw = 0.0f;
    float m_EndYaw = 360.0f;
    float m_MinPitch = -90.0f;
    float m_MaxPitch = 90.0f;
    bool m_Saved = false;
};

} // namespace ai
