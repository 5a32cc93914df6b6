#pragma once

#include <ozm_ai_worldkit/Registration.h>

namespace ai::detail {

// The rows in registration order: the world 6 nodes, then the menus.
CreatorTable W6CreatorRows();

} // namespace ai::detail
