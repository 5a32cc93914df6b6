#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_base/Any.h>

#include <base/ContainerAllocator.h>
#include <base/Vector3.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Shows a geometry only when the player looks toward a direction: each frame
// the angle between the camera's direction and the target's becomes a
// target alpha, which the geometry's alpha eases toward, and the geometry is
// tinted by an intensity that an interpolator or a light set may drive.
// Every fader stops updating its alpha while both class-wide switches are
// off; transitions clear the first while they move the camera.
class AiGeometryFader : public Ai {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    AiGeometryFader() = default;
    AiGeometryFader(const AiGeometryFader&) = delete;
    AiGeometryFader& operator=(const AiGeometryFader&) = delete;
    ~AiGeometryFader() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    static void Enable(bool enable) { ms_bEnable = enable; }
    static void IgnoreEnable(bool ignore) { ms_ignoreEnable = ignore; }
    static bool IsEnabled() { return ms_bEnable; }
    static bool IsIgnoringEnable() { return ms_ignoreEnable; }

    ResPtr& Destination() { return m_destination; }
    bool Destination(ResPtr& geometry);
    ResPtr& Target() { return m_target; }
    void Target(ResPtr& object);
    ResPtr& Interpolator() { return m_interpolator; }
    void Interpolator(ResPtr& interpolator);

    // Degrees.
    float TargetPitch() const;
    float TargetYaw() const;
    void TargetPitch(float degrees);
    void TargetYaw(float degrees);
    float AngleMin() const { return m_angleMin; }
    float AngleMax() const { return m_angleMax; }
    void AngleMin(float degrees);
    void AngleMax(float degrees);
    float AlphaMin() const { return m_alphaMin; }
    float AlphaMax() const { return m_alphaMax; }
    void AlphaMin(float alpha);
    void AlphaMax(float alpha);
    // Alpha per second; the easing takes them from the next frame on.
    float SpeedIn() const { return m_speedIn; }
    float SpeedOut() const { return m_speedOut; }
    void SpeedIn(float speed) { m_speedIn = speed; }
    void SpeedOut(float speed) { m_speedOut = speed; }
    // The curve takes a new exponent at its next computation only.
    float Exponent() const { return m_exponent; }
    void Exponent(float exponent) { m_exponent = exponent; }
    const oxa::Vector3& Intensity() const { return m_constantIntensity; }
    void Intensity(const oxa::Vector3& intensity) { m_constantIntensity = intensity; }
    // Applied to the geometry at once.
    uint32_t SourceBlend() const { return m_srcBlend; }
    uint32_t DestBlend() const { return m_destBlend; }
    void SourceBlend(uint32_t blend);
    void DestBlend(uint32_t blend);

    // What the frame computed and applied last.
    float GetTargetAlpha() const { return m_targetAlpha; }
    float GetCurrentAlpha() const { return m_currentAlpha; }
    const oxa::Vector3& GetDrivenIntensity() const { return m_intensity; }

    // The angle rule: the alpha for a view `angle` degrees off the target.
    static float AlphaForAngle(float angle, float angleMin, float angleMax, float alphaMin, float alphaMax,
                               float exponent);

protected:
    void OnCameraOrientationChanged(float pitch, float yaw);
    void OnEngineDoFrame(uint32_t timeStep, uint32_t frame);
    void OnInterpolatorValueChanged(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnLightsetIntensityChanged(tavik::Resource* lightset, uint32_t colour, uint32_t);

private:
    bool SetDestinationGeometry(const oxa::BasicString& name);
    void SetTargetObject(const oxa::BasicString& name);
    void SetInterpolator(const oxa::BasicString& name);
    // Blend mode (5, 6), alpha 1 and the visibility it had.
    void GiveBackGeometry();
    void ApplyBlendMode();
    void FollowTarget();
    void TakeValue(const ozm_base::Any& value);

    static bool ms_bEnable;
    static bool ms_ignoreEnable;

    ResPtr m_destination;
    oxa::BasicString m_destinationName{"NULL"};
    float m_targetPitch = 0.0f;
    float m_targetYaw = 0.0f;
    ResPtr m_target;
    oxa::BasicString m_targetName{"NULL"};
    float m_angleMin = 30.0f;
    float m_angleMax = 5.0f;
    float m_speedIn = 1.0f;
    float m_speedOut = 1.0f;
    float m_exponent = 1.0f;
    oxa::Vector3 m_constantIntensity{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_intensity{1.0f, 1.0f, 1.0f};
    ResPtr m_interpolator;
    oxa::BasicString m_interpolatorName{"NULL"};
    uint32_t m_srcBlend = 5;
    uint32_t m_destBlend = 2;
    float m_alphaMin = 0.0f;
    float m_alphaMax = 1.0f;
    float m_cameraPitch = 0.0f;
    float m_cameraYaw = 0.0f;
    float m_currentTargetPitch = 0.0f;
    float m_currentTargetYaw = 0.0f;
    bool m_dirty = true;
    float m_targetAlpha = 0.0f;
    float m_currentAlpha = 999.0f;
    bool m_firstFrame = true;
    bool m_wasVisible = false;
    // Whether the destination is held (taken and not given back yet).
    bool m_holding = false;
    // What drives the intensity now: nothing, an interpolator or a light set.
    enum class Driver : uint8_t { None, Interpolator, Lightset };
    Driver m_driver = Driver::None;
};

// Adds the sixteen geometry-fader commands, in their fixed order.
void RegisterCommandsGeometryFader();

} // namespace ai
