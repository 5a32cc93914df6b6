/*
 * Turns stored position, rotation and scale values into runtime elements, and streams those
 * values. Animated models carry track names, build for the interface's maximum number of layers
 * and register with it; constant ones do neither and keep their value. Vector and quaternion
 * models return a container around one element, while the per-axis models return a bare element
 * for a container to combine. When writing, each Serialize puts a type tag ahead of its fields.
 */
#include "StreamFields.h"

#include <volmactor/TEModel.h>

#include <volm/TrackValue.h>
#include <volm/TransformInterface.h>

#include <base/Serializer.h>

namespace VOLMActor {

namespace {

using VOLM::TrackValue::SerializeField;

// Does nothing when reading, because the tag must already have been consumed to choose which class
// to create. An animated axis is written as Type, Value, Name; LocalXYZModels::Serialize reads
// Type, then the new model reads Value and Name.
void WriteType(oxa::Serializer& s, TEModelType type)
{
    if (s.IsWriting()) {
        uint32_t value = type;
        SerializeField(s, "Type", value);
    }
}

// A one-element container over a new element, registered when `animated`.
template <class Container, class Element, class Value>
std::unique_ptr<Container> BuildSingle(VOLM::TransformInterface& ti, bool animated, const Value& value,
                                       const oxa::BasicString& name)
{
    // A constant element gets zero layers and an empty name, whatever name was passed in.
    auto element = std::make_unique<Element>(animated ? ti.GetMaxNumberOfLayers() : 0, value,
                                             animated ? name : oxa::BasicString());
    // The container takes over the element. Registration goes through the container, which knows
    // what it holds.
    auto container = std::make_unique<Container>(element.release());
    if (animated)
        container->RegisterTE(&ti);
    return container;
}

} // namespace

std::unique_ptr<VOLM::TECPosition> TEModel_ConstPos::BuildTEC(VOLM::TransformInterface& ti) const
{
    return BuildSingle<VOLM::TECPosition_Vec3, VOLM::TENormal_Vec3>(ti, false, m_Value, oxa::BasicString());
}

void TEModel_ConstPos::Serialize(oxa::Serializer& s)
{
    WriteType(s, GetType());
    SerializeField(s, "Value", m_Value);
}

std::unique_ptr<VOLM::TECPosition> TEModel_AnimPos::BuildTEC(VOLM::TransformInterface& ti) const
{
    return BuildSingle<VOLM::TECPosition_Vec3, VOLM::TENormal_Vec3>(ti, true, m_Value, m_Name);
}

void TEModel_AnimPos::Serialize(oxa::Serializer& s)
{
    WriteType(s, GetType());
    // The order of the fields is the stream format, so reading and writing share this one
    // sequence.
    SerializeField(s, "Value", m_Value);
    SerializeName(s, "Name", m_Name);
}

std::unique_ptr<VOLM::TECRotation> TEModel_ConstRotEuler::BuildTEC(VOLM::TransformInterface& ti) const
{
    // The three Euler angles share one vector element, hence a single track; separately animated
    // axes are handled by LocalXYZModels.
    return BuildSingle<VOLM::TECRotation_Euler, VOLM::TENormal_Vec3>(ti, false, m_Value, oxa::BasicString());
}

void TEModel_ConstRotEuler::Serialize(oxa::Serializer& s)
{
    WriteType(s, GetType());
    SerializeField(s, "Value", m_Value);
}

std::unique_ptr<VOLM::TECRotation> TEModel_AnimRotEuler::BuildTEC(VOLM::TransformInterface& ti) const
{
    return BuildSingle<VOLM::TECRotation_Euler, VOLM::TENormal_Vec3>(ti, true, m_Value, m_Name);
}

void TEModel_AnimRotEuler::Serialize(oxa::Serializer& s)
{
    WriteType(s, GetType());
    SerializeField(s, "Value", m_Value);
    SerializeName(s, "Name", m_Name);
}

std::unique_ptr<VOLM::TECRotation> TEModel_ConstRot::BuildTEC(VOLM::TransformInterface& ti) const
{
    return BuildSingle<VOLM::TECRotation_Quaternion, VOLM::TENormal_Quat>(ti, false, m_Value, oxa::BasicString());
}

void TEModel_ConstRot::Serialize(oxa::Serializer& s)
{
    WriteType(s, GetType());
    SerializeField(s, "Value", m_Value);
}

std::unique_ptr<VOLM::TECRotation> TEModel_AnimRot::BuildTEC(VOLM::TransformInterface& ti) const
{
    return BuildSingle<VOLM::TECRotation_Quaternion, VOLM::TENormal_Quat>(ti, true, m_Value, m_Name);
}

void TEModel_AnimRot::Serialize(oxa::Serializer& s)
{
    WriteType(s, GetType());
    SerializeField(s, "Value", m_Value);
    SerializeName(s, "Name", m_Name);
}

std::unique_ptr<VOLM::TENormal_Real> TEModel_AnimPosLocal::BuildTE(VOLM::TransformInterface& ti) const
{
    auto element = std::make_unique<VOLM::TENormal_Real>(ti.GetMaxNumberOfLayers(), m_Value, m_Name);
    // Registration passes a raw pointer while ownership goes to the caller, who must keep the
    // element alive while the interface uses it.
    ti.AddElement(element.get());
    return element;
}

void TEModel_AnimPosLocal::Serialize(oxa::Serializer& s)
{
    WriteType(s, GetType());
    SerializeField(s, "Value", m_Value);
    SerializeName(s, "Name", m_Name);
}

std::unique_ptr<VOLM::TENormal_Real> TEModel_ConstPosLocal::BuildTE(VOLM::TransformInterface&) const
{
    // With no layers and no name there is nothing to register, so the interface is left unused.
    return std::make_unique<VOLM::TENormal_Real>(0, m_Value, oxa::BasicString());
}

std::unique_ptr<TENormal_Scale> TEModel_ConstScl::BuildTE(VOLM::TransformInterface&) const
{
    // A scale consists of a value and an orientation, held together in one object instead of a
    // container.
    return std::make_unique<TENormal_ConstScale>(m_Value, m_Orientation);
}

void TEModel_ConstScl::Serialize(oxa::Serializer& s)
{
    WriteType(s, GetType());
    SerializeField(s, "ValueVal", m_Value);
    SerializeField(s, "ValueRot", m_Orientation);
}

std::unique_ptr<TENormal_Scale> TEModel_AnimScl::BuildTE(VOLM::TransformInterface& ti) const
{
    auto scale = std::make_unique<TENormal_AnimScale>(ti.GetMaxNumberOfLayers(), m_Value, m_ValueName,
                                                      m_Orientation, m_OrientationName);
    // The scale has two named tracks, one for the value and one for the orientation, so it
    // registers its own elements.
    scale->AddElements(ti);
    return scale;
}

void TEModel_AnimScl::Serialize(oxa::Serializer& s)
{
    WriteType(s, GetType());
    // Both values precede both names, unlike a plain sequence of value and name pairs; changing
    // this order would make existing streams unreadable.
    SerializeField(s, "ValueVal", m_Value);
    SerializeField(s, "ValueRot", m_Orientation);
    SerializeName(s, "NameVal", m_ValueName);
    SerializeName(s, "NameRot", m_OrientationName);
}

} // namespace VOLMActor
