/*
 * Feeds random draws from a scripted queue while the object lives, and counts them; with the queue
 * empty, draws come from the given source.
 */
#include <ozm_ai_testbench/ScriptedDraws.h>

#include <ozm_ai_worldkit/Draw.h>

#include <ozm_aisdk/Util.h>

namespace ai_bench {

ScriptedDraws::ScriptedDraws()
{
    // The hook holds this object's address, so the destructor has to reset it.
    ai::SetDrawHook([this](oxa::RandomUniform& source) { return Next(source); });
}

ScriptedDraws::ScriptedDraws(std::initializer_list<float> raw) : ScriptedDraws() { Add(raw); }

ScriptedDraws::~ScriptedDraws() { ai::ResetDrawHook(); }

void ScriptedDraws::Add(std::initializer_list<float> raw) { m_Raw.insert(m_Raw.end(), raw); }

float ScriptedDraws::Next(oxa::RandomUniform& source)
{
    ++m_Taken;
    if (&source == &ai::Util::RandNum())
        ++m_Shared;
    if (m_Raw.empty())
        return source.Random();
    const float value = m_Raw.front();
    m_Raw.pop_front();
    return value;
}

} // namespace ai_bench
