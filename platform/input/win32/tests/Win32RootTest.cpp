/*
 * Checks the Windows root object: which factory it picks, and how its worker thread polls that
 * factory. Time is a scripted clock that moves only when a test or a counting factory advances it,
 * so the 16 ms rhythm can be checked exactly. Tests start the worker with Resume(), wait until it
 * sleeps, advance the clock and count the passes. The root is a single global instance and is
 * deleted around each test so that no worker thread survives.
 */
#include <input/InputFactory.h>
#include <input/InputPlatform.h>
#include <input_win32/InputWin32.h>

#include "platform/standin/DirectInput.h"
#include "platform/standin/Threads.h"
#include "platform/standin/WinMM.h"

#include <test_support/WaitUntil.h>

#include <gtest/gtest.h>

#include <atomic>

namespace input {
namespace {

using standin::ThreadScript;
using oxa::test::GiveOtherThreadsTime;
using oxa::test::WaitUntil;

void* const kRootWindow = reinterpret_cast<void*>(0x77);

// Counts the worker's passes; a pass can be made to take some milliseconds.
class CountingFactory : public CInputFactory {
public:
    // Runs on the worker thread while the test reads the counter, hence the atomics. Time advances
    // before the count goes up, so a counted pass has already used its time.
    void Read() override
    {
        ThreadScript::Advance(m_passTime.load());
        ++m_passes;
    }

    std::atomic<int> m_passes{0};
    std::atomic<uint32_t> m_passTime{0};
};

class Win32RootTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Removes any instance left from elsewhere before the scripts it may use are reset.
        CInput::DeleteInstance();
        standin::DirectInputScript::Get().Reset();
        standin::WinMMScript::Get().Reset();
        ThreadScript::Reset();
    }

    void TearDown() override
    {
        // Deletion has to come first: it ends the worker, and only then can the thread count be 0.
        CInput::DeleteInstance();
        EXPECT_EQ(ThreadScript::RunningThreads(), 0);
        standin::DirectInputScript::Get().Reset();
        standin::WinMMScript::Get().Reset();
    }

    static CInputWin32& Root()
    {
        CInput::CreateInstance(kRootWindow);
        return *static_cast<CInputWin32*>(CInput::Instance);
    }

    // The root over a counting factory, before the worker's first pass.
    CountingFactory& Counting()
    {
        CInputWin32& root = Root();
        // Swapping the factory works only because a new worker starts paused. After Resume() a
        // pass could be using the old one.
        delete root.m_factory;
        auto* factory = new CountingFactory;
        root.m_factory = factory;
        return *factory;
    }

    // Advances the clock once the worker waits for its next pass.
    static void AdvanceWhenWaiting(uint32_t milliseconds)
    {
        // Advancing earlier would be lost, since the worker would begin its wait from the later
        // time.
        ASSERT_TRUE(WaitUntil([] { return ThreadScript::TimedWaiters() == 1; }));
        ThreadScript::Advance(milliseconds);
    }
};

TEST_F(Win32RootTest, TakesDirectInput5ElseDirectInput3ElseNoFactory)
{
    EXPECT_EQ(Root().m_factory->m_code, 2u);
    EXPECT_EQ(Root().m_window, kRootWindow);
    // There is one global instance, so each choice needs a fresh one to try the versions again.
    CInput::DeleteInstance();

    standin::DirectInputScript::Get().failingVersions = {0x0500};
    EXPECT_EQ(Root().m_factory->m_code, 1u);
    CInput::DeleteInstance();

    standin::DirectInputScript::Get().failingVersions = {0x0500, 0x0300};
    CInputWin32& root = Root();
    EXPECT_EQ(root.m_factory, nullptr);
    // Without a factory, neither the worker nor Read() may rely on one being there.
    root.Resume();
    root.Read(16); // only the catalog
    EXPECT_EQ(MapVirtualKeyToScanCode(0x41), 0x1Eu);
    // A virtual key without a scan code gives 0.
    EXPECT_EQ(MapVirtualKeyToScanCode(0x42), 0u);
}

TEST_F(Win32RootTest, WorkerStartsPausedAboveNormalAndPollsEvery16Milliseconds)
{
    CountingFactory& factory = Counting();
    EXPECT_EQ(ThreadScript::LastPriority(), standin::THREAD_PRIORITY_ABOVE_NORMAL);
    EXPECT_TRUE(CInput::Instance->m_paused);
    GiveOtherThreadsTime();
    EXPECT_EQ(factory.m_passes, 0);

    CInput::Instance->Resume();
    ASSERT_TRUE(WaitUntil([&] { return factory.m_passes == 1; }));
    // At 15 ms the worker must still sleep; the one millisecond added below completes the 16.
    AdvanceWhenWaiting(15);
    GiveOtherThreadsTime();
    EXPECT_EQ(factory.m_passes, 1);
    ThreadScript::Advance(1);
    ASSERT_TRUE(WaitUntil([&] { return factory.m_passes == 2; }));

    // A pass of 20 ms is followed at once by the next.
    factory.m_passTime = 20;
    // Starts the third pass. It uses 20 of its 16 ms, so nothing is left to wait for and the
    // fourth follows without the test advancing the clock.
    AdvanceWhenWaiting(16);
    ASSERT_TRUE(WaitUntil([&] { return factory.m_passes >= 4; }));
    // With no time used, the worker goes back to waiting. The count is read only after that, when
    // it can no longer change by itself.
    factory.m_passTime = 0;
    ASSERT_TRUE(WaitUntil([] { return ThreadScript::TimedWaiters() == 1; }));
    const int passes = factory.m_passes;

    // Paused before the next pass; resumed, it goes on.
    CInput::Instance->Pause();
    ThreadScript::Advance(16);
    GiveOtherThreadsTime();
    // Enough time for six more passes, of which none may happen while paused.
    ThreadScript::Advance(100);
    GiveOtherThreadsTime();
    EXPECT_EQ(factory.m_passes, passes + 1); // the pass it was waiting for
    const int paused = factory.m_passes;
    CInput::Instance->Resume();
    AdvanceWhenWaiting(16);
    ASSERT_TRUE(WaitUntil([&] { return factory.m_passes == paused + 1; }));
}

TEST_F(Win32RootTest, DeletionWhilePausedAndASecondInitializeEndTheWorkerThread)
{
    Counting();
    CInput::Instance->Resume();
    CInput::Instance->Pause();
    EXPECT_EQ(ThreadScript::RunningThreads(), 1);
    // The second call replaces the worker: the count stays at 1 instead of rising to 2, and the
    // new thread starts paused like the first.
    ASSERT_TRUE(CInput::Instance->Initialize());
    EXPECT_EQ(ThreadScript::RunningThreads(), 1);
    EXPECT_TRUE(CInput::Instance->m_paused);
    // The worker is paused here, so deletion has to wake it to let it end.
    CInput::DeleteInstance();
    EXPECT_EQ(ThreadScript::RunningThreads(), 0);

    // Without a thread nothing polls, and deletion still works.
    ThreadScript::FailNextThread();
    EXPECT_FALSE(Root().m_worker->HasThread());
    EXPECT_EQ(ThreadScript::RunningThreads(), 0);
}

} // namespace
} // namespace input
