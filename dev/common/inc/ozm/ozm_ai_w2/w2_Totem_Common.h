#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

namespace ai {

// What the totem nodes of zone 6 and zone 4's node 080 share: the bridge of
// the totem area, down or up in a global flag, and the two arrival blocks,
// one for each state of the bridge. The flag is the only lasting state; the
// nodes lower the bridge (the bones puzzle, the lever) or raise it again on
// arrival. Never registered by itself.
class w2_Totem_Common : public Ai {
public:
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    // Starts the arrival block of the bridge's state: [0] while it is up,
    // [1] while it is down.
    virtual void EnterNode();

    bool IsBridgeDown() const;
    void SetBridgeDown(bool down);
    // The arrival block of the state found, then the bridge up.
    void EnterNodeAndResetBridge();

protected:
    ResPtr m_BridgeIsDown;
    ResPtr m_EnterNode[2];
};

} // namespace ai
