#pragma once

#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_base/Any.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The nodes of zone 1 with no logic of their own: a node's "ai" line names
// one of them, which reads nothing and does nothing.
class w2_z01_n010 : public Ai {
public:
    static Ai* Create();
};

class w2_z01_n030 : public Ai {
public:
    static Ai* Create();
};

class w2_z01_n090 : public Ai {
public:
    static Ai* Create();
};

class w2_z01_n160 : public Ai {
public:
    static Ai* Create();
};

class w2_z01_n190 : public Ai {
public:
    static Ai* Create();
};

// Node 140: a trap opened and closed by clicks, its state kept across
// visits, beside a chime that swings without end.
class w2_z01_n140 : public WorldNode {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsTrapOpen() const { return m_trapOpen; }

private:
    void WriteState() override;

    void OnTrapClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnTrapVideoLastFrame(tavik::Resource* video);

    ResPtr m_piege_panel;
    ResPtr m_chime_panel;
    ResPtr m_piegeOuvre_panel_video;
    ResPtr m_piegeFerme_panel_video;
    ResPtr m_chime_panel_video;
    bool m_trapOpen = false;
    bool m_trapOpenRead = false;
};

// Node 150: a scavenger that lands before the passage to node 160 on the
// first visit and by chance on later ones; shooed by a click, it flies off
// at the end of its current video and the passage opens.
class w2_z01_n150 : public WorldNode {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void WriteState() override;

    void OnScavengerClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnScavengerVideoLastFrame(tavik::Resource* video, uint32_t index);

    bool m_scavengerShooed = false;
    ResPtr m_scav3_panel;
    ResPtr m_scav3_panel_video[4];
    ResPtr m_hotspotTo160;
    ResPtr m_firstTimeInNode_variable;
    bool m_firstTimeInNode = false;
    float m_purcentOfScavThere = 0.33f;
};

// Node 170: the ship's rigging. Winding the winch to its end raises the
// sails, the latch lowers them; the passages to nodes 160 and 171 follow
// them. Nothing is stored: the sails are up on arrival exactly when the
// player comes from node 171, which is reached only while they are up.
class w2_z01_n170 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool AreSailsUp() const { return m_sailsUp; }

private:
    void OnWinchClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnLatchClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnSailsRaised(tavik::Resource* video);
    void OnSailsLowered(tavik::Resource* video);
    void OnLatchVideoLastFrame(tavik::Resource* video);
    void OnSailsIdleLoopEnd(tavik::Resource* video);
    void OnRailGrab(tavik::Resource* rail);
    void OnWinchRailChanged(tavik::Resource* rail, float position);
    void OnWinchRailReleased(tavik::Resource* rail, float position);
    void OnWinchRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);

    ResPtr m_corde_panel[5];
    ResPtr m_loquet_panel;
    ResPtr m_winch_panel;
    ResPtr m_poids_panel[2];
    ResPtr m_roulette_panel[2];
    ResPtr m_voile1_panel;
    ResPtr m_voile_panel[9];
    ResPtr m_rope_panel[5];
    ResPtr m_corde_panel_video[5][2];
    ResPtr m_loquet_panel_video[2];
    ResPtr m_winch_panel_state[3];
    ResPtr m_poids_panel_video[2][3];
    ResPtr m_roulette_panel_video[2][2];
    ResPtr m_voile1_panel_video[4];
    ResPtr m_voile_panel_video[9][3];
    ResPtr m_rope_panel_video[5];
    ResPtr m_h_to_w2_z01_n160;
    ResPtr m_h_to_w2_z01_n171;
    oxa::BasicString m_lastNode;
    bool m_sailsUp = false;
    bool m_winchRailDone = false;
    ResPtr m_winch_hs;
    ResPtr m_winch_rail;
};

// Three scavengers flying over the zone, each chaining flight segments
// drawn from those allowed to follow the one that ended; each one's current
// segment is kept in a state variable, so that it resumes there.
class w2_z01_flyscav : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    uint8_t State(uint32_t scavenger) const { return m_scavState[scavenger]; }

private:
    void OnScav1VideoLastFrame(tavik::Resource* video);
    void OnScav2VideoLastFrame(tavik::Resource* video);
    void OnScav3VideoLastFrame(tavik::Resource* video);
    // The scavenger flies on with the segment.
    void Fly(uint32_t scavenger, uint8_t state);

    ResPtr m_scav1_panel;
    ResPtr m_scav1_panel_state[4];
    ResPtr m_scav2_3_panel[2];
    ResPtr m_scav2_3_panel_state[2][9];
    ResPtr m_scavState_variable[3];
    uint8_t m_scavState[3] = {};
};

// The view pitching like a ship's deck: a looping interpolator turns the
// camera about a fixed axis while the node is active.
class w2_z01_tangage : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnInterpolatorValueChanged(tavik::Resource* interpolator, ozm_base::Any& value);

    ResPtr m_interpolator;
    float m_maxAngle = 5.0f;
    float m_yawAxeRotation = 0.0f;
    // The amplitude in radians, taken at activation.
    float m_amplitude = 0.0f;
};

} // namespace ai
