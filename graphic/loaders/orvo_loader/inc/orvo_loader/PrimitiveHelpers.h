#pragma once

#include <orvo_loader/ResourceDescriptor.h>
#include <orvo_loader/SkinningParameters1.h>

#include <orvo/Array.h>
#include <orvo/EditablePrimitive.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/LineList.h>
#include <orvo/SpriteList.h>
#include <orvo/UserArray.h>

#include <base/RefPtr.h>

#include <cstdint>
#include <type_traits>

namespace orvo_loader {

// What every editable primitive stores after its instance name and before
// its own tail: its vertex arrays, texture-coordinate sets and user arrays with the
// identifiers they are attached under, and its skinning. The record counts
// every array it names, so a load that stops half way leaks nothing; the
// primitive takes its own references when it is built.
struct PrimitiveBaseRecord {
    static constexpr uint32_t kMaxTexCoords = orvo::EditablePrimitive::kMaxTexCoords;
    static constexpr uint32_t kMaxUserArrays = orvo::EditablePrimitive::kMaxUserArrays;

    oxa::RefPtr<orvo::ArrayVertexPos> position;
    oxa::RefPtr<orvo::ArrayVertexNormal> normal;
    oxa::RefPtr<orvo::ArrayVertexColor> diffuseColor;
    oxa::RefPtr<orvo::ArrayVertexColor> emittedColor;
    uint32_t texCoordNb = 0;
    oxa::RefPtr<orvo::ArrayVertexTexCoord> texCoords[kMaxTexCoords];
    uint32_t texCoordIds[kMaxTexCoords] = {};
    oxa::RefPtr<SkinningParameters1> skinning;
    oxa::RefPtr<orvo::ArrayVertexBlendingWeight> blendingWeight;
    oxa::RefPtr<orvo::ArrayVertexBlendingIndex> blendingIndex;
    uint32_t userArrayNb = 0;
    oxa::RefPtr<orvo::UserArray> userArrays[kMaxUserArrays];
    uint32_t userArrayIds[kMaxUserArrays] = {};

    // Fills the record from a primitive about to be written. Only the
    // current layout is written: a version below it is refused.
    void Fill(orvo::EditablePrimitive& source, uint32_t version);
    // Writes the layout of the serializer's version (9 and later).
    void Write(oxa::Serializer& serializer);
    // Reads the layout of the serializer's version, older layouts included,
    // as a version-9 record. Line lists have one older layout of their own.
    void Read(oxa::Serializer& serializer, bool lineList);
    // Hands everything the record holds to a fresh primitive.
    void Apply(orvo::EditablePrimitive& target) const;

    // Whether a stored primitive starts with its instance name: from version
    // 5 on, and at every version for line lists.
    static bool HasInstanceName(uint32_t version, bool lineList) { return version >= 5 || lineList; }

private:
    void ReadCurrent(oxa::Serializer& serializer);
    void ReadOlder(oxa::Serializer& serializer, bool lineList);
    void ReadTexCoordCount(oxa::Serializer& serializer);
};

// The tails: what each primitive type stores after the shared block.
struct IndexArrayTail {
    oxa::RefPtr<orvo::ArrayVertexIndex> indices;

    void Fill(orvo::IndexedTriangles& source) { indices = source.GetArrayVertexIndex(); }
    void Serialize(oxa::Serializer& serializer);
    void Apply(orvo::IndexedTriangles& target) const { target.SetArrayVertexIndex(indices.Get()); }
};

struct PointSizeTail {
    // In whole units: the fraction of the primitive's size is not stored.
    uint32_t pointSize = 0;

    void Fill(orvo::PointList& source) { pointSize = PointSizeToStored(source.GetPointSize()); }
    void Serialize(oxa::Serializer& serializer);
    void Apply(orvo::PointList& target) const { target.SetPointSize(static_cast<float>(pointSize)); }

    // Drops the fraction; negative sizes (and NaN) give 0, sizes from 2^32 up the largest value.
    static uint32_t PointSizeToStored(float size);
};

struct SpriteSizeTail {
    float width = 0.0f;
    float height = 0.0f;

    void Fill(orvo::SpriteList& source)
    {
        width = source.GetSpriteWidth();
        height = source.GetSpriteHeight();
    }
    void Serialize(oxa::Serializer& serializer);
    void Apply(orvo::SpriteList& target) const
    {
        target.SetSpriteWidth(width);
        target.SetSpriteHeight(height);
    }
};

struct NoTail {
    void Fill(orvo::EditablePrimitive&) {}
    void Serialize(oxa::Serializer&) {}
    void Apply(orvo::EditablePrimitive&) const {}
};

// The record of one editable primitive class: the shared block, then the
// class's tail. Files of every version are read; the version-9 layout (with
// the additions of versions 12 and 13) is the one written.
template <class Primitive, class Tail>
struct PrimitiveHelper_Ver9 : ResourceRecord {
    using ResourceType = Primitive;

    static bool HasInstanceName(uint32_t version)
    {
        return PrimitiveBaseRecord::HasInstanceName(version, std::is_same_v<Primitive, orvo::LineList>);
    }

    PrimitiveBaseRecord base;
    Tail tail;

    void Fill(Primitive& source, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);
};

using IndexedTriangleStripHelper_Ver9 = PrimitiveHelper_Ver9<orvo::IndexedTriangleStrip, IndexArrayTail>;
using IndexedTriangleListHelper_Ver9 = PrimitiveHelper_Ver9<orvo::IndexedTriangleList, IndexArrayTail>;
using PointListHelper_Ver9 = PrimitiveHelper_Ver9<orvo::PointList, PointSizeTail>;
using LineListHelper_Ver9 = PrimitiveHelper_Ver9<orvo::LineList, NoTail>;
using SpriteListHelper_Ver9 = PrimitiveHelper_Ver9<orvo::SpriteList, SpriteSizeTail>;
using SpriteList2DHelper_Ver9 = PrimitiveHelper_Ver9<orvo::SpriteList2D, NoTail>;

extern template struct PrimitiveHelper_Ver9<orvo::IndexedTriangleStrip, IndexArrayTail>;
extern template struct PrimitiveHelper_Ver9<orvo::IndexedTriangleList, IndexArrayTail>;
extern template struct PrimitiveHelper_Ver9<orvo::PointList, PointSizeTail>;
extern template struct PrimitiveHelper_Ver9<orvo::LineList, NoTail>;
extern template struct PrimitiveHelper_Ver9<orvo::SpriteList, SpriteSizeTail>;
extern template struct PrimitiveHelper_Ver9<orvo::SpriteList2D, NoTail>;

// The registration group of the six editable primitive classes.
void RegisterPrimitives();

} // namespace orvo_loader
