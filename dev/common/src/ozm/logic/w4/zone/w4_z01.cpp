// The node logic of world 4, zone 1.
#include <ozm_ai_w4/Init.h>

#include "../core/ZoneTables.h"

#include <ozm_ai_w4/w4_z01_displays.h>
#include <ozm_ai_w4/w4_z01_n070.h>

namespace ai {

namespace detail {

namespace {

// The zone's rows land here with their classes, in the zone's order.
const CreatorRow kRows_w4_z01[] = {
    {"w4_z01_n010", &w4_z01_n010::Create},
    {"w4_z01_n050", &w4_z01_n050::Create},
    {"w4_z01_n060", &w4_z01_n060::Create},
    {"w4_z01_n070", &w4_z01_n070::Create},
    {"w4_z01_irri3snd", &w4_z01_irri3snd::Create},
};

} // namespace

CreatorTable Rows_w4_z01() { return kRows_w4_z01; }

} // namespace detail

void RegisterZone_w4_z01() { RegisterCreators(detail::Rows_w4_z01()); }

} // namespace ai
