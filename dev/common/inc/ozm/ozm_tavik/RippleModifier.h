#pragma once

#include <ozm_tavik/Interpolator.h>

#include <ozm_base/Any.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/Matrix44.h>
#include <base/Vector3.h>

#include <cstdint>

namespace orvo {
class RenderTask;
}

namespace tavik {

// One wave that moves the vertices of a geometry like a water surface: its
// height (amplitude), its phase speed (factor, radians per millisecond), its
// spatial frequency (radians per unit of distance) and the plane it lies in
// (given by its normal). A planar wave is two crossed sine waves along the
// plane's axes, displacing along the normal; otherwise the vertices circle
// in the plane, the phase travelling along the normal. Each of height,
// speed and frequency may follow an interpolator: the current value is then
// the base value times the interpolator's value.
class rippleModifier {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    rippleModifier();
    // A copy has the same settings and drivers, its slots bound to itself and
    // not connected.
    rippleModifier(const rippleModifier& other);
    rippleModifier& operator=(const rippleModifier& other);
    // Disconnects from the drivers, which go on playing.
    ~rippleModifier();

    bool IsPlanar() const { return m_IsPlanar; }
    void SetIsPlanar(bool planar) { m_IsPlanar = planar; }
    // The setters set the base and the current value.
    float GetAmplitude() const { return m_Amplitude; }
    void SetAmplitude(float amplitude) { m_Amplitude = m_CurrentAmplitude = amplitude; }
    float GetFactor() const { return m_Factor; }
    void SetFactor(float factor) { m_Factor = m_CurrentFactor = factor; }
    float GetFrequency() const { return m_Frequency; }
    void SetFrequency(float frequency) { m_Frequency = m_CurrentFrequency = frequency; }
    float GetCurrentAmplitude() const { return m_CurrentAmplitude; }
    float GetCurrentFactor() const { return m_CurrentFactor; }
    float GetCurrentFrequency() const { return m_CurrentFrequency; }
    const oxa::Vector3& GetVectorNormalToPlane() const { return m_Normal; }
    // The plane's axes are computed again at the next application.
    void SetVectorNormalToPlane(const oxa::Vector3& normal);
    bool IsVertexWeightInverted() const { return m_VertexWeightInverted; }
    void SetIsVertexWeightInverted(bool inverted) { m_VertexWeightInverted = inverted; }
    bool UseVertexWeight() const { return m_UseVertexWeight; }
    void SetUseVertexWeight(bool use) { m_UseVertexWeight = use; }

    // Each driver (null for none) is connected and played; the current value
    // it drives is 0 until its next value arrives.
    void SetAmplitudeInterpolator(Interpolator* driver);
    void SetFactorInterpolator(Interpolator* driver);
    void SetFrequencyInterpolator(Interpolator* driver);
    Interpolator* GetAmplitudeInterpolator() const { return m_AmplitudeInterpolator; }
    Interpolator* GetFactorInterpolator() const { return m_FactorInterpolator; }
    Interpolator* GetFrequencyInterpolator() const { return m_FrequencyInterpolator; }
    void ConnectToInterpolators();
    void DisconnectFromInterpolators();

    // A float or double value scales the base value; other values are ignored.
    void OnInterpolatorAmplitudeChanged(Resource* sender, ozm_base::Any& value);
    void OnInterpolatorFactorChanged(Resource* sender, ozm_base::Any& value);
    void OnInterpolatorFrequencyChanged(Resource* sender, ozm_base::Any& value);

    // Advances the phase by factor * dt (ms), kept within 0..2 pi.
    void UpdateAngle(const uint32_t& dt);
    // The plane's unit axes I and J from the normal.
    void PreCalculateIJComponent();
    void SetDirty();
    // True while an axis has not been computed.
    bool IsDirty() const;

    const oxa::Vector3& GetIComponent() const { return m_I; }
    const oxa::Vector3& GetJComponent() const { return m_J; }
    float GetAngle() const { return m_Angle; }

private:
    using DriverSlot = Interpolator::ValueSignal::Descriptor::FunctionMember<rippleModifier>;

    void BindSlots();
    void CopySettings(const rippleModifier& other);

    bool m_IsPlanar = false;
    float m_Amplitude = 0.02f;
    float m_CurrentAmplitude = 0.02f;
    float m_Factor = 0.02f;
    float m_CurrentFactor = 0.02f;
    float m_Frequency = 25.0f;
    float m_CurrentFrequency = 25.0f;
    oxa::Vector3 m_Normal{0.0f, -1.0f, 0.0f};
    bool m_VertexWeightInverted = true;
    bool m_UseVertexWeight = true;
    Interpolator* m_AmplitudeInterpolator = nullptr;
    Interpolator* m_FactorInterpolator = nullptr;
    Interpolator* m_FrequencyInterpolator = nullptr;
    DriverSlot m_AmplitudeSlot;
    DriverSlot m_FactorSlot;
    DriverSlot m_FrequencySlot;
    oxa::Vector3 m_I{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_J{0.0f, 0.0f, 0.0f};
    float m_Angle = 0.0f;
};

using RippleModifierList = oxa::List<rippleModifier*>;

// The primitive user array that holds one float weight per vertex.
constexpr uint32_t kRippleVertexWeightArrayId = 96;

// Displaces the vertices of a task by the sum of the ripples, from their rest
// positions: the task's positions transformed by `matrix` when first seen,
// kept in its geometry external data and never refreshed. Every call
// advances each ripple's phase by `dt` (ms). Positions are written in the
// space of `matrix`.
void ApplyRippleModifiers(const RippleModifierList& ripples, orvo::RenderTask* task, uint32_t dt,
                          const oxa::Matrix44& matrix);

// Carries a list, a step and a matrix to each render task of a node.
class ApplyModifiersFunctor {
public:
    ApplyModifiersFunctor(const RippleModifierList& ripples, uint32_t dt, const oxa::Matrix44& matrix)
        : m_Ripples(ripples), m_Matrix(matrix), m_TimeStep(dt)
    {
    }
    void operator()(orvo::RenderTask* task) const { ApplyRippleModifiers(m_Ripples, task, m_TimeStep, m_Matrix); }

private:
    RippleModifierList m_Ripples;
    oxa::Matrix44 m_Matrix;
    uint32_t m_TimeStep;
};

} // namespace tavik
