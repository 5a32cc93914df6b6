#pragma once

#include <ozm_tavik/PSPositional.h>

#include <base/Matrix44.h>
#include <base/Vector3.h>

#include <cstdint>

namespace oxa {
class Serializer;
} // namespace oxa

namespace selk {
class Force;
class ParticleSystemManager;
} // namespace selk

namespace tavik {

// Reads a Begin position End, Begin rotation End pair into a placement.
oxa::Matrix44 ReadPlacement(oxa::Serializer& serializer);

// The force of a record of `kind` (1 wind, 2 orbital, 3 friction, 4 ray
// repulsor), created by the manager with its instance name and settings.
// Null when the manager cannot make it; an unknown kind, or a record cut
// short, raises the serialiser's exception, the force made so far destroyed.
selk::Force* ReadForce(oxa::Serializer& serializer, uint32_t kind, selk::ParticleSystemManager& manager);

// A new force of the class of `source` with its name, running flag and
// settings; null when the manager cannot make it.
selk::Force* CloneForce(const selk::Force& source, selk::ParticleSystemManager& manager);

} // namespace tavik
