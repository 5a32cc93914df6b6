// The node logic of world 3, zone 1.
#include <ozm_ai_w3/Init.h>

#include <ozm_ai_w3/w3_dial_levers.h>
#include <ozm_ai_w3/w3_elevator_landings.h>

#include "../core/ZoneTables.h"

#include <ozm_ai_w3/w3_z01_n271.h>
#include <ozm_ai_w3/w3_z01_tension.h>

namespace ai {

namespace detail {

namespace {

// The zone's rows, in the zone's order.
const CreatorRow kRows_w3_z01[] = {
    {"w3_z01_n080", &w3_z01_n080::Create},
    {"w3_z01_n100", &w3_z01_n100::Create},
    {"w3_z01_n110", &w3_z01_n110::Create},
    {"w3_z01_n190", &w3_z01_n190::Create},
    {"w3_z01_n200", &w3_z01_n200::Create},
    {"w3_z01_n251", &w3_z01_n251::Create},
    {"w3_z01_n252", &w3_z01_n252::Create},
    {"w3_z01_n271", &w3_z01_n271::Create},
    {"w3_z01_n122", &w3_z01_n122::Create},
};

} // namespace

CreatorTable Rows_w3_z01() { return kRows_w3_z01; }

} // namespace detail

void RegisterZone_w3_z01() { RegisterCreators(detail::Rows_w3_z01()); }

} // namespace ai
