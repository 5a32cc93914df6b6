#pragma once

#include <ozm_tavik/Resource.h>

#include <ozm_base/Any.h>

#include <base/Color.h>
#include <base/ColorPacked.h>
#include <base/DescArg.h>
#include <base/Signal.h>
#include <base/Vector3.h>
#include <base/Vector4.h>

#include <cstdint>

namespace tavik {

class Interpolator;

// A named light intensity of a scene: an RGB intensity, optionally
// multiplied by the value of an interpolator, published as blend factors.
// Lights and materials follow it through its signal; effects read the
// blend factors in place, through pointers to them that their parameters
// keep. Those four fields therefore stay where they are for the light set's
// whole life: a light set is neither copied nor moved.
//
// The blend factor of a channel is its current intensity (interpolated
// value times own intensity); the complement is 1 minus it. Both are kept
// as floating colours (r, g, b, 0) and packed (r, g, b from the top byte
// down, low byte 0; each channel clamped to 0..1 before packing).
class LightsetResource : public Resource {
public:
    // (light set, packed intensity, packed complement)
    using IntensitySignal = oxa::Signal<oxa::DescArg3<void, Resource*, uint32_t, uint32_t>, 1>;

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 20;
    static const uint32_t ms_version = 1;

    LightsetResource();
    LightsetResource(LightsetResource&&) = delete;
    LightsetResource& operator=(LightsetResource&&) = delete;
    ~LightsetResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // The base activation, then the current factors are published.
    void Activate() override;
    // Stops the connected interpolator, then the base deactivation.
    void Deactivate() override;
    // The resource fields, the intensity (x, y, z inside Begin/End), then the
    // dotted path of the interpolator as a scrambled string inside
    // Begin/End (empty for none). A path that names an interpolator
    // connects it.
    void Serialize(oxa::Serializer& serializer) override;
    // Parameter 2 of the entry names a description file: its first entry
    // is the intensity (a vector3 value), its second, when present, the
    // dotted path of an interpolator (a string value). False when the file
    // cannot be read or holds no intensity.
    bool Load(oxa::ParsedEntry* entry, Context* context) override;

    // The own intensity; recomputes and signals.
    void SetIntensity(const oxa::Vector3& intensity);
    const oxa::Vector3& GetIntensity() const { return m_Intensity; }
    // Interpolated value times own intensity per component, w = 1.
    void GetCurrentIntensity(oxa::Vector4& intensity) const;
    // Recomputes the four published factors from the current intensity.
    void ComputeBlendFactors();
    // Emits the intensity signal with the packed factors.
    void SendSignalIntensityChanged();

    // Follows the interpolator's values from now on, starting with its value
    // at its current time; null changes nothing. A previous interpolator is
    // left without a signal in between.
    void ConnectToInterpolator(Interpolator* interpolator);
    // Back to an interpolated value of (1, 1, 1), published at once;
    // nothing when no interpolator is connected.
    void DisconnectFromInterpolator();
    // The interpolator's value: a vector3 as it is, a float f as (f, f, f),
    // a vector4 by its first three components; any other value keeps the
    // interpolated value. Then recomputes and signals.
    void OnInterpolatorValueChanged(Resource* sender, ozm_base::Any& value);
    // The connected interpolator; null when none is, or when it was
    // destroyed meanwhile.
    Interpolator* GetInterpolator() const;
    bool IsConnectedToInterpolator() const { return GetInterpolator() != nullptr; }
    // Forwarded to the connected interpolator; nothing without one.
    void InterpolatorPlay();
    void InterpolatorStop();
    // Toggles the interpolator's pause.
    void InterpolatorPause();
    void InterpolatorLoop(bool loop);

    IntensitySignal& GetSignalIntensityChanged() { return m_SignalIntensityChanged; }
    // Whether anything listens to the intensity signal.
    bool IsUsed() const { return !m_SignalIntensityChanged.IsEmpty(); }

    // The published factors, at fixed addresses. Effect parameters keep
    // these pointers and only read through them.
    oxa::ColorPacked* GetColorPackedIntensity() { return &m_PackedIntensity; }
    oxa::ColorPacked* GetColorPackedInvertedIntensity() { return &m_PackedComplement; }
    oxa::Color* GetColorIntensity() { return &m_ColorIntensity; }
    oxa::Color* GetColorInvertedIntensity() { return &m_ColorComplement; }
    const oxa::ColorPacked* GetColorPackedIntensity() const { return &m_PackedIntensity; }
    const oxa::ColorPacked* GetColorPackedInvertedIntensity() const { return &m_PackedComplement; }
    const oxa::Color* GetColorIntensity() const { return &m_ColorIntensity; }
    const oxa::Color* GetColorInvertedIntensity() const { return &m_ColorComplement; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "lightset"; }
    static Resource* CreateResource() { return new LightsetResource(); }
    // The entry is not read (Load reads it).
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    using InterpolatorSlot = oxa::DescArg2<void, Resource*, ozm_base::Any&>::FunctionMember<LightsetResource>;

    // Connects the interpolator a loaded path names; anything else is left.
    void ConnectToInterpolatorNamed(const char* path);
    void Publish();

    IntensitySignal m_SignalIntensityChanged;
    InterpolatorSlot m_InterpolatorSlot;
    oxa::Vector3 m_Intensity{1.0f, 1.0f, 1.0f};
    oxa::Vector3 m_InterpolatedValue{1.0f, 1.0f, 1.0f};
    Interpolator* m_Interpolator = nullptr;
    oxa::ColorPacked m_PackedIntensity{0xFFFFFFFFu};
    oxa::ColorPacked m_PackedComplement{0xFFFFFFFFu};
    oxa::Color m_ColorIntensity{1.0f, 1.0f, 1.0f, 1.0f};
    oxa::Color m_ColorComplement{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace tavik
