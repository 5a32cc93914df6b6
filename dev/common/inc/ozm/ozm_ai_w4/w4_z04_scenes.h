#pragma once

#include <ozm_ai_w4/LiveActionStep.h>

#include <ozm_ai_worldkit/NamedLookAt.h>
#include <ozm_ai_worldkit/OwnedTransition.h>
#include <ozm_ai_worldkit/OwnedVideoMarkers.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
struct VideoMarker;
} // namespace tavik

namespace ai {

// The zone-4 live-action scenes. Each takes the camera and the hand while it
// plays and gives them back (mode, minimum pitch, hand) when it ends or the
// node is left; only a scene's end moves the story on.

// Node 20: Corvath's scene before the bathysphere breaks, afterwards the
// shaman's once the story has sent him here; the scene plays through a
// transition back onto this node.
class w4_z04_n020 : public Ai {
public:
    static constexpr uint32_t kHotspotCount = 3;
    // Who the scene's end is about.
    enum Scene : uint32_t { SCENE_SHAMAN = 0, SCENE_CORVATH = 1 };

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    void OnFirstFrameCorvath(uint32_t step, uint32_t frame);
    void OnFirstFrameShaman(uint32_t step, uint32_t frame);
    void OnSceneEnded(tavik::Resource* video, uint32_t who);

    bool HasTransition() const { return static_cast<bool>(m_transition); }
    const w4::LiveActionStep& GetControls() const { return m_controls; }

private:
    void StartScene(ResPtr& panel, ResPtr& video, void (w4_z04_n020::*firstFrame)(uint32_t, uint32_t), Scene who);
    void FirstFrame(ResPtr& panel);

    ResPtr m_corvath_panel;
    ResPtr m_corvath_panel_state;
    ResPtr m_shaman_panel;
    ResPtr m_shaman_panel_state;
    ResPtr m_hotSpots[kHotspotCount];
    ResPtr m_isBathisphereBroken_Name;
    ResPtr m_isShaman_z04_n020_Name;
    ResPtr m_isShaman_z04_n090_Name;
    ResPtr m_isShaman_first_time_z04_n020_Name;
    ResPtr m_is_shaman_hotel_n50_Name;
    ResPtr m_is_brennock_n130_Name;
    float m_liveActionMinPitch = -15.0f;

    w4::LiveActionStep m_controls;
    OwnedTransition m_transition;
};

// Node 50: the shaman's two-part speech on the first visit after the dream
// world is solved, during which the double door closes.
class w4_z04_n050 : public Ai {
public:
    static constexpr uint32_t kHotspotCount = 4;
    static constexpr uint32_t kDoorCount = 2;
    enum DoorState : uint32_t { DOOR_OPEN = 0, DOOR_CLOSED = 1, DOOR_CLOSING = 2, DOOR_STATE_COUNT = 3 };
    static constexpr uint32_t kPart1MarkerFrame = 500;
    static constexpr uint32_t kPart2PitchFrame = 185;
    static constexpr uint32_t kCloseDoorFrame = 245;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnFirstFrame(uint32_t step, uint32_t frame);
    void OnPart1Marker(tavik::Resource* video, tavik::VideoMarker* marker);
    void OnPart1Ended(tavik::Resource* video);
    void OnPart2Marker(tavik::Resource* video, tavik::VideoMarker* marker);
    void OnPart2Ended(tavik::Resource* video);
    void OnDoorsClosed(tavik::Resource* video);
    void OnLookAtEnded(const oxa::BasicString& name);

    uint32_t GetMarkerCount() const { return m_markers.GetCount(); }
    const w4::LiveActionStep& GetControls() const { return m_controls; }

private:
    void ShowDoors(DoorState state);

    ResPtr m_shaman_part1_panel;
    ResPtr m_shaman_part1_panel_state;
    ResPtr m_shaman_part2_panel;
    ResPtr m_shaman_part2_panel_state;
    ResPtr m_hotSpots[kHotspotCount];
    ResPtr m_dreamworld_puzzle_resolvedVariable;
    ResPtr m_shaman_first_time_z04_n050Variable;
    ResPtr m_doorVariable;
    ResPtr m_door_panel[kDoorCount];
    ResPtr m_door_panel_state[kDoorCount][DOOR_STATE_COUNT];
    float m_liveActionMinPitch[3] = {-6.0f, -6.0f, -6.0f};
    float m_liveActionStartYaw[2] = {0.0f, 0.0f};
    float m_liveActionEndYaw[2] = {360.0f, 360.0f};
    uint32_t m_liveActionNoRestrictionFrame = 190;
    ResPtr m_pauseCmd;
    ResPtr m_resumeCmd;

    w4::LiveActionStep m_controls;
    OwnedVideoMarkers m_markers;
    NamedLookAt m_lookAts;
};

// Node 90: the shaman's speech by the pump on the first visit after he came
// here, then his loop; the exits open once the camera has come to the pump.
class w4_z04_n090 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    void OnFirstFrame(uint32_t step, uint32_t frame);
    void OnNoRestriction(tavik::Resource* video, tavik::VideoMarker* marker);
    void OnSpeechEnded(tavik::Resource* video);
    void OnTransitionStartEnded(tavik::Resource* video);
    void OnTransitionEndEnded(tavik::Resource* video);
    void OnLookAtEnded(const oxa::BasicString& name);

    uint32_t GetMarkerCount() const { return m_markers.GetCount(); }
    const w4::LiveActionStep& GetControls() const { return m_controls; }

private:
    void EnableExits(bool enable);

    ResPtr m_shaman_panel_part1;
    ResPtr m_shaman_panel_part2;
    ResPtr m_shaman_video_part1;
    ResPtr m_shaman_video_part1_tr_start;
    ResPtr m_shaman_video_part2_tr_end;
    ResPtr m_shaman_video_part2_loop;
    ResPtr m_h_to_w4_z04_n050;
    ResPtr m_h_to_w4_z04_n091;
    ResPtr m_h_to_w4_z04_n092;
    ResPtr m_is_shaman_z04_n090Variable;
    ResPtr m_shaman_first_time_z04_n090Variable;
    float m_liveActionMinPitch = -6.0f;
    uint32_t m_liveActionNoRestrictionFrame = 190;

    w4::LiveActionStep m_controls;
    OwnedVideoMarkers m_markers;
    NamedLookAt m_lookAts;
};

} // namespace ai
