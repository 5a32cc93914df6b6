#pragma once

#include <ozm_aisdk/Ai.h>

#include <cstddef>

namespace ai::detail {

// One row of the library's creator table: the class name a context entry
// gives and the class's creator.
struct TavikCreatorRow {
    const char* name;
    Ai::Creator create;
};

// The rows in registration order.
const TavikCreatorRow* TavikCreatorRows();
std::size_t TavikCreatorRowCount();

// The library's command groups in registration order.
using CommandGroup = void (*)();
const CommandGroup* TavikCommandGroups();
std::size_t TavikCommandGroupCount();

} // namespace ai::detail
