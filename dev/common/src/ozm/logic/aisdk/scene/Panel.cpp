/*
 * Controls panels: which state they show, the videos in that state, and their orientation, depth
 * and frustum signals. A state is a resource that is itself a video or may hold videos as direct
 * children, and the state setters differ in what they do with those videos: restart them, move
 * them to a given frame, or leave them as they are. Showing a frame means opening the decoder,
 * moving it and decoding once, in that order. Each call resolves its handles afresh, and most of
 * the remaining functions simply forward to the panel resource.
 */
#include "../block/SignalWait.h"
#include <ozm_aisdk/Warning.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Panel.h>

#include <ozm_tavik/Video.h>
#include <ozm_tavik/VariableResource.h>

#include <list>

namespace ai {

namespace {

tavik::PanelResource* PanelOf(ResPtr& handle) { return handle.Cast<tavik::PanelResource>(); }

// The videos a state shows: the state itself when it is a video, else its
// direct video children (a material's videos; none for a plain texture).
ResPtrList VideosOfState(ResPtr& state)
{
    ResPtrList videos;
    // A video state is wrapped in a list of one, so callers treat both cases with the same loop.
    // An empty result is normal and makes those loops do nothing.
    if (state.IsInstanceOf(tavik::Video::GetStaticType()))
        videos.emplace_back(state.GetPtr());
    else
        state.GetChildren(videos, tavik::Video::GetStaticType());
    return videos;
}

// The decoder goes to the frame, and that one frame is decoded and shown;
// a playing video plays on from there.
void ShowFrame(ResPtr& video, uint32_t frame)
{
    tavik::Video* const target = video.Cast<tavik::Video>();
    // Opening the decoder puts it on frame 1: open it before moving it.
    target->Initialize();
    target->Codec().Goto(frame);
    target->DoOneFrame();
}

void ShowStateFrame(ResPtr& state, uint32_t frame)
{
    // The returned list lives until the loop ends, so its handles can be bound by reference.
    for (ResPtr& video : VideosOfState(state))
        ShowFrame(video, frame);
}

void ShowStateStart(ResPtr& state)
{
    for (ResPtr& video : VideosOfState(state)) {
        // Opening the decoder resets the start frame: read it after.
        tavik::Video* const target = video.Cast<tavik::Video>();
        target->Initialize();
        // The start frame is passed by value, so the second Initialize, inside ShowFrame, cannot
        // change the number used there.
        ShowFrame(video, target->StartFrame());
    }
}

// Every video held below the panel, whatever holds it.
void StopVideosBelow(ResPtr& panel)
{
    ResPtrList below;
    // The search goes through all levels, unlike VideosOfState, which looks at direct children. It
    // therefore also reaches videos of states that the panel is not showing.
    panel.GetChildrenRecursive(below);
    for (ResPtr& child : below) {
        if (child.IsInstanceOf(tavik::Video::GetStaticType()))
            child.Cast<tavik::Video>()->StopOnly();
    }
}

void PanelWaitSignalOrientation(ResPtr& panel) { WaitFor(PanelGetSignalOrientation(panel)); }

} // namespace

const ozm_base::Class* PanelClass() { return tavik::PanelResource::GetStaticType(); }

// Shows a state from its beginning: all videos below the panel stop, the state changes, then the
// state's videos are put on their start frame. Stopping has to come first, since the new state's
// videos may themselves lie below the panel and would otherwise be stopped right after being set
// up.
void PanelSetState(ResPtr& panel, ResPtr& state)
{
    // Both handles resolve before any video is touched, so a bad name
    // changes nothing.
    tavik::PanelResource* const target = PanelOf(panel);
    tavik::Resource* const shown = state.GetPtr();
    StopVideosBelow(panel);
    target->SetState(shown);
    ShowStateStart(state);
}

// The texture and video variants do the same as PanelSetState; the kind of content is found from
// the state resource, not from the function called.
void PanelSetStateTexture(ResPtr& panel, ResPtr& state) { PanelSetState(panel, state); }
void PanelSetStateVideo(ResPtr& panel, ResPtr& state) { PanelSetState(panel, state); }

// Changes the state and leaves every video alone: none is stopped, and those of the new state keep
// their current frame.
void PanelSetStateWithNoRestart(ResPtr& panel, ResPtr& state)
{
    tavik::PanelResource* const target = PanelOf(panel);
    target->SetState(state.GetPtr());
}

// Videos of the previous state are not stopped here; a caller who wants that calls
// PanelStopAllVideo first.
void PanelSetStateWithKeyFrame(ResPtr& panel, ResPtr& state, uint32_t frame)
{
    PanelSetStateWithNoRestart(panel, state);
    ShowStateFrame(state, frame);
}

// Takes the frame number from a variable resource. If the variable does not hold a uint32_t, the
// state still changes, its videos stay on the frame they had, and a warning names the keyframe.
void PanelSetStateWithKeyFrame(ResPtr& panel, ResPtr& state, ResPtr& keyframe)
{
    tavik::PanelResource* const target = PanelOf(panel);
    tavik::Resource* const shown = state.GetPtr();
    // The variable is read before the state is set, so all three handles have been resolved by the
    // time the panel changes. The type must match exactly what Get asks for; a null pointer means
    // there is no such value.
    const uint32_t* const frame = keyframe.Cast<tavik::VariableResource>()->GetValue()->Get<uint32_t>();
    target->SetState(shown);
    if (frame)
        ShowStateFrame(state, *frame);
    else
        AI_WARNING("PanelSetStateWithKeyFrame: the keyframe (%s) holds no frame number", keyframe.GetName());
}

void PanelResetState(ResPtr& panel, ResPtr& state)
{
    tavik::PanelResource* const target = PanelOf(panel);
    target->ResetState(state.GetPtr());
}

void PanelStopAllVideo(ResPtr& panel)
{
    // The result is dropped on purpose: the call resolves the handle as a panel before the walk
    // over its children begins.
    PanelOf(panel);
    StopVideosBelow(panel);
}

void PanelEnumerateStates(ResPtr& panel, oxa::List<ResPtr>& states)
{
    std::list<tavik::Resource*> resources;
    PanelOf(panel)->EnumerateStates(resources);
    // Each raw resource pointer is wrapped in a handle and appended, so entries already in the
    // list stay.
    for (tavik::Resource* resource : resources)
        states.emplace_back(resource);
}

void PanelSetDepth(ResPtr& panel, float depth) { PanelOf(panel)->SetDepth(depth); }
void PanelSetOrientation(ResPtr& panel, float pitch, float yaw) { PanelOf(panel)->SetOrientation(pitch, yaw); }
void PanelRotateX(ResPtr& panel, float angle) { PanelOf(panel)->RotateX(angle); }
void PanelRotateY(ResPtr& panel, float angle) { PanelOf(panel)->RotateY(angle); }
void PanelRotateZ(ResPtr& panel, float angle) { PanelOf(panel)->RotateZ(angle); }
float PanelGetDepth(ResPtr& panel) { return PanelOf(panel)->GetDepth(); }
float PanelGetWidth(ResPtr& panel) { return PanelOf(panel)->GetWidth(); }
float PanelGetHeight(ResPtr& panel) { return PanelOf(panel)->GetHeight(); }
uint32_t PanelGetSubdivX(ResPtr& panel) { return PanelOf(panel)->GetSubdivX(); }
uint32_t PanelGetSubdivY(ResPtr& panel) { return PanelOf(panel)->GetSubdivY(); }
bool PanelGetSpherised(ResPtr& panel) { return PanelOf(panel)->IsSpherised(); }

// The panel reports both angles together, so pitch and yaw each have a getter that asks for the
// pair and drops the other half. The result is in degrees.
float PanelGetPitch(ResPtr& panel)
{
    float pitch = 0.0f;
    float yaw = 0.0f;
    PanelOf(panel)->GetOrientationDegrees(pitch, yaw);
    return pitch;
}

float PanelGetYaw(ResPtr& panel)
{
    float pitch = 0.0f;
    float yaw = 0.0f;
    PanelOf(panel)->GetOrientationDegrees(pitch, yaw);
    return yaw;
}

// Makes a panel recognisable on screen by drawing its wireframe; passing false takes it away
// again.
void PanelIdentify(ResPtr& panel, bool show) { PanelOf(panel)->ShowWireframe(show); }
void PanelEnableZBufferWrite(ResPtr& panel, bool enable) { PanelOf(panel)->EnableDepthPanelZBufferWrite(enable); }

nevra::Node* PanelGetDepthPanelZBufferWriteNode(ResPtr& panel)
{
    return PanelOf(panel)->GetDepthPanelZBufferWriteNode();
}

void PanelSetDepthPanelZBufferWriteAdjust(ResPtr& panel, float adjust)
{
    PanelOf(panel)->SetDepthPanelZBufferWriteAdjust(adjust);
}

uint8_t PanelGetCurrentDOFDepthValue(ResPtr& panel) { return PanelOf(panel)->GetCurrentDOFDepthValue(); }

tavik::PanelResource::OrientationSignal& PanelGetSignalOrientation(ResPtr& panel)
{
    return PanelOf(panel)->GetSignalOrientation();
}

tavik::PanelResource::InsideSignal& PanelGetSignalPanelInsideFrustum(ResPtr& panel)
{
    return PanelOf(panel)->GetSignalInsideFrustum();
}

tavik::PanelResource::FrustumSignal& PanelGetSignalEnterFrustum(ResPtr& panel)
{
    return PanelOf(panel)->GetSignalEnterFrustum();
}

tavik::PanelResource::FrustumSignal& PanelGetSignalLeaveFrustum(ResPtr& panel)
{
    return PanelOf(panel)->GetSignalLeaveFrustum();
}

tavik::PanelResource::DepthSignal& PanelGetSignalDepthChanged(ResPtr& panel)
{
    return PanelOf(panel)->GetSignalDepth();
}

// Both PanelSetStateWithKeyFrame overloads and PanelSetStateWithNoRestart stay out of the command
// list, so scripts change states through the restarting variants. Registering an overloaded
// function would need a cast to pick one of the two.
void RegisterCommandsPanel()
{
    CommandManager::AddCommand(MakeCommand("PanelSetStateVideo", &PanelSetStateVideo));
    CommandManager::AddCommand(MakeCommand("PanelSetStateTexture", &PanelSetStateTexture));
    CommandManager::AddCommand(MakeCommand("PanelSetState", &PanelSetState));
    CommandManager::AddCommand(MakeCommand("PanelSetDepth", &PanelSetDepth));
    CommandManager::AddCommand(MakeCommand("PanelSetOrientation", &PanelSetOrientation));
    CommandManager::AddCommand(MakeCommand("PanelGetDepth", &PanelGetDepth));
    CommandManager::AddCommand(MakeCommand("PanelGetWidth", &PanelGetWidth));
    CommandManager::AddCommand(MakeCommand("PanelGetHeight", &PanelGetHeight));
    CommandManager::AddCommand(MakeCommand("PanelGetSubdivX", &PanelGetSubdivX));
    CommandManager::AddCommand(MakeCommand("PanelGetSubdivY", &PanelGetSubdivY));
    CommandManager::AddCommand(MakeCommand("PanelGetSpherised", &PanelGetSpherised));
    CommandManager::AddCommand(MakeCommand("PanelGetPitch", &PanelGetPitch));
    CommandManager::AddCommand(MakeCommand("PanelGetYaw", &PanelGetYaw));
    CommandManager::AddCommand(MakeCommand("PanelIdentify", &PanelIdentify));
    // This function lives in the unnamed namespace, so the command is its one way in from outside.
    CommandManager::AddCommand(MakeCommand("PanelWaitSignalOrientation", &PanelWaitSignalOrientation));
    CommandManager::AddCommand(
        MakeCommand("PanelSetDepthPanelZBufferWriteAdjust", &PanelSetDepthPanelZBufferWriteAdjust));
    CommandManager::AddCommand(MakeCommand("PanelEnableZBufferWrite", &PanelEnableZBufferWrite));
    CommandManager::AddCommand(MakeCommand("PanelRotateX", &PanelRotateX));
    CommandManager::AddCommand(MakeCommand("PanelRotateY", &PanelRotateY));
    CommandManager::AddCommand(MakeCommand("PanelRotateZ", &PanelRotateZ));
    CommandManager::AddCommand(MakeCommand("PanelGetCurrentDOFDepthValue", &PanelGetCurrentDOFDepthValue));
}

} // namespace ai
