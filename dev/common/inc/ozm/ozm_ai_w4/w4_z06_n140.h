#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

namespace ai {

// The node across the bridge: a layer shows the bridge up or down, and the
// way back to the reel's node is open only while it is down.
class w4_z06_n140 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsBridgeUp() const { return m_bridgeUp; }

private:
    ResPtr m_h_to_w4_z06_n020;
    ResPtr m_w4_z06_n140_bridgeUp;
    ResPtr m_layer_default;
    oxa::BasicString m_layer_PontBas;
    oxa::BasicString m_layer_PontHaut;

    bool m_bridgeUp = true;
};

} // namespace ai
