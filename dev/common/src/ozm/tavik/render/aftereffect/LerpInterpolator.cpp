#include <ozm_tavik/LerpInterpolator.h>

#include <ozm_base/Any.h>

namespace tavik {

LerpInterpolator::LerpInterpolator()
    : m_Interpolator(std::make_unique<InterpolatorLinear<float>>(0.0f, 1.0f, kInitialDuration))
{
    m_Interpolator->SetName("Depth_Of_Field_Interpolator");
    m_ValueSlot.Set(this, &LerpInterpolator::OnValueChanged);
    m_FinishedSlot.Set(this, &LerpInterpolator::OnFinished);
    m_Interpolator->InterpolatorValueSignal.Connect(m_ValueSlot);
    m_Interpolator->InterpolatorFinishedSignal.Connect(m_FinishedSlot);
}

LerpInterpolator::~LerpInterpolator()
{
    m_ValueSlot.Disconnect();
    m_FinishedSlot.Disconnect();
}

void LerpInterpolator::Initialize(float start, float end)
{
    m_Interpolator->Start(start);
    m_Interpolator->End(end);
}

void LerpInterpolator::InvertValue()
{
    const float start = m_Interpolator->Start();
    m_Interpolator->Start(m_Interpolator->End());
    m_Interpolator->End(start);
}

void LerpInterpolator::Play()
{
    if (m_Interpolator->Playing())
        return;
    m_Interpolator->Reset();
    m_Interpolator->Play();
    m_Finished = false;
}

void LerpInterpolator::OnValueChanged(Resource*, ozm_base::Any& value)
{
    if (const float* v = value.Get<float>())
        m_Value = *v;
}

void LerpInterpolator::OnFinished(Resource*)
{
    m_Finished = true;
    // The interpolator takes a duration of 0 as 1 itself.
    m_Interpolator->Duration(static_cast<float>(m_Duration));
}

} // namespace tavik
