/*
 * Draws a lens flare as a chain of additive sprites on the line from a light's place on the screen
 * through the viewport centre. The light is a direction, given by two angles, a quaternion or a
 * scene node that is followed frame by frame; each ends up as m_Pitch and m_Yaw and then
 * m_LightVector. UpdateEffect projects that vector through the camera and moves the sprites, and
 * camera, frame and interpolator signals lead to it. Load and Serialize fill the target and the
 * elements, then size them, build their nodes and connect the slots, in that order.
 */
#include <ozm_tavik/CameraAngles.h>
#include <ozm_tavik/EffectParameters.h>
#include <ozm_tavik/FlareResource.h>
#include <ozm_tavik/ParameterFactory.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/TextureResource.h>

#include "core/Warning.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"

#include <ozm_base/Any.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <orvo/Array.h>
#include <orvo/RenderState.h>
#include <orvo/RenderTask.h>
#include <orvo/SpriteList.h>
#include <orvo/Texture.h>

#include <base/Loader.h>
#include <base/MathUtil.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Quaternion.h>
#include <base/Serializer.h>

#include <cmath>
#include <cstring>

namespace tavik {

const ozm_base::Class FlareResource::ms_class("FlareResource", &GeometryResource::ms_class, 0, nullptr);

namespace {

using SpriteEffect = orvo_shader::Effect_1Tex_Modulate;

orvo::Texture* TextureOf(Resource* resource)
{
    // The type is checked before the cast, so a null resource or one of another kind counts as no
    // picture, and callers then go on without a texture.
    if (!resource || !resource->IsInstanceOf(TextureResource::GetStaticType()))
        return nullptr;
    return static_cast<TextureResource*>(resource)->Get();
}

SpriteEffect* SpriteEffectOf(orvo::RenderTask* task)
{
    orvo::Effect* effect = task ? task->GetEffect() : nullptr;
    // The class ID guards the cast: a task may carry another effect, which has no material to
    // reach in this way.
    return effect && effect->GetClassID() == SpriteEffect::kClassID ? static_cast<SpriteEffect*>(effect) : nullptr;
}

// The screen's shape, width over height: that of the camera's wide
// frustum, brought up to date first; 1 for a frustum without height.
float ScreenAspect()
{
    Camera* camera = Camera::GetSingletonInstance();
    if (camera->IsFrustumDirty())
        camera->RefreshFrustum();
    const Camera::Frustum& frustum = camera->GetWideFrustum();
    return frustum.height != 0.0f ? frustum.width / frustum.height : 1.0f;
}

// An element of the binary record: its texture's name, position and width.
void SerializeElement(oxa::Serializer& serializer, FlareResource::TextureParams& element)
{
    // Serves reading and writing alike, so the order here is the record's layout. Height, half
    // sizes and scale are left out because ResetElementSizes derives them again from the texture
    // and the screen.
    serializer.Begin();
    SerializeScrambledBlock(serializer, element.m_TextureName);
    serializer.Serialize(element.m_Position);
    serializer.Serialize(element.m_Width);
    serializer.End();
}

} // namespace

FlareResource::TextureParams::TextureParams() = default;
FlareResource::TextureParams::~TextureParams() = default;
FlareResource::TextureParams::TextureParams(TextureParams&&) noexcept = default;
FlareResource::TextureParams& FlareResource::TextureParams::operator=(TextureParams&&) noexcept = default;

FlareResource::FlareResource()
{
    // This binds the handlers and connects nothing yet. ConnectSlots joins the camera and engine
    // signals later, and the scaling slot waits for SetScalingFactorInterpolator.
    m_OrientationSlot.Set(this, &FlareResource::OnCameraOrientationChanged);
    m_FOVSlot.Set(this, &FlareResource::OnCameraFovChanged);
    m_FrameSlot.Set(this, &FlareResource::OnDoFrame);
    m_FrustumSlot.Set(this, &FlareResource::OnCameraFrustumChanged);
    m_ScalingSlot.Set(this, &FlareResource::OnInterpolatorValueChanged);
}

FlareResource::~FlareResource()
{
    // The signals belong to the camera, the engine and an interpolator, so a slot left connected
    // could call into a destroyed flare.
    m_OrientationSlot.Disconnect();
    m_FOVSlot.Disconnect();
    m_FrameSlot.Disconnect();
    m_FrustumSlot.Disconnect();
    m_ScalingSlot.Disconnect();
}

void FlareResource::ConnectSlots()
{
    Camera* camera = Camera::GetSingletonInstance();
    // Loading, activation and the choice of a target node all come through here, so each slot is
    // tested first and is not connected a second time.
    if (!m_OrientationSlot.IsConnected())
        camera->SignalOrientationChanged.Connect(m_OrientationSlot, 0, false);
    if (!m_FOVSlot.IsConnected())
        camera->SignalFOVChanged.Connect(m_FOVSlot, 0, false);
    if (!m_FrustumSlot.IsConnected())
        camera->SignalFrustumChanged.Connect(m_FrustumSlot, 0, false);
    if (!m_FrameSlot.IsConnected())
        Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot, 0, false);
}

