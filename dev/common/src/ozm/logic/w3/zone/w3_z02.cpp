// The node logic of world 3, zone 2.
#include <ozm_ai_w3/Init.h>

#include "../core/ZoneTables.h"

#include <ozm_ai_w3/w3_z02_n020.h>
#include <ozm_ai_w3/w3_z02_n060.h>
#include <ozm_ai_w3/w3_z02_n070.h>
#include <ozm_ai_w3/w3_z02_n104.h>
#include <ozm_ai_w3/w3_z02_n201.h>
#include <ozm_ai_w3/w3_z02_n202.h>
#include <ozm_ai_w3/w3_z02_n230.h>
#include <ozm_ai_w3/w3_z02_n500.h>
#include <ozm_ai_w3/w3_z02_tutor_state.h>

namespace ai {

namespace detail {

namespace {

// The zone's rows, in the zone's order.
const CreatorRow kRows_w3_z02[] = {
    {"w3_z02_n020", &w3_z02_n020::Create},
    {"w3_z02_n060", &w3_z02_n060::Create},
    {"w3_z02_n070", &w3_z02_n070::Create},
    {"w3_z02_n101", &w3_z02_n101::Create},
    {"w3_z02_n104", &w3_z02_n104::Create},
    {"w3_z02_n201", &w3_z02_n201::Create},
    {"w3_z02_n202", &w3_z02_n202::Create},
    {"w3_z02_n210", &w3_z02_n210::Create},
    {"w3_z02_n230", &w3_z02_n230::Create},
    {"w3_z02_n500", &w3_z02_n500::Create},
    {"w3_z02_tutor_state", &w3_z02_tutor_state::Create},
};

} // namespace

// Each row pairs a node name with the function that creates its logic. The rows are constants that
// last for the whole run, so a table referring to them stays valid.
CreatorTable Rows_w3_z02() { return kRows_w3_z02; }

} // namespace detail

// Passes on the whole table at once, so a new class for this zone needs its header and a row
// above, with no change here.
void RegisterZone_w3_z02() { RegisterCreators(detail::Rows_w3_z02()); }

} // namespace ai
