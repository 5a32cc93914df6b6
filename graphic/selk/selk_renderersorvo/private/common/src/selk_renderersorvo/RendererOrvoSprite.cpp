/*
 * Draws particles as one sprite list with a single texture-modulating effect. Initialize builds
 * the list, effect and render task and hangs them on the renderer's node, so most calls do nothing
 * or fail before it. Positions, packed colours and sprite records are written straight into the
 * engine's arrays between lock and unlock, while float colours and tile numbers go into buffers of
 * their own that EndUpdate converts. Width, rotation and texture coordinates share one record per
 * sprite, so their locks are counted. Settings made early, such as size and texture, are stored
 * and applied when the list is built.
 */
#include <selk_renderersorvo/RendererOrvoSprite.h>

#include <selk/ParticleInterfaces.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <orvo/ArraySpriteInfo.h>
#include <orvo/Effect.h>
#include <orvo/RenderState.h>
#include <orvo/RenderTask.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo/Texture.h>
#include <orvo_loader/StreamFields.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>

#include <base/OrientedBox3D.h>
#include <base/Vector2.h>

#include <algorithm>
#include <limits>
#include <new>

namespace selk_renderer {

namespace {

using ModulateEffect = orvo_shader::Effect_1Tex_Modulate;

// The effect as the one class this renderer draws with, or null.
ModulateEffect* AsModulate(orvo::Effect* effect)
{
    // The other methods reach the material and blending fields through this check, so an effect of
    // another class is treated as none.
    if (!effect || effect->GetClassID() != ModulateEffect::kClassID)
        return nullptr;
    return static_cast<ModulateEffect*>(effect);
}

oxa::RefPtr<orvo::Effect> CreateModulateEffect()
{
    const oxa::RefPtr<orvo::ResourceParameterized> created(
        orvo::ResourceParameterizedFactory::Create(ModulateEffect::kClassID));
    // An object that is no effect gives null here and is released with the local reference.
    return oxa::RefPtr<orvo::Effect>(dynamic_cast<orvo::Effect*>(created.Get()));
}

// Where the rotation lies in a sprite record: after its width and height.
void* RotationOf(orvo::SpriteInfo* record)
{
    return reinterpret_cast<uint8_t*>(record) + 2 * sizeof(float);
}

} // namespace

selk::Renderer* RendererOrvoSprite::CreateRenderer()
{
    return new RendererOrvoSprite;
}

RendererOrvoSprite::RendererOrvoSprite() = default;

RendererOrvoSprite::~RendererOrvoSprite() = default;

bool RendererOrvoSprite::Initialize(uint32_t maxParticleCount)
{
    selk::RendererSprite::Initialize(maxParticleCount);
    RendererOrvo::Initialize();
    m_MaxParticleCount = maxParticleCount;
    // The sprite list about to be made has no sprite records, so what is remembered about the old
    // ones must go first.
    m_SpriteInfoAllocated = false;
    m_SpriteInfoLockCount = 0;
    m_LockedSpriteInfo = nullptr;
    m_TilesDirty = false;
    SetupSpriteList();
    // Rotation stays off until the rotation channel is created.
    m_SpriteList->EnableRotation(false);
    m_SpriteList->SetCylindricalBillboarding(IsCylindricalBillboarding());
    return true;
}

void RendererOrvoSprite::SetupSpriteList()
{
    m_SpriteList = orvo::SpriteList::Create();
    m_Effect = CreateModulateEffect();
    // The position array is made here and not on request, which is why CreateParticleData has
    // nothing to do for positions.
    m_SpriteList->SetArrayVertexPos(orvo::ArrayVertexPos::Create(m_MaxParticleCount, nullptr));
    m_SpriteList->SetSpriteWidth(m_DefaultWidth);
    m_SpriteList->SetSpriteHeight(m_DefaultHeight);
    const oxa::RefPtr<orvo::RenderState> renderState(orvo::RenderState::Create());
    m_SpriteList->SetSortMode(static_cast<orvo::SpriteList::SortMode>(0));
    m_RenderTask = orvo::RenderTask::Create(m_SpriteList.Get(), m_Effect.Get(), renderState.Get());

    // The sprites move anywhere each frame: a box of the largest extent keeps
    // them from ever being culled.
    constexpr float kLargest = std::numeric_limits<float>::max();
    // The box is handed over with the render task and is not deleted here.
    auto* volume = new oxa::OrientedBox3D(oxa::Vector3::Zero, oxa::Vector3::BaseI, oxa::Vector3::BaseJ,
                                          oxa::Vector3::BaseK, oxa::Vector3(kLargest, kLargest, kLargest));
    const oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
    const oxa::RefPtr<nevra::GeometricInstanceLOD> level(nevra::GeometricInstanceLOD::Create());
    level->AddRenderTask(m_RenderTask.Get(), volume);
    instance->AddLOD(level.Get());
    GetNode()->SetObject(instance.Get());

    if (ModulateEffect* effect = AsModulate(m_Effect.Get())) {
        // Emission is white while ambient, diffuse and specular are black, so the look of a sprite
        // comes from its texture and its own colour and not from lights.
        effect->m_material.m_alpha.Set(1.0f);
        effect->m_material.m_emitted.Set(1.0f, 1.0f, 1.0f, 1.0f);
        effect->m_material.m_ambient.Set(0.0f, 0.0f, 0.0f, 1.0f);
        effect->m_material.m_diffuse.Set(0.0f, 0.0f, 0.0f, 1.0f);
        effect->m_material.m_specular.Set(0.0f, 0.0f, 0.0f, 1.0f);
        // A texture set before initialisation, or copied from another renderer, reaches the effect
        // here.
        effect->m_texture.Set(m_Texture.Get());
        effect->m_texCoordId.Set(0);
        // Ordinary transparency: with a source alpha of 0.25 the result is a quarter of the sprite
        // and three quarters of what lies behind it.
        effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_SRCALPHA);
        effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_INVSRCALPHA);
        effect->m_blendOp.Set(orvo::OUTPUTBLENDOP_ADD);
        effect->m_addressU.Set(orvo::TEXTUREADDRESSMODE_CLAMP);
        effect->m_addressV.Set(orvo::TEXTUREADDRESSMODE_CLAMP);
    }
}

