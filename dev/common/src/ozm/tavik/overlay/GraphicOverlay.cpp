/*
 * Shows a flat rectangle as a sprite given by two opposite corners, optionally textured, masked or
 * fed by a video. CreateRegion builds the arrays, the effect and the render task and hangs them on
 * the node; Create, Load and a reading Serialize all go through it. Later calls edit the two small
 * arrays in place or exchange the effect. The effect starts plain and is converted to a
 * one-texture or two-texture effect when a texture is set, keeping its material and blend.
 * m_Effect and the render task must refer to the same effect, which ReplaceEffect takes care of.
 */
#include <ozm_tavik/GraphicOverlay.h>

#include "core/Warning.h"
#include "resource/SerializedResource.h"

#include <ozm_tavik/EffectParameters.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoTexture.h>

#include <ozm_base/CStringUtil.h>
#include <ozm_shaderlib/EffectMultiTexture.h>
#include <orvo_shaderlib/Effect_0Tex.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>

#include <orvo/Array.h>
#include <orvo/RenderTask.h>
#include <orvo/SpriteList.h>

#include <base/ParsedEntry.h>
#include <base/Serializer.h>
#include <base/Vector3.h>

namespace tavik {

const ozm_base::Class GraphicOverlay::ms_class("GraphicOverlay", &GeometryResource::ms_class, 0, nullptr);

namespace {

using PlainEffect = orvo_shader::Effect_0Tex;
using TexturedEffect = orvo_shader::Effect_1Tex_Modulate;
using MaskedEffect = ozm_shaderlib::EffectMultiTexture_2Texture;

constexpr uint32_t kAddressClamp = orvo::TEXTUREADDRESSMODE_CLAMP;

bool IsPlain(const orvo::Effect* effect)
{
    // The class ID stands in for a type test, and the static casts in CopyLook rely on it.
    return effect && effect->GetClassID() == PlainEffect::kClassID;
}

bool IsTextured(const orvo::Effect* effect)
{
    return effect && effect->GetClassID() == TexturedEffect::kClassID;
}

// The material and blend a conversion keeps: the plain and the one-texture
// effects hold them in the same members, and so does the new effect.
template <class To>
void CopyLook(const orvo::Effect* from, To& to)
{
    auto copy = [&to](const auto& source) {
        to.m_material.m_alpha.Set(source.m_material.m_alpha);
        to.m_material.m_ambient.Set(source.m_material.m_ambient);
        to.m_material.m_diffuse.Set(source.m_material.m_diffuse);
        to.m_material.m_emitted.Set(source.m_material.m_emitted);
        to.m_material.m_specular.Set(source.m_material.m_specular);
        to.m_material.m_specularExponent.Set(source.m_material.m_specularExponent);
        to.m_blendSrc.Set(source.m_blendSrc);
        to.m_blendOp.Set(source.m_blendOp);
        to.m_blendDst.Set(source.m_blendDst);
    };
    // A null effect or one of another class copies nothing, so the new effect keeps the values it
    // was created with.
    if (IsPlain(from))
        copy(static_cast<const PlainEffect&>(*from));
    else if (IsTextured(from))
        copy(static_cast<const TexturedEffect&>(*from));
}

nevra::GeometricInstance* InstanceOf(nevra::Node* node)
{
    // Null when the node is missing, holds no object or its object is not a geometric instance.
    nevra::Object* object = node ? node->GetObject() : nullptr;
    return object ? object->GetGeometricInstance() : nullptr;
}

} // namespace

GraphicOverlay::GraphicOverlay() = default;

GraphicOverlay::~GraphicOverlay() = default;

GraphicOverlay* GraphicOverlay::Create(const oxa::Vector2& a, const oxa::Vector2& b)
{
    auto* overlay = new GraphicOverlay();
    overlay->CreateRegion(a, b);
    overlay->SetLayerNodeType(kLayerNodeType);
    return overlay;
}

Resource* GraphicOverlay::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* GraphicOverlay::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<GraphicOverlay>(serializer);
}

