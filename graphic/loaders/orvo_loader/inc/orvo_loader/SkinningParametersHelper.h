#pragma once

#include <orvo_loader/ResourceDescriptor.h>
#include <orvo_loader/SkinningParameters1.h>

#include <base/ContainerAllocator.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace orvo_loader {

// The description record of skinning parameters: the instance name (at every
// version), "NbrOfBones", "NbrOfInfluences", below version 12 the references
// "VertexBlendingIndex" and "VertexBlendingWeight", then per bone "BoneName"
// (a string) and "NeutralMatrix". Reading gives a SkinningParameters1;
// writing takes one, or the core's orvo::SkinningParameters.
struct SkinningParametersHelper_Ver7 : ResourceRecord {
    using ResourceType = orvo::Resource;

    static bool HasInstanceName(uint32_t) { return true; }

    void Fill(orvo::Resource& resource, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);

    oxa::RefPtr<orvo::ArrayVertexBlendingWeight> m_blendingWeights;
    oxa::RefPtr<orvo::ArrayVertexBlendingIndex> m_blendingIndices;
    oxa::Vector<oxa::Matrix44> m_neutralMatrices;
    oxa::Vector<oxa::BasicString> m_boneNames;
    uint8_t m_numberOfInfluences = 0;
    uint8_t m_numberOfBones = 0;
};

} // namespace orvo_loader
