/*
 * Runs a panel, a plane that shows one state at a time: a texture, a video or a material. SetState
 * stops the old state and attaches the new one, then ResetState applies the orientation stored for
 * it or, failing that, enables the video connections that turn the panel frame by frame. Both
 * forms of SetOrientation end in ApplyRotation, which places the plane, informs the depth
 * providers and signals a change of angle. While active, the panel is listed with PanelOptimizer,
 * whose calls to FrustumState become signals and are passed on to the states.
 */
#include <ozm_tavik/PanelResource.h>

#include "panel/PanelStates.h"
#include "resource/SerializedResource.h"

#include <ozm_tavik/CameraAngles.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/EffectParameters.h>
#include <ozm_tavik/MaterialResource.h>
#include <ozm_tavik/PanelOptimizer.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoTexture.h>

#include <base/MathUtil.h>
#include <base/Serializer.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>

#include <orvo/EditablePrimitive.h>
#include <orvo/Effect.h>
#include <orvo/RenderTask.h>

#include <algorithm>
#include <cmath>

namespace tavik {

const ozm_base::Class PanelResource::ms_class("PanelResource", &GeometryResource::ms_class, 0, nullptr);

namespace {

// In degrees, like the pitch and yaw it is compared with.
constexpr float kAngleEpsilon = 0.0001f;

// Calls `action` for each frame-changed connection that listens to the
// state, in the order they were made.
template <class Connections, class Action>
void ForEachConnectionOf(Connections& connections, const Resource* state, Action&& action)
{
    for (auto& connection : connections)
        if (connection.state == state)
            action(connection);
}

} // namespace

PanelResource::PanelResource()
    : m_StateDeleteSlot(this, &PanelResource::OnStateDeleted), m_DepthSlot(this, &PanelResource::OnDepthChanged)
{
}

PanelResource::~PanelResource()
{
    // A panel destroyed while active must not stay in the optimizer's walk.
    if (PanelOptimizer* optimizer = PanelOptimizer::GetSingletonInstanceFast())
        optimizer->OnRemove(this);
    // Clear stops the current videos and disables their connections, so it has to run while
    // m_VideoConnections still holds them.
    Clear();
    m_DepthSlot.Disconnect();
    // The connections go before the states they listen to.
    m_VideoConnections.clear();
}

Resource* PanelResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<PanelResource>(serializer);
}

void PanelResource::ToString(oxa::BasicString& out)
{
    out += GetName();
}

// --- Activation.

void PanelResource::Activate()
{
    GeometryResource::Activate();
    PanelOptimizer::Add(this);
    m_DepthProviders.Activate(m_RootNode.Get(), this);
    // Disconnecting first keeps a repeated activation from connecting the slot twice.
    m_DepthSlot.Disconnect();
    m_DepthProviders.m_SignalDepth.Connect(m_DepthSlot);
    SetOrientation(m_Orientation);
    if (m_CurrentState) {
        // The state is shown again, but a panel hidden before its activation
        // (by logic that its context activated first) stays hidden: what
        // the logic set at its activation stands whatever the order.
        const bool hidden = !IsVisible();
        // Passing the current state takes the short way through SetState: the panel becomes
        // visible and the state is reset, without stopping its videos.
        SetState(m_CurrentState);
        if (hidden)
            Visible(false);
    }
}

void PanelResource::Deactivate()
{
    GeometryResource::Deactivate();
    // The connections are disabled so that video frames no longer turn an inactive panel.
    // m_CurrentState is kept, which lets Activate show the state again.
    if (m_CurrentState)
        DisableVideoConnections(m_CurrentState);
    ShowWireframe(false);
    PanelOptimizer::Remove(this);
}

void PanelResource::OnDepthChanged(float value)
{
    // Passes the providers' signal on with this panel as its sender.
    m_SignalDepth.Emit(this, value);
}

// --- Placement.

