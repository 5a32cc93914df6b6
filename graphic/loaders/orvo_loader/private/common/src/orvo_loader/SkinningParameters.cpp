/*
 * Converts skinning parameters between the scene resource, the SkinningParameters1 record and the
 * stream. Writing goes through Fill and then Serialize; reading goes through Serialize and then
 * Create, which yields a record that CreateSkinningParameters can turn into an
 * orvo::SkinningParameters. Bone names and neutral matrices are parallel arrays indexed by bone,
 * and their length must match the bone count.
 */
#include <orvo_loader/SkinningParameters1.h>
#include <orvo_loader/SkinningParametersHelper.h>
#include <orvo_loader/StreamFields.h>

#include <base/Exception.h>

namespace orvo_loader {

// Both arrays get their full length here, so code that fills a record can assign by bone index;
// until then each matrix is the identity and each name is default-constructed.
SkinningParameters1::SkinningParameters1(uint8_t numberOfBones, uint8_t numberOfInfluences)
    : m_neutralMatrices(numberOfBones, oxa::Matrix44::Identity),
      m_boneNames(numberOfBones),
      m_numberOfInfluences(numberOfInfluences),
      m_numberOfBones(numberOfBones)
{
}

SkinningParameters1* SkinningParameters1::CreateFrom(const orvo::SkinningParameters& parameters)
{
    auto* record = new SkinningParameters1(parameters.GetNumberOfBones(), parameters.GetNumberOfInfluences());
    if (!record)
        return nullptr;
    for (int16_t bone = 0; bone < parameters.GetNumberOfBones(); ++bone) {
        record->m_boneNames[bone] = parameters.GetBoneName(bone);
        parameters.GetNeutralMatrix(bone, record->m_neutralMatrices[bone]);
    }
    return record;
}

// Copies counts, names and matrices; the record's blending array references are not passed on to
// the new object. The result is null when Create yields none.
orvo::SkinningParameters* SkinningParameters1::CreateSkinningParameters() const
{
    orvo::SkinningParameters* parameters = orvo::SkinningParameters::Create(m_numberOfBones, m_numberOfInfluences);
    if (!parameters)
        return nullptr;
    for (int16_t bone = 0; bone < m_numberOfBones; ++bone) {
        parameters->SetBoneName(bone, m_boneNames[bone]);
        parameters->SetNeutralMatrix(bone, m_neutralMatrices[bone]);
    }
    return parameters;
}

void SkinningParametersHelper_Ver7::Fill(orvo::Resource& resource, oxa::Serializer&)
{
    // The blending arrays now belong to the primitive: they are written as
    // unset references.
    if (const auto* record = dynamic_cast<const SkinningParameters1*>(&resource)) {
        m_numberOfBones = record->GetNumberOfBones();
        m_numberOfInfluences = record->GetNumberOfInfluences();
        m_neutralMatrices = record->m_neutralMatrices;
        m_boneNames = record->m_boneNames;
    } else if (const auto* parameters = dynamic_cast<const orvo::SkinningParameters*>(&resource)) {
        m_numberOfBones = parameters->GetNumberOfBones();
        m_numberOfInfluences = parameters->GetNumberOfInfluences();
        // Sized first, because the loop below assigns by index and hands out existing elements to
        // be filled.
        m_neutralMatrices.resize(m_numberOfBones);
        m_boneNames.resize(m_numberOfBones);
        for (int16_t bone = 0; bone < m_numberOfBones; ++bone) {
            m_boneNames[bone] = parameters->GetBoneName(bone);
            parameters->GetNeutralMatrix(bone, m_neutralMatrices[bone]);
        }
    } else {
        throw oxa::Exception("The resource does not belong to the class of its descriptor.");
    }
}

void SkinningParametersHelper_Ver7::Serialize(oxa::Serializer& serializer)
{
    Field(serializer, "NbrOfBones", m_numberOfBones);
    Field(serializer, "NbrOfInfluences", m_numberOfInfluences);
    // Streams older than version 12 carry two blending references between the counts and the
    // bones, so they must be consumed at exactly this place or everything after them is misread.
    // From version 12 on the rows are absent and both references keep the value they had.
    if (serializer.GetVersion() < 12) {
        Reference(serializer, "VertexBlendingIndex", m_blendingIndices);
        Reference(serializer, "VertexBlendingWeight", m_blendingWeights);
    }
    // The bone count just read sets the array lengths before the loop indexes them; when writing,
    // Fill has already sized them.
    if (serializer.IsReading()) {
        m_neutralMatrices.assign(m_numberOfBones, oxa::Matrix44::Identity);
        m_boneNames.assign(m_numberOfBones, oxa::BasicString());
    }
    for (uint32_t bone = 0; bone < m_numberOfBones; ++bone) {
        serializer.Identify("BoneName");
        serializer.Begin();
        oxa::SerializeString(m_boneNames[bone], serializer);
        serializer.End();
        serializer.Identify("NeutralMatrix");
        Matrix44Value(serializer, m_neutralMatrices[bone]);
    }
}

CreatedResource SkinningParametersHelper_Ver7::Create(oxa::Serializer&)
{
    NewResource<SkinningParameters1> record(new SkinningParameters1(m_numberOfBones, m_numberOfInfluences));
    if (!record)
        return {};
    record->m_blendingIndices = m_blendingIndices;
    record->m_blendingWeights = m_blendingWeights;
    record->m_boneNames = m_boneNames;
    record->m_neutralMatrices = m_neutralMatrices;
    return {record.Take(), true};
}

void RegisterSkinningParameters()
{
    static ResourceDescriptor<SkinningParametersHelper_Ver7> skinning("orvo::SkinningParameters");
}

} // namespace orvo_loader
