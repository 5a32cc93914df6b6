#pragma once

#include <ozm_ai_w3/OwnedFader.h>

#include <ozm_ai_worldkit/CameraLimits.h>

#include <ozm_ai_global/AiRailBindVideo.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The rock ship's cabin: pulling its lever to the end starts the trip
// between zones 2 and 4. From zone 2 the ship leaves only with the bottom
// console at full power (a near miss and a plain miss shake the cabin
// differently); from zone 4 it always returns. The four windows play the
// trip, the camera shakes, and the arrival opens the exits of its zone.
class w3_z02_n500 : public Ai {
public:
    static constexpr uint32_t kWindows = 4;
    static constexpr uint32_t kShakeValues = 5;
    static constexpr uint8_t kZone2 = 2;
    static constexpr uint8_t kZone4 = 4;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnLeverHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnLeverAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnLeverBack(tavik::Resource* rail);
    void OnLeverReleased(tavik::Resource* rail, float position);
    void OnWindowVideoEnd(tavik::Resource* video);
    void OnWindowFrame(tavik::Resource* video, uint32_t frame);
    void OnTravelTimer(Timer& timer);

    uint8_t GetZone() const { return m_zone; }
    bool IsGoingToZone4() const { return m_goingToZone4; }
    const w3::OwnedFader& GetElmoFader() const { return m_elmoFader; }

private:
    void Shake(const float (&values)[kShakeValues]);
    void OpenExits();

    ResPtr m_powerAtDock_variable;
    ResPtr m_windowPanels[kWindows];
    ResPtr m_windowVideoZ02ToZ04[kWindows];
    ResPtr m_windowVideoZ04ToZ02[kWindows];
    ResPtr m_leverRail;
    ResPtr m_leverRailHotspot;
    ResPtr m_leverPanel;
    ResPtr m_leverVideo;
    ResPtr m_exitZone2Hotspot;
    ResPtr m_exitZone4Hotspot;
    float m_shakeParamsGo[kShakeValues] = {};
    float m_shakeParamsArrival[kShakeValues] = {};
    float m_shakeParamsNoGo1[kShakeValues] = {};
    float m_shakeParamsNoGo2[kShakeValues] = {};
    ResPtr m_rockshipZoneVariable;
    float m_MinPitch = -40.0f;
    float m_MaxPitch = 70.0f;
    float m_MinYaw = 137.0f;
    float m_MaxYaw = 277.0f;
    float m_initialYaw = 207.0f;
    float m_initialPitch = -16.0f;
    ResPtr m_soundFalseStart;
    ResPtr m_soundTrueStart;
    uint32_t m_timeWaitZ02ToZ04 = 2270;
    uint32_t m_timeWaitZ04ToZ02 = 2270;
    ResPtr m_stelmosGeoToHide;
    uint32_t m_elmo_fade_speed = 800;
    uint32_t m_elmo_fade_method = 1;

    AiRailBindVideo m_railBinder;
    Timer m_travelTimer{1000};
    w3::OwnedFader m_elmoFader;
    CameraLimits m_cameraLimits;
    int8_t m_powerAtDock = 0;
    uint8_t m_zone = kZone2;
    bool m_leverPulled = false;
    bool m_goingToZone4 = false;
};

// A node whose one hotspot leads aboard only while the ship is docked.
class w3_z02_n210 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_rockship_hotspot;
    ResPtr m_rockship_level;
    int8_t m_level = 0;
};

} // namespace ai
