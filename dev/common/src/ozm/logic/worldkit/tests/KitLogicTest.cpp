/*
 * Tests what node logic is built on: registering and creating logic classes, looking them up by
 * handle, saved values, one-shot frames and the saving of state. Probe classes count their
 * instances or steps, and a logging allocator records the blocks handed out and given back. The
 * fixture adds resources under names that the handles then look up. Tests of failed lookups and
 * reads check the captured report as well as the result.
 */
#include "world/GlobalServices.h"
#include "world/LogicWorld.h"

#include <ozm_ai_worldkit/LogicLookup.h>
#include <ozm_ai_worldkit/OneShotFrame.h>
#include <ozm_ai_worldkit/Registration.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/VariableResource.h>

#include <base/AllocationOperators.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace ai_logic_test {
namespace {

using ai::Ai;
using ai::ResPtr;

// Follows Probe's constructor and destructor, so it shows whether an object was really built and
// destroyed.
int g_Alive = 0;

class Probe : public Ai {
public:
    static Ai* Create() { return ai::CreateLogic<Probe>(); }
    Probe() { ++g_Alive; }
    ~Probe() override { --g_Alive; }
    void Step() { ++m_steps; }
    int m_steps = 0;
    ai::OneShotFrame m_once;
};

class OtherProbe : public Ai {
public:
    static Ai* Create() { return ai::CreateLogic<OtherProbe>(); }
};

// Throws during construction, when its memory has been allocated but no object exists yet.
class Refusing : public Ai {
public:
    Refusing() { throw oxa::Exception("refused"); }
};

// Keeps the latest block handed out and the latest given back, for comparing the two. While fail
// is set, allocation returns null.
struct MemoryLog {
    void* allocated = nullptr;
    void* released = nullptr;
    bool fail = false;
};
MemoryLog g_Memory;

void* LoggedAllocate(std::size_t size)
{
    g_Memory.allocated = g_Memory.fail ? nullptr : oxa::ClassAllocation::GeneralNew(size);
    return g_Memory.allocated;
}
void LoggedRelease(void* block)
{
    g_Memory.released = block;
    // Goes back to the same general allocator that LoggedAllocate took it from.
    oxa::ClassAllocation::GeneralDelete(block);
}

class KitLogicTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        // LogicClassMemory gives access to the functions in use, so a copy is kept and put back in
        // TearDown. Without that, later tests would go on allocating through the log.
        m_Memory = ai::detail::LogicClassMemory();
    }
    void TearDown() override
    {
        ai::detail::LogicClassMemory() = m_Memory;
        LogicWorld::TearDown();
    }
    template <class T>
    tavik::VariableResource* Variable(const char* name, const T& value)
    {
        auto* variable = new tavik::VariableResource();
        variable->InitValue(ozm_base::Any(value));
        // The handles find it under a "global." prefix: "stop" is looked up as "global.stop".
        return Add(variable, name);
    }
    static Ai::Creator Registered(const char* name)
    {
        oxa::BasicString lowered;
        // The registry is asked with the lowered name, which makes the lookup ignore case. A name
        // that cannot be lowered gives null, just like an unknown one.
        return ai::CreatorRegistry::LowerName(name, lowered) ? ai::CreatorRegistry::Instance().Find(lowered) : nullptr;
    }

    ai::detail::LogicMemory m_Memory{};
};

TEST_F(KitLogicTest, TablesRegisterInOrderSoALaterRowOfANameWins)
{
    // The first two rows are one name in different case with different creators, so the lookup
    // tells which of them was kept.
    const ai::detail::CreatorRow rows[] = {{"KitProbe", &OtherProbe::Create}, {"kitPROBE", &Probe::Create},
                                           {"KitOther", &OtherProbe::Create}};
    ai::RegisterCreators(rows);
    EXPECT_EQ(&Probe::Create, Registered("KITPROBE"));
    EXPECT_EQ(&OtherProbe::Create, Registered("kitother"));
    ai::RegisterCreators({});
    EXPECT_EQ(nullptr, Registered("nothing"));
}

