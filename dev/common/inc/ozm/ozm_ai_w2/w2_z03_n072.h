#pragma once

#include <ozm_ai_w2/w2_telescope.h>

#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

namespace ai {

// The telescope view of node 072 over the herd: the telescope of its base,
// and an omnivore that moves in the view until the player has sent the
// herd the warning tune.
class w2_z03_n072 : public w2_telescope {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

private:
    oxa::BasicString m_isPlayerSendWarningName;
    // Read and kept; the node does not use it.
    oxa::BasicString m_isOmni3FarName;
    ResPtr m_panelOmni;
    ResPtr m_videoOmni[3];
};

} // namespace ai
