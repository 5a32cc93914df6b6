/*
 * Counts play time in whole minutes, and separately a time that sets a flag once it exceeds a
 * limit. The first class gathers frame times in m_pending and turns them into minutes; what is
 * left below a minute passes to the next object through the shared ms_carried. The second class
 * adds to a stored time and writes time and flag back when a change is requested or on
 * deactivation.
 */
#include <ozm_ai_global/AiPlayingTime.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Variable.h>

#include <limits>

namespace ai {

namespace {
// Milliseconds and counters saturate rather than wrap: a fuzzed or damaged
// stored value must not turn a long game into a short one.
uint32_t SaturatingAdd(uint32_t a, uint32_t b)
{
    // Compares with the room left, since a + b itself could wrap: with 5 left below the maximum,
    // adding 10 gives the maximum.
    return b > std::numeric_limits<uint32_t>::max() - a ? std::numeric_limits<uint32_t>::max() : a + b;
}
} // namespace

Ai* AiPlayingTime::Create() { return CreateLogic<AiPlayingTime>(); }

// Time gathered since the last change request would otherwise be lost with the object.
AiPlayingTime::~AiPlayingTime() { Carry(); }

void AiPlayingTime::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_timeInGameVariable", m_timeInGameVariable, ResPtr("global.state.statistic.time_in_game"));
}

void AiPlayingTime::Carry()
{
    ms_carried = SaturatingAdd(ms_carried, m_pending);
    // Cleared so that a change request followed by the destructor does not carry the same time
    // twice.
    m_pending = 0;
}

void AiPlayingTime::OnActivate()
{
    VariableGetValue(ResPtr(kMinutesVariable), m_minutes);
    // The remainder of the previous object's last minute goes on counting.
    m_pending = ms_carried;
    ms_carried = 0;
    Connect(EngineGetSignalDoFrame(), this, &AiPlayingTime::OnEngineDoFrame, 5);
    Connect(ContextGetSignalRequestChange(), this, &AiPlayingTime::OnRequestContextChange, 0);
}

void AiPlayingTime::OnEngineDoFrame(uint32_t elapsed, uint32_t)
{
    m_pending = SaturatingAdd(m_pending, elapsed);
    // A minute counts only once the pending time exceeds it.
    if (m_pending > kMinute) {
        // If kMinute is 60000, a pending 125000 adds 2 minutes and leaves 5000.
        m_minutes = SaturatingAdd(m_minutes, m_pending / kMinute);
        m_pending %= kMinute;
    }
}

void AiPlayingTime::OnRequestContextChange(uint32_t, uint32_t, uint32_t, bool&, bool)
{
    VariableSetValue(ResPtr(kMinutesVariable), m_minutes);
    // If the object lives on after the request, it counts from 0 again and the carried part waits
    // for the next object.
    Carry();
}

Ai* AiPlayingTimePrisonAges::Create() { return CreateLogic<AiPlayingTimePrisonAges>(); }

void AiPlayingTimePrisonAges::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_been_to_prison_age_variable", m_been_to_prison_age_variable, ResPtr(""));
    init.ReadMember("m_time_in_prison_age_variable", m_time_in_prison_age_variable, ResPtr(""));
    init.ReadMember("m_max_time_in_prison_age", m_max_time_in_prison_age, 600000u);
}

void AiPlayingTimePrisonAges::OnActivate()
{
    VariableGetValue(m_been_to_prison_age_variable, m_flag);
    VariableGetValue(m_time_in_prison_age_variable, m_time);
    // Once the stored flag is set nothing is connected and nothing is written back.
    m_counting = !m_flag;
    if (!m_counting)
        return;
    Connect(ContextGetSignalRequestChange(), this, &AiPlayingTimePrisonAges::OnRequestContextChange, 0);
    Connect(EngineGetSignalDoFrame(), this, &AiPlayingTimePrisonAges::OnEngineDoFrame, 5);
}

void AiPlayingTimePrisonAges::OnDesactivate()
{
    // m_counting stays true after the limit is reached, so the newly set flag is stored too.
    if (m_counting)
        Store();
}

void AiPlayingTimePrisonAges::OnEngineDoFrame(uint32_t elapsed, uint32_t)
{
    m_time = SaturatingAdd(m_time, elapsed);
    if (m_time > m_max_time_in_prison_age) {
        // Set in the member alone; the variable follows with the next Store.
        m_flag = true;
        DisableConnection(EngineGetSignalDoFrame(), this, &AiPlayingTimePrisonAges::OnEngineDoFrame);
    }
}

void AiPlayingTimePrisonAges::OnRequestContextChange(uint32_t, uint32_t, uint32_t, bool&, bool) { Store(); }

void AiPlayingTimePrisonAges::Store()
{
    VariableSetValue(m_been_to_prison_age_variable, m_flag);
    VariableSetValue(m_time_in_prison_age_variable, m_time);
}

} // namespace ai
