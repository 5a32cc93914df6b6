#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

namespace tavik {
class Resource;
}

namespace ai {

// The node of the bridge's reel. Dragged along its rail the reel turns and
// the bridge comes down with it; let go, it runs on to the bottom or, after
// a small drag, back up. A click on the raised bridge lowers it in one go.
// With the bridge down the way on to node 140 is open. This node alone
// moves the bridge; the value the reel left is written on leaving.
class w4_z06_n020 : public Ai {
public:
    // A release below this share of the rail lets the reel run back up.
    static constexpr float kLowerFrom = 0.05f;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnBridgeClick(tavik::Resource* bridge, bool& handled, bool& stop);
    void OnReelClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnReelMove(tavik::Resource* rail, float position);
    void OnReelRelease(tavik::Resource* rail, float position);
    void OnReelMoveToFinished(tavik::Resource* rail);

    bool IsBridgeUp() const { return m_bridgeUp; }

private:
    ResPtr m_pont_panel;
    ResPtr m_pontDescend_panel_video;
    ResPtr m_bobine_panel;
    ResPtr m_bobine_panel_state;
    ResPtr m_bobine_r;
    ResPtr m_bobine_h;
    ResPtr m_h_to_w4_z06_n140;
    ResPtr m_w4_z06_n140_bridgeUp;
    ResPtr m_bathy_state;
    ResPtr m_bathy_panel;
    ResPtr m_bathy_panel_state[2];

    bool m_bridgeUp = true;
    bool m_bathyState = false;
};

// A node that shows the bridge up or down on a panel.
class w4_z06_n010 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsBridgeUp() const { return m_bridgeUp; }

private:
    ResPtr m_w4_z06_n140_bridgeUp;
    ResPtr m_pont_panel;
    ResPtr m_pont_panel_state[2];

    bool m_bridgeUp = true;
};

} // namespace ai
