// The node logic of world 3, zone 4.
#include <ozm_ai_w3/Init.h>

#include "../core/ZoneTables.h"

#include <ozm_ai_w3/w3_z04_n010.h>
#include <ozm_ai_w3/w3_z04_n130.h>
#include <ozm_ai_w3/w3_z04_n150.h>
#include <ozm_ai_w3/w3_z04_n170.h>
#include <ozm_ai_w3/w3_z04_n200.h>
#include <ozm_ai_w3/w3_z04_rocks.h>
#include <ozm_ai_w3/w3_z04_stage.h>

namespace ai {

namespace detail {

namespace {

// The zone's rows, in the zone's order.
const CreatorRow kRows_w3_z04[] = {
    {"w3_z04_n010", &w3_z04_n010::Create},
    {"w3_z04_n100", &w3_z04_n100::Create},
    {"w3_z04_n110", &w3_z04_n110::Create},
    {"w3_z04_n120", &w3_z04_n120::Create},
    {"w3_z04_n130", &w3_z04_n130::Create},
    {"w3_z04_n140", &w3_z04_n140::Create},
    {"w3_z04_n150", &w3_z04_n150::Create},
    {"w3_z04_n160", &w3_z04_n160::Create},
    {"w3_z04_n170", &w3_z04_n170::Create},
    {"w3_z04_n180", &w3_z04_n180::Create},
    {"w3_z04_n190", &w3_z04_n190::Create},
    {"w3_z04_n200", &w3_z04_n200::Create},
    {"w3_z04_n210", &w3_z04_n210::Create},
};

} // namespace

// The table is built from the array itself, so adding or removing a row needs no separate count to
// be kept in step.
CreatorTable Rows_w3_z04() { return kRows_w3_z04; }

} // namespace detail

// Registration happens when this function is called, not from a static object's constructor, so
// the zone's names reach RegisterCreators only after a caller has run it.
void RegisterZone_w3_z04() { RegisterCreators(detail::Rows_w3_z04()); }

} // namespace ai
