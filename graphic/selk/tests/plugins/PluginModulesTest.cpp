// The engine's own plug-in libraries loaded as modules by a program that
// links the engine alone: the modules find the engine in the program.

#include <selk/Force.h>
#include <selk/Libraries.h>
#include <selk/ParticleSystem.h>
#include <selk/ParticleSystemManager.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PluginModulesTest, TheLoaderAdmitsThePluginsAndTheirClassesAreMadeByIdentifier)
{
    selk::ParticleSystemManager::Initialize();
    selk::LoadLibraries(2, SELK_PLUGINS);
    ASSERT_EQ(selk::GetNumberOfLibraries(), 1u);
    char name[8] = {};
    selk::GetLibraryName(0, name, sizeof(name));
    EXPECT_STREQ(name, "Selk");

    selk::ParticleSystemManager& manager = *selk::ParticleSystemManager::GetInstance();
    selk::Force* gravity = manager.CreateForce(0x45700630);
    ASSERT_NE(gravity, nullptr);
    EXPECT_EQ(gravity->GetClassID(), 0x45700630u);
    manager.DestroyForce(gravity);

    // The last shutdown shuts the modules down and unloads them.
    selk::ParticleSystemManager::Shutdown();
    EXPECT_EQ(selk::GetNumberOfLibraries(), 0u);
}

} // namespace
