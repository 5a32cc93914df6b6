/*
 * Builds the transform models inside bones, emitters and channels. Position, rotation and scale
 * each sit behind an owned pointer, and a setter replaces the whole model instead of editing it.
 * The default constructors install constant neutral values, so a fresh record has something to
 * return before a setter is called. Channels gather indices and create their visibility element on
 * request.
 */
#include <volmactor/ActorGlobals.h>
#include <volmactor/ActorModelRecords.h>

#include <volm/TransformInterface.h>

namespace VOLMActor {

namespace {

const oxa::Vector3 kOrigin(0.0f, 0.0f, 0.0f);
const oxa::Quaternion kNoRotation(0.0f, 0.0f, 0.0f, 1.0f);
const oxa::Vector3 kUnitScale(1.0f, 1.0f, 1.0f);

} // namespace

BaseHierarchyModel::BaseHierarchyModel()
{
    SetConstPosition(kOrigin);
}

void BaseHierarchyModel::SetConstPosition(const oxa::Vector3& value)
{
    m_Position = std::make_unique<TEModelCPosition_Vec3>(std::make_unique<TEModel_ConstPos>(value));
}

void BaseHierarchyModel::SetAnimPosition(const oxa::Vector3& value, const oxa::BasicString& track)
{
    m_Position = std::make_unique<TEModelCPosition_Vec3>(std::make_unique<TEModel_AnimPos>(value, track));
}

void BaseHierarchyModel::SetLocalXYZPosition(const oxa::Vector3& value, const oxa::BasicString& track, bool animX,
                                             bool animY, bool animZ)
{
    m_Position = std::make_unique<TEModelCPosition_LocalXYZ>(value, track, animX, animY, animZ);
}

BaseRotationModel::BaseRotationModel()
{
    SetConstRotation(kNoRotation);
}

void BaseRotationModel::SetConstRotation(const oxa::Quaternion& value)
{
    m_Rotation = std::make_unique<TEModelCRotation_Quaternion>(std::make_unique<TEModel_ConstRot>(value));
}

void BaseRotationModel::SetAnimRotation(const oxa::Quaternion& value, const oxa::BasicString& track)
{
    m_Rotation = std::make_unique<TEModelCRotation_Quaternion>(std::make_unique<TEModel_AnimRot>(value, track));
}

void BaseRotationModel::SetLocalXYZRotation(const oxa::Vector3& anglesInRadians, const oxa::BasicString& track,
                                            bool animX, bool animY, bool animZ)
{
    m_Rotation = std::make_unique<TEModelCRotation_EulerLocalXYZ>(anglesInRadians, track, animX, animY, animZ);
}

BoneModel::BoneModel()
{
    SetConstScale(kUnitScale, kNoRotation);
}

void BoneModel::SetConstScale(const oxa::Vector3& value, const oxa::Quaternion& orientation)
{
    SetScaleModel(std::make_unique<TEModel_ConstScl>(value, orientation));
}

void BoneModel::SetAnimScale(const oxa::Vector3& value, const oxa::BasicString& valueTrack,
                             const oxa::Quaternion& orientation, const oxa::BasicString& orientationTrack)
{
    SetScaleModel(std::make_unique<TEModel_AnimScl>(value, valueTrack, orientation, orientationTrack));
}

// The other scale setters come through here so that m_Scale, a copy of the model's value and
// orientation, stays in step with it. The model must not be null.
void BoneModel::SetScaleModel(std::unique_ptr<TEModel_Scl> model)
{
    m_ScaleModel = std::move(model);
    m_Scale = Scale{m_ScaleModel->GetValue(), m_ScaleModel->GetOrientation()};
}

void ChannelModel::AddBone(unsigned short index)
{
    m_Bones.push_back(index);
    // The flag is only ever raised here: the second bone sets it, and a single bone leaves it as
    // it was.
    if (m_Bones.size() >= 2)
        m_Deformable = true;
}

void ChannelModel::AddGraphicObject(unsigned short index)
{
    m_GraphicObjects.push_back(index);
    if (m_GraphicObjects.size() >= 2)
        m_MultipleMeshes = true;
}

std::unique_ptr<VOLM::TENormal_U16> ChannelModel::BuildVisibiltyTE(VOLM::TransformInterface& ti) const
{
    // A constant element of value 1 with no layers and no track; it is not added to the transform
    // interface.
    if (!m_VisibilityAnimated)
        return std::make_unique<VOLM::TENormal_U16>(0, uint16_t{1}, oxa::BasicString());
    oxa::BasicString name;
    // The track is named after the last part of the channel's name: "hero_body" gives "body_vis".
    ActorGlobals::FilterName(GetName(), name);
    auto element = std::make_unique<VOLM::TENormal_U16>(ti.GetMaxNumberOfLayers(), uint16_t{1}, name + "_vis");
    // The interface gets a plain pointer while the caller gets ownership, so the caller has to
    // keep the element for as long as the interface uses it.
    ti.AddElement(element.get());
    return element;
}

} // namespace VOLMActor
