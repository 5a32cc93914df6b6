/*
 * These tests cover the particle library's counted start and stop, its registration of three
 * system classes with the resource factory, and the sprite fountain built through the manager.
 * Initialising the library registers the classes, after which the manager can create a system from
 * a class identifier. A fountain takes its settings first, builds channels and solvers in
 * Initialize, and runs after Start. The factory's registrations outlive a single test, so the
 * fixture must undo both the created systems and the library count.
 */
#include "ManagerFixture.h"

#include <selk_partsyslib/PSGenericGeometry.h>
#include <selk_partsyslib/PSGenericSprite.h>
#include <selk_partsyslib/PSSpriteFountain.h>
#include <selk_partsyslib/ParticleSystemLibrary.h>

#include <selk/Node.h>
#include <selk/ParameterList.h>
#include <selk/SFadeInFadeOut.h>
#include <selk/SLifeTime.h>
#include <selk/SNewtonNumInt.h>
#include <selk/SNodeEmitter.h>

#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <vector>

namespace selk_test {
namespace {

// The tests compare registrations and created systems against these class identifiers; their order
// here is also the registration order.
constexpr uint32_t kFountain = 0x45700635;
constexpr uint32_t kSprite = 0x45700835;
constexpr uint32_t kGeometry = 0x49C001C7;

class ParticleSystemLibraryTest : public ManagerFixture {
protected:
    // Systems go first, while the library that registered their classes is still initialised, and
    // the base fixture goes last because the manager is needed to destroy them.
    void TearDown() override
    {
        for (selk::ParticleSystem* system : m_Made)
            Manager().DestroyParticleSystem(system);
        // Tests end with different counts, so this shuts down until none is left. A remaining
        // count would leave classes registered for the next test.
        while (selk_partsyslib::GetLibraryInitCount() > 0)
            selk_partsyslib::SelkShutdownLibrary();
        ManagerFixture::TearDown();
    }
    // Returns the identifiers in factory order, leaving out the two test classes, so that an empty
    // result means the library has nothing registered.
    static std::vector<uint32_t> Registered()
    {
        std::vector<uint32_t> ids;
        for (uint32_t i = 0; i < selk::ResourceParameterizedFactory::GetNumberOfResourceInfos(); ++i) {
            selk::ResourceParameterizedFactory::Info info{};
            selk::ResourceParameterizedFactory::GetResourceInfo(i, info);
            if (info.m_ClassID != TestSystem::kClassID && info.m_ClassID != TestForce::kClassID)
                ids.push_back(info.m_ClassID);
        }
        return ids;
    }
    // Each call adds one library initialisation and one system, both undone in TearDown. The cast
    // relies on the fountain identifier producing a fountain.
    selk_partsyslib::PSSpriteFountain* MakeFountain()
    {
        selk_partsyslib::SelkInitLibrary();
        auto* fountain = static_cast<selk_partsyslib::PSSpriteFountain*>(Manager().CreateParticleSystem(kFountain));
        m_Made.push_back(fountain);
        return fountain;
    }

private:
    std::vector<selk::ParticleSystem*> m_Made;
};

TEST_F(ParticleSystemLibraryTest, InitialisationsAreCountedAndRegisterInOrder)
{
    selk_partsyslib::SelkInitLibrary();
    // The second call raises the count to 2 without registering again: the list still holds three
    // entries. The first shutdown therefore keeps them, and the second removes them.
    selk_partsyslib::SelkInitLibrary();
    EXPECT_EQ(Registered(), (std::vector<uint32_t>{kFountain, kSprite, kGeometry}));
    selk_partsyslib::SelkShutdownLibrary();
    EXPECT_EQ(Registered().size(), 3u);
    selk_partsyslib::SelkShutdownLibrary();
    EXPECT_TRUE(Registered().empty());
    // Shutdowns past the count do not stop the next initialisation.
    selk_partsyslib::SelkShutdownLibrary();
    // The count must stop at 0. If it fell to -1, the next initialisation would only bring it back
    // to 0 instead of 1.
    EXPECT_EQ(selk_partsyslib::GetLibraryInitCount(), 0);
    selk_partsyslib::SelkInitLibrary();
    EXPECT_EQ(Registered().size(), 3u);
}

TEST_F(ParticleSystemLibraryTest, NameIsCutToTheBuffer)
{
    EXPECT_EQ(selk_partsyslib::SelkGetLibraryVersion(), 2u);
    char buffer[8];
    // Filling with a visible character exposes a missing terminator, because the string comparison
    // would run on into the x characters.
    std::memset(buffer, 'x', sizeof(buffer));
    // The size counts the terminator: 3 bytes hold two letters and the ending zero.
    selk_partsyslib::SelkGetLibraryName(buffer, 3);
    EXPECT_STREQ(buffer, "Se");
    selk_partsyslib::SelkGetLibraryName(buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "Selk");
    // With a size of 0 there is no room even for a terminator, so the buffer must keep the name
    // from the previous call.
    selk_partsyslib::SelkGetLibraryName(buffer, 0);
    EXPECT_STREQ(buffer, "Selk");
}

TEST_F(ParticleSystemLibraryTest, SystemsAreMadeByClassIdentifier)
{
    selk_partsyslib::SelkInitLibrary();
    const char* names[] = {"Sprite Fountain", "Generic Sprite", "Generic Geometry"};
    const uint32_t ids[] = {kFountain, kSprite, kGeometry};
    // The library's entries are the last three in the factory, behind whatever the fixture
    // registered. The unsigned subtraction needs at least three entries, which the initialisation
    // above provides.
    const uint32_t first = selk::ResourceParameterizedFactory::GetNumberOfResourceInfos() - 3;
    for (uint32_t i = 0; i < 3; ++i) {
        selk::ResourceParameterizedFactory::Info info{};
        selk::ResourceParameterizedFactory::GetResourceInfo(first + i, info);
        EXPECT_STREQ(info.m_EditionName, names[i]);
        EXPECT_EQ(info.m_ResourceType, selk::ResourceTypeParticleSystem);
        selk::ParticleSystem* system = Manager().CreateParticleSystem(ids[i]);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->GetClassID(), ids[i]);
        EXPECT_EQ(system->GetVersionNumber(), 1u);
        // Destroyed here because this system is not in the list that TearDown walks.
        Manager().DestroyParticleSystem(system);
    }
    EXPECT_EQ(selk::ResourceParameterizedFactory::GetParameterList(kSprite)->GetParamNb(), 0u);
    EXPECT_EQ(selk::ResourceParameterizedFactory::GetParameterList(kGeometry)->GetParamNb(), 0u);
}

TEST_F(ParticleSystemLibraryTest, TheFountainsParameterList)
{
    selk_partsyslib::SelkInitLibrary();
    const selk::ParameterList* list = selk::ResourceParameterizedFactory::GetParameterList(kFountain);
    ASSERT_NE(list, nullptr);
    // Rows follow the list's index order, not the identifiers, which jump from 2 to 50 and from 55
    // to 100. Inserting a parameter in the middle shifts each later row.
    const struct {
        uint32_t id;
        const char* name;
        const char* description;
        uint32_t type;
    } expected[] = {
        {0, "m_MaximumParticleCount", "Maximum Particle Count", 12},
        {1, "m_Gravity", "Gravity", 1},
        {50, "m_EmitterPosition1", "Emitter Position #1", 3},
        {51, "m_EmitterPosition2", "Emitter Position #2", 3},
        {52, "m_EmissionConeMean", "Emitter Cone Mean", 3},
        {53, "m_EmissionConeVar", "Emitter Cone Variance", 3},
        {54, "m_InitialVelocityMean", "Emitter Initial Velocity Mean", 1},
        {55, "m_InitialVelocityVar", "Emitter Initial Velocity Variance", 1},
        {100, "m_MaxAge", "Maximum particle age", 1},
        {101, "m_PulseNbPart", "Number of particle per pulse", 12},
        {102, "m_PulseFreq", "Pulse frequency", 1},
        {103, "m_defaultWidth", "Sprite Width", 1},
        {104, "m_defaultHeight", "Sprite Height", 1},
    };
    // Stops the test on a length mismatch, since the loop would otherwise index past the end of
    // the shorter side.
    ASSERT_EQ(list->GetParamNb(), std::size(expected));
    for (uint32_t i = 0; i < std::size(expected); ++i) {
        const selk::ParameterList::ParameterEntry* entry = list->GetParameterEntryFromIndex(i);
        EXPECT_EQ(entry->GetId(), expected[i].id);
        EXPECT_STREQ(entry->GetName(), expected[i].name);
        EXPECT_STREQ(entry->GetDescription(), expected[i].description);
        EXPECT_EQ(uint32_t(entry->GetType()), expected[i].type);
    }
}

TEST_F(ParticleSystemLibraryTest, CreateAppliesTheFountainsDefaults)
{
    selk_partsyslib::PSSpriteFountain* fountain = MakeFountain();
    ASSERT_NE(fountain, nullptr);
    EXPECT_EQ(fountain->GetMaxAge(), 5.0f);
    EXPECT_EQ(fountain->GetPulseNbPart(), 100u);
    EXPECT_EQ(fountain->GetPulseFreq(), 5.0f);
    EXPECT_EQ(fountain->GetDefaultWidth(), 0.5f);
    EXPECT_EQ(fountain->GetDefaultHeight(), 0.5f);
    // The default count is 0, so a fountain fresh from the manager cannot be initialised until a
    // maximum is set. The failed attempt must leave no solvers or position channel behind.
    EXPECT_EQ(fountain->GetMaximumParticleCount(), 0u);
    EXPECT_EQ(fountain->Clone(), nullptr);
    // Nothing to make without a particle count.
    EXPECT_FALSE(fountain->Initialize());
    EXPECT_EQ(fountain->SolversBegin(), fountain->SolversEnd());
    EXPECT_EQ(fountain->GetInterface(selk::IPositionV3::ClassInterfaceID), nullptr);
}

TEST_F(ParticleSystemLibraryTest, TheFountainsRecipe)
{
    selk_partsyslib::PSSpriteFountain* fountain = MakeFountain();
    fountain->SetMaxNumberOfParticles(500);
    fountain->SetGravity(9.81f);
    // Gravity is given as a positive number and becomes a force along negative z.
    EXPECT_EQ(fountain->GetDefaultForce(), oxa::Vector3(0.0f, 0.0f, -9.81f));
    fountain->SetDefaultSpriteSize(2.0f, 3.0f);
    ASSERT_TRUE(fountain->Initialize());
    EXPECT_EQ(fountain->GetTargetPartCount(), 500u);
    // At 100 particles per second and a maximum age of 5 s, 500 particles are alive at once, which
    // equals the target count.
    EXPECT_EQ(fountain->GetGenerationRate(), 100.0f);
    EXPECT_TRUE(fountain->IsParticleManagementEnabled());
    // Checked again because Initialize must keep the force set before it.
    EXPECT_EQ(fountain->GetDefaultForce(), oxa::Vector3(0.0f, 0.0f, -9.81f));
    std::vector<uint32_t> solvers;
    for (auto at = fountain->SolversBegin(); at != fountain->SolversEnd(); ++at)
        solvers.push_back((*at)->GetClassID());
    // The order matters as well as the content: the comparison fails if the same solvers are filed
    // in another sequence.
    EXPECT_EQ(solvers, (std::vector<uint32_t>{selk::SNewtonNumInt::ClassID, selk::SFadeInFadeOut::ClassID,
                                              selk::SLifeTime::ClassID, selk::SLineEmitter::ClassID}));
    for (uint32_t id : {0x41A00B40u, 0x41A00B43u, 0x41A00B41u, 0x45700645u, 0x45700647u})
        EXPECT_NE(fountain->GetInterface(id), nullptr) << std::hex << id;
    ASSERT_NE(fountain->GetLifeTimeSolver(), nullptr);
    EXPECT_EQ(fountain->GetLifeTimeSolver()->GetMaxAge(), 5.0f);

    // Once initialised, the setter must also reach the existing life time solver, not just the
    // stored value.
    fountain->SetMaxAge(4.0f);
    EXPECT_EQ(fountain->GetLifeTimeSolver()->GetMaxAge(), 4.0f);
    fountain->SetGravity(1.0f);
    EXPECT_EQ(fountain->GetDefaultForce(), oxa::Vector3(0.0f, 0.0f, -1.0f));
    // The speed is set in degrees and read back in radians, so 180 becomes pi.
    fountain->SetRotationSpeed(180.0f);
    EXPECT_FLOAT_EQ(fountain->GetRotationSpeed(), 3.1415927f);
    EXPECT_TRUE(fountain->SetParticleInitialState());
    EXPECT_EQ(fountain->GetPulseTimer(), 6.0f);

    fountain->Start();
    // A step of 0.1 s at 100 particles per second emits 10.
    EXPECT_TRUE(fountain->Update(0.1f));
    EXPECT_EQ(fountain->GetCurPartCount(), 10u);
}

TEST_F(ParticleSystemLibraryTest, FountainSettersReachOnlyARunningEmitter)
{
    selk_partsyslib::PSSpriteFountain* fountain = MakeFountain();
    fountain->SetMaxNumberOfParticles(16);
    const oxa::Vector3 start(1.0f, 2.0f, 3.0f);
    // Both ends of the line emitter are the same point and the velocity below is zero, so the
    // emitted particle's position can be compared exactly.
    fountain->SetEmitterPosition(start, start);
    fountain->SetEmitterVelocityLength(0.0f, 0.0f);
    // The test holds its own reference, which keeps the node alive for the pointer comparisons
    // below.
    const oxa::RefPtr<selk::Node> node(new selk::DefaultNode());
    fountain->SetEmitterNode(node.Get()); // no emitter yet: dropped
    fountain->SetMaxAge(2.0f);
    EXPECT_EQ(fountain->GetMaxAge(), 2.0f);
    ASSERT_TRUE(fountain->Initialize());
    EXPECT_NE(fountain->GetEmitter()->GetNode(), node.Get());
    EXPECT_EQ(fountain->GetLifeTimeSolver()->GetMaxAge(), 2.0f);
    fountain->Start();
    fountain->EmitParticles(1);
    EXPECT_EQ(fountain->GetParticlePosition(0), start);
    // The same call that had no effect before Initialize now succeeds, because the emitter exists.
    fountain->SetEmitterNode(node.Get());
    EXPECT_EQ(fountain->GetEmitter()->GetNode(), node.Get());

    // After a shutdown the setters keep their values for the next run.
    fountain->Shutdown();
    EXPECT_EQ(fountain->GetEmitter(), nullptr);
    // The emitter is gone at this point, so the setter has to work on the stored value alone.
    fountain->SetMaxAge(3.0f);
    EXPECT_EQ(fountain->GetMaxAge(), 3.0f);
}

} // namespace
} // namespace selk_test
