/*
 * Registers each row's creator under its name, in table order.
 */
#include <ozm_ai_worldkit/Registration.h>

namespace ai {

void RegisterCreators(CreatorTable rows)
{
    for (const detail::CreatorRow& row : rows)
        Ai::RegisterCreator(row.name, row.create);
}

} // namespace ai
