#pragma once

#include <ozm_ai_global/AiRailBindVideo.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
struct MouseEvent;
} // namespace tavik

namespace ai {

// Zone 2's working model of the rock ship: the crank charges a crystal, a
// two-position lever connects the crystal to a magnet, and the magnet's
// power lifts a rock in its cage. A small simulation run every frame; only
// the crystal's charge and the lever's position outlive the visit.
class w3_z02_n104 : public Ai {
public:
    static constexpr uint32_t kRockSounds = 6;
    static constexpr uint32_t kLeverPositions = 2;

    static Ai* Create();

    void OnLoadInitStruct(InitStruct& init) override;
    void OnActivate() override;
    void OnDesactivate() override;

    void OnFrame(uint32_t elapsed, uint32_t frame);
    void OnCrankClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnCrankMoved(tavik::Resource* rail, float position);
    void OnCrystalClick(tavik::Resource* geometry, bool& handled, bool& stop);
    void OnLeverHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnMouseRelease(const tavik::MouseEvent& event);
    void OnStartStopVideoEnd(tavik::Resource* video);
    void OnLeverVideoEnd(tavik::Resource* video);
    void OnGrabRail(tavik::Resource* rail);
    void OnLeverRailMoved(tavik::Resource* rail, float position);
    void OnLeverRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnLeverRailReleased(tavik::Resource* rail, float position);

    // Probes.
    float GetCrystalPower() const { return m_crystalPower; }
    float GetMagnetPower() const { return m_magnetPower; }
    float GetRockPosition() const { return m_rockPosition; }
    float GetCrystalDecayRate() const { return m_crystalDecayRate; }
    int8_t GetLeverPosition() const { return m_leverPosition; }
    bool IsConnected() const { return m_connected; }

private:
    void UpdateRock(float seconds);
    // The crystal's charge as a share of the maximum, 0 without a maximum.
    float CrystalShare() const;
    ResPtr& Squeeze() { return m_leverRailState_StartStop[m_leverPosition]; }
    ResPtr& Squished() { return m_leverRailState_StartStop_kf_squished[m_leverPosition]; }
    void LetLeverComeOut();

    float m_maximumPower = 100.0f;
    float m_powerPerTurn = 20.0f;
    float m_highPower = 80.0f;
    float m_lowPower = 20.0f;
    float m_magnetDecayRate = 20.0f;
    float m_crystalDecayRate = 7.0f;
    float m_transferRate = 70.0f;
    float m_rockSpeed = 1.0f;
    ResPtr m_wheelPanel;
    ResPtr m_wheelPanelState;
    ResPtr m_wheelRail;
    ResPtr m_wheelRailHotspot;
    ResPtr m_cylinderPanel;
    ResPtr m_cylinderPanelState;
    ResPtr m_leverRail;
    ResPtr m_leverRailHotspot;
    ResPtr m_leverPanel;
    ResPtr m_leverRailState;
    ResPtr m_leverRailState_kf[kLeverPositions];
    ResPtr m_leverRailState_StartStop[kLeverPositions];
    ResPtr m_leverRailState_StartStop_kf_squished[kLeverPositions];
    ResPtr m_stElmoFireGeo;
    ResPtr m_rockPanel;
    ResPtr m_rockState;
    ResPtr m_leverPosVariable;
    ResPtr m_crystalPowerVariable;
    float m_crystal_min_power = 0.25f;
    ResPtr m_crystal_geo;
    uint32_t m_rock_sound_frames[kRockSounds] = {1, 1, 1, 1, 1, 1};
    ResPtr m_rock_sounds[kRockSounds];
    ResPtr m_crystal_sound[2];

    float m_crystalPower = 0.0f;
    float m_magnetPower = 0.0f;
    float m_rockPosition = 0.0f;
    uint32_t m_lastRockFrame = 1;
    float m_lastCrankPosition = 0.0f;
    float m_savedCrystalDecayRate = 7.0f;
    // Set by a touch of the crystal until the crank is grabbed again, so a
    // second touch keeps the normal rate saved.
    bool m_crystalBoosted = false;
    int8_t m_leverPosition = 0;
    bool m_connected = false;
    bool m_leverAtRest = true;
    bool m_leverEngaged = false;
    bool m_vertexJustReached = false;
    AiRailBindVideo m_crankBinder;
};

} // namespace ai
