/*
 * Checks the particle system commands that scripts may call, along with a few functions they may
 * not. Only registration is tested: the fixture fills a new command manager, and no particle
 * system is created or run.
 */
#include <ozm_aisdk/Command.h>
#include "CommandRegistrationFixture.h"

namespace {

using ParticleCommandsRegistrationTest = ai_test::CommandRegistrationTest;

TEST_F(ParticleCommandsRegistrationTest, ParticleCommandsAreRegisteredWithTheirArguments)
{
    // Related commands need not match in count: PSPositionalAttachToParent takes 2 but
    // PSPositionalDetachFromParent only 1, and PSPositionalSetGlobalPosition takes 7. A new
    // parameter on one of these functions must be matched here.
    ExpectRegistered({
        {"ParticleSystemStart", 1},
        {"ParticleSystemStop", 1},
        {"ParticleSystemEmit", 2},
        {"ParticleSystemEnableManagement", 2},
        {"ParticleSystemSetGenerationRate", 2},
        {"ParticleSystemSetTargetPartCount", 2},
        {"ParticleSystemLoadState", 1},
        {"ParticleSystemLoadStateFromName", 2},
        {"ParticleSystemSaveState", 1},
        {"PSRendererSetReferenceGeometry", 2},
        {"PSRendererGeometrySetGeometry", 3},
        {"PSRendererSetBlendMode", 3},
        {"PSRendererSpriteSetBlendAlpha", 2},
        {"PSPositionalAttachToParent", 2},
        {"PSPositionalDetachFromParent", 1},
        {"PSPositionalSetGlobalPosition", 7},
        {"PSOrbitalSolverSetSpeed", 3},
        {"PSShapeEmitterSetEmissionSpeed", 3},
        {"PSForceStart", 1},
        {"PSForceStop", 1},
        {"PSFFrictionSetFriction", 2},
        {"PSFWindSetMaxForce", 2},
        {"PSFWindSetRadius", 2},
        {"PSEnableOrbitalForce", 3},
    });
    // Functions that scripts do not call have no command.
    ExpectNoCommand({"ParticleSystemReset", "ParticleSystemLoadDynamicLayer", "PSOrbitalSolverSetRadius",
                     "PSFRayRepulsorSetStrength"});
}

} // namespace
