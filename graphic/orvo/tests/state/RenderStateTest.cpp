/*
 * Checks that pushes and pops on the device's state cache reach the platform as few calls as
 * possible, and only when something is drawn. A push or pop changes a stack of values and queues
 * its state; the next draw sends the top of each queued state whose value differs from the one
 * last sent. The tests log these calls as "State index value" and read them back through Draw. The
 * held pops build on this: they delay the pops after a draw so that a following draw with
 * identical pushes can keep the states. The last test follows the configured values into the
 * bottom of the stacks.
 */
#include "RenderingFixture.h"

#include <orvo/Command.h>
#include <orvo/RenderState.h>
#include <orvo_api/Commands.h>
#include <orvo_api/Device.h>

#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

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
        // Creating the device logs its initial states, which would otherwise show up in the first
        // Draw of each test.
        Log().TakeCalls();
    }
    // What the platform is told just before a draw.
    Calls Draw()
    {
        // The pending states are logged while the command executes and before the draw, so the
        // draw is the last entry and can be cut off the end.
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
        // The first draw sends the pushed value and the second finds nothing changed since.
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
        // The outer mode was covered before any draw, so it has not been sent yet and only the top
        // value goes out.
        EXPECT_EQ(Draw(), (Calls{"State 10 2"}));
    }
    // The inner pop uncovers the outer push, not the configured mode.
    EXPECT_EQ(Draw(), (Calls{"State 10 0"}));
}

TEST_F(RenderStateTest, AChangeUndoneBeforeTheDrawReachesNothing)
{
    orvo::RenderState_AlphaRef reference;
    reference.Push(128);
    reference.Pop();
    reference.Push(128);
    reference.Pop();
    // Four changes queue the state once. It stays queued although its value is back where it
    // began; the draw finds nothing to send and empties the list.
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
        // The constructor's push counts along with the two explicit ones, and the destructor makes
        // as many pops.
        EXPECT_EQ(function.GetPushCount(), 3);
        orvo::RenderState_ColorWriteMask mask(oxa::ColorPacked(0u));
        orvo::RenderState_Lighting lighting(false);
        // Three pushes of one state cost a single call, which carries the top value, GREATER.
        EXPECT_EQ(Draw(), (Calls{"State 8 6", "State 9 0", "State 11 0"}));
    }
    EXPECT_EQ(Draw(), (Calls{"State 11 1", "State 9 4294967295", "State 8 1"})); // innermost first
    const auto* entry =
        static_cast<const orvo::StateEntryTyped<uint32_t>*>(Cache().GetEntry(orvo::RENDERSTATE_STENCILFUNC));
    // The one value left is the configured one at the bottom.
    EXPECT_EQ(entry->GetDepth(), 1u);
}

TEST_F(RenderStateTest, TheConfiguredValueIsNeverPoppedAway)
{
    {
        orvo::RenderState_FillMode fill;
        fill.Pop(); // more pops than pushes
        fill.Pop();
        // The count goes below zero because the object counts its surplus pops, even though the
        // stack keeps its last value.
        EXPECT_EQ(fill.GetPushCount(), -2);
        EXPECT_EQ(Cache().GetPending(), (std::vector<uint32_t>{orvo::RENDERSTATE_FILLMODE}));
    }
    EXPECT_EQ(Draw(), Calls{});
    // The surplus pops leave no debt behind: this push takes effect at once.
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
    // The order is that of the first push of each state, not of the indices. The second push of
    // the alpha test finds its state queued and adds no call.
    EXPECT_EQ(Draw(), (Calls{"State 12 0", "State 2 0", "State 5 1"}));
}

// A run of draws of one pass: the pops of a draw's pushes are held, and the
// next draw opening with the same pushes takes the states over unsent.
class HeldPopsTest : public RenderStateTest {
protected:
    using HeldPush = orvo::RenderStateCache::HeldPush;
    // Each entry pairs a state with its value as a plain integer, so lighting's false is written
    // as 0. Keep the order the same as in PushUnlitBothWindings, since held pushes are matched
    // position by position.
    static constexpr HeldPush kUnlitBothWindings[2] = {{orvo::RENDERSTATE_LIGHTING, 0},
                                                       {orvo::RENDERSTATE_CULLMODE, orvo::CULLMODE_NONE}};

