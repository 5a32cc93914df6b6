#pragma once

#include <ozm_ai_w4/LiveActionStep.h>

#include <ozm_ai_worldkit/NamedLookAt.h>
#include <ozm_ai_worldkit/OneShotFrame.h>

#include <ozm_ai_global/AiRailBindVideo.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
struct VideoMarker;
} // namespace tavik

namespace ai {

// A node with one of the two levers of zone 5's trapdoor: a lever on a
// cursor rail, its video following the rail, that springs back to its rest
// when let go; pulled to the end it is let go at once and the node toggles
// the trapdoor.
class w4_z05_trapdoor_lever : public Ai {
public:
    static constexpr uint32_t kLeverCursorState = 4;
    static constexpr uint32_t kLeverGrabState = 6;
    static constexpr float kSpringBackSpeed = 1.5f;

    void OnLeverClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnLeverReleased(tavik::Resource* rail, float value);
    void OnLeverAtVertex(tavik::Resource* rail, uint32_t vertex, float position);

    bool IsTrapdoorOpen() const { return m_trappeOpen; }
    const AiRailBindVideo& GetRailBinder() const { return m_railBinder; }

protected:
    // The lever video on its panel, bound to the rail, the hotspot taking
    // the hand, the rail's release and vertices heard.
    void BindLever();
    // The lever reached its last vertex and was let go.
    virtual void OnLeverPulled() = 0;

    ResPtr m_manette_panel;
    ResPtr m_manette_panel_video;
    ResPtr m_rail;
    ResPtr m_railHotspot;
    ResPtr m_trappeVariable;
    bool m_trappeOpen = false;
    AiRailBindVideo m_railBinder;
};

// Node 60 of zone 5: the lever beside the trapdoor. Pulled, it turns the
// camera to the trapdoor, which then opens or closes; the way down to node
// 40 opens when the opening has played. While the irrigation is open the
// basin is full, with its vortex and waterfall, and the ways on are shut.
class w4_z05_n060 : public w4_z05_trapdoor_lever {
public:
    static constexpr float kTrapdoorYaw = 116.3f;
    static constexpr float kTrapdoorPitch = 80.0f;
    static constexpr float kTrapdoorLookAtSpeed = 1.0f;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnTrapLookAtEnded(const oxa::BasicString& name);
    void OnTrapOpened(tavik::Resource* video);

protected:
    void OnLeverPulled() override;

private:
    ResPtr m_trappe_panel;
    ResPtr m_trappeFerme_video;
    ResPtr m_trappeOuvre_video;
    ResPtr m_chutePanel;
    ResPtr m_chuteVideo;
    ResPtr m_vortexPanel;
    ResPtr m_vortexVideo;
    ResPtr m_h_to_w4_z05_n040;
    ResPtr m_h_to_w4_z05_n070;
    ResPtr m_h_to_w4_z05_n080;
    ResPtr m_h_to_w4_z05_n090;
    ResPtr m_irrigClosed_variable;
    oxa::BasicString m_layer_tete_remplie;
    AiUserControls::GameMode m_savedMode = AiUserControls::GAME_MODE_FREE_LOOK;
    NamedLookAt m_lookAts;
};

// Node 50 of zone 5: the other lever, which toggles the trapdoor at once and
// then waits for a door sound to end; and, once, Dremmon's scene, during
// which the lever and the ways on are off.
class w4_z05_n050 : public w4_z05_trapdoor_lever {
public:
    static constexpr uint32_t kHotspots = 3;
    static constexpr uint32_t kNormalPitchFrame = 225;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    void OnFirstFrame();
    void OnLookAtEnded(const oxa::BasicString& name);
    void OnNormalPitch(tavik::Resource* video, tavik::VideoMarker* marker);
    void OnSpeechEnded(tavik::Resource* video);
    void OnSceneEnded(tavik::Resource* video);
    void OnDoorSoundStopped(tavik::Resource* sound);

    const w4::LiveActionStep& GetLiveAction() const { return m_liveAction; }

protected:
    void OnLeverPulled() override;

private:
    ResPtr m_dremmon_panel[2];
    ResPtr m_dremmon_panel_state[2];
    ResPtr m_hotSpots[kHotspots];
    ResPtr m_dremmon_n050;
    ResPtr m_bridgeUp_variable;
    ResPtr m_doorOpen_sound;
    ResPtr m_doorClose_sound;
    float m_liveActionMinPitch = 0.0f;
    OneShotFrame m_firstFrame;
    w4::LiveActionStep m_liveAction{false};
};

// Node 40 of zone 5: the trapdoor seen from below; the way up to node 60 is
// open while the trapdoor is and the irrigation has been done.
class w4_z05_n040 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsTrapdoorOpen() const { return m_trappeOpen; }
    bool IsIrrigationDone() const { return m_irrigationDone; }

private:
    ResPtr m_trappe_panel;
    ResPtr m_trappeOuverte_panel_texture;
    ResPtr m_trappeFermee_panel_texture;
    ResPtr m_h_to_w4_z05_n060;
    ResPtr m_trappeVariable;
    ResPtr m_irrigationDone_variable;
    bool m_trappeOpen = false;
    bool m_irrigationDone = false;
};

} // namespace ai
