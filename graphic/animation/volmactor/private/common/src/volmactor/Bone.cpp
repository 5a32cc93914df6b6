/*
 * Keeps a skeleton bone's local matrix in step with its position, rotation and scale elements,
 * which the transform interface may animate.
 */
#include <volmactor/ActorModelRecords.h>
#include <volmactor/Bone.h>

#include <volm/IdManager.h>

namespace VOLMActor {

Bone::Bone(const BoneModel& model, VOLM::TransformInterface& ti)
    : m_Position(model.BuildTECPosition(ti)), m_Rotation(model.BuildTECRotation(ti)),
      m_Scale(model.BuildScaleTE(ti))
{
    Animate();
    SetFilteredName(model.GetName());
    // The id is derived from the filtered name, so SetFilteredName has to run first.
    m_Id = VOLM::IdManager::GetIdFromString(GetName());
}

void Bone::Animate()
{
    SetLocalMatrix(m_Rotation->GetValue() * m_Scale->GetValue(), m_Position->GetValue());
}

void Bone::SetLocked(bool locked)
{
    m_Position->SetAnimEnable(!locked);
    m_Rotation->SetAnimEnable(!locked);
    m_Scale->SetAnimEnable(!locked);
}

} // namespace VOLMActor
