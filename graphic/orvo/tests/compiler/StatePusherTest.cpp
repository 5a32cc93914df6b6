/*
 * Records render state pushes and pops through scoped pusher objects and checks what replaying the
 * list does to the device. A pusher records its push at once and any outstanding pops when it goes
 * out of scope, so the tests use inner blocks to end its life before replaying. Replaying leaves
 * the list intact, which allows the same recording to run repeatedly. The expected log lines give
 * the state number, followed for a push by the value.
 */
#include "../RenderingFixture.h"

#include <orvo/AutoPopStatePusher.h>
#include <orvo/CommandList.h>
#include <orvo_api/Device.h>

namespace orvo_test {
namespace {

// A compiler recording into a list of the test's own, outside any compile.
class RecordingCompiler : public orvo::CompilerFrontEndVersion1 {
public:
    explicit RecordingCompiler(orvo::CommandList* list) { SetCurrentCommandList(list); }
    ~RecordingCompiler() = default;
    // Puts the compiler into the state it has while a fallback is being thrown, without running a
    // compile.
    void SetThrowing(bool throwing) { SetThrowingException(throwing); }
};

class StatePusherTest : public RenderingFixture {
protected:
    void SetUp() override
    {
        RenderingFixture::SetUp();
        CreateDevice();
        // Drops the calls logged while the device was created, so the first replay returns nothing
        // but its own.
        Log().TakeCalls();
    }
    // What replaying the recorded list does to the device's state stacks.
    Calls Replay()
    {
        m_list->Execute(m_device->GetImpDevice());
        return Log().TakeCalls();
    }
    std::size_t Depth(uint32_t state)
    {
        orvo::RenderStateCache& cache = m_device->GetImpDevice()->GetStateCache();
        // The cast is unchecked: the state asked for must be one whose entry holds a uint32_t.
        return static_cast<orvo::StateEntryTyped<uint32_t>*>(cache.GetEntry(state))->GetDepth();
    }