void PanelResource::GetPitchYawFromMatrix(const oxa::Matrix44& rotation, float& pitch, float& yaw)
{
    // Turns the forward axis, Y, by the matrix and reads the angles off the result: the pitch from
    // its height in Z, the yaw from its direction in the XY plane. A forward of (-1, 0, 0) gives
    // pitch 0 and yaw 90 degrees.
    oxa::Vector3 forward;
    rotation.TransformVector(forward, oxa::Vector3(0.0f, 1.0f, 0.0f));
    const float length = std::sqrt(forward.x * forward.x + forward.y * forward.y + forward.z * forward.z);
    // A vector of zero length is left as it is, which avoids a division by zero and yields zero
    // for both angles.
    if (length > 0.0f) {
        forward.x /= length;
        forward.y /= length;
        forward.z /= length;
    }
    float radiansPitch = 0.0f;
    // Rounding can leave a normalized component slightly beyond 1, where asin has no result, so
    // both ends are fixed at a quarter turn.
    if (forward.z > 1.0f)
        radiansPitch = oxa::MATH_TWO_PI / 4.0f;
    else if (forward.z < -1.0f)
        radiansPitch = -oxa::MATH_TWO_PI / 4.0f;
    else
        radiansPitch = std::asin(forward.z);
    // The result of atan2 lies between minus and plus half a turn. Negative angles are moved up by
    // a full turn, so -90 degrees becomes 270.
    float radiansYaw = std::atan2(-forward.x, forward.y);
    if (radiansYaw < 0.0f)
        radiansYaw += oxa::MATH_TWO_PI;
    // A tiny negative angle plus a full turn can round to exactly a full turn, which has to read
    // as 0.
    if (radiansYaw >= oxa::MATH_TWO_PI)
        radiansYaw -= oxa::MATH_TWO_PI;
    pitch = radiansPitch * kDegreesPerRadian;
    yaw = radiansYaw * kDegreesPerRadian;
}

// Takes degrees and sets the orientation outright, without the rotation gathered by RotateX,
// RotateY and RotateZ. The order of the product matters: it is the one GetPitchYawFromMatrix reads
// the same pitch and yaw back from.
void PanelResource::SetOrientation(float pitch, float yaw)
{
    oxa::Matrix44 rotationX;
    rotationX.SetRotationX(pitch * kRadiansPerDegree);
    oxa::Matrix44 rotationZ;
    rotationZ.SetRotationZ(yaw * kRadiansPerDegree);
    const oxa::Matrix44 rotation = rotationZ * rotationX;
    m_Orientation.SetMatrix(rotation);
    ApplyRotation(rotation, pitch, yaw);
}

void PanelResource::SetOrientation(const oxa::Quaternion& orientation)
{
    // The gathered extra rotation is applied here, so m_Orientation differs from the argument once
    // one of the Rotate methods has been used. The pitch and yaw below are taken from the combined
    // result.
    m_Orientation = m_ExtraRotation * orientation;
    oxa::Matrix44 rotation;
    m_Orientation.GetMatrix(rotation);
    float pitch = 0.0f;
    float yaw = 0.0f;
    GetPitchYawFromMatrix(rotation, pitch, yaw);
    ApplyRotation(rotation, pitch, yaw);
}

void PanelResource::ApplyRotation(const oxa::Matrix44& rotation, float pitch, float yaw)
{
    const oxa::Matrix44 local = rotation * m_ScaleMatrix * m_PlacementMatrix;
    SetLocalMatrix(local);
    // The providers get the same matrix as the plane, so that the two stay aligned.
    m_DepthProviders.SetLocalMatrix(local, m_Distance, m_Scale, m_Orientation);
    // The matrix is set in any case; only the signal waits for a visible change. The stored angles
    // stay put until then, so small steps add up: after a first step of 0.00006 nothing is sent,
    // after a second the difference is 0.00012 and the signal goes out. The angles are stored
    // before the signal, so a listener that asks the panel gets the new ones.
    if (std::fabs(pitch - m_Pitch) > kAngleEpsilon || std::fabs(yaw - m_Yaw) > kAngleEpsilon) {
        m_Pitch = pitch;
        m_Yaw = yaw;
        m_SignalOrientation.Emit(this, pitch, yaw);
    }
}

void PanelResource::GetOrientationDegrees(float& pitch, float& yaw) const
{
    pitch = m_Pitch;
    yaw = m_Yaw;
}

