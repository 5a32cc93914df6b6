/*
 * Holds a colour intensity that many lights and effects can share, optionally animated by an
 * interpolator. The effective value is the set's own intensity times the interpolator's latest
 * value, channel by channel. A new intensity, a new interpolator value and activation all go
 * through Publish, which recomputes the blend factors and their packed forms and then signals the
 * listeners. The interpolator is found by its resource path, both when loading a description and
 * when reading a stream.
 */
#include <ozm_tavik/Interpolator.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/ParameterFactory.h>
#include <ozm_tavik/ResourceLoader.h>

#include "core/Warning.h"
#include "light/DescriptionEntries.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"

#include <ozm_base/EncryptedString.h>

#include <base/Loader.h>
#include <base/ParsedEntry.h>
#include <base/Serializer.h>

#include <type_traits>

namespace tavik {

// Effects keep pointers to the published factors.
static_assert(!std::is_copy_constructible_v<LightsetResource> && !std::is_move_constructible_v<LightsetResource>);

const ozm_base::Class LightsetResource::ms_class("LightsetResource", &Resource::ms_class, 0, nullptr);

namespace {

// One channel of a packed factor: 0..1 to 0..255, truncated. Intensities
// above 1 (or below 0) saturate instead of spilling into the neighbouring
// channel; a value that is not a number counts as 0.
uint32_t PackChannel(float value)
{
    // Written as a negated comparison because comparisons with NaN are false: "value <= 0" would
    // let NaN through to the cast below, whose result would be undefined.
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return 255;
    return static_cast<uint32_t>(value * 255.0f);
}

uint32_t PackRgb(float r, float g, float b)
{
    // Red goes in the top byte and the lowest byte stays 0: (1, 0.5, 0) packs to 0xFF7F0000, as
    // 0.5 * 255 = 127.5 is cut to 127.
    return PackChannel(r) << 24 | PackChannel(g) << 16 | PackChannel(b) << 8;
}

} // namespace

LightsetResource::LightsetResource()
{
    m_InterpolatorSlot.Set(this, &LightsetResource::OnInterpolatorValueChanged);
}

LightsetResource::~LightsetResource() = default;

void LightsetResource::Activate()
{
    Resource::Activate();
    // Brings the factors up to date and tells listeners that connected before activation.
    Publish();
}

void LightsetResource::Deactivate()
{
    // Stops the animation but does not itself disconnect, so the interpolator can be played again
    // later.
    InterpolatorStop();
    Resource::Deactivate();
}

void LightsetResource::Serialize(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);
    serializer.Begin();
    serializer.Serialize(m_Intensity.x);
    serializer.Serialize(m_Intensity.y);
    serializer.Serialize(m_Intensity.z);
    serializer.End();

    // The intensity is read before the path, because connecting publishes at once and uses it.
    // When no interpolator is found nothing is published here.
    const oxa::BasicString path = SerializeResourcePath(serializer, GetInterpolator());
    if (serializer.IsReading())
        ConnectToInterpolatorNamed(path.c_str());
}

bool LightsetResource::Load(oxa::ParsedEntry* entry, Context*)
{
    const char* fileName = entry && entry->GetParameterCount() > 2 ? entry->GetParameter(2) : nullptr;
    if (!fileName) {
        TAVIK_WARNING("LightsetResource \"%s\": the entry names no description file.", GetName());
        return false;
    }
    oxa::ParsedFile* file = ResourceLoader::GetFile(fileName);
    if (!file) {
        TAVIK_WARNING("LightsetResource \"%s\": the description \"%s\" cannot be read.", GetName(), fileName);
        return false;
    }
    const DescriptionEntries entries(*file);
    ParameterFactory* factory = ParameterFactory::GetSingletonInstance();
    ozm_base::Any intensity;
    const bool hasIntensity = entries.Count() > 0 && factory->LoadParameter(intensity, entries[0]) &&
                              intensity.IsType<oxa::Vector3>();
    ozm_base::Any interpolatorPath;
    // The second entry is optional. If it is absent or is no text, `path` stays empty and the set
    // has its fixed intensity alone.
    if (hasIntensity && entries.Count() > 1)
        factory->LoadParameter(interpolatorPath, entries[1]);
    // The path is copied out before the file (and its texts) goes.
    oxa::BasicString path;
    if (const oxa::BasicString* text = interpolatorPath.Get<oxa::BasicString>())
        path = *text;
    oxa::Loader::ReleaseCachedFiles(file);

    if (!hasIntensity) {
        TAVIK_WARNING("LightsetResource \"%s\": the description \"%s\" starts with no vector3 intensity.", GetName(),
                      fileName);
        return false;
    }
    // Has to be set before connecting, which publishes the product of this and the interpolator's
    // value.
    m_Intensity = *intensity.Get<oxa::Vector3>();
    ConnectToInterpolatorNamed(path.c_str());
    return true;
}

void LightsetResource::SetIntensity(const oxa::Vector3& intensity)
{
    m_Intensity = intensity;
    Publish();
}