// --- Target ------------------------------------------------------------------

void FlareResource::GetPitchYawFromMatrix(const oxa::Matrix44& matrix, float& pitch, float& yaw)
{
    // The direction is where the matrix takes the +Y axis. Pitch is its rise towards +Z and yaw
    // its turn about Z, both in radians: an axis of (-1, 0, 0) gives pitch 0 and yaw atan2(1, 0),
    // a quarter turn. An axis of length zero is not divided and yields 0 for both.
    oxa::Vector3 axis;
    matrix.TransformVector(axis, oxa::Vector3(0.0f, 1.0f, 0.0f));
    const float length = axis.GetLength();
    if (length > 0.0f)
        axis = axis * (1.0f / length);
    // Rounding can leave a unit vector's z just past 1, where asin would return NaN, hence the
    // clamp.
    pitch = std::asin(std::fmax(-1.0f, std::fmin(1.0f, axis.z)));
    yaw = std::atan2(-axis.x, axis.y);
    // Brings atan2's range of -pi to pi into 0 to 2 pi, so -90 degrees becomes 270.
    if (yaw < 0.0f)
        yaw += 2.0f * oxa::MATH_PI;
}

void FlareResource::ComputeLightVector()
{
    // The inverse of GetPitchYawFromMatrix: pitch 0 with a yaw of 90 degrees gives (-1, 0, 0)
    // again. The result has length 1 for any pair of angles. The angles must be in radians here,
    // while the setters take degrees.
    m_LightVector.Set(-std::cos(m_Pitch) * std::sin(m_Yaw), std::cos(m_Pitch) * std::cos(m_Yaw), std::sin(m_Pitch));
}

void FlareResource::SetTarget(float pitchDegrees, float yawDegrees)
{
    // The angles are the flare's direction now: a record written from it
    // keeps them.
    m_TargetKind = TARGET_ANGLES;
    Aim(pitchDegrees, yawDegrees);
}

void FlareResource::Aim(float pitchDegrees, float yawDegrees)
{
    // Letting go of the node and stopping the frame slot keeps OnDoFrame from overwriting the
    // angles. The sprites are not moved here; the new direction shows at the next UpdateEffect,
    // such as after a camera signal. m_TargetKind is left to the caller, so a flare waiting for a
    // named node can be aimed for the time being.
    m_Target = nullptr;
    m_FrameSlot.Disable();
    m_Pitch = pitchDegrees * kRadiansPerDegree;
    m_Yaw = yawDegrees * kRadiansPerDegree;
    ComputeLightVector();
}

void FlareResource::SetTarget(const NevraNodeResource* target)
{
    // A null target ends the following but keeps the last direction: OnDoFrame returns early
    // without a target.
    m_Target = target;
    if (!target)
        return;
    ConnectSlots();
    m_FrameSlot.Enable();
    // The resource may not have its node yet. The old angles then stand until OnDoFrame finds one.
    if (nevra::Node* node = target->GetNode())
        GetPitchYawFromMatrix(*node->GetGlobalMatrix44(), m_Pitch, m_Yaw);
    ComputeLightVector();
    UpdateEffect();
}

