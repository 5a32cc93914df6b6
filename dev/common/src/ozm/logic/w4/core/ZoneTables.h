#pragma once

#include <ozm_ai_worldkit/ZoneTable.h>

namespace ai::detail {

// The world-wide rows, registered before the zones'.
CreatorTable W4WorldRows();

// Each zone's rows, in registration order.
CreatorTable Rows_w4_z01();
CreatorTable Rows_w4_z02();
CreatorTable Rows_w4_z03();
CreatorTable Rows_w4_z04();
CreatorTable Rows_w4_z05();
CreatorTable Rows_w4_z06();

// The zones in registration order.
ZoneList W4Zones();

} // namespace ai::detail