// The angle is in radians, unlike those of SetOrientation. The turn is added on top of the earlier
// ones in m_ExtraRotation and moves the panel only at the next SetOrientation with a quaternion.
// RotateY and RotateZ do the same for their axes.
void PanelResource::RotateX(float angle)
{
    const oxa::Quaternion q(std::sin(angle / 2.0f), 0.0f, 0.0f, std::cos(angle / 2.0f));
    m_ExtraRotation = q * m_ExtraRotation;
}

void PanelResource::RotateY(float angle)
{
    const oxa::Quaternion q(0.0f, std::sin(angle / 2.0f), 0.0f, std::cos(angle / 2.0f));
    m_ExtraRotation = q * m_ExtraRotation;
}

void PanelResource::RotateZ(float angle)
{
    const oxa::Quaternion q(0.0f, 0.0f, std::sin(angle / 2.0f), std::cos(angle / 2.0f));
    m_ExtraRotation = q * m_ExtraRotation;
}

void PanelResource::SetPriority(int32_t priority)
{
    // Either task may be missing, in which case the priority is not kept for it.
    if (m_MainTask)
        m_MainTask->SetTransparencyPriority(priority);
    if (m_SecondTask)
        m_SecondTask->SetTransparencyPriority(priority);
}

int32_t PanelResource::PriorityOf(float depth)
{
    // Depths and distances come from files: any float may arrive, and only
    // one within the priority range converts to an integer.
    const float scaled = depth * 100.0f;
    // Clamping does not remove not-a-number, and converting it to an integer would be undefined.
    if (std::isnan(scaled))
        return 0;
    const auto limit = static_cast<float>(kMaxPriority);
    // A depth of 2.5 gives 250 as long as that is within kMaxPriority. An infinite depth ends at
    // the limit.
    return static_cast<int32_t>(std::clamp(scaled, -limit, limit));
}

void PanelResource::SetDepth(float depth)
{
    // The depth is reached by scaling: a panel with a distance of 10 set to a depth of 5 gets the
    // scale 0.5. A distance of 0 keeps the scale at 1 instead of dividing by it.
    m_Scale = m_Distance != 0.0f ? depth / m_Distance : 1.0f;
    m_ScaleMatrix.SetScale(oxa::Vector3(m_Scale, m_Scale, m_Scale));
    // The local matrix is rebuilt from m_ScaleMatrix in this call, so the new scale has no effect
    // on the plane before it.
    SetOrientation(m_Pitch, m_Yaw);
    SetPriority(PriorityOf(depth));
}

void PanelResource::GetCornerVertices(std::vector<oxa::Vector3>& corners) const
{
    if (!m_MainTask || !m_PlaneNode)
        return;
    auto* primitive = dynamic_cast<orvo::EditablePrimitive*>(m_MainTask->GetPrimitive());
    const orvo::ArrayVertexPos* positions = primitive ? primitive->GetArrayVertexPos() : nullptr;
    if (!positions)
        return;
    // The vertices are stored in columns of m_SubdivY + 1. With 4 by 2 subdivisions a column has 3
    // of the 15 vertices, and the corners are 0, 2, 12 and 14.
    const uint32_t column = m_SubdivY + 1;
    const uint32_t indices[4] = {0, m_SubdivY, m_SubdivX * column, m_SubdivX * column + m_SubdivY};
    const oxa::Matrix44* global = m_PlaneNode->GetGlobalMatrix44();
    for (const uint32_t index : indices) {
        // A primitive with fewer vertices than the subdivisions call for ends the search. Corners
        // already added stay in the caller's list, which is appended to and not cleared.
        if (index >= positions->GetNumberOfElements())
            return;
        oxa::Vector3 corner = positions->GetArray()[index];
        // Stored positions are relative to the node, so its global matrix is applied where there
        // is one.
        if (global)
            global->TransformPoint(corner, positions->GetArray()[index]);
        corners.push_back(corner);
    }
}

void PanelResource::SetTexture(orvo::Texture* texture)
{
    if (m_PanelEffect)
        SetEffectTexture(m_PanelEffect.Get(), 0, texture);
}

uint8_t PanelResource::GetCurrentDOFDepthValue() const
{
    return m_DepthProviders.GetCurrentDepth();
}

void PanelResource::EnableDepthPanelZBufferWrite(bool enable)
{
    m_DepthProviders.EnableZBufferWrite(enable, this);
    m_DepthProviders.SetLocalMatrix(GetLocalMatrix(), m_Distance, m_Scale, m_Orientation);
}

