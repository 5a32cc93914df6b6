// The node logic of world 4, zone 6.
#include <ozm_ai_w4/Init.h>

#include "../core/ZoneTables.h"

namespace ai {

namespace detail {

// The zone's rows land here with their classes, in the zone's order.
CreatorTable Rows_w4_z06() { return {}; }

} // namespace detail

void RegisterZone_w4_z06() { RegisterCreators(detail::Rows_w4_z06()); }

} // namespace ai
