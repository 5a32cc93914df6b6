/*
 * Takes a particle system through its life, from Initialize through generation, frames and deaths
 * to Shutdown and cloning, and checks the results through getters and a shared text log. Solvers,
 * force appliers and the renderer append to that one log, so comparing strings proves both which
 * calls happened and in what order. Where an emitter is present, a new particle's x equals the
 * slot it was made in, so reading x after a removal shows which particle moved where. Served
 * channels have to be declared before Run, because Initialize is when the renderer is asked for
 * storage.
 */
#include "TestSystem.h"

#include <selk/Modifier.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <cstring>

#include <memory>
#include <string>
#include <vector>

namespace selk_test {
namespace {

using Calls = std::vector<std::string>;

// Gives a test a new system with the recording renderer attached but not yet initialised, so the
// test can still change the maximum, serve channels or add solvers before Run.
class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() : system(std::make_unique<TestSystem>(log))
    {
        renderer = new RecordingRenderer(log);
        system->SetRenderer(renderer);
    }

    // The calls logged since the last Take.
    Calls Take()
    {
        // The copy has to come before the clear: the system and the renderer hold this same vector
        // and go on appending to it.
        Calls taken = *log;
        log->clear();
        return taken;
    }
    // The logged calls of one kind since the last Take, dropping the rest.
    Calls Take(const std::string& prefix)
    {
        // Going through Take() empties the whole log, so a second filtered Take straight after
        // this one gets nothing, whatever its prefix.
        Calls kept;
        for (const std::string& call : Take()) {
            if (call.compare(0, prefix.size(), prefix) == 0)
                kept.push_back(call);
        }
        return kept;
    }
    // Initialises and starts the system with `count` particles, generated
    // in an update of their own.
    void Run(uint32_t count)
    {
        // A failed ASSERT returns from Run alone; the calling test carries on with a system that
        // was not started.
        ASSERT_TRUE(system->Initialize());
        system->Start();
        system->GenerateNewParticles(count);
        // Drops the set-up calls, so an expected log in a test begins with the test's own first
        // step.
        log->clear();
    }