// --- Activation: that of a scene node resource, without picking.

void GraphicOverlay::Activate()
{
    NevraNodeResource::Activate();
}

void GraphicOverlay::Deactivate()
{
    NevraNodeResource::Deactivate();
}

// --- Loading.

void GraphicOverlay::Serialize(oxa::Serializer& serializer)
{
    // The geometry's own fields are not part of an overlay's record.
    Resource::Serialize(serializer);
    // The same loop reads and writes the corners in the order a.x, a.y, b.x, b.y. Only reading
    // goes on to rebuild the sprite from them.
    for (float& value : m_Region)
        serializer.Serialize(value);
    if (!serializer.IsReading())
        return;
    CreateRegion(oxa::Vector2(m_Region[0], m_Region[1]), oxa::Vector2(m_Region[2], m_Region[3]));
    SetLayerNodeType(kLayerNodeType);
}

bool GraphicOverlay::Load(oxa::ParsedEntry* entry, Context*)
{
    const uint32_t count = entry ? entry->GetParameterCount() : 0;
    // Checked before anything is built, so a rejected entry leaves no geometry behind. Parameters
    // 2 to 5 are the corner values.
    if (count != 6) {
        TAVIK_WARNING("Overlay \"%s\": %u parameters instead of 6 (type, name, two corners)", GetName(), count);
        return false;
    }
    float values[4] = {};
    for (uint32_t i = 0; i < 4; ++i)
        ozm_base::CStringUtil::ToType(entry->GetParameter(2 + i), values[i]);
    CreateRegion(oxa::Vector2(values[0], values[1]), oxa::Vector2(values[2], values[3]));
    SetLayerNodeType(kLayerNodeType);
    return true;
}

// Needs an existing node, because the finished instance is attached to it. m_Region remembers
// these corners as the base for OffsetPosition, and the overlay starts hidden.
void GraphicOverlay::CreateRegion(const oxa::Vector2& a, const oxa::Vector2& b)
{
    m_Region[0] = a.x;
    m_Region[1] = a.y;
    m_Region[2] = b.x;
    m_Region[3] = b.y;
    const oxa::Vector3 corners[2] = {oxa::Vector3(a.x, a.y, 0.0f), oxa::Vector3(b.x, b.y, 0.0f)};
    const oxa::Vector2 coordinates[2] = {oxa::Vector2(0.0f, 0.0f), oxa::Vector2(1.0f, 1.0f)};
    // Two elements are enough for a sprite: opposite corners, with texture coordinates running
    // from (0, 0) to (1, 1).
    m_Positions = orvo::ArrayVertexPos::Create(2, corners);
    m_TexCoords = orvo::ArrayVertexTexCoord::Create(2, coordinates);
    const oxa::RefPtr<orvo::SpriteList2D> sprite(orvo::SpriteList2D::Create());

    const oxa::RefPtr<PlainEffect> effect(static_cast<PlainEffect*>(PlainEffect::Create()));
    effect->m_material.m_specularExponent.Set(1.0f);
    // Only emission carries colour, so the overlay ignores lights and SetBlendColor can tint it
    // through the emitted colour.
    effect->m_material.m_emitted.Set(1.0f, 1.0f, 1.0f, 1.0f);
    effect->m_material.m_ambient.Set(0.0f, 0.0f, 0.0f, 1.0f);
    effect->m_material.m_diffuse.Set(0.0f, 0.0f, 0.0f, 1.0f);
    effect->m_material.m_specular.Set(0.0f, 0.0f, 0.0f, 1.0f);
    // Usual transparency: alpha 0.25 shows a quarter of the overlay over three quarters of what is
    // behind it.
    effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_SRCALPHA);
    effect->m_blendOp.Set(orvo::OUTPUTBLENDOP_ADD);
    effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_INVSRCALPHA);
    m_Effect = effect.Get();

    sprite->SetArrayVertexPos(m_Positions.Get());
    sprite->SetArrayVertexTexCoordById(0, m_TexCoords.Get());
    const oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(sprite.Get(), m_Effect.Get(), nullptr));
    const oxa::RefPtr<nevra::GeometricInstanceLOD> lod(nevra::GeometricInstanceLOD::Create());
    lod->AddRenderTask(task.Get());
    const oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
    instance->AddLOD(lod.Get());
    GetNode()->SetObject(instance.Get());
    Visible(false);
}

