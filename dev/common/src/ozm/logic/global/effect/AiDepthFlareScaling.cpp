/*
 * Scales a flare by how far a target geometry lies from the origin of the global space. While the
 * logic is active, a frame handler measures the distance, clamps it between the nearest and
 * farthest values and hands the interpolated factor to the flare.
 */
#include <ozm_ai_global/AiDepthFlareScaling.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Flare.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/NevraNode.h>

#include <base/Matrix44.h>

#include <cmath>

namespace ai {

Ai* AiDepthFlareScaling::Create() { return CreateLogic<AiDepthFlareScaling>(); }

void AiDepthFlareScaling::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_flare", m_flare, ResPtr("NULL"));
    init.ReadMember("m_geoTarget", m_geoTarget, ResPtr("NULL"));
    init.ReadMember("m_nearestDistance", m_nearestDistance, 0.0f);
    init.ReadMember("m_farthestDistance", m_farthestDistance, 0.0f);
    init.ReadMember("m_minScaleFactor", m_minScaleFactor, 0.0f);
    init.ReadMember("m_maxScaleFactor", m_maxScaleFactor, 0.0f);
}

void AiDepthFlareScaling::OnActivate() { Connect(EngineGetSignalDoFrame(), this, &AiDepthFlareScaling::DoFrame, 5); }

void AiDepthFlareScaling::OnDesactivate()
{
    DisableConnection(EngineGetSignalDoFrame(), this, &AiDepthFlareScaling::DoFrame);
}

void AiDepthFlareScaling::OnDoFrame(uint32_t, uint32_t)
{
    const float range = m_farthestDistance - m_nearestDistance;
    // Without a range there is no scale to interpolate (the defaults give
    // none): the flare keeps the factor it has.
    if (range == 0.0f)
        return;
    const oxa::Matrix44& place = NevraNodeGetGlobalMatrix(m_geoTarget);
    const float x = place(0, 3);
    const float y = place(1, 3);
    const float z = place(2, 3);
    float distance = std::sqrt(x * x + y * y + z * z);
    // A NaN fails every ordinary comparison, so it is tested by name and counted as farthest;
    // otherwise it would pass both clamps and reach the flare.
    if (distance > m_farthestDistance || std::isnan(distance))
        distance = m_farthestDistance;
    if (distance < m_nearestDistance)
        distance = m_nearestDistance;
    // The interpolated value is taken from 1. With distances 10 to 110 and factors 0.2 to 0.8, a
    // distance of 60 gives 1 - (0.2 + 0.5 * 0.6) = 0.5.
    const float scale =
        1.0f - (m_minScaleFactor + (distance - m_nearestDistance) / range * (m_maxScaleFactor - m_minScaleFactor));
    FlareSetScalingFactor(m_flare, scale);
}

} // namespace ai