TEST_F(KitLogicTest, CreatorsFailWithoutMemoryGiveItBackOnAThrowAndDeleteThroughTheBase)
{
    // Replaced as a pair, so that a block from the logged allocator also comes back through the
    // logged release.
    ai::detail::LogicClassMemory() = {&LoggedAllocate, &LoggedRelease};
    g_Memory = MemoryLog();
    g_Memory.fail = true;
    // A null block must end the creation before the constructor runs: g_Alive stays 0 and nothing
    // is released.
    EXPECT_EQ(nullptr, Probe::Create());
    EXPECT_EQ(0, g_Alive);
    EXPECT_EQ(nullptr, g_Memory.released);

    g_Memory.fail = false;
    // No object exists to be deleted after the throw, so CreateLogic has to give the block back
    // itself. released was null until now, so the match below must come from this call.
    EXPECT_THROW(ai::CreateLogic<Refusing>(), oxa::Exception);
    ASSERT_NE(nullptr, g_Memory.allocated);
    EXPECT_EQ(g_Memory.allocated, g_Memory.released);

    Ai* made = Probe::Create();
    // The Ai pointer has the block's own address, which also makes it the address of the whole
    // object.
    EXPECT_EQ(g_Memory.allocated, made);
    EXPECT_EQ(1, g_Alive);
    delete made; // through the base, to the allocator that owns the block
    EXPECT_EQ(0, g_Alive);
}

TEST_F(KitLogicTest, LookupsFindTheClassAndReportWhatIsMissingOrOfAnotherClass)
{
    auto* probe = new Probe();
    Add(new ai::AiResource(probe), "probe");
    Variable("plain", true);
    ResPtr handle("global.probe");
    EXPECT_EQ(probe, ai::FindLogic<Probe>(handle, "Probe"));
    // Asking for the base class finds the same object, so a lookup accepts a derived class and not
    // just an exact match.
    EXPECT_EQ(probe, ai::FindLogic<Ai>(handle, "Ai"));
    EXPECT_FALSE(m_Capture.Contains("skipped"));

    struct Case {
        const char* name;
        const char* reported;
    };
    // The cases are an object of another class, a name that does not exist, a variable where logic
    // is wanted, and a name with a wildcard. The last is reported in the same way as a missing
    // name.
    for (const Case& c : {Case{"global.probe", "\"global.probe\" is no OtherProbe"},
                          Case{"global.missing", "No logic object \"global.missing\" was found"},
                          Case{"global.plain", "\"global.plain\" cannot be used"},
                          Case{"w6_z*.probe", "No logic object \"w6_z*.probe\" was found"}}) {
        ResPtr other(c.name);
        EXPECT_EQ(nullptr, ai::FindLogic<OtherProbe>(other, "OtherProbe")) << c.name;
        EXPECT_TRUE(m_Capture.Contains(c.reported)) << c.name << "\n" << m_Capture.Text();
    }
}

TEST_F(KitLogicTest, SavedValuesOutsideTheirRangeOrUnreadableGiveTheDefault)
{
    Variable("stop", 2u);
    Variable("far", 7u);
    Variable("level", 0.5f);
    Variable("wild", std::numeric_limits<float>::quiet_NaN());
    Variable("flag", true);
    // 9 is neither the stored 2 nor the fallback 1, so the checks show which of them was written.
    // The stored 2 lies on the upper bound and must pass.
    uint32_t stop = 9;
    ResPtr stopHandle("global.stop");
    EXPECT_TRUE(ai::ReadSavedValue(stopHandle, stop, 0u, 2u, 1u));
    EXPECT_EQ(2u, stop);
    EXPECT_FALSE(m_Capture.Contains("saved state"));

    ResPtr far("global.far");
    EXPECT_FALSE(ai::ReadSavedValue(far, stop, 0u, 2u, 1u));
    EXPECT_EQ(1u, stop);
    EXPECT_TRUE(m_Capture.Contains("\"global.far\" holds 7, outside [0, 2]"));

    float level = 0.0f;
    ResPtr levelHandle("global.level");
    EXPECT_TRUE(ai::ReadSavedValue(levelHandle, level, 0.0f, 1.0f, 0.25f));
    EXPECT_FLOAT_EQ(0.5f, level);
    ResPtr wild("global.wild");
    // The read itself succeeds and the range test refuses the NaN, so level goes from 0.5 to the
    // fallback 0.25.
    EXPECT_FALSE(ai::ReadSavedValue(wild, level, 0.0f, 1.0f, 0.25f));
    EXPECT_FLOAT_EQ(0.25f, level);

    // Missing: the default.
    ResPtr missing("global.missing");
    // stop still holds the fallback 1 from the refused read above, which would hide a failure to
    // write it again.
    stop = 0;
    EXPECT_FALSE(ai::ReadSavedValue(missing, stop, 0u, 2u, 1u));
    EXPECT_EQ(1u, stop);
    EXPECT_TRUE(m_Capture.Contains("\"global.missing\" cannot be read"));
    bool flag = false;
    // The bool form has no range to test; only a failed read brings in the fallback.
    EXPECT_FALSE(ai::ReadSavedValue(missing, flag, true));
    EXPECT_TRUE(flag);
    ResPtr flagHandle("global.flag");
    // Cleared again, with false as the fallback too, so the true below can only be the stored
    // value.
    flag = false;
    EXPECT_TRUE(ai::ReadSavedValue(flagHandle, flag, false));
    EXPECT_TRUE(flag);
}

