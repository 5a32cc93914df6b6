#pragma once

#include <ozm_ai_global/RailOpenToSubnodeBase.h>

namespace ai {

// Opened by a rail, one of a group that share an open-state variable: it
// also starts open whenever that variable is true, and its first frame
// leaves the rails where they are.
class AiGroupRailOpenToSubnode : public RailOpenToSubnodeBase {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

protected:
    bool StartsOpen() override { return m_railOpenValue; }
    void OnFirstFrame() override;

private:
    ResPtr m_railOpen;
    bool m_railOpenValue = false;
};

} // namespace ai
