#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_base/Any.h>

#include <cstdint>

namespace tavik {
class Resource;
struct MouseEvent;
} // namespace tavik

namespace ai {

// A node seen through a telescope. While it is active the camera takes the
// telescope's pitch and yaw limits, inertia and free-look sensitivity, the
// hand fades out, and a click of the left button zooms in or back out by
// one of two field-of-view interpolators; the right button leaves to the
// configured node. Deactivation gives the camera its settings back (not its
// orientation). Nodes with a telescope derive from it and call its
// activation, deactivation and reading from their own.
class w2_telescope : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsZoomed() const { return m_zoomed; }

private:
    void OnMouse(const tavik::MouseEvent& event);
    void OnZoomInValueChanged(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnZoomOutValueChanged(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnZoomFinished(tavik::Resource* interpolator);

    ResPtr m_fovinterpolator;
    ResPtr m_fovinterpolatorR;
    bool m_zoomed = false;
    float m_savedMinPitch = 0.0f;
    float m_savedMaxPitch = 0.0f;
    float m_savedStartYaw = 0.0f;
    float m_savedEndYaw = 0.0f;
    float m_savedFOV = 0.0f;
    float m_savedInertia = 0.0f;
    float m_savedMouseSensitivity = 0.0f;
    float m_MinPitch = -13.0f;
    float m_MaxPitch = 10.0f;
    float m_MinYaw = 337.0f;
    float m_MaxYaw = 22.0f;
    float m_InitialYaw = 337.0f;
    float m_InitialPitch = 22.0f;
    // Read and kept; nothing uses them.
    float m_MinFOV = 50.0f;
    float m_MaxFOV = 90.0f;
    float m_Inertia = 8.0f;
    float m_MouseSensitivity = 0.3f;
    // Read and kept; nothing uses them.
    float m_shakeAmplitude = 50.0f;
    float m_shakeFrequency = 90.0f;
    float m_shakeTheta = 8.0f;
    float m_shakeChaos = 0.3f;
    uint8_t m_world = 2;
    uint8_t m_zone = 3;
    uint8_t m_node = 71;
};

} // namespace ai