    // The order of these two members matters: the compiler is built from the list's pointer, so
    // the list must be created first and destroyed last.
    oxa::RefPtr<orvo::CommandList> m_list = orvo::CommandList::Create();
    RecordingCompiler m_compiler{m_list.Get()};
};

TEST_F(StatePusherTest, APushIsPoppedByTheDestructorAfterWhatFollowsIt)
{
    {
        orvo::AutoPopStatePusherZEnable pusher(&m_compiler);
        pusher.Push(false);
        EXPECT_EQ(m_list->GetCommandCount(), 1u);
    }
    EXPECT_EQ(Replay(), (Calls{"StatePush 0 0", "StatePop 0"}));

    // A pusher that was not used has nothing to undo, so its destructor must leave the cleared
    // list empty.
    m_list->Clear();
    { orvo::AutoPopStatePusherZEnable unused(&m_compiler); }
    EXPECT_EQ(m_list->GetCommandCount(), 0u);
}

TEST_F(StatePusherTest, EveryPushIsPoppedOnceAndNoMore)
{
    {
        orvo::AutoPopStatePusherCullMode pusher(&m_compiler);
        pusher.Pop(); // nothing pushed yet: records nothing
        pusher.Push(orvo::CULLMODE_NONE);
        pusher.Push(orvo::CULLMODE_CCW);
    }
    // Both pushes are popped, so replaying again and again leaves the
    // state's stack as it found it.
    EXPECT_EQ(Replay(), (Calls{"StatePush 10 0", "StatePush 10 2", "StatePop 10", "StatePop 10"}));
    Replay();
    // A depth of 1 is the base value with no push on top. After two replays with two pushes each,
    // a missing pop would have left it higher.
    EXPECT_EQ(Depth(orvo::RENDERSTATE_CULLMODE), 1u);

    m_list->Clear();
    {
        orvo::AutoPopStatePusherFillMode pusher(&m_compiler);
        pusher.Push(orvo::FILLMODE_POINT);
        // The second Pop and the destructor find nothing outstanding and record nothing, so the
        // count stops at 0 and the list holds one pop.
        pusher.Pop();
        pusher.Pop();
        EXPECT_EQ(pusher.GetPushCount(), 0);
    }
    EXPECT_EQ(Replay(), (Calls{"StatePush 1 0", "StatePop 1"}));
}

TEST_F(StatePusherTest, NothingIsRecordedWhileAFallbackUnwinds)
{
    try {
        orvo::AutoPopStatePusherZWriteEnable pusher(&m_compiler);
        pusher.Push(false);
        // The flag must be set before the throw, because the pusher's destructor runs while the
        // exception unwinds, ahead of the handler. The one command left is the push.
        m_compiler.SetThrowing(true);
        throw orvo::CompilerFrontEnd::FallbackException("refused");
    } catch (const orvo::CompilerFrontEnd::FallbackException&) {
    }
    EXPECT_EQ(m_list->GetCommandCount(), 1u);
}

TEST_F(StatePusherTest, EachPusherActsOnItsOwnState)
{
    {
        orvo::AutoPopStatePusherZEnable zEnable(&m_compiler);
        orvo::AutoPopStatePusherFillMode fillMode(&m_compiler);
        orvo::AutoPopStatePusherZWriteEnable zWrite(&m_compiler);
        orvo::AutoPopStatePusherAlphaRef alphaRef(&m_compiler);
        orvo::AutoPopStatePusherAlphaFunc alphaFunc(&m_compiler);
        orvo::AutoPopStatePusherStencilEnable stencil(&m_compiler);
        orvo::AutoPopStatePusherStencilFail stencilFail(&m_compiler);
        orvo::AutoPopStatePusherStencilPass stencilPass(&m_compiler);
        orvo::AutoPopStatePusherStencilFunc stencilFunc(&m_compiler);
        orvo::AutoPopStatePusherColorWriteMask mask(&m_compiler);
        orvo::AutoPopStatePusherCullMode cull(&m_compiler);
        orvo::AutoPopStatePusherLighting lighting(&m_compiler);
        orvo::AutoPopStatePusherAlphaTest alphaTest(&m_compiler);
        zEnable.Push(false);
        fillMode.Push(orvo::FILLMODE_WIREFRAME);
        zWrite.Push(false);
        alphaRef.Push(128);
        alphaFunc.Push(orvo::COMPAREFUNC_GREATER);
        stencil.Push(true);
        stencilFail.Push(orvo::STENCILOP_REPLACE);
        stencilPass.Push(orvo::STENCILOP_INCR);
        stencilFunc.Push(orvo::COMPAREFUNC_EQUAL);
        mask.Push(oxa::ColorPacked(0xFF00FF00u));
        cull.Push(orvo::CULLMODE_CCW);
        lighting.Push(false);
        alphaTest.Push(false);
    }
    const Calls calls = Replay();
    // Thirteen pushes and thirteen pops make 26 calls. The pushes follow the order of declaration,
    // which is also the order of the state numbers 0 to 12; the mask 0xFF00FF00 is logged in
    // decimal as 4278255360.
    ASSERT_EQ(calls.size(), 26u);
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + 13),
              (Calls{"StatePush 0 0", "StatePush 1 1", "StatePush 2 0", "StatePush 3 128", "StatePush 4 6",
                     "StatePush 5 1", "StatePush 6 2", "StatePush 7 6", "StatePush 8 2", "StatePush 9 4278255360",
                     "StatePush 10 2", "StatePush 11 0", "StatePush 12 0"}));
    // Destroyed innermost first.
    EXPECT_EQ(calls[13], "StatePop 12");
    // Locals are destroyed in reverse order of declaration, so the pops run from state 12 at
    // position 13 down to state 0 at position 25.
    EXPECT_EQ(calls[25], "StatePop 0");
}

} // namespace
} // namespace orvo_test
