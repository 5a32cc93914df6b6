/*
 * Holds the settings common to the clip implementations and serializes them in a field order that
 * depends on the record version. The optional time warp is owned here and comes last, behind a
 * flag that says whether it follows.
 */
#include <volm/ClipImpl.h>
#include <volm/TrackValue.h>
#include <volm/Warp.h>

#include <base/Serializer.h>

namespace VOLM {

ClipImpl::~ClipImpl() = default;

// Takes ownership of warp. Passing the present one changes nothing; resetting to the same pointer
// would delete the object still held.
void ClipImpl::SetTimeWarp(Warp01* warp)
{
    if (warp != m_TimeWarp.get())
        m_TimeWarp.reset(warp);
}

void ClipImpl::Serialize(oxa::Serializer& s, uint32_t version)
{
    TrackValue::SerializeField(s, "LayerID", m_LayerID);
    TrackValue::SerializeField(s, "Looping", m_Looping);
    TrackValue::SerializeField(s, "TimeScale", m_TimeScale);
    // A version-0 record ends here. It is written so too, or it could not
    // be read back.
    if (version == 0) {
        if (s.IsReading())
            m_Blending = 1.0f;
        return;
    }
    TrackValue::SerializeField(s, "Blending", m_Blending);
    TrackValue::SerializeField(s, "TransitionIn", m_TransitionIn);
    TrackValue::SerializeField(s, "TransitionOut", m_TransitionOut);
    if (version < 14)
        return;
    bool warpOn = m_TimeWarp != nullptr;
    TrackValue::SerializeField(s, "TimeWarpOn", warpOn);
    // On reading, the flag must create the warp first, since the code below reads into it.
    if (s.IsReading())
        m_TimeWarp.reset(warpOn ? new LinearWarp01 : nullptr);
    if (!warpOn)
        return;
    s.Identify("TimeWarp");
    s.Begin();
    m_TimeWarp->Serialize(s);
    s.End();
}

} // namespace VOLM