// --- States.

void PanelResource::SetState(Resource* state)
{
    // A disabled panel is hidden and the request dropped: m_CurrentState stays what it was.
    if (GetQualityValue() == QUALITY_VALUE_DISABLED) {
        Visible(false);
        return;
    }
    Visible(true);
    if (state == m_CurrentState) {
        ResetState(state);
        return;
    }
    // Clear works on m_CurrentState, so it has to run before the new state takes its place.
    if (m_CurrentState)
        Clear();
    m_CurrentState = state;
    // One slot follows the deletion of the current state, so it has to leave the old state before
    // it joins the new one.
    m_StateDeleteSlot.Disconnect();
    if (state)
        state->GetDeleteSignal().Connect(m_StateDeleteSlot);
    if (state) {
        if (state->IsInstanceOf(TextureResource::GetStaticType())) {
            SetState(static_cast<TextureResource*>(state));
        } else if (state->IsInstanceOf(Video::GetStaticType())) {
            SetState(static_cast<Video*>(state));
        } else if (state->IsInstanceOf(MaterialResource::GetStaticType())) {
            auto* material = static_cast<MaterialResource*>(state);
            SetState(material);
            // Below full quality, the videos inside a material are frozen once the material is
            // attached.
            if (GetQualityValue() != QUALITY_VALUE_FULL)
                ForEachChildVideo(material, [](Video& video) { video.Freeze(true); });
        }
    }
    // Comes last because the blend setters it calls act on m_CurrentState and do nothing while
    // that is null.
    ResetState(state);
}

void PanelResource::SetState(TextureResource* texture)
{
    // SetTexture writes to the panel's own effect, so the main task has to use that effect again
    // for the texture to show, whatever it used for the state before.
    if (m_MainTask)
        m_MainTask->SetEffect(m_PanelEffect.Get());
    orvo::Texture* rendering = texture ? texture->Get() : nullptr;
    SetTexture(rendering);
    // Without a texture the providers get an empty name and a null texture.
    m_DepthProviders.SetState(texture ? texture->GetName() : "", rendering);
    if (m_SecondTask)
        m_SecondTask->SetVisible(false);
}

void PanelResource::SetState(Video* video)
{
    if (m_MainTask)
        m_MainTask->SetEffect(m_PanelEffect.Get());
    // A video may lack its texture, or the texture its resource. A gap anywhere gives null, which
    // then replaces the texture of the previous state.
    VideoTexture* videoTexture = video ? video->Texture() : nullptr;
    TextureResource* texture = videoTexture ? videoTexture->Texture() : nullptr;
    orvo::Texture* rendering = texture ? texture->Get() : nullptr;
    SetTexture(rendering);
    m_DepthProviders.SetState(video ? video->GetName() : "", rendering);
    if (m_SecondTask)
        m_SecondTask->SetVisible(false);
    if (video)
        video->Panel(this);
}

void PanelResource::SetState(MaterialResource* material)
{
    if (!material)
        return;
    AttachMaterial(*material, *this);
    m_DepthProviders.SetState(material->GetName(), material->GetTexture());
}

void PanelResource::ResetState(Resource* state)
{
    // A fixed orientation wins over an animation: when the state has both, the connections are not
    // enabled here and the frames do not turn the panel.
    if (const oxa::Quaternion* orientation = FindOrientation(state)) {
        SetOrientation(*orientation);
    } else if (const Animation* animation = FindAnimation(state)) {
        m_CurrentAnimation = animation;
        // This makes any connection still missing but leaves those of the state disabled, so
        // enabling them has to come after it.
        BuildVideoCallbackMap(state);
        ForEachConnectionOf(m_VideoConnections, state,
                            [](const VideoConnection& connection) { connection.slot->Enable(); });
    }
    // The panel remembers its blend settings, and setting them again hands them to the state now
    // shown.
    SetBlendAlpha(m_BlendAlpha);
    SetBlendColor(m_BlendColor.x, m_BlendColor.y, m_BlendColor.z);
    SetBlendMode(m_BlendSrc, m_BlendDst);
}

