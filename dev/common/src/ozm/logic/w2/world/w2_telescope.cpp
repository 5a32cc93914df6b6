/*
 * Gives the view its own limits, inertia and mouse sensitivity while the node is active, and puts
 * the former values back when it is left. A left click plays one of two interpolators, whose
 * changing value is written to the camera's field of view; a right click changes to another node.
 * One flag tells which way the next zoom goes, and it turns over only when a zoom has finished.
 * The former values must be read on activation before the new ones are set, since deactivation
 * relies on them.
 */
#include <ozm_ai_w2/w2_telescope.h>

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Orientation.h>

#include <ozm_tavik/InputEvents.h>

namespace ai {

Ai* w2_telescope::Create() { return CreateLogic<w2_telescope>(); }

void w2_telescope::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_MinPitch", m_MinPitch, -13.0f);
    init.ReadMember("m_MaxPitch", m_MaxPitch, 10.0f);
    // The start lies above the end, so the range runs through 360: from 337 up to 360 and on to 22
    // is 45 degrees.
    init.ReadMember("m_MinYaw", m_MinYaw, 337.0f);
    init.ReadMember("m_MaxYaw", m_MaxYaw, 22.0f);
    init.ReadMember("m_InitialYaw", m_InitialYaw, 337.0f);
    init.ReadMember("m_InitialPitch", m_InitialPitch, 22.0f);
    init.ReadMember("m_MinFOV", m_MinFOV, 50.0f);
    init.ReadMember("m_MaxFOV", m_MaxFOV, 90.0f);
    init.ReadMember("m_Inertia", m_Inertia, 8.0f);
    init.ReadMember("m_MouseSensitivity", m_MouseSensitivity, 0.3f);
    init.ReadMember("m_fovinterpolator", m_fovinterpolator, ResPtr(""));
    // The way back from the zoom; m_fovinterpolator is the way in.
    init.ReadMember("m_fovinterpolatorR", m_fovinterpolatorR, ResPtr(""));
    init.ReadMember("m_shakeAmplitude", m_shakeAmplitude, 50.0f);
    init.ReadMember("m_shakeFrequency", m_shakeFrequency, 90.0f);
    init.ReadMember("m_shakeTheta", m_shakeTheta, 8.0f);
    init.ReadMember("m_shakeChaos", m_shakeChaos, 0.3f);
    init.ReadMember("m_world", m_world, uint8_t(2));
    init.ReadMember("m_zone", m_zone, uint8_t(3));
    init.ReadMember("m_node", m_node, uint8_t(71));
}

void w2_telescope::OnActivate()
{
    Connect(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w2_telescope::OnMouse);
    AiUserControls* const controls = FindUserControls();
    if (controls)
        controls->ShowHand(false, false);
    m_savedMinPitch = CameraGetMinPitch();
    m_savedMaxPitch = CameraGetMaxPitch();
    m_savedStartYaw = CameraGetStartYaw();
    m_savedEndYaw = CameraGetEndYaw();
    m_savedInertia = OrientationGetInertiaLevel();
    if (controls)
        m_savedMouseSensitivity = controls->GetFreeLookSensitivity();

    CameraSetMinPitch(m_MinPitch);
    CameraSetMaxPitch(m_MaxPitch);
    CameraSetStartYaw(m_MinYaw);
    CameraSetEndYaw(m_MaxYaw);
    CameraSetYaw(m_InitialYaw);
    CameraSetPitch(m_InitialPitch);
    OrientationSetInertiaLevel(m_Inertia);
    if (controls)
        controls->SetFreeLookSensitivity(m_MouseSensitivity);
    // Activation leaves the field of view alone, but the zoom changes it, so it is kept here for
    // OnDesactivate.
    m_savedFOV = CameraGetFOV();

    Connect(InterpolatorGetSignalValueChanged(m_fovinterpolator), this, &w2_telescope::OnZoomInValueChanged);
    Connect(InterpolatorGetSignalValueChanged(m_fovinterpolatorR), this, &w2_telescope::OnZoomOutValueChanged);
    // Both interpolators end in the same handler, which only has to turn the flag over.
    Connect(InterpolatorGetSignalFinished(m_fovinterpolator), this, &w2_telescope::OnZoomFinished);
    Connect(InterpolatorGetSignalFinished(m_fovinterpolatorR), this, &w2_telescope::OnZoomFinished);
    // Each activation starts unzoomed, which fits the field of view restored by the last
    // deactivation.
    m_zoomed = false;
}

void w2_telescope::OnMouse(const tavik::MouseEvent& event)
{
    // Releases and other mouse events are ignored, so one click acts once.
    if (event.m_State != tavik::MouseEvent::STATE_PRESSED)
        return;
    if (event.m_Button == tavik::MouseEvent::BUTTON_LEFT) {
        // No click counts until the zoom has finished.
        DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w2_telescope::OnMouse);
        InterpolatorStop(m_fovinterpolator);
        InterpolatorReset(m_fovinterpolator);
        InterpolatorPlay(m_zoomed ? m_fovinterpolatorR : m_fovinterpolator);
    }
    // The connection disabled during a zoom serves both buttons, so the right button can't leave
    // the node until the zoom has finished either.
    if (event.m_Button == tavik::MouseEvent::BUTTON_RIGHT)
        ContextChange(m_world, m_zone, m_node);
}

// The flag still names the state the zoom started from, so false means zooming in. A value that
// can't be read as a float leaves the camera as it is.
void w2_telescope::OnZoomInValueChanged(tavik::Resource*, ozm_base::Any& value)
{
    float fov = 0.0f;
    if (!m_zoomed && InterpolatedFloat(value, fov))
        CameraSetFOV(fov);
}

// The counterpart for the way back, which runs while the flag is still true.
void w2_telescope::OnZoomOutValueChanged(tavik::Resource*, ozm_base::Any& value)
{
    float fov = 0.0f;
    if (m_zoomed && InterpolatedFloat(value, fov))
        CameraSetFOV(fov);
}

void w2_telescope::OnZoomFinished(tavik::Resource*)
{
    // Mouse clicks count again from here, after OnMouse cut them off at the start of the zoom.
    EnableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w2_telescope::OnMouse);
    InterpolatorStop(m_fovinterpolator);
    InterpolatorStop(m_fovinterpolatorR);
    // Both are rewound, so the next click can play either one from its beginning.
    InterpolatorReset(m_fovinterpolator);
    InterpolatorReset(m_fovinterpolatorR);
    // The first click plays the way in with the flag false, and its end makes it true; the second
    // plays the way back, and its end makes it false again.
    m_zoomed = !m_zoomed;
}

void w2_telescope::OnDesactivate()
{
    CameraSetMinPitch(m_savedMinPitch);
    CameraSetMaxPitch(m_savedMaxPitch);
    CameraSetStartYaw(m_savedStartYaw);
    CameraSetEndYaw(m_savedEndYaw);
    AiUserControls* const controls = FindUserControls();
    if (controls)
        controls->SetFreeLookSensitivity(m_savedMouseSensitivity);
    OrientationSetInertiaLevel(m_savedInertia);
    if (controls)
        controls->ShowHand(true, false);
    // Restores the field of view from before the telescope, even when the node is left zoomed in
    // or halfway through a zoom.
    CameraSetFOV(m_savedFOV);
}

} // namespace ai
