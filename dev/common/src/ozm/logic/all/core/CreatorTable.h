#pragma once

#include <ozm_ai_worldkit/Registration.h>

namespace ai::detail {

// The library's rows in registration order.
CreatorTable AllCreatorRows();

} // namespace ai::detail
