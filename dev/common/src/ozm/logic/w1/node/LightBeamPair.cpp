#include <ozm_ai_w1/LightBeamPair.h>

#include <ozm_ai_worldkit/LogicLookup.h>

#include <ozm_ai_tavik/AiGeometryFader.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/Geometry.h>

namespace ai {

void LightBeamPair::FindFaders()
{
    for (int i = 0; i < 2; ++i) {
        ResPtr name(faderNames[i]);
        m_faders[i] = FindLogic<AiGeometryFader>(name, "geometry fader");
    }
    // Minimums first, then maximums, as the faders hold them now.
    for (int i = 0; i < 2; ++i)
        m_min[i] = m_faders[i] ? m_faders[i]->AlphaMin() : 0.0f;
    for (int i = 0; i < 2; ++i)
        m_max[i] = m_faders[i] ? m_faders[i]->AlphaMax() : 0.0f;
}

void LightBeamPair::Show(bool on)
{
    for (ResPtr& geometry : geometries)
        GeometrySetVisibility(geometry, on);
    for (int i = 0; i < 2; ++i) {
        if (!m_faders[i])
            continue;
        m_faders[i]->AlphaMax(on ? m_max[i] : 0.0f);
        m_faders[i]->AlphaMin(on ? m_min[i] : 0.0f);
    }
    if (on)
        CommandBlockStart(startBlock);
}

} // namespace ai
