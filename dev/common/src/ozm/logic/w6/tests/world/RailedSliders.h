#pragma once

// Rails for the option pages' sliders, which their widget files describe
// without one: the global rails "rail<i>" with the knobs
// "global.knobs.knob<i>", given to a page's sliders in order, so that the
// positions the page sets can be read back and the sliders dragged.

#include "world/MenuBench.h"

#include <ozm_ai_testbench/SliderRail.h>

#include <string>
#include <vector>

namespace ai_menu_test {

constexpr int kSliderRails = 4;

inline void DescribeSliderRails(ai_bench::Bench& bench)
{
    ContextTable rails("global");
    std::string knobs;
    for (int i = 0; i < kSliderRails; ++i) {
        rails.Add("rail" + std::to_string(i), "rail");
        knobs += ButtonWidget("knob" + std::to_string(i));
    }
    bench.Describe(rails.Add("knobs", "widgets", {{"file", knobs}}));
}

// The sliders are "<node>.options_ui.<name>"; at most kSliderRails.
inline void GiveSliderRails(const std::string& node, const std::vector<std::string>& sliders)
{
    for (size_t i = 0; i < sliders.size() && i < kSliderRails; ++i)
        ai_bench::GiveSliderRail(node + ".options_ui." + sliders[i], "global.rail" + std::to_string(i),
                                 "global.knobs.knob" + std::to_string(i));
}

} // namespace ai_menu_test
