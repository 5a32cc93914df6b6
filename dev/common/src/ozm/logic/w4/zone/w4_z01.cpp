// The node logic of world 4, zone 1.
#include <ozm_ai_w4/Init.h>

#include "../core/ZoneTables.h"

namespace ai {

namespace detail {

// The zone's rows land here with their classes, in the zone's order.
CreatorTable Rows_w4_z01() { return {}; }

} // namespace detail

void RegisterZone_w4_z01() { RegisterCreators(detail::Rows_w4_z01()); }

} // namespace ai
