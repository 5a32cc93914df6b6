#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace ai {

// Counts whole minutes of play into the personality test's time variable,
// which reaches the variable at each context-change request.
class AiPlayingTime : public Ai {
public:
    static constexpr char kMinutesVariable[] = "global.state.personality_test.player_personality_TimeInGame";
    static constexpr uint32_t kMinute = 60000;

    static Ai* Create();

    ~AiPlayingTime() override;
    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    uint32_t GetMinutes() const { return m_minutes; }
    uint32_t GetPendingMilliseconds() const { return m_pending; }
    // The milliseconds that the last object left uncounted, which the next
    // one starts from.
    static uint32_t CarriedMilliseconds() { return ms_carried; }
    static void ResetCarried() { ms_carried = 0; }

private:
    void OnEngineDoFrame(uint32_t elapsed, uint32_t frame);
    void OnRequestContextChange(uint32_t world, uint32_t zone, uint32_t node, bool& goAhead, bool updateLastNode);
    // Hands the pending milliseconds on to the next object.
    void Carry();

    ResPtr m_timeInGameVariable;
    uint32_t m_minutes = 0;
    uint32_t m_pending = 0;

    // A player who changes node within every minute would otherwise never
    // gain one: each node's object would start again from nothing.
    static inline uint32_t ms_carried = 0;
};

// Counts the milliseconds spent in its contexts into a variable, and sets a
// flag variable once the time passes a limit; from then on nothing counts.
class AiPlayingTimePrisonAges : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool HasBeenToPrison() const { return m_flag; }
    uint32_t GetTime() const { return m_time; }

private:
    void OnEngineDoFrame(uint32_t elapsed, uint32_t frame);
    void OnRequestContextChange(uint32_t world, uint32_t zone, uint32_t node, bool& goAhead, bool updateLastNode);
    void Store();

    ResPtr m_been_to_prison_age_variable;
    ResPtr m_time_in_prison_age_variable;
    uint32_t m_max_time_in_prison_age = 600000;
    bool m_flag = false;
    uint32_t m_time = 0;
    // Whether this activation counts: once the flag is stored set, the
    // variables are left alone.
    bool m_counting = false;
};

} // namespace ai
