#include <ozm_aisdk/Command.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/Init.h>

#include <gtest/gtest.h>

namespace {

class ParticleCommandsRegistrationTest : public testing::Test {
protected:
    void SetUp() override { ai::CommandManager::DestroySingletonInstance(); }
    void TearDown() override { ai::CommandManager::DestroySingletonInstance(); }
};

TEST_F(ParticleCommandsRegistrationTest, ParticleCommandsAreRegisteredWithTheirArguments)
{
    ai::RegisterCommandsAll();
    struct Case {
        const char* name;
        uint32_t arguments;
    };
    const Case cases[] = {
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
    };
    for (const Case& c : cases) {
        const ai::Command* command = ai::CommandManager::Find(c.name);
        ASSERT_NE(nullptr, command) << c.name;
        EXPECT_EQ(c.arguments, command->m_ArgumentCount) << c.name;
    }
    // Functions that scripts do not call have no command.
    for (const char* name : {"ParticleSystemReset", "ParticleSystemLoadDynamicLayer", "PSOrbitalSolverSetRadius",
                             "PSFRayRepulsorSetStrength"})
        EXPECT_EQ(nullptr, ai::CommandManager::Find(name)) << name;
}

} // namespace
