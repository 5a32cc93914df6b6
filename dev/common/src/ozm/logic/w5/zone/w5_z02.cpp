// The node logic of world 5, zone 2.
#include <ozm_ai_w5/Init.h>

#include "../core/ZoneTables.h"

#include <ozm_ai_w5/w5_z02.h>


namespace ai {

namespace detail {

namespace {

// The zone's rows land here with their classes, in the zone's order.
const CreatorRow kRows_w5_z02[] = {
    {"w5_z02_n020", &w5_z02_n020::Create},
    {"w5_z02_n060", &w5_z02_n060::Create},
    {"w5_z02_n140", &w5_z02_n140::Create},
    {"w5_z02_n130", &w5_z02_n130::Create},
    {"w5_z02_n070", &w5_z02_n070::Create},
};

} // namespace

CreatorTable Rows_w5_z02() { return kRows_w5_z02; }

} // namespace detail

void RegisterZone_w5_z02() { RegisterCreators(detail::Rows_w5_z02()); }

} // namespace ai
