#pragma once

// What the scene headers of world 2's nodes share: a node's table with its
// logic object, and a probe of a panel's state.

#include <ozm_ai_testbench/ContextTable.h>

#include <ozm_tavik/PanelResource.h>

#include <ozm_aisdk/ResPtr.h>

#include <string>

namespace ai_bench {

// The node's resources, added by `add` when given, and its logic object of
// that class reading `init`.
inline ContextTable NodeWith(const std::string& node, const std::string& className, void (*add)(ContextTable&),
                             const std::string& init)
{
    ContextTable table(node);
    if (add)
        add(table);
    table.Add("logic", "ai", {{"class", className}, {"init", init}});
    return table;
}

// Whether the panel shows that state.
inline bool Shows(const std::string& panel, const std::string& state)
{
    return ai::ResPtr(panel.c_str()).Cast<tavik::PanelResource>()->GetCurrentState() ==
           ai::ResPtr(state.c_str()).GetPtr();
}

} // namespace ai_bench
