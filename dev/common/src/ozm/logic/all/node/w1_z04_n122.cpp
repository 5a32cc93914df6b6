// World 1, zone 4, node 122: the cover and its fireflies.
#include <ozm_ai_all/w1_z04_n122.h>

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiBugGlows.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

#include <ozm_tavik/NodeVisitorFindNodeFromPath.h>
#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmClip.h>

#include <nevra/Node.h>

#include <base/Matrix44.h>
#include <base/RandomUniform.h>

#include <algorithm>

namespace ai {

namespace {

// The rail spans these cover frames. The binding in OnActivate and the conversion in OpenCover
// both use them, and must keep doing so for a rail position to mean the same frame in both.
constexpr uint32_t kFirstCoverFrame = 1;
constexpr uint32_t kLastCoverFrame = 35;
// Compared as a double in OnRailReleased: a float position of 0.7f widens to about 0.69999999 and
// so still counts as short of the threshold.
constexpr double kOpeningRelease = 0.7;
constexpr float kReturnSpeed = 1.5f;
constexpr uint32_t kHotspotContextual = 4;
constexpr uint32_t kRailGrabbed = 6;
// The cover and the fireflies swap these two layers when the cover opens; see UpdateLayers.
constexpr uint32_t kFrontLayer = 3;
constexpr uint32_t kBackLayer = 4;
constexpr uint32_t kZ04N122FrameLevel = 5;
constexpr const char* kLightCarrierNode = "firefly_box01";

} // namespace

void w1_z04_n122::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_door_panel", m_door_panel, ResPtr("w1_z04_n122.p_cover"));
    init.ReadMember("m_door_panel_state", m_door_panel_state, ResPtr("w1_z04_n122.p_cover.states.p_cover_ouvre"));
    init.ReadMember("m_door_panel_state_kf_open", m_door_panel_state_kf_open,
                    ResPtr("w1_z04_n122.p_cover.states.p_cover_ouvre.keyframe.open"));
    init.ReadMember("m_butterflysOut_variable", m_butterflysOut_variable,
                    ResPtr("global.state.welkmoor_general.butterflys_out"));
    init.ReadMember("m_rail", m_rail, ResPtr(""));
    init.ReadMember("m_railHotspot", m_railHotspot, ResPtr(""));
    init.ReadMember("m_multiActorLuci", m_multiActorLuci, ResPtr(""));
    init.ReadMember("m_clip", m_clip, ResPtr(""));
    init.ReadMember("m_multiActor", m_multiActor, ResPtr(""));
    InitReadArray(init, "m_clip_fly_in", m_clip_fly_in, "");
    InitReadArray(init, "m_clip_fly_out", m_clip_fly_out, "");
    // Uniform scale applied to each light's local matrix on the first frame; 1.0 leaves the size
    // unchanged.
    init.ReadMember("m_luci_scaling_factor", m_luci_scaling_factor, 1.0f);
    init.ReadMember("m_glowAi", m_glowAi, ResPtr("w1_z04_n122.bug_glow"));
}

void w1_z04_n122::OnActivate()
{
    // These two connections come before the branch because the first-frame work is needed in both
    // cases: it sets the fireflies up, or takes the lights out if they have already gone.
    Connect(VideoGetSignalLastFrame(m_door_panel_state), this, &w1_z04_n122::OnCoverOpened);
    Connect(EngineGetSignalDoFrame(), this, &w1_z04_n122::OnFirstFrame, kZ04N122FrameLevel);
    VariableGetValue(m_butterflysOut_variable, m_butterflysOut);
    // The cover was opened on an earlier visit: show it at its open keyframe and leave the rail
    // unconnected, so it can't be played again.
    if (m_butterflysOut) {
        GeometryEnable(m_railHotspot, false);
        PanelSetStateWithKeyFrame(m_door_panel, m_door_panel_state, m_door_panel_state_kf_open);
        return;
    }
    ConnectHotspot(*this, m_railHotspot, &w1_z04_n122::OnRailHotspotClick, kHotspotContextual);
    Connect(CursorGetSignalRailReleased(m_rail), this, &w1_z04_n122::OnRailReleased);
    Connect(CursorGetSignalRailControlPointAtVertex(m_rail), this, &w1_z04_n122::OnRailControlPointAtVertex);
    PanelSetState(m_door_panel, m_door_panel_state);
    m_railBindVideo.SetRail(m_rail);
    m_railBindVideo.AddVideo(m_door_panel_state, kFirstCoverFrame, kLastCoverFrame);
    GeometryEnable(m_railHotspot, true);
    // Again, so that the video stands at its start once bound to the rail.
    PanelSetState(m_door_panel, m_door_panel_state);
}

