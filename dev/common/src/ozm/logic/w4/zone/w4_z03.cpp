// The node logic of world 4, zone 3.
#include <ozm_ai_w4/Init.h>

#include "../core/ZoneTables.h"

#include <ozm_ai_w4/w4_z03_bell.h>
#include <ozm_ai_w4/w4_z03_n050.h>
#include <ozm_ai_w4/w4_z03_shaman.h>

namespace ai {

namespace detail {

namespace {

// The zone's rows land here with their classes, in the zone's order.
const CreatorRow kRows_w4_z03[] = {
    {"w4_z03_n010", &w4_z03_n010::Create},
    {"w4_z03_n020", &w4_z03_n020::Create},
    {"w4_z03_n021", &w4_z03_n021::Create},
    {"w4_z03_n050", &w4_z03_n050::Create},
    {"w4_z03_n090", &w4_z03_n090::Create},
    {"w4_z03_bell", &w4_z03_bell::Create},
    {"w4_z03_temple", &w4_z03_temple::Create},
};

} // namespace

CreatorTable Rows_w4_z03() { return kRows_w4_z03; }

} // namespace detail

void RegisterZone_w4_z03() { RegisterCreators(detail::Rows_w4_z03()); }

} // namespace ai
