#pragma once

#include <ozm_ai_worldkit/NamedLookAt.h>
#include <ozm_ai_worldkit/OneShotFrame.h>
#include <ozm_ai_worldkit/OwnedVideoMarkers.h>
#include <ozm_ai_worldkit/SwingAim.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/SlotHolder.h>
#include <base/String.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace tavik {
class Resource;
}

namespace ai {

// Node 130: the family-tree lamp, dragged by either of its two handles
// (handle 2 reaches the first 60 frames of the travel only) and switched by
// the button; its position, aim and light are kept for world 1's lamp.
// While the character is in this garden she plays here, the first time
// with the camera held on her.
class w5_z04_n130 : public Ai {
public:
    static constexpr uint32_t kHandle2LastFrame = 60;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool IsLampOn() const { return m_lampIsOn; }
    float GetPosition() const { return m_lampPosition; }
    float GetPitch() const { return m_lampPitch; }
    float GetYaw() const { return m_lampYaw; }

private:
    void WriteLamp();
    void Aim(float position);
    // The lamp video's frame of a position, over frames 1 to last - 1.
    uint32_t FrameOf(float position) const;

    void OnStart();
    void OnLookAtEnd(const oxa::BasicString& name);
    void OnFirstVisitFrame(tavik::Resource* video, uint32_t frame);
    void OnFirstVisitEnd(tavik::Resource* video);
    void OnButtonClick(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnHandleClick(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnRailGrab(tavik::Resource* rail);
    void OnRail1(tavik::Resource* rail, float position);
    void OnRail2(tavik::Resource* rail, float position);
    void OnRailRelease(tavik::Resource* rail, float position);

    ResPtr m_ilv_panel;
    ResPtr m_ilv_panel_state[2];
    ResPtr m_ilvanneInGarden2_variable;
    ResPtr m_firstTimeInNode_variable;
    ResPtr m_hotspots[2];
    ResPtr m_lamp_panel;
    ResPtr m_lamp_panel_state;
    ResPtr m_button_panel;
    ResPtr m_button_panel_state;
    ResPtr m_lampRail;
    ResPtr m_lampHotspot;
    ResPtr m_lampRail2;
    ResPtr m_lampHotspot2;
    ResPtr m_lampPosition_variable;
    ResPtr m_lampIsOn_variable;
    ResPtr m_lampPitch_variable;
    ResPtr m_lampYaw_variable;
    float m_YAW_AT_1 = 312.4f;
    float m_PITCH_AT_1 = -9.0f;
    float m_YAW_AT_050_from_1 = 340.0f;
    float m_YAW_AT_050_from_0 = 130.0f;
    float m_PITCH_AT_050 = 90.0f;
    float m_YAW_AT_0 = 126.4f;
    float m_PITCH_AT_0 = -9.0f;
    float m_liveActionMinPitch = -50.0f;
    float m_liveActionFixYaw = 323.0f;
    float m_ilv_frame_can_change_yaw = 5.0f;
    uint32_t m_ilv_frame_can_unfix_pitch = 575;

    bool m_ilvanneInGarden2 = false;
    bool m_firstTimeInNode = false;
    bool m_lampIsOn = false;
    float m_lampPosition = 0.0f;
    float m_lampPitch = 0.0f;
    float m_lampYaw = 0.0f;
    SwingAim m_lines;
    OneShotFrame m_start;
    NamedLookAt m_lookAts;
};

// Node 110: the microscope. Its lever, pulled past 65 % of its rail, turns
// the lens turret on by one of its three lenses (the third pull comes round
// to the first); each lens opens its own close-up. While the character
// stands at the vivarium her leaving scene plays first and the microscope
// waits for its end.
class w5_z04_n110 : public Ai {
public:
    static constexpr uint8_t kLenses = 3;
    static constexpr float kPullShare = 0.65f;

    static Ai* Create();

    // Whether reaching the vertex of a rail of that many vertices is a full
    // pull: vertex / vertices >= 0.65, worked in single precision.
    static bool IsFullPull(uint32_t vertex, uint32_t vertices);

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    uint8_t GetLensState() const { return m_lensState; }
    bool IsMicroscopeUsable() const { return m_microscopeUsable; }
    bool IsRailGrabbed() const { return m_railGrabbed; }

private:
    void UpdateSubnodeHotspots();
    void EnableClick(bool enable);
    void EnableLeverEnd(bool enable);

    void OnStart();
    void OnSceneFrame(tavik::Resource* video, uint32_t frame);
    void OnSceneEnd(tavik::Resource* video);
    void OnLookAtEnd(const oxa::BasicString& name);
    void OnRailCursorClick(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnGrabRail(tavik::Resource* rail);
    void OnRailMove(tavik::Resource* rail, float position);
    void OnRailVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnRailRelease(tavik::Resource* rail, float position);
    void OnLeverLastFrame(tavik::Resource* video);
    void OnMicroscopeLastFrame(tavik::Resource* video);

    ResPtr m_ilv_panel;
    ResPtr m_ilv_panel_state[3];
    ResPtr m_ilvanneAtVivarium_variable;
    ResPtr m_ilvanneInGarden2_variable;
    ResPtr m_butterflysOut_variable;
    ResPtr m_hotspots[3];
    ResPtr m_microscope_panel;
    ResPtr m_microscope_panel_state;
    ResPtr m_microscope_panel_state_kf[kLenses];
    ResPtr m_lever_panel;
    ResPtr m_lever_panel_state;
    ResPtr m_lever_panel_state_kf;
    ResPtr m_microscopeRail;
    ResPtr m_microscopeHotspot;
    ResPtr m_lensState_variable;
    oxa::BasicString m_microscopeSubnode;
    uint8_t m_vertexForLensState[kLenses] = {1, 1, 1};
    uint32_t m_cursorStateMicroscopeContextual = 4;
    uint32_t m_cursorStateMicroscopeGrab = 6;
    ResPtr m_hotspotTo112;
    ResPtr m_hotspotTo113;
    ResPtr m_hotspotTo114;
    uint32_t m_liveActionFrameReturnOnIlv = 120;

    bool m_ilvanneAtVivarium = false;
    bool m_butterflysOut = false;
    bool m_microscopeUsable = true;
    uint8_t m_lensState = 0;
    uint32_t m_lensFrame[kLenses] = {};
    uint32_t m_leverKeyFrame = 0;
    bool m_railGrabbed = false;
    bool m_leverReset = false;
    OneShotFrame m_start;
    NamedLookAt m_lookAts;
};

// The incubator: a list of panels, each showing a looping video that runs
// while row 6 of the power puzzle is on. Each video starts after a short
// random delay, and whenever it is paused it is restarted after a delay
// drawn from the node's range. Arriving from the sub-node leaves the first
// item alone.
class w5_z04_incub : public Ai {
public:
    // The longest delay before a video's first start, in milliseconds.
    static constexpr uint32_t kFirstDelayMax = 500;
    // More items than an incubator holds is a broken init file: the list is
    // cut there rather than making a vector of any count it gives.
    static constexpr uint32_t kMaxItems = 256;

    class Item {
    public:
        Item() = default;
        Item(const Item& other) : m_panel(other.m_panel), m_video(other.m_video) {}
        Item& operator=(const Item& other)
        {
            m_panel = other.m_panel;
            m_video = other.m_video;
            return *this;
        }

        void Read(InitStruct& init);
        void Activate(w5_z04_incub& owner, bool row6);
        void Desactivate();

        const Timer* GetTimer() const { return m_timer.get(); }

    private:
        void OnPause(tavik::Resource* video, bool paused);
        void OnTimer(Timer& timer);

        ResPtr m_panel;
        ResPtr m_video;
        w5_z04_incub* m_owner = nullptr;
        bool m_firstPause = false;
        std::unique_ptr<Timer> m_timer;
        // Last, so that its connections go before the timer.
        oxa::SlotHolder m_registry;
    };

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    const std::vector<Item>& GetItems() const { return m_incubator; }

private:
    ResPtr m_isRow6Activated;
    std::vector<Item> m_incubator;
    uint32_t m_timeMin = 5000;
    uint32_t m_timeMax = 7000;
    oxa::BasicString m_subnodeName;
};

// Node 90: the study and the vivarium. While the character is in the study
// her first visit plays there; then the camera turns to the power puzzle's
// door and she walks to the vivarium, the door opening and closing at
// markers of her walk, in her mood (not happy while the butterflies are
// out). Afterwards, and on later visits, she loops at the vivarium.
class w5_z04_n090 : public Ai {
public:
    // The markers, in the order they are added.
    enum Marker : uint32_t { eOpenNotHappy, eCloseNotHappy, eOpenHappy, eCloseHappy, kMarkers };

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool IsFreeLookGiven() const { return m_freeLookGiven; }
    const OwnedVideoMarkers& GetMarkers() const { return m_markers; }

private:
    void Loop(ResPtr& scene);
    void RecordAtVivarium();

    void OnStart();
    void OnLookAtEnd(const oxa::BasicString& name);
    void OnLastFrame(tavik::Resource* video);
    void OnFrame(tavik::Resource* video, uint32_t frame);
    void OnMarker(tavik::Resource* video, tavik::VideoMarker* marker);

    float m_powerPuzzleYaw = 290.0f;
    float m_powerPuzzlePitch = 0.0f;
    float m_liveActionMinPitch = -13.5f;
    uint32_t m_frameFreeModePlayer = 80;
    ResPtr m_ilv_panel;
    ResPtr m_ilv_panel_state[4];
    ResPtr m_ilv2_panel;
    ResPtr m_ilv2_panel_state;
    ResPtr m_porte_power_puzzle_panel;
    ResPtr m_porte_pp_panel[kMarkers];
    uint32_t m_frame_porte_pp_panel[kMarkers] = {90, 90, 90, 90};
    ResPtr m_firstTimeInNode50_variable;
    ResPtr m_firstTimeInNode_variable;
    ResPtr m_ilvanneInStudy_variable;
    ResPtr m_ilvanneInGarden_variable;
    ResPtr m_ilvanneAtVivarium_variable;
    ResPtr m_butterflysOut_variable;
    ResPtr m_hotspots[3];
    float m_lookAtIlvanneSpeedFactor = 0.5f;
    float m_lookAtPowerPuzzleSpeedFactor = 0.5f;

    bool m_firstTimeInNode = false;
    bool m_ilvanneInStudy = false;
    bool m_ilvanneAtVivarium = false;
    bool m_butterflysOut = false;
    float m_savedMinPitch = -90.0f;
    // Free look is given once in the object's life.
    bool m_freeLookGiven = false;
    OwnedVideoMarkers m_markers;
    OneShotFrame m_start;
    NamedLookAt m_lookAts;
};

// Node 40: on the first visit the character plays her scene with the camera
// on her and the hotspots off; once it has ended, the hotspot the cursor
// last entered records the player's choice: hotspot [0] makes her happy at
// node 50, any other not.
class w5_z04_n040 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool AreHotspotsLive() const { return m_hotspotsLive; }

private:
    void OnStart();
    void OnLookAtEnd(const oxa::BasicString& name);
    void OnSceneEnd(tavik::Resource* video);
    void OnHover(tavik::Resource* hotspot);

    ResPtr m_ilv_panel;
    ResPtr m_ilv_panel_state;
    ResPtr m_firstTimeInNode_variable;
    ResPtr m_ilvanneHappy_variable;
    ResPtr m_hotspots[2];

    bool m_firstTimeInNode = false;
    bool m_hotspotsLive = false;
    OneShotFrame m_start;
    NamedLookAt m_lookAts;
};

// Node 50, the garden: on the first visit the character plays the scene of
// the choice made at node 40, the happy one with the gecko started by a
// marker of her video; transitions wait for its end, when she is recorded
// in the garden and loops. Later visits show her loop while she is there.
class w5_z04_n050 : public Ai {
public:
    static constexpr const char* kGeckoMarker = "Start_Geko";

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool SawGecko() const { return m_seeGecko; }
    const OwnedVideoMarkers& GetMarkers() const { return m_geckoMarker; }

private:
    void OnStart();
    void OnLookAtEnd(const oxa::BasicString& name);
    void OnMarker(tavik::Resource* video, tavik::VideoMarker* marker);
    void OnSceneEnd(tavik::Resource* video);

    ResPtr m_ilv_panel;
    ResPtr m_ilv_panel_state[4];
    ResPtr m_geko_panel;
    ResPtr m_geko_panel_state;
    uint32_t m_geko_start_frame = 0;
    ResPtr m_firstTimeInNode_variable;
    ResPtr m_ilvanneHappy_variable;
    ResPtr m_ilvanneInGarden_variable;
    ResPtr m_hotspots[3];
    float m_liveActionMinPitch = -30.0f;

    bool m_ilvanneHappy = false;
    bool m_firstTimeInNode = false;
    bool m_ilvanneInGarden = false;
    float m_savedMinPitch = -90.0f;
    bool m_seeGecko = false;
    OwnedVideoMarkers m_geckoMarker;
    OneShotFrame m_start;
    NamedLookAt m_lookAts;
};

// Node 100: its way to node 90 opens once the variable it names is false.
class w5_z04_n100 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_firstTimeInNode90_variable;
    ResPtr m_hotspotTo090;
};

// Node 140: on the first visit, while the character is happy, the hotspot
// the cursor enters rewrites her mood: hotspot [0] keeps her happy, the
// other two do not.
class w5_z04_n140 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

private:
    void OnCursorEnter(tavik::Resource* hotspot);

    ResPtr m_firstTimeInNode_variable;
    ResPtr m_ilvanneHappy_variable;
    ResPtr m_hotspots[3];
    bool m_firstTimeInNode = false;
    bool m_ilvanneHappy = false;
};

} // namespace ai
