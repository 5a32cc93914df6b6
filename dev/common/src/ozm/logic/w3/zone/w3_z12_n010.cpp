/*
 * Keeps a lightning effect going in a cycle of flashes and random pauses. A flash plays the video,
 * the interpolator and the light set together; the video's last frame hides the panel, stops the
 * lights and starts the timer, whose signal sets off the next flash. Activation connects both
 * signals before the first flash, so the end of that first video already has its handler.
 */
#include <ozm_ai_w3/w3_z12_n010.h>

#include <ozm_ai_worldkit/Draw.h>
#include <ozm_ai_worldkit/TimerTicks.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Lightset.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

#include <cmath>

namespace ai {

Ai* w3_z12_n010::Create() { return CreateLogic<w3_z12_n010>(); }

void w3_z12_n010::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_lightning_panel", m_lightning_panel, ResPtr(""));
    init.ReadMember("m_lightning_panel_state", m_lightning_panel_state, ResPtr(""));
    init.ReadMember("m_light_set", m_light_set, ResPtr(""));
    init.ReadMember("m_interpolator", m_interpolator, ResPtr(""));
    // Both bounds are in seconds, since DelayTicks multiplies the drawn value by 1000.
    init.ReadMember("m_min_time", m_min_time, 10u);
    init.ReadMember("m_max_time", m_max_time, 20u);
    init.ReadMember("m_lightning_panel_state_opt", m_lightning_panel_state_opt, 3u);
}

void w3_z12_n010::OnActivate()
{
    VideoSetOptimizationType(m_lightning_panel_state, m_lightning_panel_state_opt);
    Connect(VideoGetSignalLastFrame(m_lightning_panel_state), this, &w3_z12_n010::OnLightningVideoEnd, 0);
    Connect(m_timer, this, &w3_z12_n010::OnLightningTimer, 0);
    Flash();
}

void w3_z12_n010::Flash()
{
    PanelSetState(m_lightning_panel, m_lightning_panel_state);
    VideoPlay(m_lightning_panel_state);
    InterpolatorReset(m_interpolator);
    LightsetPlay(m_light_set);
}

// Goes through milliseconds: a pause of 12.5 seconds is handed to TimerTicks as 12500.0.
uint32_t w3_z12_n010::DelayTicks(float seconds)
{
    return TimerTicks(static_cast<double>(seconds) * 1000.0);
}

void w3_z12_n010::OnLightningVideoEnd(tavik::Resource*)
{
    GeometrySetVisibility(m_lightning_panel, false);
    const float seconds =
        DrawRange(m_random, static_cast<float>(m_min_time), static_cast<float>(m_max_time));
    // The tick is set anew before each start, so every pause has its own length.
    m_timer.SetTick(DelayTicks(seconds));
    m_timer.Start();
    LightsetStop(m_light_set);
}

void w3_z12_n010::OnLightningTimer(Timer&) { Flash(); }

} // namespace ai
