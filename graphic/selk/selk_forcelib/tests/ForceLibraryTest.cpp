/*
 * Checks the force library from outside: counted registration, creation by class identifier,
 * parameter lists, defaults, cloning and node handling. The registration tests go through the
 * library's process-wide class list, so the fixture drains the initialisation count after each
 * test. Tests of single forces build them on the stack and need no registration.
 */
#include "ManagerFixture.h"

#include <selk_forcelib/FAttractorV3.h>
#include <selk_forcelib/FFriction.h>
#include <selk_forcelib/FGravityV3.h>
#include <selk_forcelib/FOrbital.h>
#include <selk_forcelib/FRayRepulsor.h>
#include <selk_forcelib/FWind.h>
#include <selk_forcelib/ForceLibrary.h>

#include <selk/ParameterList.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

namespace selk_test {
namespace {

// Kept in the order of the library's class list, because the tests compare registrations by
// position. A force added there needs its identifier here, its name in the creation test and new
// counts of six.
constexpr uint32_t kForceIDs[] = {0x45700630, 0x45700644, 0x49C00180, 0x49C00184, 0x49C001BC, 0x49C001CB};

class ForceLibraryTest : public ManagerFixture {
protected:
    void TearDown() override
    {
        // The count outlives a test, even one that stopped at a failed assertion. Without this
        // loop the next test would start with the classes still registered. It runs before the
        // base fixture is torn down.
        while (selk_forcelib::GetLibraryInitCount() > 0)
            selk_forcelib::SelkShutdownLibrary();
        ManagerFixture::TearDown();
    }

