// The node logic of world 4, zone 5.
#include <ozm_ai_w4/Init.h>

#include "../core/ZoneTables.h"

#include <ozm_ai_w4/w4_z05_n120.h>

namespace ai {

namespace detail {

namespace {

// The zone's rows land here with their classes, in the zone's order.
const CreatorRow kRows[] = {
    {"w4_z05_n120", &w4_z05_n120::Create},
};

} // namespace

CreatorTable Rows_w4_z05() { return kRows; }

} // namespace detail

void RegisterZone_w4_z05() { RegisterCreators(detail::Rows_w4_z05()); }

} // namespace ai
