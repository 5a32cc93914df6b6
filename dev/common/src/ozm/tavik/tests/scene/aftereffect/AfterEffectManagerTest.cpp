/*
 * Checks how the manager turns registered effects into a chain of buffers and keeps that chain up
 * to date. Effects are added once and switched on and off; Refresh then assigns each enabled
 * effect an input and an output, and Process calls Render along the chain with those buffers. A
 * null output stands for the back buffer, which the last effect draws on. Changes to effects or to
 * the device show in the buffers after the next Refresh, so the tests refresh before they look.
 */
#include "AfterEffectFixture.h"

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>

#include <orvo/Array.h>
#include <orvo/RenderTask.h>
#include <orvo/SpriteList.h>

#include <base/ColorPacked.h>

#include <memory>

namespace tavik_test {
namespace {

using Manager = tavik::AfterEffectManager;

class AfterEffectManagerTest : public AfterEffectFixture {
protected:
    // Three effects registered in the order a, b, c.
    void RegisterThree()
    {
        // Registration fixes the place in the chain; all three effects are still disabled after
        // this.
        for (CountingEffect* effect : {&m_a, &m_b, &m_c})
            Manager().AddEffect(effect);
    }

    // Stand-ins for the render module's two camera nodes; never read.
    nevra::Node* Wide() { return reinterpret_cast<nevra::Node*>(&m_wideTag); }
    nevra::Node* Full() { return reinterpret_cast<nevra::Node*>(&m_fullTag); }

