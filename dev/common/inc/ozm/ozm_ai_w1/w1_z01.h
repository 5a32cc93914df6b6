#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The swinging bridge of zone 1, worked from three nodes. Its handle moves
// on a rail around the centre (0.5); pushed to one end it swings the
// bridge to its other side, flips the state variable that says the bridge
// is at the right and enables the navigation hotspots the new side allows.
// The variable holds the destination as soon as a move starts, so a node
// entered during the move, or a save, sees the bridge where it will rest.
class TreeWayBridge : public Ai {
public:
    // Which node views the bridge: it decides the hotspots it manages and
    // the end of the rail that moves the bridge.
    enum ViewMode : int32_t { VIEW_N210 = 0, VIEW_N200 = 1, VIEW_N230 = 2 };

    ~TreeWayBridge() override;
    void OnLoadInitStruct(InitStruct& init) override;

    virtual void LoadBridgeMembers(InitStruct& init);
    virtual void ConnectBridgeVideos();
    virtual void PlayBridgeVideo(uint32_t index);

    bool IsBridgeAtLeft() const { return m_bridgeAtLeft; }
    bool IsLeverLocked() const { return m_leverLocked; }
    int32_t GetViewMode() const { return m_viewMode; }

protected:
    // Runs when the context-activate signal names the node itself.
    void ActivateBridge(ViewMode mode);
    void OnBridgeMoved();
    void OnBridgeVideoEnd(tavik::Resource* video);
    bool ReadBridgeAtRight();

    ResPtr m_LeverGrabGeometry;
    ResPtr m_LeverGrabHotspot;
    ResPtr m_LeverPanel;
    ResPtr m_LeverVideo;
    float m_LeverBlockedDelta = 0.15f;
    ResPtr m_bridge_panel;
    ResPtr m_bridge_panel_state[2];
    ResPtr m_hotspotToRight;
    ResPtr m_hotspotToLeft;
    bool m_bridgeAtLeft = false;
    bool m_leverLocked = false;
    ResPtr m_bridgeAtRight_variable;
    int32_t m_viewMode = VIEW_N210;
    ResPtr m_handle_glow_interpolator;

private:
    void Refresh();
    void Toggle();
    void SetGlow(uint32_t animation);
    void OnGrab(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnFollow(tavik::Resource* rail, float position);
    void OnRelease(tavik::Resource* rail, float position);
};

// The bridge seen from node 210: one panel with two videos; both hotspots.
class w1_z01_n210 : public TreeWayBridge {
public:
    static Ai* Create();
    void OnActivate() override;
    void OnContextActivated(uint32_t world, uint32_t zone, uint32_t node);
};

// The bridge seen from node 230: one panel with two videos; the hotspot to
// the right only.
class w1_z01_n230 : public TreeWayBridge {
public:
    static Ai* Create();
    void OnActivate() override;
    void OnContextActivated(uint32_t world, uint32_t zone, uint32_t node);
};

// The bridge seen from node 200: three panels whose videos play one after
// another, each segment hiding the panel of the one before; the hotspot to
// the left only.
class w1_z01_n200 : public TreeWayBridge {
public:
    static Ai* Create();
    void OnActivate() override;
    void LoadBridgeMembers(InitStruct& init) override;
    void ConnectBridgeVideos() override;
    void PlayBridgeVideo(uint32_t index) override;
    virtual void OnContextActivated(uint32_t world, uint32_t zone, uint32_t node);

private:
    void PlayBridgeSegment(uint32_t panel, uint32_t move, uint32_t hidden);
    void OnSegmentEnd(tavik::Resource* video);

    ResPtr m_BridgePanel[3];
    ResPtr m_BridgeVideo[3][2];
};

} // namespace ai
