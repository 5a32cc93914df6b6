// Primitive files older than version 9. Each older layout is the next newer
// one with fields missing; reading one fills the version-9 record directly
// with what the layout holds and gives every missing field the value that
// converting the layout step by step to version 9 would give it:
//
//   0-1 -> 2-4   no normal array
//   2-4 -> 5     no instance name
//   5   -> 6     texture-coordinate set i under id i + 1
//   6   -> 7/8   no skinning parameters
//   7/8 -> 9     the one colour array is the emitted one, no diffuse array;
//                the blending arrays come from the skinning parameters;
//                no user arrays
//
// Line lists have a single older layout: every version below 7 is read as
// version 6.
#include <orvo_loader/PrimitiveHelpers.h>

#include <orvo_loader/StreamFields.h>

#include <base/Serializer.h>

namespace orvo_loader {

namespace {

// The instance name, when a layout has one, was read before the record.
struct OlderLayout {
    bool hasNormal;
    bool hasTexCoordIds;
    bool hasSkinning;
};

OlderLayout LayoutOf(uint32_t version, bool lineList)
{
    if (lineList && version < 7)
        version = 6;
    return OlderLayout{version >= 2, version >= 6, version >= 7};
}

} // namespace

void PrimitiveBaseRecord::ReadOlder(oxa::Serializer& serializer, bool lineList)
{
    const OlderLayout layout = LayoutOf(serializer.GetVersion(), lineList);
    Reference(serializer, "VertexPos   ", position);
    if (layout.hasNormal)
        Reference(serializer, "VertexNormal", normal);
    Reference(serializer, "VertexColor ", emittedColor);
    ReadTexCoordCount(serializer);
    for (uint32_t i = 0; i < texCoordNb; ++i) {
        if (layout.hasTexCoordIds)
            serializer.Serialize(texCoordIds[i]);
        else
            texCoordIds[i] = i + 1;
        Reference(serializer, "VertexTexCoord Level", texCoords[i]);
    }
    if (layout.hasSkinning) {
        Reference(serializer, "SkinningParameters", skinning);
        if (skinning) {
            blendingWeight = skinning->m_blendingWeights;
            blendingIndex = skinning->m_blendingIndices;
        }
    }
}

} // namespace orvo_loader