    // The effects belong to the fixture object and are destroyed after TearDown, so they outlive
    // the manager's last use of them.
    CountingEffect m_a;
    CountingEffect m_b;
    CountingEffect m_c;
    // The two tags are separate members only to have distinct addresses, by which the camera
    // checks tell Wide from Full.
    int m_wideTag = 0;
    int m_fullTag = 0;
};

TEST_F(AfterEffectManagerTest, WithNoEffectEnabledNothingIsPostProcessed)
{
    RegisterThree();
    // Refresh returns whether any effect is enabled, which here also means there is no texture for
    // the scene to be drawn into.
    EXPECT_FALSE(Manager().Refresh());
    EXPECT_EQ(Manager().GetInitialRenderTarget(), nullptr);
    // Process may be called with an empty chain; it renders no effect.
    Manager().Process(Wide(), Full());
    EXPECT_TRUE(m_a.m_renders.empty());
}

TEST_F(AfterEffectManagerTest, OneEffectReadsTheSceneTextureAndDrawsOnTheBackBufferWithTheWideCamera)
{
    RegisterThree();
    m_b.Enable(true);
    ASSERT_TRUE(Manager().Refresh());
    orvo::Texture* scene = Manager().GetInitialRenderTarget();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(SizeOf(scene), std::make_pair(kWidth, kHeight));
    EXPECT_EQ(m_b.GetBufferIn(), scene);
    // The only enabled effect is also the last one, so it has no output texture and draws on the
    // back buffer.
    EXPECT_EQ(m_b.GetBufferOut(), nullptr);

    Manager().Process(Wide(), Full());
    ASSERT_EQ(m_b.m_renders.size(), 1u);
    EXPECT_EQ(m_b.m_renders[0].in, scene);
    EXPECT_EQ(m_b.m_renders[0].out, nullptr);
    // The wide camera goes to the effect that draws on the back buffer, the full one to effects
    // that draw into a texture.
    EXPECT_EQ(m_b.m_renders[0].camera, Wide());
    EXPECT_TRUE(m_a.m_renders.empty());
}

// The picture changes as soon as one enabled effect does more than pass it
// through; disabled effects do not count.
TEST_F(AfterEffectManagerTest, ThePictureChangesWhenAnEnabledEffectDoesMoreThanPassItThrough)
{
    RegisterThree();
    m_a.m_passesThrough = true;
    m_c.m_passesThrough = true;
    // In the third case a and c are both enabled and both pass the picture through, so the result
    // is unchanged although the chain holds two effects. Adding b, as in the fourth case, is
    // enough to change it.
    const struct {
        bool a, b, c;
        bool changes;
    } cases[] = {{false, false, false, false}, {true, false, false, false}, {true, false, true, false},
                 {true, true, false, true},    {false, true, false, true}};
    for (const auto& c : cases) {
        m_a.Enable(c.a);
        m_b.Enable(c.b);
        m_c.Enable(c.c);
        // Refresh and ChangesPicture answer different questions: with only a enabled the first is
        // true and the second false.
        EXPECT_EQ(Manager().Refresh(), c.a || c.b || c.c);
        EXPECT_EQ(Manager().ChangesPicture(), c.changes) << c.a << c.b << c.c;
        // The chain stays assigned for the frame an effect starts to change it.
        EXPECT_EQ(Manager().GetInitialRenderTarget() != nullptr, c.a || c.b || c.c);
    }
}

TEST_F(AfterEffectManagerTest, TheChainLinksEnabledEffectsInRegistrationOrderAndClosesWhenOneLeaves)
{
    RegisterThree();
    // Enabled in the order c, a, b on purpose: the links checked below follow the registration
    // order a, b, c instead.
    for (CountingEffect* effect : {&m_c, &m_a, &m_b})
        effect->Enable(true);
    ASSERT_TRUE(Manager().Refresh());
    EXPECT_EQ(Manager().GetInitialRenderTarget(), m_a.GetBufferIn());
    EXPECT_EQ(m_a.GetBufferOut(), m_b.GetBufferIn());
    EXPECT_EQ(m_b.GetBufferOut(), m_c.GetBufferIn());
    EXPECT_EQ(m_c.GetBufferOut(), nullptr);
    // Consecutive effects ping-pong between two textures.
    EXPECT_NE(m_a.GetBufferIn(), m_a.GetBufferOut());
    // With textures T0 and T1, a reads T0 and writes T1, b reads T1 and writes T0, and c reads T0
    // and draws on the back buffer. Two textures are enough for a chain of this length.
    EXPECT_EQ(m_b.GetBufferOut(), m_a.GetBufferIn());

    Manager().Process(Wide(), Full());
    // Here a and b draw into textures and get the full camera; c closes the chain and gets the
    // wide one.
    EXPECT_EQ(m_a.m_renders.at(0).camera, Full());
    EXPECT_EQ(m_b.m_renders.at(0).camera, Full());
    EXPECT_EQ(m_c.m_renders.at(0).camera, Wide());

    m_b.Enable(false);
    EXPECT_EQ(m_b.m_deInits, 1);
    ASSERT_TRUE(Manager().Refresh());
    EXPECT_EQ(m_a.GetBufferOut(), m_c.GetBufferIn());
    // An effect that left the chain loses its buffers at the next Refresh, so it holds no stale
    // pointer to a chain texture.
    EXPECT_EQ(m_b.GetBufferIn(), nullptr);
    // The records of the first Process are dropped, so the counts below belong to the second one
    // alone.
    m_a.m_renders.clear();
    m_b.m_renders.clear();
    Manager().Process(Wide(), Full());
    EXPECT_EQ(m_a.m_renders.size(), 1u);
    EXPECT_TRUE(m_b.m_renders.empty());
}

TEST_F(AfterEffectManagerTest, AnEffectThatReusesItsInputDrawsOverItUnlessItIsLast)
{
    RegisterThree();
    // Called with an argument this sets the flag; it is set before Refresh, which assigns the
    // buffers by it.
    m_b.ReusesInBufferAsOutBuffer(true);
    m_c.ReusesInBufferAsOutBuffer(true);
    for (CountingEffect* effect : {&m_a, &m_b, &m_c})
        effect->Enable(true);
    ASSERT_TRUE(Manager().Refresh());
    // Traced with textures T0 and T1: a reads T0 and writes T1, b reads and writes T1, and c reads
    // T1. The flag of c has no effect on its output, because the last effect draws on the back
    // buffer.
    EXPECT_EQ(m_b.GetBufferOut(), m_b.GetBufferIn());
    EXPECT_EQ(m_c.GetBufferIn(), m_b.GetBufferIn());
    EXPECT_EQ(m_c.GetBufferOut(), nullptr);
}

TEST_F(AfterEffectManagerTest, ScratchBuffersOfOneScaleAreSharedAlongTheChain)
{
    m_a.m_requestsOnInit = {{Manager::BUFFER_SHARED, 0.5f}};
    m_b.m_requestsOnInit = {{Manager::BUFFER_SHARED, 0.5f}};
    RegisterThree();
    m_a.Enable(true);
    m_b.Enable(true);
    ASSERT_TRUE(Manager().Refresh());
    orvo::Texture* first = Manager().GetTexture(m_a.m_requests.at(0));
    ASSERT_NE(first, nullptr);
    // Half of 800 x 600.
    EXPECT_EQ(SizeOf(first), std::make_pair(400u, 300u));
    // Both requests resolve to one texture, so an effect cannot count on finding its own picture
    // in a shared buffer once another effect of the chain has drawn into it.
    EXPECT_EQ(Manager().GetTexture(m_b.m_requests.at(0)), first);
    // The chain's own buffers stay apart from the scratch buffers.
    EXPECT_NE(m_a.GetBufferIn(), first);
    EXPECT_NE(m_a.GetBufferOut(), first);

    // Disabling releases the effect's requests through its DeInit.
    m_a.Enable(false);
    EXPECT_TRUE(m_a.m_requests.empty());
    ASSERT_TRUE(Manager().Refresh());
    // The texture was shared, yet the request of b still has one after a released its own.
    EXPECT_NE(Manager().GetTexture(m_b.m_requests.at(0)), nullptr);
}

// The chain is compared with the enabled effects only once an effect has
// stepped or the lists changed: a step taken while the chain draws is seen
// by the next frame.
TEST_F(AfterEffectManagerTest, AStepTakenWhileTheChainDrawsIsSeenTheNextFrame)
{
    // Toggles another effect from inside its own Render, that is, while Process is walking the
    // chain. The pointer has to be set before the first Process, since Render uses it unchecked.
    struct EnablingEffect : CountingEffect {
        CountingEffect* other = nullptr;
        void Render(orvo::Texture* in, orvo::Texture* out, nevra::Node* camera) override
        {
            CountingEffect::Render(in, out, camera);
            other->Enable(!other->IsEnabled());
        }
    } enabling;
    enabling.other = &m_c;
    Manager().AddEffect(&m_a);
    Manager().AddEffect(&enabling);
    Manager().AddEffect(&m_c);
    enabling.Enable(true);
    ASSERT_TRUE(Manager().Refresh());
    // At this point c is disabled, so the toggling effect is the last one and draws on the back
    // buffer.
    EXPECT_EQ(enabling.GetBufferOut(), nullptr);
    Manager().Process(Wide(), Full());
    ASSERT_TRUE(m_c.IsEnabled());
    ASSERT_TRUE(Manager().Refresh());
    EXPECT_NE(enabling.GetBufferOut(), nullptr);
    // The step taken during Process takes effect here: c now follows the toggling effect, which
    // therefore gets an output texture.
    EXPECT_EQ(enabling.GetBufferOut(), m_c.GetBufferIn());

    // A frame with nothing changed keeps the chain; the next step again.
    ASSERT_TRUE(Manager().Refresh());
    EXPECT_EQ(enabling.GetBufferOut(), m_c.GetBufferIn());
    Manager().Process(Wide(), Full());
    // The second Process toggled c again, this time off, and the Refresh below makes the toggling
    // effect the last one once more.
    ASSERT_FALSE(m_c.IsEnabled());
    ASSERT_TRUE(Manager().Refresh());
    EXPECT_EQ(enabling.GetBufferOut(), nullptr);
}

TEST_F(AfterEffectManagerTest, EnablingRunsInitAndDeInitOnlyOnTheTransitions)
{
    // None of the effects is registered in this test; Init and DeInit hang on Enable alone, not on
    // the manager's list.
    m_a.Enable(true);
    m_a.Enable(true);
    EXPECT_EQ(m_a.m_inits, 1);
    EXPECT_TRUE(m_a.IsEnabled());
    m_b.Enable(false);
    // Disabling an effect that was not enabled does nothing, which is why a destructor can call
    // Enable(false) whatever the state.
    EXPECT_EQ(m_b.m_deInits, 0);
    m_a.Enable(false);
    EXPECT_EQ(m_a.m_deInits, 1);
    EXPECT_FALSE(m_a.IsEnabled());
}

TEST_F(AfterEffectManagerTest, ANewResolutionRemakesEveryTextureAndReassigns)
{
    Manager().AddEffect(&m_a);
    // Filled before Enable, because Init reads the list at that moment.
    m_a.m_requestsOnInit = {{Manager::BUFFER_DEDICATED, 0.5f}};
    m_a.Enable(true);
    ASSERT_TRUE(Manager().Refresh());
    // Holding a reference keeps the old texture alive, so the new one cannot be given the same
    // address and the comparison of pointers below stays meaningful.
    const oxa::RefPtr<orvo::Texture> oldScene = Manager().GetInitialRenderTarget();

    m_device->ResetDevice(1024, 768);
    // The reset leaves no device current, and textures are made only with a current one.
    m_device->MakeCurrent();
    ASSERT_TRUE(Manager().Refresh());
    EXPECT_EQ(m_a.m_recreations, 1);
    EXPECT_EQ(Manager().GetWidth(), 1024u);
    orvo::Texture* scene = Manager().GetInitialRenderTarget();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene, oldScene.Get());
    EXPECT_EQ(SizeOf(scene), std::make_pair(1024u, 768u));
    // The dedicated request keeps its scale of 0.5 and is remade for the new screen: half of 1024
    // x 768 is 512 x 384.
    EXPECT_EQ(SizeOf(Manager().GetTexture(m_a.m_requests.at(0))), std::make_pair(512u, 384u));
}

TEST_F(AfterEffectManagerTest, TexturesAskedForWithoutACurrentDeviceAreMadeOnceOneIsCurrent)
{
    // A device reset leaves no device current until the next frame's camera
    // makes it current; options applied in between enable effects and ask
    // for their textures.
    m_device->ResetDevice(kWidth, kHeight);
    Manager().AddEffect(&m_a);
    // The second effect puts m_a in the middle of the chain, so that its output is a texture that
    // can be checked later on.
    Manager().AddEffect(&m_b);
    m_a.m_requestsOnInit = {{Manager::BUFFER_DEDICATED, 0.5f}};
    m_a.Enable(true);
    m_b.Enable(true);
    // The result is true because effects are enabled; it does not promise that their textures
    // exist, as the null target below shows.
    ASSERT_TRUE(Manager().Refresh());
    EXPECT_EQ(Manager().GetInitialRenderTarget(), nullptr);

    m_device->MakeCurrent();
    ASSERT_TRUE(Manager().Refresh());
    orvo::Texture* scene = Manager().GetInitialRenderTarget();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(SizeOf(scene), std::make_pair(kWidth, kHeight));
    ASSERT_NE(m_a.GetBufferOut(), nullptr);
    ASSERT_NE(Manager().GetTexture(m_a.m_requests.at(0)), nullptr);
    EXPECT_EQ(SizeOf(Manager().GetTexture(m_a.m_requests.at(0))), std::make_pair(kWidth / 2, kHeight / 2));
    // The late first creation is announced through RecreateTextures too, so an effect can pick up
    // in that call what it could not get in Init.
    EXPECT_EQ(m_a.m_recreations, 1);
    // Made once: later frames keep the assignment.
    ASSERT_TRUE(Manager().Refresh());
    EXPECT_EQ(Manager().GetInitialRenderTarget(), scene);
    EXPECT_EQ(m_a.m_recreations, 1);
}

TEST_F(AfterEffectManagerTest, AnEffectDestroyedWhileChainedLeavesTheChain)
{
    // Held by pointer so that it can be destroyed in the middle of the test, while the manager
    // still has it in its chain.
    auto doomed = std::make_unique<CountingEffect>();
    Manager().AddEffect(doomed.get());
    Manager().AddEffect(&m_a);
    doomed->Enable(true);
    m_a.Enable(true);
    ASSERT_TRUE(Manager().Refresh());
    doomed.reset();
    ASSERT_TRUE(Manager().Refresh());
    // The survivor is now both first and last: it reads the scene texture and draws on the back
    // buffer.
    EXPECT_EQ(Manager().GetInitialRenderTarget(), m_a.GetBufferIn());
    EXPECT_EQ(m_a.GetBufferOut(), nullptr);
}

TEST_F(AfterEffectManagerTest, AQuadIsOneSpriteFromTheOriginWithItsHalfTexelShift)
{
    // The exact quad has no shift. The other is moved by half a texel of the 800 x 600 screen: 0.5
    // / 800 = 0.000625 across and 0.5 / 600, about 0.00083, down.
    const struct {
        bool colored;
        bool exact;
        float du;
        float dv;
    } cases[] = {{false, true, 0.0f, 0.0f}, {true, false, 0.5f / 800.0f, 0.5f / 600.0f}};
    for (const auto& c : cases) {
        const oxa::RefPtr<nevra::Node> node = Manager().CreateQuad(c.colored, c.exact);
        ASSERT_TRUE(node);
        auto* instance = dynamic_cast<nevra::GeometricInstance*>(node->GetObject());
        ASSERT_NE(instance, nullptr);
        nevra::GeometricInstanceLOD* lod = instance->GetLOD(0);
        ASSERT_NE(lod, nullptr);
        ASSERT_EQ(lod->GetNumberOfRenderTask(), 1u);
        orvo::RenderTask* task = lod->GetRenderTask(0);
        auto* sprite = dynamic_cast<orvo::SpriteList2D*>(task->GetPrimitive());
        ASSERT_NE(sprite, nullptr);

        const orvo::ArrayVertexPos* positions = sprite->GetArrayVertexPos();
        // A sprite is given by two opposite corners rather than four vertices; the second one is
        // (1, 1, 0).
        ASSERT_EQ(positions->GetNumberOfElements(), 2u);
        EXPECT_EQ(positions->GetArray()[1], oxa::Vector3(1.0f, 1.0f, 0.0f));
        const orvo::ArrayVertexTexCoord* coords = sprite->GetArrayVertexTexCoordById(0);
        ASSERT_NE(coords, nullptr);
        EXPECT_FLOAT_EQ(coords->GetArray()[0].x, c.du);
        // The shift has opposite signs on the two axes: u runs from du to 1 + du, v from -dv to 1
        // - dv.
        EXPECT_FLOAT_EQ(coords->GetArray()[0].y, -c.dv);
        EXPECT_FLOAT_EQ(coords->GetArray()[1].x, 1.0f + c.du);
        EXPECT_FLOAT_EQ(coords->GetArray()[1].y, 1.0f - c.dv);

        const orvo::ArrayVertexColor* colors = sprite->GetArrayVertexColorEmitted();
        if (c.colored) {
            ASSERT_NE(colors, nullptr);
            // The colour a coloured quad starts with; a quad without colour has no colour array at
            // all.
            EXPECT_EQ(colors->GetArray()[0].GetValue(), 0x3F3F3FFFu);
        } else {
            EXPECT_EQ(colors, nullptr);
        }
    }
}

} // namespace
} // namespace tavik_test
