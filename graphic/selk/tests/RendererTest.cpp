/*
 * Exercises renderer registration and the state kept by renderers. The factory tests register
 * numbered callbacks that append to one shared log, so the log shows which registration answered
 * and in what order. Each starts from a cleared log and an initialized factory. The renderer tests
 * use a RecordingRenderer directly, with no factory, to follow particle counts, channel locking
 * and sprite attributes.
 */
#include "RecordingRenderer.h"

#include <selk/RendererFactory.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selk_test {
namespace {

std::vector<std::string> g_factoryCalls;

// Each N instantiates a separate function with its own address, so two registrations under one
// type can be told apart in the log. The caller owns the returned renderer and must delete it.
template <int N>
selk::Renderer* CreateNumbered()
{
    g_factoryCalls.push_back("create " + std::to_string(N));
    return new RecordingRenderer();
}
template <int N>
void UnregisterNumbered()
{
    g_factoryCalls.push_back("unregister " + std::to_string(N));
}

class RendererFactoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_factoryCalls.clear();
        selk::RendererFactory::Initialize();
    }
    // One test has already called Shutdown by the time this runs, so Shutdown has to accept a
    // second call.
    void TearDown() override { selk::RendererFactory::Shutdown(); }

    static selk::RendererFactory& Factory() { return selk::RendererFactory::GetInstance(); }
};

TEST_F(RendererFactoryTest, TheFirstRegistrationOfATypeCreatesIt)
{
    Factory().RegisterRendererType(selk::RendererTypeSprite, &CreateNumbered<1>, &UnregisterNumbered<1>);
    Factory().RegisterRendererType(selk::RendererTypeSprite, &CreateNumbered<2>, &UnregisterNumbered<2>);
    selk::Renderer* renderer = Factory().CreateRenderer(selk::RendererTypeSprite);
    ASSERT_NE(renderer, nullptr);
    delete renderer;
    EXPECT_EQ(Factory().CreateRenderer(selk::RendererTypeGeometry), nullptr);
    // The geometry lookup adds nothing to the log: an unknown type yields null without trying
    // another type's creator.
    EXPECT_EQ(g_factoryCalls, (std::vector<std::string>{"create 1"}));
}

TEST_F(RendererFactoryTest, UnregisteringRemovesOneEntryAndShutdownCallsTheRestInOrder)
{
    Factory().RegisterRendererType(selk::RendererTypeSprite, &CreateNumbered<1>, &UnregisterNumbered<1>);
    Factory().RegisterRendererType(selk::RendererTypeGeometry, &CreateNumbered<2>, &UnregisterNumbered<2>);
    Factory().RegisterRendererType(selk::RendererTypePoint, &CreateNumbered<3>, &UnregisterNumbered<3>);
    Factory().UnRegisterRendererType(0x1234); // not registered: nothing is called
    EXPECT_TRUE(g_factoryCalls.empty());
    Factory().UnRegisterRendererType(selk::RendererTypeGeometry);
    EXPECT_EQ(Factory().CreateRenderer(selk::RendererTypeGeometry), nullptr);
    selk::RendererFactory::Shutdown();
    EXPECT_FALSE(selk::RendererFactory::Exists());
    // Entry 2 is logged by the explicit removal. Shutdown then calls the remaining callbacks in
    // registration order, 1 before 3, and does not repeat 2.
    EXPECT_EQ(g_factoryCalls, (std::vector<std::string>{"unregister 2", "unregister 1", "unregister 3"}));
}

TEST_F(RendererFactoryTest, AnotherRegistrationOfATypeServesItOnceTheFirstIsGone)
{
    Factory().RegisterRendererType(selk::RendererTypeSprite, &CreateNumbered<1>, &UnregisterNumbered<1>);
    Factory().RegisterRendererType(selk::RendererTypeSprite, &CreateNumbered<2>, &UnregisterNumbered<2>);
    Factory().UnRegisterRendererType(selk::RendererTypeSprite);
    // With the first entry gone, the lookup reaches the second one, hence "create 2". Its own
    // unregister callback runs only in TearDown, after the log has been compared.
    delete Factory().CreateRenderer(selk::RendererTypeSprite);
    EXPECT_EQ(g_factoryCalls, (std::vector<std::string>{"unregister 1", "create 2"}));
}

