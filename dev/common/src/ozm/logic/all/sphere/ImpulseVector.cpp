/*
 * Turns a replayed interpolator curve into a swaying impulse value. Activation draws a random gain
 * and run length and starts the curve; each curve value times the gain becomes m_impulse, and each
 * finish draws both anew and plays again.
 */
#include <ozm_ai_all/w4_z04_n240.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Util.h>

#include <base/RandomUniform.h>

namespace ai {

void w4_z04_n240::impulseVector::ReadMembers(InitStruct& init)
{
    init.ReadMember("m_impulseMin", m_impulseMin, -40.0f);
    init.ReadMember("m_impulseMax", m_impulseMax, 40.0f);
    init.ReadMember("m_interpolator", m_interpolator, ResPtr("w4_z04_n240.i_move_x"));
}

void w4_z04_n240::impulseVector::DrawRun()
{
    oxa::RandomUniform& random = Util::RandNum();
    // With the defaults the factor is 81, so a draw of 0.25 gives -19.75; a negative gain mirrors
    // the curve.
    m_gain = static_cast<float>(random.Random()) * (m_impulseMax - m_impulseMin + 1.0f) + m_impulseMin;
    // r < 1, so the product stays below 6001 and the length in 2000..8000.
    InterpolatorSetDuration(m_interpolator, static_cast<uint32_t>(random.Random() * 6001.0 + 2000.0));
}

void w4_z04_n240::impulseVector::OnActivate()
{
    m_impulse = 0.0f;
    DrawRun();
    InterpolatorPlay(m_interpolator);
    Connect(InterpolatorGetSignalValueChanged(m_interpolator), this, &impulseVector::OnValueChanged);
    Connect(InterpolatorGetSignalFinished(m_interpolator), this, &impulseVector::OnFinished);
}

void w4_z04_n240::impulseVector::OnValueChanged(tavik::Resource*, ozm_base::Any& value)
{
    // Curves of another value type have nothing to say about the sway.
    if (const double* const number = value.Get<double>())
        m_impulse = static_cast<float>(*number * static_cast<double>(m_gain));
}

void w4_z04_n240::impulseVector::OnFinished(tavik::Resource*)
{
    // Drawing comes before the replay, so the whole next run uses one gain and one duration.
    DrawRun();
    InterpolatorReset(m_interpolator);
    InterpolatorPlay(m_interpolator);
}

} // namespace ai
