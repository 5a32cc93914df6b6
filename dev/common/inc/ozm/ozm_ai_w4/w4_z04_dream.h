#pragma once

#include <ozm_ai_w4/LiveActionStep.h>

#include <ozm_ai_worldkit/CameraLimits.h>
#include <ozm_ai_worldkit/NamedLookAt.h>
#include <ozm_ai_worldkit/OwnedVideoMarkers.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
struct VideoMarker;
} // namespace tavik

namespace ai {

// The zone-4 way towards the dream world: the visions, the shaman's scene
// after the three-guides puzzle, the mask and the dream world's first node.

// The mouth: a touch of the glowing spot shows the next of four visions; the
// fifth and later touches show one at random, the counter left at its top.
class w4_z04_mouth : public Ai {
public:
    static constexpr uint32_t kVisionCount = 4;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnFlashClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnVisionEnded(tavik::Resource* video);

private:
    ResPtr m_cinPanel;
    ResPtr m_cinVideo[kVisionCount];
    ResPtr m_h_flash;
    ResPtr m_h_flash2;
    ResPtr m_glow_effect;
    ResPtr m_nextVisionVariable;
    ResPtr m_shaman_first_time_z04_n020Variable;
    ResPtr m_shaman_z04_n020Variable;

    w4::LiveActionStep m_controls;
    float m_savedPitch = 0.0f;
    float m_savedYaw = 0.0f;
};

// Node 200: once the three-guides puzzle is solved, the shaman's scene
// plays on the first visit and its "NormalPicth" marker carries the player
// on to node 230 through the node's transition.
class w4_z04_n200 : public Ai {
public:
    static constexpr uint32_t kHotspotCount = 4;
    static constexpr uint32_t kNormalPitchFrame = 660;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnFirstFrame(uint32_t step, uint32_t frame);
    void OnStartTimer(Timer& timer);
    void OnNormalPitch(tavik::Resource* video, tavik::VideoMarker* marker);
    void OnLookAtEnded(const oxa::BasicString& name);

    uint32_t GetMarkerCount() const { return m_markers.GetCount(); }
    const Timer& GetTimer() const { return m_timer; }
    const w4::LiveActionStep& GetControls() const { return m_controls; }

private:
    ResPtr m_shaman_panel;
    ResPtr m_shaman_panel_state;
    ResPtr m_hotSpots[kHotspotCount];
    ResPtr m_guide_puzzle_resolvedVariable;
    ResPtr m_is_shaman_first_time_z04_n200;
    ResPtr m_liveActionFisishStartDream;
    ResPtr m_transition;
    uint32_t m_timeBeforeStart = 1000;
    float m_orientationSpeed = 0.5f;
    ResPtr m_layerDefault;
    oxa::BasicString m_stateMasqueBas;

    Timer m_timer;
    w4::LiveActionStep m_controls;
    OwnedVideoMarkers m_markers;
    NamedLookAt m_lookAts;
};

// Node 230, before the mask: after the shaman's scene a full-screen video
// carries the player into the dream world; without it, the camera turns to
// the mask after a wait and its eyes glow.
class w4_z04_n230 : public Ai {
public:
    static constexpr const char* kLookAtMask = "LootAtMask";

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnFirstFrameFullscreen(uint32_t step, uint32_t frame);
    void OnFullscreenEnded(tavik::Resource* video);
    void OnMaskTimer(Timer& timer);
    void OnMaskLookEnded(const oxa::BasicString& name);

    const Timer& GetTimer() const { return m_timer; }

private:
    void ApplyCameraLimits();
    void LowerMask();

    oxa::BasicString m_isGuidePuzzleFinish;
    oxa::BasicString m_isDreamworldPuzzleFinish;
    oxa::BasicString m_liveActionFisishStartDream;
    oxa::BasicString m_isEnteringTheDreamWorld;
    ResPtr m_panelFullscreen;
    ResPtr m_videoFullscreen;
    uint32_t m_timeBeforeStartDreamworld = 5000;
    ResPtr m_layerDefault;
    oxa::BasicString m_stateMasqueBas;
    ResPtr m_cmd_eye_glow;
    float m_MinPitch = -60.0f;
    float m_MaxPitch = 5.0f;
    float m_MinYaw = 294.0f;
    float m_MaxYaw = 66.0f;

    Timer m_timer;
    w4::LiveActionStep m_controls;
    CameraLimits m_savedLimits;
    NamedLookAt m_lookAts;
};

// Node 250: the interface is in dream-world mode while the player is here.
class w4_z04_n250 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;

    void OnFirstFrame(uint32_t step, uint32_t frame);
};

} // namespace ai
