#pragma once

#include <orvo/Array.h>
#include <orvo/SkinningParameters.h>
#include <orvo_base/Resource.h>

#include <base/ContainerAllocator.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace orvo_loader {

// The skinning parameters as resource files store them, under the class name
// of the core's own: per bone a name and a neutral matrix, the influence
// count and, from files older than version 12, the blending arrays that were
// stored with them. The primitive descriptors convert it to and from the
// core's orvo::SkinningParameters.
class SkinningParameters1 : public orvo::Resource {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // Identity matrices, empty names, no blending arrays.
    SkinningParameters1(uint8_t numberOfBones, uint8_t numberOfInfluences);

    // A record holding the core object's counts, names and matrices (and no
    // blending arrays); null when memory is out.
    static SkinningParameters1* CreateFrom(const orvo::SkinningParameters& parameters);
    // The core object for this record's counts, names and matrices; the
    // blending arrays are left to the caller. Null when memory is out.
    orvo::SkinningParameters* CreateSkinningParameters() const;

    static const char* ClassName() { return "orvo::SkinningParameters"; }
    const char* GetClassName() const override { return ClassName(); }
    orvo::Resource* Clone(orvo::EnumCloneType) override { return nullptr; }

    uint8_t GetNumberOfBones() const { return m_numberOfBones; }
    uint8_t GetNumberOfInfluences() const { return m_numberOfInfluences; }

    oxa::RefPtr<orvo::ArrayVertexBlendingWeight> m_blendingWeights;
    oxa::RefPtr<orvo::ArrayVertexBlendingIndex> m_blendingIndices;
    oxa::Vector<oxa::Matrix44> m_neutralMatrices;
    oxa::Vector<oxa::BasicString> m_boneNames;

protected:
    ~SkinningParameters1() override = default;

private:
    uint8_t m_numberOfInfluences;
    uint8_t m_numberOfBones;
};

} // namespace orvo_loader
