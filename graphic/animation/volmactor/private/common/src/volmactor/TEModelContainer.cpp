/*
 * Combines three single-axis models into a position or an Euler rotation, and converts stored
 * rotations to matrices. Each axis is constant or animated independently of the others. BuildTEC
 * creates one element per axis and wraps the three in a runtime container. The GetValue methods
 * that return references compute into a member, so the next call on the same object overwrites the
 * earlier result.
 */
#include <volmactor/TEModelContainer.h>

#include <volm/TrackValue.h>

#include <base/Exception.h>
#include <base/Serializer.h>

namespace VOLMActor {

namespace {

constexpr const char* kAxisSuffix[3] = {"X", "Y", "Z"};

} // namespace

// Starting with constant axes means no pointer is null, so values can be queried before anything
// is read.
LocalXYZModels::LocalXYZModels()
{
    for (auto& axis : m_Axes)
        axis = std::make_unique<TEModel_ConstPosLocal>();
}

LocalXYZModels::LocalXYZModels(const oxa::Vector3& value, const oxa::BasicString& name, bool animX, bool animY,
                               bool animZ)
{
    const bool animated[3] = {animX, animY, animZ};
    const float values[3] = {value.x, value.y, value.z};
    for (int k = 0; k < 3; ++k) {
        // Only animated axes get a track name: "arm_" with X and Z animated gives "arm_X" and
        // "arm_Z", while Y just keeps its value.
        if (animated[k])
            m_Axes[k] = std::make_unique<TEModel_AnimPosLocal>(values[k], name + kAxisSuffix[k]);
        else
            m_Axes[k] = std::make_unique<TEModel_ConstPosLocal>(values[k]);
    }
}

oxa::Vector3 LocalXYZModels::GetValue() const
{
    return oxa::Vector3(m_Axes[0]->GetValue(), m_Axes[1]->GetValue(), m_Axes[2]->GetValue());
}

TEModelType LocalXYZModels::GetLocalType(unsigned char axis) const
{
    return axis < 3 ? m_Axes[axis]->GetType() : TEMODEL_NOT_LOCAL;
}

void LocalXYZModels::BuildTEs(VOLM::TransformInterface& ti, VOLM::TENormal_Real* (&elements)[3]) const
{
    // The elements stay owned here until all three exist, so an exception from a later build frees
    // the earlier ones. After release, the caller must take ownership of the raw pointers.
    std::unique_ptr<VOLM::TENormal_Real> built[3];
    for (int k = 0; k < 3; ++k)
        built[k] = m_Axes[k]->BuildTE(ti);
    for (int k = 0; k < 3; ++k)
        elements[k] = built[k].release();
}

void LocalXYZModels::Serialize(oxa::Serializer& s)
{
    if (s.IsWriting()) {
        uint32_t type = TEMODEL_LOCAL_XYZ;
        VOLM::TrackValue::SerializeField(s, "Type", type);
        // Each axis writes its own type tag after the tag for the whole, which lets the reader
        // recreate the mix.
        for (auto& axis : m_Axes)
            axis->Serialize(s);
        return;
    }
    // The tag of the whole is not read here; the caller must have consumed it already. An unknown
    // axis type throws, leaving the axes before it already replaced.
    for (auto& axis : m_Axes) {
        uint32_t type = 0;
        VOLM::TrackValue::SerializeField(s, "Type", type);
        if (type == TEMODEL_ANIMATED)
            axis = std::make_unique<TEModel_AnimPosLocal>();
        else if (type == TEMODEL_CONSTANT)
            axis = std::make_unique<TEModel_ConstPosLocal>();
        else
            throw oxa::Exception("An axis of the actor model has an unknown \"Type\".");
        axis->Serialize(s);
    }
}

const oxa::Vector3& TEModelCPosition_LocalXYZ::GetValue() const
{
    m_Value = m_Axes.GetValue();
    return m_Value;
}

std::unique_ptr<VOLM::TECPosition> TEModelCPosition_LocalXYZ::BuildTEC(VOLM::TransformInterface& ti) const
{
    VOLM::TENormal_Real* elements[3];
    m_Axes.BuildTEs(ti, elements);
    return std::make_unique<VOLM::TECPosition_LocalXYZ>(elements);
}

const oxa::Matrix33& TEModelCRotation_Quaternion::GetValue() const
{
    // The stored quaternion is converted again on each call, so a changed model value shows up at
    // once.
    m_Model->GetValue().GetMatrix(m_Matrix);
    return m_Matrix;
}

const oxa::Matrix33& TEModelCRotation_Euler::GetValue() const
{
    const oxa::Vector3& angles = m_Model->GetValue();
    m_Matrix = VOLM::EulerMatrix(angles.x, angles.y, angles.z);
    return m_Matrix;
}

const oxa::Matrix33& TEModelCRotation_EulerLocalXYZ::GetValue() const
{
    // The angles are assembled from three axes and returned by value, so a copy is kept here
    // rather than a reference into a model.
    const oxa::Vector3 angles = m_Axes.GetValue();
    m_Matrix = VOLM::EulerMatrix(angles.x, angles.y, angles.z);
    return m_Matrix;
}

std::unique_ptr<VOLM::TECRotation> TEModelCRotation_EulerLocalXYZ::BuildTEC(VOLM::TransformInterface& ti) const
{
    VOLM::TENormal_Real* elements[3];
    m_Axes.BuildTEs(ti, elements);
    return std::make_unique<VOLM::TECRotation_EulerLocalXYZ>(elements);
}

} // namespace VOLMActor
