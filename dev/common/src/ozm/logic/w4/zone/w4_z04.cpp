// The node logic of world 4, zone 4.
#include <ozm_ai_w4/Init.h>

#include "../core/ZoneTables.h"

#include <ozm_ai_w4/w4_z04_dream.h>
#include <ozm_ai_w4/w4_z04_scenes.h>

namespace ai {

namespace detail {

namespace {

// The zone's rows land here with their classes, in the zone's order.
const CreatorRow kRows_w4_z04[] = {
    {"w4_z04_n020", &w4_z04_n020::Create}, {"w4_z04_n050", &w4_z04_n050::Create},
    {"w4_z04_n090", &w4_z04_n090::Create}, {"w4_z04_n200", &w4_z04_n200::Create},
    {"w4_z04_n230", &w4_z04_n230::Create}, {"w4_z04_n250", &w4_z04_n250::Create},
    {"w4_z04_mouth", &w4_z04_mouth::Create},
};

} // namespace

CreatorTable Rows_w4_z04() { return kRows_w4_z04; }

} // namespace detail

void RegisterZone_w4_z04() { RegisterCreators(detail::Rows_w4_z04()); }

} // namespace ai
