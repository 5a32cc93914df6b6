#pragma once

#include <ozm_aisdk/Ai.h>

#include <cstddef>

namespace ai::detail {

// One row of the library's creator table: the class name a context entry
// gives and the class's creator.
struct CreatorRow {
    const char* name;
    Ai::Creator create;
};

// The rows in registration order.
const CreatorRow* GlobalCreatorRows();
std::size_t GlobalCreatorRowCount();

} // namespace ai::detail
