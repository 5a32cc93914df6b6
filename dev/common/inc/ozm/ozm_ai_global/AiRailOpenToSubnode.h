#pragma once

#include <ozm_ai_global/RailOpenToSubnodeBase.h>

namespace ai {

// Opened by a rail; it starts open when the player comes back from the
// sub-node, with both rails back at their start.
class AiRailOpenToSubnode : public RailOpenToSubnodeBase {
public:
    static Ai* Create();

protected:
    void OnFirstFrame() override;
};

} // namespace ai
