/*
 * Plays a repeating star effect: on each pass the dummy node gets a random turn, then timer ticks
 * slide the star's texture coordinates until the pass is over. Two timers take turns, one for the
 * steps and one for the pause between passes, and OnTimer switches between them. OnActivate must
 * save the dummy's matrix before the first pass, as each turn is built on it.
 */
#include <ozm_ai_tavik/AiShootingStar.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/PixelEffect.h>

#include <ozm_tavik/GeometryResource.h>

#include <cmath>

namespace ai {

Ai* AiShootingStar::Create() { return CreateLogic<AiShootingStar>(); }

AiShootingStar::AiShootingStar() : m_random(0) {}

void AiShootingStar::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_rpDummy", m_dummy, ResPtr(""));
    init.ReadMember("m_rpStar", m_star, ResPtr(""));
    init.ReadMember("m_delta_time[0]", m_deltaTime[0], 50u);
    init.ReadMember("m_delta_time[1]", m_deltaTime[1], 50u);
    init.ReadMember("m_u_increment", m_increment, 0.01f);
}

void AiShootingStar::OnActivate()
{
    Connect(m_stepTimer, this, &AiShootingStar::OnTimer, 0);
    Connect(m_pauseTimer, this, &AiShootingStar::OnTimer, 0);
    m_dummyGeometry = m_dummy.Cast<tavik::GeometryResource>();
    m_stepTimer.SetTick(m_deltaTime[0]);
    m_pauseTimer.SetTick(m_deltaTime[1]);
    m_stepTimer.Start();
    m_savedMatrix = NevraNodeGetLocalMatrix(m_dummy);
    BeginPass();
}

// The timers go on: a pause that ends afterwards still begins a pass.
void AiShootingStar::OnDesactivate() { NevraNodeSetLocalMatrix(m_dummy, m_savedMatrix); }

void AiShootingStar::BeginPass()
{
    // The angle is drawn in degrees' range but taken as radians.
    const float angle = m_random.Random(0.0f, 360.0f);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    oxa::Matrix44 turn = oxa::Matrix44::Identity;
    turn(0, 0) = c;
    turn(0, 1) = -s;
    turn(1, 0) = s;
    turn(1, 1) = c;
    // Built from the saved matrix, not the current one, so the turns of successive passes do not
    // add up.
    m_workingMatrix = turn * m_savedMatrix;
    NevraNodeSetLocalMatrix(m_dummy, m_workingMatrix);
    m_total = 0.0f;
}

void AiShootingStar::OnTimer(Timer& timer)
{
    if (&timer == &m_stepTimer) {
        // With an increment of -0.25 the total reads -1 after four steps; the fifth tick then
        // shifts the texture by +1, which undoes the four, and starts the pause.
        if (m_total > -1.0f) {
            m_total += m_increment;
            PfxUvTranslate(m_star, 0, m_increment, 0.0f);
        } else {
            PfxUvTranslate(m_star, 0, -m_total, 0.0f);
            m_pauseTimer.Start();
            m_stepTimer.Stop();
        }
    } else if (&timer == &m_pauseTimer) {
        m_pauseTimer.Stop();
        m_stepTimer.Start();
        BeginPass();
    }
}

} // namespace ai