void FlareResource::SetTargetFromQuaternion(const oxa::Quaternion& q)
{
    // The rotation matrix of the quaternion, normalised.
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Dividing by the squared length allows quaternions of any length: z = w = 1 gives s = 1 and
    // zz = wz = 1, the same as 0.7071 in both with s = 2. A zero quaternion gives s = 0, hence the
    // identity matrix and angles of 0.
    const float s = n > 0.0f ? 2.0f / (n * n) : 0.0f;
    const float xx = q.x * q.x * s, yy = q.y * q.y * s, zz = q.z * q.z * s;
    const float xy = q.x * q.y * s, xz = q.x * q.z * s, yz = q.y * q.z * s;
    const float wx = q.w * q.x * s, wy = q.w * q.y * s, wz = q.w * q.z * s;
    const oxa::Matrix44 m(1 - yy - zz, xy - wz, xz + wy, 0, xy + wz, 1 - xx - zz, yz - wx, 0, xz - wy, yz + wx,
                          1 - xx - yy, 0, 0, 0, 0, 1);
    float pitch = 0.0f, yaw = 0.0f;
    GetPitchYawFromMatrix(m, pitch, yaw);
    // The rotation is what a record written from the flare keeps.
    m_TargetKind = TARGET_QUATERNION;
    m_QuaternionValues[0] = q.x;
    m_QuaternionValues[1] = q.y;
    m_QuaternionValues[2] = q.z;
    m_QuaternionValues[3] = q.w;
    // Aim is called rather than SetTarget with angles, which would set the kind back to
    // TARGET_ANGLES and lose the rotation for a later record.
    Aim(pitch * kDegreesPerRadian, yaw * kDegreesPerRadian);
}

// --- Scaling and blending ------------------------------------------------------

void FlareResource::SetScalingFactor(float scale)
{
    // Also stored on the flare, not just in the elements, because ResetElementSizes sets each
    // element's scale from it when the screen changes.
    m_ScalingFactor = scale;
    for (TextureParams& element : m_Elements)
        element.m_Scale = scale;
    UpdateEffect();
}

void FlareResource::SetScalingFactorInterpolator(float from, float to, Interpolator* interpolator)
{
    if (!interpolator)
        return;
    // The slot listens to one interpolator at a time, so the former one is cut off before the new
    // one is connected. A null interpolator returns earlier and leaves the running one in place.
    m_ScalingSlot.Disconnect();
    interpolator->InterpolatorValueSignal.Connect(m_ScalingSlot);
    m_ScalingFrom = from;
    m_ScalingTo = to;
    m_ScalingInterpolator = interpolator;
}

void FlareResource::OnInterpolatorValueChanged(Resource*, ozm_base::Any& value)
{
    // A scaling interpolator gives floats; anything else is no scale.
    const float* v = value.Get<float>();
    if (!v)
        return;
    // Linear between the two ends: from 1 to 3, a value of 0.25 gives a scale of 1.5. Values
    // outside 0 to 1 are not clamped and run past the ends.
    SetScalingFactor(m_ScalingFrom + (m_ScalingTo - m_ScalingFrom) * *v);
}

void FlareResource::SetBlendAlpha(float alpha)
{
    // The tasks come from SetupGeometry. Elements without one are skipped, so an alpha given
    // before then is not kept; the same holds for the blend mode and colour below.
    for (TextureParams& element : m_Elements)
        if (element.m_Task)
            SetEffectAlpha(element.m_Task->GetEffect(), alpha);
}

void FlareResource::SetBlendMode(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst)
{
    for (TextureParams& element : m_Elements)
        if (element.m_Task)
            SetEffectBlendMode(element.m_Task->GetEffect(), src, dst);
}

void FlareResource::SetBlendColor(float red, float green, float blue)
{
    for (TextureParams& element : m_Elements)
        if (SpriteEffect* effect = SpriteEffectOf(element.m_Task.Get()))
            effect->m_material.m_emitted.Set(red, green, blue, 1.0f);
}

void FlareResource::Visible(bool visible)
{
    GeometryResource::Visible(visible);
    // m_Shown holds what the caller asked for, apart from the visibility UpdateEffect switches
    // while the light is behind the camera. Without it, a flare hidden on purpose would come back
    // as soon as the light came into view.
    m_Shown = visible;
    if (visible)
        UpdateEffect();
}

// --- Placement -----------------------------------------------------------------

