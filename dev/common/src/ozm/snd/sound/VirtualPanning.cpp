#include <ozm_snd/VirtualPanning.h>

#include <base/RandomUniform.h>

#include <cmath>

namespace snd {
namespace {

// Each yaw draw takes a generator of its own, seeded from the clock.
float DrawYaw(float min, float max)
{
    oxa::RandomUniform generator(0);
    generator.Randomize(0);
    return generator.Random(min, max);
}

} // namespace

VirtualPanning::VirtualPanning() { Update(0.0f); }

VirtualPanning::VirtualPanning(float yaw, float panDelta, float panNoAngle, float volumeNoAttenuation,
                               float volumeFade, float volumeAttenuationMax)
    : m_PanDelta(panDelta), m_PanNoAngle(panNoAngle), m_VolumeNoAttenuation(volumeNoAttenuation),
      m_VolumeFade(volumeFade), m_VolumeAttenuationMax(volumeAttenuationMax), m_YawPosition(yaw),
      m_StoredYawPosition(yaw)
{
    Update(0.0f);
}

void VirtualPanning::Update(float cameraYaw)
{
    float b = cameraYaw - m_YawPosition;
    if (b < 0.0f)
        b += 360.0f;
    if (b > 180.0f)
        b -= 360.0f;
    const float sign = b < 0.0f ? -1.0f : 1.0f;
    const float m = std::fabs(b);

    // The pan is strongest at a right angle and centred within 20 degrees of
    // straight ahead or straight behind.
    if (m <= 20.0f || m >= 160.0f) {
        m_Pan = kPanCentre;
    } else {
        const float k = m < 90.0f ? m - 20.0f : 160.0f - m;
        m_Pan = kPanCentre + sign * m_PanDelta * k / 70.0f;
    }
    if (m_Pan < kPanMin)
        m_Pan = kPanMin;
    if (m_Pan > kPanMax)
        m_Pan = kPanMax;

    m_Volume = (m <= 0.0f || m >= 180.0f) ? 0.0f : -2.0f * m / 180.0f;
}

void VirtualPanning::SetYawPosRandom(float min, float max)
{
    m_Random = true;
    m_RandomMin = min;
    m_RandomMax = max;
    m_YawPosition = DrawYaw(min, max);
}

void VirtualPanning::RandomizeYawPos()
{
    if (m_Random)
        m_YawPosition = DrawYaw(m_RandomMin, m_RandomMax);
}

} // namespace snd
