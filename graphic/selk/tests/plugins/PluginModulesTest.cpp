// The engine's own plug-in libraries loaded as modules by a program that
// links the engine alone: the modules find the engine in the program.

#include <selk/Force.h>
#include <selk/Libraries.h>
#include <selk/ParticleSystem.h>
#include <selk/ParticleSystemManager.h>

#include <gtest/gtest.h>
#include <test_support/BuildPaths.h>

#include <string>

namespace {

TEST(PluginModulesTest, TheLoaderAdmitsThePluginsAndTheirClassesAreMadeByIdentifier)
{
    selk::ParticleSystemManager::Initialize();
    selk::LoadLibraries(2, test_support::BuildPath("SELK_PLUGINS"));
    ASSERT_EQ(selk::GetNumberOfLibraries(), 2u);
    for (uint32_t i = 0; i < 2; ++i) {
        char name[8] = {};
        selk::GetLibraryName(i, name, sizeof(name));
        EXPECT_STREQ(name, "Selk");
    }

    selk::ParticleSystemManager& manager = *selk::ParticleSystemManager::GetInstance();
    selk::Force* gravity = manager.CreateForce(0x45700630);
    ASSERT_NE(gravity, nullptr);
    EXPECT_EQ(gravity->GetClassID(), 0x45700630u);
    selk::ParticleSystem* sprites = manager.CreateParticleSystem(0x45700835);
    ASSERT_NE(sprites, nullptr);
    EXPECT_EQ(sprites->GetClassID(), 0x45700835u);
    sprites->SetMaxPartCount(4);
    ASSERT_TRUE(sprites->Initialize());
    EXPECT_TRUE(manager.ApplyForce(gravity, sprites));
    sprites->Start();
    sprites->EmitParticles(4);
    EXPECT_TRUE(sprites->Update(0.1f));
    EXPECT_EQ(sprites->GetCurPartCount(), 4u);
    manager.DestroyParticleSystem(sprites);
    manager.DestroyForce(gravity);

    // The last shutdown shuts the modules down and unloads them.
    selk::ParticleSystemManager::Shutdown();
    EXPECT_EQ(selk::GetNumberOfLibraries(), 0u);
}

} // namespace
