/*
 * Looks up the bounding sphere of a model by name, from a table read at load time. Callers use the
 * static FindBoundingVolume, which also works when no table object exists: an unknown model, a
 * null name or a missing table all give the same default sphere, so both outputs are always
 * written.
 */
#include <ozm_ai_tavik/AiOrbitalBoundingVolumes.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>

namespace ai {

namespace {
void GiveUnknownModel(float& radius, oxa::Vector3& centerOffset)
{
    radius = AiOrbitalBoundingVolumes::kUnknownModelRadius;
    centerOffset = oxa::Vector3(0.0f, 0.0f, 0.0f);
}
} // namespace

const ozm_base::Class AiOrbitalBoundingVolumes::ms_class("AiOrbitalBoundingVolumes", Ai::GetStaticType(), 0,
                                                          nullptr);

Ai* AiOrbitalBoundingVolumes::Create() { return CreateLogic<AiOrbitalBoundingVolumes>(); }

void AiOrbitalBoundingVolumes::BoundingVolume::Serialize(InitStruct& init)
{
    init.ReadMember("m_modelName", m_modelName, oxa::BasicString("NULL"));
    init.ReadMember("m_boundingSphereRadius", m_boundingSphereRadius, 1.0f);
    init.ReadMember("m_boundingCenterOffset", m_boundingCenterOffset, oxa::Vector3(0.0f, 0.0f, 0.0f));
}

void AiOrbitalBoundingVolumes::OnLoadInitStruct(InitStruct& init)
{
    oxa::Vector<BoundingVolume> read;
    init.ReadList("bounding_volumes", read);
    // An existing key is not replaced by emplace, so of two entries with the same model name the
    // first in the list counts.
    for (const BoundingVolume& volume : read)
        m_volumes.emplace(volume.m_modelName, volume);
}

void AiOrbitalBoundingVolumes::GetBoundingVolume(const char* modelName, float& radius,
                                                 oxa::Vector3& centerOffset) const
{
    // The null test comes first because a string must not be built from a null pointer.
    const auto found = modelName ? m_volumes.find(oxa::BasicString(modelName)) : m_volumes.end();
    if (found == m_volumes.end()) {
        GiveUnknownModel(radius, centerOffset);
        return;
    }
    radius = found->second.m_boundingSphereRadius;
    centerOffset = found->second.m_boundingCenterOffset;
}

void AiOrbitalBoundingVolumes::FindBoundingVolume(const char* modelName, float& radius, oxa::Vector3& centerOffset)
{
    if (HasInstance())
        GetInstance().GetBoundingVolume(modelName, radius, centerOffset);
    else
        GiveUnknownModel(radius, centerOffset);
}

} // namespace ai
