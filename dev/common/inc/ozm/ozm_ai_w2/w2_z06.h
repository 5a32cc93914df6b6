#pragma once

#include <ozm_ai_w2/w2_telescope.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

namespace tavik {
class Resource;
}

namespace ai {

// The lookout of zone 6, node 170: a folded telescope that a click raises
// (its hotspot then leads to the view, node 180) and that folds again when
// the player comes back from the view, the camera turned to a set
// orientation; and a notebook opened along a rail, which stays open when
// let go far enough and leads then to its close-up, node 171.
class w2_z06_n170 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool IsTelescopeUp() const { return m_telescopeUp; }
    bool IsNotebookOpen() const { return m_carnetOpen; }

private:
    void OnTelescopeClick(tavik::Resource* geometry, bool& handled, bool& stop);
    void OnTelescopeVideoLastFrame(tavik::Resource* video);
    void OnNotebookClick(tavik::Resource* geometry, bool& handled, bool& stop);
    void OnNotebookRailMoved(tavik::Resource* rail, float position);
    void OnNotebookRailReleased(tavik::Resource* rail, float position);
    void OnNotebookVideoLastFrame(tavik::Resource* video);
    void WriteNotebook();

    ResPtr m_telescope_panel;
    ResPtr m_telescopeUp_panel_video;
    ResPtr m_telescopeUp_panel_video_kf_Up;
    ResPtr m_TelescopeHotspot;
    bool m_telescopeUp = false;
    oxa::BasicString m_lastNode;
    ResPtr m_carnet_hs;
    ResPtr m_carnet_rail;
    ResPtr m_carnet_panel;
    ResPtr m_carnet_panel_video;
    ResPtr m_carnetOpen_variable;
    bool m_carnetOpen = false;
    float m_posStayOpen = 0.8f;
    float m_yaw = 90.0f;
    float m_pitch = -17.0f;
    ResPtr m_h_to_w2_z06_n171;
};

// The telescope view of node 180: the telescope of its base seen through
// the telescope after-effect, with its lens, highlight and camera distance.
class w2_z06_n180 : public w2_telescope {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_lensGeometry;
    ResPtr m_lensGeometryHighLight;
    float m_lensCameraDistance = 10.0f;
};

} // namespace ai
