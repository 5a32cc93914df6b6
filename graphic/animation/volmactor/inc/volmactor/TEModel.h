/*
 * Holds the values that bones and emitters start from and builds the runtime position, rotation
 * and scale elements out of them. For each kind of value an abstract base fixes the stored type
 * and the element produced, and constant and animated classes complete it; the single-axis pair
 * instead derives the constant class from the animated one. Loading is in two steps: the type
 * already read from the stream picks the class, which is created with its default arguments, and
 * Serialize then fills it. Euler and quaternion models yield the same rotation container, so its
 * users need not know which form was stored.
 */
#pragma once

#include <volmactor/TENormal_Scale.h>

#include <volm/TransformElement.h>
#include <volm/TransformElementContainer.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/Quaternion.h>
#include <base/Vector3.h>

#include <cstdint>
#include <memory>

namespace oxa {
class Serializer;
}

namespace VOLM {
class TransformInterface;
}

namespace VOLMActor {

// How a position, rotation or scale of a bone or emitter is made; also the
// "Type" values of the model stream.
enum TEModelType : uint32_t {
    // These numbers are stored in streams, so renumbering them would make existing data select the
    // wrong class. A number alone does not name a class either: 0 is returned by the animated
    // position, quaternion, single-axis and scale models alike, so a reader must already know
    // which kind of value comes next.
    TEMODEL_ANIMATED = 0,
    TEMODEL_CONSTANT = 1,
    TEMODEL_LOCAL_XYZ = 2,
    // Euler rotations have numbers of their own because they fill the same place as quaternion
    // ones: 0 and 1 mean a quaternion there, 3 and 4 three angles.
    TEMODEL_ANIMATED_EULER = 3,
    TEMODEL_CONSTANT_EULER = 4,
    // Asked of an axis of a container that is not per axis.
    TEMODEL_NOT_LOCAL = 0xFFFFFFFFu,
};

// A value of an actor model: what one element of the runtime actor starts
// with, and whether a named track animates it. Building does not change the
// model, so one model builds any number of actors. Serialize writes the
// "Type" first; when reading, whoever created the model has read it.
template <class T>
class TEModel {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    explicit TEModel(const T& value) : m_Value(value) {}
    // Copying through a base reference would lose the derived class and its track names; with no
    // move declared either, models are passed around by pointer.
    TEModel(const TEModel&) = delete;
    TEModel& operator=(const TEModel&) = delete;
    virtual ~TEModel() = default;

    virtual TEModelType GetType() const = 0;
    // Not const, because the same function both writes the model and overwrites it when reading.
    virtual void Serialize(oxa::Serializer& s) = 0;

