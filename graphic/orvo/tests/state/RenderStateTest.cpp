#include "RenderingFixture.h"

#include <orvo/Command.h>
#include <orvo/RenderState.h>
#include <orvo_api/Commands.h>
#include <orvo_api/Device.h>

#include <type_traits>

namespace orvo_test {
namespace {

static_assert(!std::is_copy_constructible_v<orvo::RenderState_ZEnable> &&
                  !std::is_copy_assignable_v<orvo::RenderState_ZEnable> &&
                  !std::is_copy_constructible_v<orvo::RenderState_ColorWriteMask> &&
                  !std::is_copy_assignable_v<orvo::RenderState_AlphaTest>,
              "a copy of a scoped render state would pop its pushes a second time");

class RenderStateTest : public RenderingFixture {
protected:
    void SetUp() override
    {
        RenderingFixture::SetUp();
        CreateDevice();
        m_draw = new orvo::CommandRender;
        Log().TakeCalls();
    }
    // What the platform is told just before a draw.
    Calls Draw()
    {
        m_draw->GetImp()->Execute(m_device->GetImpDevice());
        Calls calls = Log().TakeCalls();
        calls.pop_back(); // the draw itself
        return calls;
    }
    orvo::RenderStateCache& Cache() { return m_device->GetImpDevice()->GetStateCache(); }

    oxa::RefPtr<orvo::CommandRender> m_draw;
};

TEST_F(RenderStateTest, AScopedStateHoldsForItsBlockOnly)
{
    {
        orvo::RenderState_ZEnable depthOff(false);
        EXPECT_EQ(Draw(), (Calls{"State 0 0"}));
        EXPECT_EQ(Draw(), Calls{});
    }
    EXPECT_EQ(Draw(), (Calls{"State 0 1"}));
}

TEST_F(RenderStateTest, NestedStatesRestoreEachOther)
{
    orvo::RenderState_CullMode outer(orvo::CULLMODE_NONE);
    {
        orvo::RenderState_CullMode inner(orvo::CULLMODE_CCW);
        EXPECT_EQ(Draw(), (Calls{"State 10 2"}));
    }
    EXPECT_EQ(Draw(), (Calls{"State 10 0"}));
}

TEST_F(RenderStateTest, AChangeUndoneBeforeTheDrawReachesNothing)
{
    orvo::RenderState_AlphaRef reference;
    reference.Push(128);
    reference.Pop();
    reference.Push(128);
    reference.Pop();
    EXPECT_EQ(Cache().GetPending(), (std::vector<uint32_t>{orvo::RENDERSTATE_ALPHAREF}));
    EXPECT_EQ(Draw(), Calls{});
    EXPECT_TRUE(Cache().GetPending().empty());
}

TEST_F(RenderStateTest, EveryPushIsPoppedWhenTheObjectGoes)
{
    {
        orvo::RenderState_StencilFunc function(orvo::COMPAREFUNC_LESS);
        function.Push(orvo::COMPAREFUNC_EQUAL);
        function.Push(orvo::COMPAREFUNC_GREATER);
        EXPECT_EQ(function.GetPushCount(), 3);
        orvo::RenderState_ColorWriteMask mask(oxa::ColorPacked(0u));
        orvo::RenderState_Lighting lighting(false);
        EXPECT_EQ(Draw(), (Calls{"State 8 6", "State 9 0", "State 11 0"}));
    }
    EXPECT_EQ(Draw(), (Calls{"State 11 1", "State 9 4294967295", "State 8 1"})); // innermost first
    const auto* entry =
        static_cast<const orvo::StateEntryTyped<uint32_t>*>(Cache().GetEntry(orvo::RENDERSTATE_STENCILFUNC));
    EXPECT_EQ(entry->GetDepth(), 1u);
}

TEST_F(RenderStateTest, TheConfiguredValueIsNeverPoppedAway)
{
    {
        orvo::RenderState_FillMode fill;
        fill.Pop(); // more pops than pushes
        fill.Pop();
        EXPECT_EQ(fill.GetPushCount(), -2);
        EXPECT_EQ(Cache().GetPending(), (std::vector<uint32_t>{orvo::RENDERSTATE_FILLMODE}));
    }
    EXPECT_EQ(Draw(), Calls{});
    orvo::RenderState_FillMode wire(orvo::FILLMODE_WIREFRAME);
    EXPECT_EQ(Draw(), (Calls{"State 1 1"}));
    const auto* depth = static_cast<const orvo::StateEntryTyped<bool>*>(Cache().GetEntry(orvo::RENDERSTATE_ZENABLE));
    EXPECT_TRUE(depth->GetTop());
}

TEST_F(RenderStateTest, PendingEntriesApplyInTheOrderTheyWereQueued)
{
    orvo::RenderState_AlphaTest test(false);
    orvo::RenderState_ZWriteEnable writes(false);
    orvo::RenderState_StencilEnable stencil(true);
    orvo::RenderState_AlphaTest again(false); // already queued
    EXPECT_EQ(Draw(), (Calls{"State 12 0", "State 2 0", "State 5 1"}));
}

TEST(RenderStateResource, EveryCloneIsTheStateItself)
{
    oxa::RefPtr<orvo::RenderState> state = orvo::RenderState::Create();
    EXPECT_EQ(state->Clone(orvo::CLONE_SHARED), state.Get());
    EXPECT_EQ(state->Clone(orvo::CLONE_DEEP), state.Get());
    EXPECT_STREQ(state->GetClassName(), "orvo::RenderState");
}

using RenderStateDefaults = RenderingFixture;

TEST_F(RenderStateDefaults, TheBottomValuesComeFromTheConfiguration)
{
    Config().render_states.cull_mode = orvo::CULLMODE_CCW;
    Config().render_states.alpha_ref = 7;
    Config().render_states.color_write_mask_alpha = 0;
    Log().TakeCalls();
    CreateDevice();
    const Calls states = Log().GetCallsStartingWith("State ");
    ASSERT_EQ(states.size(), 13u);
    EXPECT_EQ(states[3], "State 3 7");
    EXPECT_EQ(states[9], "State 9 4294967040"); // alpha is the low byte
    EXPECT_EQ(states[10], "State 10 2");
}

} // namespace
} // namespace orvo_test
