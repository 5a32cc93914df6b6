/*
 * Builds the key of one array element: "m_grid" and 3 give "m_grid[3]", a null name gives "[3]".
 */
#include <ozm_ai_worldkit/InitArrays.h>

namespace ai::detail {

oxa::BasicString IndexedKey(const char* name, std::size_t index)
{
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "[%zu]", index);
    oxa::BasicString key(name ? name : "");
    key += suffix;
    return key;
}

} // namespace ai::detail
