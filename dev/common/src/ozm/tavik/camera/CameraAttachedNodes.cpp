#include <ozm_tavik/AttachTransformer.h>
#include <ozm_tavik/Camera.h>
#include <ozm_tavik/CameraAngles.h>

#include <base/Vector4.h>

namespace tavik {

bool Camera::AttachNode(const char* name, float minPitch, float maxPitch, float startYaw, float endYaw,
                        NevraNodeResource* node)
{
    if (!name || !node)
        return false;
    auto transformer = std::make_unique<AttachTransformer>(minPitch, maxPitch, startYaw, endYaw, node);
    return m_AttachedNodes.emplace(oxa::BasicString(name), std::move(transformer)).second;
}

NevraNodeResource* Camera::DetachNode(const char* name)
{
    if (!name)
        return nullptr;
    const auto found = m_AttachedNodes.find(oxa::BasicString(name));
    if (found == m_AttachedNodes.end())
        return nullptr;
    found->second->ResetGeometry();
    NevraNodeResource* node = found->second->GetNevraNodeResource();
    m_AttachedNodes.erase(found);
    return node;
}

void Camera::ClearAttachedNodes()
{
    m_AttachedNodes.clear();
}

void Camera::TransformAttachedNodes()
{
    if (m_AttachedNodes.empty())
        return;
    const oxa::Vector4 position(m_Position, 1.0f);
    for (auto entry = m_AttachedNodes.begin(); entry != m_AttachedNodes.end();) {
        // A node destroyed while attached leaves nothing to place.
        if (!entry->second->GetNevraNodeResource()) {
            entry = m_AttachedNodes.erase(entry);
            continue;
        }
        entry->second->Transform(m_Pitch * kRadiansPerDegree, m_Yaw * kRadiansPerDegree, position,
                                 GetTransformationMatrix());
        ++entry;
    }
}

} // namespace tavik
