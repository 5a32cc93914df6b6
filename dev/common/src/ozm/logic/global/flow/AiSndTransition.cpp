/*
 * Delays a node change or a resume until the sounds have had time to fade. The first request is
 * refused, its target held, input disabled and a timer started; when the timer fires, the object
 * asks for the change or resume itself. That request reaches the same handlers, where
 * m_ownChangePending or m_resumePending lets it through.
 */
#include <ozm_ai_global/AiSndTransition.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Sound.h>

namespace ai {

Ai* AiSndTransition::Create() { return CreateLogic<AiSndTransition>(); }

AiSndTransition::AiSndTransition() = default;

void AiSndTransition::OnActivate()
{
    m_updateLastNode = false;
    m_ownChangePending = false;
    m_resumePending = false;
    m_forceStop = false;
    m_world = 0;
    m_zone = 0;
    m_node = 0;
    m_timer.SetType(Timer::TIMER_TYPE_FREE);
    Connect(ContextGetSignalRequestResume(), this, &AiSndTransition::OnRequestContextResume, 1);
    Connect(ContextGetSignalRequestChange(), this, &AiSndTransition::OnRequestContextChange, 0);
    Connect(ContextGetSignalActivate(), this, &AiSndTransition::OnContextChange, 1);
    Connect(m_timer, this, &AiSndTransition::OnTimer, 0);
}

void AiSndTransition::Hold(uint32_t world, uint32_t zone, uint32_t node)
{
    // The previous world is the target held before this one, and 0 for the first request after
    // activation.
    m_previousWorld = m_world;
    m_world = world;
    m_zone = zone;
    m_node = node;
}

void AiSndTransition::OnRequestContextChange(uint32_t world, uint32_t zone, uint32_t node, bool& goAhead,
                                             bool updateLastNode)
{
    // This is the object's own request: the flag is used up and goAhead left alone, so the change
    // proceeds.
    if (m_ownChangePending) {
        m_ownChangePending = false;
        return;
    }
    // A second request while one is held replaces it; input is disabled
    // only once, as each disable needs its own enable.
    const bool holding = m_timer.IsStarted();
    Hold(world, zone, node);
    m_updateLastNode = updateLastNode;
    ContextPrefetch(world, zone, node);
    if (!holding)
        InputEnable(false);
    goAhead = false;
    FadeOutSound(world, zone, node);
}

void AiSndTransition::OnRequestContextResume(uint32_t world, uint32_t zone, uint32_t node, bool& goAhead)
{
    if (m_resumePending) {
        m_resumePending = false;
        return;
    }
    const bool holding = m_timer.IsStarted();
    // Tells OnTimer to resume rather than change, and lets the repeated request pass.
    m_resumePending = true;
    Hold(world, zone, node);
    if (!holding)
        InputEnable(false);
    goAhead = false;
    FadeOutSound(world, zone, node);
}

void AiSndTransition::FadeOutSound(uint32_t world, uint32_t zone, uint32_t node)
{
    // The sounds play on only into nodes 11 and 111 of world 6, zone 6 from
    // another world, unless a stop is forced.
    const bool keepPlaying =
        !m_forceStop && m_previousWorld != 6 && world == 6 && zone == world && (node == 11 || node == 111);
    if (!keepPlaying) {
        SoundStopNextNode(world, zone, node);
        // A forced stop is used up by one transition.
        m_forceStop = false;
    }
    // Started afresh, so that a request replacing a held one gets the full fade time.
    m_timer.Stop();
    m_timer.Reset();
    m_timer.SetTick(kFadeTime);
    m_timer.Start();
}

void AiSndTransition::OnTimer(Timer&)
{
    // Stopped first, so that the timer fires once and a later request does not find a hold still
    // running.
    m_timer.Stop();
    if (m_resumePending) {
        // The flag stays set, so that the resume this asks for goes through.
        InputEnable(true);
        ContextResume();
    } else {
        ChangeContextNow();
    }
}

void AiSndTransition::ChangeContextNow()
{
    // Set before the change is asked for: if the request is signalled during that call, it would
    // otherwise be held again.
    m_ownChangePending = true;
    if (m_updateLastNode)
        ContextChange(m_world, m_zone, m_node);
    else
        ContextChangeNoLastNodeUpdate(m_world, m_zone, m_node);
    InputEnable(true);
}

void AiSndTransition::OnContextChange(uint32_t, uint32_t, uint32_t)
{
    // A flag left set would let the next request through without its fade.
    m_ownChangePending = false;
    m_resumePending = false;
}

} // namespace ai