// Nothing of the state is touched again: it shows nothing, and its
// connections went with its signals.
void PanelResource::OnStateDeleted(Resource* state)
{
    if (state != m_CurrentState)
        return;
    m_StateDeleteSlot.Disconnect();
    // The pointer is compared but not followed, as its object is going away.
    std::erase_if(m_VideoConnections,
                  [state](const VideoConnection& connection) { return connection.state == state; });
    m_CurrentState = nullptr;
    m_CurrentAnimation = nullptr;
    m_LastVideoFrame = kNoFrame;
    // Takes the deleted state's texture out of the panel's effect.
    SetTexture(nullptr);
}

// Stops the current state and forgets its animation, but leaves m_CurrentState for the caller to
// change.
void PanelResource::Clear()
{
    if (m_CurrentState) {
        if (m_CurrentState->IsInstanceOf(MaterialResource::GetStaticType()))
            ForEachChildVideo(m_CurrentState, [](Video& video) { video.Stop(); });
        else if (m_CurrentState->IsInstanceOf(Video::GetStaticType()))
            static_cast<Video*>(m_CurrentState)->Stop();
        DisableVideoConnections(m_CurrentState);
    }
    m_CurrentAnimation = nullptr;
    // Without this, the first frame of the next state could be taken for a repeat of the last one
    // and be ignored.
    m_LastVideoFrame = kNoFrame;
}

void PanelResource::EnumerateStates(std::list<Resource*>& states) const
{
    if (!m_States)
        return;
    // Appends to the caller's list, which is not cleared first.
    for (auto it = m_States->Begin(); it != m_States->End(); ++it)
        states.push_back(it->second);
}

const oxa::Quaternion* PanelResource::FindOrientation(Resource* state) const
{
    const auto found = m_Orientations.find(state);
    return found == m_Orientations.end() ? nullptr : &found->second;
}

// The pointer leads into m_Animations, and ResetState keeps it in m_CurrentAnimation, so the entry
// has to stay in place while its state is shown.
const PanelResource::Animation* PanelResource::FindAnimation(Resource* state) const
{
    const auto found = m_Animations.find(state);
    return found == m_Animations.end() ? nullptr : &found->second;
}

// --- Video connections.

void PanelResource::BuildVideoCallbackMap(Resource* state)
{
    if (!state)
        return;
    // A container is walked down to its children, nested containers included, so one call on
    // m_States covers the videos below it.
    if (state->IsInstanceOf(ContainerResource::GetStaticType())) {
        for (auto it = state->Begin(); it != state->End(); ++it)
            BuildVideoCallbackMap(it->second);
        return;
    }
    Video::VideoFrameSignal* signal = FrameSignalOf(state);
    if (signal) {
        // A state may be passed here repeatedly, on loading and again at each reset. A connection
        // that still holds is reused, so a frame is not delivered twice.
        bool connected = false;
        ForEachConnectionOf(m_VideoConnections, state, [&connected](const VideoConnection& connection) {
            connected = connected || connection.slot->IsConnected();
        });
        if (!connected) {
            // The signal is connected to the slot itself, so the slot lives on the heap, where its
            // address stays the same when m_VideoConnections moves its entries.
            auto slot = std::make_unique<FrameSlot>(this, &PanelResource::OnVideoFrameChanged);
            signal->Connect(*slot);
            m_VideoConnections.push_back(VideoConnection{state, std::move(slot)});
        }
    }
    // New and existing connections alike end up disabled. Frames reach the panel only after
    // ResetState enables them for the state being shown.
    DisableVideoConnections(state);
}

void PanelResource::DisableVideoConnections(Resource* state)
{
    ForEachConnectionOf(m_VideoConnections, state,
                        [](const VideoConnection& connection) { connection.slot->Disable(); });
}

bool PanelResource::IsVideoConnectionEnabled(Resource* state) const
{
    bool enabled = false;
    ForEachConnectionOf(m_VideoConnections, state, [&enabled](const VideoConnection& connection) {
        enabled = enabled || connection.slot->IsEnabled();
    });
    return enabled;
}

size_t PanelResource::GetVideoConnectionCount(Resource* state) const
{
    size_t count = 0;
    ForEachConnectionOf(m_VideoConnections, state, [&count](const VideoConnection&) { ++count; });
    return count;
}

