/*
 * Switches light beams on and off by showing or hiding geometry and by moving the alpha limits of
 * the faders found by name. The lookup has to come before the first Show, which works from the
 * limits saved then.
 */
#include <ozm_ai_w1/LightBeamPair.h>

#include <ozm_ai_worldkit/LogicLookup.h>

#include <ozm_ai_tavik/AiGeometryFader.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/Geometry.h>

namespace ai {

void GlowFader::Find(const oxa::BasicString& name)
{
    ResPtr handle(name);
    m_fader = FindLogic<AiGeometryFader>(handle, "geometry fader");
    // Read before Show changes the fader: a lookup made after Show(false) would save zeros, and
    // Show(true) would then restore nothing.
    m_min = m_fader ? m_fader->AlphaMin() : 0.0f;
    m_max = m_fader ? m_fader->AlphaMax() : 0.0f;
}

void GlowFader::Show(bool on)
{
    if (!m_fader)
        return;
    m_fader->AlphaMax(on ? m_max : 0.0f);
    m_fader->AlphaMin(on ? m_min : 0.0f);
}

void LightBeamPair::FindFaders()
{
    for (int i = 0; i < 2; ++i)
        m_faders[i].Find(faderNames[i]);
}

void LightBeamPair::Show(bool on)
{
    for (ResPtr& geometry : geometries)
        GeometrySetVisibility(geometry, on);
    for (GlowFader& fader : m_faders)
        fader.Show(on);
    if (on)
        CommandBlockStart(startBlock);
}

void FadedBeam::Show(bool on)
{
    GeometrySetVisibility(geometries[0], on);
    GeometrySetBlendAlpha(geometries[1], on ? 1.0f : 0.0f);
    m_fader.Show(on);
}

} // namespace ai
