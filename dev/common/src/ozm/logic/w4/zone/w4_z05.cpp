// The node logic of world 4, zone 5.
#include <ozm_ai_w4/Init.h>

#include "../core/ZoneTables.h"

#include <ozm_ai_w4/w4_z05_brennock.h>
#include <ozm_ai_w4/w4_z05_n120.h>
#include <ozm_ai_w4/w4_z05_stenope.h>
#include <ozm_ai_w4/w4_z05_trapdoor.h>

namespace ai {

namespace detail {

namespace {

// The zone's rows land here with their classes, in the zone's order.
const CreatorRow kRows_w4_z05[] = {
    {"w4_z05_n030", &w4_z05_n030::Create},
    {"w4_z05_n040", &w4_z05_n040::Create},
    {"w4_z05_n050", &w4_z05_n050::Create},
    {"w4_z05_n060", &w4_z05_n060::Create},
    {"w4_z05_n120", &w4_z05_n120::Create},
    {"w4_z05_n121", &w4_z05_n121::Create},
    {"w4_z05_n130", &w4_z05_n130::Create},
    {"w4_z05_stenope", &w4_z05_stenope::Create},
    {"w4_z05_horn", &w4_z05_horn::Create},
};

} // namespace

CreatorTable Rows_w4_z05() { return kRows_w4_z05; }

} // namespace detail

void RegisterZone_w4_z05() { RegisterCreators(detail::Rows_w4_z05()); }

} // namespace ai
