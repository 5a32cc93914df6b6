#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The base of world 3's power consoles: the console's state variables with
// their cached values, its panels, and the lever's hotspot and rail. It has
// no behaviour of its own; the console machine gives the handlers below
// their meaning.
class w3_LC_base : public Ai {
public:
    void OnActivate() override {}
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    // Switches the node's navigation hotspots.
    virtual void EnableHotspots(bool enable) = 0;
    // Part of the consoles' interface; nothing asks it.
    virtual bool QueryFlag() = 0;
    virtual void OnLeverHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop) = 0;
    virtual void OnButtonClick(tavik::Resource* button, bool& handled, bool& stop) = 0;
    virtual void OnSwitchClick(tavik::Resource* button, bool& handled, bool& stop) = 0;
    virtual void OnLeverRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position) = 0;
    virtual void OnGrabRail(tavik::Resource* rail) = 0;
    virtual void OnLeverRailMoved(tavik::Resource* rail, float position) = 0;
    virtual void OnLeverRailReleased(tavik::Resource* rail, float position) = 0;

    int8_t GetPowerLevel() const { return m_powerLevel; }
    int8_t GetInstantPowerLevel() const { return m_instantPowerLevel; }
    bool IsConsoleOn() const { return m_consoleIsOn; }
    uint8_t GetShiftCounter() const { return m_shiftCounter; }
    uint8_t GetLeverState() const { return m_leverState; }
    bool IsLeverGrabbed() const { return m_leverGrabbed; }

protected:
    int8_t m_powerLevel = 0;
    int8_t m_powerLevelLast = 0;
    int8_t m_instantPowerLevel = 0;
    int8_t m_instantPowerLevelLast = 0;
    ResPtr m_powerLevel_variable;
    ResPtr m_instantPowerLevel_variable;
    bool m_leverGrabbed = false;
    ResPtr m_consoleIsOn_variable;
    bool m_consoleIsOn = false;
    ResPtr m_shiftCounter_variable;
    uint8_t m_shiftCounter = 0;
    ResPtr m_leverState_variable;
    uint8_t m_leverState = 1;
    ResPtr m_connection_panel;
    ResPtr m_connection_panel_video[2];
    ResPtr m_switch_panel;
    ResPtr m_switch_panel_video[2];
    ResPtr m_cover_panel;
    ResPtr m_cover_panel_video;
    ResPtr m_lever_panel;
    ResPtr m_lever_panel_video;
    ResPtr m_lights_panel;
    ResPtr m_lights_panel_video;
    ResPtr m_instantLights_panel;
    ResPtr m_instantLights_panel_video;
    ResPtr m_leverHotspot;
    ResPtr m_leverRail;
};

// The base of the two zone-2 consoles, whose power levels place the rock
// ship: the ship's level is the top level plus 7 minus the bottom level,
// held to 1..9. The ship's video moves one level a segment, each segment's
// end asking for the next step, until it docks at level 2, hovers at a
// middle level or rests at an end; a power meter follows the level.
class w3_LC_RC_base : public w3_LC_base {
public:
    static constexpr int8_t kLowestLevel = 1;
    static constexpr int8_t kHighestLevel = 9;
    static constexpr int8_t kDockLevel = 2;
    static constexpr uint32_t kLevels = 9;
    static constexpr uint32_t kMeterKeyFrames = 17;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    virtual void StepRockship();
    virtual void UpdateMeter();
    virtual void OnRockshipHover() {}
    virtual void OnRockshipHoverEnd() {}

    void OnRockshipVideoEnd(tavik::Resource* video);
    // The meter's key frame of a level, counted from the bottom when the
    // ship goes up and from the top when it goes down.
    ResPtr& GetMeterKeyFrame(int8_t level, bool up);
    static uint32_t MeterKeyFrameIndex(int8_t level, bool up);

    // The ship's level for two power levels, wrapped to 8 bits and held to
    // 1..9.
    static int8_t RockshipLevel(int8_t top, int8_t bottom);

    int8_t GetRockshipLevel() const { return m_rockshipLevel; }
    int8_t GetRockshipShownLevel() const { return m_rockshipShownLevel; }
    int8_t GetMeterLevel() const { return m_meterLevel; }
    bool IsRockshipDocked() const { return m_rockshipDocked; }
    bool IsRockshipGoingDown() const { return m_rockshipGoingDown; }
    uint32_t GetLookAtModifier() const { return m_lookAtModifier; }

protected:
    bool m_rockshipDocked = false;
    bool m_rockshipGoingDown = false;
    uint32_t m_lookAtModifier = 0;
    int8_t m_rockshipLevel = kLowestLevel;
    int8_t m_rockshipShownLevel = kLowestLevel;
    int8_t m_meterLevel = kLowestLevel;
    ResPtr m_powerLevelTop_variable;
    int8_t m_powerLevelTop = 0;
    ResPtr m_powerLevelBottom_variable;
    int8_t m_powerLevelBottom = 0;
    ResPtr m_rockshipLevel_variable;
    ResPtr m_rockship_panel;
    ResPtr m_rockship_panel_video;
    ResPtr m_rockship_panel_video_poskf_up[kLevels];
    ResPtr m_rockship_panel_video_poskf_down[kLevels];
    ResPtr m_rockship_panel_video_cyclekf_up[kLevels];
    ResPtr m_rockship_panel_video_cyclekf_down[kLevels];
    ResPtr m_rockship_panel_video_dock_kf_up;
    ResPtr m_rockship_panel_video_dock_cycle_up;
    ResPtr m_rockship_panel_video_dock_kf_down;
    ResPtr m_rockship_panel_video_dock_cycle_down;
    ResPtr m_rockship_panel_video_spin_in_begin_up;
    ResPtr m_rockship_panel_video_spin_in_end_up;
    ResPtr m_rockship_panel_video_spin_out_begin_up;
    ResPtr m_rockship_panel_video_spin_out_end_up;
    ResPtr m_rockship_panel_video_spin_in_begin_down;
    ResPtr m_rockship_panel_video_spin_in_end_down;
    ResPtr m_rockship_panel_video_spin_out_begin_down;
    ResPtr m_rockship_panel_video_spin_out_end_down;
    ResPtr m_rockshipMeter_panel;
    ResPtr m_rockshipMeter_panel_video;
    ResPtr m_rockshipMeter_panel_video_kf[kMeterKeyFrames];
    ResPtr m_soundMagnet;
    ResPtr m_soundMagnetPlus;

private:
    // Plays one segment of the ship's video and waits for its end.
    void PlaySegment(ResPtr& start, ResPtr& stop);
};

} // namespace ai
