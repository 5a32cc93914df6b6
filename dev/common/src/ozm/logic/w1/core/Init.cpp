#include <ozm_ai_w1/Init.h>

#include "ZoneTables.h"

#include <ozm_ai_w1/w1_z06.h>
#include <ozm_ai_w1/w1_z07.h>
#include <ozm_ai_w1/w1_z09.h>

#include <iterator>

namespace ai {

namespace detail {

namespace {

const CreatorRow kZone6[] = {
    {"w1_z06_n010", &w1_z06_n010::Create},
};

const CreatorRow kZone7[] = {
    {"w1_z07_n030", &w1_z07_n030::Create},
};

const CreatorRow kZone9[] = {
    {"w1_z09_n030", &w1_z09_n030::Create},
    {"w1_z09_n060", &w1_z09_n060::Create},
    {"w1_z09_plants", &w1_z09_plants::Create},
};

// Each zone's rows land here with their classes, in the zone's order; a
// later row of the same name would replace an earlier one.
const W1Zone kZones[] = {
    {1, {}}, {2, {}}, {3, {}}, {4, {}}, {5, {}}, {6, kZone6}, {7, kZone7}, {9, kZone9},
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
