#pragma once

#include <ozm_ai_tavik/Transition.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/String.h>

#include <cstdint>
#include <memory>

namespace tavik {
class Resource;
struct VideoMarker;
} // namespace tavik

namespace ozm_base {
class Any;
}

namespace ai {

// The node logic of an elevator between three stops. The player works two
// levers, each a cursor rail with a hotspot and a lever video on a panel:
// lever 0 chooses the stop, lever 1 has two positions. The base snaps the
// levers, plays the ride sounds, shakes the camera, drives the glows and the
// exterior lights and keeps the stop in global variables for the next
// visit; what a ride shows and what a lever change does belongs to the world
// node classes deriving from it.
class WelkmoorJoyride : public Ai {
public:
    // The stop, equal to lever 0's rail vertex.
    enum ELEVATOR_POSITION : int32_t { POSITION_N130 = 0, POSITION_N040 = 1, POSITION_N190 = 2 };
    // 0 only removes the running shake.
    enum CAMERA_SHAKE_ID : uint32_t { SHAKE_NONE = 0, SHAKE_PERPETUAL = 1, SHAKE_ARRIVAL = 2 };

    WelkmoorJoyride();
    WelkmoorJoyride(const WelkmoorJoyride&) = default;
    WelkmoorJoyride& operator=(const WelkmoorJoyride&) = default;
    ~WelkmoorJoyride() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    // The world connects this to the last frame of its ride video.
    virtual void OnJoyrideLastFrame(tavik::Resource* video);
    // A lever settled at a position other than where it was grabbed.
    virtual void OnLeverMoved(uint8_t newPosition, uint8_t elevatorPosition, uint8_t lever) = 0;
    virtual void StartRide(uint8_t direction) = 0;
    // The ride panels in the state of the current stop.
    virtual void SetRidePanels(uint8_t direction) = 0;
    virtual void AddLightsetMarkers() = 0;
    // Markers "sound forward" and "sound backward", added disabled.
    virtual void AddSoundMarkers() = 0;
    virtual bool IsRideSoundAllowed() = 0;
    virtual void EnableLightsetMarkers(bool direction) = 0;
    // Marker 0 is "sound forward", 1 "sound backward".
    virtual void EnableSoundMarker(uint8_t index, bool enable) = 0;
    // The world connects this to its ride videos' marker signal.
    virtual void OnLightsetMarker(tavik::Resource* video, tavik::VideoMarker* marker);

    void BlockRails();
    void UnBlockRails();
    void ReturnRailToGoodPos(uint8_t lever);
    void SetElevatorStateVariables();
    void InitGlows(ELEVATOR_POSITION position);
    void InitInterpolators();
    void InitRails();
    void CameraShake(CAMERA_SHAKE_ID id);
    void SoundPlayRide(uint8_t target, uint8_t current, uint8_t unused);