    // The pushes a pass of an unlit effect drawing both windings opens with.
    void PushUnlitBothWindings()
    {
        Cache().Push<bool>(orvo::RENDERSTATE_LIGHTING, false);
        Cache().Push<uint32_t>(orvo::RENDERSTATE_CULLMODE, orvo::CULLMODE_NONE);
    }
    // Number of values on a state's stack, the configured one included, so 1 means nothing is
    // pushed. GetEntry makes any held pops first, so check GetHeldCount before asking for a depth.
    std::size_t Depth(uint32_t index)
    {
        // Through the typed entry of each kind of value.
        if (index == orvo::RENDERSTATE_LIGHTING)
            return static_cast<const orvo::StateEntryTyped<bool>*>(Cache().GetEntry(index))->GetDepth();
        return static_cast<const orvo::StateEntryTyped<uint32_t>*>(Cache().GetEntry(index))->GetDepth();
    }
};

TEST_F(HeldPopsTest, TheNextDrawOfTheSamePushesTakesTheStatesOverUnsent)
{
    const auto* cull = static_cast<const orvo::StateEntryTyped<uint32_t>*>(Cache().GetEntry(orvo::RENDERSTATE_CULLMODE));
    const std::string configuredCull = "State 10 " + std::to_string(cull->GetTop());
    // If the configured mode were NONE already, the push would change nothing and neither the
    // first draw nor the last would have a cull call to check.
    ASSERT_NE(cull->GetTop(), static_cast<uint32_t>(orvo::CULLMODE_NONE));
    PushUnlitBothWindings();
    EXPECT_EQ(Draw(), (Calls{"State 11 0", "State 10 0"}));
    for (int draw = 0; draw < 3; ++draw) {
        Cache().HoldPops(kUnlitBothWindings, 2);
        EXPECT_EQ(Cache().GetHeldCount(), 2u);
        // A successful take stands in for the new draw's own pushes, so nothing is pushed again
        // here. The depths therefore stay at 2, the configured value and one push, however many
        // rounds run.
        ASSERT_TRUE(Cache().TakeHeld(kUnlitBothWindings, 2));
        EXPECT_EQ(Cache().GetHeldCount(), 0u);
        EXPECT_EQ(Draw(), Calls{}) << "nothing to send again";
        EXPECT_EQ(Depth(orvo::RENDERSTATE_LIGHTING), 2u);
        EXPECT_EQ(Depth(orvo::RENDERSTATE_CULLMODE), 2u);
    }
    Cache().HoldPops(kUnlitBothWindings, 2);
    Cache().ReleaseHeld();
    EXPECT_EQ(Depth(orvo::RENDERSTATE_LIGHTING), 1u);
    EXPECT_EQ(Depth(orvo::RENDERSTATE_CULLMODE), 1u);
    // Pops run in reverse order of the pushes, so the cull mode is queued before lighting.
    EXPECT_EQ(Draw(), (Calls{configuredCull, "State 11 1"})) << "the last push's pop first";
}

TEST_F(HeldPopsTest, ADrawOfOtherPushesFindsTheHeldOnesPopped)
{
    // Each of these lists differs from the held one in a single respect: a value, the length or
    // the order.
    const HeldPush otherValue[2] = {{orvo::RENDERSTATE_LIGHTING, 0}, {orvo::RENDERSTATE_CULLMODE, orvo::CULLMODE_CW}};
    const HeldPush fewer[1] = {{orvo::RENDERSTATE_LIGHTING, 0}};
    const HeldPush otherOrder[2] = {kUnlitBothWindings[1], kUnlitBothWindings[0]};
    // The arrays become pointers inside the tuples, which gives all three tuples one type although
    // the arrays differ in size; the count has to travel beside the pointer.
    for (const auto& [name, pushes, count] : {std::tuple{"another value", otherValue, 2u},
                                              std::tuple{"fewer pushes", fewer, 1u},
                                              std::tuple{"another order", otherOrder, 2u}}) {
        SCOPED_TRACE(name);
        // Pushed anew in each round, because the refused take has popped the states.
        PushUnlitBothWindings();
        Cache().HoldPops(kUnlitBothWindings, 2);
        EXPECT_FALSE(Cache().TakeHeld(pushes, count));
        EXPECT_EQ(Cache().GetHeldCount(), 0u);
        EXPECT_EQ(Depth(orvo::RENDERSTATE_LIGHTING), 1u);
        EXPECT_EQ(Depth(orvo::RENDERSTATE_CULLMODE), 1u);
        // Sends the restored values and empties the pending list for the next round.
        Draw();
    }
    EXPECT_FALSE(Cache().TakeHeld(kUnlitBothWindings, 2)) << "nothing held";
}

