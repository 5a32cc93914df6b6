#pragma once

#include <ozm_snd/Loadable.h>

namespace snd {

// Places a sound at a yaw around the player without positioning it in 3D:
// the angle between the camera's yaw and the sound's turns into a stereo pan
// (64 centre, limited to 15..113) and a volume loss of up to 2 dB.
class VirtualPanning : public Loadable {
public:
    static constexpr float kPanCentre = 64.0f;
    static constexpr float kPanMin = 15.0f;
    static constexpr float kPanMax = 113.0f;

    VirtualPanning();
    VirtualPanning(float yaw, float panDelta, float panNoAngle, float volumeNoAttenuation, float volumeFade,
                   float volumeAttenuationMax);

    void Update(float cameraYaw);

    float GetPanning() const { return m_Pan; }
    float GetVolume() const { return m_Volume; }
    float GetYawPosition() const { return m_YawPosition; }
    void SetYawPosition(float yaw) { m_YawPosition = yaw; }
    void ResetYawPosition() { m_YawPosition = m_StoredYawPosition; }
    float GetStoredYawPosition() const { return m_StoredYawPosition; }
    void SetStoredYawPosition(float yaw) { m_StoredYawPosition = yaw; }

    void SetYawPosRandom(float min, float max);
    void RandomizeYawPos();
    bool IsYawPosRandom() const { return m_Random; }

    float GetPanDelta() const { return m_PanDelta; }
    float GetPanNoAngle() const { return m_PanNoAngle; }
    float GetVolumeNoAttenuation() const { return m_VolumeNoAttenuation; }
    float GetVolumeFade() const { return m_VolumeFade; }
    float GetVolumeAttenuationMax() const { return m_VolumeAttenuationMax; }

    static oxa::ClassDescriptor& GetStaticClassDescriptor();
    oxa::ClassDescriptor* GetClassDescriptor() const override { return &GetStaticClassDescriptor(); }
    void Serialize(oxa::Serializer& serializer) override;

private:
    float m_PanDelta = 64.0f;
    float m_PanNoAngle = 90.0f;
    float m_Pan = kPanCentre;
    float m_VolumeNoAttenuation = 90.0f;
    float m_VolumeFade = 90.0f;
    float m_VolumeAttenuationMax = -10.0f;
    float m_Volume = 0.0f;
    float m_YawPosition = 0.0f;
    float m_StoredYawPosition = 0.0f;
    bool m_Random = false;
    float m_RandomMin = 0.0f;
    float m_RandomMax = 0.0f;
};

} // namespace snd
