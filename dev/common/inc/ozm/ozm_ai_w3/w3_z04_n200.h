#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_base/Any.h>

#include <base/String.h>
#include <base/Vector3.h>

#include <cstdint>

namespace tavik {
class Resource;
struct MouseEvent;
} // namespace tavik

namespace ai {

// The telescope close-up of zone 4: an eyepiece over eight background
// panels. Four arrow buttons push the view with inertia; a target coming
// into its window lights the centre button, which zooms onto the target and
// back by animating the field of view. A right click leaves for the
// telescope's node; a flashback or the picture device takes the eyepiece
// down and suspends the mouse.
class w3_z04_n200 : public Ai {
public:
    static constexpr uint32_t kTargets = 3;
    static constexpr uint32_t kBackgrounds = 8;
    // The current target once the last one has left the view.
    static constexpr uint32_t kNoTarget = kTargets;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;
    void ResResume() override;

    bool IsZoomed() const { return m_zoomed; }
    bool IsPressed() const { return m_pressed; }
    bool IsTargetInView(uint32_t target) const { return m_targetInView[target] != 0; }
    uint32_t GetCurrentTarget() const { return m_currentTarget; }
    float GetForceScale() const { return m_forceScale; }
    const oxa::Vector3& GetVelocity() const { return m_previousVelocity; }

private:
    void OnSteeringFrame(uint32_t ms, uint32_t frame);
    void OnSetModeFrame(uint32_t ms, uint32_t frame);
    void OnDepthOfFieldOffFrame(uint32_t ms, uint32_t frame);
    oxa::Vector3 IntegrateMotion(float dt);
    void TrackTargets();

    void OnUpButtonPress(tavik::Resource* button, bool& handled, bool& stop);
    void OnLeftButtonPress(tavik::Resource* button, bool& handled, bool& stop);
    void OnDownButtonPress(tavik::Resource* button, bool& handled, bool& stop);
    void OnRightButtonPress(tavik::Resource* button, bool& handled, bool& stop);
    void OnCenterButtonPress(tavik::Resource* button, bool& handled, bool& stop);
    void PressArrow(ResPtr& video, ResPtr& pressedKeyFrame, bool& handled, bool& stop);
    void LeaveArrow(bool& over, ResPtr& video, ResPtr& pressedKeyFrame);
    void OnUpButtonEnter(tavik::Resource* button);
    void OnLeftButtonEnter(tavik::Resource* button);
    void OnDownButtonEnter(tavik::Resource* button);
    void OnRightButtonEnter(tavik::Resource* button);
    void OnUpButtonLeave(tavik::Resource* button);
    void OnLeftButtonLeave(tavik::Resource* button);
    void OnDownButtonLeave(tavik::Resource* button);
    void OnRightButtonLeave(tavik::Resource* button);

    void OnMouse(const tavik::MouseEvent& event);
    void OnEndOfLookAt(const oxa::BasicString& name);
    void OnZoomInValueChanged(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnZoomOutValueChanged(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnZoomFinished(tavik::Resource* interpolator);
    void OnFlashbackStart();
    void OnFlashbackEnd();
    void OnPictureDeviceOpened();
    void OnPictureDeviceClosed();
    void ShowEyepiece(bool show);
    void SuspendMouse(bool suspend);

    // Read from the init file, in its order.
    float m_minYaw = 23.0f;
    float m_maxYaw = 41.3f;
    float m_yawZoomObjLookAt[kTargets] = {};
    float m_pitchZoomObjLookAt[kTargets] = {};
    float m_yawZoomObj[kTargets] = {};
    float m_pitchZoomObj[kTargets] = {};
    float m_minPitch = 30.0f;
    float m_maxPitch = 90.0f;
    // Read and kept; nothing uses it.
    float m_sensitivity = 0.5f;
    float m_yawForceMultiplier = 150.0f;
    float m_pitchForceMultiplier = 125.0f;
    float m_inertiaLevel = 7.0f;
    ResPtr m_background_wdg;
    ResPtr m_black_wdg;
    ResPtr m_buttonUp_wdg;
    ResPtr m_buttonLeft_wdg;
    ResPtr m_buttonDown_wdg;
    ResPtr m_buttonRight_wdg;
    ResPtr m_buttonCenter_wdg;
    ResPtr m_buttonUp_video;
    ResPtr m_buttonLeft_video;
    ResPtr m_buttonDown_video;
    ResPtr m_buttonRight_video;
    ResPtr m_buttonCenter_video;
    ResPtr m_buttonUp_video_pressed_kf;
    ResPtr m_buttonLeft_video_pressed_kf;
    ResPtr m_buttonDown_video_pressed_kf;
    ResPtr m_buttonRight_video_pressed_kf;
    ResPtr m_buttonCenter_video_pressed_kf;
    ResPtr m_telescopeBackground_panel[kBackgrounds];
    ResPtr m_telescopeBackground_panel_state[kBackgrounds];
    ResPtr m_zoom_panel[kTargets];
    ResPtr m_zoom_panel_state[kTargets];
    ResPtr m_zooomIn_sound;
    ResPtr m_zooomOut_sound;
    ResPtr geometryToHide[2];
    ResPtr m_fovinterpolator[2];
    ResPtr m_fovinterpolatorR[2];
    ResPtr m_tensiometre_slide;
    ResPtr m_tensiometre_slide_video;
    // One key frame per tension, 0 to 8.
    ResPtr m_tensiometre_slide_video_KF[9];
    ResPtr m_tension;

    float m_forceScale = 0.0f;
    // Whole degrees: the fraction is dropped when it is saved.
    uint32_t m_savedFov = 0;
    float m_savedViewYaw = 0.0f;
    float m_savedViewPitch = 0.0f;
    uint32_t m_targetInView[kTargets] = {};
    uint32_t m_currentTarget = kNoTarget;
    oxa::Vector3 m_impulse{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_acceleration{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_previousAcceleration{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_pendingVelocity{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_previousVelocity{0.0f, 0.0f, 0.0f};
    float m_viewYaw = 0.0f;
    float m_viewPitch = 0.0f;
    float m_savedMinPitch = 0.0f;
    float m_savedMaxPitch = 0.0f;
    float m_savedStartYaw = 0.0f;
    float m_savedEndYaw = 0.0f;
    bool m_overLeft = false;
    bool m_overUp = false;
    bool m_overDown = false;
    bool m_overRight = false;
    bool m_pressed = false;
    bool m_zoomed = false;
    uint32_t m_startFrameCounter = 0;
};

} // namespace ai