bool FlareResource::CreateScreenPositionFromRay(const Camera::Frustum& frustum, const oxa::Vector3& ray, float& x,
                                                float& y, bool& behind)
{
    oxa::Vector3 d;
    Camera::GetUserToOrvo().TransformVector(d, ray);
    const float halfWidth = (frustum.right - frustum.left) * 0.5f;
    const float halfHeight = (frustum.top - frustum.bottom) * 0.5f;
    // A light square to the view axis, or a camera without a frustum, is on
    // no screen.
    if (d.z == 0.0f || halfWidth == 0.0f || halfHeight == 0.0f) {
        behind = true;
        x = y = 0.5f;
        return false;
    }
    // The view runs along -z, so a light in front has d.z < 0 and k > 0. The ray is cut with the
    // near plane and mapped from -1..1 to 0..1: with a near plane and half sizes of 1, d = (0.5,
    // 0, -1) gives k = 1, x = 0.75 and y = 0.5.
    const float k = -frustum.nearPlane / d.z;
    x = (k * d.x / halfWidth + 1.0f) * 0.5f;
    y = (k * d.y / halfHeight + 1.0f) * 0.5f;
    behind = k < 0.0f;
    // This tests the place alone. A light behind is mirrored and can land inside too: d = (0.5, 0,
    // 1) in the same frustum gives x = 0.25 and true, so callers must also look at behind.
    return x >= 0.0f && x <= 1.0f && y >= 0.0f && y <= 1.0f;
}

void FlareResource::UpdateSpritePositions(TextureParams& e, float x, float y)
{
    if (!e.m_Node)
        return;
    oxa::Matrix44 m = oxa::Matrix44::Identity;
    // The sprite is a unit square growing from its corner, so it is scaled to twice the element's
    // width and height and then moved back by half of that. A width of 0.1 at scale 1 gives a side
    // of 0.2 and a shift of 2 * 0.05 = 0.1, which centres it.
    m.m[0] = 2.0f * e.m_Width * e.m_Scale;
    m.m[10] = 2.0f * e.m_Height * e.m_Scale;
    // m_Position runs along the line through the viewport centre: 1 lies on the light, 0 on the
    // centre and -1 as far on the other side. The light's own place, x and y, may be off the
    // screen.
    m.m[3] = kViewportCenterX + (x - kViewportCenterX) * e.m_Position - 2.0f * e.m_HalfWidth * e.m_Scale;
    m.m[11] = -(kViewportCenterY + (y - kViewportCenterY) * e.m_Position - 2.0f * e.m_HalfHeight * e.m_Scale);
    e.m_Node->SetLocalMatrix(m);
}

void FlareResource::UpdateEffect()
{
    Camera* camera = Camera::GetSingletonInstance();
    oxa::Vector3 ray;
    // The light vector is turned into the camera's space first, so a turn of the camera moves the
    // flare even when the light's direction stays the same.
    camera->GetInverseTransformationMatrix().TransformVector(ray, m_LightVector);
    if (camera->IsFrustumDirty())
        camera->RefreshFrustum();
    float x = 0.5f, y = 0.5f;
    bool behind = false;
    // Sprites are laid even when the light is off the screen: their chain
    // still crosses it.
    CreateScreenPositionFromRay(camera->GetWideFrustum(), ray, x, y, behind);
    if (!behind) {
        // The base class's Visible is called directly, here and when hiding, because the override
        // would change m_Shown and call UpdateEffect again.
        if (!IsVisible() && m_Shown)
            GeometryResource::Visible(true);
        for (TextureParams& element : m_Elements)
            UpdateSpritePositions(element, x, y);
    } else if (IsVisible()) {
        GeometryResource::Visible(false);
    }
}

void FlareResource::OnCameraOrientationChanged(float, float)
{
    UpdateEffect();
}

void FlareResource::OnCameraFovChanged(float)
{
    UpdateEffect();
}

void FlareResource::OnDoFrame(uint32_t, uint32_t)
{
    // A target whose node is gone keeps the last direction instead of snapping to a default.
    if (!m_Target || !m_Target->GetNode())
        return;
    GetPitchYawFromMatrix(*m_Target->GetNode()->GetGlobalMatrix44(), m_Pitch, m_Yaw);
    ComputeLightVector();
    UpdateEffect();
}

void FlareResource::ResetElementSizes(float aspect)
{
    for (TextureParams& element : m_Elements) {
        uint16_t width = 0, height = 0, depth = 0;
        if (orvo::Texture* texture = TextureOf(element.m_TextureResource))
            texture->GetTextureDimensions(width, height, depth);
        // Without a picture the sprite is square on the screen.
        const float ratio = width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
        // Width and height are measured against different screen sides, so the aspect evens them
        // out. A square picture of width 0.09 on a 1600 by 900 screen gets height 0.09 * 1.778 =
        // 0.16, and both make 144 pixels.
        element.m_Height = ratio * element.m_Width * aspect;
        element.m_HalfWidth = element.m_Width * 0.5f;
        element.m_HalfHeight = element.m_Height * 0.5f;
        // The size follows the screen; the scale logic gave stays.
        element.m_Scale = m_ScalingFactor;
    }
}

