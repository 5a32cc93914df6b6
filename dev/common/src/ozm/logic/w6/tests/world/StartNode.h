#pragma once

// The start node "w6_z01_n021" as a run enters it first: its intro panel
// with two videos and the intro sound, the node's object reading them.

#include <ozm_ai_testbench/Bench.h>

namespace ai_menu_test {

inline void DescribeStartNode(ai_bench::Bench& bench)
{
    bench.Describe(ai_bench::ContextTable("global").Add("sound.intro", "sound"));
    bench.Describe(ai_bench::ContextTable("w6_z01_n021")
                       .Add("p_intro", "panel", {{"states", "p_intro_full:6 p_intro_end:4"}})
                       .Add("intro", "ai",
                            {{"class", "W6_Z01_N021"},
                             {"init", "m_introPanel(string, w6_z01_n021.p_intro)\n"
                                      "m_introState[0](string, w6_z01_n021.p_intro.states.p_intro_full)\n"
                                      "m_introState[1](string, w6_z01_n021.p_intro.states.p_intro_end)\n"
                                      "m_soundState[0](string, global.sound.intro)\n"
                                      "m_soundState[1](string, global.sound.intro)\n"}}));
}

} // namespace ai_menu_test