    // Walks the whole factory table and keeps the identifiers of forces in table order, so the
    // result shows both what is registered and in which sequence.
    static std::vector<uint32_t> Registered()
    {
        std::vector<uint32_t> ids;
        for (uint32_t i = 0; i < selk::ResourceParameterizedFactory::GetNumberOfResourceInfos(); ++i) {
            selk::ResourceParameterizedFactory::Info info{};
            selk::ResourceParameterizedFactory::GetResourceInfo(i, info);
            // The fixture's own test force sits in the same table and must not count as one of the
            // library's.
            if (info.m_ResourceType == selk::ResourceTypeForce && info.m_ClassID != TestForce::kClassID)
                ids.push_back(info.m_ClassID);
        }
        return ids;
    }
};

TEST_F(ForceLibraryTest, InitialisationsAreCountedAndRegisterInOrder)
{
    selk_forcelib::SelkInitLibrary();
    selk_forcelib::SelkInitLibrary();
    // The second initialisation only raises the count: six entries, not twelve.
    EXPECT_EQ(Registered(), std::vector<uint32_t>(std::begin(kForceIDs), std::end(kForceIDs)));
    selk_forcelib::SelkShutdownLibrary();
    // One of two initialisations is still open, so the classes stay until the second shutdown.
    EXPECT_EQ(Registered().size(), 6u);
    selk_forcelib::SelkShutdownLibrary();
    EXPECT_TRUE(Registered().empty());
    // Once unregistered, an identifier that worked before yields null.
    EXPECT_EQ(Manager().CreateForce(0x45700630), nullptr);
}

TEST_F(ForceLibraryTest, ExtraShutdownsDoNotStopTheNextInitialisation)
{
    selk_forcelib::SelkShutdownLibrary();
    selk_forcelib::SelkShutdownLibrary();
    // The count stops at 0. Had it fallen to -2, the following initialisation would only bring it
    // to -1 and the classes might not register.
    EXPECT_EQ(selk_forcelib::GetLibraryInitCount(), 0);
    selk_forcelib::SelkInitLibrary();
    EXPECT_EQ(Registered().size(), 6u);
}

TEST_F(ForceLibraryTest, NameIsCutToTheBuffer)
{
    EXPECT_EQ(selk_forcelib::SelkGetLibraryVersion(), 2u);
    // The size includes the terminator: 3 leaves room for two letters, 5 is the exact fit for
    // four, and 1 holds the terminator alone.
    const struct {
        uint32_t size;
        const char* expected;
    } cases[] = {{1, ""}, {3, "Se"}, {5, "Selk"}, {16, "Selk"}};
    for (const auto& c : cases) {
        char buffer[16];
        // Filled with a visible letter, so that a missing terminator shows up as extra text in the
        // comparison.
        std::memset(buffer, 'x', sizeof(buffer));
        selk_forcelib::SelkGetLibraryName(buffer, c.size);
        EXPECT_STREQ(buffer, c.expected) << c.size;
    }
    char untouched = 'x';
    // With size 0 there is no room even for a terminator, so the byte must keep its value.
    selk_forcelib::SelkGetLibraryName(&untouched, 0);
    EXPECT_EQ(untouched, 'x');
}

TEST_F(ForceLibraryTest, ForcesAreMadeByClassIdentifier)
{
    selk_forcelib::SelkInitLibrary();
    const char* names[] = {"GravityV3", "AttractorV3", "FWind", "FFriction", "FOrbital", "FRayRepulsor"};
    // After the fixture's test force and test system.
    const uint32_t first = selk::ResourceParameterizedFactory::GetNumberOfResourceInfos() - 6;
    // The library's six entries are the last in the table, so entry first + i belongs to the
    // identifier and the name at index i.
    for (size_t i = 0; i < std::size(kForceIDs); ++i) {
        selk::ResourceParameterizedFactory::Info info{};
        selk::ResourceParameterizedFactory::GetResourceInfo(first + static_cast<uint32_t>(i), info);
        EXPECT_EQ(info.m_ResourceType, selk::ResourceTypeForce);
        EXPECT_EQ(info.m_ClassID, kForceIDs[i]);
        EXPECT_STREQ(info.m_EditionName, names[i]);
        selk::Force* force = Manager().CreateForce(kForceIDs[i]);
        ASSERT_NE(force, nullptr) << names[i];
        // The class name is the base class's for all six, so only the class identifier tells the
        // created forces apart.
        EXPECT_STREQ(force->GetClassName(), "selk::Force");
        EXPECT_EQ(force->GetClassID(), kForceIDs[i]);
        EXPECT_EQ(force->GetVersionNumber(), 1u);
        Manager().DestroyForce(force);
    }
    // One above gravity's identifier, and not registered: creation answers null.
    EXPECT_EQ(Manager().CreateForce(0x45700631), nullptr);
}

TEST_F(ForceLibraryTest, OnlyGravityAndAttractorHaveParameters)
{
    selk_forcelib::SelkInitLibrary();
    const selk::ParameterList* gravity = selk::ResourceParameterizedFactory::GetParameterList(0x45700630);
    const selk::ParameterList* attractor = selk::ResourceParameterizedFactory::GetParameterList(0x45700644);
    // Fatal checks, since the lists are dereferenced below.
    ASSERT_NE(gravity, nullptr);
    ASSERT_NE(attractor, nullptr);
    ASSERT_EQ(gravity->GetParamNb(), 1u);
    EXPECT_STREQ(gravity->GetParameterEntryFromIndex(0)->GetName(), "m_Gravity");
    ASSERT_EQ(attractor->GetParamNb(), 2u);
    EXPECT_STREQ(attractor->GetParameterEntryFromIndex(0)->GetName(), "m_AttForce");
    EXPECT_STREQ(attractor->GetParameterEntryFromIndex(1)->GetName(), "m_MinDist");
    // These four have a list too, but an empty one; a null list would crash here.
    for (uint32_t id : {0x49C00180u, 0x49C00184u, 0x49C001BCu, 0x49C001CBu})
        EXPECT_EQ(selk::ResourceParameterizedFactory::GetParameterList(id)->GetParamNb(), 0u);
}

TEST_F(ForceLibraryTest, InitializeSetsTheDefaults)
{
    selk_forcelib::FWind wind;
    // Values other than the defaults go in first, so the checks pass only if Initialize really
    // resets them.
    wind.SetMaxForce(4.0f);
    wind.SetRadius(9.0f);
    wind.Initialize();
    EXPECT_EQ(wind.GetMaxForce(), 0.0f);
    EXPECT_EQ(wind.GetRadius(), 1.0f);

    selk_forcelib::FOrbital orbital;
    orbital.SetID(3);
    orbital.SetSafetyBandSize(7.0f);
    orbital.Initialize();
    EXPECT_FLOAT_EQ(orbital.GetOrbitalTargetSpeedAdjust(), 0.1f);
    EXPECT_FLOAT_EQ(orbital.GetRadialTargetSpeedAdjust(), 0.1f);
    EXPECT_EQ(orbital.GetSafetyBandSize(), 1.0f);
    EXPECT_EQ(orbital.GetID(), 0u);

    selk_forcelib::FRayRepulsor ray;
    ray.SetStrength(1.0f);
    ray.SetRadius(2.0f);
    ray.SetMaxDistance(3.0f);
    ray.Initialize();
    // The values set were 1, 2 and 3, all positive, so a single one left over would make the sum
    // non-zero.
    EXPECT_EQ(ray.GetStrength() + ray.GetRadius() + ray.GetMaxDistance(), 0.0f);

    selk_forcelib::FGravityV3 gravity;
    gravity.SetGravity(oxa::Vector3(1.0f, 2.0f, 3.0f));
    gravity.Initialize();
    EXPECT_EQ(gravity.GetGravity(), oxa::Vector3(0.0f, 0.0f, 0.0f));

    selk_forcelib::FFriction friction;
    friction.SetFriction(0.5f);
    friction.Initialize();
    EXPECT_EQ(friction.GetFriction(), 0.0f);
}

TEST_F(ForceLibraryTest, ClonesCopyTheirParametersAndKeepTheirOwnNode)
{
    selk_forcelib::FRayRepulsor source;
    source.Initialize();
    source.SetStrength(1.5f);
    source.SetRadius(2.0f);
    source.SetMaxDistance(10.0f);
    source.SetLocalPosition(oxa::Vector3(4.0f, 0.0f, 0.0f));
    selk_forcelib::FRayRepulsor clone;
    clone.Initialize();
    // Remembered before cloning, to show that OnClone copies the parameters but leaves the node
    // alone: the source stands at x = 4, the clone stays at the origin.
    selk::Node* own = clone.GetNode();
    clone.OnClone(&source);
    EXPECT_EQ(clone.GetStrength(), 1.5f);
    EXPECT_EQ(clone.GetRadius(), 2.0f);
    EXPECT_EQ(clone.GetMaxDistance(), 10.0f);
    EXPECT_EQ(clone.GetNode(), own);
    EXPECT_EQ(clone.GetGlobalPosition(), oxa::Vector3(0.0f, 0.0f, 0.0f));

    selk_forcelib::FAttractorV3 attractor;
    attractor.SetForce(2.0f);
    attractor.SetMinimalDistance(0.5f);
    selk_forcelib::FAttractorV3 attractorClone;
    // Neither attractor has been initialised: copying the parameters does not depend on it.
    attractorClone.OnClone(&attractor);
    EXPECT_EQ(attractorClone.GetForce(), 2.0f);
    EXPECT_EQ(attractorClone.GetMinimalDistance(), 0.5f);

    selk_forcelib::FGravityV3 gravity;
    gravity.SetGravity(oxa::Vector3(0.0f, -9.8f, 0.0f));
    selk_forcelib::FGravityV3 gravityClone;
    gravityClone.OnClone(&gravity);
    EXPECT_EQ(gravityClone.GetGravity(), oxa::Vector3(0.0f, -9.8f, 0.0f));
}

TEST_F(ForceLibraryTest, PositionedForcesHaveANodeFromConstructionTheAttractorFromInitialize)
{
    selk_forcelib::FWind wind;
    ASSERT_NE(wind.GetNode(), nullptr);
    EXPECT_EQ(wind.GetGlobalPosition(), oxa::Vector3(0.0f, 0.0f, 0.0f));
    wind.Initialize();
    EXPECT_NE(wind.GetNode(), nullptr);

    selk_forcelib::FAttractorV3 attractor;
    EXPECT_EQ(attractor.GetNode(), nullptr);
    // The test holds its own reference, so the node stays alive when the attractor lets go of it
    // and its address cannot be reused by the new one. That keeps the pointer comparisons below
    // meaningful.
    oxa::RefPtr<selk::Node> given(new selk::DefaultNode());
    attractor.SetNode(given.Get());
    // Initialize puts a fresh node in place of the one given, so the caller's node is set again
    // afterwards.
    attractor.Initialize();
    ASSERT_NE(attractor.GetNode(), nullptr);
    EXPECT_NE(attractor.GetNode(), given.Get());
    attractor.SetNode(given.Get());
    attractor.SetNode(given.Get()); // the same node again changes nothing
    EXPECT_EQ(attractor.GetNode(), given.Get());
    attractor.SetLocalPosition(oxa::Vector3(1.0f, 2.0f, 3.0f));
    // Moving the force moves the caller's node itself, not a copy.
    EXPECT_EQ(given->GetGlobalPosition(), oxa::Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(ForceLibraryTest, AForceWithoutNodeAnswersTheIdentity)
{
    selk_forcelib::FWind wind;
    oxa::Matrix44 moved = oxa::Matrix44::Identity;
    moved.m[3] = 5.0f;
    // The first call moves a real node; the same call after the node is removed must be ignored.
    // Element 3 is the x translation, so either one leaking through would show in the matrices
    // below.
    wind.SetLocalMatrix(moved);
    wind.SetNode(nullptr);
    wind.SetLocalMatrix(moved);
    wind.SetLocalPosition(oxa::Vector3(1.0f, 1.0f, 1.0f));
    oxa::Matrix44 local;
    oxa::Matrix44 global;
    wind.GetLocalMatrix(local);
    wind.GetGlobalMatrix(global);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(local.m[i], oxa::Matrix44::Identity.m[i]);
        EXPECT_EQ(global.m[i], oxa::Matrix44::Identity.m[i]);
    }
    EXPECT_EQ(wind.GetGlobalPosition(), oxa::Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(ForceLibraryTest, FactoryCreateAppliesTheParameterDefaults)
{
    // The classes must be registered before the manager can create one by identifier.
    selk_forcelib::SelkInitLibrary();
    auto* attractor = static_cast<selk_forcelib::FAttractorV3*>(Manager().CreateForce(0x45700644));
    ASSERT_NE(attractor, nullptr);
    EXPECT_EQ(attractor->GetForce(), 0.0f);
    EXPECT_EQ(attractor->GetMinimalDistance(), 0.0f);
    // The manager initialises what it creates: the attractor has its node.
    EXPECT_NE(attractor->GetNode(), nullptr);
    Manager().DestroyForce(attractor);
}

} // namespace
} // namespace selk_test