// Not clamped, so channels may exceed 1; w is always 1.
void LightsetResource::GetCurrentIntensity(oxa::Vector4& intensity) const
{
    intensity = oxa::Vector4(m_InterpolatedValue.x * m_Intensity.x, m_InterpolatedValue.y * m_Intensity.y,
                             m_InterpolatedValue.z * m_Intensity.z, 1.0f);
}

// The float factors keep their full range while the packed ones saturate. An intensity of (0.5, 1,
// 2) has the complement (0.5, 0, -1); they pack to 0x7FFFFF00 and 0x7F000000.
void LightsetResource::ComputeBlendFactors()
{
    oxa::Vector4 current;
    GetCurrentIntensity(current);
    const float r = current.x;
    const float g = current.y;
    const float b = current.z;
    m_ColorIntensity.Set(r, g, b, 0.0f);
    m_ColorComplement.Set(1.0f - r, 1.0f - g, 1.0f - b, 0.0f);
    m_PackedIntensity = oxa::ColorPacked(PackRgb(r, g, b));
    m_PackedComplement = oxa::ColorPacked(PackRgb(1.0f - r, 1.0f - g, 1.0f - b));
}

void LightsetResource::SendSignalIntensityChanged()
{
    m_SignalIntensityChanged.Emit(this, m_PackedIntensity.GetValue(), m_PackedComplement.GetValue());
}

void LightsetResource::Publish()
{
    // The signal carries the packed members, so they must be computed first.
    ComputeBlendFactors();
    SendSignalIntensityChanged();
}

// The other methods ask here instead of reading m_Interpolator, which may still hold the address
// of an interpolator that is gone.
Interpolator* LightsetResource::GetInterpolator() const
{
    // A destroyed interpolator takes the connection with it.
    return m_InterpolatorSlot.IsConnected() ? m_Interpolator : nullptr;
}

// Null is ignored and keeps the present connection. Otherwise the old one is dropped first, so
// that a single interpolator drives the set.
void LightsetResource::ConnectToInterpolator(Interpolator* interpolator)
{
    if (!interpolator)
        return;
    m_InterpolatorSlot.Disconnect();
    m_Interpolator = interpolator;
    interpolator->InterpolatorValueSignal.Connect(m_InterpolatorSlot);
    // Takes the interpolator's present value at once rather than waiting for its next signal; the
    // handler also publishes it.
    ozm_base::Any value;
    interpolator->Evaluate(value);
    OnInterpolatorValueChanged(interpolator, value);
}

// An empty path, an unknown one or a resource of another type changes nothing. The type test is
// what makes the static_cast below valid.
void LightsetResource::ConnectToInterpolatorNamed(const char* path)
{
    if (!path || !*path)
        return;
    Resource* resource = Resource::GetResource(path);
    if (resource && resource->IsInstanceOf(Interpolator::GetStaticType()))
        ConnectToInterpolator(static_cast<Interpolator*>(resource));
}

void LightsetResource::DisconnectFromInterpolator()
{
    if (!GetInterpolator())
        return;
    m_InterpolatorSlot.Disconnect();
    m_Interpolator = nullptr;
    // Ones are neutral in the product, so the set's own intensity remains; they must be in place
    // before publishing.
    m_InterpolatedValue = oxa::Vector3(1.0f, 1.0f, 1.0f);
    Publish();
}

// A single number drives all three channels: 0.5 turns an intensity of (1, 0.5, 0.2) into (0.5,
// 0.25, 0.1). A Vector4 loses its w. A value of another type keeps the previous one, yet the set
// is published all the same.
void LightsetResource::OnInterpolatorValueChanged(Resource*, ozm_base::Any& value)
{
    if (const oxa::Vector3* vector = value.Get<oxa::Vector3>())
        m_InterpolatedValue = *vector;
    else if (const float* number = value.Get<float>())
        m_InterpolatedValue = oxa::Vector3(*number, *number, *number);
    else if (const oxa::Vector4* vector4 = value.Get<oxa::Vector4>())
        m_InterpolatedValue = oxa::Vector3(vector4->x, vector4->y, vector4->z);
    Publish();
}

// Like the three controls after it, does nothing while no interpolator is connected.
void LightsetResource::InterpolatorPlay()
{
    if (Interpolator* interpolator = GetInterpolator())
        interpolator->Play();
}

void LightsetResource::InterpolatorStop()
{
    if (Interpolator* interpolator = GetInterpolator())
        interpolator->Stop();
}

void LightsetResource::InterpolatorPause()
{
    // A toggle: a second call resumes.
    if (Interpolator* interpolator = GetInterpolator())
        interpolator->Paused(!interpolator->Paused());
}

void LightsetResource::InterpolatorLoop(bool loop)
{
    if (Interpolator* interpolator = GetInterpolator())
        interpolator->Loop(loop);
}

Resource* LightsetResource::FromEntry(oxa::ParsedEntry*)
{
    // Creates the resource without looking at the entry; Load fills it in.
    return CreateResource();
}

Resource* LightsetResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<LightsetResource>(serializer);
}

} // namespace tavik
