#pragma once

#include <ozm_ai_worldkit/ZoneTable.h>

namespace ai::detail {

// The world-wide rows, registered before the zones'.
CreatorTable W3WorldRows();

// Each zone's rows, in registration order.
CreatorTable Rows_w3_z01();
CreatorTable Rows_w3_z02();
CreatorTable Rows_w3_z03();
CreatorTable Rows_w3_z04();
CreatorTable Rows_w3_z05();
CreatorTable Rows_w3_z06();
CreatorTable Rows_w3_z12();

// The zones in registration order.
ZoneList W3Zones();

} // namespace ai::detail