    // Must stay declared before the system: members are initialised in declaration order, and the
    // constructor passes the log to the new TestSystem.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::unique_ptr<TestSystem> system;
    // Valid until Shutdown, which deletes the renderer and logs "Deleted". Reset leaves it alive.
    RecordingRenderer* renderer; // owned by the system
};

// A maximum of 0 makes Initialize fail part of the way: the position channel can be found
// afterwards, but no accumulator is registered.
TEST_F(ParticleSystemTest, ASystemWithoutMaximumCountDoesNotInitialise)
{
    system->maxCount = 0;
    EXPECT_FALSE(system->Initialize());
    EXPECT_FALSE(system->IsInitialized());
    EXPECT_NE(system->GetInterface(selk::IPositionV3::ClassInterfaceID), nullptr);
    EXPECT_EQ(system->GetInterface(selk::IAccumulatorV3::ClassInterfaceID), nullptr);
}

TEST_F(ParticleSystemTest, InitialiseSetsUpInterfacesThenSolversThenAppliers)
{
    // Only the position channel is served, so the log shows "Create+" for its identifier and
    // "Create-" for the other channel the renderer is offered.
    renderer->Serve(selk::IPositionV3::ClassInterfaceID, 16);
    system->AddLogSolver("emitter", selk::SolverTypeEmitter);
    system->AddLogSolver("mover", selk::SolverTypeSolver);
    LogApplier applier(log);
    applier.SetRelatedPartSys(system.get());
    system->AddForceApplier(&applier);

    ASSERT_TRUE(system->Initialize());
    EXPECT_TRUE(system->IsInitialized());
    EXPECT_FALSE(system->IsStarted());
    // The renderer learns the maximum (16) before any channel asks it for storage, because it
    // sizes its arrays from that number. Solvers and appliers come last, when the channels they
    // may look up exist.
    EXPECT_EQ(Take(), (Calls{"OnInitialize", "Initialize 16", "SetCount 0", "Create+ 41A00B40", "Create- 5970000E", "emitter init",
                             "mover init", "applier init"}));
    // The accumulator follows the derived class's channels and keeps its own
    // storage; the death list is a plain interface.
    auto* accumulator = system->GetAccumulator();
    ASSERT_NE(accumulator, nullptr);
    EXPECT_EQ(system->GetInterface(selk::IAccumulatorV3::ClassInterfaceID), accumulator);
    // The accumulator spans the full maximum of 16 here, although the live count is still 0.
    EXPECT_EQ(accumulator->GetData().m_Count, 16u);
    EXPECT_EQ(system->GetInterface(selk::IDeathList::ClassInterfaceID), system->GetDeathList());
    EXPECT_EQ(system->GetInterface(0x12345678), nullptr);
    auto* positions = static_cast<selk::IPositionV3*>(system->GetInterface(selk::IPositionV3::ClassInterfaceID));
    EXPECT_TRUE(positions->IsInRenderer());
    EXPECT_EQ(positions->GetAccessType(), selk::DataAccessReadWrite);
    // Shutdown calls into the applier, so it has to run while that local object still exists.
    system->Shutdown();
}

// The solver type alone decides which calls a solver gets: "emitter" generates, "mover" solves and
// "both" does each, in the order they were added.
TEST_F(ParticleSystemTest, SolversAreFiledByTheirType)
{
    LogSolver* emitter = system->AddLogSolver("emitter", selk::SolverTypeEmitter);
    system->AddLogSolver("mover", selk::SolverTypeSolver);
    system->AddLogSolver("both", selk::SolverTypeEmitterAndSolver);
    Run(0);
    system->GenerateNewParticles(1);
    system->Update(0.5f);
    // The frame logs much more than this; keeping just the generate and solve calls makes the
    // comparison independent of the renderer's calls.
    Calls calls;
    for (const std::string& call : Take()) {
        if (call.find("generate") != std::string::npos || call.find("solve") != std::string::npos)
            calls.push_back(call);
    }
    EXPECT_EQ(calls, (Calls{"emitter generate 1", "both generate 1", "mover solve 0.5", "both solve 0.5"}));

    // Removed from every list it was in, then owned by the caller again.
    EXPECT_TRUE(system->RemoveSolver(emitter));
    // The first removal took the solver out of the system, so removing or destroying it again
    // finds nothing and returns false. DestroySolver must not delete a solver the system no longer
    // holds.
    EXPECT_FALSE(system->RemoveSolver(emitter));
    EXPECT_FALSE(system->DestroySolver(emitter));
    system->GenerateNewParticles(1);
    EXPECT_EQ(Take("emitter"), Calls{});
    // RemoveSolver hands the solver back without deleting it, unlike DestroySolver.
    delete emitter;
    std::vector<uint32_t> ids;
    for (auto solver = system->SolversBegin(); solver != system->SolversEnd(); ++solver)
        ids.push_back((*solver)->GetSolverType());
    // The remaining solvers are "mover" and "both", with types 2 and 3, still in the order they
    // were added.
    EXPECT_EQ(ids, (std::vector<uint32_t>{2, 3}));
}

// The flags given to AddSolver win over the solver's own type. This one reports emitter and
// solver, but filed with false and true it is left out of generation and is called just to solve.
TEST_F(ParticleSystemTest, SolversFiledWithExplicitFlagsAreCalledByThem)
{
    Run(0);
    auto* solver = new LogSolver(log, "typed", selk::SolverTypeEmitterAndSolver);
    system->AddSolver(solver, false, true);
    system->GenerateNewParticles(1);
    system->Update(0.1f);
    EXPECT_EQ(Take("typed"), (Calls{"typed solve 0.1"}));
    // Destroying shuts the solver down first and then deletes it, so the pointer must not be used
    // after this line.
    EXPECT_TRUE(system->DestroySolver(solver));
    EXPECT_EQ(Take("typed"), (Calls{"typed shutdown", "typed deleted"}));
}

TEST_F(ParticleSystemTest, AFrameRunsInItsFixedOrder)
{
    renderer->Serve(selk::IPositionV3::ClassInterfaceID, 12);
    system->AddLogSolver("emitter", selk::SolverTypeEmitter);
    // Killing from the first solver shows that a death does not cut the frame short: the second
    // solver still runs before the death is signalled.
    system->AddLogSolver("first", selk::SolverTypeSolver)->kills = {1};
    system->AddLogSolver("second", selk::SolverTypeSolver);
    system->SetDefaultForce(oxa::Vector3(0.0f, -9.8f, 0.0f));
    LogApplier applier(log);
    applier.SetRelatedPartSys(system.get());
    system->AddForceApplier(&applier);
    Run(3);
    // Logs from inside the signal, which places the moment of the death among the renderer's
    // calls.
    struct Slot : selk::IDeathList::DeathSignal::SlotType {
        std::shared_ptr<CallLog> log;
        void Call(uint32_t index, const oxa::Vector3& position) override
        {
            log->push_back("died " + std::to_string(index) + " at " + std::to_string(int(position.x)));
        }
    } slot;
    slot.log = log;
    system->GetSignalDeathOfParticle().Connect(slot);

    EXPECT_TRUE(system->Update(0.25f));
    // Forces are gathered before the solvers use them, and deaths are signalled before the removal
    // locks the positions, so the slot still sees particle 1 at its own x of 1. Of three
    // particles, the last then fills slot 1 and the count falls to 2.
    EXPECT_EQ(Take(), (Calls{"BeginUpdate", "applier apply -9.8", "first solve 0.25", "second solve 0.25",
                             "died 1 at 1", "Lock 41A00B40/1", "SetCount 2", "Unlock 41A00B40", "SetCount 2",
                             "EndUpdate"}));
    EXPECT_EQ(system->GetCurPartCount(), 2u);
    // The accumulator starts from the default force each frame.
    system->Update(0.25f);
    // Two frames have applied the force by now. Without a fresh start each frame, x would hold the
    // contributions of both instead of 1.
    EXPECT_EQ(system->GetAccumulator()->GetData()[0].x, 1.0f);
    system->Shutdown();
}

// BaseUpdate returns false while the system is stopped and calls no solver. Start resumes it
// without another Initialize.
TEST_F(ParticleSystemTest, AStoppedSystemDoesNothing)
{
    system->AddLogSolver("mover", selk::SolverTypeSolver);
    Run(2);
    system->Stop();
    EXPECT_FALSE(system->BaseUpdate(0.1f));
    EXPECT_EQ(Take("mover"), Calls{});
    system->Start();
    EXPECT_TRUE(system->BaseUpdate(0.1f));
    EXPECT_EQ(Take("mover"), Calls{"mover solve 0.1"});
}

// At 4 particles a second one particle costs 0.25 s. Two steps of 0.1 s are worth 0.8 of a
// particle, so nothing is made; the third brings 0.3 s, which pays for one and leaves 0.05 s for
// later frames.
TEST_F(ParticleSystemTest, GenerationAccumulatesTimeTowardTheTarget)
{
    system->AddLogSolver("emitter", selk::SolverTypeEmitter);
    Run(0);
    system->EnableParticleManagement(true);
    system->SetTargetPartCount(10);
    system->SetGenerationRate(4.0f);
    system->Update(0.1f);
    system->Update(0.1f);
    EXPECT_EQ(system->GetCurPartCount(), 0u);
    system->Update(0.1f);
    EXPECT_EQ(system->GetCurPartCount(), 1u);
    EXPECT_NEAR(system->GetGenerationTime(), 0.05f, 1e-5f);
    EXPECT_EQ(Take("emitter generate"), Calls{"emitter generate 1"});

    // At the target the accumulator is held at 0.
    system->GenerateNewParticles(9);
    system->Update(0.1f);
    EXPECT_EQ(system->GetCurPartCount(), 10u);
    EXPECT_EQ(system->GetGenerationTime(), 0.0f);
}

// In 0.1 s at 100 a second ten particles fall due, but from 9 to the target of 10 there is room
// for one. The time for the other nine is discarded, otherwise it would burst out as soon as
// particles die.
TEST_F(ParticleSystemTest, TimeForParticlesPastTheTargetIsDropped)
{
    Run(9);
    system->EnableParticleManagement(true);
    system->SetTargetPartCount(10);
    system->SetGenerationRate(100.0f);
    system->Update(0.1f);
    EXPECT_EQ(system->GetCurPartCount(), 10u);
    EXPECT_NEAR(system->GetGenerationTime(), 0.0f, 1e-5f);
}

// With the count at its target, a death is not followed by a removal and a new particle. The
// emitter gets the list of dead slots and refills them, so the count stays at 10 and no other
// particle moves. The list is emptied afterwards, or the new particles would count as dead in the
// next frame.
TEST_F(ParticleSystemTest, AtTheTargetTheDeadAreRegeneratedInPlace)
{
    LogSolver* killer = system->AddLogSolver("killer", selk::SolverTypeSolver);
    system->AddLogSolver("emitter", selk::SolverTypeEmitter);
    Run(10);
    system->EnableParticleManagement(true);
    system->SetTargetPartCount(10);
    killer->kills = {2, 5, 8};
    system->Update(0.1f);
    EXPECT_EQ(Take("emitter"), (Calls{"emitter regenerate 2,5,8"}));
    EXPECT_EQ(system->GetCurPartCount(), 10u);
    EXPECT_EQ(system->GetDeathList()->Count(), 0u);
}

// Removal goes from the highest dead index down, each hole taking the particle that is last at
// that moment. From 12 particles, 11 is last and just drops off, 10 moves into slot 4 and 9 into
// slot 0, which leaves 9.
TEST_F(ParticleSystemTest, AboveTheTargetTheDeadAreRemovedAndGenerationGoesOn)
{
    system->AddLogSolver("emitter", selk::SolverTypeEmitter);
    LogSolver* killer = system->AddLogSolver("killer", selk::SolverTypeSolver);
    Run(12);
    system->EnableParticleManagement(true);
    system->SetTargetPartCount(10);
    system->SetGenerationRate(4.0f);
    killer->kills = {0, 4, 11};
    system->Update(0.1f);
    EXPECT_EQ(system->GetCurPartCount(), 9u);
    // The count is now below the target of 10, so the frame's 0.1 s is saved up; at 4 a second it
    // is worth 0.4 of a particle, too little to make one.
    EXPECT_NEAR(system->GetGenerationTime(), 0.1f, 1e-6f);
    // The survivors stay packed: 10 filled slot 4 and 9 slot 0.
    EXPECT_EQ(system->GetParticlePosition(0).x, 9.0f);
    EXPECT_EQ(system->GetParticlePosition(4).x, 10.0f);
}

// BaseUpdate signals deaths but neither removes the particles nor clears the death list, so one
// Kill is signalled in both frames and the count stays at 5. Update is the call that removes them.
TEST_F(ParticleSystemTest, WithoutManagementTheBaseFrameSignalsTheDeadAgain)
{
    Run(5);
    int signals = 0;
    struct Slot : selk::IDeathList::DeathSignal::SlotType {
        int* count = nullptr;
        void Call(uint32_t, const oxa::Vector3&) override { ++*count; }
    } slot;
    slot.count = &signals;
    system->GetSignalDeathOfParticle().Connect(slot);
    system->Kill(3);
    system->BaseUpdate(0.1f);
    system->BaseUpdate(0.1f);
    EXPECT_EQ(signals, 2);
    EXPECT_EQ(system->GetCurPartCount(), 5u);
}

// Keeps the index of every death signalled, in order, across frames.
struct DeathRecorder : selk::IDeathList::DeathSignal::SlotType {
    std::vector<uint32_t> indices;
    void Call(uint32_t index, const oxa::Vector3&) override { indices.push_back(index); }
};

TEST_F(ParticleSystemTest, ASilentDeathIsNotSignalledAndOnlyForItsFrame)
{
    Run(10);
    DeathRecorder recorder;
    system->GetSignalDeathOfParticle().Connect(recorder);
    system->KillSilently(4);
    system->Kill(7);
    system->Update(0.1f);
    EXPECT_EQ(recorder.indices, (std::vector<uint32_t>{7}));
    // Slot 4 is live again because the removal refilled it. This kill hits another particle and
    // must be signalled, so the silence may not stick to the index.
    system->Kill(4);
    system->Update(0.1f);
    EXPECT_EQ(recorder.indices, (std::vector<uint32_t>{7, 4}));
}

// The missing previous positions suppress the signal even when it is asked for, but the death
// itself still counts: the removal takes the system from 5 particles to 4.
TEST_F(ParticleSystemTest, WithoutPreviousPositionsNoDeathIsSignalled)
{
    system->withOldPositions = false;
    system->SetNeedDeathSignal(true);
    Run(5);
    DeathRecorder recorder;
    system->GetSignalDeathOfParticle().Connect(recorder);
    system->Kill(1);
    system->Update(0.1f);
    EXPECT_TRUE(recorder.indices.empty());
    EXPECT_EQ(system->GetCurPartCount(), 4u);
}

// A killer that files its deaths after another one without rewinding, or an
// index past the live particles, must not corrupt the channels or the count.
TEST_F(ParticleSystemTest, DeathsPastTheLiveParticlesAreIgnored)
{
    system->AddLogSolver("emitter", selk::SolverTypeEmitter);
    LogSolver* first = system->AddLogSolver("first", selk::SolverTypeSolver);
    Run(6);
    DeathRecorder recorder;
    system->GetSignalDeathOfParticle().Connect(recorder);
    // Six particles are live, so 2 is a real death while 40 and the 15 below point past the end.
    // One signal and one removal follow: the last particle, 5, moves into slot 2 and the count
    // becomes 5.
    first->kills = {2, 40};
    system->Kill(15);
    system->Update(0.1f);
    EXPECT_EQ(recorder.indices, (std::vector<uint32_t>{2}));
    EXPECT_EQ(system->GetCurPartCount(), 5u);
    EXPECT_EQ(system->GetParticlePosition(2).x, 5.0f);

    // Repeats the check on the path that refills the dead in place: with 5 live at a target of 5,
    // index 9 must not be regenerated, yet it must still leave the list.
    system->EnableParticleManagement(true);
    system->SetTargetPartCount(5);
    system->Kill(9);
    system->Update(0.1f);
    EXPECT_EQ(system->GetCurPartCount(), 5u);
    EXPECT_EQ(system->GetDeathList()->Count(), 0u);
}

// A burst between frames must not leave views over the old count, or the
// next frame's compaction fills holes from the wrong end.
TEST_F(ParticleSystemTest, ABurstBetweenFramesIsSeenByTheNextFrame)
{
    renderer->Serve(selk::IPositionV3::ClassInterfaceID, 12);
    system->AddLogSolver("emitter", selk::SolverTypeEmitter);
    LogSolver* killer = system->AddLogSolver("killer", selk::SolverTypeSolver);
    Run(5);
    EXPECT_EQ(system->GetParticlePosition(4).x, 4.0f); // a read between frames
    system->EmitParticles(2);
    // The read above left the served positions locked for 5 particles. Emitting has to give that
    // lock up, so that the next access covers all 7.
    EXPECT_EQ(Take("Unlock 41A00B40"), Calls{"Unlock 41A00B40"});
    killer->kills = {1};
    system->Update(0.1f);
    ASSERT_EQ(system->GetCurPartCount(), 6u);
    std::vector<float> xs;
    for (uint32_t i = 0; i < 6; ++i)
        xs.push_back(system->GetParticlePosition(i).x);
    // Seven particles lose number 1, and the newest, 6, fills its slot. With a stale count of 5,
    // particle 4 would have moved there instead.
    EXPECT_EQ(xs, (std::vector<float>{0, 6, 2, 3, 4, 5}));
    system->Shutdown();
}

// Logic answering a death emits particles inside the frame: the frame's
// removal of the dead fills the holes from the newest particle, so none of
// the new ones is lost and none of the old ones doubled.
TEST_F(ParticleSystemTest, ParticlesMadeByADeathSlotSurviveTheFramesRemoval)
{
    // Runs once with positions in the renderer's array and once in the system's own storage, since
    // both have to cope with the count growing during a frame.
    for (const bool inRenderer : {true, false}) {
        // Replacing the system destroys the old one together with its renderer, so the renderer
        // pointer is set anew at once.
        system = std::make_unique<TestSystem>(log);
        renderer = new RecordingRenderer(log);
        system->SetRenderer(renderer);
        if (inRenderer)
            renderer->Serve(selk::IPositionV3::ClassInterfaceID, 12);
        system->AddLogSolver("emitter", selk::SolverTypeEmitter);
        LogSolver* killer = system->AddLogSolver("killer", selk::SolverTypeSolver);
        Run(5);
        struct Emitter : selk::IDeathList::DeathSignal::SlotType {
            TestSystem* system = nullptr;
            // Grows the count from 5 to 7 while the frame is still signalling deaths, before the
            // removal has run.
            void Call(uint32_t, const oxa::Vector3&) override { system->EmitParticles(2); }
        } emitter;
        emitter.system = system.get();
        system->GetSignalDeathOfParticle().Connect(emitter);
        killer->kills = {1};
        system->Update(0.1f);
        ASSERT_EQ(system->GetCurPartCount(), 6u) << inRenderer;
        std::vector<float> xs;
        for (uint32_t i = 0; i < 6; ++i)
            xs.push_back(system->GetParticlePosition(i).x);
        EXPECT_EQ(xs, (std::vector<float>{0, 6, 2, 3, 4, 5})) << inRenderer;
        system->Shutdown();
    }
}

// The limit is applied when the target is set, and the 500 asked for is not remembered: raising
// the maximum to 200 later leaves the target at 100.
TEST_F(ParticleSystemTest, TheTargetIsLimitedByTheMaximumAtTheTime)
{
    system->SetMaxPartCount(100);
    system->SetTargetPartCount(500);
    EXPECT_EQ(system->GetTargetPartCount(), 100u);
    system->SetMaxPartCount(200);
    EXPECT_EQ(system->GetTargetPartCount(), 100u);
}

// A request is cut to the room left: 98 live and a maximum of 100 turn 5 into 2, and the emitter
// is told the reduced number. On a full system the request adds nothing.
TEST_F(ParticleSystemTest, GenerationStopsAtTheMaximum)
{
    system->maxCount = 100;
    system->AddLogSolver("emitter", selk::SolverTypeEmitter);
    Run(98);
    system->GenerateNewParticles(5);
    EXPECT_EQ(system->GetCurPartCount(), 100u);
    EXPECT_EQ(Take(), (Calls{"emitter generate 2", "SetCount 100"}));
    system->EmitParticles(1);
    EXPECT_EQ(system->GetCurPartCount(), 100u);
}

// An index at or past the live count gives a zero position, even where the index is far beyond the
// storage, as with 1000.
TEST_F(ParticleSystemTest, ParticlePositionsOfLiveParticlesOnly)
{
    system->AddLogSolver("emitter", selk::SolverTypeEmitter);
    Run(3);
    EXPECT_EQ(system->GetParticlePosition(2).x, 2.0f);
    EXPECT_EQ(system->GetParticlePosition(3).x, 0.0f);
    EXPECT_EQ(system->GetParticlePosition(1000).x, 0.0f);
}

TEST_F(ParticleSystemTest, ValidationReachesEveryChannel)
{
    system->AddLogSolver("emitter", selk::SolverTypeEmitter);
    Run(2);
    float subnormal;
    // Bit pattern 1 is the smallest positive subnormal float. Copying the bits with memcpy avoids
    // reading an integer through a float pointer.
    const uint32_t bits = 1;
    std::memcpy(&subnormal, &bits, sizeof(subnormal));
    auto* positions = static_cast<selk::IPositionV3*>(system->GetInterface(selk::IPositionV3::ClassInterfaceID));
    auto* oldPositions =
        static_cast<selk::IOldPositionV3*>(system->GetInterface(selk::IOldPositionV3::ClassInterfaceID));
    // One bad value goes into each of two channels, in different particles and components, so a
    // check that stops at the first channel or particle misses one. Both are set to 0 and each is
    // reported once.
    positions->GetData()[1].y = subnormal;
    oldPositions->GetData()[0].z = subnormal;
    oxa::test::DebuggerCapture capture;
    system->ValidateInterfaceData();
    EXPECT_EQ(positions->GetData()[1].y, 0.0f);
    EXPECT_EQ(oldPositions->GetData()[0].z, 0.0f);
    EXPECT_EQ(capture.MessageCount(), 2u);
}

TEST_F(ParticleSystemTest, ChannelsAddedFromOutsideJoinTheSystemOnce)
{
    using Extra = selk::ILifeTime;
    // Before initialisation the channel waits for it; a second channel of
    // the same identifier, or none, is refused.
    EXPECT_TRUE(system->AddDataInterface(std::make_unique<Extra>()));
    EXPECT_FALSE(system->AddDataInterface(std::make_unique<Extra>()));
    EXPECT_FALSE(system->AddDataInterface(nullptr));
    system->AddLogSolver("emitter", selk::SolverTypeEmitter);
    Run(3);
    auto* extra = system->GetInterface<Extra>();
    ASSERT_NE(extra, nullptr);
    // The waiting channel was set up with the rest and follows the live count of 3.
    EXPECT_EQ(extra->GetData().m_Count, 3u);
    EXPECT_EQ(extra->GetRenderer(), renderer);

    // After initialisation the channel is initialised at once.
    EXPECT_TRUE(system->AddDataInterface(std::make_unique<selk::ISpriteRotation>()));
    auto* late = system->GetInterface<selk::ISpriteRotation>();
    ASSERT_NE(late, nullptr);
    late->ClearData();
    // A channel that joins late has to cover the particles already live, or reading element 2
    // below would run past its data.
    EXPECT_EQ(late->GetData().m_Count, 3u);
    EXPECT_EQ(late->GetData()[2], 0.0f);
}

// Reset stops the system and sets the count to 0 in both the system and the renderer, but keeps
// the channels, unlike Shutdown.
TEST_F(ParticleSystemTest, ResetStopsAndEmptiesTheSystem)
{
    system->AddLogSolver("emitter", selk::SolverTypeEmitter);
    Run(4);
    system->Reset();
    EXPECT_FALSE(system->IsStarted());
    EXPECT_EQ(system->GetCurPartCount(), 0u);
    EXPECT_EQ(renderer->GetCurParticleCount(), 0u);
    EXPECT_NE(system->GetInterface(selk::IPositionV3::ClassInterfaceID), nullptr);
}

TEST_F(ParticleSystemTest, ShutdownReleasesAppliersSolversInterfacesThenTheRenderer)
{
    renderer->Serve(selk::IPositionV3::ClassInterfaceID, 12);
    system->AddLogSolver("emitter", selk::SolverTypeEmitter);
    LogApplier applier(log);
    applier.SetRelatedPartSys(system.get());
    system->AddForceApplier(&applier);
    Run(2);
    system->Shutdown();
    // Users go before what they use: appliers and solvers first, then the channel storage, which
    // needs the renderer to free it, and the renderer last. The applier is shut down but not
    // deleted, as it belongs to the caller; the solver belongs to the system and is deleted.
    EXPECT_EQ(Take(), (Calls{"applier shutdown", "emitter shutdown", "emitter deleted", "Destroy 41A00B40",
                             "Shutdown", "Deleted"}));
    EXPECT_EQ(applier.GetRelatedPartSys(), nullptr);
    EXPECT_EQ(system->GetRenderer(), nullptr);
    EXPECT_EQ(system->GetMaxPartCount(), 0u);
    EXPECT_EQ(system->GetInterface(selk::IPositionV3::ClassInterfaceID), nullptr);
}

TEST_F(ParticleSystemTest, AppliersAreListedAndRemovedWithEveryOccurrence)
{
    LogApplier first(log, "first");
    LogApplier second(log, "second");
    system->AddForceApplier(&first);
    system->AddForceApplier(&second);
    system->AddForceApplier(&first);
    oxa::Vector<selk::Force*> forces;
    // A leftover entry shows that GetForceList replaces the contents: appending would give 4
    // entries instead of 3.
    forces.push_back(nullptr);
    system->GetForceList(forces);
    EXPECT_EQ(forces.size(), 3u);
    system->RemoveForceApplier(&first);
    EXPECT_EQ(system->GetForceAppliers().size(), 1u);
    // Both appliers are local objects, so the system has to let go of them before the test
    // returns.
    system->RemoveForceApplier(&second);
}

TEST_F(ParticleSystemTest, ACloneCopiesTheCountsAndClonesTheRenderer)
{
    system->SetMaxPartCount(50);
    system->SetTargetPartCount(20);
    system->SetGenerationRate(3.0f);
    system->EnableParticleManagement(true);
    renderer->SetTextureTiling(2, 3);
    TestSystem clone(log);
    clone.OnClone(system.get());
    EXPECT_EQ(clone.GetMaxPartCount(), 50u);
    EXPECT_EQ(clone.GetTargetPartCount(), 20u);
    EXPECT_EQ(clone.GetGenerationRate(), 3.0f);
    EXPECT_TRUE(clone.IsParticleManagementEnabled());
    auto* cloned = dynamic_cast<RecordingRenderer*>(clone.GetRenderer());
    ASSERT_NE(cloned, nullptr);
    // The copy needs a renderer of its own, since each system deletes its renderer on Shutdown.
    EXPECT_NE(cloned, renderer);
    uint32_t u = 0;
    uint32_t v = 0;
    cloned->GetTextureTiling(u, v);
    EXPECT_EQ(u, 2u);
    EXPECT_EQ(v, 3u);

    // A source without a renderer is valid and leaves the copy without one.
    TestSystem bare(log);
    TestSystem copyOfBare(log);
    copyOfBare.OnClone(&bare);
    EXPECT_EQ(copyOfBare.GetRenderer(), nullptr);
}

TEST_F(ParticleSystemTest, AModifierBindsToASystem)
{
    // Deriving from Modifier is what lets the test read m_System.
    struct Binding : selk::Modifier {
        selk::ParticleSystem* System() const { return m_System; }
    } binding;
    EXPECT_TRUE(binding.Initialize(system.get()));
    EXPECT_EQ(binding.System(), system.get());
    binding.Shutdown();
    EXPECT_EQ(binding.System(), nullptr);
}

// With no renderer at all, removal still works on the system's own arrays: of 4 particles number 1
// dies, 3 takes its slot and 3 remain. Reset and Shutdown must also run without one.
TEST(ParticleSystemWithoutRendererTest, RunsOnItsOwnStorageAndDrawsNothing)
{
    TestSystem system;
    system.AddLogSolver("emitter", selk::SolverTypeEmitter);
    LogSolver* killer = system.AddLogSolver("killer", selk::SolverTypeSolver);
    ASSERT_TRUE(system.Initialize());
    system.Start();
    system.GenerateNewParticles(4);
    killer->kills = {1};
    system.Update(0.1f);
    EXPECT_EQ(system.GetRenderer(), nullptr);
    EXPECT_EQ(system.GetCurPartCount(), 3u);
    EXPECT_EQ(system.GetParticlePosition(1).x, 3.0f);
    system.Reset();
    system.Shutdown();
}

} // namespace
} // namespace selk_test