    void OnRailCursorClick(tavik::Resource* hotspot, bool& handled, bool& stop, uint8_t lever);
    void OnRailMove(tavik::Resource* rail, float position, uint8_t lever);
    void OnRailVertex(tavik::Resource* rail, uint32_t vertex, float position, uint8_t lever);
    void OnRailRelease(tavik::Resource* rail, float position, uint8_t lever);
    void OnRailLastFrame(tavik::Resource* video, uint8_t lever);
    void OnInterpolatorValueChanged(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnLightInterpolatorValueChanged(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnSoundMarker(tavik::Resource* video, tavik::VideoMarker* marker, uint8_t markerIndex);
    void OnTimerCameraShakeFinish(Timer& timer);

    ELEVATOR_POSITION GetElevatorPosition() const { return m_elevatorPosition; }
    int32_t GetLeverPosition(uint8_t lever) const { return m_leverPosition[lever & 1]; }

protected:
    // A world's ride start asks for the glow animation to switch at the
    // glow interpolator's next value.
    void RequestGlowAnimation(uint32_t animation);
    // An object the world may create for the ride; ended and deleted on
    // deactivation and before the next replaces it.
    void SetTransition(std::unique_ptr<Transition> transition) { m_transition.Reset(std::move(transition)); }
    Transition* GetTransition() const { return m_transition.Get(); }
    // Leaves the cabin through an exit: the previous transition goes before
    // the new one is made, the exit panel's video plays into the node given
    // (with the view turning for `lookTime`) and the elevator's state
    // variables are written.
    void StartExitTransition(const ResPtr& panel, const ResPtr& video, uint32_t world, uint32_t zone, uint32_t node,
                             float lookTime);
    // A world's ride makes the stop it rides to the current one as the ride
    // starts, so that the variables, glows and panels show the destination.
    void SetElevatorPosition(ELEVATOR_POSITION position) { m_elevatorPosition = position; }
    // The state of the exterior lights the next light marker switches from:
    // true switches them on.
    void SetLightsetToggle(bool toggle) { m_exteriorLightsToggle = toggle; }

    ResPtr m_lever_panel[2];
    ResPtr m_lever_panel_state[2];
    ResPtr m_lever_panel_state_kf;
    ResPtr m_rail[2];
    ResPtr m_railHotspot[2];
    ResPtr m_elevator_at_n040Variable;
    ResPtr m_elevator_at_n190Variable;
    ResPtr m_last_node_variable;
    ResPtr m_glow[3];
    ResPtr m_glow_interpolator;
    ResPtr m_exterior_lightset_interpolator;
    ResPtr m_exterior_lightset;
    ResPtr m_sndImpactStart;
    ResPtr m_sndImpactEnd;
    ResPtr m_sndElevator_Arrive;
    ResPtr m_sndElevator_n040_n130;
    ResPtr m_sndElevator_n040_n190;
    ResPtr m_sndElevator_n130_n040;
    ResPtr m_sndElevator_n190_n040;

private:
    // Owns the ride's transition; a copy gets a transition of its own.
    class OwnedTransition {
    public:
        OwnedTransition() = default;
        OwnedTransition(const OwnedTransition& other)
            : m_transition(other.m_transition ? std::make_unique<Transition>(*other.m_transition) : nullptr)
        {
        }
        OwnedTransition& operator=(const OwnedTransition& other)
        {
            if (this != &other)
                m_transition = other.m_transition ? std::make_unique<Transition>(*other.m_transition) : nullptr;
            return *this;
        }
        // The held one gives back what it still took of the scene, the
        // camera, the menus and the controls before it goes: dropped mid-run,
        // it would keep them forever. Called while the context is valid, never
        // from a destructor.
        void Reset(std::unique_ptr<Transition> transition = nullptr)
        {
            if (m_transition)
                m_transition->EndEarly();
            m_transition = std::move(transition);
        }
        Transition* Get() const { return m_transition.get(); }

    private:
        std::unique_ptr<Transition> m_transition;
    };

    // The lever whose rail, hotspot or video (one of `handles`) this is;
    // kNoLever for none.
    static constexpr uint8_t kNoLever = 2;
    static uint8_t LeverOf(ResPtr (&handles)[2], const tavik::Resource* resource);
    void EnableLeverHotspots(bool enable);
    void RemoveShake();
    void StartArrivalShake();
    void WriteElevatorVariables();
    // The signal slots: they find the lever and call the handlers above.
    void OnLeverClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnLeverRailMove(tavik::Resource* rail, float position);
    void OnLeverRailVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnLeverRailRelease(tavik::Resource* rail, float position);
    void OnLeverVideoLastFrame(tavik::Resource* video);

    bool m_exteriorLightsToggle = false;
    oxa::BasicString m_lastNode;
    int32_t m_leverPosition[2] = {};
    uint32_t m_positionAtGrab[2] = {};
    float m_railSensitivity = 0.5f;
    bool m_atStop1 = false;
    bool m_atStop2 = false;
    bool m_glowChangePending = false;
    uint32_t m_glowAnimation = 0;
    ELEVATOR_POSITION m_elevatorPosition = POSITION_N130;
    OwnedTransition m_transition;
    Timer m_shakeTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    uint32_t m_time_arrive = 2500;
    uint32_t m_shakeModifier = 0;
    float m_shake_time = 1.0f;
    float m_shakeAmplitude = 2.0f;
    float m_shakeFrequency = 0.5f;
    float m_shakeTheta = 1.57f;
    float m_shakeChaos = 0.0f;
    float m_perpetualShake_time = 4.0f;
    float m_perpetualShakeAmplitude = 1.0f;
    float m_perpetualShakeFrequency = 0.3f;
    float m_perpetualShakeTheta = 0.7855f;
    float m_perpetualShakeChaos = 0.5f;
};

} // namespace ai
