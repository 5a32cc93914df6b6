// World 5, zone 4: the incubator's looping videos, run while row 6 of the
// power puzzle is on.
#include <ozm_ai_w5/w5_z04.h>

#include <ozm_ai_worldkit/Draw.h>
#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

#include <cstdio>

namespace ai {

namespace {

// A whole delay in [lowest, highest] milliseconds: bounds given the wrong
// way round are put in order rather than wrapping the count.
uint32_t DrawDelay(uint32_t lowest, uint32_t highest) { return static_cast<uint32_t>(DrawWhole(lowest, highest)); }

// Connects through a registry of the item's own at level 0, the handler
// guarded as a node's are: what it raises is reported, not thrown on.
template <class Desc, uint32_t Levels, class Object>
void ConnectGuarded(oxa::SlotHolder& registry, oxa::Signal<Desc, Levels>& signal, Object* object,
                    typename Desc::template FunctionMember<Object>::Function handler)
{
    registry.ConnectWith<detail::Guarded<Desc, Object>>(signal, object, handler, 0);
}

} // namespace

void w5_z04_incub::Item::Read(InitStruct& init)
{
    init.ReadMember("m_panel", m_panel, ResPtr("-"));
    init.ReadMember("m_video", m_video, ResPtr("-"));
}

void w5_z04_incub::Item::Activate(w5_z04_incub& owner, bool row6)
{
    PanelSetState(m_panel, m_video);
    VideoSetLooping(m_video, true);
    VideoSetOptimizationType(m_video, VideoConstOptimizationType::FullNotSynch);
    if (!row6)
        return;
    m_owner = &owner;
    // An activation that finds a timer (no deactivation between) starts
    // over with a new one.
    Desactivate();
    m_timer = std::make_unique<Timer>(1000, false, Timer::TIMER_TYPE_CONTEXT);
    ConnectGuarded(m_registry, *m_timer, this, &Item::OnTimer);
    ConnectGuarded(m_registry, VideoGetSignalPause(m_video), this, &Item::OnPause);
    m_firstPause = true;
    // The pause toggles the video and tells at once: the pause handler
    // draws the first delay inside this call.
    VideoPlay(m_video);
    VideoPause(m_video);
}

void w5_z04_incub::Item::Desactivate()
{
    if (!m_timer)
        return;
    m_registry.Disconnect(*m_timer, this, &Item::OnTimer);
    m_timer.reset();
}

void w5_z04_incub::Item::OnPause(tavik::Resource*, bool paused)
{
    if (!paused || !m_timer)
        return;
    uint32_t delay = 0;
    if (m_firstPause) {
        m_firstPause = false;
        delay = DrawDelay(0, kFirstDelayMax);
    } else {
        delay = DrawDelay(m_owner->m_timeMin, m_owner->m_timeMax);
    }
    m_timer->SetTick(delay);
    m_timer->Reset();
    m_timer->Start();
}

void w5_z04_incub::Item::OnTimer(Timer& timer)
{
    timer.Stop();
    // Toggles the video back to playing.
    VideoPause(m_video);
}

Ai* w5_z04_incub::Create() { return CreateLogic<w5_z04_incub>(); }

void w5_z04_incub::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_isRow6Activated", m_isRow6Activated, ResPtr("global.state.power_puzzle.row6_on"));
    {
        InitScope list(init, "m_incubator");
        uint32_t size = 0;
        init.ReadMember("size", size, 0u);
        m_incubator.clear();
        if (size > kMaxItems) {
            AI_WARNING("w5_z04_incub: m_incubator.size %u is more than %u items; the list is cut there", size,
                       kMaxItems);
            size = kMaxItems;
        }
        if (size > 0) {
            m_incubator.resize(size);
            for (uint32_t i = 0; i < size; ++i) {
                char scope[24];
                std::snprintf(scope, sizeof(scope), "item[%u]", i);
                InitScope item(init, scope);
                m_incubator[i].Read(init);
            }
        }
    }
    init.ReadMember("m_timeMin", m_timeMin, 5000u);
    init.ReadMember("m_timeMax", m_timeMax, 7000u);
    init.ReadMember("m_subnodeName", m_subnodeName, oxa::BasicString("w5_z04_n102"));
}

void w5_z04_incub::OnActivate()
{
    bool row6 = false;
    VariableGetValue(m_isRow6Activated, row6);
    for (size_t i = 0; i < m_incubator.size(); ++i) {
        if (i == 0) {
            oxa::BasicString lastNode;
            VariableGetValue(ResPtr("global.state.game.last_node"), lastNode);
            if (lastNode == m_subnodeName)
                continue;
        }
        m_incubator[i].Activate(*this, row6);
    }
}

void w5_z04_incub::OnDesactivate()
{
    for (Item& item : m_incubator)
        item.Desactivate();
}

} // namespace ai
