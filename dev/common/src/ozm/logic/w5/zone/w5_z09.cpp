// The node logic of world 5, zone 9.
#include <ozm_ai_w5/Init.h>

#include "../core/ZoneTables.h"

namespace ai {

namespace detail {

// The zone's rows land here with their classes, in the zone's order.
CreatorTable Rows_w5_z09() { return {}; }

} // namespace detail

void RegisterZone_w5_z09() { RegisterCreators(detail::Rows_w5_z09()); }

} // namespace ai
