#pragma once

#include <ozm_ai_worldkit/Registration.h>

#include <cstdint>
#include <span>

namespace ai {

// One zone of a world plug-in: its registration and the rows it registers,
// in their order. A plug-in's entry runs its zones in the order of its list.
struct ZoneRegistration {
    uint32_t zone;
    void (*registerZone)();
    CreatorTable (*rows)();
};

using ZoneList = std::span<const ZoneRegistration>;

// The world-wide rows first, then each zone's registration in order.
void RegisterWorld(CreatorTable worldRows, ZoneList zones);

} // namespace ai
