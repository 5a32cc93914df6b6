#pragma once

#include <ozm_tavik/OrientationModifier.h>

#include <base/RandomNormal.h>

#include <cstdint>
#include <memory>

namespace tavik {

// The amplitude envelope of a vibration over its time in seconds.
class CFunction {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    virtual ~CFunction() = default;
    virtual float Evaluate(float time) const = 0;
};

class CFunctionConstant : public CFunction {
public:
    explicit CFunctionConstant(float value) : m_Value(value) {}
    float Evaluate(float) const override { return m_Value; }

private:
    float m_Value;
};

// value * exp(-rate * time).
class CFunctionExpDecrease : public CFunction {
public:
    CFunctionExpDecrease(float value, float rate) : m_Value(value), m_Rate(rate) {}
    float Evaluate(float time) const override;

private:
    float m_Value;
    float m_Rate;
};

// A shake: a triangle wave of `frequency` periods per second, 0 up to +E,
// back to 0, down to -E and back, along an angle in the view plane that may
// be drawn anew around the base angle each half period. E is the envelope.
class COrientationModifierVibration : public COrientationModifier {
public:
    enum FunctionType { FUNCTION_CONSTANT = 0, FUNCTION_EXP_DECREASE = 1 };

    // The lifetime is the duration (seconds); the exponential envelope falls
    // to 5 % of the amplitude at time = duration.
    COrientationModifierVibration(float duration, float amplitude, float frequency, float angle, float angleDeviation,
                                  FunctionType type);

    bool Apply(float dt) override;

    float GetAmplitude() const { return m_Amplitude; }
    float GetAngle() const { return m_Angle; }

    // Shared by every vibration (mean 0, deviation 1, seed 0); tests reseed it.
    static oxa::RandomNormal& GetRandomGenerator() { return ms_randomGenerator; }

private:
    static constexpr uint8_t kNoPhase = 255;

    void DrawAngle();

    static oxa::RandomNormal ms_randomGenerator;

    float m_Amplitude;
    float m_Frequency;
    float m_BaseAngle;
    float m_Angle;
    float m_AngleDeviation;
    std::unique_ptr<CFunction> m_Envelope;
    float m_Elapsed = 0.0f;
    uint8_t m_LastPhase = kNoPhase;
    float m_QuarterStart = 0.0f;
    float m_QuarterEnd = 0.0f;
};

} // namespace tavik
