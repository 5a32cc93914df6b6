/*
 * Camera-facing quads, one for each position, sized by a common width and height or by a record
 * for each sprite. A change of flags or records marks the list dirty, and Compile then updates the
 * existing draw object instead of building a new one. A change of records also refreshes the
 * largest sprite size, by which GetBoundingVolume widens the box around the centres. GetTriangle
 * rebuilds the quads on the CPU from axes the caller supplies. SpriteList2D takes two positions
 * for each sprite and builds a new draw object on each compile.
 */
#include <orvo/SpriteList.h>

#include <orvo/Camera.h>
#include <orvo_api/Primitives.h>

#include <cmath>

namespace orvo {

namespace {

// `v` turned by `angle` radians about the unit axis `axis` (Rodrigues).
oxa::Vector3 Rotate(const oxa::Vector3& v, const oxa::Vector3& axis, float angle)
{
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    // A longer or shorter axis would distort the result. Example: (1, 0, 0) turned a quarter about
    // (0, 0, 1) has cosine 0 and sine 1, which leaves the cross product, (0, 1, 0).
    return v * cosine + oxa::CrossProduct(axis, v) * sine + axis * (axis.Dot(v) * (1.0f - cosine));
}

} // namespace

SpriteList::SpriteList()
{
    m_spriteInfoConnection.Set(this, &SpriteList::OnSignalFromArraySpriteInfo);
}

SpriteList::SpriteList(SpriteList* source, EnumCloneType kind)
    : EditablePrimitive(source, kind),
      m_spriteWidth(source->m_spriteWidth),
      m_spriteHeight(source->m_spriteHeight),
      m_rotationEnabled(source->m_rotationEnabled),
      m_texCoordEnabled{source->m_texCoordEnabled[0], source->m_texCoordEnabled[1]},
      m_sortMode(source->m_sortMode),
      m_cylindricalBillboarding(source->m_cylindricalBillboarding)
{
    // Bound before SetArraySpriteInfo connects it. That call also works out the largest sprite
    // size, which is not copied from the source above.
    m_spriteInfoConnection.Set(this, &SpriteList::OnSignalFromArraySpriteInfo);
    if (source->m_arraySpriteInfo)
        SetArraySpriteInfo(source->m_arraySpriteInfo->Clone(kind));
}

SpriteList::~SpriteList()
{
    // Cut before the array is released, as others may still hold the array and change it later.
    m_spriteInfoConnection.Disconnect();
    m_arraySpriteInfo.Reset();
}

SpriteList* SpriteList::Clone(EnumCloneType kind)
{
    if (kind != CLONE_SHARED && kind != CLONE_DEEP)
        return nullptr;
    return new SpriteList(this, kind);
}

void SpriteList::SetArraySpriteInfo(ArraySpriteInfo* array)
{
    if (!array || array == m_arraySpriteInfo.Get())
        return;
    const uint32_t oldCount = m_arraySpriteInfo ? m_arraySpriteInfo->GetNumberOfElements() : 0;
    m_arraySpriteInfo = array;
    OnArrayLengthChange(oldCount, array->GetNumberOfElements());
    array->m_signal.Connect(m_spriteInfoConnection);
    // A newly set array has sent no signal yet, so the handler is called by hand to find the
    // largest size, mark the list dirty and tell the listeners.
    OnSignalFromArraySpriteInfo(EVENT_ARRAYSPRITEINFO_CHANGED, array, nullptr);
}

void SpriteList::OnSignalFromArraySpriteInfo(EnumEvent event, const void*, void* userData)
{
    const uint32_t sprites = GetNumberOfPrimitives();
    // Starting again from zero lets the maxima shrink when the largest sprite gets smaller.
    m_maxSpriteWidth = 0.0f;
    m_maxSpriteHeight = 0.0f;
    const SpriteInfo* records = m_arraySpriteInfo ? m_arraySpriteInfo->GetArray() : nullptr;
    // Only the records that exist: an array shorter than the sprite count is
    // read no further than its end.
    const uint32_t available = records ? std::min(sprites, m_arraySpriteInfo->GetNumberOfElements()) : 0;
    for (uint32_t i = 0; i < available; ++i) {
        if (records[i].GetWidth() > m_maxSpriteWidth)
            m_maxSpriteWidth = records[i].GetWidth();
        if (records[i].GetHeight() > m_maxSpriteHeight)
            m_maxSpriteHeight = records[i].GetHeight();
    }
    SetDirty();
    m_changeSignal.Emit(event, this, userData);
}

void SpriteList::SetFlag(bool& flag, bool value)
{
    // An unchanged flag costs no recompile and sends no event.
    if (flag == value)
        return;
    flag = value;
    SetDirty();
    SendEvent(EVENT_PRIMITIVE_CHANGED);
}

void SpriteList::EnableRotation(bool enabled)
{
    SetFlag(m_rotationEnabled, enabled);
}

void SpriteList::EnableTexCoord(uint32_t set, bool enabled)
{
    if (set < 2)
        SetFlag(m_texCoordEnabled[set], enabled);
}

void SpriteList::SetCylindricalBillboarding(bool enabled)
{
    SetFlag(m_cylindricalBillboarding, enabled);
}

void SpriteList::SetSortMode(SortMode mode)
{
    // The mode goes straight to an existing draw object, with no recompile and no event. Before
    // the first Compile it is only stored, and Update receives it there.
    m_sortMode = mode;
    if (orvo_api::SpriteList* drawObject = GetImpSpriteList())
        drawObject->SetSortMode(mode);
}

orvo_api::SpriteList* SpriteList::GetImpSpriteList() const
{
    return static_cast<orvo_api::SpriteList*>(GetImpPrimitive());
}

bool SpriteList::GetIndexForTexCoordById(uint32_t id, uint32_t& index)
{
    // The ids 0 and 1 are the set indices themselves; for others `index` is left untouched.
    if (id > 1)
        return false;
    index = id;
    return true;
}

oxa::BoundingVolume* SpriteList::GetBoundingVolume()
{
    const ArrayVertexPos* positions = GetArrayVertexPos();
    // With no positions the box is returned as it stands. The caller gets a pointer to a member,
    // which the next call with positions overwrites.
    if (!positions || positions->GetNumberOfElements() == 0)
        return &m_orientedBox;
    m_orientedBox.Compute(GetComputationMethod(), static_cast<int32_t>(positions->GetNumberOfElements()),
                          positions->GetArray());
    const float w = m_arraySpriteInfo ? m_maxSpriteWidth : m_spriteWidth;
    const float h = m_arraySpriteInfo ? m_maxSpriteHeight : m_spriteHeight;
    // A sprite may be turned any way, so half its diagonal is added on each axis: 3 by 4 gives
    // sqrt(9 + 16) * 0.5 = 2.5. The largest width and height may come from different sprites,
    // which only makes the box roomier.
    const float grow = std::sqrt(w * w + h * h) * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        m_orientedBox.Extent(axis) += grow;
    return &m_orientedBox;
}

void SpriteList::GetTriangle(uint32_t index, const oxa::Vector3* right, const oxa::Vector3* up,
                             const oxa::Vector3* direction, const oxa::Matrix44& world, oxa::Vector3& a,
                             oxa::Vector3& b, oxa::Vector3& c)
{
    // Two triangles make one sprite: index 7 is the second triangle of sprite 3. The centre stays
    // at the world origin if that sprite has no position.
    const uint32_t sprite = index / 2;
    const ArrayVertexPos* positions = GetArrayVertexPos();
    oxa::Vector3 center(0.0f, 0.0f, 0.0f);
    if (positions && sprite < positions->GetNumberOfElements())
        world.TransformPoint(center, positions->GetArray()[sprite]);
    float width = m_spriteWidth;
    float height = m_spriteHeight;
    float angle = 0.0f;
    if (m_arraySpriteInfo && sprite < m_arraySpriteInfo->GetNumberOfElements()) {
        const SpriteInfo& record = m_arraySpriteInfo->GetArray()[sprite];
        width = record.GetWidth();
        height = record.GetHeight();
        angle = record.GetRotation();
    }
    // Only the centre went through `world`, so a scale in it does not resize the sprite. `right`
    // and `up` must be in world space and of unit length for the size to hold.
    oxa::Vector3 e = *right * (width * 0.5f);
    oxa::Vector3 f = *up * (height * 0.5f);
    // `direction` is read only for a turned sprite, while `right` and `up` are needed for every
    // triangle.
    if (angle != 0.0f) {
        e = Rotate(e, *direction, angle);
        f = Rotate(f, *direction, angle);
    }
    // Both triangles share the diagonal from -e-f to +e+f and wind the same way. For a 2 by 2
    // sprite at the origin in the xy plane, index 0 gives (-1,-1), (1,1), (-1,1) and index 1 gives
    // (1,1), (-1,-1), (1,-1).
    if (index % 2) {
        a = center + e + f;
        b = center - e - f;
        c = center + e - f;
    } else {
        a = center - e - f;
        b = center + e + f;
        c = center - e + f;
    }
}

void SpriteList::Compile(CompileInfo&)
{
    if (!NeedsCompile())
        return;
    const uint32_t sprites = GetNumberOfPrimitives();
    orvo_api::SpriteList* drawObject = GetImpSpriteList();
    if (!drawObject) {
        drawObject = new orvo_api::SpriteList;
        // Held at once, so the next Compile finds this object and updates it.
        m_imp = drawObject;
    }
    if (drawObject)
        drawObject->Update(sprites, GetArrayVertexPos(), GetArrayVertexColorEmitted(), GetArrayVertexColor(),
                           m_arraySpriteInfo.Get(), m_spriteWidth, m_spriteHeight, m_rotationEnabled,
                           m_texCoordEnabled, m_sortMode, m_cylindricalBillboarding);
    // Needed for a reused object too, since this marks the list clean and sends the implementation
    // signal.
    SetImplementation(drawObject);
    SetArraysClean();
}

SpriteList2D* SpriteList2D::Clone(EnumCloneType kind)
{
    if (kind != CLONE_SHARED && kind != CLONE_DEEP)
        return nullptr;
    return new SpriteList2D(this, kind);
}

float SpriteList2D::CalculateBoundingDepthInScreenSpace(Camera* camera, const oxa::Matrix44*)
{
    // Neither the world matrix nor the bounding centre counts, so all such lists get the same
    // depth for a camera: a near distance of 0.1 gives -0.1.
    return -camera->GetNear();
}

void SpriteList2D::Compile(CompileInfo&)
{
    if (!NeedsCompile())
        return;
    ReleaseImplementation();
    ArrayVertexTexCoord* texCoords[kMaxTexCoords];
    GetTexCoordArrays(texCoords);
    // Two positions are read for each sprite, so 3 sprites use 6. Of the texture coordinates only
    // set 0 is passed on.
    SetImplementation(new orvo_api::SpriteList2D(GetNumberOfPrimitives() * 2, GetArrayVertexPos(),
                                                 GetArrayVertexColorEmitted(), GetArrayVertexColor(), texCoords[0]));
    SetArraysClean();
}

} // namespace orvo
