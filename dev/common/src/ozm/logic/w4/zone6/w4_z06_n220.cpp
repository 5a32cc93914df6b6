/*
 * Turns the camera to a mask when the cursor enters it, and starts an eye glow once that turn
 * ends. Activation saves the camera limits, sets the yaw limits and connects the two signals;
 * OnMaskEnter starts the look-at and OnEndOfLookAt answers its end with the command block.
 * Deactivation puts the saved limits back.
 */
#include <ozm_ai_w4/w4_z06_n220.h>

#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>

namespace ai {

namespace {

constexpr const char* kMaskLookAt = "lookat_mask";
constexpr float kZ06N220LookAtSpeed = 1.0f;

} // namespace

Ai* w4_z06_n220::Create() { return CreateLogic<w4_z06_n220>(); }

void w4_z06_n220::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_dream_state_var", m_dream_state_var, ResPtr(""));
    init.ReadMember("m_mask_h", m_mask_h, ResPtr(""));
    init.ReadMember("m_cmd_eye_glow", m_cmd_eye_glow, ResPtr(""));
    init.ReadMember("m_memory_globe", m_memory_globe, ResPtr(""));
    init.ReadMember("m_memory_globe_i", m_memory_globe_i, ResPtr(""));
}

void w4_z06_n220::OnActivate()
{
    VariableGetValue(m_dream_state_var, m_dreamState);
    // Saved before the yaw limits change and before the early return below, so OnDesactivate has
    // limits to restore on both paths.
    m_savedLimits.Save();
    CameraSetStartYaw(kStartYaw);
    CameraSetEndYaw(kEndYaw);
    // With a nonzero state the globe is hidden and neither signal is connected, so no look-at
    // starts from here.
    if (m_dreamState != 0) {
        GeometrySetVisibility(m_memory_globe, false);
        return;
    }
    Connect(GeometryGetSignalCursorEnter(m_mask_h), this, &w4_z06_n220::OnMaskEnter);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_z06_n220::OnEndOfLookAt);
    GeometrySetVisibility(m_memory_globe, true);
    InterpolatorPlay(m_memory_globe_i);
}

// Every entry of the cursor onto the mask turns the camera to it again.
void w4_z06_n220::OnMaskEnter(tavik::Resource*)
{
    FadeHand(false);
    m_lookAts.Start(kMaskLookAt, m_mask_h, kZ06N220LookAtSpeed);
}

void w4_z06_n220::OnEndOfLookAt(const oxa::BasicString& name)
{
    // The signal is not tied to one look-at, so the name decides whether this end counts.
    if (m_lookAts.TakeEnd(name))
        CommandBlockStart(m_cmd_eye_glow);
}

// The limits found on activation come back, whatever they were.
void w4_z06_n220::OnDesactivate() { m_savedLimits.Restore(); }

} // namespace ai
