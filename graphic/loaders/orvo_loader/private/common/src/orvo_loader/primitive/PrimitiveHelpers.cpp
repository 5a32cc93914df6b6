/*
 * Moves the editable primitive classes through the stream as a common record followed by a tail
 * with the data of one class. PrimitiveHelper_Ver9 joins the two: Fill and Write take a primitive
 * out, Read and Apply bring one back. The file version decides which fields are present, and
 * versions below 9 are read by ReadOlder and never written. Write and ReadCurrent must keep the
 * same fields in the same order.
 */
#include <orvo_loader/PrimitiveHelpers.h>

#include <orvo_loader/StreamFields.h>

#include <base/Exception.h>
#include <base/Serializer.h>

#include <type_traits>

namespace orvo_loader {

namespace {

// The first version of the current layout, and of its two additions.
constexpr uint32_t kCurrentLayoutVersion = 9;
// From this version the blending arrays have fields of their own; for versions 9 to 11 the reader
// takes them from the skinning parameters.
constexpr uint32_t kBlendingArraysVersion = 12;
constexpr uint32_t kUserArraysVersion = 13;

// Refuses a count above the slots of the record before anything is stored.
void CheckSlots(uint32_t& count, uint32_t limit, const char* row)
{
    // A count equal to the limit still fits. A larger one is zeroed before the throw, so the
    // record is not left claiming slots it does not have.
    if (count <= limit)
        return;
    count = 0;
    ThrowRowError("The count read exceeds what a primitive holds", row);
}

} // namespace

void PrimitiveBaseRecord::Fill(orvo::EditablePrimitive& source, uint32_t version)
{
    // Older layouts are only read: a primitive written in the current layout
    // under an older version would be read back in the older one.
    if (version < kCurrentLayoutVersion)
        ThrowLoaderError("Primitives are written at file version 9 or later only.");
    position = source.GetArrayVertexPos();
    normal = source.GetArrayVertexNormal();
    diffuseColor = source.GetArrayVertexColor();
    emittedColor = source.GetArrayVertexColorEmitted();
    texCoordNb = source.GetTexCoordNb();
    // The index is only the position among the sets. The id returned with each array is what Apply
    // attaches it under, so ids need not be consecutive or start at zero.
    for (uint32_t i = 0; i < texCoordNb; ++i) {
        orvo::ArrayVertexTexCoord* array = nullptr;
        source.GetArrayVertexTexCoordByIndex(i, array, texCoordIds[i]);
        texCoords[i] = array;
    }
    const orvo::SkinningParameters* core = source.GetSkinningParameters();
    // The stream holds a SkinningParameters1 made from the core object, not the core object
    // itself. A null result counts as a failed allocation only when the primitive had skinning;
    // without skinning, null is the normal value.
    skinning = core ? SkinningParameters1::CreateFrom(*core) : nullptr;
    if (core && !skinning)
        throw oxa::MemoryException();
    blendingWeight = source.GetArrayBlendingWeight();
    blendingIndex = source.GetArrayBlendingIndex();
    userArrayNb = source.GetUserArrayNbr();
    for (uint32_t i = 0; i < userArrayNb; ++i) {
        orvo::UserArray* array = nullptr;
        source.GetUserArrayByIndex(i, &array, &userArrayIds[i]);
        userArrays[i] = array;
    }
}

// Fill has already refused versions below 9, so only the two additions depend on the version here:
// version 11 has neither, version 12 has the blending arrays, and version 13 has the user arrays
// as well.
void PrimitiveBaseRecord::Write(oxa::Serializer& serializer)
{
    const uint32_t version = serializer.GetVersion();
    Reference(serializer, "VertexPos   ", position);
    Reference(serializer, "VertexNormal", normal);
    Reference(serializer, "VertexColor Diffuse", diffuseColor);
    Reference(serializer, "VertexColor Emitted", emittedColor);
    Field(serializer, "VertexTexCoord Count", texCoordNb);
    for (uint32_t i = 0; i < texCoordNb; ++i) {
        Field(serializer, "VertexTexCoord Id", texCoordIds[i]);
        Reference(serializer, "VertexTexCoord Level", texCoords[i]);
    }
    Reference(serializer, "SkinningParameters", skinning);
    if (version >= kBlendingArraysVersion) {
        Reference(serializer, "VertexWeight:", blendingWeight);
        Reference(serializer, "VertexIndex:", blendingIndex);
    }
    if (version >= kUserArraysVersion) {
        Field(serializer, "UserArray Count", userArrayNb);
        for (uint32_t i = 0; i < userArrayNb; ++i) {
            Field(serializer, "UserArray Id", userArrayIds[i]);
            Reference(serializer, "UserArray", userArrays[i]);
        }
    }
}

// Version 9 is the first to go to ReadCurrent. The lineList flag matters only to the older layouts
// and is ignored for current ones.
void PrimitiveBaseRecord::Read(oxa::Serializer& serializer, bool lineList)
{
    if (serializer.GetVersion() >= kCurrentLayoutVersion)
        ReadCurrent(serializer);
    else
        ReadOlder(serializer, lineList);
}

// Shared by ReadCurrent and ReadOlder. The check has to come before their loops, which use the
// count to index the fixed slots of the record.
void PrimitiveBaseRecord::ReadTexCoordCount(oxa::Serializer& serializer)
{
    Field(serializer, "VertexTexCoord Count", texCoordNb);
    CheckSlots(texCoordNb, kMaxTexCoords, "VertexTexCoord Count");
}

void PrimitiveBaseRecord::ReadCurrent(oxa::Serializer& serializer)
{
    const uint32_t version = serializer.GetVersion();
    Reference(serializer, "VertexPos   ", position);
    Reference(serializer, "VertexNormal", normal);
    Reference(serializer, "VertexColor Diffuse", diffuseColor);
    Reference(serializer, "VertexColor Emitted", emittedColor);
    ReadTexCoordCount(serializer);
    for (uint32_t i = 0; i < texCoordNb; ++i) {
        Field(serializer, "VertexTexCoord Id", texCoordIds[i]);
        Reference(serializer, "VertexTexCoord Level", texCoords[i]);
    }
    Reference(serializer, "SkinningParameters", skinning);
    // From version 12 the stored arrays are taken as read, even when skinning is present. At
    // version 10 they come from the skinning parameters, which must therefore be read first;
    // without skinning both members stay untouched.
    if (version >= kBlendingArraysVersion) {
        Reference(serializer, "VertexWeight:", blendingWeight);
        Reference(serializer, "VertexIndex:", blendingIndex);
    } else if (skinning) {
        // Older files kept the blending arrays with the skinning parameters.
        blendingWeight = skinning->m_blendingWeights;
        blendingIndex = skinning->m_blendingIndices;
    }
    if (version >= kUserArraysVersion) {
        Field(serializer, "UserArray Count", userArrayNb);
        CheckSlots(userArrayNb, kMaxUserArrays, "UserArray Count");
        for (uint32_t i = 0; i < userArrayNb; ++i) {
            Field(serializer, "UserArray Id", userArrayIds[i]);
            Reference(serializer, "UserArray", userArrays[i]);
        }
    }
}

// Carries the record over to a newly created primitive. The record itself stays unchanged, and
// arrays it lacks are passed on as null, apart from the texture-coordinate sets.
void PrimitiveBaseRecord::Apply(orvo::EditablePrimitive& target) const
{
    target.SetArrayVertexPos(position.Get());
    target.SetArrayVertexNormal(normal.Get());
    target.SetArrayVertexColor(diffuseColor.Get());
    target.SetArrayVertexColorEmitted(emittedColor.Get());
    // A set without an array cannot be attached: it is left out.
    for (uint32_t i = 0; i < texCoordNb; ++i)
        if (texCoords[i])
            target.SetArrayVertexTexCoordById(texCoordIds[i], texCoords[i].Get());
    if (skinning) {
        oxa::RefPtr<orvo::SkinningParameters> core(skinning->CreateSkinningParameters());
        if (!core)
            throw oxa::MemoryException();
        target.SetSkinningParameters(core.Get());
    }
    target.SetArrayBlendingWeight(blendingWeight.Get());
    target.SetArrayBlendingIndex(blendingIndex.Get());
    // Unlike a texture-coordinate set, a user array that is null is still passed on under its id.
    for (uint32_t i = 0; i < userArrayNb; ++i)
        target.SetUserArrayById(userArrayIds[i], userArrays[i].Get());
}

void IndexArrayTail::Serialize(oxa::Serializer& serializer)
{
    Reference(serializer, "VertexIndex", indices);
}

// Converts without leaving the range of the target type, since C++ leaves an out-of-range
// conversion from float to integer undefined. The fraction is cut off: 2.9 gives 2.
uint32_t PointSizeTail::PointSizeToStored(float size)
{
    // Written as a negated comparison so that NaN, for which every ordered comparison is false,
    // also ends up as 0 along with negative sizes.
    if (!(size >= 0.0f))
        return 0;
    // The bound is 2^32, which a float holds exactly, whereas 4294967295 would round up to it.
    // Infinity is caught here too.
    if (size >= 4294967296.0f)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(size);
}

void PointSizeTail::Serialize(oxa::Serializer& serializer)
{
    Field(serializer, "PointSize", pointSize);
}

void SpriteSizeTail::Serialize(oxa::Serializer& serializer)
{
    Field(serializer, "SpriteWidth", width);
    Field(serializer, "SpriteHeight", height);
}

template <class Primitive, class Tail>
void PrimitiveHelper_Ver9<Primitive, Tail>::Fill(Primitive& source, oxa::Serializer& serializer)
{
    base.Fill(source, serializer.GetVersion());
    tail.Fill(source);
}

// The record comes before the tail in both directions. Whether the class is a line list is known
// at compile time from the template argument, and it matters only for files below version 9.
template <class Primitive, class Tail>
void PrimitiveHelper_Ver9<Primitive, Tail>::Serialize(oxa::Serializer& serializer)
{
    if (serializer.IsWriting())
        base.Write(serializer);
    else
        base.Read(serializer, std::is_same_v<Primitive, orvo::LineList>);
    tail.Serialize(serializer);
}

template <class Primitive, class Tail>
CreatedResource PrimitiveHelper_Ver9<Primitive, Tail>::Create(oxa::Serializer&)
{
    NewResource<Primitive> primitive(Primitive::Create());
    if (!primitive)
        throw oxa::MemoryException();
    base.Apply(*primitive.Get());
    tail.Apply(*primitive.Get());
    // The record's skinning description goes with the record; the primitive
    // keeps the core parameters made from it.
    return CreatedResource{primitive.Take(), true};
}

// The member bodies are defined in this file, so other files can link only against the pairs
// instantiated here; a new primitive class needs its own line.
template struct PrimitiveHelper_Ver9<orvo::IndexedTriangleStrip, IndexArrayTail>;
template struct PrimitiveHelper_Ver9<orvo::IndexedTriangleList, IndexArrayTail>;
template struct PrimitiveHelper_Ver9<orvo::PointList, PointSizeTail>;
template struct PrimitiveHelper_Ver9<orvo::LineList, NoTail>;
template struct PrimitiveHelper_Ver9<orvo::SpriteList, SpriteSizeTail>;
template struct PrimitiveHelper_Ver9<orvo::SpriteList2D, NoTail>;

} // namespace orvo_loader
