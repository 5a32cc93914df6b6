#include <ozm_tavik/DepthOfFieldEffect.h>

namespace tavik {

DepthOfFieldEffect::~DepthOfFieldEffect()
{
    Enable(false);
}

void DepthOfFieldEffect::Render(orvo::Texture*, orvo::Texture*, nevra::Node*) {}

void DepthOfFieldEffect::ModifyCurrentZBegin(uint8_t depth)
{
    m_ConstantDepthMode = true;
    m_ConstantDepth = depth;
}

void DepthOfFieldEffect::ModifyCurrentZEnd()
{
    m_ConstantDepthMode = false;
}

void DepthOfFieldEffect::OnFocusChanged(Resource*, float depth)
{
    m_ConstantDepthMode = true;
    // A depth outside 0..1 (or no number) would not fit the byte.
    const float scaled = depth * 255.0f;
    m_ConstantDepth = !(scaled > 0.0f) ? 0 : !(scaled < 255.0f) ? 255 : static_cast<uint8_t>(scaled);
}

void DepthOfFieldEffect::ModifyFocusEnd()
{
    m_ConstantDepthMode = false;
    m_FocusConnections.DisconnectAll();
}

EffectCurve& DepthOfFieldEffect::GetEffectCurve(uint8_t index)
{
    return m_AlphaLUTRenderer.GetGenerator().GetCurve(index);
}

uint8_t DepthOfFieldEffect::AddEffectCurve(const EffectCurve& curve)
{
    return m_AlphaLUTRenderer.GetGenerator().AddCurve(curve);
}

void DepthOfFieldEffect::ActivateCurve(uint8_t index)
{
    m_AlphaLUTRenderer.GetGenerator().ActivateCurve(index);
}

} // namespace tavik
