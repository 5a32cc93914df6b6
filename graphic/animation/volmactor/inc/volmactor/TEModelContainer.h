#pragma once

#include <volmactor/TEModel.h>

#include <volm/TransformElementContainer.h>

#include <base/AllocationOperators.h>
#include <base/Matrix33.h>
#include <base/Vector3.h>

#include <memory>

namespace VOLMActor {

// Asks a model or record for an object that a reader fills at once: it makes
// none of the default parts that the reading replaces anyway. Such an object
// is only usable once read; a reader drops it when the reading fails.
struct ToBeRead {
    explicit ToBeRead() = default;
};

// The position or rotation of a bone or emitter in an actor model: one value
// model, or one per axis. It builds the runtime container of the animation
// library. Serialize writes the "Type" first; when reading, whoever created
// the container has read it.
template <class V>
class TransformElementModelContainer {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    TransformElementModelContainer() = default;
    TransformElementModelContainer(const TransformElementModelContainer&) = delete;
    TransformElementModelContainer& operator=(const TransformElementModelContainer&) = delete;
    virtual ~TransformElementModelContainer() = default;

    // The value the model describes; valid until the next call on this
    // container.
    virtual const V& GetValue() const = 0;
    virtual TEModelType GetType() const = 0;
    // The kind of one axis (0 to 2) of a per-axis container, else
    // TEMODEL_NOT_LOCAL.
    virtual TEModelType GetLocalType(unsigned char axis) const
    {
        static_cast<void>(axis);
        return TEMODEL_NOT_LOCAL;
    }
};

class TEModelCPosition : public TransformElementModelContainer<oxa::Vector3> {
public:
    virtual std::unique_ptr<VOLM::TECPosition> BuildTEC(VOLM::TransformInterface& ti) const = 0;
    virtual void Serialize(oxa::Serializer& s) = 0;
};

class TEModelCRotation : public TransformElementModelContainer<oxa::Matrix33> {
public:
    virtual std::unique_ptr<VOLM::TECRotation> BuildTEC(VOLM::TransformInterface& ti) const = 0;
    virtual void Serialize(oxa::Serializer& s) = 0;
};

// The three axis models of a per-axis position or Euler rotation, animated
// ones under the track name followed by "X", "Y" or "Z".
class LocalXYZModels {
public:
    // Three constant axes of 0, to be read.
    LocalXYZModels();
    // No axes: each comes with the reading.
    explicit LocalXYZModels(ToBeRead) {}
    LocalXYZModels(const oxa::Vector3& value, const oxa::BasicString& name, bool animX, bool animY, bool animZ);

    oxa::Vector3 GetValue() const;
    TEModelType GetLocalType(unsigned char axis) const;
    const TEModel_AnimPosLocal& GetAxis(unsigned char axis) const { return *m_Axes[axis]; }
    // Builds the axis elements, registering the animated ones.
    void BuildTEs(VOLM::TransformInterface& ti, VOLM::TENormal_Real* (&elements)[3]) const;
    // Writes "Type" 2 and each axis; reads each axis's "Type" and record.
    void Serialize(oxa::Serializer& s);

private:
    std::unique_ptr<TEModel_AnimPosLocal> m_Axes[3];
};

class TEModelCPosition_Vec3 : public TEModelCPosition {
public:
    // Takes the model.
    explicit TEModelCPosition_Vec3(std::unique_ptr<TEModel_Pos> model) : m_Model(std::move(model)) {}

