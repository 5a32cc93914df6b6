#pragma once

#include <ozm_ai_worldkit/ZoneTable.h>

namespace ai::detail {

// The world-wide rows, registered before the zones'.
CreatorTable W5WorldRows();

// Each zone's rows, in registration order.
CreatorTable Rows_w5_z01();
CreatorTable Rows_w5_z02();
CreatorTable Rows_w5_z04();
CreatorTable Rows_w5_z09();

// The zones in registration order.
ZoneList W5Zones();

} // namespace ai::detail
