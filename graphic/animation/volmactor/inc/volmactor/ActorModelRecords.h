#pragma once

#include <volmactor/GeometricObject.h>
#include <volmactor/TEModel.h>
#include <volmactor/TEModelContainer.h>
#include <volmactor/TENormal_Scale.h>

#include <volm/TransformElement.h>
#include <volm/TransformElementContainer.h>

#include <base/AllocationOperators.h>
#include <base/Box.h>
#include <base/ContainerAllocator.h>
#include <base/Matrix33.h>
#include <base/Quaternion.h>
#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <cstdint>
#include <memory>

namespace VOLMActor {

// The records of an actor model. Names are kept as exported, before any
// filtering. A fresh record holds a constant rest pose (origin, no
// rotation, unit scale); a setter replaces the model the record held. A
// record made `ToBeRead` holds no models until the reading installs them.

class BaseNameModel {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    BaseNameModel() = default;
    BaseNameModel(const BaseNameModel&) = delete;
    BaseNameModel& operator=(const BaseNameModel&) = delete;

    const oxa::BasicString& GetName() const { return m_Name; }
    void SetName(const oxa::BasicString& name) { m_Name = name; }

private:
    oxa::BasicString m_Name;
};

class BaseHierarchyModel : public BaseNameModel {
public:
    BaseHierarchyModel();
    explicit BaseHierarchyModel(ToBeRead) {}

    // -1: attached to the actor; otherwise the index of the father bone.
    short GetFatherIndex() const { return m_FatherIndex; }
    void SetFatherIndex(short index) { m_FatherIndex = index; }

    void SetConstPosition(const oxa::Vector3& value);
    void SetAnimPosition(const oxa::Vector3& value, const oxa::BasicString& track);
    void SetLocalXYZPosition(const oxa::Vector3& value, const oxa::BasicString& track, bool animX, bool animY,
                             bool animZ);
    // Installs a position model read from a stream.
    void SetPositionModel(std::unique_ptr<TEModelCPosition> model) { m_Position = std::move(model); }

    TEModelType GetPositionType() const { return m_Position->GetType(); }
    TEModelType GetLocalPositionType(unsigned char axis) const { return m_Position->GetLocalType(axis); }
    const oxa::Vector3& GetPosition() const { return m_Position->GetValue(); }
    const TEModelCPosition& GetPositionModel() const { return *m_Position; }
    std::unique_ptr<VOLM::TECPosition> BuildTECPosition(VOLM::TransformInterface& ti) const
    {
        return m_Position->BuildTEC(ti);
    }

private:
    std::unique_ptr<TEModelCPosition> m_Position;
    short m_FatherIndex = -1;
};

class BaseRotationModel {
public:
    BaseRotationModel();
    explicit BaseRotationModel(ToBeRead) {}
    BaseRotationModel(const BaseRotationModel&) = delete;
    BaseRotationModel& operator=(const BaseRotationModel&) = delete;

    void SetConstRotation(const oxa::Quaternion& value);
    void SetAnimRotation(const oxa::Quaternion& value, const oxa::BasicString& track);
    void SetLocalXYZRotation(const oxa::Vector3& anglesInRadians, const oxa::BasicString& track, bool animX,
                             bool animY, bool animZ);
    // Installs a rotation model read from a stream.
    void SetRotationModel(std::unique_ptr<TEModelCRotation> model) { m_Rotation = std::move(model); }

    TEModelType GetRotationType() const { return m_Rotation->GetType(); }
    TEModelType GetLocalRotationType(unsigned char axis) const { return m_Rotation->GetLocalType(axis); }
    const oxa::Matrix33& GetRotation() const { return m_Rotation->GetValue(); }
    void GetRotation(oxa::Quaternion& out) const { out.SetMatrix(m_Rotation->GetValue()); }
    const TEModelCRotation& GetRotationModel() const { return *m_Rotation; }
    std::unique_ptr<VOLM::TECRotation> BuildTECRotation(VOLM::TransformInterface& ti) const
    {
        return m_Rotation->BuildTEC(ti);
    }

private:
    std::unique_ptr<TEModelCRotation> m_Rotation;
};

// Scale factors and the axes along which they apply.
struct Scale {
    oxa::Vector3 value;
    oxa::Quaternion orientation;
};

class BoneModel : public BaseHierarchyModel, public BaseRotationModel {
public:
    BoneModel();
    explicit BoneModel(ToBeRead toBeRead) : BaseHierarchyModel(toBeRead), BaseRotationModel(toBeRead) {}

