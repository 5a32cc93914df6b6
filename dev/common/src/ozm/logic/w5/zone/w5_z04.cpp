// The node logic of world 5, zone 4.
#include <ozm_ai_w5/Init.h>
#include <ozm_ai_w5/w5_z04.h>

#include "../core/ZoneTables.h"

namespace ai {

namespace detail {

namespace {

const CreatorRow kRows_w5_z04[] = {
    {"w5_z04_n040", &w5_z04_n040::Create},
    {"w5_z04_n050", &w5_z04_n050::Create},
    {"w5_z04_n090", &w5_z04_n090::Create},
    {"w5_z04_n100", &w5_z04_n100::Create},
    {"w5_z04_n110", &w5_z04_n110::Create},
    {"w5_z04_n130", &w5_z04_n130::Create},
    {"w5_z04_n140", &w5_z04_n140::Create},
    {"w5_z04_incub", &w5_z04_incub::Create},
};

} // namespace

// The zone's rows, in the zone's order.
CreatorTable Rows_w5_z04() { return kRows_w5_z04; }

} // namespace detail

void RegisterZone_w5_z04() { RegisterCreators(detail::Rows_w5_z04()); }

} // namespace ai
