// The node logic of world 3, zone 3.
#include <ozm_ai_w3/Init.h>

#include "../core/ZoneTables.h"

#include <ozm_ai_w3/w3_z03_chest.h>

namespace ai {

namespace detail {

namespace {

// The zone's rows, in the zone's order.
const CreatorRow kRows_w3_z03[] = {
    {"w3_z03_n050", &w3_z03_n050::Create},
    {"w3_z03_n053", &w3_z03_n053::Create},
};

} // namespace

CreatorTable Rows_w3_z03() { return kRows_w3_z03; }

} // namespace detail

void RegisterZone_w3_z03() { RegisterCreators(detail::Rows_w3_z03()); }

} // namespace ai