void FlareResource::OnCameraFrustumChanged()
{
    // Sizes come first: UpdateEffect centres each sprite by the half sizes set here.
    ResetElementSizes(ScreenAspect());
    UpdateEffect();
}

// --- Geometry ------------------------------------------------------------------

void FlareResource::AddElement(Resource* textureResource, float position, float width)
{
    TextureParams element;
    // Height and half sizes are still unset after this; ResetElementSizes must run before
    // SetupGeometry places the sprites.
    element.m_TextureResource = textureResource;
    if (textureResource)
        element.m_TextureName = textureResource->GetName();
    element.m_Position = position;
    element.m_Width = width;
    m_Elements.push_back(std::move(element));
}

void FlareResource::SetupGeometry()
{
    // Takes the sprites of an earlier call out of the scene, since otherwise both sets would be
    // drawn.
    if (m_RootNode && m_RootNode->GetFather())
        m_RootNode->GetFather()->RemoveChild(m_RootNode.Get());
    m_RootNode = nevra::Node::Create();
    const oxa::Vector3 corners[2] = {oxa::Vector3(0.0f, 0.0f, 0.0f), oxa::Vector3(1.0f, 1.0f, 0.0f)};
    const oxa::Vector2 coordinates[2] = {oxa::Vector2(0.0f, 0.0f), oxa::Vector2(1.0f, 1.0f)};
    const oxa::RefPtr<orvo::ArrayVertexPos> positions(orvo::ArrayVertexPos::Create(2, corners));
    const oxa::RefPtr<orvo::ArrayVertexTexCoord> texCoords(orvo::ArrayVertexTexCoord::Create(2, coordinates));
    // The elements share this one unit square; size and place come from each element's node,
    // picture and colour from its own effect.
    const oxa::RefPtr<orvo::SpriteList2D> sprite(orvo::SpriteList2D::Create());
    sprite->SetArrayVertexPos(positions.Get());
    sprite->SetArrayVertexTexCoordById(0, texCoords.Get());

    for (TextureParams& element : m_Elements) {
        const oxa::RefPtr<SpriteEffect> effect(static_cast<SpriteEffect*>(SpriteEffect::Create()));
        effect->m_material.m_alpha.Set(1.0f);
        // With ambient, diffuse and specular black, scene lights add nothing. The emitted colour
        // alone tints the picture, and it is the one SetBlendColor changes.
        effect->m_material.m_emitted.Set(1.0f, 1.0f, 1.0f, 1.0f);
        effect->m_material.m_ambient.Set(0.0f, 0.0f, 0.0f, 1.0f);
        effect->m_material.m_diffuse.Set(0.0f, 0.0f, 0.0f, 1.0f);
        effect->m_material.m_specular.Set(0.0f, 0.0f, 0.0f, 1.0f);
        if (orvo::Texture* texture = TextureOf(element.m_TextureResource))
            effect->m_texture.Set(texture);
        effect->m_texCoordId.Set(0);
        // Additive: flares only ever brighten.
        effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_SRCALPHA);
        effect->m_blendOp.Set(orvo::OUTPUTBLENDOP_ADD);
        effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ONE);
        element.m_Task = orvo::RenderTask::Create(sprite.Get(), effect.Get(), nullptr);
        const oxa::RefPtr<nevra::GeometricInstanceLOD> lod(nevra::GeometricInstanceLOD::Create());
        lod->AddRenderTask(element.m_Task.Get());
        const oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
        instance->AddLOD(lod.Get());
        element.m_Node = nevra::Node::Create();
        element.m_Node->SetObject(instance.Get());
        m_RootNode->AddChild(element.m_Node.Get());
        // A first placement on the centre, until UpdateEffect knows where the light is.
        UpdateSpritePositions(element, kViewportCenterX, kViewportCenterY);
    }
    GetNode()->AddChild(m_RootNode.Get());
}

// --- Life ----------------------------------------------------------------------

