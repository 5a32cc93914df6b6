/*
 * These tests drive the manager through its whole life: counted starts and shutdowns, creating and
 * destroying forces and systems by class identifier, linking the two, and updating them all.
 * ManagerFixture has already started the engine once and registered the test classes, so a test
 * begins at a start count of 1. Order of calls is checked through the shared log, which the tests
 * clear just before the step they examine.
 */
#include "ManagerFixture.h"

#include <selk/ParameterListManager.h>
#include <selk/ResourceParameterizedFactory.h>

#include <base/ErrorManager.h>

#include <string>
#include <vector>

namespace selk_test {
namespace {

using Calls = std::vector<std::string>;
using selk::ParticleSystemManager;

TEST_F(ManagerFixture, OnlyTheLastShutdownTearsTheEngineDown)
{
    // Kept for comparison after the restart below, which must find the same category again.
    const uint32_t category = selk::gs_selkErrorCategory;
    EXPECT_NE(category, 0u);
    // Together with the fixture's start this makes two, so the first shutdown just lowers the
    // count and the instance, the factory and the registered classes stay.
    ParticleSystemManager::Initialize();
    EXPECT_EQ(ParticleSystemManager::GetInitCount(), 2);
    ParticleSystemManager::Shutdown();
    EXPECT_NE(ParticleSystemManager::GetInstance(), nullptr);
    EXPECT_TRUE(selk::ResourceParameterizedFactory::IsRegistered(TestForce::kClassID));
    EXPECT_TRUE(selk::RendererFactory::Exists());

    // The count reaches 0 here and everything goes, including the test classes' registrations,
    // although Unregister was not called for them.
    ParticleSystemManager::Shutdown();
    EXPECT_EQ(ParticleSystemManager::GetInstance(), nullptr);
    EXPECT_FALSE(selk::RendererFactory::Exists());
    EXPECT_FALSE(selk::ParameterListManager::Exists());
    EXPECT_EQ(selk::ResourceParameterizedFactory::GetNumberOfResourceInfos(), 0u);

    // A shutdown too many changes nothing: the next start works.
    ParticleSystemManager::Shutdown();
    EXPECT_EQ(ParticleSystemManager::GetInitCount(), 0);
    ParticleSystemManager::Initialize();
    EXPECT_NE(ParticleSystemManager::GetInstance(), nullptr);
    EXPECT_EQ(selk::gs_selkErrorCategory, category);
}

TEST_F(ManagerFixture, ObjectsAreCreatedOnlyAsTheirRegisteredType)
{
    // Both identifiers are registered, but for the other kind of object; a match on the identifier
    // alone is not enough. The failed calls must also leave nothing in the manager's lists.
    EXPECT_EQ(Manager().CreateForce(TestSystem::kClassID), nullptr);
    EXPECT_EQ(Manager().CreateParticleSystem(TestForce::kClassID), nullptr);
    EXPECT_EQ(Manager().CreateForce(0x99999999), nullptr);
    EXPECT_TRUE(Manager().GetForces().empty());
    EXPECT_TRUE(Manager().GetParticleSystems().empty());

    selk::Force* force = Manager().CreateForce(TestForce::kClassID);
    ASSERT_NE(force, nullptr);
    EXPECT_EQ(static_cast<TestForce*>(force)->m_Strength, 2.0f);
    force->Start();
    EXPECT_EQ(Manager().GetForces().size(), 1u);

    selk::ParticleSystem* system = Manager().CreateParticleSystem(TestSystem::kClassID);
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->IsInitialized());
    // The cast succeeds because the renderer came from the fixture's CreateRenderer, registered
    // for the sprite type.
    ASSERT_NE(dynamic_cast<RecordingRenderer*>(system->GetRenderer()), nullptr);
    EXPECT_EQ(Manager().GetParticleSystems().size(), 1u);
}

TEST_F(ManagerFixture, ASystemWhoseRendererIsUnknownIsKeptWithoutOne)
{
    // With the sprite type gone the factory has nothing to create, yet the system must still
    // initialise, start and update with a null renderer.
    selk::RendererFactory::GetInstance().UnRegisterRendererType(selk::RendererTypeSprite);
    selk::ParticleSystem* system = Manager().CreateParticleSystem(TestSystem::kClassID);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->GetRenderer(), nullptr);
    EXPECT_TRUE(system->Initialize());
    system->Start();
    EXPECT_TRUE(system->Update(0.1f));
}