// --- Geometry edits.

void GraphicOverlay::SetCorners(const oxa::Vector2& a, const oxa::Vector2& b)
{
    // Before CreateRegion has run there is no array, and the call does nothing.
    if (!m_Positions)
        return;
    oxa::Vector3* corners = nullptr;
    m_Positions->ModifyBegin(corners);
    corners[0] = oxa::Vector3(a.x, a.y, 0.0f);
    corners[1] = oxa::Vector3(b.x, b.y, 0.0f);
    m_Positions->ModifyEnd();
}

void GraphicOverlay::SetTexCoords(const oxa::Vector2& first, const oxa::Vector2& second)
{
    if (!m_TexCoords)
        return;
    oxa::Vector2* coordinates = nullptr;
    m_TexCoords->ModifyBegin(coordinates);
    coordinates[0] = first;
    coordinates[1] = second;
    m_TexCoords->ModifyEnd();
}

// Moves the sprite but leaves m_Region as it was, so a later OffsetPosition still starts from the
// corners given to CreateRegion.
void GraphicOverlay::SetRegion(const oxa::Vector2& a, const oxa::Vector2& b)
{
    SetCorners(a, b);
}

// The offset counts from m_Region, not from the present place, so calls do not add up: offsets of
// 5 and then 3 leave the overlay 3 from its base.
void GraphicOverlay::OffsetPosition(const oxa::Vector2& offset)
{
    SetCorners(oxa::Vector2(m_Region[0] + offset.x, m_Region[1] + offset.y),
               oxa::Vector2(m_Region[2] + offset.x, m_Region[3] + offset.y));
}

// Shows the part of the texture from u = 0 and ending at v = 1. With u = 0.75 and v = 0.5 the
// corners get (0, 0.5) and (0.75, 1).
void GraphicOverlay::ScaleUV(float u, float v)
{
    SetTexCoords(oxa::Vector2(0.0f, 1.0f - v), oxa::Vector2(u, 1.0f));
}

// Swaps u and keeps v, which flips the picture left to right. The coordinates are set outright, so
// an earlier ScaleUV is replaced.
void GraphicOverlay::MirrorVertical()
{
    SetTexCoords(oxa::Vector2(1.0f, 0.0f), oxa::Vector2(0.0f, 1.0f));
}

// --- Effect changes.

void GraphicOverlay::ReplaceEffect(orvo::Effect* effect)
{
    // The member is updated even if there is no render task yet to receive the effect.
    m_Effect = effect;
    nevra::GeometricInstance* instance = InstanceOf(GetNode());
    nevra::GeometricInstanceLOD* lod = instance && instance->GetNumberOfLOD() > 0 ? instance->GetLOD(0) : nullptr;
    if (lod && lod->GetNumberOfRenderTask() > 0)
        lod->GetRenderTask(0)->SetEffect(effect);
}

void GraphicOverlay::ConvertToTextured()
{
    const oxa::RefPtr<TexturedEffect> effect(static_cast<TexturedEffect*>(TexturedEffect::Create()));
    // The look must be copied before ReplaceEffect, which overwrites m_Effect. An alpha of 0.5 set
    // on the plain overlay thus survives its first texture.
    CopyLook(m_Effect.Get(), *effect);
    effect->m_texCoordId.Set(0);
    effect->m_addressU.Set(kAddressClamp);
    effect->m_addressV.Set(kAddressClamp);
    ReplaceEffect(effect.Get());
}