    // Refers to the stored value itself, so a later SetValue or read shows through a reference
    // that was kept.
    const T& GetValue() const { return m_Value; }
    void SetValue(const T& value) { m_Value = value; }

protected:
    T m_Value;
};

// The track name of the animated models.
class TrackNamed {
public:
    // A side base without a virtual destructor: delete an animated model through its TEModel base,
    // not through a TrackNamed pointer.
    explicit TrackNamed(const oxa::BasicString& name) : m_Name(name) {}
    const oxa::BasicString& GetName() const { return m_Name; }
    void SetName(const oxa::BasicString& name) { m_Name = name; }

protected:
    oxa::BasicString m_Name;
};

// ---- positions ---------------------------------------------------------------

class TEModel_Pos : public TEModel<oxa::Vector3> {
public:
    using TEModel::TEModel;
    // The caller owns the returned container; the model keeps no pointer to it.
    virtual std::unique_ptr<VOLM::TECPosition> BuildTEC(VOLM::TransformInterface& ti) const = 0;
};

class TEModel_ConstPos : public TEModel_Pos {
public:
    explicit TEModel_ConstPos(const oxa::Vector3& value = oxa::Vector3(0.0f, 0.0f, 0.0f)) : TEModel_Pos(value) {}
    TEModelType GetType() const override { return TEMODEL_CONSTANT; }
    std::unique_ptr<VOLM::TECPosition> BuildTEC(VOLM::TransformInterface& ti) const override;
    void Serialize(oxa::Serializer& s) override;
};

class TEModel_AnimPos : public TEModel_Pos, public TrackNamed {
public:
    explicit TEModel_AnimPos(const oxa::Vector3& value = oxa::Vector3(0.0f, 0.0f, 0.0f),
                             const oxa::BasicString& name = oxa::BasicString())
        : TEModel_Pos(value), TrackNamed(name)
    {
    }
    TEModelType GetType() const override { return TEMODEL_ANIMATED; }
    std::unique_ptr<VOLM::TECPosition> BuildTEC(VOLM::TransformInterface& ti) const override;
    void Serialize(oxa::Serializer& s) override;
};

// ---- Euler rotations (angles in radians) --------------------------------------

class TEModel_RotEuler : public TEModel<oxa::Vector3> {
public:
    using TEModel::TEModel;
    // Takes angles but returns the same container type as TEModel_Rot::BuildTEC, so both rotation
    // families can fill one bone or emitter member.
    virtual std::unique_ptr<VOLM::TECRotation> BuildTEC(VOLM::TransformInterface& ti) const = 0;
};

class TEModel_ConstRotEuler : public TEModel_RotEuler {
public:
    explicit TEModel_ConstRotEuler(const oxa::Vector3& angles = oxa::Vector3(0.0f, 0.0f, 0.0f))
        : TEModel_RotEuler(angles)
    {
    }
    TEModelType GetType() const override { return TEMODEL_CONSTANT_EULER; }
    std::unique_ptr<VOLM::TECRotation> BuildTEC(VOLM::TransformInterface& ti) const override;
    void Serialize(oxa::Serializer& s) override;
};

class TEModel_AnimRotEuler : public TEModel_RotEuler, public TrackNamed {
public:
    explicit TEModel_AnimRotEuler(const oxa::Vector3& angles = oxa::Vector3(0.0f, 0.0f, 0.0f),
                                  const oxa::BasicString& name = oxa::BasicString())
        : TEModel_RotEuler(angles), TrackNamed(name)
    {
    }
    TEModelType GetType() const override { return TEMODEL_ANIMATED_EULER; }
    std::unique_ptr<VOLM::TECRotation> BuildTEC(VOLM::TransformInterface& ti) const override;
    void Serialize(oxa::Serializer& s) override;
};

// ---- quaternion rotations -------------------------------------------------------

class TEModel_Rot : public TEModel<oxa::Quaternion> {
public:
    using TEModel::TEModel;
    virtual std::unique_ptr<VOLM::TECRotation> BuildTEC(VOLM::TransformInterface& ti) const = 0;
};

class TEModel_ConstRot : public TEModel_Rot {
public:
    // The scalar part comes last, so the default (0, 0, 0, 1) is the identity rotation.
    explicit TEModel_ConstRot(const oxa::Quaternion& value = oxa::Quaternion(0.0f, 0.0f, 0.0f, 1.0f))
        : TEModel_Rot(value)
    {
    }
    TEModelType GetType() const override { return TEMODEL_CONSTANT; }
    std::unique_ptr<VOLM::TECRotation> BuildTEC(VOLM::TransformInterface& ti) const override;
    void Serialize(oxa::Serializer& s) override;
};

class TEModel_AnimRot : public TEModel_Rot, public TrackNamed {
public:
    explicit TEModel_AnimRot(const oxa::Quaternion& value = oxa::Quaternion(0.0f, 0.0f, 0.0f, 1.0f),
                             const oxa::BasicString& name = oxa::BasicString())
        : TEModel_Rot(value), TrackNamed(name)
    {
    }
    TEModelType GetType() const override { return TEMODEL_ANIMATED; }
    std::unique_ptr<VOLM::TECRotation> BuildTEC(VOLM::TransformInterface& ti) const override;
    void Serialize(oxa::Serializer& s) override;
};

// ---- one axis of a per-axis position or rotation --------------------------------

class TEModel_AnimPosLocal : public TEModel<float>, public TrackNamed {
public:
    explicit TEModel_AnimPosLocal(float value = 0.0f, const oxa::BasicString& name = oxa::BasicString())
        : TEModel(value), TrackNamed(name)
    {
    }
    TEModelType GetType() const override { return TEMODEL_ANIMATED; }
    // The axis element, registered when animated.
    virtual std::unique_ptr<VOLM::TENormal_Real> BuildTE(VOLM::TransformInterface& ti) const;
    // Serves TEModel_ConstPosLocal too, which does not override it; the virtual GetType is what
    // tells the two apart in here.
    void Serialize(oxa::Serializer& s) override;
};

// Derives from the animated axis so that one pointer type can hold either kind. A successful cast
// to TEModel_AnimPosLocal therefore does not prove that an axis is animated; ask GetType. The
// inherited track name starts out empty.
class TEModel_ConstPosLocal : public TEModel_AnimPosLocal {
public:
    explicit TEModel_ConstPosLocal(float value = 0.0f) : TEModel_AnimPosLocal(value) {}
    TEModelType GetType() const override { return TEMODEL_CONSTANT; }
    std::unique_ptr<VOLM::TENormal_Real> BuildTE(VOLM::TransformInterface& ti) const override;
};

// ---- scales ---------------------------------------------------------------------

// Scale factors along the axes of an orientation.
class TEModel_Scl : public TEModel<oxa::Vector3> {
public:
    TEModel_Scl(const oxa::Vector3& value, const oxa::Quaternion& orientation)
        : TEModel(value), m_Orientation(orientation)
    {
    }
    const oxa::Quaternion& GetOrientation() const { return m_Orientation; }
    void SetOrientation(const oxa::Quaternion& orientation) { m_Orientation = orientation; }
    virtual std::unique_ptr<TENormal_Scale> BuildTE(VOLM::TransformInterface& ti) const = 0;

protected:
    // Turns the axes that the factors apply to, not the bone. Factors (2, 1, 1) with the identity
    // double lengths along x; with a quarter turn about z the same factors double them along y.
    oxa::Quaternion m_Orientation;
};

class TEModel_ConstScl : public TEModel_Scl {
public:
    // The neutral scale is 1 on each axis, unlike the zero defaults of positions and angles: a
    // factor of 0 would flatten the bone along that axis.
    explicit TEModel_ConstScl(const oxa::Vector3& value = oxa::Vector3(1.0f, 1.0f, 1.0f),
                              const oxa::Quaternion& orientation = oxa::Quaternion(0.0f, 0.0f, 0.0f, 1.0f))
        : TEModel_Scl(value, orientation)
    {
    }
    TEModelType GetType() const override { return TEMODEL_CONSTANT; }
    std::unique_ptr<TENormal_Scale> BuildTE(VOLM::TransformInterface& ti) const override;
    void Serialize(oxa::Serializer& s) override;
};

// Factors and orientation have a track name each, so this class keeps two names of its own instead
// of deriving from TrackNamed; code that finds track names through that base does not see scales.
class TEModel_AnimScl : public TEModel_Scl {
public:
    // Each name follows the value it animates: factors, their track, orientation, its track.
    explicit TEModel_AnimScl(const oxa::Vector3& value = oxa::Vector3(1.0f, 1.0f, 1.0f),
                             const oxa::BasicString& valueName = oxa::BasicString(),
                             const oxa::Quaternion& orientation = oxa::Quaternion(0.0f, 0.0f, 0.0f, 1.0f),
                             const oxa::BasicString& orientationName = oxa::BasicString())
        : TEModel_Scl(value, orientation), m_ValueName(valueName), m_OrientationName(orientationName)
    {
    }
    TEModelType GetType() const override { return TEMODEL_ANIMATED; }
    // Neither name has a setter, unlike TrackNamed: they come from the constructor or from inside
    // the class, as when Serialize reads.
    const oxa::BasicString& GetValueName() const { return m_ValueName; }
    const oxa::BasicString& GetOrientationName() const { return m_OrientationName; }
    std::unique_ptr<TENormal_Scale> BuildTE(VOLM::TransformInterface& ti) const override;
    void Serialize(oxa::Serializer& s) override;

private:
    oxa::BasicString m_ValueName;
    oxa::BasicString m_OrientationName;
};

} // namespace VOLMActor
