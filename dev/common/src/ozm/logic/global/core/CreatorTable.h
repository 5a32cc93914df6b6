#pragma once

#include <ozm_ai_tavik/LogicClass.h>

#include <cstddef>

namespace ai::detail {

// The rows in registration order.
const CreatorRow* GlobalCreatorRows();
std::size_t GlobalCreatorRowCount();

} // namespace ai::detail
