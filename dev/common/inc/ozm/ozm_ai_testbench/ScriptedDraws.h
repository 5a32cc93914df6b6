#pragma once

#include <base/RandomUniform.h>

#include <cstddef>
#include <deque>
#include <initializer_list>

namespace ai_bench {

// The raw values a test gives the world's draws, in order, through the draw
// routine's hook: each draw takes the next one, from whichever generator it
// asks (a raw 1.0 shows how the routine holds it below 1). Once the script
// runs out, draws come from their generators again. Made on a test's stack;
// the bench resets the hook for every test as well.
class ScriptedDraws {
public:
    ScriptedDraws();
    explicit ScriptedDraws(std::initializer_list<float> raw);
    ~ScriptedDraws();
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;

    void Add(std::initializer_list<float> raw);

    // Values of the script not drawn yet.
    std::size_t Remaining() const { return m_Raw.size(); }
    // Draws taken, scripted or not, and how many of them were the SDK's
    // shared generator's.
    std::size_t Taken() const { return m_Taken; }
    std::size_t TakenFromShared() const { return m_Shared; }

private:
    float Next(oxa::RandomUniform& source);

    std::deque<float> m_Raw;
    std::size_t m_Taken = 0;
    std::size_t m_Shared = 0;
};

} // namespace ai_bench