    const oxa::Vector3& GetValue() const override { return m_Model->GetValue(); }
    TEModelType GetType() const override { return m_Model->GetType(); }
    std::unique_ptr<VOLM::TECPosition> BuildTEC(VOLM::TransformInterface& ti) const override
    {
        return m_Model->BuildTEC(ti);
    }
    void Serialize(oxa::Serializer& s) override { m_Model->Serialize(s); }
    const TEModel_Pos& GetModel() const { return *m_Model; }

private:
    std::unique_ptr<TEModel_Pos> m_Model;
};

class TEModelCPosition_LocalXYZ : public TEModelCPosition {
public:
    TEModelCPosition_LocalXYZ() = default;
    explicit TEModelCPosition_LocalXYZ(ToBeRead toBeRead) : m_Axes(toBeRead) {}
    TEModelCPosition_LocalXYZ(const oxa::Vector3& value, const oxa::BasicString& name, bool animX, bool animY,
                              bool animZ)
        : m_Axes(value, name, animX, animY, animZ)
    {
    }

    const oxa::Vector3& GetValue() const override;
    TEModelType GetType() const override { return TEMODEL_LOCAL_XYZ; }
    TEModelType GetLocalType(unsigned char axis) const override { return m_Axes.GetLocalType(axis); }
    std::unique_ptr<VOLM::TECPosition> BuildTEC(VOLM::TransformInterface& ti) const override;
    void Serialize(oxa::Serializer& s) override { m_Axes.Serialize(s); }
    const LocalXYZModels& GetAxes() const { return m_Axes; }

private:
    LocalXYZModels m_Axes;
    mutable oxa::Vector3 m_Value;
};

class TEModelCRotation_Quaternion : public TEModelCRotation {
public:
    explicit TEModelCRotation_Quaternion(std::unique_ptr<TEModel_Rot> model) : m_Model(std::move(model)) {}

    const oxa::Matrix33& GetValue() const override;
    TEModelType GetType() const override { return m_Model->GetType(); }
    std::unique_ptr<VOLM::TECRotation> BuildTEC(VOLM::TransformInterface& ti) const override
    {
        return m_Model->BuildTEC(ti);
    }
    void Serialize(oxa::Serializer& s) override { m_Model->Serialize(s); }
    const TEModel_Rot& GetModel() const { return *m_Model; }

private:
    std::unique_ptr<TEModel_Rot> m_Model;
    mutable oxa::Matrix33 m_Matrix;
};

class TEModelCRotation_Euler : public TEModelCRotation {
public:
    explicit TEModelCRotation_Euler(std::unique_ptr<TEModel_RotEuler> model) : m_Model(std::move(model)) {}

    const oxa::Matrix33& GetValue() const override;
    TEModelType GetType() const override { return m_Model->GetType(); }
    std::unique_ptr<VOLM::TECRotation> BuildTEC(VOLM::TransformInterface& ti) const override
    {
        return m_Model->BuildTEC(ti);
    }
    void Serialize(oxa::Serializer& s) override { m_Model->Serialize(s); }
    const TEModel_RotEuler& GetModel() const { return *m_Model; }

private:
    std::unique_ptr<TEModel_RotEuler> m_Model;
    mutable oxa::Matrix33 m_Matrix;
};

class TEModelCRotation_EulerLocalXYZ : public TEModelCRotation {
public:
    TEModelCRotation_EulerLocalXYZ() = default;
    explicit TEModelCRotation_EulerLocalXYZ(ToBeRead toBeRead) : m_Axes(toBeRead) {}
    TEModelCRotation_EulerLocalXYZ(const oxa::Vector3& angles, const oxa::BasicString& name, bool animX, bool animY,
                                   bool animZ)
        : m_Axes(angles, name, animX, animY, animZ)
    {
    }

    const oxa::Matrix33& GetValue() const override;
    TEModelType GetType() const override { return TEMODEL_LOCAL_XYZ; }
    TEModelType GetLocalType(unsigned char axis) const override { return m_Axes.GetLocalType(axis); }
    std::unique_ptr<VOLM::TECRotation> BuildTEC(VOLM::TransformInterface& ti) const override;
    void Serialize(oxa::Serializer& s) override { m_Axes.Serialize(s); }
    const LocalXYZModels& GetAxes() const { return m_Axes; }

private:
    LocalXYZModels m_Axes;
    mutable oxa::Matrix33 m_Matrix;
};

} // namespace VOLMActor
