// The node logic of world 3, zone 2.
#include <ozm_ai_w3/Init.h>

#include "../core/ZoneTables.h"

namespace ai {

namespace detail {

// The zone's rows land here with their classes, in the zone's order.
CreatorTable Rows_w3_z02() { return {}; }

} // namespace detail

void RegisterZone_w3_z02() { RegisterCreators(detail::Rows_w3_z02()); }

} // namespace ai
