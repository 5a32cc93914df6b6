#pragma once

#include <ozm_ai_w2/w2_Totem_Common.h>

#include <ozm_ai_worldkit/NodeArrival.h>

#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Node 010 of zone 6: the bones puzzle that lowers the totem bridge. A
// click on the box raises its lid and frees the five bones, each slid along
// its rail and snapped to one of eight symbol stops when let go. The handle
// then pulls only a short way, playing the loose bridge, unless the bones
// show the winning symbols: pulled all the way, the bridge comes down with
// its shakes and counterweight, and the bones are locked.
class w2_z06_n010 : public w2_Totem_Common {
public:
    static constexpr uint32_t kBoxPanels = 14;
    // The box's second click plays the blocked lid of its first twelve
    // panels only.
    static constexpr uint32_t kBlockedPanels = 12;
    static constexpr uint32_t kStops = 8;
    static constexpr uint32_t kBones = 5;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsBoxOpen() const { return m_BoxOpen; }
    bool IsCombinationRight() const;

private:
    void Arrive();
    void SetUpBreadBox();
    void SetUpHandle();
    void InitBones();
    void SetBonePosition(uint32_t bone);
    void SetUpBones();
    void LockBones();
    void SetHandleReach(float reach);

    void OnBreadBoxClick(tavik::Resource* geometry, bool& handled, bool& stop);
    void OnBreadBoxVideoLastFrame(tavik::Resource* video);
    void OnHandleClick(tavik::Resource* geometry, bool& handled, bool& stop);
    void OnHandleMoved(tavik::Resource* rail, float position);
    void OnHandleReleased(tavik::Resource* rail, float position);
    void OnHandleMoveFinished(tavik::Resource* rail);
    void OnBridgeLooseVideoLastFrame(tavik::Resource* video);
    void OnBridgeVideoFrame(tavik::Resource* video, uint32_t frame);
    void OnCounterweightLastFrame(tavik::Resource* video);
    void OnBoneHotspotClick(tavik::Resource* geometry, bool& handled, bool& stop);
    void OnBoneClick(tavik::Resource* geometry, bool& handled, bool& stop, uint32_t bone);
    void OnBoneRailMoved(tavik::Resource* rail, float position, uint32_t bone);
    void OnBoneRailReleased(tavik::Resource* rail, float position, uint32_t bone);

    bool m_BoxOpen = false;
    ResPtr m_BoiteAPainPanels[kBoxPanels];
    ResPtr m_BoiteAPainBloque[kBoxPanels];
    ResPtr m_BoiteAPainLeve[kBoxPanels];
    uint32_t m_SymbolStop[kStops] = {1, 1, 1, 1, 1, 1, 1, 1};
    ResPtr m_BonesGrabGeometry[kBones];
    ResPtr m_BonesGrabHotspot[kBones];
    ResPtr m_HandleGrabGeometry;
    ResPtr m_HandleGrabHotspot;
    float m_HandleBlockingPos = 0.25f;
    float m_HandleBlockingPosAlreadyWin = 0.1f;
    ResPtr m_BonesPanel[kBones];
    ResPtr m_BonesVideo[kBones];
    ResPtr m_BonesGlobalState[kBones];
    float m_BonesBlockingRailMax = 0.03f;
    uint32_t m_WinningDelta = 0;
    uint32_t m_WinningNumber[kBones] = {1, 1, 1, 1, 1};
    ResPtr m_HandlePanel;
    ResPtr m_HandleVideoWin;
    ResPtr m_BridgePanel[2];
    ResPtr m_BridgeVideoLoose;
    ResPtr m_BridgeVideoWin;
    ResPtr m_WinningCombination[3];
    ResPtr m_h_to_w2_z06_n011;
    ResPtr m_contrepoid_panel;
    ResPtr m_contrepoid_panel_state;
    ResPtr m_contrepoid_panel_state_kf[3];
    NodeArrival m_arrival;
};

// Nodes 020 and 040: the crossing to node 030, open on arrival while the
// bridge is down.
class w2_z06_n020 : public w2_Totem_Common {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void Arrive();

    ResPtr m_MovingFromZ6N20ToZ6N30;
    NodeArrival m_arrival;
};

class w2_z06_n040 : public w2_Totem_Common {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void Arrive();

    ResPtr m_MovingFromZ6N40ToZ6N30;
    NodeArrival m_arrival;
};

// Node 050: the lever that lowers the bridge from the far side. While the
// bridge is down it moves only a short way.
class w2_z06_n050 : public w2_Totem_Common {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void Arrive();
    void SetUpManette();
    void PullDownBridge();

    void OnManetteClick(tavik::Resource* geometry, bool& handled, bool& stop);
    void OnManetteMoved(tavik::Resource* rail, float position);
    void OnManetteReleased(tavik::Resource* rail, float position);
    void OnBridgeVideoFrame(tavik::Resource* video, uint32_t frame);

    ResPtr m_ManettePanel;
    ResPtr m_ManetteVideo;
    ResPtr m_ManetteGeometry;
    ResPtr m_ManetteHotspot;
    float m_ManetteBlockingPos = 0.3f;
    float m_BridgeWinningPos = 0.95f;
    ResPtr m_BridgePanel[2];
    ResPtr m_BridgeVideo[2];
    ResPtr m_PullDownBridgeCommandBlock;
    NodeArrival m_arrival;
};

// Node 060: arriving raises the bridge again.
class w2_z06_n060 : public w2_Totem_Common {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}

private:
    NodeArrival m_arrival;
};

} // namespace ai