selk::Renderer* RendererOrvoSprite::Clone()
{
    auto* clone = new RendererOrvoSprite;
    if (clone)
        clone->OnClone(this);
    return clone;
}

void RendererOrvoSprite::OnClone(const RendererOrvoSprite* source)
{
    // Texture, default size and capacity are copied here; the sprite list, effect and render task
    // are not, so the clone has to be initialised before it can draw.
    RendererOrvo::OnClone(source);
    selk::RendererSprite::OnClone(source);
    m_Texture = source->m_Texture;
    m_DefaultWidth = source->m_DefaultWidth;
    m_DefaultHeight = source->m_DefaultHeight;
    m_MaxParticleCount = source->m_MaxParticleCount;
}

void RendererOrvoSprite::SerializeAttributes(oxa::Serializer& serializer, selk::ParticleSystem*)
{
    // Reading goes into a local reference first, because SetEffect refuses an effect of another
    // class and the current one then stays in use.
    oxa::RefPtr<orvo::Effect> effect = m_Effect;
    orvo_loader::Reference(serializer, "Effect", effect);
    if (serializer.IsReading())
        SetEffect(effect.Get());
}

bool RendererOrvoSprite::CreateParticleData(uint32_t interfaceId)
{
    // The list exists from Initialize on; before that every channel is refused.
    if (!m_SpriteList)
        return false;
    switch (interfaceId) {
    case selk::IPositionV3::ClassInterfaceID:
        return true;
    case selk::IColorRGBA::ClassInterfaceID: {
        orvo::ArrayVertexColor* colors = orvo::ArrayVertexColor::Create(m_MaxParticleCount, nullptr);
        if (!colors)
            return false;
        // The byte and the float colour channel both put their array in this one place, so the one
        // created last is the one drawn.
        m_SpriteList->SetArrayVertexColor(colors);
        return true;
    }
    case selk::ISpriteWidthHeight::ClassInterfaceID:
        return AllocateSpriteInfo();
    // Rotation lies in the same records as the size, so creating it after the size channel just
    // turns it on.
    case selk::ISpriteRotation::ClassInterfaceID:
        if (!AllocateSpriteInfo())
            return false;
        m_SpriteList->EnableRotation(true);
        return true;
    case selk::IColorRGBAF::ClassInterfaceID: {
        orvo::ArrayVertexColor* colors = orvo::ArrayVertexColor::Create(m_MaxParticleCount, nullptr);
        if (!colors)
            return false;
        oxa::ColorPacked* packed = nullptr;
        colors->ModifyBegin(packed);
        // The array starts opaque white, so sprites are visible before the first conversion.
        std::fill_n(packed, m_MaxParticleCount, oxa::ColorPacked(0xFFFFFFFFu));
        colors->ModifyEnd();
        m_SpriteList->SetArrayVertexColor(colors);
        // Without float storage the channel keeps its own.
        return CreateColorParticleData(m_MaxParticleCount);
    }
    case selk::ISpriteTextureTiling1::ClassInterfaceID:
        // The texture coordinates are stored in the sprite records, so those must exist before
        // tiling can work.
        if (!AllocateSpriteInfo())
            return false;
        m_SpriteList->EnableTexCoord(0, true);
        try {
            m_Tiles.assign(m_MaxParticleCount, 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        m_TilesAllocated = true;
        return true;
    default:
        return false;
    }
}

// Hands out the first element and the distance in bytes to the next; null and 0 mean that the
// channel is not there. Positions, byte colours and sprite records are opened for writing, so each
// successful lock needs its UnlockParticleData. Float colours and tiles are plain buffers that
// need no closing.
void RendererOrvoSprite::LockParticleData_(uint32_t interfaceId, void*& data, uint32_t& stride, selk::DataAccessType)
{
    data = nullptr;
    stride = 0;
    if (!m_SpriteList)
        return;
    switch (interfaceId) {
    case selk::IPositionV3::ClassInterfaceID:
        if (orvo::ArrayVertexPos* positions = m_SpriteList->GetArrayVertexPos()) {
            oxa::Vector3* first = nullptr;
            positions->ModifyBegin(first);
            data = first;
            stride = sizeof(oxa::Vector3);
        }
        break;
    case selk::IColorRGBA::ClassInterfaceID:
        if (orvo::ArrayVertexColor* colors = m_SpriteList->GetArrayVertexColor()) {
            oxa::ColorPacked* first = nullptr;
            colors->ModifyBegin(first);
            data = first;
            stride = sizeof(oxa::ColorPacked);
        }
        break;
    case selk::ISpriteWidthHeight::ClassInterfaceID:
        if (orvo::SpriteInfo* first = LockSpriteInfo()) {
            data = first;
            stride = sizeof(orvo::SpriteInfo);
        }
        break;
    case selk::ISpriteRotation::ClassInterfaceID:
        if (orvo::SpriteInfo* first = LockSpriteInfo()) {
            // Points 8 bytes into the first record, past two floats, while the stride stays that
            // of a whole record, so the caller steps from rotation to rotation.
            data = RotationOf(first);
            stride = sizeof(orvo::SpriteInfo);
        }
        break;
    case selk::IColorRGBAF::ClassInterfaceID:
        LockColorParticleData(data, stride);
        break;
    case selk::ISpriteTextureTiling1::ClassInterfaceID:
        if (m_TilesAllocated) {
            data = m_Tiles.data();
            // One byte per particle, so tile numbers run from 0 to 255.
            stride = 1;
            m_TilesDirty = true;
        }
        break;
    default:
        break;
    }
}

void RendererOrvoSprite::UnlockParticleData(uint32_t interfaceId)
{
    if (!m_SpriteList)
        return;
    switch (interfaceId) {
    case selk::IPositionV3::ClassInterfaceID:
        if (orvo::ArrayVertexPos* positions = m_SpriteList->GetArrayVertexPos())
            positions->ModifyEnd();
        break;
    case selk::IColorRGBA::ClassInterfaceID:
        if (orvo::ArrayVertexColor* colors = m_SpriteList->GetArrayVertexColor())
            colors->ModifyEnd();
        break;
    case selk::ISpriteWidthHeight::ClassInterfaceID:
    // Both channels close the same records; the lock count makes sure the array is closed with the
    // last of them.
    case selk::ISpriteRotation::ClassInterfaceID:
        UnlockSpriteInfo();
        break;
    default:
        break;
    }
}

void RendererOrvoSprite::DestroyParticleData(uint32_t interfaceId)
{
    switch (interfaceId) {
    case selk::ISpriteRotation::ClassInterfaceID:
        // The records stay, because size and tiling may still be using them; the list merely stops
        // reading the rotation.
        if (m_SpriteInfoAllocated && m_SpriteList)
            m_SpriteList->EnableRotation(false);
        break;
    case selk::IColorRGBAF::ClassInterfaceID:
        DestroyColorParticleData();
        break;
    case selk::ISpriteTextureTiling1::ClassInterfaceID:
        // The coordinates are only rebuilt from tiles that exist.
        m_Tiles = oxa::Vector<uint8_t>();
        m_TilesAllocated = false;
        m_TilesDirty = false;
        break;
    default:
        break;
    }
}

void RendererOrvoSprite::SetCurParticleCount_(uint32_t count)
{
    if (!m_RenderTask)
        return;
    const uint32_t drawn = std::min(count, m_MaxParticleCount);
    // No particles hide the whole task and leave the number of primitives as it was.
    if (drawn == 0) {
        m_RenderTask->SetVisible(false);
        return;
    }
    m_RenderTask->SetVisible(true);
    m_SpriteList->SetNumberOfPrimitives(drawn);
}

void RendererOrvoSprite::BeginUpdate(float) {}

void RendererOrvoSprite::EndUpdate()
{
    // Converted here and not at the unlock, so several locks in one update cost a single
    // conversion.
    if (IsColorFloatDirty()) {
        ConvertColors();
        IsColorFloatDirty(false);
    }
    // Once the tiles were handed out the coordinates follow them at every
    // end of update.
    if (m_TilesDirty)
        BuildTileCoordinates();
}

void RendererOrvoSprite::ConvertColors()
{
    orvo::ArrayVertexColor* colors = m_SpriteList ? m_SpriteList->GetArrayVertexColor() : nullptr;
    if (!colors || !GetColors())
        return;
    // The colour array is asked for its own size too, so that the conversion writes within both
    // the array and the float storage.
    const uint32_t count =
        std::min({GetCurParticleCount(), m_MaxParticleCount, colors->GetNumberOfElements()});
    oxa::ColorPacked* packed = nullptr;
    colors->ModifyBegin(packed);
    // The HSV path leaves unchanged elements alone and so relies on the array still holding the
    // bytes of the last conversion; the RGB path writes all of them.
    if (IsColorHSV())
        ConvertHsvToRgb(packed, count);
    else
        PackRgb(packed, count);
    colors->ModifyEnd();
}

void RendererOrvoSprite::BuildTileCoordinates()
{
    // Without sprite records there is nowhere to put the coordinates.
    if (!m_TilesAllocated || !m_SpriteInfoAllocated)
        return;
    uint32_t tilingU = 1;
    uint32_t tilingV = 1;
    GetTextureTiling(tilingU, tilingV);
    // A tiling count of 0 counts as one tile along that side.
    tilingU = std::max(tilingU, 1u);
    tilingV = std::max(tilingV, 1u);
    const float uStep = 1.0f / static_cast<float>(tilingU);
    const float vStep = 1.0f / static_cast<float>(tilingV);
    const uint32_t count = std::min(GetCurParticleCount(), m_MaxParticleCount);
    // Goes through the counted lock, so this also works while a size or rotation lock is open.
    orvo::SpriteInfo* records = LockSpriteInfo();
    if (!records)
        return;
    for (uint32_t i = 0; i < count; ++i) {
        // Tiles are numbered along the rows. With 4 by 2 tiles the steps are 0.25 and 0.5, and
        // tile 6 is column 2 of row 1: from (0.5, 0.5) to (0.75, 1.0). Numbers past the last tile
        // are not wrapped: tile 9 would cover v from 1.0 to 1.5.
        const uint32_t tile = m_Tiles[i];
        const auto column = static_cast<float>(tile % tilingU);
        const auto row = static_cast<float>(tile / tilingU);
        records[i].SetTexCoord0(oxa::Vector2(column * uStep, row * vStep),
                                oxa::Vector2((column + 1.0f) * uStep, (row + 1.0f) * vStep));
    }
    UnlockSpriteInfo();
}

void* RendererOrvoSprite::QueryRendererInterface(uint32_t interfaceId)
{
    // The conversion to RendererOrvo must happen before the type is lost: the class has several
    // bases, their addresses may differ, and LinkRendererNodes casts the untyped pointer back to
    // exactly this one.
    if (interfaceId == selk::RendererPlatformOrvo)
        return static_cast<RendererOrvo*>(this);
    return nullptr;
}

void RendererOrvoSprite::SetTexture(orvo::Texture* texture)
{
    if (texture && texture != m_Texture.Get())
        m_Texture = texture;
    // Without an effect the texture is just remembered, and SetupSpriteList passes it on.
    if (ModulateEffect* effect = AsModulate(m_Effect.Get()))
        effect->m_texture.Set(texture);
}

void RendererOrvoSprite::SetEffect(orvo::Effect* effect)
{
    // Null and effects of another class are ignored, which keeps the texture and blending setters
    // working on the effect in use.
    if (!AsModulate(effect))
        return;
    // The task holds its own effect, so both it and the member have to change together.
    if (m_RenderTask)
        m_RenderTask->SetEffect(effect);
    m_Effect = effect;
}

void RendererOrvoSprite::SetBlendingMode(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst,
                                         orvo::_OUTPUTBLENDOP op)
{
    ModulateEffect* effect = AsModulate(m_Effect.Get());
    if (!effect)
        return;
    effect->m_blendSrc.Set(src);
    effect->m_blendDst.Set(dst);
    effect->m_blendOp.Set(op);
}

void RendererOrvoSprite::SetBlendingAlpha(uint32_t alpha)
{
    // Stored before the conversion below, which multiplies it into each opacity.
    SetBlendingAlphaValue(alpha);
    IsColorFloatDirty(true);
    selk::ColorRGBAF* colors = GetColors();
    if (!colors)
        return;
    const uint32_t count = std::min(GetCurParticleCount(), m_MaxParticleCount);
    // Marks the opacity alone, so the HSV conversion rewrites the alpha byte and skips the costly
    // hue calculation.
    for (uint32_t i = 0; i < count; ++i)
        colors[i].m_Modified |= selk::ColorRGBAF::kAlphaModified;
    // Shown at once; the next end of update converts again.
    ConvertColors();
}

void RendererOrvoSprite::SetSortMode(orvo::SpriteList::SortMode mode)
{
    if (m_SpriteList)
        m_SpriteList->SetSortMode(mode);
}

void RendererOrvoSprite::SetDefaultSpriteSize(float width, float height)
{
    m_DefaultWidth = width;
    m_DefaultHeight = height;
    // Before initialisation the size is kept for SetupSpriteList to use.
    if (!m_SpriteList)
        return;
    m_SpriteList->SetSpriteWidth(width);
    m_SpriteList->SetSpriteHeight(height);
    // Overwrites the size of every sprite record, including sizes written through the width and
    // height channel.
    if (m_SpriteInfoAllocated)
        UpdateSpriteSize(width, height);
}

void RendererOrvoSprite::SetCylindricalBillboarding(bool cylindrical)
{
    // The base is told as well, because Initialize asks it for this setting when it makes a new
    // list.
    selk::RendererSprite::SetCylindricalBillboarding(cylindrical);
    if (m_SpriteList)
        m_SpriteList->SetCylindricalBillboarding(cylindrical);
}

bool RendererOrvoSprite::AllocateSpriteInfo()
{
    // Size, rotation and tiling all ask for the records; the first request makes them and later
    // ones share them.
    if (m_SpriteInfoAllocated)
        return true;
    if (!m_SpriteList)
        return false;
    orvo::ArraySpriteInfo* records = orvo::ArraySpriteInfo::Create(m_MaxParticleCount, nullptr);
    if (!records)
        return false;
    m_SpriteList->SetArraySpriteInfo(records);
    // Must be set before the sizes are written, since LockSpriteInfo gives null as long as it is
    // false.
    m_SpriteInfoAllocated = true;
    UpdateSpriteSize(m_DefaultWidth, m_DefaultHeight);
    return true;
}

orvo::SpriteInfo* RendererOrvoSprite::LockSpriteInfo()
{
    orvo::ArraySpriteInfo* records = m_SpriteList ? m_SpriteList->GetArraySpriteInfo() : nullptr;
    if (!m_SpriteInfoAllocated || !records)
        return nullptr;
    // Only the outermost lock opens the array. With size and rotation locked together the count is
    // 2 and both get the same pointer; the first unlock brings it to 1 and the second one closes
    // the array.
    if (m_SpriteInfoLockCount++ == 0)
        records->ModifyBegin(m_LockedSpriteInfo);
    return m_LockedSpriteInfo;
}

void RendererOrvoSprite::UnlockSpriteInfo()
{
    // An unlock without a lock is ignored; otherwise the unsigned count would wrap around.
    if (m_SpriteInfoLockCount == 0)
        return;
    if (--m_SpriteInfoLockCount == 0) {
        if (orvo::ArraySpriteInfo* records = m_SpriteList->GetArraySpriteInfo())
            records->ModifyEnd();
        // Dropped because the address is valid only while the array is open.
        m_LockedSpriteInfo = nullptr;
    }
}

void RendererOrvoSprite::UpdateSpriteSize(float width, float height)
{
    orvo::SpriteInfo* records = LockSpriteInfo();
    if (!records)
        return;
    // Runs to the capacity and not to the current count, so particles born later start with this
    // size too.
    for (uint32_t i = 0; i < m_MaxParticleCount; ++i) {
        records[i].SetWidth(width);
        records[i].SetHeight(height);
    }
    UnlockSpriteInfo();
}

oxa::BoundingVolume* RendererOrvoSprite::GetBoundingVolume() const
{
    nevra::Object* object = GetNode()->GetObject();
    nevra::GeometricInstance* instance = object ? object->GetGeometricInstance() : nullptr;
    // Null if any link of the chain is missing, as before initialisation. SetupSpriteList makes
    // one level with one render task, hence index 0 for both.
    if (!instance || instance->GetNumberOfLOD() == 0 || instance->GetLOD(0)->GetNumberOfRenderTask() == 0)
        return nullptr;
    return instance->GetLOD(0)->GetPrimitiveBoundingVolume(0);
}

} // namespace selk_renderer