TEST_F(HeldPopsTest, AnyOtherUseOfTheCacheMakesTheHeldPopsFirst)
{
    orvo::RenderStateCache& cache = Cache();
    // Each entry touches the cache in one way while two pops are held. Most of them use a state
    // other than the two held, which shows that the held pops are made whatever state is
    // concerned.
    const std::pair<const char*, std::function<void()>> uses[] = {
        {"a push", [&] { cache.Push<bool>(orvo::RENDERSTATE_ZENABLE, false); }},
        {"a pop", [&] { cache.Pop<bool>(orvo::RENDERSTATE_ZENABLE); }},
        {"a draw", [&] { Draw(); }},
        {"the pending list", [&] { cache.GetPending(); }},
        {"an entry", [&] { cache.GetEntry(orvo::RENDERSTATE_FILLMODE); }},
        {"held pops of other pushes", [&] { cache.HoldPops(kUnlitBothWindings, 1); }},
    };
    for (const auto& [name, use] : uses) {
        SCOPED_TRACE(name);
        PushUnlitBothWindings();
        cache.HoldPops(kUnlitBothWindings, 2);
        use();
        // The last use replaces the held pops: the two old ones are made, then one new one is
        // held. Its lighting pop later finds just the configured value, which stays, so the depth
        // below is still 1.
        EXPECT_EQ(Cache().GetHeldCount(), name == std::string("held pops of other pushes") ? 1u : 0u);
        EXPECT_EQ(Depth(orvo::RENDERSTATE_LIGHTING), 1u);
        EXPECT_EQ(Depth(orvo::RENDERSTATE_CULLMODE), 1u);
        cache.ReleaseHeld();
        Draw();
    }
}

TEST_F(HeldPopsTest, MorePushesThanTheCacheHoldsArePoppedAtOnce)
{
    const HeldPush five[5] = {{orvo::RENDERSTATE_LIGHTING, 0}, {orvo::RENDERSTATE_CULLMODE, orvo::CULLMODE_NONE},
                              {orvo::RENDERSTATE_STENCILFUNC, orvo::COMPAREFUNC_LESS},
                              {orvo::RENDERSTATE_STENCILPASS, 1}, {orvo::RENDERSTATE_ALPHAFUNC, orvo::COMPAREFUNC_LESS}};
    // Keeps the premise of the test: should the cache's limit grow to five, this stops compiling
    // instead of testing nothing.
    static_assert(std::size(five) > orvo::RenderStateCache::kMaxHeld);
    PushUnlitBothWindings();
    // The helper has pushed the first two, so the loop starts at 2 and every entry handed to
    // HoldPops has a push to match.
    for (std::size_t i = 2; i < std::size(five); ++i)
        Cache().Push<uint32_t>(five[i].index, five[i].value);
    Cache().HoldPops(five, 5);
    EXPECT_EQ(Cache().GetHeldCount(), 0u);
    for (const HeldPush& push : five)
        EXPECT_EQ(Depth(push.index), 1u) << push.index;
}

TEST(RenderStateResource, EveryCloneIsTheStateItself)
{
    // There is one object behind every clone, so a holder of a clone shares the state with the
    // original.
    oxa::RefPtr<orvo::RenderState> state = orvo::RenderState::Create();
    EXPECT_EQ(state->Clone(orvo::CLONE_SHARED), state.Get());
    EXPECT_EQ(state->Clone(orvo::CLONE_DEEP), state.Get());
    EXPECT_STREQ(state->GetClassName(), "orvo::RenderState");
}

using RenderStateDefaults = RenderingFixture;

TEST_F(RenderStateDefaults, TheBottomValuesComeFromTheConfiguration)
{
    // Set before CreateDevice, because the states checked below are those logged while the device
    // is made.
    Config().render_states.cull_mode = orvo::CULLMODE_CCW;
    Config().render_states.alpha_ref = 7;
    Config().render_states.color_write_mask_alpha = 0;
    Log().TakeCalls();
    CreateDevice();
    const Calls states = Log().GetCallsStartingWith("State ");
    // One call for each state, in index order, which is why states[n] below is the call for state
    // n.
    ASSERT_EQ(states.size(), 13u);
    EXPECT_EQ(states[3], "State 3 7");
    // 4294967040 is 0xFFFFFF00: the three colour channels stay full and alpha is zero.
    EXPECT_EQ(states[9], "State 9 4294967040"); // alpha is the low byte
    EXPECT_EQ(states[10], "State 10 2");
}

} // namespace
} // namespace orvo_test