uint32_t w1_z04_n122::CountFireflies()
{
    // A firefly needs its carrier, its light and its two clips: the clip
    // arrays bound the count, and so do the lights.
    const uint32_t carriers = AnimGetNbrOfActors(m_multiActor);
    const uint32_t lights = AnimGetNbrOfActors(m_multiActorLuci);
    // With 5 carriers, 3 lights and room for at least 3 clips, the count is 3 and the warning
    // reports 2 idle carriers. Surplus lights are left out without a warning.
    const uint32_t count = std::min({carriers, lights, kMaxFireflies});
    if (carriers > count)
        AI_WARNING("w1_z04_n122: %u carriers but %u lights and at most %u clips: %u carriers stay idle", carriers,
                   lights, kMaxFireflies, carriers - count);
    return count;
}

void w1_z04_n122::OnFirstFrame(uint32_t, uint32_t frame)
{
    oxa::RandomUniform random(0);
    // Seeding with the frame number varies the starting offsets from one visit to another.
    random.Randomize(frame);
    // One-shot: disconnecting here, ahead of the early return, keeps the setup from running again
    // on the next frame.
    DisableConnection(EngineGetSignalDoFrame(), this, &w1_z04_n122::OnFirstFrame);
    if (m_butterflysOut) {
        // This loop takes every light, not just those paired with a carrier, since no clip array
        // is indexed here.
        const uint32_t lights = AnimGetNbrOfActors(m_multiActorLuci);
        for (uint32_t i = 0; i < lights; ++i)
            NevraNodeSetLayerNodeType(ResPtr(AnimGetActor(m_multiActorLuci, i)), tavik::Node::LAYER_NODE_NONE);
        return;
    }
    // Must be set before UpdateLayers and the clip handlers, which all loop up to it.
    m_fireflies = CountFireflies();
    AnimClipSetLooping(m_clip, true);
    oxa::Matrix44 scale = oxa::Matrix44::Identity;
    scale(0, 0) = scale(1, 1) = scale(2, 2) = m_luci_scaling_factor;
    for (uint32_t i = 0; i < m_fireflies; ++i) {
        ResPtr carrier(AnimGetActor(m_multiActor, i));
        ResPtr light(AnimGetActor(m_multiActorLuci, i));
        tavik::VolmActor* const carrierActor = carrier.Cast<tavik::VolmActor>();
        tavik::VolmActor* const lightActor = light.Cast<tavik::VolmActor>();
        // The fly-in repeats for as long as the cover is shut. The fly-out plays once, so that its
        // finish can hide the light.
        AnimClipSetLooping(m_clip_fly_in[i], true);
        AnimClipSetLooping(m_clip_fly_out[i], false);
        lightActor->SetLocalMatrix(scale);

        tavik::NodeVisitorFindNodeFromPath find(kLightCarrierNode);
        carrierActor->GetNode()->Accept(&find);
        // Without the carrier's node the light stays detached: not drawn.
        lightActor->DetachFromParent();
        // The light gets no layer of its own: as a child of the carrier's node it follows the
        // carrier's movement and layer, which is why UpdateLayers sets layers on carriers only.
        lightActor->SetLayerNodeType(tavik::Node::LAYER_NODE_NONE);
        if (nevra::Node* const box = find.GetNode()) {
            nevra::Node* added = nullptr;
            box->AddChild(lightActor->GetNode(), added, false);
        }
        // The carrier only serves to move its light, so its own geometry stays hidden.
        GeometrySetVisibility(carrier, false);
        GeometrySetVisibility(light, true);
        // Two separate draws scatter the fireflies along their paths and keep their light loops
        // out of step. A draw of 0.25 on a clip of duration 8 starts it at 2.
        const float flight = random.Random();
        const float loop = random.Random();
        AnimApply(carrier, m_clip_fly_in[i], 1.0f, 1.0f, flight * AnimClipGetDuration(m_clip_fly_in[i]));
        AnimApply(light, m_clip, 1.0f, 1.0f, loop * AnimClipGetDuration(m_clip));
    }
    UpdateLayers();
}

void w1_z04_n122::SetGlowLayer(uint32_t layer)
{
    // The glow is optional: if the resource or its logic is not found, the layer change is
    // skipped.
    if (!m_glowAi.Exist())
        return;
    if (AiBugGlows* const glows = FindLogic<AiBugGlows>(m_glowAi, "AiBugGlows"))
        glows->SetLayerIndex(layer);
}