void FlareResource::Activate()
{
    GeometryResource::Activate();
    ConnectSlots();
    m_OrientationSlot.Enable();
    m_FOVSlot.Enable();
    m_FrustumSlot.Enable();
    UpdateEffect();
    m_Activated = true;
    // The record or description gives a name only, and the node is looked up here rather than
    // while loading. If the lookup fails, the direction set by Aim stays in use.
    if (!m_TargetName.empty() && !m_Target) {
        Resource* found = Resource::GetResource(m_TargetName.c_str());
        if (found && found->IsInstanceOf(NevraNodeResource::GetStaticType()))
            SetTarget(static_cast<const NevraNodeResource*>(found));
        else
            TAVIK_WARNING("Flare \"%s\": the target \"%s\" is no scene resource; the flare keeps its angles.",
                          GetName(), m_TargetName.c_str());
    }
}

void FlareResource::Deactivate()
{
    GeometryResource::Deactivate();
    m_OrientationSlot.Disable();
    m_FOVSlot.Disable();
    m_FrameSlot.Disable();
    m_Activated = false;
}

void FlareResource::ResPause()
{
    m_OrientationSlot.Disable();
    m_FOVSlot.Disable();
    m_FrustumSlot.Disable();
    GeometryResource::ResPause();
}

void FlareResource::ResResume()
{
    GeometryResource::ResResume();
    // The orientation slot stands for all three, since ConnectSlots connects them together. A
    // flare that was never connected is left alone.
    if (m_OrientationSlot.IsConnected()) {
        m_OrientationSlot.Enable();
        m_FOVSlot.Enable();
        m_FrustumSlot.Enable();
    }
}

// --- Loading -------------------------------------------------------------------

void FlareResource::Serialize(oxa::Serializer& serializer)
{
    NevraNodeResource::Serialize(serializer);
    // The kind decides which block follows, so it is written first and, when reading, stored
    // before the branches. Angles are kept in degrees in the record and in radians in memory.
    uint8_t kind = static_cast<uint8_t>(m_TargetKind);
    serializer.Serialize(kind);
    if (serializer.IsReading())
        m_TargetKind = kind;
    if (kind == TARGET_ANGLES) {
        float pitch = m_Pitch * kDegreesPerRadian;
        float yaw = m_Yaw * kDegreesPerRadian;
        serializer.Begin();
        serializer.Serialize(pitch);
        serializer.Serialize(yaw);
        serializer.End();
        if (serializer.IsReading())
            SetTarget(pitch, yaw);
    } else if (kind == TARGET_QUATERNION) {
        serializer.Begin();
        for (float& value : m_QuaternionValues)
            serializer.Serialize(value);
        serializer.End();
        if (serializer.IsReading())
            SetTargetFromQuaternion(oxa::Quaternion(m_QuaternionValues[0], m_QuaternionValues[1],
                                                    m_QuaternionValues[2], m_QuaternionValues[3]));
    } else if (kind == TARGET_NODE) {
        SerializeScrambledBlock(serializer, m_TargetName);
        // Looks along pitch 0 and yaw 0 until Activate finds the node by its name.
        if (serializer.IsReading())
            Aim(0.0f, 0.0f);
    }
    uint32_t count = static_cast<uint32_t>(m_Elements.size());
    serializer.Serialize(count);
    if (serializer.IsWriting()) {
        for (TextureParams& element : m_Elements) {
            SerializeElement(serializer, element);
        }
        return;
    }
    m_Elements.clear();
    // One by one: a count beyond the bytes ends with the stream's error.
    for (uint32_t i = 0; i < count; ++i) {
        TextureParams element;
        SerializeElement(serializer, element);
        // The texture is found by name and may be missing; the element is kept and drawn without a
        // picture.
        element.m_TextureResource = Resource::GetResource(element.m_TextureName.c_str());
        m_Elements.push_back(std::move(element));
    }
    ResetElementSizes(ScreenAspect());
    SetupGeometry();
    ConnectSlots();
    SetLayerNodeType(Node::LAYER_NODE_OVERLAY);
    // Starts hidden without touching m_Shown, so the first UpdateEffect with the light in front
    // shows the flare unless it was hidden on request.
    GeometryResource::Visible(false);
}

