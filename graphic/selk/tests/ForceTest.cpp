/*
 * Checks the links between a force, its appliers and the particle systems they act on.
 * ApplyToParticleSystem makes one applier per system, listed by both the force and the system, so
 * removal, shutdown or destruction on one side has to show on the other. The tests read both lists
 * and count the entries that calls leave in SharedLog. The last ones cover the running flag,
 * cloning and the node.
 */
#include "TestForce.h"

#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace selk_test {
namespace {

using Calls = std::vector<std::string>;

// A copy would share the applier list and destroy the appliers twice.
static_assert(!std::is_copy_constructible_v<TestForce> && !std::is_copy_assignable_v<TestForce>);

class ForceTest : public ::testing::Test {
protected:
    // The log is shared between tests, so it is emptied before and after each; otherwise the
    // counts would include calls from an earlier test.
    void SetUp() override { SharedLog()->clear(); }
    void TearDown() override { SharedLog()->clear(); }

    // The system is returned uninitialised, which lets a test choose whether the force is applied
    // before or after Initialize.
    static std::unique_ptr<TestSystem> MakeSystem()
    {
        auto system = std::make_unique<TestSystem>(SharedLog());
        system->withOldPositions = false;
        return system;
    }
    // Whole entries are compared, so a longer entry that merely contains the text does not count.
    static size_t Count(const std::string& call)
    {
        size_t count = 0;
        for (const std::string& entry : *SharedLog())
            count += entry == call;
        return count;
    }

    // As a fixture member the force outlives the locals of a test body, so systems made there are
    // destroyed before it.
    TestForce force;
};

TEST_F(ForceTest, AForceIsAppliedOncePerSystem)
{
    auto first = MakeSystem();
    auto second = MakeSystem();
    EXPECT_TRUE(force.ApplyToParticleSystem(first.get()));
    // The repeat is refused and adds no applier: the first system lists one, and the force two,
    // one for each system.
    EXPECT_FALSE(force.ApplyToParticleSystem(first.get()));
    EXPECT_TRUE(force.ApplyToParticleSystem(second.get()));
    EXPECT_EQ(first->GetForceAppliers().size(), 1u);
    EXPECT_EQ(force.GetAppliers().size(), 2u);
    oxa::Vector<selk::Force*> forces;
    first->GetForceList(forces);
    ASSERT_EQ(forces.size(), 1u);
    EXPECT_EQ(forces[0], &force);

    // Removing it from one system leaves the other one's applier working.
    force.RemoveFromParticleSystem(first.get());
    EXPECT_TRUE(first->GetForceAppliers().empty());
    EXPECT_FALSE(force.HasForceApplier(first.get()));
    ASSERT_TRUE(second->Initialize());
    second->Start();
    second->GenerateNewParticles(1);
    second->Update(0.1f);
    EXPECT_EQ(Count("applier apply 0"), 1u);
    force.RemoveFromParticleSystem(first.get()); // not applied: no change
    EXPECT_EQ(force.GetAppliers().size(), 1u);
    force.Shutdown();
}

TEST_F(ForceTest, AppliersInitialiseAtOnceOrWithTheirSystem)
{
    auto later = MakeSystem();
    force.ApplyToParticleSystem(later.get());
    // The applier exists but waits for its system, whose Initialize raises the count to 1.
    EXPECT_EQ(Count("applier init"), 0u);
    ASSERT_TRUE(later->Initialize());
    EXPECT_EQ(Count("applier init"), 1u);

    auto running = MakeSystem();
    ASSERT_TRUE(running->Initialize());
    force.ApplyToParticleSystem(running.get());
    // The count runs over the whole test: one entry from the first system and one from this one,
    // already initialised when the force was applied.
    EXPECT_EQ(Count("applier init"), 2u);

    // An applier that fails on an initialised system is destroyed at once.
    auto refusing = MakeSystem();
    ASSERT_TRUE(refusing->Initialize());
    force.failInitialize = true;
    EXPECT_FALSE(force.ApplyToParticleSystem(refusing.get()));
    EXPECT_TRUE(refusing->GetForceAppliers().empty());
    // Only the refused applier is gone; the two made before it stay until the force shuts down.
    EXPECT_EQ(Count("applier deleted"), 1u);
    force.Shutdown();
}

TEST_F(ForceTest, ASystemThatShutsDownFirstUnlinksItsAppliers)
{
    auto system = MakeSystem();
    ASSERT_TRUE(system->Initialize());
    force.ApplyToParticleSystem(system.get());
    system->Shutdown();
    EXPECT_EQ(Count("applier shutdown"), 1u);
    // The force still owns the applier, but its system pointer is now null, so a search by system
    // no longer finds it.
    EXPECT_EQ(force.GetAppliers().size(), 1u);
    EXPECT_EQ(force.GetAppliers().front()->GetRelatedPartSys(), nullptr);
    EXPECT_FALSE(force.HasForceApplier(system.get()));
    // The stale applier goes with the force, touching no system.
    system.reset();
    // The system has been freed by now, so an applier that still pointed to it would reach into
    // dead memory.
    force.Shutdown();
    EXPECT_EQ(Count("applier deleted"), 1u);
    EXPECT_TRUE(force.GetAppliers().empty());
}

TEST_F(ForceTest, DestroyingAForceTakesItsAppliersOutOfTheirSystems)
{
    auto system = MakeSystem();
    // Created with new because Destroy ends its life; the pointer is not used after that call,
    // while the system lives on to be checked.
    auto* doomed = new TestForce();
    doomed->ApplyToParticleSystem(system.get());
    doomed->Destroy();
    EXPECT_TRUE(system->GetForceAppliers().empty());
    EXPECT_EQ(Count("applier deleted"), 1u);
}

TEST_F(ForceTest, UpdateReportsTheRunningFlag)
{
    float step = 0.1f;
    EXPECT_FALSE(force.Update(step));
    force.Start();
    EXPECT_TRUE(force.Update(step));
    EXPECT_TRUE(force.IsStarted());
    // Initialize clears the running flag, so a force has to be started after it, not before.
    force.Initialize();
    EXPECT_FALSE(force.Update(step));
    force.Start();
    force.Stop();
    EXPECT_FALSE(force.IsStarted());
}

TEST_F(ForceTest, OnCloneCopiesTheFlagAndTheName)
{
    force.Start();
    force.SetInstanceName("wind");
    TestForce clone;
    clone.OnClone(&force);
    EXPECT_TRUE(clone.IsStarted());
    EXPECT_STREQ(clone.GetInstanceName(), "wind");
    // This compares the pointers, not the text: the clone has to hold its own copy of the name.
    EXPECT_NE(clone.GetInstanceName(), force.GetInstanceName());
    EXPECT_STREQ(clone.GetClassName(), "selk::Force");
}

TEST_F(ForceTest, AForceWithoutPositionKeepsNoNode)
{
    EXPECT_EQ(force.GetNode(), nullptr);
    oxa::RefPtr<selk::Node> held(new selk::DefaultNode());
    force.SetNode(held.Get());
    // The count stays at the test's own reference, so the force has not taken hold of the node.
    EXPECT_EQ(held->GetRefCount(), 1);
    EXPECT_EQ(force.GetNode(), nullptr);
}

} // namespace
} // namespace selk_test