void w1_z04_n122::UpdateLayers()
{
    // Cover shut: carriers and glow on layer 4, cover on 3. Cover open: carriers and glow on 3,
    // cover on 4.
    const uint32_t carrierLayer = m_butterflysOut ? kFrontLayer : kBackLayer;
    for (uint32_t i = 0; i < m_fireflies; ++i) {
        ResPtr carrier(AnimGetActor(m_multiActor, i));
        NevraNodeSetLayerIndex(carrier, carrierLayer);
        // Connected only once the cover is open, so each carrier completes its current fly-in pass
        // before leaving instead of jumping to another clip midway.
        if (m_butterflysOut)
            Connect(GetSignalAnimClipEnded(carrier), this, &w1_z04_n122::OnCarrierClipEnded);
    }
    SetGlowLayer(carrierLayer);
    NevraNodeSetLayerIndex(m_door_panel, m_butterflysOut ? kBackLayer : kFrontLayer);
}

void w1_z04_n122::OnRailHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(kRailGrabbed);
    CursorRailGrab(m_rail, true);
}

void w1_z04_n122::OnRailReleased(tavik::Resource*, float position)
{
    // A release at 0.8 opens the cover; one at 0.6 sends the rail back to 0, and the bound video
    // with it.
    if (static_cast<double>(position) >= kOpeningRelease)
        OpenCover(position);
    else
        CursorRailMoveTo(m_rail, 0.0f, kReturnSpeed);
}

void w1_z04_n122::OnRailControlPointAtVertex(tavik::Resource*, uint32_t vertex, float position)
{
    // Vertices count from zero: on a rail of 2, only vertex 1 opens the cover. This lets a full
    // drag open it without waiting for the button to be released.
    if (vertex + 1 == CursorRailGetNumberOfVertices(m_rail))
        OpenCover(position);
}

void w1_z04_n122::OpenCover(float position)
{
    GeometryEnable(m_railHotspot, false);
    CursorRailRelease(m_rail);
    // Playing on from the frame that matches the rail position avoids a visible jump. Reaching the
    // last frame leads to OnCoverOpened.
    VideoPlay(m_door_panel_state, VideoPositionToFrameNumber(kFirstCoverFrame, kLastCoverFrame, position),
              m_door_panel_state_kf_open);
}

void w1_z04_n122::OnCoverOpened(tavik::Resource*)
{
    // Set before UpdateLayers, which reads it to choose the layers and to connect the clip
    // signals. The variable carries the same state to the next OnActivate.
    m_butterflysOut = true;
    VariableSetValue(m_butterflysOut_variable, true);
    UpdateLayers();
}

void w1_z04_n122::OnCarrierClipEnded(tavik::VolmActor*, tavik::VolmClip* clip)
{
    // The ended clip gives the index, so entry i of both clip arrays must belong to carrier i. The
    // loop runs on after a match: carriers sharing a clip would all switch together.
    for (uint32_t i = 0; i < m_fireflies; ++i) {
        if (!(m_clip_fly_in[i] == clip))
            continue;
        ResPtr carrier(AnimGetActor(m_multiActor, i));
        AnimApply(carrier, m_clip_fly_out[i], 1.0f, 1.0f, 0.0f);
        // The carrier moves from the ended signal to the finish signal, so this handler runs once
        // for it and the next step waits for the fly-out.
        DisableConnection(GetSignalAnimClipEnded(carrier), this, &w1_z04_n122::OnCarrierClipEnded);
        Connect(GetSignalAnimClipFinish(carrier), this, &w1_z04_n122::OnCarrierClipFinished);
    }
}

void w1_z04_n122::OnCarrierClipFinished(tavik::VolmActor*, tavik::VolmClip* clip)
{
    for (uint32_t i = 0; i < m_fireflies; ++i) {
        if (!(m_clip_fly_out[i] == clip))
            continue;
        ResPtr carrier(AnimGetActor(m_multiActor, i));
        DisableConnection(GetSignalAnimClipFinish(carrier), this, &w1_z04_n122::OnCarrierClipFinished);
        ResPtr light(AnimGetActor(m_multiActorLuci, i));
        // Hiding the light is enough to remove the firefly, as the carrier's geometry has been
        // hidden since the first frame.
        GeometrySetVisibility(light, false);
    }
}

} // namespace ai
