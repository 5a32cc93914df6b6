#pragma once

namespace ai {

// The eight "AiGeometricEvent" commands, in their fixed order.
void RegisterCommandsGeometricEvent();

} // namespace ai
