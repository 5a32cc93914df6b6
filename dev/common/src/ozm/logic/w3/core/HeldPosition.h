#pragma once

#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Warning.h>

#include <cmath>

namespace ai::w3 {

// A rail position as a save game brought it back into its float variable,
// used for a video frame and a rail's range: held to [0, 1], NaN as 0, with
// a warning naming the node and the variable.
inline float ReadHeldPosition(ResPtr& variable, const char* node)
{
    float position = 0.0f;
    VariableGetValue(variable, position);
    if (std::isnan(position) || position < 0.0f || position > 1.0f) {
        AI_WARNING("%s: %s holds the position %g outside [0, 1]", node, variable.GetName(),
                   static_cast<double>(position));
        position = std::isnan(position) ? 0.0f : std::fmin(std::fmax(position, 0.0f), 1.0f);
    }
    return position;
}

} // namespace ai::w3
