#pragma once

#include <ozm_ai_w3/w3_ascenseur.h>

#include <ozm_ai_worldkit/NamedLookAt.h>
#include <ozm_ai_worldkit/OwnedVideoMarkers.h>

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

// A landing with a call button: a click while the cabin is elsewhere turns
// the view to the shaft and brings the two cabin panels here by their
// videos; the first cabin's video ending opens the way into the cabin. The
// cabin's level is cached and written back only on deactivation.
class w3_elevator_landing : public Ai {
public:
    void OnActivate() override;
    void OnDesactivate() override;

    uint8_t GetElevatorState() const { return m_elevator_state; }

    void OnCallButtonClick(tavik::Resource* button, bool& handled, bool& stop);
    void OnCabinVideoEnd(tavik::Resource* video);
    void OnEndOfLookAt(const oxa::BasicString& name);

protected:
    struct Traits {
        uint8_t hereLevel;
        const char* lookAt;
        float yaw, pitch, speed;
        AiUserControls::GameMode lookMode;
        // The cursor glides to the screen centre and the cabins take their
        // videos at the click rather than when the view has turned.
        bool cabinsAtClick;
    };
    explicit w3_elevator_landing(const Traits& traits) : m_traits(traits) {}

    void ReadCommonMembers(InitStruct& init);
    virtual ResPtr& CabinHotspot() = 0;
    bool CabinHere() const { return m_elevator_state == m_traits.hereLevel; }
    void SetCabinsToVideos();

    ResPtr m_callbutton_panel;
    ResPtr m_callbutton_panel_state;
    ResPtr m_ascenseur_panel[2];
    ResPtr m_ascenseur_panel_state[2];
    ResPtr m_ascenseur_panel_state_kf[2];
    ResPtr m_elevator_state_variable;
    uint8_t m_elevator_state = 0;
    ResPtr m_callbutton_sound[2];
    NamedLookAt m_lookAt;

private:
    const Traits& m_traits;
};

// The zone-1 landing at the top of the shaft.
class w3_z01_n190 : public w3_elevator_landing {
public:
    static const Traits kTraits;

    w3_z01_n190() : w3_elevator_landing(kTraits) {}
    static Ai* Create();

    void OnLoadInitStruct(InitStruct& init) override;

protected:
    ResPtr& CabinHotspot() override { return m_h_to_w3_z01_n200; }

    ResPtr m_h_to_w3_z01_n200;
};

// The zone-5 landing; its first cabin video carries the marker
// "start_video_bas", owned by the node while it is active.
class w3_z05_n020 : public w3_elevator_landing {
public:
    static const Traits kTraits;

    w3_z05_n020() : w3_elevator_landing(kTraits) {}
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    const OwnedVideoMarkers& Markers() const { return m_markers; }

    void OnCabinVideoMarker(tavik::Resource* video, tavik::VideoMarker* marker);

protected:
    ResPtr& CabinHotspot() override { return m_h_to_w3_z05_n010; }

    ResPtr m_h_to_w3_z05_n010;
    uint32_t m_frame_video2 = 13;
    OwnedVideoMarkers m_markers;
};

// The bottom of the zone-1 shaft: the call brings the elevator up for good
// once the vantrel selector is off and its velth broken; the exit hotspots
// follow whether it is stuck up.
class w3_z01_n080 : public Ai {
public:
    static constexpr uint32_t kPanels = 4;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsElevatorBlockedUp() const { return m_elevator_blocked_up; }

    void OnCallButtonClick(tavik::Resource* button, bool& handled, bool& stop);
    void OnCabinVideoEnd(tavik::Resource* video);
    void UpdateExitHotspots();

private:
    ResPtr m_vantrel_selecteur_position_variable;
    bool m_selecteur_position = false;
    ResPtr m_vantrel_velth_broken_variable;
    bool m_velth_broken = false;
    ResPtr m_elevator_blocked_up_variable;
    bool m_elevator_blocked_up = false;
    ResPtr m_callbutton_panel;
    ResPtr m_callbutton_panel_state;
    ResPtr m_ascenseur_panel[kPanels];
    // For each panel: [0] the going-up video, [1] the stuck-up state.
    ResPtr m_ascenseur_panel_state[kPanels][2];
    ResPtr m_h_to_w3_z01_n250;
    ResPtr m_h_to_w3_z01_n081;
    ResPtr m_elevatorBlocked_sound;
    ResPtr m_elevatorAscCourrant_sound;
    ResPtr m_elevatorDefect_sound;
};

// The zone-1 shaft showing the cabin standing at zone 1.
class w3_z01_n100 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_ascenseur_panel;
    ResPtr m_ascenseur_panel_video_static;
    ResPtr m_global_elevator_state;
};

// The zone-1 cabin: its lever moves only through the first 0.55 of its rail.
class w3_z01_n200 : public w3_ascenseur {
public:
    static constexpr float kLeverReach = 0.55f;

    static Ai* Create();

    void OnActivate() override;
};

} // namespace ai