void GraphicOverlay::ConvertToMasked()
{
    const oxa::RefPtr<MaskedEffect> effect(static_cast<MaskedEffect*>(MaskedEffect::Create()));
    CopyLook(m_Effect.Get(), *effect);
    // Both stages use texture coordinate set 0, so image and mask share the same mapping and
    // ScaleUV affects them together.
    for (uint8_t stage = 0; stage < MaskedEffect::kStageCount; ++stage) {
        effect->m_uvChannel[stage].Set(0);
        effect->m_addressU[stage].Set(kAddressClamp);
        effect->m_addressV[stage].Set(kAddressClamp);
        effect->m_alphaOp[stage].Set(orvo::TEXTUREOP_SELECTARG1);
    }
    // The stages differ only in their colour operation: stage 0 selects its first argument and
    // stage 1 its second, while alpha selects the first in both.
    effect->m_colorOp[0].Set(orvo::TEXTUREOP_SELECTARG1);
    effect->m_colorOp[1].Set(orvo::TEXTUREOP_SELECTARG2);
    ReplaceEffect(effect.Get());
}

void GraphicOverlay::SetEffect(orvo::Effect* effect)
{
    ReplaceEffect(effect);
}

void GraphicOverlay::SetTexture(orvo::Texture* texture)
{
    // Only a plain effect needs converting. A masked one stays masked, so just the texture at
    // index 0 changes and the mask remains.
    if (IsPlain(m_Effect.Get()))
        ConvertToTextured();
    SetEffectTexture(m_Effect.Get(), 0, texture);
}

orvo::Texture* GraphicOverlay::GetTexture() const
{
    orvo::Texture* texture = nullptr;
    GetEffectTexture(m_Effect.Get(), 0, texture);
    return texture;
}

void GraphicOverlay::SetVideo(Video* video)
{
    // A null video leaves the overlay as it is. A video that yields no frame texture does clear
    // the texture, but keeps the coordinates.
    if (!video)
        return;
    if (IsPlain(m_Effect.Get()))
        ConvertToTextured();
    // The video's codec is opened for its texture: an overlay given a video
    // before it first plays (a canvas of a widget file, as it is read) would
    // otherwise keep no texture, and the video's frames would never show.
    VideoTexture* frame = video->InitializedTexture();
    TextureResource* resource = frame ? frame->Texture() : nullptr;
    SetEffectTexture(m_Effect.Get(), 0, resource ? resource->Get() : nullptr);
    if (frame)
        ScaleUV(frame->Scaling().x, frame->Scaling().y);
}

void GraphicOverlay::SetTextureWithMask(orvo::Texture* texture, orvo::Texture* mask)
{
    // An effect that is already masked is reused. The image goes to index 0 and the mask to index
    // 1, matching the stages set up in ConvertToMasked.
    if (IsPlain(m_Effect.Get()) || IsTextured(m_Effect.Get()))
        ConvertToMasked();
    SetEffectTexture(m_Effect.Get(), 0, texture);
    SetEffectTexture(m_Effect.Get(), 1, mask);
}

// --- Colour and blend of the overlay's own effect.

void GraphicOverlay::SetBlendAlpha(float alpha)
{
    SetEffectAlpha(m_Effect.Get(), alpha);
}

void GraphicOverlay::SetBlendColor(float red, float green, float blue)
{
    SetEffectEmittedColor(m_Effect.Get(), red, green, blue);
}

void GraphicOverlay::SetBlendMode(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst)
{
    SetEffectBlendMode(m_Effect.Get(), src, dst);
}

float GraphicOverlay::GetBlendAlpha()
{
    // Opaque is the answer when the effect supplies no alpha.
    float alpha = 1.0f;
    GetEffectAlpha(m_Effect.Get(), alpha);
    return alpha;
}

} // namespace tavik
