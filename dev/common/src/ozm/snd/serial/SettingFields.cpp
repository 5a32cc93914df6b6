/*
 * Moves a sound setting and its virtual panning through the serializer, with one sequence of calls
 * for both reading and writing. Optional values held by pointer go through fields::Pointer
 * together with a type name, while the curves and the behaviour are passed directly. After a read,
 * loop counts from old versions are converted, and the panning takes its live yaw from the stored
 * one.
 */
#include "Fields.h"

#include <ozm_snd/Setting.h>
#include <ozm_snd/VirtualPanning.h>

namespace snd {
namespace {

// Files before version 3 held loop counts above 500 meaning "endless".
constexpr uint32_t kLargestStoredLoop = 500;
constexpr uint32_t kFirstVersionWithLoopLimit = 3;

} // namespace

void Setting::Serialize(oxa::Serializer& serializer)
{
    // Frees earlier values and nulls their pointers, so reading starts from an empty setting.
    if (serializer.IsReading())
        Clear();
    fields::Pointer(serializer, "Volume", m_Volume, "snd::InitValue<oxaF32>");
    fields::Pointer(serializer, "FadeIn", m_FadeIn, "snd::InitValue<oxaF32>");
    serializer.Identify("FadeInCurve");
    serializer.Serialize(m_FadeInCurve);
    fields::Pointer(serializer, "FadeOut", m_FadeOut, "snd::InitValue<oxaF32>");
    serializer.Identify("FadeOutCurve");
    serializer.Serialize(m_FadeOutCurve);
    fields::Pointer(serializer, "Pitch", m_Pitch, "snd::InitValue<oxaF32>");
    fields::Pointer(serializer, "NbLoop", m_NbLoop, "snd::InitValue<oxaS32>");
    fields::Pointer(serializer, "Panning", m_Panning, "snd::VirtualPanning");
    fields::Pointer(serializer, "Position", m_Position, "snd::InitValue<oxa::Vector3>");
    serializer.Identify("Behaviour");
    serializer.Serialize(m_Behaviour);

    if (serializer.IsReading() && serializer.GetVersion() < kFirstVersionWithLoopLimit && m_NbLoop) {
        int32_t loops = 0;
        m_NbLoop->GetValue(loops);
        delete m_NbLoop;
        // The cast makes negatives huge, so one comparison covers both ends: 500 stays 500, while
        // 501 and -3 become -1. A range or sequence collapses to the one value drawn here.
        m_NbLoop = new InitValueConst<int32_t>(static_cast<uint32_t>(loops) <= kLargestStoredLoop ? loops : -1);
    }
}

void VirtualPanning::Serialize(oxa::Serializer& serializer)
{
    serializer.Identify("m_yaw_position      ");
    serializer.Serialize(m_StoredYawPosition);
    serializer.Identify("m_pan_delta         ");
    serializer.Serialize(m_PanDelta);
    serializer.Identify("m_pan_no_angle      ");
    serializer.Serialize(m_PanNoAngle);
    serializer.Identify("m_vol_no_attenation ");
    serializer.Serialize(m_VolumeNoAttenuation);
    serializer.Identify("m_vol_fade          ");
    serializer.Serialize(m_VolumeFade);
    serializer.Identify("m_vol_max           ");
    serializer.Serialize(m_VolumeAttenuationMax);
    if (serializer.IsReading())
        m_YawPosition = m_StoredYawPosition;
    // Update takes a camera yaw; 0 serves until Instance::DoFrame passes the current one.
    Update(0.0f);
}

} // namespace snd
