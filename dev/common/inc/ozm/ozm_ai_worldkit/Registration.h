#pragma once

#include <ozm_ai_tavik/LogicClass.h>

#include <cstddef>
#include <span>

namespace ai {

// A world plug-in's creator table, in registration order: a later row of a
// name replaces an earlier one, so the order is part of the plug-in's
// contract. Each row's creator is CreateLogic<T> of its class.
using CreatorTable = std::span<const detail::CreatorRow>;

// Registers every row of the table, in its order.
void RegisterCreators(CreatorTable rows);

} // namespace ai