bool FlareResource::LoadElement(oxa::ParsedRoot* section, Context* context)
{
    std::vector<oxa::ParsedEntry*> entries;
    for (auto it = section->GetBegin(); it != section->GetEnd(); ++it)
        if ((*it)->GetType() == oxa::ParsedNode::kEntry)
            entries.push_back(static_cast<oxa::ParsedEntry*>(*it));
    // The entries count by order: texture, position, width. Further entries are ignored, while
    // fewer than three, or a position or width that is no float, fail the element and with it the
    // whole Load.
    if (entries.size() < 3)
        return false;
    ozm_base::Any position, width;
    ParameterFactory* factory = ParameterFactory::GetSingletonInstance();
    if (!factory->LoadParameter(position, entries[1]) || !position.Get<float>() ||
        !factory->LoadParameter(width, entries[2]) || !width.Get<float>())
        return false;
    Resource* texture = nullptr;
    oxa::ParsedEntry* textureEntry = entries[0];
    if (std::strcmp(textureEntry->GetIdentifier() ? textureEntry->GetIdentifier() : "", "resource") == 0) {
        texture = ResourceLoader::Create(textureEntry);
        // A texture described in place is loaded and then handed to AddResource. If either step
        // fails it is deleted here, and the element goes on without a picture.
        if (texture && (!texture->Load(textureEntry, context) || !AddResource(texture))) {
            delete texture;
            texture = nullptr;
        }
    } else if (textureEntry->GetParameterCount() > 1) {
        texture = Resource::GetResource(textureEntry->GetParameter(1));
    }
    AddElement(texture, *position.Get<float>(), *width.Get<float>());
    return true;
}

bool FlareResource::Load(oxa::ParsedEntry* entry, Context* context)
{
    if (entry && entry->GetParameterCount() > 1)
        SetName(entry->GetParameter(1));
    const char* path = entry && entry->GetParameterCount() > 2 ? entry->GetParameter(2) : nullptr;
    oxa::ParsedFile* file = path ? ResourceLoader::GetFile(path) : nullptr;
    oxa::ParsedRoot* section = nullptr;
    if (file)
        for (auto it = file->GetBegin(); it != file->GetEnd() && !section; ++it)
            if ((*it)->GetType() == oxa::ParsedNode::kSection)
                section = static_cast<oxa::ParsedRoot*>(*it);
    bool read = section != nullptr;
    bool targetRead = false;
    if (section) {
        // The first entry is the target and later entries on this level are skipped; each inner
        // section is an element. The first element that fails clears read and ends the loop, while
        // an unreadable target only warns.
        for (auto it = section->GetBegin(); it != section->GetEnd() && read; ++it) {
            if ((*it)->GetType() == oxa::ParsedNode::kEntry && !targetRead) {
                targetRead = true;
                ozm_base::Any value;
                if (!ParameterFactory::GetSingletonInstance()->LoadParameter(value,
                                                                             static_cast<oxa::ParsedEntry*>(*it))) {
                    TAVIK_WARNING("Flare \"%s\": unknown target in \"%s\"; the target stays unset.", GetName(), path);
                } else if (const oxa::Vector2* angles = value.Get<oxa::Vector2>()) {
                    m_TargetKind = TARGET_ANGLES;
                    SetTarget(angles->x, angles->y);
                } else if (const oxa::Quaternion* rotation = value.Get<oxa::Quaternion>()) {
                    m_TargetKind = TARGET_QUATERNION;
                    SetTargetFromQuaternion(*rotation);
                } else if (const oxa::BasicString* name = value.Get<oxa::BasicString>()) {
                    m_TargetKind = TARGET_NODE;
                    m_TargetName = *name;
                    Aim(0.0f, 0.0f);
                }
            } else if ((*it)->GetType() == oxa::ParsedNode::kSection) {
                read = LoadElement(static_cast<oxa::ParsedRoot*>(*it), context);
            }
        }
    }
    // Released before the outcome is tested, so a failed description gives its file back too.
    // section points into that file and must not be used after this.
    if (file)
        oxa::Loader::ReleaseCachedFiles(file);
    if (!read) {
        TAVIK_WARNING("Flare \"%s\": \"%s\" is no flare description (target, then texture, position and width "
                      "per element).",
                      GetName(), path ? path : "");
        return false;
    }
    ResetElementSizes(ScreenAspect());
    SetupGeometry();
    ConnectSlots();
    m_OrientationSlot.Enable();
    m_FOVSlot.Enable();
    SetLayerNodeType(Node::LAYER_NODE_OVERLAY);
    return true;
}

Resource* FlareResource::FromEntry(oxa::ParsedEntry*)
{
    // The entry is not read here; Load takes the name and the path from it.
    return CreateResource();
}

Resource* FlareResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<FlareResource>(serializer);
}

} // namespace tavik