TEST(RendererTest, TheCountReachesTheImplementation)
{
    RecordingRenderer renderer;
    EXPECT_FALSE(renderer.IsInitialized());
    EXPECT_EQ(renderer.GetCurParticleCount(), 0u);
    // Set before Initialize to show that initializing resets the count: 9 becomes 0.
    renderer.SetCurParticleCount(9);
    EXPECT_TRUE(renderer.Initialize(16));
    EXPECT_TRUE(renderer.IsInitialized());
    EXPECT_EQ(renderer.GetCurParticleCount(), 0u);
    renderer.SetCurParticleCount(5);
    EXPECT_EQ(renderer.GetCurParticleCount(), 5u);
    EXPECT_EQ(renderer.LastCount(), 5u);
    renderer.Shutdown();
    // Shutdown leaves both the initialized flag and the last count as they were.
    EXPECT_TRUE(renderer.IsInitialized());
    EXPECT_EQ(renderer.GetCurParticleCount(), 5u);
}

TEST(RendererTest, LockingAChannelGivesItsStorageOverTheLiveParticles)
{
    RecordingRenderer renderer;
    // Only this channel is offered, with 20 bytes per particle, so creating the other identifier
    // below is declined.
    renderer.Serve(0x41A00B40, 20);
    renderer.Initialize(8);
    ASSERT_TRUE(renderer.CreateParticleData(0x41A00B40));
    EXPECT_FALSE(renderer.CreateParticleData(0x41A00B43));
    renderer.SetCurParticleCount(3);

    selk::ParticleData<float> served;
    renderer.LockParticleData(0x41A00B40, served, selk::DataAccessReadWrite);
    EXPECT_EQ(static_cast<void*>(served.m_Data), renderer.Storage(0x41A00B40));
    EXPECT_EQ(served.m_Stride, 20u);
    // The count is that of the live particles, 3, and not the capacity of 8 given to Initialize.
    EXPECT_EQ(served.m_Count, 3u);
    selk::ParticleData<float> declined;
    renderer.LockParticleData(0x41A00B43, declined, selk::DataAccessRead);
    EXPECT_EQ(declined.m_Data, nullptr);
    EXPECT_EQ(declined.m_Stride, 0u);
}

TEST(RendererTest, SpriteRenderersStartWithOneTileAndCopyTheirAttributesOnClone)
{
    RecordingRenderer source;
    uint32_t u = 0;
    uint32_t v = 0;
    source.GetTextureTiling(u, v);
    EXPECT_EQ(u, 1u);
    EXPECT_EQ(v, 1u);
    EXPECT_FALSE(source.IsCylindricalBillboarding());
    EXPECT_EQ(source.RendererType(), selk::RendererTypeSprite);
    EXPECT_EQ(source.RendererPlatform(), selk::RendererPlatformGeneric);
    EXPECT_EQ(source.QueryRendererInterface(0x41A00B40), nullptr);

    source.SetTextureTiling(4, 2);
    source.SetCylindricalBillboarding(true);
    RecordingRenderer copy;
    // The qualified name calls the sprite level's OnClone without virtual dispatch. The tiling of
    // 4 by 2 differs from the default and between its axes, so a missed or swapped copy would
    // show.
    copy.selk::RendererSprite::OnClone(&source);
    copy.GetTextureTiling(u, v);
    EXPECT_EQ(u, 4u);
    EXPECT_EQ(v, 2u);
    EXPECT_TRUE(copy.IsCylindricalBillboarding());
}

} // namespace
} // namespace selk_test
