#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/PanelResource.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace nevra {
class Node;
}

namespace ai {

// The framework's panels reached by handle: each function casts the handle
// to tavik::PanelResource, so a missing resource or one of another class
// raises the handle's error before anything changes. A state handle is
// resolved by name before its resource is handed on. Angles are degrees.

const ozm_base::Class* PanelClass();

// Stops every video below the panel, shows the state, then rewinds the
// state's video (or each video of a material state) to its start frame and
// shows that frame, stopped. Giving the current state again resets it.
void PanelSetState(ResPtr& panel, ResPtr& state);
// Scripts name the kind of state they switch to; the switch is the same.
void PanelSetStateTexture(ResPtr& panel, ResPtr& state);
void PanelSetStateVideo(ResPtr& panel, ResPtr& state);
// Shows the state only: no video is stopped or rewound.
void PanelSetStateWithNoRestart(ResPtr& panel, ResPtr& state);
// Shows the state, then shows the frame of the state's video (of each video
// of a material state); the panel's other videos run on.
void PanelSetStateWithKeyFrame(ResPtr& panel, ResPtr& state, uint32_t frame);
// The same at the frame of a keyframe variable, which holds it as an
// unsigned 32-bit value; any other value seeks nothing and warns.
void PanelSetStateWithKeyFrame(ResPtr& panel, ResPtr& state, ResPtr& keyframe);
void PanelResetState(ResPtr& panel, ResPtr& state);
// Stops every video held below the panel (its states and components).
void PanelStopAllVideo(ResPtr& panel);
// Appends one handle per state of the panel, in the panel's order.
void PanelEnumerateStates(ResPtr& panel, oxa::List<ResPtr>& states);

// Geometry. A new depth scales width and height with it.
void PanelSetDepth(ResPtr& panel, float depth);
void PanelSetOrientation(ResPtr& panel, float pitch, float yaw);
void PanelRotateX(ResPtr& panel, float angle);
void PanelRotateY(ResPtr& panel, float angle);
void PanelRotateZ(ResPtr& panel, float angle);
float PanelGetDepth(ResPtr& panel);
float PanelGetWidth(ResPtr& panel);
float PanelGetHeight(ResPtr& panel);
uint32_t PanelGetSubdivX(ResPtr& panel);
uint32_t PanelGetSubdivY(ResPtr& panel);
bool PanelGetSpherised(ResPtr& panel);
float PanelGetPitch(ResPtr& panel);
float PanelGetYaw(ResPtr& panel);

// Display and depth.
void PanelIdentify(ResPtr& panel, bool show);
void PanelEnableZBufferWrite(ResPtr& panel, bool enable);
nevra::Node* PanelGetDepthPanelZBufferWriteNode(ResPtr& panel);
void PanelSetDepthPanelZBufferWriteAdjust(ResPtr& panel, float adjust);
uint8_t PanelGetCurrentDOFDepthValue(ResPtr& panel);

tavik::PanelResource::OrientationSignal& PanelGetSignalOrientation(ResPtr& panel);
tavik::PanelResource::InsideSignal& PanelGetSignalPanelInsideFrustum(ResPtr& panel);
tavik::PanelResource::FrustumSignal& PanelGetSignalEnterFrustum(ResPtr& panel);
tavik::PanelResource::FrustumSignal& PanelGetSignalLeaveFrustum(ResPtr& panel);
tavik::PanelResource::DepthSignal& PanelGetSignalDepthChanged(ResPtr& panel);

// Adds the panel commands to the command manager.
void RegisterCommandsPanel();

} // namespace ai
