#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Node 090 of zone 6: a canvas hanging in front of a drawing, lifted along
// a rail. Dragged to the rail's end it stays open and the way behind it
// (node 094) replaces the way to node 092; let go earlier it falls back and
// sways. The open canvas is kept only for the player's return from the
// nodes behind it (091, 093, 094).
class w2_z06_n090 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool IsCanvasOpen() const { return m_toileOpen; }

private:
    void ShowCanvasAtRest();
    void WriteState();

    void OnCanvasClick(tavik::Resource* geometry, bool& handled, bool& stop);
    void OnCanvasRailMoved(tavik::Resource* rail, float position);
    void OnCanvasRailReleased(tavik::Resource* rail, float position);
    void OnCanvasRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnCanvasLoweredLastFrame(tavik::Resource* video);

    ResPtr m_toile_panel;
    ResPtr m_h_to_w2_z06_n092;
    ResPtr m_h_to_w2_z06_n094;
    ResPtr m_hs_toile;
    ResPtr m_r_toile;
    ResPtr m_toileBalance_panel_video;
    ResPtr m_toileSouleve_panel_video;
    ResPtr m_toileBalance_panel_video_kf_HalfOpen;
    ResPtr m_toileSouleve_panel_video_kf_Open;
    uint32_t m_toileHalfOpenFrame = 0;
    ResPtr m_hotspotDessin;
    ResPtr m_hotspotToile;
    float m_posStayOpen = 0.8f;
    float m_rail_sensibility = 0.3f;
    ResPtr m_toileOpen_variable;
    bool m_toileOpen = false;
};

// Node 120 of zone 6: a chest opened along its rail. Past a critical
// position the rail lets go by itself and the chest runs open (or shut) at
// an accelerated rate; open, it leads to its close-up, node 121, and is
// shown open again on the way back from there.
class w2_z06_n120 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsChestOpen() const { return m_chestOpen; }

private:
    void OnChestClick(tavik::Resource* geometry, bool& handled, bool& stop);
    void OnChestRailMoved(tavik::Resource* rail, float position);
    void OnChestRailReleased(tavik::Resource* rail, float position);
    void OnChestRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnChestVideoLastFrame(tavik::Resource* video);
    uint32_t LastVertex();

    bool m_chestOpen = false;
    ResPtr m_coffre_panel;
    ResPtr m_coffre_panel_video;
    ResPtr m_coffre_panel_state_kf[2];
    ResPtr m_rail;
    ResPtr m_hotspotRail;
    uint32_t m_railVertex = 0;
    float m_rail_critical_position = 0.45f;
    float m_rail_sensibility = 0.3f;
    float m_fps_acceleration = 1.5f;
    ResPtr m_lastNodeVariable;
    ResPtr m_hs_to_w2_z06_n121;
    oxa::BasicString m_lastNode;
};

// Node 140 of zone 6: a rolled drawing unrolled along its rail, which runs
// on open or back by itself when let go; open, it leads to node 143.
class w2_z06_n140 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnDrawingClick(tavik::Resource* geometry, bool& handled, bool& stop);
    void OnDrawingHover(tavik::Resource* geometry, bool& handled, bool& stop);
    void OnDrawingRailMoved(tavik::Resource* rail, float position);
    void OnDrawingRailReleased(tavik::Resource* rail, float position);
    void OnDrawingMoveFinished(tavik::Resource* rail);

    ResPtr m_h_to_w2_z06_n143;
    ResPtr m_dessin_panel;
    ResPtr m_dessin_hotspot;
    ResPtr m_dessin_rail;
    ResPtr m_dessinDeRoule_panel_video;
    float m_posStayOpen = 0.8f;
};

// Node 150 of zone 6: a chest that stays open when let go far enough (and
// leads to node 152) and otherwise falls shut, its rail reset only once it
// has.
class w2_z06_n150 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnChestClick(tavik::Resource* geometry, bool& handled, bool& stop);
    void OnChestRailMoved(tavik::Resource* rail, float position);
    void OnChestRailReleased(tavik::Resource* rail, float position);
    void OnChestVideoLastFrame(tavik::Resource* video);

    oxa::BasicString m_lastNode;
    ResPtr m_coffre_hs;
    ResPtr m_coffre_rail;
    ResPtr m_coffre_panel;
    ResPtr m_coffreOuvre_panel_video;
    float m_posStayOpen = 0.8f;
    ResPtr m_h_to_w2_z06_n152;
};

} // namespace ai
