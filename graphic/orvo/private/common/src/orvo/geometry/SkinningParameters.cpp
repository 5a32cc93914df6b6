/*
 * Bone data for skinning: one neutral matrix and one name for each bone, with the matrices
 * starting as identity. Copying takes the vectors by value, so both sets can then change
 * independently.
 */
#include <orvo/SkinningParameters.h>

#include <cstring>

namespace orvo {

SkinningParameters* SkinningParameters::Create(uint8_t numberOfBones, uint8_t numberOfInfluences)
{
    return new SkinningParameters(numberOfBones, numberOfInfluences);
}

SkinningParameters::SkinningParameters(uint8_t numberOfBones, uint8_t numberOfInfluences)
    : m_neutralMatrices(numberOfBones, oxa::Matrix44::Identity),
      m_boneNames(numberOfBones),
      m_numberOfInfluences(numberOfInfluences),
      m_numberOfBones(numberOfBones)
{
}

SkinningParameters::SkinningParameters(const SkinningParameters* source)
    : m_neutralMatrices(source->m_neutralMatrices),
      m_boneNames(source->m_boneNames),
      m_numberOfInfluences(source->m_numberOfInfluences),
      m_numberOfBones(source->m_numberOfBones)
{
}

int16_t SkinningParameters::FindBoneIndex(const char* name) const
{
    if (!name)
        return -1;
    // The comparison is case-sensitive and the first of several equal names wins. Bones are
    // counted in 8 bits, so an index fits int16_t and -1 stays free for "not found".
    for (std::size_t bone = 0; bone < m_boneNames.size(); ++bone)
        if (std::strcmp(m_boneNames[bone].c_str(), name) == 0)
            return static_cast<int16_t>(bone);
    return -1;
}

} // namespace orvo