    void SetConstScale(const oxa::Vector3& value, const oxa::Quaternion& orientation);
    void SetAnimScale(const oxa::Vector3& value, const oxa::BasicString& valueTrack,
                      const oxa::Quaternion& orientation, const oxa::BasicString& orientationTrack);
    // Installs a scale model read from a stream.
    void SetScaleModel(std::unique_ptr<TEModel_Scl> model);

    bool IsAnimScale() const { return m_ScaleModel->GetType() == TEMODEL_ANIMATED; }
    const Scale& GetScale() const { return m_Scale; }
    const TEModel_Scl& GetScaleModel() const { return *m_ScaleModel; }
    std::unique_ptr<TENormal_Scale> BuildScaleTE(VOLM::TransformInterface& ti) const
    {
        return m_ScaleModel->BuildTE(ti);
    }

private:
    std::unique_ptr<TEModel_Scl> m_ScaleModel;
    Scale m_Scale;
};

// A sound emitter's model; the base of the event emitter's.
class BaseEmitterModel : public BaseHierarchyModel {
public:
    BaseEmitterModel() = default;
    explicit BaseEmitterModel(ToBeRead toBeRead) : BaseHierarchyModel(toBeRead) {}

    // Stored and written; the runtime emitters do not use it.
    const oxa::Box& GetBox() const { return m_Box; }
    void SetBox(const oxa::Box& box) { m_Box = box; }
    const oxa::Vector<oxa::BasicString>& GetTracks() const { return m_Tracks; }
    void AddTrack(const oxa::BasicString& track) { m_Tracks.push_back(track); }

private:
    oxa::Box m_Box{oxa::Vector3(0.0f, 0.0f, 0.0f), oxa::Vector3(0.0f, 0.0f, 0.0f)};
    oxa::Vector<oxa::BasicString> m_Tracks;
};

class EventEmitterModel : public BaseEmitterModel, public BaseRotationModel {
public:
    EventEmitterModel() = default;
    explicit EventEmitterModel(ToBeRead toBeRead) : BaseEmitterModel(toBeRead), BaseRotationModel(toBeRead) {}
};

// A state model: named tracks.
class BaseTrackContainerModel : public BaseNameModel {
public:
    const oxa::Vector<oxa::BasicString>& GetTracks() const { return m_Tracks; }
    void AddTrack(const oxa::BasicString& track) { m_Tracks.push_back(track); }

private:
    oxa::Vector<oxa::BasicString> m_Tracks;
};

class ChannelModel : public BaseNameModel {
public:
    static constexpr unsigned short INVALID_INDEX = 0xFFFF;

    // Two bones make the channel deformable.
    void AddBone(unsigned short index);
    // Two graphic objects give the channel multiple meshes.
    void AddGraphicObject(unsigned short index);
    const oxa::Vector<unsigned short>& GetBones() const { return m_Bones; }
    const oxa::Vector<unsigned short>& GetGraphicObjects() const { return m_GraphicObjects; }

    void SetDeformable(bool on) { m_Deformable = on; }
    bool IsDeformable() const { return m_Deformable; }
    void SetVisibilityAnimated(bool on) { m_VisibilityAnimated = on; }
    bool IsVisibilityAnimated() const { return m_VisibilityAnimated; }
    void SetMultipleMeshes(bool on) { m_MultipleMeshes = on; }
    bool HasMultipleMeshes() const { return m_MultipleMeshes; }

    // The channel's visibility element, initially 1: named after the
    // filtered channel name with "_vis" and registered when animated.
    std::unique_ptr<VOLM::TENormal_U16> BuildVisibiltyTE(VOLM::TransformInterface& ti) const;

private:
    oxa::Vector<unsigned short> m_Bones;
    oxa::Vector<unsigned short> m_GraphicObjects;
    bool m_Deformable = false;
    bool m_VisibilityAnimated = false;
    bool m_MultipleMeshes = false;
};

class GraphicObjectModel : public BaseNameModel {
public:
    GeometricObject* GetGeometric() const { return m_Geometric.Get(); }
    void SetGeometric(GeometricObject* geometric)
    {
        if (m_Geometric != geometric)
            m_Geometric = geometric;
    }

private:
    oxa::RefPtr<GeometricObject> m_Geometric;
};

} // namespace VOLMActor
