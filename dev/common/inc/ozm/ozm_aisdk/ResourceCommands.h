#pragma once

namespace ai {

// Adds the console's resource commands to the command manager: the listing
// of a resource's subtree ("ResourceList"), a resource's description
// ("ResourceToString") and its pause controls ("ResourceIgnoreNextPause",
// "ResourceIgnoreAllPauses", "ResourcePause", "ResourceResume").
void RegisterCommandsResource();

} // namespace ai
