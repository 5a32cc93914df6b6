/*
 * Creates the forces of a particle system, either from a serialized record or as copies of
 * existing forces. ReadForce chooses the class by the record's kind and reads the fields in their
 * stored order, with ReadPlacement turning position and angles into a matrix. CloneForce asks the
 * manager for a force of the same class and carries the settings over. Both return a force that
 * the caller must see handed back to the manager, or null if the manager made none.
 */
#include "particles/ParticleForces.h"

#include "resource/SerializedFields.h"

#include <selk/ParticleSystemManager.h>
#include <selk_forcelib/FFriction.h>
#include <selk_forcelib/FGravityV3.h>
#include <selk_forcelib/FOrbital.h>
#include <selk_forcelib/FRayRepulsor.h>
#include <selk_forcelib/FWind.h>

#include <base/Exception.h>
#include <base/MathUtil.h>
#include <base/Serializer.h>

#include <memory>

namespace tavik {

namespace {

oxa::Vector3 ReadVector(oxa::Serializer& serializer)
{
    oxa::Vector3 v(0.0f, 0.0f, 0.0f);
    serializer.Begin();
    serializer.Serialize(v.x);
    serializer.Serialize(v.y);
    serializer.Serialize(v.z);
    serializer.End();
    return v;
}

// Hands a force back to the manager unless released.
struct ForceDestroyer {
    // Borrowed, so the manager must outlive any guard that still holds a force.
    selk::ParticleSystemManager* manager;
    void operator()(selk::Force* force) const { manager->DestroyForce(force); }
};
using ForceGuard = std::unique_ptr<selk::Force, ForceDestroyer>;

// The guard owns the new force, and the typed pointer returned is only a view of it, null if the
// manager made none. The cast relies on the manager creating a T for T::ClassID.
template <class T>
T* MakeForce(selk::ParticleSystemManager& manager, ForceGuard& guard)
{
    guard.reset(manager.CreateForce(T::ClassID));
    return static_cast<T*>(guard.get());
}

} // namespace

// Takes angles in degrees, so 180 becomes pi radians. The order of the factors is part of the
// result, because rotations about different axes don't commute; with all angles zero only the
// translation is left.
oxa::Matrix44 PlacementMatrix(const oxa::Vector3& position, const oxa::Vector3& degrees)
{
    oxa::Matrix44 y, x, z, t;
    y.SetRotationY(degrees.y * oxa::MATH_DEGREES_TO_RADIANS);
    x.SetRotationX(degrees.x * oxa::MATH_DEGREES_TO_RADIANS);
    z.SetRotationZ(degrees.z * oxa::MATH_DEGREES_TO_RADIANS);
    t.SetTranslation(position);
    return t * z * x * y;
}

oxa::Matrix44 ReadPlacement(oxa::Serializer& serializer)
{
    // The two reads need statements of their own. Written as arguments of one call, they could run
    // in either order, and position and rotation could change places.
    const oxa::Vector3 position = ReadVector(serializer);
    const oxa::Vector3 rotation = ReadVector(serializer);
    return PlacementMatrix(position, rotation);
}

selk::Force* ReadForce(oxa::Serializer& serializer, uint32_t kind, selk::ParticleSystemManager& manager)
{
    // Tested before anything is read or created, which leaves the default case below to kind 4
    // alone.
    if (kind < 1 || kind > 4)
        throw oxa::Exception("A particle system names an unknown kind of force.");
    oxa::BasicString name;
    SerializeScrambledBlock(serializer, name);
    // If a read below throws, the guard gives the unfinished force back to the manager.
    ForceGuard guard(nullptr, ForceDestroyer{&manager});
    switch (kind) {
    case 1: {
        auto* wind = MakeForce<selk_forcelib::FWind>(manager, guard);
        // The fields are read even when no force was made, and only the setters are skipped.
        // Otherwise the stream would stand in the middle of this record when the next one is read.
        const oxa::Matrix44 placement = ReadPlacement(serializer);
        float maxForce = 0.0f, radius = 0.0f;
        serializer.Serialize(maxForce);
        serializer.Serialize(radius);
        if (wind) {
            wind->SetLocalMatrix(placement);
            wind->SetMaxForce(maxForce);
            wind->SetRadius(radius);
        }
        break;
    }
    case 2: {
        auto* orbital = MakeForce<selk_forcelib::FOrbital>(manager, guard);
        const oxa::Matrix44 placement = ReadPlacement(serializer);
        uint32_t id = 0;
        float first = 0.0f, second = 0.0f, third = 0.0f;
        serializer.Serialize(id);
        serializer.Serialize(first);
        serializer.Serialize(second);
        serializer.Serialize(third);
        if (orbital) {
            orbital->SetLocalMatrix(placement);
            orbital->SetID(id);
            orbital->SetOrbitalTargetSpeedAdjust(first);
            orbital->SetRadialTargetSpeedAdjust(second);
            orbital->SetSafetyBandSize(third);
        }
        break;
    }
    // Friction acts without a place, so its record is a single number; a ReadPlacement here would
    // consume six floats that belong to what follows.
    case 3: {
        auto* friction = MakeForce<selk_forcelib::FFriction>(manager, guard);
        float value = 0.0f;
        serializer.Serialize(value);
        if (friction)
            friction->SetFriction(value);
        break;
    }
    default: {
        auto* repulsor = MakeForce<selk_forcelib::FRayRepulsor>(manager, guard);
        const oxa::Matrix44 placement = ReadPlacement(serializer);
        float strength = 0.0f, radius = 0.0f, distance = 0.0f;
        serializer.Serialize(strength);
        serializer.Serialize(radius);
        serializer.Serialize(distance);
        if (repulsor) {
            repulsor->SetLocalMatrix(placement);
            repulsor->SetStrength(strength);
            repulsor->SetRadius(radius);
            repulsor->SetMaxDistance(distance);
        }
        break;
    }
    }
    // The name stands first in the record but is applied here, once for all kinds.
    if (guard)
        guard->SetInstanceName(name.c_str());
    // Passes ownership to the caller; from here on the guard no longer destroys the force.
    return guard.release();
}

// The copy is made from the source's class ID, and the static casts below rest on both objects
// being of that same class.
selk::Force* CloneForce(const selk::Force& source, selk::ParticleSystemManager& manager)
{
    selk::Force* copy = manager.CreateForce(source.GetClassID());
    if (!copy)
        return nullptr;
    copy->OnClone(&source);
    // The matrix is copied for every class derived from PlacedForce, so the cases below deal only
    // with the settings particular to their class.
    if (const auto* placed = dynamic_cast<const selk_forcelib::PlacedForce*>(&source)) {
        oxa::Matrix44 local;
        placed->GetLocalMatrix(local);
        static_cast<selk_forcelib::PlacedForce*>(copy)->SetLocalMatrix(local);
    }
    switch (source.GetClassID()) {
    case selk_forcelib::FWind::ClassID: {
        const auto& from = static_cast<const selk_forcelib::FWind&>(source);
        auto* to = static_cast<selk_forcelib::FWind*>(copy);
        to->SetMaxForce(from.GetMaxForce());
        to->SetRadius(from.GetRadius());
        break;
    }
    case selk_forcelib::FOrbital::ClassID: {
        const auto& from = static_cast<const selk_forcelib::FOrbital&>(source);
        auto* to = static_cast<selk_forcelib::FOrbital*>(copy);
        to->SetID(from.GetID());
        to->SetOrbitalTargetSpeedAdjust(from.GetOrbitalTargetSpeedAdjust());
        to->SetRadialTargetSpeedAdjust(from.GetRadialTargetSpeedAdjust());
        to->SetSafetyBandSize(from.GetSafetyBandSize());
        break;
    }
    case selk_forcelib::FFriction::ClassID:
        static_cast<selk_forcelib::FFriction*>(copy)->SetFriction(
            static_cast<const selk_forcelib::FFriction&>(source).GetFriction());
        break;
    case selk_forcelib::FRayRepulsor::ClassID: {
        const auto& from = static_cast<const selk_forcelib::FRayRepulsor&>(source);
        auto* to = static_cast<selk_forcelib::FRayRepulsor*>(copy);
        to->SetStrength(from.GetStrength());
        to->SetRadius(from.GetRadius());
        to->SetMaxDistance(from.GetMaxDistance());
        break;
    }
    case selk_forcelib::FGravityV3::ClassID:
        // The const_cast is there only so that GetGravity can be called on the const source.
        // ReadForce makes no force of this class, but one created elsewhere can still be cloned.
        static_cast<selk_forcelib::FGravityV3*>(copy)->SetGravity(
            const_cast<selk_forcelib::FGravityV3&>(static_cast<const selk_forcelib::FGravityV3&>(source)).GetGravity());
        break;
    // A class not listed keeps what OnClone and the matrix step gave it, so a new force class with
    // settings of its own needs a case here.
    default:
        break;
    }
    return copy;
}

} // namespace tavik