TEST_F(KitLogicTest, AOneShotStepRunsOncePerArmingAndWaitsOutAPause)
{
    Probe probe;
    probe.m_once.Arm<&Probe::Step>(probe);
    Frame(16);
    Frame(16);
    EXPECT_EQ(1, probe.m_steps);

    probe.m_once.Arm<&Probe::Step>(probe, 5);
    // The frame during the pause must not run the step, nor may the arming be lost: the two frames
    // after the resume bring one step, from 1 to 2.
    probe.ResPause();
    Frame(16);
    EXPECT_EQ(1, probe.m_steps);
    probe.ResResume();
    Frame(16);
    Frame(16);
    EXPECT_EQ(2, probe.m_steps);

    probe.m_once.Arm<&Probe::Step>(probe);
    // Cancelled before a frame has come, the step never runs and the count stays at 2.
    probe.m_once.Cancel();
    Frame(16);
    EXPECT_EQ(2, probe.m_steps);
}

// Keeps a counter in "global.count".
class Counter : public ai::WorldNode {
public:
    void ReadState() override
    {
        ResPtr variable("global.count");
        // A count from 0 to 100 is kept; anything else, or a variable that cannot be read, gives
        // 0.
        ai::ReadSavedValue(variable, m_count, 0u, 100u, 0u);
    }
    void WriteState() override
    {
        ai::VariableSetValue(ResPtr("global.count"), m_count);
        // Notes how many save points existed when the state was written, which lets the test tell
        // the order of the two.
        m_savePointsAtWrite = ai::AiSaveGame::GetInstance().GetSavePointCount();
    }
    uint32_t m_count = 0;
    uint32_t m_savePointsAtWrite = 0;
};

TEST_F(KitLogicTest, StateIsReadAtActivationAndWrittenAtDeactivationAndBeforeThePausesSavePoint)
{
    Variable("count", 4u);
    // WriteState uses the AiSaveGame instance without asking whether there is one, so the service
    // has to be added before the counter is deactivated or paused.
    auto& saves = static_cast<ai::AiSaveGame&>(AddGlobalService(*this, ai::AiSaveGame::Create(), "save_game", ""));
    Counter counter;
    counter.OnActivate();
    EXPECT_EQ(4u, counter.m_count);
    counter.m_count = 5;
    counter.OnDesactivate();
    uint32_t stored = 0;
    // Reads the variable and not the counter, to prove that the deactivation stored the 5.
    ai::VariableGetValue(ResPtr("global.count"), stored);
    EXPECT_EQ(5u, stored);

    counter.m_count = 6;
    const uint32_t before = saves.GetSavePointCount();
    counter.ResPause();
    ai::VariableGetValue(ResPtr("global.count"), stored);
    EXPECT_EQ(6u, stored);
    // The number is unchanged at the write and one higher after ResPause, so the save point comes
    // second and can take in the new 6. The other order would save the old 5.
    EXPECT_EQ(before, counter.m_savePointsAtWrite);
    EXPECT_EQ(before + 1, saves.GetSavePointCount());
    counter.ResResume();
}

} // namespace
} // namespace ai_logic_test
