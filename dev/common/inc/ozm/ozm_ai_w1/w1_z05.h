#pragma once

// World 1, zone 5: the fireplace and its chimney, the sink and the pans, and
// the kitchen oven.

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/String.h>

#include <cstdint>

namespace ai {

// The fireplace: embers glow until the bellows, dragged on a rail, are
// pumped; every full pump throws sparks and the first lights the fire for
// good.
class w1_z05_n020 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsFireStarted() const { return m_fireStarted; }

private:
    void OnGrab(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnBellows(tavik::Resource* rail, float position);
    void OnRelease(tavik::Resource* rail, float position);
    void OnLastFrame(tavik::Resource* video);

    ResPtr m_fireStarted_variable;
    ResPtr m_braise_panel;
    ResPtr m_soufflet_panel;
    ResPtr m_fire_panel;
    ResPtr m_braise_panel_video;
    ResPtr m_soufflet_panel_video;
    ResPtr m_fire_panel_video;
    ResPtr m_fire_panel_video_kf[3];
    ResPtr m_rail_soufflet;
    ResPtr m_hotspot_soufflet;
    ResPtr m_emit_FireBurst_cmd;
    ResPtr m_fireStarted_cmd;
    uint32_t m_railGrabState = 6;
    float m_railSensitivityUp = 0.3f;
    float m_railSensitivityDown = 0.05f;
    uint32_t m_fpsDown = 10;

    bool m_fireStarted = false;
    float m_lastPosition = 0.0f;
    bool m_pumpArmed = false;
};

// The chimney, which smokes once the fire burns.
class w1_z05_n040 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_fireStarted_variable;
    ResPtr m_smoke_panel;
    ResPtr m_smoke_panel_video;
    bool m_fireStarted = false;
};

// The sink: the faucet pulled to the end of its rail lets the water run and
// springs back; the pan beside it swings when clicked.
class w1_z05_n050 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnFaucetGrab(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnAnyRailGrab(tavik::Resource* rail);
    void OnFaucetFollow(tavik::Resource* rail, float position);
    void OnFaucetEnd(tavik::Resource* rail, uint32_t vertex, float position);
    void OnFaucetReleased(tavik::Resource* rail, float position);
    void OnSinkEnd(tavik::Resource* video);
    void OnPanClick(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnPanEnd(tavik::Resource* video);

    ResPtr m_fawcet_panel;
    ResPtr m_fawcet_panel_video;
    ResPtr m_fawcet_panel_video_kf;
    ResPtr m_sink_panel;
    ResPtr m_sink_panel_video;
    ResPtr m_sink_panel_video_kf[6];
    ResPtr m_fawcet_hs;
    ResPtr m_fawcet_rail;
    ResPtr m_can_panel;
    ResPtr m_can_panel_video;
    bool m_faucetOpen = false;
};

// Two more hanging pans that swing when clicked.
class w1_z05_n052 : public Ai {
public:
    static constexpr uint32_t kPans = 2;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsSwinging(uint32_t pan) const { return m_swinging[pan]; }

private:
    void OnPanClick(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnPanEnd(tavik::Resource* video);

    ResPtr m_panel[kPans];
    ResPtr m_video[kPans];
    bool m_swinging[kPans] = {};
};

// A node with no behaviour of its own; it follows context activations.
class w1_z05_n060 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct&) override {}

    virtual void OnNodeActivated(uint32_t world, uint32_t zone, uint32_t node);
};

// The oven's three dials on cursor rails and the two burners under the
// kettles. Turning dial 0 or 1 above its threshold lights its burner after a
// delay; turning it down puts it out after another. Positions and pending
// delays live in state variables, so that the burners carry on across the
// nodes that show the oven.
class w1_z05_oven : public Ai {
public:
    static constexpr uint32_t kDials = 3;
    static constexpr uint32_t kBurners = 2;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    // Observation for tests.
    float GetDialPosition(uint32_t dial) const { return m_dialPosition[dial]; }
    bool IsDialOn(uint32_t burner) const { return m_dialOn[burner]; }
    bool IsBurnerOn(uint32_t burner) const { return m_burnerOn[burner]; }
    const Timer& GetIgnitionTimer(uint32_t burner) const { return m_ignitionTimer[burner]; }
    const Timer& GetExtinguishTimer(uint32_t burner) const { return m_extinguishTimer[burner]; }
    // The smoke count of the burner at a dial position.
    uint32_t SmokeCount(uint32_t burner, float position) const;
    // The gas loop's volume at a dial position, in dB.
    static float GasVolume(float position);

private:
    void SetGasVolume(uint32_t dial, float position);
    void SetSmoke(uint32_t burner, float position);
    void UpdateKettleHotspots();
    void StoreState();

    void OnNode(uint32_t world, uint32_t zone, uint32_t node);
    void OnFirstFrame(uint32_t step, uint32_t frame);
    void OnDialGrab(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnAnyRailGrab(tavik::Resource* rail);
    void OnDial(tavik::Resource* rail, float position, uint32_t dial);
    void OnIgnition(Timer& timer, uint32_t burner);
    void OnExtinguish(Timer& timer, uint32_t burner);
    void OnKettle(tavik::Resource* clicked, bool& handled, bool& stop);

    ResPtr m_dial_rail[kDials];
    ResPtr m_dial_hs[kDials];
    ResPtr m_dial_panel[kDials];
    ResPtr m_dial_panel_video[kDials];
    ResPtr m_dialPosition_variable[kDials];
    ResPtr m_partNumMax_variable;
    ResPtr m_emitterMaxSpeed_variable;
    ResPtr m_currentTimeToStart_variable[kBurners];
    ResPtr m_currentTimeToStop_variable[kBurners];
    uint32_t m_timeToStart[kBurners] = {};
    uint32_t m_timeToStop[kBurners] = {};
    float m_isOnThreshold = 0.2f;
    ResPtr m_smokeParticles[kBurners];
    oxa::BasicString m_smokeParticleState[kBurners][2];
    ResPtr m_smokeEmitter;
    ResPtr m_fireGeo[kDials];
    ResPtr m_ovenStartSound[kBurners];
    ResPtr m_ovenGasSound[kDials];
    uint32_t m_minSmokeParticles[kBurners] = {};
    uint32_t m_maxSmokeParticles[kBurners] = {};
    float m_minSpeedSmokePart = 10.0f;
    float m_maxSpeedSmokePart = 20.0f;
    uint32_t m_ovenWorld = 1;
    uint32_t m_ovenZone = 5;
    uint32_t m_ovenNode = 51;
    ResPtr m_soundHotspots[kDials];
    ResPtr m_playFire_cmd;

    float m_dialPosition[kDials] = {};
    Timer m_ignitionTimer[kBurners];
    Timer m_extinguishTimer[kBurners];
    uint32_t m_remainingToStart[kBurners] = {};
    uint32_t m_remainingToStop[kBurners] = {};
    // Stored and read back with the rest; they drive nothing.
    uint32_t m_partNumMax = 0;
    uint32_t m_emitterMaxSpeed = 0;
    bool m_dialOn[kBurners] = {};
    bool m_burnerOn[kBurners] = {};
};

} // namespace ai
