// The node logic of world 5, zone 1.
#include <ozm_ai_w5/Init.h>

#include "../core/ZoneTables.h"

#include <ozm_ai_w5/w5_z01.h>


namespace ai {

namespace detail {

namespace {

// The zone's rows land here with their classes, in the zone's order.
const CreatorRow kRows_w5_z01[] = {
    {"w5_z01_n010", &w5_z01_n010::Create},
    {"w5_z01_n020", &w5_z01_n020::Create},
    {"w5_z01_n040", &w5_z01_n040::Create},
    {"w5_z01_n050", &w5_z01_n050::Create},
    {"w5_z01_n050_libellule", &w5_z01_n050_libellule::Create},
    {"w5_z01_n110", &w5_z01_n110::Create},
    {"w5_z01_n130", &w5_z01_n130::Create},
    {"w5_z01_n140_piaf", &w5_z01_n140_piaf::Create},
    {"w5_z01_n140_manette", &w5_z01_n140_manette::Create},
    {"w5_z01_n160", &w5_z01_n160::Create},
    {"w5_z01_n190", &w5_z01_n190::Create},
    {"w5_z01_n200", &w5_z01_n200::Create},
    {"w5_z01_n290", &w5_z01_n290::Create},
};

} // namespace

CreatorTable Rows_w5_z01() { return kRows_w5_z01; }

} // namespace detail

void RegisterZone_w5_z01() { RegisterCreators(detail::Rows_w5_z01()); }

} // namespace ai
