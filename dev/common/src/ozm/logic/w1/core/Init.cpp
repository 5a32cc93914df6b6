#include <ozm_ai_w1/Init.h>

#include "ZoneTables.h"

#include <iterator>

namespace ai {

namespace detail {

namespace {

// Each zone's rows land here with their classes, in the zone's order; a
// later row of the same name would replace an earlier one.
const W1Zone kZones[] = {
    {1, {}}, {2, {}}, {3, {}}, {4, {}}, {5, {}}, {6, {}}, {7, {}}, {9, {}},
};

} // namespace

const W1Zone* W1Zones() { return kZones; }
std::size_t W1ZoneCount() { return std::size(kZones); }

} // namespace detail

void InitAi_w1()
{
    for (std::size_t i = 0; i < detail::W1ZoneCount(); ++i)
        RegisterCreators(detail::W1Zones()[i].rows);
}

} // namespace ai
