#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <selk/DeathList.h>
#include <selk/SLife.h>

#include <base/ContainerAllocator.h>
#include <base/Matrix44.h>
#include <base/Plane.h>
#include <base/Vector3.h>

#include <cstdint>

namespace nevra {
class Node;
}

namespace ozm_base {
class Class;
}

namespace tavik {
class Resource;
}

namespace ai {

// The framework's particle systems, their renderers, emitters and forces
// reached by handle. Each function casts the handle to the class it needs
// (a system is a tavik::ParticleSystemBase), so a missing resource or one of
// another class raises the handle's error before anything changes. The
// functions of the generic kinds accept the generic sprite system, then the
// generic geometry system, and raise the cast error naming the geometry
// kind for any other resource. A particle index at or past the system's
// maximum count is refused with a warning: nothing changes, and getters
// answer 0 or the zero vector.

// The stages of a particle's life, as the life solver numbers them.
struct ConstPaticuleLifeStage {
    static constexpr uint32_t Birth = 0;
    static constexpr uint32_t Growth = 1;
    static constexpr uint32_t Life = 2;
    static constexpr uint32_t Kill = 3;
    static constexpr uint32_t Dying = 4;
    static constexpr uint32_t Death = 5;
};

// One level: the particle's index and its position.
using ParticleSignal = selk::IDeathList::DeathSignal;
// One level: the particle's index.
using ParticleIndexSignal = selk::SLife::IndexSignal;

const ozm_base::Class* ParticleSystemClass();
const ozm_base::Class* PSEmitterClass();
const ozm_base::Class* PSForceClass();

// Running the system.
void ParticleSystemStart(ResPtr& handle);
void ParticleSystemStop(ResPtr& handle);
void ParticleSystemReset(ResPtr& handle);
bool ParticleSystemIsRunning(ResPtr& handle);
// A new system resource of the same kind, layer and forces, named `name`;
// the caller owns it. Null when the system cannot be cloned.
tavik::Resource* ParticleSystemClone(ResPtr& handle, const char* name);
uint32_t ParticleSystemGetMaxPartCount(ResPtr& handle);
uint32_t ParticleSystemGetCurPartCount(ResPtr& handle);
// Emits that many particles now, up to the maximum.
void ParticleSystemEmit(ResPtr& handle, uint32_t count);
void ParticleSystemEnableManagement(ResPtr& handle, bool enable);
void ParticleSystemSetGenerationRate(ResPtr& handle, float rate);
void ParticleSystemSetTargetPartCount(ResPtr& handle, uint32_t count);
void ParticleSystemSetNeedDeathSignal(ResPtr& handle, bool need);

// The particle signals. A system not started yet is initialised first, so
// that the solvers that emit them exist; a system without death planes (the
// plane signal) or without a life time (the birth and life signals) has no
// such signal, which raises.
ParticleSignal& GetSignalDeathOfParticle(ResPtr& handle);
ParticleSignal& GetSignalParticleOnPlane(ResPtr& handle);
ParticleIndexSignal& GetSignalStartBirthTimeOfParticle(ResPtr& handle);
ParticleIndexSignal& GetSignalStartLifeTimeOfParticle(ResPtr& handle);

// Particles of the generic kinds; `unused` is never resolved.
oxa::Vector3 ParticleSystemGetParticlePosition(ResPtr& handle, ResPtr& unused, uint32_t index);
void ParticleSystemKillParticle(ResPtr& handle, uint32_t index);
// Left out of this frame's death signal.
void ParticleSystemKillParticleSilently(ResPtr& handle, uint32_t index);
bool ParticleSystemHasLifeTime(ResPtr& handle);
// A value of ConstPaticuleLifeStage; Death for a system without a life time.
uint32_t ParticleSystemGetLifeStage(ResPtr& handle, uint32_t index);
// Taken into account when the system is next initialised.
void ParticleSystemAddBouncePlane(ResPtr& handle, bool enabled, const oxa::Plane& plane, float factor);

// Colours of a generic sprite system (any other resource is left alone):
// both birth colours become the triple; HSV takes saturation and value in
// percent.
void ParticleSystemSetColorParamsRGB(ResPtr& handle, float red, float green, float blue);
void ParticleSystemSetColorParamsHSV(ResPtr& handle, float hue, float saturation, float value);
bool ParticleSystemIsColorHSV(ResPtr& handle);

// Dynamic layers of a generic geometry system: the layer of the current
// context's scene root that each particle's node hangs in, set per particle
// slot and applied by ParticleSystemLoadDynamicLayer. A system without the
// layers answers 0 and changes nothing.
uint32_t ParticleSystemGetDynamicLayer(ResPtr& handle, uint32_t index);
void ParticleSystemSetDynamicLayer(ResPtr& handle, uint32_t index, uint32_t layer);
void ParticleSystemLoadDynamicLayer(ResPtr& handle);

// State files, in "particles/" of the system's context folder. Loading a
// file that is not there does nothing; a name given by the logic stays in
// that folder (an absolute name or one climbing with ".." is refused).
// Saving, a designer's tool, writes below "/gamedata_ldt" the place the
// context has below "/global".
void ParticleSystemLoadState(ResPtr& handle);
void ParticleSystemLoadStateFromName(ResPtr& handle, const oxa::BasicString& name);
void ParticleSystemSaveState(ResPtr& handle);

// Renderers. Blend numbers count from 1 (the rendering engine's argument 0)
// to 15; a number outside that range changes nothing and warns. Resources
// other than the two renderers are left alone by the blend mode.
void PSRendererSetBlendMode(ResPtr& handle, int32_t source, int32_t destination);
// Alpha from 0 to 1, kept within that range.
void PSRendererSpriteSetBlendAlpha(ResPtr& handle, float alpha);
void PSRendererSetReferenceGeometry(ResPtr& handle, ResPtr& model);
// The geometry's node leaves its parent to stand for the particle.
void PSRendererGeometrySetGeometry(ResPtr& handle, uint32_t index, ResPtr& geometry);
void PSRendererGeometrySetGeometryNode(ResPtr& handle, uint32_t index, nevra::Node* node);
nevra::Node* PSRendererGeometryGetGeometryNode(ResPtr& handle, uint32_t index);
bool PSRendererGeometryIsParticlesChildOfRenderer(ResPtr& handle);

// Positionals: an emitter or a force placed by a matrix.
void PSPositionalAttachToParent(ResPtr& handle, ResPtr& parent);
void PSPositionalAttachToNode(ResPtr& handle, nevra::Node* node);
void PSPositionalDetachFromParent(ResPtr& handle);
void PSPositionalSetGlobalMatrix(ResPtr& handle, const oxa::Matrix44& matrix);
void PSPositionalGetGlobalMatrix(ResPtr& handle, oxa::Matrix44& out);
// At (x, y, z), turned about Y by q, then about X by p, then about Z by r
// (degrees).
void PSPositionalSetGlobalPosition(ResPtr& handle, float x, float y, float z, float p, float q, float r);

// The emitter exists once its system is initialised; before, the speed
// is refused with a warning.
void PSShapeEmitterSetEmissionSpeed(ResPtr& handle, float low, float high);

// Forces.
void PSForceStart(ResPtr& handle);
void PSForceStop(ResPtr& handle);
void PSFFrictionSetFriction(ResPtr& handle, float friction);
float PSFFrictionGetFriction(ResPtr& handle);
void PSFWindSetMaxForce(ResPtr& handle, float force);
float PSFWindGetMaxForce(ResPtr& handle);
void PSFWindSetRadius(ResPtr& handle, float radius);
float PSFWindGetRadius(ResPtr& handle);
void PSFRayRepulsorSetStrength(ResPtr& handle, float strength);
float PSFRayRepulsorGetStrength(ResPtr& handle);
void PSFRayRepulsorSetRadius(ResPtr& handle, float radius);
float PSFRayRepulsorGetRadius(ResPtr& handle);

// The orbital solver of a system whose effects-engine class is one of the
// two generic systems; any other system, or one without the solver, is left
// alone.
void PSEnableOrbitalForce(ResPtr handle, uint32_t index, bool enable);
void PSOrbitalSolverSetSpeed(ResPtr handle, const float& low, const float& high);
void PSOrbitalSolverSetRadius(ResPtr handle, const float& low, const float& high);
void PSOrbitalSolverSetChangeOfOrbitTime(ResPtr handle, const float& low, const float& high);
void PSOrbitalSolverSetIsRotationAxisFixed(ResPtr handle, bool fixed);
void PSOrbitalSolverSetRotationAxis(ResPtr handle, const oxa::Vector3& axis);

} // namespace ai
