/*
 * Shakes the view back and forth along one direction in the yaw and pitch plane. Each Apply finds
 * the quarter of the cycle the elapsed time falls in and interpolates linearly between the offsets
 * at its two ends. The peaks come from an envelope, constant or decaying, and DrawAngle picks a
 * new direction between swings. The resulting offset goes to the update manager.
 */
#include <ozm_tavik/OrientationModifierVibration.h>
#include <ozm_tavik/OrientationUpdateManager.h>

#include <algorithm>
#include <cmath>

namespace tavik {

namespace {

constexpr float kVibrationHalfPi = 1.5707964f;

} // namespace

oxa::RandomNormal COrientationModifierVibration::ms_randomGenerator(0.0f, 1.0f, 0);

float CFunctionExpDecrease::Evaluate(float time) const
{
    return m_Value * std::exp(-m_Rate * time);
}

COrientationModifierVibration::COrientationModifierVibration(float duration, float amplitude, float frequency,
                                                             float angle, float angleDeviation, FunctionType type)
    : COrientationModifier(duration), m_Amplitude(amplitude), m_Frequency(frequency), m_BaseAngle(angle),
      m_Angle(angle), m_AngleDeviation(angleDeviation)
{
    // The rate makes the envelope fall to 5% at an argument equal to duration: for a duration of 2
    // it is about 1.498, and exp(-2.996) is 0.05.
    if (type == FUNCTION_EXP_DECREASE)
        m_Envelope = std::make_unique<CFunctionExpDecrease>(amplitude, -std::log(0.05f) / duration);
    else
        m_Envelope = std::make_unique<CFunctionConstant>(amplitude);
}

void COrientationModifierVibration::DrawAngle()
{
    if (m_AngleDeviation <= 0.0f) {
        m_Angle = m_BaseAngle;
        return;
    }
    const float r = ms_randomGenerator.Random(0.0f, m_AngleDeviation);
    // Holds the drawn offset within a quarter turn of the base angle: 2.0 becomes 1.5708.
    m_Angle = r < -kVibrationHalfPi ? m_BaseAngle - kVibrationHalfPi : m_BaseAngle + std::min(r, kVibrationHalfPi);
}

bool COrientationModifierVibration::Apply(float dt)
{
    m_Elapsed += dt;
    // At frequency 2 and 0.3 seconds this is 2.4: count 2, phase 2 and 0.4 of the way from zero to
    // the negative peak, which is read at 3 / 2 = 1.5.
    const float quarters = m_Elapsed * m_Frequency * 4.0f;
    const uint32_t count = static_cast<uint32_t>(quarters);
    const uint8_t phase = static_cast<uint8_t>(count % 4);
    const float within = quarters - static_cast<float>(count);
    if (phase != m_LastPhase) {
        // The envelope is read at the quarter count over the frequency, as the
        // stored shakes were tuned with.
        switch (phase) {
        case 0:
            m_QuarterStart = 0.0f;
            m_QuarterEnd = m_Envelope->Evaluate(static_cast<float>(count + 1) / m_Frequency);
            // The offset is zero here, so the direction can change without a jump. A step long
            // enough to skip quarter 3 draws no new angle.
            if (m_LastPhase == 3)
                DrawAngle();
            break;
        case 1:
            // The same argument as the end of quarter 0: at frequency 2 both read the envelope at
            // 0.5, so the swing joins up at its peak.
            m_QuarterStart = m_Envelope->Evaluate(static_cast<float>(count) / m_Frequency);
            m_QuarterEnd = 0.0f;
            break;
        case 2:
            m_QuarterStart = 0.0f;
            m_QuarterEnd = -m_Envelope->Evaluate(static_cast<float>(count + 1) / m_Frequency);
            if (m_LastPhase == 1)
                DrawAngle();
            break;
        default:
            m_QuarterStart = -m_Envelope->Evaluate(static_cast<float>(count) / m_Frequency);
            m_QuarterEnd = 0.0f;
            break;
        }
        m_LastPhase = phase;
    }
    const float amplitude = m_QuarterStart + (m_QuarterEnd - m_QuarterStart) * within;
    COrientationUpdateManager::GetSingletonInstance()->AddVibration(
        oxa::Vector3(amplitude * std::cos(m_Angle), amplitude * std::sin(m_Angle), 0.0f));
    return IsExpired(dt);
}

} // namespace tavik