void PanelResource::OnVideoFrameChanged(Resource*, uint32_t frame)
{
    // A frame reported again has been applied already.
    if (frame == m_LastVideoFrame)
        return;
    // A frame the table does not hold (0, or beyond the frames stored) leaves
    // the panel where it is.
    if (!m_CurrentAnimation || frame == 0 || frame > m_CurrentAnimation->size())
        return;
    // Video frames count from 1 and the table from 0, so frame 1 reads the first entry.
    SetOrientation((*m_CurrentAnimation)[frame - 1]);
    // Recorded after the range check, so an ignored frame does not replace the last one applied.
    m_LastVideoFrame = frame;
    m_DepthProviders.Update(frame);
}

// --- Blend.

namespace {

// Null in gives null out, so callers may pass m_CurrentState without checking it.
MaterialResource* AsMaterial(Resource* state)
{
    return state && state->IsInstanceOf(MaterialResource::GetStaticType()) ? static_cast<MaterialResource*>(state)
                                                                           : nullptr;
}

} // namespace

void PanelResource::SetBlendAlpha(float alpha)
{
    // The value is kept even when no state is shown, and ResetState applies it once there is one.
    // A material takes the setting itself, other states through the panel's effect. The colour and
    // the mode below work the same way.
    m_BlendAlpha = alpha;
    if (!m_CurrentState)
        return;
    if (MaterialResource* material = AsMaterial(m_CurrentState))
        material->SetBlendAlpha(alpha);
    else if (m_PanelEffect)
        SetEffectAlpha(m_PanelEffect.Get(), alpha);
}

void PanelResource::SetBlendColor(float red, float green, float blue)
{
    m_BlendColor = oxa::Vector3(red, green, blue);
    if (!m_CurrentState)
        return;
    if (MaterialResource* material = AsMaterial(m_CurrentState))
        material->SetBlendColor(red, green, blue);
    else if (m_PanelEffect)
        SetEffectEmittedColor(m_PanelEffect.Get(), red, green, blue);
}

void PanelResource::SetBlendMode(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst)
{
    m_BlendSrc = src;
    m_BlendDst = dst;
    if (!m_CurrentState)
        return;
    if (MaterialResource* material = AsMaterial(m_CurrentState))
        material->SetBlendMode(src, dst);
    else if (m_PanelEffect)
        SetEffectBlendMode(m_PanelEffect.Get(), src, dst);
}

void PanelResource::SetLayerIndex(uint32_t index)
{
    NevraNodeResource::SetLayerIndex(index);
    // The current material is attached again once the base class has the new index.
    if (MaterialResource* material = AsMaterial(m_CurrentState))
        AttachMaterial(*material, *this);
}

// --- Frustum.

void PanelResource::FrustumState(tavik::FrustumState::EType state)
{
    using tavik::FrustumState::EType;
    // Arrival is signalled on a step from NEAR to INSIDE and departure on one from INSIDE to NEAR.
    // While the panel stays INSIDE, each call emits the inside signal. A jump straight between
    // OUTSIDE and INSIDE emits nothing in that call.
    if (m_FrustumState == tavik::FrustumState::NEAR && state == tavik::FrustumState::INSIDE) {
        m_SignalEnterFrustum.Emit(this);
    } else if (m_FrustumState == tavik::FrustumState::INSIDE) {
        if (state == tavik::FrustumState::INSIDE)
            m_SignalInsideFrustum.Emit(this, true);
        else if (state == tavik::FrustumState::NEAR)
            m_SignalLeaveFrustum.Emit(this);
    }
    // Stored after the signals, so the comparison above still sees the former state.
    m_FrustumState = state;
    if (!m_States)
        return;
    // The end of the map stays where it is whatever a listener does.
    const auto end = m_States->End();
    // Each material or video directly in the container hears the state, whether or not it is the
    // one being shown.
    for (auto it = m_States->Begin(); it != end; ++it) {
        Resource* child = it->second;
        if (MaterialResource* material = AsMaterial(child))
            material->FrustumState(state);
        else if (child->IsInstanceOf(Video::GetStaticType()))
            static_cast<Video*>(child)->FrustumState(state);
    }
}

} // namespace tavik
