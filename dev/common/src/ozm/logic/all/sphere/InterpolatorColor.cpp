/*
 * Fades the blend colour of one geometry between two colours. Init binds the geometry and the
 * signals, SetTarget starts a fade, value changes go to the geometry, and the finish is passed on
 * through m_signalDone with the sphere index given to Init.
 */
#include <ozm_ai_all/w4_z04_n240.h>

#include <ozm_aisdk/Geometry.h>

namespace ai {

void w4_z04_n240::interpolatorColor::Init(tavik::Resource* geometry, uint32_t milliseconds, uint32_t sphere)
{
    m_geometry = ResPtr(geometry);
    Connect(m_interpolator.InterpolatorValueSignal, this, &interpolatorColor::OnValueChanged);
    ConnectWithUserData(m_interpolator.InterpolatorFinishedSignal, this, &interpolatorColor::OnFinished, sphere);
    m_interpolator.Loop(false);
    m_interpolator.Start(oxa::Vector3(0.0f, 0.0f, 0.0f));
    m_interpolator.End(oxa::Vector3(0.0f, 0.0f, 0.0f));
    // The interpolator takes 0 ms as 1 ms itself.
    m_interpolator.Duration(static_cast<float>(milliseconds));
}

void w4_z04_n240::interpolatorColor::SetTarget(const oxa::Vector3& start, const oxa::Vector3& end)
{
    const oxa::Vector3 black(0.0f, 0.0f, 0.0f);
    // A new fade starts at the previous target, even if that fade was cut short, and ignores
    // start. A black end, as Init leaves it, counts as no target, so start is used.
    m_interpolator.Start(m_interpolator.End() == black ? start : m_interpolator.End());
    m_interpolator.End(end);
    m_interpolator.Reset();
    m_interpolator.Play();
}

void w4_z04_n240::interpolatorColor::ResPause()
{
    Ai::ResPause();
    // A resource pause: the resume undoes it without restarting a fade
    // that had already ended.
    m_interpolator.ResPause();
}

void w4_z04_n240::interpolatorColor::ResResume()
{
    // Resuming reverses the pause order: fade first, base last.
    m_interpolator.ResResume();
    Ai::ResResume();
}

void w4_z04_n240::interpolatorColor::OnValueChanged(tavik::Resource*, ozm_base::Any& value)
{
    const oxa::Vector3* const color = value.Get<oxa::Vector3>();
    if (color)
        GeometrySetBlendColor(m_geometry, color->x, color->y, color->z);
}

void w4_z04_n240::interpolatorColor::OnFinished(tavik::Resource*, uint32_t sphere) { m_signalDone.Emit(sphere); }

} // namespace ai
