#pragma once

#include <orvo_base/Resource.h>

#include <base/ContainerAllocator.h>
#include <base/Matrix44.h>

#include <cstdint>

namespace orvo {

// The skeleton as a skinned primitive sees it: the palette size, how many
// bones influence a vertex, and each bone's name and bind-pose matrix. The
// number of bones is fixed at creation; bone indices are not checked.
class SkinningParameters : public Resource {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // Identity matrices and empty names; null when memory is out.
    static SkinningParameters* Create(uint8_t numberOfBones, uint8_t numberOfInfluences);
    // An independent copy of the source's bones (its instance name excepted).
    explicit SkinningParameters(const SkinningParameters* source);

    static const char* ClassName() { return "orvo::SkinningParameters"; }
    const char* GetClassName() const override { return ClassName(); }

    uint8_t GetNumberOfBones() const { return m_numberOfBones; }
    uint8_t GetNumberOfInfluences() const { return m_numberOfInfluences; }

    void SetNeutralMatrix(int16_t bone, const oxa::Matrix44& matrix) { m_neutralMatrices[Index(bone)] = matrix; }
    void GetNeutralMatrix(int16_t bone, oxa::Matrix44& matrix) const { matrix = m_neutralMatrices[Index(bone)]; }
    const oxa::Matrix44& GetNeutralMatrix2(int16_t bone) const { return m_neutralMatrices[Index(bone)]; }

    void SetBoneName(int16_t bone, const char* name) { m_boneNames[Index(bone)] = name ? name : ""; }
    void SetBoneName(int16_t bone, const oxa::BasicString& name) { m_boneNames[Index(bone)] = name; }
    const oxa::BasicString& GetBoneName(int16_t bone) const { return m_boneNames[Index(bone)]; }

    // The first bone with exactly this name (case-sensitive), or -1.
    int16_t FindBoneIndex(const char* name) const;

private:
    SkinningParameters(uint8_t numberOfBones, uint8_t numberOfInfluences);
    ~SkinningParameters() override = default;

    static std::size_t Index(int16_t bone) { return static_cast<std::size_t>(bone); }

    oxa::Vector<oxa::Matrix44> m_neutralMatrices;
    oxa::Vector<oxa::BasicString> m_boneNames;
    uint8_t m_numberOfInfluences;
    uint8_t m_numberOfBones;
};

} // namespace orvo
