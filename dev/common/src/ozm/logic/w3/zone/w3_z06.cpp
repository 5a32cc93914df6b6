// The node logic of world 3, zone 6.
#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_dial_levers.h>
#include <ozm_ai_w3/w3_z06_n050.h>
#include <ozm_ai_w3/w3_z06_n080.h>
#include <ozm_ai_w3/w3_z06_n091.h>
#include <ozm_ai_w3/w3_z06_plain.h>
#include <ozm_ai_w3/w3_z06_stations.h>

#include "../core/ZoneTables.h"

namespace ai {

namespace detail {

namespace {

// Node numbers need not be multiples of ten: n071 and n091 are classes of their own with their own
// rows, not variants of n070 and n090.
const CreatorRow kRows_w3_z06[] = {
    {"w3_z06_n020", &w3_z06_n020::Create},
    {"w3_z06_n030", &w3_z06_n030::Create},
    {"w3_z06_n040", &w3_z06_n040::Create},
    {"w3_z06_n050", &w3_z06_n050::Create},
    {"w3_z06_n060", &w3_z06_n060::Create},
    {"w3_z06_n070", &w3_z06_n070::Create},
    {"w3_z06_n071", &w3_z06_n071::Create},
    {"w3_z06_n080", &w3_z06_n080::Create},
    {"w3_z06_n090", &w3_z06_n090::Create},
    {"w3_z06_n091", &w3_z06_n091::Create},
};

} // namespace

// Gives code outside the unnamed namespace its way to the rows, which are not visible by name
// elsewhere.
CreatorTable Rows_w3_z06() { return kRows_w3_z06; }

} // namespace detail

void RegisterZone_w3_z06() { RegisterCreators(detail::Rows_w3_z06()); }

} // namespace ai
