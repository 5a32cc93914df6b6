#pragma once

#include <ozm_ai_tavik/LogicClass.h>

#include <cstddef>

namespace ai::detail {

// The rows in registration order.
const CreatorRow* TavikCreatorRows();
std::size_t TavikCreatorRowCount();

// The library's command groups in registration order.
using CommandGroup = void (*)();
const CommandGroup* TavikCommandGroups();
std::size_t TavikCommandGroupCount();

} // namespace ai::detail
