/*
 * Checks signal connections that carry a value of their own, which the handler receives after the
 * signal's argument. The tests connect handlers of a logic object to a local signal, emit numbered
 * steps and compare the recorded pairs, so the order of the calls is checked along with the
 * values. The signal is declared before the logic object, so it is still there when the object's
 * destructor drops its connections.
 */
#include <ozm_aisdk/Ai.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using Step = oxa::Signal<oxa::DescArg1<void, uint32_t>, 3>;

// Logic whose handlers record (signal argument, connection value).
class Lever : public ai::Ai {
public:
    void OnStep(uint32_t step, uint32_t index) { m_Calls.emplace_back(step, index); }
    void OnStepOnce(uint32_t step, uint8_t index)
    {
        m_Calls.emplace_back(step, index);
        // Runs while the signal is still emitting, so a connection must be able to disable itself
        // from inside its own call. m_Signal has to be set before the first emission.
        DisableUserDataConnection(*m_Signal, this, &Lever::OnStepOnce);
    }
    void OnStepThrow(uint32_t, uint32_t) { throw oxa::Exception("the lever broke"); }
    void OnPlainStep(uint32_t step) { m_Calls.emplace_back(step, kPlain); }

    // Stands in for the missing connection value; no test connects with this number, so a plain
    // call can be told from a value call.
    static constexpr uint32_t kPlain = 0xFFFFu;

    std::vector<std::pair<uint32_t, uint32_t>> m_Calls;
    Step* m_Signal = nullptr;
};

// A derived class connecting a handler declared by its base.
class HeavyLever : public Lever {};

using Calls = std::vector<std::pair<uint32_t, uint32_t>>;

TEST(UserDataConnectionTest, TheHandlerGetsTheValueAndReconnectingReplacesIt)
{
    Step step;
    Lever lever;
    lever.ConnectWithUserData(step, &lever, &Lever::OnStep, 3u);
    step.Emit(10);
    EXPECT_EQ((Calls{{10, 3}}), lever.m_Calls);

    // Connecting again replaces the value and leaves one connection, enabled
    // even when the earlier one had been disabled.
    lever.DisableUserDataConnection(step, &lever, &Lever::OnStep);
    lever.ConnectWithUserData(step, &lever, &Lever::OnStep, 7u, 2);
    lever.m_Calls.clear();
    step.Emit(11);
    EXPECT_EQ((Calls{{11, 7}}), lever.m_Calls);
    // The connection now counts under 2, the last argument of the second connect, and nothing is
    // left under 0.
    EXPECT_EQ(1u, step.GetSlotCount(2));
    EXPECT_EQ(0u, step.GetSlotCount(0));

    // A plain connection is a key of its own beside the value one.
    lever.Connect(step, &lever, &Lever::OnPlainStep, 2);
    lever.m_Calls.clear();
    step.Emit(12);
    // The handler connected last is called first, hence the plain call before the value call.
    EXPECT_EQ((Calls{{12, Lever::kPlain}, {12, 7}}), lever.m_Calls);
}

TEST(UserDataConnectionTest, ValueConnectionsPauseResumeAndDisableThemselves)
{
    Step step;
    Lever lever;
    lever.m_Signal = &step;
    lever.ConnectWithUserData(step, &lever, &Lever::OnStep, 1u);
    lever.ConnectWithUserData(step, &lever, &Lever::OnStepOnce, static_cast<uint8_t>(200));
    step.Emit(1);
    step.Emit(2); // the one-shot handler disabled itself
    EXPECT_EQ((Calls{{1, 200}, {1, 1}, {2, 1}}), lever.m_Calls);

    // Step 3 is lost, not postponed: after the resume only step 4 is recorded.
    lever.ResPause();
    lever.m_Calls.clear();
    step.Emit(3);
    EXPECT_TRUE(lever.m_Calls.empty());
    lever.ResResume();
    step.Emit(4);
    EXPECT_EQ((Calls{{4, 1}}), lever.m_Calls); // the one-shot stays disabled

    lever.EnableUserDataConnection(step, &lever, &Lever::OnStepOnce);
    lever.m_Calls.clear();
    step.Emit(5);
    // Enabling brings back the old value 200 and the old place ahead of OnStep.
    EXPECT_EQ((Calls{{5, 200}, {5, 1}}), lever.m_Calls);
}

TEST(UserDataConnectionTest, ABaseHandlerServesADerivedObjectAndGoesWithIt)
{
    Step step;
    {
        HeavyLever lever;
        lever.ConnectWithUserData(step, &lever, &Lever::OnStep, 9u);
        step.Emit(6);
        EXPECT_EQ((Calls{{6, 9}}), lever.m_Calls);
    }
    // The signal outlives the inner block, so an empty signal shows that the destroyed object took
    // its connection along.
    EXPECT_TRUE(step.IsEmpty());
}

TEST(UserDataConnectionTest, ARaisingHandlerIsReportedAndTheOthersStillRun)
{
    oxa::test::DebuggerCapture capture;
    Step step;
    Lever lever;
    lever.ConnectWithUserData(step, &lever, &Lever::OnStep, 4u);
    // Connected last and therefore called first, so the pair recorded by OnStep proves that the
    // emission went on after the exception.
    lever.ConnectWithUserData(step, &lever, &Lever::OnStepThrow, 5u);
    step.Emit(7);
    EXPECT_EQ((Calls{{7, 4}}), lever.m_Calls);
    EXPECT_TRUE(capture.Contains("the lever broke"));
}

} // namespace
