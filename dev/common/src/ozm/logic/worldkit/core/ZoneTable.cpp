/*
 * Registers the world's own creators first, then each zone's, in list order.
 */
#include <ozm_ai_worldkit/ZoneTable.h>

namespace ai {

void RegisterWorld(CreatorTable worldRows, ZoneList zones)
{
    RegisterCreators(worldRows);
    for (const ZoneRegistration& zone : zones)
        zone.registerZone();
}

} // namespace ai