TEST_F(ManagerFixture, DestroyingTwiceOrSomethingElseChangesNothing)
{
    selk::ParticleSystem* system = Manager().CreateParticleSystem(TestSystem::kClassID);
    selk::Force* force = Manager().CreateForce(TestForce::kClassID);
    Manager().DestroyParticleSystem(system);
    // The system has already left the manager's list, so the same pointer must match nothing this
    // time.
    Manager().DestroyParticleSystem(system);
    Manager().DestroyForce(force);
    Manager().DestroyForce(force);
    // This force lives on the stack and was not created by the manager. Deleting it would be an
    // error, so it has to be ignored as not listed.
    TestForce elsewhere;
    Manager().DestroyForce(&elsewhere);
    EXPECT_TRUE(Manager().GetForces().empty());
    EXPECT_TRUE(Manager().GetParticleSystems().empty());
}

TEST_F(ManagerFixture, ForcesAreAppliedAndRemovedThroughTheManager)
{
    selk::ParticleSystem* system = Manager().CreateParticleSystem(TestSystem::kClassID);
    selk::Force* force = Manager().CreateForce(TestForce::kClassID);
    EXPECT_TRUE(Manager().ApplyForce(force, system));
    // A force is applied to a system once; the repeat is refused until RemoveForce takes the first
    // applier out.
    EXPECT_FALSE(Manager().ApplyForce(force, system));
    Manager().RemoveForce(force, system);
    EXPECT_TRUE(system->GetForceAppliers().empty());
    EXPECT_TRUE(Manager().ApplyForce(force, system));
    // Destroying the force takes its applier out of the system.
    Manager().DestroyForce(force);
    EXPECT_TRUE(system->GetForceAppliers().empty());
}

TEST_F(ManagerFixture, ForcesAreUpdatedBeforeSystems)
{
    selk::ParticleSystem* first = Manager().CreateParticleSystem(TestSystem::kClassID);
    Manager().CreateParticleSystem(TestSystem::kClassID);
    Manager().CreateForce(TestForce::kClassID)->SetInstanceName("wind");
    Manager().CreateForce(TestForce::kClassID)->SetInstanceName("gravity");
    Manager().InitializeAllParticleSystems();
    EXPECT_TRUE(first->IsInitialized());
    Manager().StartAllParticleSystems();
    Manager().StartAllForces();
    for (selk::Force* force : Manager().GetForces())
        EXPECT_TRUE(force->IsStarted());
    SharedLog()->clear();
    Manager().UpdateAll(0.016f);
    Calls updates;
    for (const std::string& call : *SharedLog()) {
        // rfind with position 0 matches at the start of the text alone, so it is a prefix test
        // that keeps the force's name. Other log entries are left out.
        if (call.rfind("force update", 0) == 0 || call == "BeginUpdate")
            updates.push_back(call);
    }
    // The forces follow their order of creation, and both come before the first of the two systems
    // begins its update.
    EXPECT_EQ(updates, (Calls{"force update wind", "force update gravity", "BeginUpdate", "BeginUpdate"}));

    Manager().StopAllForces();
    Manager().StopAllParticleSystems();
    EXPECT_FALSE(first->IsStarted());
    for (selk::Force* force : Manager().GetForces())
        EXPECT_FALSE(force->IsStarted());
}

TEST_F(ManagerFixture, TheLastShutdownReleasesRenderersThenForcesThenSystems)
{
    selk::ParticleSystem* system = Manager().CreateParticleSystem(TestSystem::kClassID);
    selk::Force* force = Manager().CreateForce(TestForce::kClassID);
    ASSERT_TRUE(system->Initialize());
    Manager().ApplyForce(force, system);
    SharedLog()->clear();
    TestSystem::Unregister();
    TestForce::Unregister();
    ParticleSystemManager::Shutdown();
    // The applier entries come from the force's destruction, which reaches into the system to take
    // its applier out; the system therefore has to outlive the force.
    EXPECT_EQ(*SharedLog(), (Calls{"renderers unregistered", "applier shutdown", "applier deleted", "Shutdown",
                                   "Deleted"}));
}

} // namespace
} // namespace selk_test
